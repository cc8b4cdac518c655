#include "db/Database.h"
#include "db/Rekenstempel.h"

#include "core/Tekst.h"
#include "db/DatabaseMelding.h"
#include "db/Dialect.h"
#include "db/StatementVoorraad.h"

#include <QDir>
#include <QFileInfo>
#include <QThread>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QCoreApplication>
#include <QHash>
#include <QMutex>
#include <QRandomGenerator>
#include <QSet>
#include <algorithm>
#include <atomic>

namespace Database {

QString aanhalen(const QString &naam)
{
    return u'"' + QString(naam).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

namespace {

const Schema::Tabel &tabelOf(const QString &naam)
{
    const Schema::Tabel *t = Schema::tabel(naam);
    if (!t)
        throw DatabaseFout(QStringLiteral("Onbekende tabel: %1").arg(naam));
    return *t;
}

void bind(QSqlQuery &q, const QVariantMap &parameters)
{
    for (auto it = parameters.cbegin(); it != parameters.cend(); ++it) {
        QVariant v = it.value();
        if (v.typeId() == QMetaType::QDate)
            v = v.toDate().toString(Qt::ISODate);
        // Stored as 0/1 on both back ends; a server would not compare a number with true.
        else if (v.typeId() == QMetaType::Bool)
            v = QVariant::fromValue<qlonglong>(v.toBool() ? 1 : 0);
        q.bindValue(u':' + it.key(), v);
    }
}

// What a connection has been through, per connection (a connection lives in one thread, so a
// per-thread table keyed by its name needs no lock): how many Transacties are open on it, the
// failure that broke off its open server transaction, and whether the server went away.
struct Verbindingsstaat {
    int diepte = 0;
    QString afgebroken;
    bool verloren = false;
    // Statements that failed inside a server transaction. The driver frees a statement on the
    // server when it is destroyed, which the server refuses until the transaction is rolled back:
    // they are kept until then.
    std::vector<QSqlQuery> opTeRuimen;
};

Verbindingsstaat &staat(const QSqlDatabase &db)
{
    thread_local QHash<QString, Verbindingsstaat> staten;
    return staten[db.connectionName()];
}

int &diepte(const QSqlDatabase &db)
{
    return staat(db).diepte;
}

// A lock that the busy time-out could not outwait is the one failure a user can act on (try
// again in a moment); the driver's own text for it means nothing to them. The same goes for a
// server's lock time-out and for a transaction it broke off, which may simply be run again; the
// server's other failures are told apart by their SQLSTATE (its codes are no SQLite codes, even
// where they look like numbers).
[[noreturn]] void gooi(const QSqlDatabase &db, const QSqlError &e)
{
    if (Dialect::isDubbel(e))
        throw DubbelFout();
    const QString tekst = DatabaseMelding::uitleg(e, opServer(db));
    if (Dialect::isBotsing(e))
        throw BotsingFout(tekst);
    throw DatabaseFout(tekst);
}

bool isAfsluiting(const QString &sql)
{
    return sql.startsWith(QStringLiteral("ROLLBACK")) || sql.startsWith(QStringLiteral("RELEASE"));
}

// A failed statement on the server: remembered as the end of its transaction, and as a lost
// connection when the server went away. `bewaar`, when given, is kept until the rollback.
[[noreturn]] void mislukt(QSqlDatabase db, const QSqlError &e, QSqlQuery *bewaar = nullptr)
{
    if (!opServer(db))
        gooi(db, e);
    Verbindingsstaat &st = staat(db);
    try {
        if (Dialect::isVerbindingWeg(e) || !db.isOpen()) {
            // Whatever words the driver found for it (some have none), the user hears one thing.
            st.verloren = true;
            throw DatabaseFout(Tekst::metDetail(VerbindingWegTekst, QStringLiteral("de server"),
                                                e.databaseText() + u' ' + e.driverText()));
        }
        gooi(db, e);
    } catch (const DatabaseFout &f) {
        if (st.diepte > 0) {
            if (st.afgebroken.isEmpty())
                st.afgebroken = f.tekst();
            if (bewaar)
                st.opTeRuimen.push_back(std::move(*bewaar));
        }
        throw;
    }
}

// Before a statement goes to the server: a lost connection is opened anew on the next operation
// that is not part of the transaction it broke off (that one reported the loss and stored
// nothing), and after a failure inside a transaction nothing but its rollback is sent. False
// when there is nothing to send (the rollback of a transaction the lost connection took along).
bool magVersturen(QSqlDatabase db, const QString &sql)
{
    if (!opServer(db))
        return true;
    Verbindingsstaat &st = staat(db);
    if (st.verloren && isAfsluiting(sql)) {
        st.afgebroken.clear();
        st.opTeRuimen.clear();
        return false;
    }
    if (st.diepte == 0 && (st.verloren || !db.isOpen())) {
        st.opTeRuimen.clear();
        // The server's prepared statements went with the old session.
        StatementVoorraad::vergeet(db);
        QString reden;
        if (!Dialect::heropenServer(db, &reden))
            throw DatabaseFout(Tekst::metDetail(VerbindingWegTekst, QStringLiteral("de server"), reden));
        st.verloren = false;
        st.afgebroken.clear();
    }
    // After the first failure the server refuses everything until the rollback: stop there
    // rather than send statements that can only fail.
    if (!st.afgebroken.isEmpty() && !isAfsluiting(sql))
        throw DatabaseFout(st.afgebroken);
    return true;
}

// After a statement went through: a rollback (to a savepoint or whole) makes the transaction
// usable again, and the statements that failed in it can be freed now.
void verstuurd(QSqlDatabase db, const QString &sql)
{
    if (opServer(db) && isAfsluiting(sql)) {
        Verbindingsstaat &st = staat(db);
        st.afgebroken.clear();
        st.opTeRuimen.clear();
    }
}

// A statement run once, on a query of its own that the caller may walk at leisure (a reader of
// many rows); nothing of it is kept.
QSqlQuery uitvoerenLos(QSqlDatabase db, const QString &sql, const QVariantMap &parameters)
{
    if (!magVersturen(db, sql))
        return QSqlQuery(db);
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // The server prepares only queries, not BEGIN, SET or CREATE; a statement without
    // parameters has nothing to bind and goes as it is.
    if (parameters.isEmpty() && opServer(db)) {
        if (!q.exec(sql))
            mislukt(db, q.lastError(), &q);
    } else {
        if (!q.prepare(sql))
            mislukt(db, q.lastError(), &q);
        bind(q, parameters);
        if (!q.exec())
            mislukt(db, q.lastError(), &q);
    }
    verstuurd(db, sql);
    return q;
}

// A statement run on the connection's kept prepared statement of the same text, so that running
// it again costs a server one round trip instead of three (prepare, execute, remove). The query
// is finished when the answer ends.
StatementVoorraad::Lening uitvoeren(QSqlDatabase db, const QString &sql, const QVariantMap &parameters)
{
    if (!magVersturen(db, sql))
        return StatementVoorraad::los(QSqlQuery(db));
    if (parameters.isEmpty() && opServer(db)) {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        if (!q.exec(sql))
            mislukt(db, q.lastError(), &q);
        verstuurd(db, sql);
        return StatementVoorraad::los(std::move(q));
    }
    bool voorbereid = false;
    StatementVoorraad::Lening l = StatementVoorraad::leen(db, sql, parameters.keys(), &voorbereid);
    if (!voorbereid) {
        l.mislukt();
        mislukt(db, l.query().lastError());
    }
    bind(l.query(), parameters);
    if (!l.query().exec()) {
        l.mislukt();
        mislukt(db, l.query().lastError());
    }
    verstuurd(db, sql);
    return l;
}

// The key a list's order ends in: the table's number field, or the row id when it has none.
QString sleutelKolomVan(const Schema::Tabel &tabel)
{
    for (const auto &v : tabel.velden)
        if (v.type == Schema::Veldtype::AutoInc)
            return aanhalen(v.naam);
    return QStringLiteral("rowid");
}

} // namespace

bool open(const QString &verbinding, const QString &map, bool maakAan, QString *fout)
{
    if (isServer(map))
        return Dialect::openServer(verbinding, map, fout);
    const bool geheugen = map == QStringLiteral(":memory:");
    QString pad = geheugen ? map : QDir(map).filePath(BestandsNaam);
    if (!geheugen) {
        const QFileInfo dir(map);
        if (!dir.exists() || !dir.isDir()) {
            if (fout)
                *fout = QStringLiteral("De databasemap \"%1\" bestaat niet.").arg(map);
            return false;
        }
        if (!maakAan && !QFileInfo::exists(pad)) {
            if (fout)
                *fout = QStringLiteral("Het databasebestand \"%1\" bestaat niet.").arg(pad);
            return false;
        }
    }
    if (QSqlDatabase::contains(verbinding))
        sluit(verbinding);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), verbinding);
    db.setDatabaseName(pad);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    if (!db.open()) {
        if (fout)
            *fout = DatabaseMelding::bestandNietOpen(db.lastError(), pad);
        return false;
    }
    // A file that is not a database, or one that cannot be written, fails on its first statements;
    // say so now rather than at the first save. A database that can be read but not written is
    // ours all the same: saying it is not would send the user to repair what is whole.
    QSqlQuery q(db);
    for (const QString &sql : {QStringLiteral("PRAGMA foreign_keys = ON"), QStringLiteral("PRAGMA journal_mode = WAL"),
                               QStringLiteral("PRAGMA synchronous = FULL"),
                               QStringLiteral("SELECT count(*) FROM sqlite_master")}) {
        if (!q.exec(sql)) {
            if (fout)
                *fout = DatabaseMelding::bestandNietOpen(q.lastError(), pad);
            q = QSqlQuery();
            db.close();
            return false;
        }
    }
    return true;
}

