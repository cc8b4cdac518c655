#include "db/Database.h"

#include "core/Tekst.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QHash>
#include <QSet>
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

QString sqlType(Schema::Veldtype type)
{
    switch (type) {
    case Schema::Veldtype::AutoInc: return QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
    case Schema::Veldtype::Integer:
    case Schema::Veldtype::Currency:
    case Schema::Veldtype::Boolean: return QStringLiteral("INTEGER");
    case Schema::Veldtype::Float: return QStringLiteral("REAL");
    case Schema::Veldtype::Text:
    case Schema::Veldtype::Date:
    case Schema::Veldtype::Memo: return QStringLiteral("TEXT");
    }
    return QStringLiteral("TEXT");
}

void bind(QSqlQuery &q, const QVariantMap &parameters)
{
    for (auto it = parameters.cbegin(); it != parameters.cend(); ++it) {
        QVariant v = it.value();
        if (v.typeId() == QMetaType::QDate)
            v = v.toDate().toString(Qt::ISODate);
        q.bindValue(u':' + it.key(), v);
    }
}

// SQLite's primary result codes for a lock held elsewhere (the extended codes share the low byte).
constexpr int SqliteBusy = 5;
constexpr int SqliteLocked = 6;

// A lock that the busy time-out could not outwait is the one failure a user can act on (try
// again in a moment); the driver's own text for it means nothing to them.
DatabaseFout fout(const QSqlError &e)
{
    bool ok = false;
    const int code = e.nativeErrorCode().toInt(&ok) & 0xff;
    if (ok && (code == SqliteBusy || code == SqliteLocked))
        return DatabaseFout(BezetTekst);
    return DatabaseFout(e.text());
}

QSqlQuery uitvoeren(QSqlDatabase db, const QString &sql, const QVariantMap &parameters)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        throw fout(q.lastError());
    bind(q, parameters);
    if (!q.exec())
        throw fout(q.lastError());
    return q;
}

} // namespace

bool open(const QString &verbinding, const QString &map, bool maakAan, QString *fout)
{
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
        QSqlDatabase::removeDatabase(verbinding);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), verbinding);
    db.setDatabaseName(pad);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    if (!db.open()) {
        if (fout)
            *fout = QStringLiteral("De database \"%1\" kan niet geopend worden:\n%2")
                        .arg(pad, db.lastError().text());
        return false;
    }
    try {
        // A file that is not a database fails on its first read; say so rather than later.
        voerUit(db, QStringLiteral("PRAGMA foreign_keys = ON"));
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("PRAGMA journal_mode = WAL")))
            throw DatabaseFout(q.lastError().text());
        voerUit(db, QStringLiteral("PRAGMA synchronous = FULL"));
        waarde(db, QStringLiteral("SELECT count(*) FROM sqlite_master"));
    } catch (const DatabaseFout &e) {
        if (fout)
            *fout = QStringLiteral("Het bestand \"%1\" is geen database van Quira Advies 2015 of is "
                                   "niet leesbaar:\n%2").arg(pad, e.tekst());
        db.close();
        return false;
    }
    return true;
}

