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

    // The notes for a code, the client's sex and the age used.
    static PULeeftijd toelichting(int code, const QString &geslacht, int leeftijdCorr);
};