void sluit(const QString &verbinding)
{
    {
        QSqlDatabase db = QSqlDatabase::database(verbinding, false);
        StatementVoorraad::vergeet(db);
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(verbinding);
}

bool maakSchema(QSqlDatabase db, QString *fout)
{
    try {
        Transactie t(db);
        // Two workstations setting up the same empty database at once: the second waits until the
        // first committed and then finds every table in place, instead of colliding with tables
        // the first one is creating. Per schema, so scratch schemas do not wait for each other.
        if (opServer(db)) {
            voerUit(db, QStringLiteral("SET LOCAL lock_timeout = '120s'"));
            voerUit(db, QStringLiteral("SELECT pg_advisory_xact_lock(hashtext('quira-schema:' || current_schema()))"));
        }
        voerUit(db, QStringLiteral("CREATE TABLE IF NOT EXISTS \"SchemaVersie\" (Versie INTEGER NOT NULL)"));
        voerUit(db, Rekenstempel::tabelDeclaratie(db));
        // The server's indexes as they are, with their number of columns.
        QHash<QString, int> serverIndexen;
        if (opServer(db))
            doorloop(db,
                     QStringLiteral("SELECT c.relname, i.indnatts FROM pg_index i JOIN pg_class c ON c.oid = i.indexrelid "
                                    "WHERE c.relnamespace = CAST(current_schema() AS regnamespace)"),
                     {}, [&](QSqlQuery &q) {
                         while (q.next())
                             serverIndexen.insert(q.value(0).toString(), q.value(1).toInt());
                     });
        for (const auto &tabel : Schema::tabellen()) {
            QStringList kolommen;
            if (opServer(db))
                kolommen << Dialect::RowidKolom;
            for (const auto &v : tabel.velden)
                kolommen << aanhalen(v.naam) + u' ' + Dialect::kolomType(db, v);
            kolommen << aanhalen(VersieKolom) + QStringLiteral(" INTEGER NOT NULL DEFAULT 0");
            voerUit(db, QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (%2)")
                            .arg(aanhalen(tabel.naam), kolommen.join(QStringLiteral(", "))));
            // A repaired database may lack fields added later: add them.
            const QStringList bestaand = Dialect::kolommen(db, tabel.naam);
            for (const auto &v : tabel.velden)
                if (!bestaand.contains(v.naam, Qt::CaseInsensitive)
                    && (v.type != Schema::Veldtype::AutoInc || opServer(db)))
                    voerUit(db, QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3")
                                    .arg(aanhalen(tabel.naam), aanhalen(v.naam), Dialect::kolomType(db, v)));
            if (!bestaand.contains(VersieKolom, Qt::CaseInsensitive))
                voerUit(db, QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 INTEGER NOT NULL DEFAULT 0")
                                .arg(aanhalen(tabel.naam), aanhalen(VersieKolom)));
            // On the server the number field is a column of its own beside the row id: rows are
            // looked up by it (a client by its number) and ordered by it, so it needs an index of
            // its own. In a file it is the row id itself.
            if (opServer(db) && sleutelKolomVan(tabel) != QLatin1String("rowid"))
                voerUit(db, QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS %1 ON %2 (%3)")
                                .arg(aanhalen(tabel.naam + QStringLiteral(".sleutel")), aanhalen(tabel.naam),
                                     sleutelKolomVan(tabel)));
            for (const auto &idx : tabel.indexen) {
                QStringList delen;
                for (const auto &f : idx.velden)
                    delen << Dialect::indexDeel(db, f, idx.hoofdletterongevoelig);
                const QString waar = idx.alleenWaar.isEmpty()
                    ? QString() : QStringLiteral(" WHERE ") + Dialect::voor(db, idx.alleenWaar, &tabel);
                // A file written before the index existed may already hold doubles; creating it
                // would then fail and the file could not be opened at all. Such a file keeps
                // working without it: the duplicate checks run inside the write transaction.
                if (idx.uniek
                    && waarde(db, QStringLiteral("SELECT 1 FROM %1%2 GROUP BY %3 HAVING count(*) > 1 LIMIT 1")
                                      .arg(aanhalen(tabel.naam), waar, delen.join(QStringLiteral(", "))))
                           .isValid())
                    continue;
                // A list shows the rows in an index's order with the key breaking ties, and finds
                // a row's place by counting the rows before it: on the server the index must end
                // in that key for both to be read from it. (In a file every index already ends
                // in the row id, which is the key.) A server database made before has the index
                // without the key: it is made anew.
                if (opServer(db) && !idx.uniek && idx.alleenWaar.isEmpty()) {
                    delen << sleutelKolomVan(tabel);
                    const QString naam = tabel.naam + u'.' + idx.naam;
                    if (serverIndexen.contains(naam) && serverIndexen.value(naam) < delen.size())
                        voerUit(db, QStringLiteral("DROP INDEX %1").arg(aanhalen(naam)));
                }
                voerUit(db, QStringLiteral("CREATE %1INDEX IF NOT EXISTS %2 ON %3 (%4)%5")
                                .arg(idx.uniek ? QStringLiteral("UNIQUE ") : QString(),
                                     aanhalen(tabel.naam + u'.' + idx.naam), aanhalen(tabel.naam),
                                     delen.join(QStringLiteral(", ")), waar));
            }
        }
        voerUit(db, QStringLiteral("DELETE FROM \"SchemaVersie\""));
        voerUit(db, QStringLiteral("INSERT INTO \"SchemaVersie\" (Versie) VALUES (:v)"),
                {{QStringLiteral("v"), Schema::Versie}});
        t.commit();
    } catch (const DatabaseFout &e) {
        if (fout)
            *fout = QStringLiteral("De tabellen kunnen niet aangemaakt worden:\n%1").arg(e.tekst());
        return false;
    }
    return true;
}

int schemaVersie(QSqlDatabase db)
{
    try {
        if (!Dialect::tabellen(db).contains(QStringLiteral("SchemaVersie")))
            return 0;
        return waarde(db, QStringLiteral("SELECT max(Versie) FROM \"SchemaVersie\"")).toInt();
    } catch (const DatabaseFout &) {
        return 0;
    }
}

bool controleerSchema(QSqlDatabase db, QString *fout)
{
    const QStringList aanwezig = Dialect::tabellen(db);
    for (const auto &tabel : Schema::tabellen()) {
        if (!aanwezig.contains(tabel.naam)) {
            if (fout)
                *fout = QStringLiteral("De tabel \"%1\" ontbreekt in de database.").arg(tabel.naam);
            return false;
        }
        const QStringList kolommen = Dialect::kolommen(db, tabel.naam);
        for (const auto &v : tabel.velden)
            if (!kolommen.contains(v.naam, Qt::CaseInsensitive)) {
                if (fout)
                    *fout = QStringLiteral("Het veld \"%1\" ontbreekt in de tabel \"%2\".").arg(v.naam, tabel.naam);
                return false;
            }
        if (!kolommen.contains(VersieKolom, Qt::CaseInsensitive)) {
            if (fout)
                *fout = QStringLiteral("Het veld \"%1\" ontbreekt in de tabel \"%2\".").arg(VersieKolom, tabel.naam);
            return false;
        }
    }
    // Without it no stored result could be trusted to belong to its input.
    if (!aanwezig.contains(Rekenstempel::Tabel, Qt::CaseInsensitive)) {
        if (fout)
            *fout = QStringLiteral("De tabel \"%1\" ontbreekt in de database.").arg(Rekenstempel::Tabel);
        return false;
    }
    if (schemaVersie(db) != Schema::Versie) {
        if (fout)
            *fout = QStringLiteral("De database heeft niet de juiste versie.");
        return false;
    }
    return true;
}

namespace {
QMutex rekenplaatsSlot;
QString rekenplaatsWaarde;
} // namespace

void zetRekenplaats(const QString &plaats)
{
    QMutexLocker slot(&rekenplaatsSlot);
    rekenplaatsWaarde = plaats;
}

QString rekenplaats()
{
    QMutexLocker slot(&rekenplaatsSlot);
    return rekenplaatsWaarde;
}

bool metGeheugenDatabase(const std::function<bool(QSqlDatabase)> &werk, QString &fout)
{
    static std::atomic<int> teller{0};
    const QString verbinding = QStringLiteral("quira-geheugen-%1").arg(++teller);
    const QString plaats = rekenplaats();
    if (isServer(plaats)) {
        if (!open(verbinding, plaats, false, &fout))
            return false;
        bool gelukt = false;
        {
            QSqlDatabase db = QSqlDatabase::database(verbinding, false);
            try {
                // Never committed: the schema, its tables and every row go with the rollback.
                Transactie kladwerk(db);
                const QString schema = aanhalen(QStringLiteral("quira_reken_%1_%2")
                                                    .arg(QCoreApplication::applicationPid())
                                                    .arg(QRandomGenerator::global()->generate64(), 0, 36));
                voerUit(db, QStringLiteral("CREATE SCHEMA %1").arg(schema));
                voerUit(db, QStringLiteral("SET LOCAL search_path TO %1").arg(schema));
                gelukt = maakSchema(db, &fout) && werk(db);
            } catch (const DatabaseFout &e) {
                fout = e.tekst();
                gelukt = false;
            }
        }
        sluit(verbinding);
        return gelukt;
    }
    if (!open(verbinding, QStringLiteral(":memory:"), true, &fout))
        return false;
    bool gelukt = false;
    {
        QSqlDatabase db = QSqlDatabase::database(verbinding, false);
        try {
            gelukt = maakSchema(db, &fout) && werk(db);
        } catch (const DatabaseFout &e) {
            fout = e.tekst();
            gelukt = false;
        }
    }
    sluit(verbinding);
    return gelukt;
}

QVariant naarOpslag(const Schema::Veld &veld, const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return QVariant();
    switch (veld.type) {
    case Schema::Veldtype::Text: {
        const QString s = v.toString();
        if (s.isEmpty())
            return QVariant();
        return Tekst::afgekapt(s, veld.grootte);
    }
    case Schema::Veldtype::Memo: {
        const QString s = v.toString();
        return s.isEmpty() ? QVariant() : QVariant(s);
    }
    case Schema::Veldtype::Date: {
        const QDate d = v.typeId() == QMetaType::QDate ? v.toDate()
                                                       : QDate::fromString(v.toString().left(10), Qt::ISODate);
        return d.isValid() ? QVariant(d.toString(Qt::ISODate)) : QVariant();
    }
    case Schema::Veldtype::Boolean: return QVariant::fromValue<qlonglong>(v.toBool() ? 1 : 0);
    case Schema::Veldtype::Float: return QVariant(v.toDouble());
    case Schema::Veldtype::AutoInc:
    case Schema::Veldtype::Integer:
    case Schema::Veldtype::Currency: return QVariant::fromValue<qlonglong>(v.toLongLong());
    }
    return v;
}

QVariant uitOpslag(const Schema::Veld &veld, const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return QVariant();
    switch (veld.type) {
    case Schema::Veldtype::Date: {
        const QDate d = QDate::fromString(v.toString().left(10), Qt::ISODate);
        return d.isValid() ? QVariant(d) : QVariant();
    }
    case Schema::Veldtype::Boolean: return QVariant(v.toLongLong() != 0);
    case Schema::Veldtype::Float: return QVariant(v.toDouble());
    case Schema::Veldtype::Text:
    case Schema::Veldtype::Memo: return v.toString().isEmpty() ? QVariant() : QVariant(v.toString());
    default: return QVariant::fromValue<qlonglong>(v.toLongLong());
    }
}

QList<Rij> lees(QSqlDatabase db, const QString &naam, const QString &waar,
                const QVariantMap &parameters, const QString &volgorde)
{
    const Schema::Tabel &tabel = tabelOf(naam);
    QStringList kolommen{QStringLiteral("rowid"), aanhalen(VersieKolom)};
    for (const auto &v : tabel.velden)
        kolommen << aanhalen(v.naam);
    QString sql = QStringLiteral("SELECT %1 FROM %2").arg(kolommen.join(QStringLiteral(", ")), aanhalen(tabel.naam));
    if (!waar.isEmpty())
        sql += QStringLiteral(" WHERE ") + Dialect::voor(db, waar, &tabel);
    sql += QStringLiteral(" ORDER BY ") + (volgorde.isEmpty() ? QStringLiteral("rowid") : Dialect::voor(db, volgorde, &tabel));
    StatementVoorraad::Lening l = uitvoeren(db, sql, parameters);
    QSqlQuery &q = l.query();
    QList<Rij> rijen;
    while (q.next()) {
        Rij r(tabel);
        r.zetRowid(q.value(0).toLongLong());
        r.zetVersie(q.value(1).toLongLong());
        for (int i = 0; i < int(tabel.velden.size()); ++i)
            r.zet(tabel.velden[i].naam, uitOpslag(tabel.velden[i], q.value(i + 2)));
        rijen.append(r);
    }
    return rijen;
}

namespace {

// On the server the AutoInc field is computed from the row id, so a value given for it is given
// to the row id; the row id's sequence then moves past it, or a later insert would collide.
qint64 voegToeOpServer(QSqlDatabase db, const Schema::Tabel &tabel, const Rij &rij)
{
    QStringList kolommen, plaatsen;
    QVariantMap parameters;
    QVariant expliciet;
    int n = 0;
    for (const QString &f : rij.velden()) {
        const Schema::Veld *veld = tabel.veld(f);
        if (!veld)
            throw DatabaseFout(QStringLiteral("Onbekend veld %1 in tabel %2").arg(f, tabel.naam));
        const QVariant w = naarOpslag(*veld, rij.waarde(f));
        if (veld->type == Schema::Veldtype::AutoInc && w.isNull())
            continue;
        const QString p = QStringLiteral("p%1").arg(n++);
        kolommen << (veld->type == Schema::Veldtype::AutoInc ? QStringLiteral("rowid") : aanhalen(veld->naam));
        plaatsen << u':' + p;
        parameters.insert(p, w);
        if (veld->type == Schema::Veldtype::AutoInc)
            expliciet = w;
    }
    const QString sql = kolommen.isEmpty()
        ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES RETURNING rowid").arg(aanhalen(tabel.naam))
        : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) RETURNING rowid")
              .arg(aanhalen(tabel.naam), kolommen.join(QStringLiteral(", ")), plaatsen.join(QStringLiteral(", ")));
    qint64 id = 0;
    {
        StatementVoorraad::Lening l = uitvoeren(db, sql, parameters);
        if (!l.query().next())
            throw DatabaseFout(QStringLiteral("De nieuwe regel in %1 kreeg geen nummer.").arg(tabel.naam));
        id = l.query().value(0).toLongLong();
    }
    if (expliciet.isValid())
        uitvoeren(db, QStringLiteral("SELECT setval(s, greatest(:v, coalesce(pg_sequence_last_value(s), 0))) "
                                     "FROM (SELECT CAST(pg_get_serial_sequence(:t, 'rowid') AS regclass) AS s) AS r"),
                  {{QStringLiteral("v"), id}, {QStringLiteral("t"), aanhalen(tabel.naam)}});
    return id;
}

} // namespace