void sluit(const QString &verbinding)
{
    {
        QSqlDatabase db = QSqlDatabase::database(verbinding, false);
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(verbinding);
}

bool maakSchema(QSqlDatabase db, QString *fout)
{
    try {
        Transactie t(db);
        voerUit(db, QStringLiteral("CREATE TABLE IF NOT EXISTS \"SchemaVersie\" (Versie INTEGER NOT NULL)"));
        for (const auto &tabel : Schema::tabellen()) {
            QStringList kolommen;
            for (const auto &v : tabel.velden)
                kolommen << aanhalen(v.naam) + u' ' + sqlType(v.type);
            kolommen << aanhalen(VersieKolom) + QStringLiteral(" INTEGER NOT NULL DEFAULT 0");
            voerUit(db, QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (%2)")
                            .arg(aanhalen(tabel.naam), kolommen.join(QStringLiteral(", "))));
            // A repaired database may lack fields added later: add them.
            QSqlRecord bestaand = db.record(tabel.naam);
            for (const auto &v : tabel.velden)
                if (bestaand.indexOf(v.naam) < 0 && v.type != Schema::Veldtype::AutoInc)
                    voerUit(db, QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3")
                                    .arg(aanhalen(tabel.naam), aanhalen(v.naam), sqlType(v.type)));
            if (bestaand.indexOf(VersieKolom) < 0)
                voerUit(db, QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 INTEGER NOT NULL DEFAULT 0")
                                .arg(aanhalen(tabel.naam), aanhalen(VersieKolom)));
            for (const auto &idx : tabel.indexen) {
                QStringList delen, kaal;
                for (const auto &f : idx.velden) {
                    delen << aanhalen(f) + (idx.hoofdletterongevoelig ? QStringLiteral(" COLLATE NOCASE") : QString());
                    kaal << aanhalen(f);
                }
                const QString waar = idx.alleenWaar.isEmpty() ? QString() : QStringLiteral(" WHERE ") + idx.alleenWaar;
                // A file written before the index existed may already hold doubles; creating it
                // would then fail and the file could not be opened at all. Such a file keeps
                // working without it: the duplicate checks run inside the write transaction.
                if (idx.uniek
                    && waarde(db, QStringLiteral("SELECT 1 FROM %1%2 GROUP BY %3 HAVING count(*) > 1 LIMIT 1")
                                      .arg(aanhalen(tabel.naam), waar, kaal.join(QStringLiteral(", "))))
                           .isValid())
                    continue;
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
        if (!db.tables().contains(QStringLiteral("SchemaVersie")))
            return 0;
        return waarde(db, QStringLiteral("SELECT max(Versie) FROM \"SchemaVersie\"")).toInt();
    } catch (const DatabaseFout &) {
        return 0;
    }
}

bool controleerSchema(QSqlDatabase db, QString *fout)
{
    const QStringList aanwezig = db.tables();
    for (const auto &tabel : Schema::tabellen()) {
        if (!aanwezig.contains(tabel.naam)) {
            if (fout)
                *fout = QStringLiteral("De tabel \"%1\" ontbreekt in de database.").arg(tabel.naam);
            return false;
        }
        const QSqlRecord rec = db.record(tabel.naam);
        for (const auto &v : tabel.velden)
            if (rec.indexOf(v.naam) < 0) {
                if (fout)
                    *fout = QStringLiteral("Het veld \"%1\" ontbreekt in de tabel \"%2\".").arg(v.naam, tabel.naam);
                return false;
            }
        if (rec.indexOf(VersieKolom) < 0) {
            if (fout)
                *fout = QStringLiteral("Het veld \"%1\" ontbreekt in de tabel \"%2\".").arg(VersieKolom, tabel.naam);
            return false;
        }
    }
    if (schemaVersie(db) != Schema::Versie) {
        if (fout)
            *fout = QStringLiteral("De database heeft niet de juiste versie.");
        return false;
    }
    return true;
}

bool metGeheugenDatabase(const std::function<bool(QSqlDatabase)> &werk, QString &fout)
{
    static std::atomic<int> teller{0};
    const QString verbinding = QStringLiteral("quira-geheugen-%1").arg(++teller);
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
        sql += QStringLiteral(" WHERE ") + waar;
    sql += QStringLiteral(" ORDER BY ") + (volgorde.isEmpty() ? QStringLiteral("rowid") : volgorde);
    QSqlQuery q = uitvoeren(db, sql, parameters);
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

qint64 voegToe(QSqlDatabase db, const QString &naam, const Rij &rij)
{
    const Schema::Tabel &tabel = tabelOf(naam);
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
    QSqlQuery q = uitvoeren(db, sql, parameters);
    return q.lastInsertId().toLongLong();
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

void schrijfVerschil(QSqlDatabase db, const QString &naam, const QList<Rij> &voor, QList<Rij> &na,
                     const QVariantMap &nieuw)
{
    const Schema::Tabel &tabel = tabelOf(naam);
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

void metHerhaling(QSqlDatabase db, const std::function<void()> &werk)
{
    Transactie t(db);
    werk();
    t.commit();
}

void eisOuder(QSqlDatabase db, const QString &naam, const QString &sleutel, qint64 waarde)
{
    const Schema::Tabel &tabel = tabelOf(naam);
    const Schema::Veld *veld = tabel.veld(sleutel);
    if (!veld)
        throw DatabaseFout(QStringLiteral("Onbekend veld %1 in tabel %2").arg(sleutel, tabel.naam));
    if (!Database::waarde(db, QStringLiteral("SELECT 1 FROM %1 WHERE %2 = :w").arg(aanhalen(tabel.naam), aanhalen(veld->naam)),
                          {{QStringLiteral("w"), waarde}})
             .isValid())
        throw GewijzigdFout();
}

int voerUit(QSqlDatabase db, const QString &sql, const QVariantMap &parameters)
{
    QSqlQuery q = uitvoeren(db, sql, parameters);
    return q.numRowsAffected();
}

QVariant waarde(QSqlDatabase db, const QString &sql, const QVariantMap &parameters)
{
    QSqlQuery q = uitvoeren(db, sql, parameters);
    return q.next() ? q.value(0) : QVariant();
}

} // namespace Database

namespace {
std::atomic<int> savepointTeller{0};

// How many Transacties are open per connection. A connection lives in one thread, so a
// per-thread count keyed by its name needs no lock.
int &diepte(const QSqlDatabase &db)
{
    thread_local QHash<QString, int> open;
    return open[db.connectionName()];
}
} // namespace

// The outermost transaction takes the write lock at once (waiting out the busy time-out): a
// transaction that reads first and writes later could otherwise find another workstation's commit
// in between and fail without waiting. Inner ones are savepoints, so that a step inside a larger
// operation (a calculation run by the command line inside its own transaction) nests cleanly.
Transactie::Transactie(QSqlDatabase db) : m_db(db)
{
    int &d = diepte(m_db);
    if (d == 0) {
        Database::voerUit(m_db, QStringLiteral("BEGIN IMMEDIATE"));
    } else {
        m_naam = QStringLiteral("sp%1").arg(++savepointTeller);
        Database::voerUit(m_db, QStringLiteral("SAVEPOINT ") + m_naam);
    }
    ++d;
}

Transactie::~Transactie()
{
    --diepte(m_db);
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
