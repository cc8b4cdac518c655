#pragma once

#include <QSqlDatabase>
#include <QStringList>

// What the advice calculators keep of a client: whether a client has records, and removing
// them when the client is deleted. Every statement binds the client number; a failure of the
// store throws DatabaseFout and leaves nothing half deleted.
namespace AdviesOpslag {

bool ExistMiddeling(QSqlDatabase db, qint64 klantNr);   // asks Middeling only, not its totals
bool ExistLijfrente(QSqlDatabase db, qint64 klantNr);
bool ExistWaardePU(QSqlDatabase db, qint64 klantNr);
bool ExistWaardeVruchtgebruik(QSqlDatabase db, qint64 klantNr);
bool ExistBijleenregeling(QSqlDatabase db, qint64 klantNr);
bool ExistAdvMiljoen(QSqlDatabase db, qint64 klantNr);
bool ExistAdvAlgemeen(QSqlDatabase db, qint64 klantNr);
bool ExistAdvAutoZaak(QSqlDatabase db, qint64 klantNr);
bool ExistAdvHurenKopen(QSqlDatabase db, qint64 klantNr);

void DeleteMiddeling(QSqlDatabase db, qint64 klantNr);  // the years and their totals
void DeleteLijfrente(QSqlDatabase db, qint64 klantNr);
void DeleteWaardePU(QSqlDatabase db, qint64 klantNr);
void DeleteWaardeVruchtgebruik(QSqlDatabase db, qint64 klantNr);
void DeleteBijleenregeling(QSqlDatabase db, qint64 klantNr);
void DeleteAdvMiljoen(QSqlDatabase db, qint64 klantNr);  // the scenarios, not AdvAlgemeen
void DeleteAdvAlgemeen(QSqlDatabase db, qint64 klantNr);
void DeleteAdvAutoZaak(QSqlDatabase db, qint64 klantNr);
void DeleteAdvHurenKopen(QSqlDatabase db, qint64 klantNr);

// The lines of the client-deletion overview for the advice data the client has, in the order
// the overview shows them ("Gegevens Middeling", ...), without line breaks.
QStringList OverzichtRegels(QSqlDatabase db, qint64 klantNr);

// Every advice deletion of the client, in the order the client deletion runs them, as one
// transaction (inside the caller's, when there is one).
void DeleteAlles(QSqlDatabase db, qint64 klantNr);

} // namespace AdviesOpslag