qint64 voegToe(QSqlDatabase db, const QString &naam, const Rij &rij)
{
    const Schema::Tabel &tabel = tabelOf(naam);
    if (opServer(db))
        return voegToeOpServer(db, tabel, rij);
    QStringList kolommen, plaatsen;
    QVariantMap parameters;
    int n = 0;
    for (const QString &f : rij.velden()) {
        const Schema::Veld *veld = tabel.veld(f);
        if (!veld)
            throw DatabaseFout(QStringLiteral("Onbekend veld %1 in tabel %2").arg(f, tabel.naam));
        const QString p = QStringLiteral("p%1").arg(n++);
        kolommen << aanhalen(veld->naam);
        plaatsen << u':' + p;
        parameters.insert(p, naarOpslag(*veld, rij.waarde(f)));
    }
    const QString sql = kolommen.isEmpty()
        ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(aanhalen(tabel.naam))
        : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
              .arg(aanhalen(tabel.naam), kolommen.join(QStringLiteral(", ")), plaatsen.join(QStringLiteral(", ")));
    return uitvoeren(db, sql, parameters).query().lastInsertId().toLongLong();
}

qint64 werkBij(QSqlDatabase db, const QString &naam, const Rij &rij)
{
    const Schema::Tabel &tabel = tabelOf(naam);
    QStringList delen;
    QVariantMap parameters;
    int n = 0;
    for (const QString &f : rij.velden()) {
        const Schema::Veld *veld = tabel.veld(f);
        if (!veld)
            throw DatabaseFout(QStringLiteral("Onbekend veld %1 in tabel %2").arg(f, tabel.naam));
        if (veld->type == Schema::Veldtype::AutoInc)
            continue;
        const QString p = QStringLiteral("p%1").arg(n++);
        delen << aanhalen(veld->naam) + QStringLiteral(" = :") + p;
        parameters.insert(p, naarOpslag(*veld, rij.waarde(f)));
    }
    if (delen.isEmpty())
        return rij.versie();
    const QString versie = aanhalen(VersieKolom);
    delen << versie + QStringLiteral(" = ") + versie + QStringLiteral(" + 1");
    QString waar = QStringLiteral("rowid = :rowid_");
    parameters.insert(QStringLiteral("rowid_"), rij.rowid());
    if (rij.versie() >= 0) {
        waar += QStringLiteral(" AND ") + versie + QStringLiteral(" = :versie_");
        parameters.insert(QStringLiteral("versie_"), rij.versie());
    }
    // No row touched: the row is gone, or another workstation raised its version since it was read.
    if (voerUit(db, QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                        .arg(aanhalen(tabel.naam), delen.join(QStringLiteral(", ")), waar),
                parameters) == 0)
        throw GewijzigdFout();
    if (rij.versie() >= 0)
        return rij.versie() + 1;
    return waarde(db, QStringLiteral("SELECT %1 FROM %2 WHERE rowid = :r").arg(versie, aanhalen(tabel.naam)),
                  {{QStringLiteral("r"), rij.rowid()}}).toLongLong();
}

