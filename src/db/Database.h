#pragma once

#include "core/Fout.h"
#include "core/Rij.h"
#include "schema/Schema.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariantMap>
#include <functional>
#include <stdexcept>


// A transaction the server broke off because it collided with another workstation's (a
// serialization failure or a deadlock). Nothing of it was stored; run again from the start, it
// normally succeeds.
class BotsingFout : public DatabaseFout
{
public:
    using DatabaseFout::DatabaseFout;
};

// The one database of the system (a file in a folder, or a database on a PostgreSQL server) and
// the table-level operations every module uses. Every value is bound as a parameter; text is cut
// to its field size on store.
namespace Database {

inline const QString BestandsNaam = QStringLiteral("QuiraAdvies2015.sqlite");
// What a statement reports when another workstation held the lock longer than the busy time-out.
inline const QString BezetTekst =
    QStringLiteral("De database is bezet door een andere werkplek. Probeer het zo nog eens.");

// The hidden column on every table that counts the updates of a row (see Rij::versie).
inline const QString VersieKolom = QStringLiteral("rijversie");

// What the server reports when it broke a transaction off for colliding with another one.
inline const QString GelijktijdigTekst = QStringLiteral(
    "Een andere werkplek wijzigde tegelijk dezelfde gegevens; er is niets opgeslagen. Probeer het nog eens.");
inline const QString WachtenOpElkaarTekst = QStringLiteral(
    "Deze werkplek en een andere wachtten op elkaar; er is niets opgeslagen. Probeer het nog eens.");
// The server's other refusals a user (or the office's administrator) can act on.
inline const QString GeenRechtTekst = QStringLiteral(
    "U hebt op de databaseserver geen recht om deze gegevens te lezen of te wijzigen; er is niets opgeslagen. "
    "Vraag de beheerder van de database om uw gebruiker de rechten op de database van Quira Advies 2015 te geven.");
inline const QString VerbindingWegTekst = QStringLiteral(
    "De verbinding met de databaseserver is verbroken; wat u het laatst deed, is niet opgeslagen. Bij de volgende "
    "handeling maakt het programma opnieuw verbinding. Lukt dat niet, vraag dan de beheerder of de server draait.");
inline const QString AlleenLezenTekst = QStringLiteral(
    "De database kan op dit moment alleen gelezen worden; er is niets opgeslagen. Vraag de beheerder van de "
    "database waarom er niet geschreven kan worden.");
inline const QString ServerVolTekst = QStringLiteral(
    "De schijf van de databaseserver is vol; er is niets opgeslagen. Vraag de beheerder van de database om "
    "ruimte te maken.");
inline const QString TeVeelVerbindingenTekst = QStringLiteral(
    "De databaseserver neemt op dit moment geen verbindingen meer aan (te veel werkplekken tegelijk). "
    "Probeer het zo nog eens.");
inline const QString TeLangTekst = QStringLiteral(
    "De databaseserver heeft de opdracht afgebroken omdat die te lang duurde; er is niets opgeslagen. "
    "Probeer het nog eens.");

// Opens (and creates, when `maakAan`) the database of `plaats` under `verbinding`. A place is
// a folder (the database file in it), ":memory:" (a private in-memory database), or the URL of
// a database on a PostgreSQL server: postgresql://[user@]host[:port]/dbname, with a Unix socket
// folder as ?host=/folder. A file gets WAL, synchronous FULL, foreign keys and a busy timeout; a
// server connection waits as long for a lock. On failure answers false with a Dutch reason in
// `fout`.
bool open(const QString &verbinding, const QString &plaats, bool maakAan, QString *fout);
void sluit(const QString &verbinding);
// True when `plaats` names a database on a server rather than a folder.
bool isServer(const QString &plaats);
// True when the connection is to a server.
bool opServer(const QSqlDatabase &db);

// Creates every missing table and index and stamps the schema version. Idempotent.
bool maakSchema(QSqlDatabase db, QString *fout);
// The stamped schema version, 0 when the file is not ours.
int schemaVersie(QSqlDatabase db);
// True when every table of the schema exists with every field; otherwise the first gap in `fout`.
bool controleerSchema(QSqlDatabase db, QString *fout);

// SELECT of whole rows of `tabel`, optionally with a WHERE clause over bound parameters, in
// table order (the row id) unless `volgorde` names fields. Throws DatabaseFout.
QList<Rij> lees(QSqlDatabase db, const QString &tabel, const QString &waar = {},
                const QVariantMap &parameters = {}, const QString &volgorde = {});
// INSERT of the fields present in `rij`; answers the new row id (the AutoInc value when the
// table has one). Throws DatabaseFout.
qint64 voegToe(QSqlDatabase db, const QString &tabel, const Rij &rij);
// UPDATE of the fields present in `rij` on the row with rij.rowid(), raising its version; answers
// the new version. Throws GewijzigdFout when the row is gone or, when rij.versie() is known, was
// updated since it was read; otherwise DatabaseFout.
qint64 werkBij(QSqlDatabase db, const QString &tabel, const Rij &rij);
// The one way a module writes what it changed. `voor` are the rows of `tabel` as they were read,
// `na` the same rows as they are now (row ids kept): a row of `voor` whose row id is gone from
// `na` is deleted, a row of `na` without a row id is inserted (and gets its row id and its AutoInc
// key), and of every other row only the fields whose value changed are written. `nieuw` gives the
// values of fields a new row leaves empty (the parent's key). A row another workstation changed
// since `voor` was read is neither updated nor deleted: GewijzigdFout, and the caller's
// transaction must roll back. The rows of `na` that were written get their new version. Runs
// inside the caller's transaction; throws DatabaseFout.
void schrijfVerschil(QSqlDatabase db, const QString &tabel, const QList<Rij> &voor, QList<Rij> &na,
                     const QVariantMap &nieuw = {});
// The same for a single row (a return's header): inserted when it has no row id yet.
void schrijfVerschil(QSqlDatabase db, const QString &tabel, const Rij &voor, Rij &na,
                     const QVariantMap &nieuw = {});
// Runs `werk` as one transaction in which no other workstation's write can come between what
// it reads and what it writes (a calculation of a return); on a file the write lock taken when
// it begins already sees to that. A server may break such a transaction off when it collides
// with another: it is then run again from the start, a few times, before a Dutch message says
// so. Inside a caller's transaction it is part of that one. Throws what `werk` throws.
void metHerhaling(QSqlDatabase db, const std::function<void()> &werk);
// Inside a write transaction, before rows are stored under a parent (a client, a return, a
// recipient): throws GewijzigdFout when `tabel` has no row with `sleutel` = `waarde` any more,
// because another workstation removed it, so that no row is stored that belongs to nothing.
void eisOuder(QSqlDatabase db, const QString &tabel, const QString &sleutel, qint64 waarde);
// A table or field name as an SQL identifier: in double quotes, a quote inside doubled.
QString aanhalen(const QString &naam);
// Any statement with bound parameters; answers the number of rows it touched. Throws.
int voerUit(QSqlDatabase db, const QString &sql, const QVariantMap &parameters = {});
// A single value (first column of the first row), invalid when there is no row. Throws.
QVariant waarde(QSqlDatabase db, const QString &sql, const QVariantMap &parameters = {});
// A query run to its end on a forward-only cursor, for a reader that walks many rows. Throws.
QSqlQuery vraag(QSqlDatabase db, const QString &sql, const QVariantMap &parameters = {});

// Runs `werk` on a private in-memory database of the real schema, then closes it. A failed
// statement inside `werk` answers false with its text in `fout`. When a server place is set with
// zetRekenplaats, the work is done there instead: in a schema of its own inside one transaction
// that is rolled back at the end, so nothing of it stays behind and nothing else is touched.
bool metGeheugenDatabase(const std::function<bool(QSqlDatabase)> &werk, QString &fout);
// Where metGeheugenDatabase works: empty (the default) for memory, or a server place.
void zetRekenplaats(const QString &plaats);
QString rekenplaats();

// A value as the store keeps it for `veld` (date to ISO text, bool to 0/1, text cut to size).
QVariant naarOpslag(const Schema::Veld &veld, const QVariant &v);
// A stored value back into the form Rij keeps.
QVariant uitOpslag(const Schema::Veld &veld, const QVariant &v);

} // namespace Database

// One transaction: rolled back on destruction unless committed. The outermost one on a connection
// takes the write lock when it begins (waiting up to the busy time-out, then DatabaseFout with
// BezetTekst); one inside it is a savepoint. On a server it begins at read committed, and a row
// another workstation holds is waited for as long, with the same message. Throws DatabaseFout
// when it cannot begin or commit.
class Transactie
{
public:
    explicit Transactie(QSqlDatabase db);
    // The outermost transaction begun serializable on a server (in the same round trip as its
    // BEGIN); nested ones and those on a file are as above.
    struct Serialiseerbaar {};
    Transactie(QSqlDatabase db, Serialiseerbaar);
    ~Transactie();
    void commit();
    Transactie(const Transactie &) = delete;
    Transactie &operator=(const Transactie &) = delete;

private:
    Transactie(QSqlDatabase db, bool serialiseerbaar);
    QSqlDatabase m_db;
    QString m_naam;
    bool m_klaar = false;
};
