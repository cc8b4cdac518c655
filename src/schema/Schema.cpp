/*
 * Looks up declared tables, and the fields and indexes within them, by name, mostly without regard
 * to case. tabellen() joins the four area lists once into a static vector. The QString overload of
 * positie keeps a per-table hash of exact spellings, built once in that same order, and falls back
 * to the case-insensitive search on a miss.
 */
#include "schema/Schema.h"

#include <QHash>

namespace Schema {

const Veld *Tabel::veld(QStringView n) const
{
    for (const auto &v : velden)
        if (v.naam.compare(n, Qt::CaseInsensitive) == 0)
            return &v;
    return nullptr;
}

int Tabel::positie(QStringView n) const
{
    // The exact spelling is by far the most common; it is cheap, so it goes first.
    for (std::size_t i = 0; i < velden.size(); ++i)
        if (velden[i].naam == n)
            return int(i);
    for (std::size_t i = 0; i < velden.size(); ++i)
        if (velden[i].naam.compare(n, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

int Tabel::positie(const QString &n) const
{
    // Per table: declared name -> position, built once.
    static const std::vector<QHash<QString, int>> posities = [] {
        std::vector<QHash<QString, int>> p;
        for (const Tabel &t : tabellen()) {
            QHash<QString, int> h;
            for (std::size_t i = 0; i < t.velden.size(); ++i)
                h.insert(t.velden[i].naam, int(i));
            p.push_back(h);
        }
        return p;
    }();
    // The table's offset in tabellen() picks its hash, since posities was built in the same order.
    const std::size_t nr = std::size_t(this - tabellen().data());
    if (nr < posities.size()) {
        const auto it = posities[nr].constFind(n);
        if (it != posities[nr].cend())
            return *it;
    }
    // Only a different spelling gets here, e.g. "klantnr" for "KlantNr": the hash misses and the
    // two passes above find it.
    return positie(QStringView(n));
}

const Index *Tabel::index(QStringView n) const
{
    for (const auto &i : indexen)
        if (i.naam.compare(n, Qt::CaseInsensitive) == 0)
            return &i;
    return nullptr;
}

const std::vector<Tabel> &tabellen()
{
    static const std::vector<Tabel> alle = [] {
        std::vector<Tabel> t;
        for (auto part : {tabellenKlanten(), tabellenSuccessie(), tabellenSchenking(), tabellenAdvies()})
            t.insert(t.end(), part.begin(), part.end());
        return t;
    }();
    return alle;
}

const Tabel *tabel(QStringView naam)
{
    QStringView kaal = naam;
    // "Klanten.db" and "Klanten.DB" both become "Klanten" before the comparison.
    if (kaal.endsWith(u".db", Qt::CaseInsensitive))
        kaal.chop(3);
    for (const auto &t : tabellen())
        if (t.naam.compare(kaal, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

} // namespace Schema