namespace {

// Only the fields whose value changed, so an update writes no more than was touched.
Rij verschil(const Rij &voor, const Rij &na)
{
    Rij d = na.tabel() ? Rij(*na.tabel()) : Rij();
    d.zetRowid(na.rowid());
    // The version the editing started from: the edited row's own, else that of the row it was read as.
    d.zetVersie(na.versie() >= 0 ? na.versie() : voor.versie());
    for (const QString &v : na.velden()) {
        const QVariant nieuw = na.waarde(v);
        if (!voor.heeft(v) || voor.waarde(v) != nieuw)
            d.zet(v, nieuw);
    }
    return d;
}

void voegNieuwToe(QSqlDatabase db, const Schema::Tabel &tabel, Rij &r, const QVariantMap &nieuw)
{
    for (auto it = nieuw.cbegin(); it != nieuw.cend(); ++it)
        if (tabel.veld(it.key()) && r.isLeeg(it.key()))
            r.zet(it.key(), it.value());
    const qint64 id = voegToe(db, tabel.naam, r);
    r.zetRowid(id);
    r.zetVersie(0);
    for (const auto &v : tabel.velden)
        if (v.type == Schema::Veldtype::AutoInc)
            r.zet(v.naam, id);
}

// A row removed here that another workstation changed after it was read would take that change
// with it unseen; one it already removed is simply gone.
void verwijder(QSqlDatabase db, const Schema::Tabel &tabel, const Rij &r)
{
    QVariantMap p{{QStringLiteral("rij"), r.rowid()}};
    QString sql = QStringLiteral("DELETE FROM %1 WHERE rowid = :rij").arg(aanhalen(tabel.naam));
    if (r.versie() >= 0) {
        sql += QStringLiteral(" AND %1 = :versie").arg(aanhalen(VersieKolom));
        p.insert(QStringLiteral("versie"), r.versie());
    }
    if (voerUit(db, sql, p) == 0 && r.versie() >= 0
        && waarde(db, QStringLiteral("SELECT 1 FROM %1 WHERE rowid = :rij").arg(aanhalen(tabel.naam)),
                  {{QStringLiteral("rij"), r.rowid()}}).isValid())
        throw GewijzigdFout();
}

} // namespace

