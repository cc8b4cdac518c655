#pragma once

#include "advies/AdviesAfdruk.h"
#include "core/Rij.h"


// "Advies Waarde PU": the letter with the value of a periodic payment for box 3 of one year, as
// the client's record of that year holds it after the last valuation.
namespace ppReportWaardePU {

inline const QString Documentnaam = QStringLiteral("Advies Waarde PU");

// The stored record of one year and what the window shows beside it.
struct Afdruk {
    int jaar = 2014;
    Rij rec;            // the first stored record of that year (empty when none)
    int leeftijd = 0;   // the client's age on 1 January of the year
    QString geslacht;   // the client's
    int leeftijdCorr = 0; // the age the valuation used
    bool metCorr = false; // whether the valuation got as far as choosing that age
    QStringList waarschuwingen; // why the valuation was refused, if it was

    static Afdruk lees(QSqlDatabase db, const AdviesBriefGegevens &g, int jaar);
    // From a window: on the database its data module holds.
    static Afdruk lees(const TDataModuleAdvies &dm, const AdviesBriefGegevens &g, int jaar);
};

// False with a message naming the file when the letter text is missing.
bool maak(const AdviesBriefGegevens &g, const Afdruk &a, RapportDocument &doc, QString &fout);

} // namespace ppReportWaardePU
