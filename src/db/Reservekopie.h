#pragma once

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

// Backups of the whole database in one file, and restoring one. A backup is a database file of
// our schema, made while the other workstations keep working and consistent as of one moment,
// with a list of every table's row count and fingerprint inside it: so a restore can tell one of
// our backups from any other file and an intact one from a damaged one before it changes
// anything. Both back ends write the same kind of file and restore from it.
namespace Reservekopie {

// The extension of a backup file.
inline const QString Extensie = QStringLiteral("qrk");

// Writes a backup of the database `db` to `bestand`: through a temporary file in the same folder
// that is renamed over `bestand` only when it is complete and has been read back and checked.
// On a file its own online copy; on a server an export of every table in one snapshot. Must
// not run inside a transaction of `db`. Answers false with a Dutch reason; `bestand` is then as
// it was.
bool maak(QSqlDatabase db, const QString &bestand, QString *fout);

struct Onderzoek {
    bool bruikbaar = false;
    QString melding;    // why not, in Dutch; empty when usable
    QDateTime gemaakt;  // when the backup was made (UTC)
    QString bron;       // the database it was made of, as it may be shown
    qint64 klanten = 0; // how many clients it holds
};

// Reads the backup `bestand` without changing it: one of ours, of this schema version, intact
// (the file's own integrity check and every table's count and fingerprint as recorded).
Onderzoek onderzoek(const QString &bestand);

// Replaces every row of `db` by the rows of the backup `bestand`. Refuses a file that onderzoek
// does not find usable, with nothing changed. First writes a backup of the current data to
// `eerst` (refusing when that fails), then replaces all data in one transaction that compares
// every table's count and fingerprint with the backup's before it commits; other workstations
// see the old data or the new, never a mixture. Answers false with a Dutch reason.
bool zetTerug(QSqlDatabase db, const QString &bestand, const QString &eerst, QString *fout);

// A file name for a backup made now: "QuiraAdvies2015-<yyyy-MM-dd-HHmmss>[-<wat>].qrk".
QString bestandsnaam(const QDateTime &moment, const QString &wat = {});

} // namespace Reservekopie