void schrijfVerschil(QSqlDatabase db, const QString &naam, const Rij &voor, Rij &na, const QVariantMap &nieuw)
{
    const Schema::Tabel &tabel = tabelOf(naam);
    if (na.rowid() == 0) {
        voegNieuwToe(db, tabel, na, nieuw);
        return;
    }
    const Rij d = voor.rowid() == na.rowid() ? verschil(voor, na) : na;
    if (!d.velden().isEmpty())
        na.zetVersie(werkBij(db, tabel.naam, d));
}

namespace {

// On a server every statement is a round trip. The rows one write changes therefore go in a few
// statements of many rows each, with the same version checks as one by one: a statement for the
// rows removed, one for the rows with the same fields changed, one for the new rows with the same
// fields. A batch is cut into pieces of at most Stapel rows and the rest into powers of two, so
// the same few statement texts come back and stay prepared.
constexpr int Stapel = 128;

QList<int> stukken(qsizetype n)
{
    QList<int> maten;
    for (; n >= Stapel; n -= Stapel)
        maten << Stapel;
    for (int m = Stapel / 2; m >= 1; m /= 2)
        if (n >= m) {
            maten << m;
            n -= m;
        }
    return maten;
}

// The server's type of a value as naarOpslag gives it: the rows of a VALUES list have no column
// to take it from.
QString serverType(const Schema::Veld &v)
{
    switch (v.type) {
    case Schema::Veldtype::Date: return QStringLiteral("date");
    case Schema::Veldtype::Float: return QStringLiteral("double precision");
    case Schema::Veldtype::Text:
    case Schema::Veldtype::Memo: return QStringLiteral("text");
    default: return QStringLiteral("bigint");
    }
}

QString plaats(const QString &parameter, const QString &type)
{
    return QStringLiteral("CAST(:%1 AS %2)").arg(parameter, type);
}

const Schema::Veld &veldVan(const Schema::Tabel &tabel, const QString &naam)
{
    const Schema::Veld *veld = tabel.veld(naam);
    if (!veld)
        throw DatabaseFout(QStringLiteral("Onbekend veld %1 in tabel %2").arg(naam, tabel.naam));
    return *veld;
}

// The fields of `r` a write stores, in the table's order, as one key for rows alike.
QList<const Schema::Veld *> geschrevenVelden(const Schema::Tabel &tabel, const Rij &r, bool nieuw)
{
    for (const QString &f : r.velden())
        veldVan(tabel, f);
    QList<const Schema::Veld *> velden;
    for (const auto &v : tabel.velden)
        if (r.heeft(v.naam) && (v.type != Schema::Veldtype::AutoInc || (nieuw && !r.isLeeg(v.naam))))
            velden << &v;
    return velden;
}

QString sleutelVan(const QList<const Schema::Veld *> &velden)
{
    QString k;
    for (const Schema::Veld *v : velden)
        k += v->naam + u'\x1f';
    return k;
}

// Rows grouped by the fields they write, each group in the order its first row came.
template <typename T>
QList<QList<T>> groepeer(const QList<T> &rijen, const std::function<QString(const T &)> &sleutel)
{
    QHash<QString, qsizetype> plek;
    QList<QList<T>> groepen;
    for (const T &r : rijen) {
        const QString k = sleutel(r);
        auto it = plek.constFind(k);
        if (it == plek.cend()) {
            it = plek.insert(k, groepen.size());
            groepen.append(QList<T>());
        }
        groepen[*it].append(r);
    }
    return groepen;
}

void verwijderSamen(QSqlDatabase db, const Schema::Tabel &tabel, const QList<const Rij *> &rijen)
{
    const QString versie = aanhalen(VersieKolom);
    qsizetype begin = 0;
    for (const int n : stukken(rijen.size())) {
        QStringList waarden;
        QVariantMap p;
        for (int i = 0; i < n; ++i) {
            const Rij &r = *rijen[begin + i];
            waarden << QStringLiteral("(%1, %2)").arg(plaats(QStringLiteral("r%1").arg(i), QStringLiteral("bigint")),
                                                      plaats(QStringLiteral("v%1").arg(i), QStringLiteral("bigint")));
            p.insert(QStringLiteral("r%1").arg(i), r.rowid());
            p.insert(QStringLiteral("v%1").arg(i), r.versie());
        }
        const QString sql =
            QStringLiteral("DELETE FROM %1 AS t USING (VALUES %2) AS w(quira_rij, quira_versie) "
                           "WHERE t.rowid = w.quira_rij AND (w.quira_versie < 0 OR t.%3 = w.quira_versie) RETURNING t.rowid")
                .arg(aanhalen(tabel.naam), waarden.join(QStringLiteral(", ")), versie);
        QSet<qint64> weg;
        {
            StatementVoorraad::Lening l = uitvoeren(db, sql, p);
            while (l.query().next())
                weg.insert(l.query().value(0).toLongLong());
        }
        // A row not removed that is still there was changed by another workstation; one that is
        // gone already was removed by it, which is what was wanted.
        for (int i = 0; i < n; ++i) {
            const Rij &r = *rijen[begin + i];
            if (!weg.contains(r.rowid()) && r.versie() >= 0
                && waarde(db, QStringLiteral("SELECT 1 FROM %1 WHERE rowid = :rij").arg(aanhalen(tabel.naam)),
                          {{QStringLiteral("rij"), r.rowid()}}).isValid())
                throw GewijzigdFout();
        }
        begin += n;
    }
}

struct Bijwerking {
    Rij *rij;      // the row of `na`, which gets its new version
    Rij verschil;  // what of it is written, with the version it was read at
};

void werkSamenBij(QSqlDatabase db, const Schema::Tabel &tabel, const QList<Bijwerking> &rijen)
{
    const QString versie = aanhalen(VersieKolom);
    const auto groepen = groepeer<Bijwerking>(
        rijen, [&](const Bijwerking &b) { return sleutelVan(geschrevenVelden(tabel, b.verschil, false)); });
    for (const QList<Bijwerking> &groep : groepen) {
        const QList<const Schema::Veld *> velden = geschrevenVelden(tabel, groep.first().verschil, false);
        if (velden.isEmpty()) {
            for (const Bijwerking &b : groep)
                b.rij->zetVersie(b.verschil.versie());
            continue;
        }
        QStringList namen{QStringLiteral("quira_rij"), QStringLiteral("quira_versie")}, zet;
        for (const Schema::Veld *v : velden) {
            namen << aanhalen(v->naam);
            zet << QStringLiteral("%1 = w.%1").arg(aanhalen(v->naam));
        }
        zet << QStringLiteral("%1 = t.%1 + 1").arg(versie);
        qsizetype begin = 0;
        for (const int n : stukken(groep.size())) {
            QStringList waarden;
            QVariantMap p;
            for (int i = 0; i < n; ++i) {
                const Rij &d = groep[begin + i].verschil;
                QStringList rij{plaats(QStringLiteral("r%1").arg(i), QStringLiteral("bigint")),
                                plaats(QStringLiteral("v%1").arg(i), QStringLiteral("bigint"))};
                p.insert(QStringLiteral("r%1").arg(i), d.rowid());
                p.insert(QStringLiteral("v%1").arg(i), d.versie());
                for (qsizetype k = 0; k < velden.size(); ++k) {
                    const QString naam = QStringLiteral("c%1_%2").arg(k).arg(i);
                    rij << plaats(naam, serverType(*velden[k]));
                    p.insert(naam, naarOpslag(*velden[k], d.waarde(velden[k]->naam)));
                }
                waarden << u'(' + rij.join(QStringLiteral(", ")) + u')';
            }
            const QString sql = QStringLiteral("UPDATE %1 AS t SET %2 FROM (VALUES %3) AS w(%4) "
                                               "WHERE t.rowid = w.quira_rij AND (w.quira_versie < 0 OR t.%5 = w.quira_versie) "
                                               "RETURNING t.rowid, t.%5")
                                    .arg(aanhalen(tabel.naam), zet.join(QStringLiteral(", ")),
                                         waarden.join(QStringLiteral(", ")), namen.join(QStringLiteral(", ")), versie);
            QHash<qint64, qint64> nieuweVersie;
            {
                StatementVoorraad::Lening l = uitvoeren(db, sql, p);
                while (l.query().next())
                    nieuweVersie.insert(l.query().value(0).toLongLong(), l.query().value(1).toLongLong());
            }
            // A row not updated is gone, or another workstation raised its version since it was read.
            for (int i = 0; i < n; ++i) {
                const Bijwerking &b = groep[begin + i];
                const auto it = nieuweVersie.constFind(b.verschil.rowid());
                if (it == nieuweVersie.cend())
                    throw GewijzigdFout();
                b.rij->zetVersie(*it);
            }
            begin += n;
        }
    }
}

void voegSamenToe(QSqlDatabase db, const Schema::Tabel &tabel, const QList<Rij *> &rijen)
{
    QString autoInc;
    for (const auto &v : tabel.velden)
        if (v.type == Schema::Veldtype::AutoInc)
            autoInc = v.naam;
    // One statement for all of them, over every field any of them fills (a field left out is
    // empty either way), so that they are numbered in their order as one by one.
    QSet<const Schema::Veld *> gevuld;
    for (const Rij *r : rijen)
        for (const Schema::Veld *v : geschrevenVelden(tabel, *r, true))
            gevuld.insert(v);
    QList<const Schema::Veld *> velden;
    for (const auto &v : tabel.velden)
        if (gevuld.contains(&v))
            velden << &v;
    // Rows without any field, or one that brings its own number, go one by one.
    const bool eigenNummer = std::any_of(velden.cbegin(), velden.cend(),
                                         [](const Schema::Veld *v) { return v->type == Schema::Veldtype::AutoInc; });
    if (velden.isEmpty() || eigenNummer) {
        for (Rij *r : rijen) {
            const qint64 id = voegToe(db, tabel.naam, *r);
            r->zetRowid(id);
            r->zetVersie(0);
            if (!autoInc.isEmpty())
                r->zet(autoInc, id);
        }
        return;
    }
    QStringList kolommen;
    for (const Schema::Veld *v : velden)
        kolommen << aanhalen(v->naam);
    qsizetype begin = 0;
    for (const int n : stukken(rijen.size())) {
        QStringList waarden;
        QVariantMap p;
        for (int i = 0; i < n; ++i) {
            const Rij &r = *rijen[begin + i];
            QStringList rij;
            for (qsizetype k = 0; k < velden.size(); ++k) {
                const QString naam = QStringLiteral("c%1_%2").arg(k).arg(i);
                rij << plaats(naam, serverType(*velden[k]));
                p.insert(naam, naarOpslag(*velden[k], r.waarde(velden[k]->naam)));
            }
            waarden << u'(' + rij.join(QStringLiteral(", ")) + u')';
        }
        // The rows of a VALUES list are inserted, and so numbered and returned, in their order.
        const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES %3 RETURNING rowid")
                                .arg(aanhalen(tabel.naam), kolommen.join(QStringLiteral(", ")),
                                     waarden.join(QStringLiteral(", ")));
        QList<qint64> nummers;
        {
            StatementVoorraad::Lening l = uitvoeren(db, sql, p);
            while (l.query().next())
                nummers << l.query().value(0).toLongLong();
        }
        if (nummers.size() != n)
            throw DatabaseFout(QStringLiteral("De nieuwe regels in %1 kregen geen nummer.").arg(tabel.naam));
        for (int i = 0; i < n; ++i) {
            Rij *r = rijen[begin + i];
            r->zetRowid(nummers[i]);
            r->zetVersie(0);
            if (!autoInc.isEmpty())
                r->zet(autoInc, nummers[i]);
        }
        begin += n;
    }
}

// The server's way: the same changes as one by one, in a few statements.
void schrijfVerschilOpServer(QSqlDatabase db, const Schema::Tabel &tabel, const QList<Rij> &voor, QList<Rij> &na,
                             const QVariantMap &nieuw)
{
    QHash<qint64, const Rij *> oud;
    for (const Rij &r : voor)
        oud.insert(r.rowid(), &r);
    QSet<qint64> blijft;
    for (const Rij &r : na)
        if (r.rowid() != 0)
            blijft.insert(r.rowid());
    QList<const Rij *> weg;
    for (const Rij &r : voor)
        if (r.rowid() != 0 && !blijft.contains(r.rowid()))
            weg << &r;
    QList<Bijwerking> bij;
    QList<Rij *> erbij;
    for (Rij &r : na) {
        if (r.rowid() == 0) {
            for (auto it = nieuw.cbegin(); it != nieuw.cend(); ++it)
                if (tabel.veld(it.key()) && r.isLeeg(it.key()))
                    r.zet(it.key(), it.value());
            erbij << &r;
        } else if (const Rij *o = oud.value(r.rowid())) {
            Rij d = verschil(*o, r);
            if (!d.velden().isEmpty())
                bij.append({&r, std::move(d)});
        } else {
            bij.append({&r, r});
        }
    }
    if (!weg.isEmpty())
        verwijderSamen(db, tabel, weg);
    if (!bij.isEmpty())
        werkSamenBij(db, tabel, bij);
    if (!erbij.isEmpty())
        voegSamenToe(db, tabel, erbij);
}

} // namespace

