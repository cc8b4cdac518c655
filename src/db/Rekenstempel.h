#pragma once

#include "core/ResultatenStand.h"
#include "core/Rij.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QSqlDatabase>
#include <QString>

// Which input stored results belong to. Saving input and calculating are separate steps, and a
// program can stop between them; without a mark, stored results of an older input would be
// printed as if they were current. A calculation therefore stamps what it stored with a
// fingerprint of every row of the return (input and results together) as it left them: any later
// change of one of those rows, by a window, an import or another workstation, changes the
// fingerprint, so the results are known to be older than their input. A return without a stamp
// (never calculated, or calculated by an older version) counts as not calculated.
//
// A calculation of several stages stamps each stage with its number; a stage only passes its
// number on when it started from the rows the previous stage left, so the last stage's number
// means that the whole chain ran on the current input.
namespace Rekenstempel {

// A fingerprint of rows as the store keeps them: the same rows give the same fingerprint
// whether they were just written or read back later, whatever order a list holds them in.
class Vingerafdruk
{
public:
    void voegToe(const QString &tabel, const Rij &rij);
    void voegToe(const QString &tabel, const QList<Rij> &rijen);
    QByteArray uitkomst() const;

private:
    QCryptographicHash m_hash{QCryptographicHash::Sha256};
};

struct Stempel {
    int stap = 0;             // the last stage that ran on the input the fingerprint names; 0: none
    QByteArray vingerafdruk;  // of the rows as that stage left them
};

// The stamp of a calculation `soort` ("erfbelasting", "schenkbelasting", an advice table) for
// `sleutel` (a client or a return). An empty stamp when there is none. Throws DatabaseFout.
Stempel lees(QSqlDatabase db, const QString &soort, const QString &sleutel);
// Replaces it; inside the caller's write transaction, so it commits or rolls back with the
// results it describes. `klantNr` lets a client's deletion take its stamps along.
void zet(QSqlDatabase db, const QString &soort, const QString &sleutel, qint64 klantNr, const Stempel &stempel);
// What stamp `s` says of results whose rows give fingerprint `nu` now, for a calculation whose
// last stage is `laatsteStap`.
ResultatenStand stand(const Stempel &s, int laatsteStap, const QByteArray &nu);
// Every stamp of a client. Inside the caller's transaction.
void verwijderKlant(QSqlDatabase db, qint64 klantNr);

// The table that holds the stamps and its declaration; maakSchema creates it.
inline const QString Tabel = QStringLiteral("Rekenstempels");
QString tabelDeclaratie(const QSqlDatabase &db);

} // namespace Rekenstempel
