#include "db/TabelBron.h"

#include "db/Database.h"
#include "db/Dialect.h"
#include "db/StatementVoorraad.h"

#include <QSqlQuery>

namespace {

// Through the store's one query path, so a failure reads as every other one does (a lock held
// elsewhere in Dutch) and the statement is spoken in the back end's dialect. The list asks the
// same few statements at every scroll and re-sort: they stay prepared on the connection.
void voerUit(QSqlDatabase db, const QString &sql, const QVariantMap &parameters,
             const std::function<void(QSqlQuery &)> &per)
{
    Database::doorloop(db, sql, parameters, per);
}

} // namespace

TabelBron::TabelBron(QSqlDatabase db, const QString &tabel) : m_db(db), m_tabel(Schema::tabel(tabel))
{
    if (!m_tabel)
        throw DatabaseFout(QStringLiteral("De tabel %1 bestaat niet.").arg(tabel));
    for (const auto &v : m_tabel->velden)
        if (v.type == Schema::Veldtype::AutoInc)
            m_sleutel = v.naam;
}

QString TabelBron::sleutelKolom() const
{
    // A table without a number field is keyed by the store's own row id.
    return m_sleutel.isEmpty() ? QStringLiteral("rowid") : Database::aanhalen(m_sleutel);
}

bool TabelBron::kentIndex(const QString &index) const { return volgorde(index).has_value(); }

std::optional<QString> TabelBron::volgorde(const QString &index) const
{
    const QString sleutel = sleutelKolom();
    if (index.isEmpty())
        return sleutel;
    const Schema::Index *idx = m_tabel->index(index);
    if (!idx)
        return std::nullopt;
    QStringList delen = sorteerDelen(*idx);
    // The key breaks ties, so equal values keep one stable order from page to page.
    delen << sleutel;
    return delen.join(QStringLiteral(", "));
}

QStringList TabelBron::sorteerDelen(const Schema::Index &idx) const
{
    QStringList delen;
    for (const QString &veld : idx.velden)
        delen << Dialect::indexDeel(m_db, veld, idx.hoofdletterongevoelig);
    return delen;
}

QString TabelBron::voorwaarde(const Selectie &s) const
{
    if (s.filterVeld.isEmpty())
        return {};
    const Schema::Veld *v = m_tabel->veld(s.filterVeld);
    if (!v)
        throw DatabaseFout(QStringLiteral("Onbekend veld %1 in tabel %2").arg(s.filterVeld, m_tabel->naam));
    return QStringLiteral("%1 = :ouder").arg(Database::aanhalen(v->naam));
}

QString TabelBron::waar(const Selectie &s) const
{
    const QString v = voorwaarde(s);
    return v.isEmpty() ? QString() : QStringLiteral(" WHERE ") + v;
}

QVariantMap TabelBron::parameters(const Selectie &s) const
{
    if (s.filterVeld.isEmpty())
        return {};
    return {{QStringLiteral("ouder"), Database::naarOpslag(*m_tabel->veld(s.filterVeld), s.filterWaarde)}};
}

int TabelBron::aantal(const Selectie &s)
{
    int n = 0;
    voerUit(m_db, QStringLiteral("SELECT count(*) FROM %1%2").arg(Database::aanhalen(m_tabel->naam), waar(s)),
            parameters(s), [&](QSqlQuery &q) { n = q.next() ? q.value(0).toInt() : 0; });
    return n;
}

QList<Rij> TabelBron::pagina(const Selectie &s, int vanaf, int aantal)
{
    const auto orde = volgorde(s.index);
    if (!orde)
        throw DatabaseFout(QStringLiteral("De index \"%1\" bestaat niet in de tabel %2.").arg(s.index, m_tabel->naam));
    // Only the fields asked for, after the key.
    std::vector<const Schema::Veld *> velden;
    for (const QString &naam : s.velden) {
        const Schema::Veld *v = m_tabel->veld(naam);
        if (!v)
            throw DatabaseFout(QStringLiteral("Onbekend veld %1 in tabel %2").arg(naam, m_tabel->naam));
        if (std::find(velden.begin(), velden.end(), v) == velden.end())
            velden.push_back(v);
    }
    QStringList kolommen{sleutelKolom()};
    for (const Schema::Veld *v : velden)
        kolommen << Database::aanhalen(v->naam);
    QVariantMap p = parameters(s);
    p.insert(QStringLiteral("aantal"), aantal);
    p.insert(QStringLiteral("vanaf"), vanaf);
    QList<Rij> rijen;
    rijen.reserve(aantal);
    voerUit(m_db,
            QStringLiteral("SELECT %1 FROM %2%3 ORDER BY %4 LIMIT :aantal OFFSET :vanaf")
                .arg(kolommen.join(QStringLiteral(", ")), Database::aanhalen(m_tabel->naam), waar(s), *orde),
            p, [&](QSqlQuery &q) {
                while (q.next()) {
                    Rij r(*m_tabel);
                    r.zetRowid(q.value(0).toLongLong());
                    for (int i = 0; i < int(velden.size()); ++i)
                        r.zet(velden[i]->naam, Database::uitOpslag(*velden[i], q.value(i + 1)));
                    rijen.append(r);
                }
            });
    return rijen;
}