void schrijfVerschil(QSqlDatabase db, const QString &naam, const QList<Rij> &voor, QList<Rij> &na,
                     const QVariantMap &nieuw)
{
    const Schema::Tabel &tabel = tabelOf(naam);
    // The same row twice in one write is rare enough to go one by one, as it always did.
    QSet<qint64> gezien;
    bool dubbel = false;
    for (const Rij &r : na)
        if (r.rowid() != 0) {
            dubbel = dubbel || gezien.contains(r.rowid());
            gezien.insert(r.rowid());
        }
    if (opServer(db) && !dubbel) {
        schrijfVerschilOpServer(db, tabel, voor, na, nieuw);
        return;
    }
    QHash<qint64, const Rij *> oud;
    for (const Rij &r : voor)
        oud.insert(r.rowid(), &r);
    QSet<qint64> blijft;
    for (const Rij &r : na)
        if (r.rowid() != 0)
            blijft.insert(r.rowid());
    for (const Rij &r : voor)
        if (r.rowid() != 0 && !blijft.contains(r.rowid()))
            verwijder(db, tabel, r);
    for (Rij &r : na) {
        if (r.rowid() == 0) {
            voegNieuwToe(db, tabel, r, nieuw);
        } else if (const Rij *o = oud.value(r.rowid())) {
            const Rij d = verschil(*o, r);
            if (!d.velden().isEmpty())
                r.zetVersie(werkBij(db, tabel.naam, d));
        } else {
            r.zetVersie(werkBij(db, tabel.naam, r));
        }
    }
}

