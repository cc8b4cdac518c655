#pragma once

#include <QSqlDatabase>
#include <QString>

// A database on a PostgreSQL server, named by its address
// `postgresql://[user@]host[:port]/dbname` (a Unix socket folder as `?host=/folder`). The
// password is never part of the address: libpq takes it from PGPASSWORD or ~/.pgpass, so it
// stays out of our settings, our messages and the process list.
namespace ServerDatabase {

// True when `plaats` is a server address rather than a folder.
bool isAdres(const QString &plaats);

// What is wrong with `adres` as the place of the database, in Dutch; empty when it can be used.
// Refuses an address with a password in it, one that is not a PostgreSQL address at all, and one
// that does not name its database. Never repeats the password.
QString probleem(const QString &adres);

// True when `adres` carries a password, in its user part or as a parameter.
bool heeftWachtwoord(const QString &adres);

// `plaats` as it may be shown to a user or written to a log: a server address without any
// password; a folder as it is.
QString toonbaar(const QString &plaats);

// The name of the database in `adres` ("quira" in postgresql://server/quira).
QString databaseNaam(const QString &adres);

enum class Staat {
    Onbereikbaar, // no connection: server down or unknown, no such database, login refused
    Leeg,         // connected, no table at all
    Eigen,        // a database of this system (possibly with tables still missing)
    Vreemd,       // tables of another program
};

struct Onderzoek {
    Staat staat = Staat::Onbereikbaar;
    QString melding; // what is wrong, in Dutch; empty for Leeg and Eigen
};

// Connects to `adres` under a private connection name, lists its tables and disconnects; changes
// nothing on the server.
Onderzoek onderzoek(const QString &adres);
// The same for a connection already open to `adres`.
Onderzoek onderzoek(QSqlDatabase db, const QString &adres);

// Why connecting to `adres` failed, as a Dutch sentence naming the server (without password),
// the cause and what to do — no password set, a wrong password, an unknown user, a computer the
// server does not admit, no such database, too many connections, a server starting or stopping,
// a server that cannot be reached — followed on a line of its own by `reden`, the words of the
// client library (which gives no code for these). Database::open answers with it already.
QString verbindingsFout(const QString &adres, const QString &reden);

} // namespace ServerDatabase
