#pragma once

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// Where backups go and how many automatic ones are kept (the user's settings), and the daily
// automatic backup made when the program closes.
namespace ReservekopieBeheer {

inline const QString MapSleutel = QStringLiteral("Reservekopiemap");
inline const QString AantalSleutel = QStringLiteral("ReservekopieAantal");
constexpr int StandaardAantal = 10;

// The folder of the settings, or "QuiraAdvies2015/Reservekopieen" under the user's data folder.
QString map();
QString standaardMap();
// How many automatic backups are kept: the setting (at least 1), else 10.
int aantal();
void zetMap(const QString &map);
void zetAantal(int aantal);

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