void eisOuder(QSqlDatabase db, const QString &naam, const QString &sleutel, qint64 waarde)
{
    const Schema::Tabel &tabel = tabelOf(naam);
    const Schema::Veld *veld = tabel.veld(sleutel);
    if (!veld)
        throw DatabaseFout(QStringLiteral("Onbekend veld %1 in tabel %2").arg(sleutel, tabel.naam));
    // On the server the parent row stays locked against removal until this transaction ends: a
    // removal that began first is waited for (and then seen), one that comes later waits for this
    // one and then removes what it stored too. A file has one writer at a time already.
    const QString slot = opServer(db) ? QStringLiteral(" FOR KEY SHARE") : QString();
    if (!Database::waarde(db, QStringLiteral("SELECT 1 FROM %1 WHERE %2 = :w%3").arg(aanhalen(tabel.naam), aanhalen(veld->naam), slot),
                          {{QStringLiteral("w"), waarde}})
             .isValid())
        throw GewijzigdFout();
}

int voerUit(QSqlDatabase db, const QString &sql, const QVariantMap &parameters)
{
    return uitvoeren(db, Dialect::voor(db, sql), parameters).query().numRowsAffected();
}

QVariant waarde(QSqlDatabase db, const QString &sql, const QVariantMap &parameters)
{
    StatementVoorraad::Lening l = uitvoeren(db, Dialect::voor(db, sql), parameters);
    return l.query().next() ? l.query().value(0) : QVariant();
}

