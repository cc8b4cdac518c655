#pragma once

#include <QString>

// The age a periodic-payment valuation used, and the notes that show it beside the ages it came
// from: "( Vrouw )" and "- 5 = 59" beside the client's age, "- 10 = …" beside the youngest,
// "+ 5 = …" beside the oldest. Empty notes are not shown. Shared by the valuations of periodic
// payments and of usufruct, their windows and their letters.
struct PULeeftijd {
    QString vrouw;
    QString leeftijd;
    QString oudste;
    QString jongste;

    // Both notes of the client's age on one line.
    QString leeftijdNotitie() const { return (vrouw + QStringLiteral("  ") + leeftijd).trimmed(); }

    // The client's sex as the letters print it: "Man", "Vrouw", anything else as stored.
    static QString geslachtTekst(const QString &geslacht);

    // Whether the valuation of this code corrects the age it uses (codes 1 to 8; codes 2 and 7
    // only from 2006 on), so that the letters and windows show the notes.
    static bool heeftCorrectie(int code, int jaar)
    {
        return code >= 1 && code <= 8 && !(jaar < 2006 && (code == 2 || code == 7));
    }

    // The notes for a code, the client's sex and the age used.
    static PULeeftijd toelichting(int code, const QString &geslacht, int leeftijdCorr);
};
