#pragma once

#include "advies/AdviesAfdruk.h"
#include "core/Rij.h"

#include <QList>

// The letter of how long a capital lasts: the client's pots in the order they are used, each
// with how long it lasts and what is left of it, and the overall result.
namespace ppReportHoeLangMiljoen {

inline const QString Documentnaam = QStringLiteral("Advies Hoe lang duurt een miljoen");

struct Afdruk {
    Rij algemeen;      // the client's withdrawal and overall result (empty when none)
    QList<Rij> potten; // lowest yearly rate first, as they are used

    static Afdruk lees(QSqlDatabase db, qint64 klantNr);
    // From a window: on the database its data module holds.
    static Afdruk lees(const TDataModuleAdvies &dm, qint64 klantNr);
};

// False with a message naming the file when the letter text is missing.
bool maak(const AdviesBriefGegevens &g, const Afdruk &a, RapportDocument &doc, QString &fout);

} // namespace ppReportHoeLangMiljoen
