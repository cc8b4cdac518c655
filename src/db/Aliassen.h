#pragma once

#include <QString>

// The named database entries: "QuiraAdvies2015" for this year's database, "QuiraAdvies2014"
// for last year's and "QUIRA11".."QUIRA15" for the income-tax product's. Each names a
// directory (its "PATH"). Kept in a settings file under XDG_CONFIG_HOME.
namespace Aliassen {

inline const QString Huidig = QStringLiteral("QuiraAdvies2015");
inline const QString VorigJaar = QStringLiteral("QuiraAdvies2014");
// The connection name by which every module reaches the database.
inline const QString Verbinding = QStringLiteral("QuiraAdviesi");

bool bestaat(const QString &alias);
QString pad(const QString &alias); // empty when unknown
// The database file an alias reaches: "<alias>.sqlite" in its directory ("QuiraAdvies2014.sqlite",
// "QUIRA15.sqlite"); empty when the alias is unknown.
QString databaseBestand(const QString &alias);
void zetPad(const QString &alias, const QString &map);
void verwijder(const QString &alias);
// The file that holds the aliases (for messages and tests).
QString bestand();

} // namespace Aliassen
