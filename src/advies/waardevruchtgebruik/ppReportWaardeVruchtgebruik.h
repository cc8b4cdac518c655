#pragma once

#include "advies/AdviesAfdruk.h"
#include "core/Rij.h"


// "Advies Waarde vruchtgebruik": the letter with the values of the usufruct and the bare
// ownership of a house for box 3 of one year, from the client's record of that year.
namespace ppReportWaardeVruchtgebruik {

inline const QString Documentnaam = QStringLiteral("Advies Waarde vruchtgebruik");

struct Afdruk {
    int jaar = 2014;
    Rij rec;              // the first stored record of that year (empty when none)
    int leeftijd = 0;     // the client's age on 1 January of the year
    QString geslacht;     // the client's
    int leeftijdCorr = 0; // the age the valuation used
    bool metCorr = false; // whether the valuation got as far as choosing that age
    QStringList waarschuwingen; // why the valuation was refused, if it was

    static Afdruk lees(QSqlDatabase db, const AdviesBriefGegevens &g, int jaar);
    // From a window: on the database its data module holds.
    static Afdruk lees(const TDataModuleAdvies &dm, const AdviesBriefGegevens &g, int jaar);
};

// False with a message naming the file when the letter text is missing.
bool maak(const AdviesBriefGegevens &g, const Afdruk &a, RapportDocument &doc, QString &fout);

} // namespace ppReportWaardeVruchtgebruik
