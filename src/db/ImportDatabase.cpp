/*
 * Opens another program's SQLite database file read-only under a connection name of its own, reads
 * whole tables into VreemdeTabel rows, and can write such a table into a given database. The
 * constructor resolves the alias to a file, opens it with read-only and busy-timeout options, and
 * runs a probe query so that a file which is no database fails at once; m_open records success and
 * m_fout the reason of any failure. lees only reads when construction succeeded, and the
 * destructor closes and removes the connection.
 */
#include "db/ImportDatabase.h"

#include "db/Aliassen.h"
#include "db/Database.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <atomic>

// Every column is created as TEXT and bound through :k0, :k1, … in column order, all inside one
// transaction that is committed only after the last row. A short row binds null for its missing
// columns and values beyond the column count are left out: with columns A and B, the row {"x"}
// binds k0 = "x" and k1 = null.
void ImportDatabase::schrijfTabel(QSqlDatabase db, const QString &tabel, const VreemdeTabel &vreemd)
{
    QStringList kolomDelen, namen, plaatsen;
    const QStringList &kolommen = vreemd.kolommen;
    for (int i = 0; i < kolommen.size(); ++i) {
        namen << Database::aanhalen(kolommen[i]);
        kolomDelen << namen.last() + QStringLiteral(" TEXT");
        plaatsen << QStringLiteral(":k%1").arg(i);
    }
    Transactie t(db);
    Database::voerUit(db, QStringLiteral("CREATE TABLE %1 (%2)").arg(Database::aanhalen(tabel), kolomDelen.join(QStringLiteral(", "))));
    const QString invoegen = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                 .arg(Database::aanhalen(tabel), namen.join(QStringLiteral(", ")), plaatsen.join(QStringLiteral(", ")));
    for (const QVariantList &rij : vreemd.rijen) {
        QVariantMap p;
        for (int i = 0; i < kolommen.size(); ++i)
            p.insert(QStringLiteral("k%1").arg(i), i < rij.size() ? rij[i] : QVariant());
        Database::voerUit(db, invoegen, p);
    }
    t.commit();
}

ImportDatabase::ImportDatabase(const QString &alias)
{
    // The counter gives each object a distinct connection name ("Import-X-1", then "Import-X-2"),
    // so two imports of the same alias never replace each other's connection.
    static std::atomic<int> teller{0};
    m_verbinding = QStringLiteral("Import-%1-%2").arg(alias).arg(++teller);
    const QString bestand = Aliassen::databaseBestand(alias);
    if (bestand.isEmpty()) {
        m_fout = QStringLiteral("Onbekende alias %1").arg(alias);
        return;
    }
    if (!QFileInfo(bestand).isFile()) {
        m_fout = QStringLiteral("Bestand ontbreekt: %1").arg(bestand);
        return;
    }
    // The connection is only added once the alias and the file have been checked; after an earlier
    // return no connection by this name exists, which is why the destructor checks contains first.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_verbinding);
    db.setDatabaseName(bestand);
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=5000"));
    if (!db.open()) {
        m_fout = db.lastError().text();
        return;
    }
    // A file that is no database opens but fails on its first read.
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT count(*) FROM sqlite_master"))) {
        m_fout = q.lastError().text();
        return;
    }
    m_open = true;
}

ImportDatabase::~ImportDatabase()
{
    {
        QSqlDatabase db = QSqlDatabase::database(m_verbinding, false);
        if (db.isOpen())
            db.close();
    }
    if (QSqlDatabase::contains(m_verbinding))
        QSqlDatabase::removeDatabase(m_verbinding);
}

bool ImportDatabase::lees(const QString &tabel, VreemdeTabel &uit, const QString &sorteerKolom) const
{
    // Emptied first so that every false return leaves `uit` empty; an empty record from db.record
    // means the table does not exist.
    uit = {};
    if (!m_open)
        return false;
    QSqlDatabase db = QSqlDatabase::database(m_verbinding, false);
    const QSqlRecord kop = db.record(tabel);
    if (kop.isEmpty()) {
        m_fout = QStringLiteral("Tabel ontbreekt: %1").arg(tabel);
        return false;
    }
    for (int i = 0; i < kop.count(); ++i)
        uit.kolommen << kop.fieldName(i);
    QString sql = QStringLiteral("SELECT * FROM %1").arg(Database::aanhalen(tabel));
    if (!sorteerKolom.isEmpty()) {
        // The column name goes into the statement, so only a name of the table itself is used.
        const int k = uit.kolom(sorteerKolom);
        if (k < 0) {
            m_fout = QStringLiteral("Onbekende kolom: %1").arg(sorteerKolom);
            uit = {};
            return false;
        }
        // Case-insensitive by the chosen column, with rowid as the tie-breaker so equal values
        // keep the file's order.
        sql += QStringLiteral(" ORDER BY %1 COLLATE NOCASE, rowid").arg(Database::aanhalen(uit.kolommen[k]));
    } else {
        sql += QStringLiteral(" ORDER BY rowid");
    }
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(sql)) {
        // A table without row ids (a view, WITHOUT ROWID) is read in its own order.
        sql.replace(QStringLiteral(", rowid"), QString()).replace(QStringLiteral(" ORDER BY rowid"), QString());
        if (!q.exec(sql)) {
            m_fout = q.lastError().text();
            uit = {};
            return false;
        }
    }
    while (q.next()) {
        QVariantList rij;
        rij.reserve(uit.kolommen.size());
        for (int i = 0; i < uit.kolommen.size(); ++i)
            rij << q.value(i);
        uit.rijen << rij;
    }
    // A read that fails partway through ends the loop like the end of the rows; only the query's
    // error tells them apart.
    if (q.lastError().isValid()) {
        m_fout = q.lastError().text();
        uit = {};
        return false;
    }
    return true;
}
