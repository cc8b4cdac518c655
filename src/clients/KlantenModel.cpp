/*
 * Reads the client table into a grid model whose rows are fetched lazily, ordered by one of the
 * table's declared indexes or by client number. lees builds the ORDER BY clause through
 * volgordeVoor and runs the query. On success it stores the connection, index name and clause, and
 * rijVan reuses them to ask the database where a client stands. data replaces the name column with
 * the search name built from surname, initials and prefix. sluit drops the rows and the
 * connection, after which rijVan answers -1.
 */
#include "clients/KlantenModel.h"

#include "clients/TDataModuleAdvies.h"
#include "db/Schema.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

KlantenModel::KlantenModel(QObject *parent) : QSqlQueryModel(parent) {}

// Example: an index on Achternaam and Postcode marked case-insensitive gives "Achternaam" COLLATE
// NOCASE, "Postcode" COLLATE NOCASE, "Klantnr". An unknown table or index name gives nullopt.
std::optional<QString> KlantenModel::volgordeVoor(const QString &index)
{
    const QString klantnr = QStringLiteral("\"Klantnr\"");
    if (index.isEmpty())
        return klantnr;
    const Schema::Tabel *t = Schema::tabel(QStringLiteral("Klanten"));
    const Schema::Index *idx = t ? t->index(index) : nullptr;
    if (!idx)
        return std::nullopt;
    QStringList delen;
    for (const QString &veld : idx->velden)
        delen << u'"' + veld + u'"' + (idx->hoofdletterongevoelig ? QStringLiteral(" COLLATE NOCASE") : QString());
    // The client number breaks ties, so equal keys keep a stable order (and the index serves it).
    delen << klantnr;
    return delen.join(QStringLiteral(", "));
}

bool KlantenModel::lees(QSqlDatabase db, const QString &index, QString *fout)
{
    const auto volgorde = volgordeVoor(index);
    if (!volgorde) {
        if (fout)
            *fout = QStringLiteral("De index \"%1\" bestaat niet in de tabel Klanten.").arg(index);
        return false;
    }
    QSqlQuery q(db);
    const QString sql = QStringLiteral(
        "SELECT \"Klantnr\", \"Klantcode\", \"Sofinummer\", \"Achternaam\", \"Postcode\", "
        "\"Woonplaats\", \"Voorletters\", \"Tussenvoegsel\" FROM \"Klanten\" ORDER BY ") + *volgorde;
    // A failed prepare or exec returns before any member or row changes, so the list keeps its
    // previous query and order.
    if (!q.prepare(sql) || !q.exec()) {
        if (fout)
            *fout = q.lastError().text();
        return false;
    }
    // The clause is kept so that rijVan numbers rows with exactly the order the grid shows.
    m_db = db;
    m_index = index;
    m_volgorde = *volgorde;
    setQuery(std::move(q));
    if (lastError().isValid()) {
        if (fout)
            *fout = lastError().text();
        return false;
    }
    setHeaderData(KolKlantcode, Qt::Horizontal, QStringLiteral("Klantcode"));
    setHeaderData(KolSofinummer, Qt::Horizontal, QStringLiteral("Sofinummer"));
    setHeaderData(KolNaam, Qt::Horizontal, QStringLiteral("Naam"));
    setHeaderData(KolPostcode, Qt::Horizontal, QStringLiteral("Postcode"));
    setHeaderData(KolWoonplaats, Qt::Horizontal, QStringLiteral("Woonplaats"));
    return true;
}

void KlantenModel::sluit()
{
    clear();
    m_db = QSqlDatabase();
}

// An out-of-range row answers 0, the same value rijVan rejects as no client.
qint64 KlantenModel::klantNrOp(int rij) const
{
    if (rij < 0 || rij >= rowCount())
        return 0;
    return QSqlQueryModel::data(QSqlQueryModel::index(rij, KolKlantnr)).toLongLong();
}

int KlantenModel::rijVan(qint64 klantNr)
{
    if (!m_db.isValid() || klantNr <= 0)
        return -1;
    // Ask the store for the position instead of walking the list: only the rows up to it are
    // then fetched.
    QSqlQuery q(m_db);
    q.setForwardOnly(true);
    // ROW_NUMBER counts from 1, hence the -1 below. For example, rn 5 means row 4, and only rows 0
    // to 4 need to be fetched.
    q.prepare(QStringLiteral("SELECT rn FROM (SELECT \"Klantnr\", ROW_NUMBER() OVER (ORDER BY %1) AS rn "
                             "FROM \"Klanten\") WHERE \"Klantnr\" = :nr").arg(m_volgorde));
    q.bindValue(QStringLiteral(":nr"), klantNr);
    if (!q.exec() || !q.next())
        return -1;
    const int rij = q.value(0).toInt() - 1;
    while (rowCount() <= rij && canFetchMore())
        fetchMore();
    // The row is checked because the loaded rows may predate a newer insert, which shifts the
    // database's numbering.
    if (rij < rowCount() && klantNrOp(rij) == klantNr)
        return rij;
    // The list was read before the client was stored: look it up the slow way.
    for (int i = 0; i < rowCount() || canFetchMore(); ++i) {
        if (i >= rowCount())
            fetchMore();
        if (klantNrOp(i) == klantNr)
            return i;
    }
    return -1;
}

QVariant KlantenModel::data(const QModelIndex &idx, int role) const
{
    // Example: "Jansen", "P.", "van" displays as "Jansen, P. van". Other roles and columns pass
    // through unchanged.
    if (idx.isValid() && idx.column() == KolNaam && (role == Qt::DisplayRole || role == Qt::EditRole)) {
        const int r = idx.row();
        return TDataModuleAdvies::CalcZoeknaam(QSqlQueryModel::data(QSqlQueryModel::index(r, KolNaam)).toString(),
                                               QSqlQueryModel::data(QSqlQueryModel::index(r, KolVoorletters)).toString(),
                                               QSqlQueryModel::data(QSqlQueryModel::index(r, KolTussenvoegsel)).toString());
    }
    return QSqlQueryModel::data(idx, role);
}
