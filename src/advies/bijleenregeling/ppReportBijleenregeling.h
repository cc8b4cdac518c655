#pragma once

#include "advies/AdviesAfdruk.h"
#include "core/Rij.h"


// "Advies Bijleenregeling": the letter with the own-home reserve and the box 1 and box 3 debt of
// one year, from the client's record of that year.
namespace ppReportBijleenregeling {

inline const QString Documentnaam = QStringLiteral("Advies Bijleenregeling");

struct Afdruk {
    int jaar = 2014;
    Rij rec; // the first stored record of that year (empty when none)

    static Afdruk lees(QSqlDatabase db, qint64 klantNr, int jaar);
    // From a window: on the database its data module holds.
    static Afdruk lees(const TDataModuleAdvies &dm, qint64 klantNr, int jaar);
};

// False with a message naming the file when the letter text is missing.
bool maak(const AdviesBriefGegevens &g, const Afdruk &a, RapportDocument &doc, QString &fout);

} // namespace ppReportBijleenregeling