QSqlQuery vraag(QSqlDatabase db, const QString &sql, const QVariantMap &parameters)
{
    return uitvoerenLos(db, Dialect::voor(db, sql), parameters);
}

void vergeetStatements(const QSqlDatabase &db)
{
    StatementVoorraad::vergeet(db);
}

void doorloop(QSqlDatabase db, const QString &sql, const QVariantMap &parameters,
              const std::function<void(QSqlQuery &)> &per)
{
    StatementVoorraad::Lening l = uitvoeren(db, Dialect::voor(db, sql), parameters);
    per(l.query());
}

} // namespace Database

namespace {
std::atomic<int> savepointTeller{0};
} // namespace

// The outermost transaction takes the write lock at once (waiting out the busy time-out): a
// transaction that reads first and writes later could otherwise find another workstation's commit
// in between and fail without waiting. Inner ones are savepoints, so that a step inside a larger
// operation (a calculation run by the command line inside its own transaction) nests cleanly.
Transactie::Transactie(QSqlDatabase db) : Transactie(db, false) {}

Transactie::Transactie(QSqlDatabase db, Serialiseerbaar) : Transactie(db, true) {}

Transactie::Transactie(QSqlDatabase db, bool serialiseerbaar) : m_db(db)
{
    int &d = Database::diepte(m_db);
    if (d == 0) {
        Database::voerUit(m_db, !Database::opServer(m_db) ? QStringLiteral("BEGIN IMMEDIATE")
                                : serialiseerbaar        ? QStringLiteral("BEGIN ISOLATION LEVEL SERIALIZABLE")
                                                         : QStringLiteral("BEGIN"));
    } else {
        m_naam = QStringLiteral("sp%1").arg(++savepointTeller);
        Database::voerUit(m_db, QStringLiteral("SAVEPOINT ") + m_naam);
    }
    ++d;
}

Transactie::~Transactie()
{
    --Database::diepte(m_db);
    if (m_klaar)
        return;
    try {
        if (m_naam.isEmpty()) {
            Database::voerUit(m_db, QStringLiteral("ROLLBACK"));
        } else {
            Database::voerUit(m_db, QStringLiteral("ROLLBACK TO ") + m_naam);
            Database::voerUit(m_db, QStringLiteral("RELEASE ") + m_naam);
        }
    } catch (const DatabaseFout &) {
        // Nothing more can be done; the connection rolls back on close.
    }
}

void Transactie::commit()
{
    Database::voerUit(m_db, m_naam.isEmpty() ? QStringLiteral("COMMIT") : QStringLiteral("RELEASE ") + m_naam);
    m_klaar = true;
}

// A calculation reads and then writes what it read. On a file the write lock taken when the
// transaction begins keeps every other writer out until it commits. A server lets the others go
// on and, at serializable, breaks the transaction off instead when what it read was changed
// meanwhile; nothing of it is stored then, so it is simply run again.
void Database::metHerhaling(QSqlDatabase db, const std::function<void()> &werk)
{
    // Inside a caller's transaction only the caller can start again from the beginning.
    if (diepte(db) > 0 || !opServer(db)) {
        Transactie t(db);
        werk();
        t.commit();
        return;
    }
    constexpr int Pogingen = 5;
    for (int poging = 1;; ++poging) {
        try {
            Transactie t(db, Transactie::Serialiseerbaar{});
            werk();
            t.commit();
            return;
        } catch (const BotsingFout &) {
            if (poging == Pogingen)
                throw;
        }
        // Two workstations that collided once would collide again if both started at once.
        QThread::msleep(QRandomGenerator::global()->bounded(10, 40) * poging);
    }
}
