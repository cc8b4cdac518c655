#pragma once

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// The daily automatic backup made when the program closes, and the names of the backups the
// program makes by itself. Where they go and how many are kept: ReservekopieInstellingen.
namespace ReservekopieBeheer {

// The automatic backups in `map`, oldest first.
QStringList automatische(const QString &map);

enum class Uitkomst { Gemaakt, AlGedaan, Mislukt };

// Once a day: when `map` holds no automatic backup of the day of `nu`, writes one and then
// removes the oldest automatic ones beyond `bewaren`. Other files in the folder (backups made
// by hand, the copy kept before a restore) are never removed. Creates the folder when needed.
// On failure `fout` says why in Dutch.
Uitkomst dagelijks(QSqlDatabase db, const QString &map, int bewaren, const QDateTime &nu, QString *fout);

// The file to keep the current data in before a restore, in `map` (created when needed).
QString voorTerugzetten(const QString &map, const QDateTime &nu);

} // namespace ReservekopieBeheer
