#pragma once

#include <QString>

// The named database entries: "QuiraAdvies2015" for this year's database, "QuiraAdvies2014"
// for last year's and "QUIRA11".."QUIRA15" for the income-tax product's. Each names either a
// directory (its "PATH") or a database on a PostgreSQL server (its "SERVER", an address without
// password). Kept in a settings file under XDG_CONFIG_HOME.
namespace Aliassen {

inline const QString Huidig = QStringLiteral("QuiraAdvies2015");
inline const QString VorigJaar = QStringLiteral("QuiraAdvies2014");
// The connection name by which every module reaches the database.
inline const QString Verbinding = QStringLiteral("QuiraAdviesi");

bool bestaat(const QString &alias);
// The place the alias names, as Database::open takes it: its directory or its server address;
// empty when unknown.
QString pad(const QString &alias);
// True when the alias names a server rather than a directory.
bool isServer(const QString &alias);
// The database file an alias reaches: "<alias>.sqlite" in its directory ("QuiraAdvies2014.sqlite",
// "QUIRA15.sqlite"); empty when the alias is unknown or names a server.
QString databaseBestand(const QString &alias);
// Points the alias at a directory (and no longer at any server). False, with the Dutch reason
// in `fout`, when the settings file could not be written: the alias then names what it named.
bool zetPad(const QString &alias, const QString &map, QString *fout = nullptr);
// Whether the settings file can be written at all, asked before a change that is only worth
// making when the alias can then point at it (a new database). False with the Dutch reason.
bool schrijfbaar(QString *fout);
// Points the alias at a server database (and no longer at any directory). An address that
// ServerDatabase::probleem refuses — one with a password in it above all — is not stored: false,
// with the Dutch reason in `fout`.
bool zetServer(const QString &alias, const QString &adres, QString *fout);
void verwijder(const QString &alias);
// The file that holds the aliases (for messages and tests).
QString bestand();

} // namespace Aliassen