int TabelBron::positie(const Selectie &s, qint64 sleutel)
{
    const auto orde = volgorde(s.index);
    if (!orde || sleutel <= 0)
        return -1;
    const Schema::Index *idx = s.index.isEmpty() ? nullptr : m_tabel->index(s.index);
    const QStringList delen = idx ? sorteerDelen(*idx) : QStringList();
    const QString tabel = Database::aanhalen(m_tabel->naam);
    const QString sleutelK = sleutelKolom();
    const QString filter = voorwaarde(s);
    const bool server = Database::opServer(m_db);

    // The rows before the row, counted in disjoint parts that each follow the index of the
    // order: those equal to it on the first i sort values and before it on the next one, the key
    // last. Counting over the index is far cheaper on a server than numbering the whole table to
    // find one row. Empty values sort first on the file and last on the server, as each back
    // end's ORDER BY puts them; as "equal" and "before" then differ for an empty value, each
    // part comes in a variant per case, of which only the one that fits the row counts. A row
    // outside the selection gives no answer row at all, so no position.
    QStringList doel;
    for (int i = 0; i < delen.size(); ++i)
        doel << QStringLiteral("%1 AS w%2").arg(delen[i]).arg(i);
    doel << sleutelK + QStringLiteral(" AS w_sleutel");
    const auto w = [](int i) { return QStringLiteral("d.w%1").arg(i); };

    QStringList tellingen;
    const auto telling = [&](const QStringList &voorwaarden) {
        QStringList alle = voorwaarden;
        if (!filter.isEmpty())
            alle.prepend(filter);
        tellingen << QStringLiteral("(SELECT count(*) FROM %1 WHERE %2)").arg(tabel, alle.join(QStringLiteral(" AND ")));
    };
    // The ways the row's first i sort values can be equal to a row's: each value equal, or both empty.
    QList<QStringList> gelijk{QStringList()};
    for (int i = 0; i <= delen.size(); ++i) {
        QStringList voor;
        if (i == delen.size()) {
            voor << QStringLiteral("%1 < d.w_sleutel").arg(sleutelK);
        } else {
            voor << QStringLiteral("%1 < %2").arg(delen[i], w(i))
                 << (server ? QStringLiteral("%1 IS NULL AND %2 IS NOT NULL").arg(w(i), delen[i])
                            : QStringLiteral("%1 IS NOT NULL AND %2 IS NULL").arg(w(i), delen[i]));
        }
        for (const QStringList &g : gelijk)
            for (const QString &v : voor)
                telling(g + QStringList{v});
        if (i == delen.size())
            break;
        QList<QStringList> verder;
        for (const QStringList &g : gelijk) {
            verder << g + QStringList{QStringLiteral("%1 = %2").arg(delen[i], w(i))};
            verder << g + QStringList{QStringLiteral("%1 IS NULL AND %2 IS NULL").arg(w(i), delen[i])};
        }
        gelijk = verder;
    }

    QVariantMap p = parameters(s);
    p.insert(QStringLiteral("sleutel"), sleutel);
    int rij = -1;
    voerUit(m_db,
            // The row found by the store's row id, which equals the key and is indexed on both back ends.
            QStringLiteral("SELECT %1 FROM (SELECT %2 FROM %3 WHERE rowid = :sleutel%4) AS d")
                .arg(tellingen.join(QStringLiteral(" + ")), doel.join(QStringLiteral(", ")), tabel,
                     filter.isEmpty() ? QString() : QStringLiteral(" AND ") + filter),
            p, [&](QSqlQuery &q) { rij = q.next() ? q.value(0).toInt() : -1; });
    return rij;
}
