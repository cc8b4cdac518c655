#pragma once

#include <QString>

// The user's settings of the backups: the folder they go to and how many automatic ones are
// kept. Per-user values in the settings file, read and written here only.
namespace ReservekopieInstellingen {

inline const QString MapSleutel = QStringLiteral("Reservekopiemap");
inline const QString AantalSleutel = QStringLiteral("ReservekopieAantal");
constexpr int StandaardAantal = 10;
constexpr int MaximumAantal = 365;

// "QuiraAdvies2015/Reservekopieen" under the user's data folder.
QString standaardMap();
// The folder of the setting, else the standard one.
QString map();
// How many automatic backups are kept: the setting (1 .. 365), else 10.
int aantal();
// An empty folder means the standard one.
void zetMap(const QString &map);
void zetAantal(int aantal);

} // namespace ReservekopieInstellingen
