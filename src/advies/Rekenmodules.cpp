/*
 * Holds the one sorted list of declared calculators, plus the lookups and client-record operations
 * built on it. The list is built once on first use, and the pointers that zoek, zoekAfdruk and
 * metOpslag hand out point into that static list. Both the deletion overview and the deletion walk
 * the calculators that keep records, sorted by Opslag::volgorde.
 */
#include "advies/Rekenmodule.h"

#include "db/Database.h"
#include "db/Opslag.h"

#include <algorithm>

// Defined by the generated list: every calculator's declaration.
QList<Rekenmodule> rekenmoduleDeclaraties();

namespace Rekenmodules {

namespace {

Opslag::Waar vanKlant(qint64 klantNr) { return Opslag::Waar(QStringLiteral("KlantNr"), klantNr); }

// The calculators that keep records, in the order of the deletion overview.
QList<const Rekenmodule *> metOpslag()
{
    QList<const Rekenmodule *> l;
    for (const Rekenmodule &r : lijst())
        if (r.opslag)
            l << &r;
    // The sort is stable, so calculators with equal volgorde keep their panel order.
    std::stable_sort(l.begin(), l.end(), [](auto a, auto b) { return a->opslag->volgorde < b->opslag->volgorde; });
    return l;
}

} // namespace

const QList<Rekenmodule> &lijst()
{
    static const QList<Rekenmodule> alle = [] {
        QList<Rekenmodule> l = rekenmoduleDeclaraties();
        // Calculators declared on the same tab, column and row keep the order the generated list
        // gives them.
        std::stable_sort(l.begin(), l.end(), [](const Rekenmodule &a, const Rekenmodule &b) {
            const auto &p = a.paneel, &q = b.paneel;
            return std::tie(p.tab, p.kolom, p.rij) < std::tie(q.tab, q.kolom, q.rij);
        });
        return l;
    }();
    return alle;
}

const Rekenmodule *zoek(const QString &naam)
{
    for (const Rekenmodule &r : lijst())
        if (r.naam == naam)
            return &r;
    return nullptr;
}

const Rekenmodule *zoekAfdruk(const QString &soort, const Rekenmodule::Afdruk **afdruk)
{
    // The first calculator with a letter of that soort wins.
    for (const Rekenmodule &r : lijst())
        for (const Rekenmodule::Afdruk &a : r.afdrukken)
            if (a.soort == soort) {
                if (afdruk)
                    *afdruk = &a;
                return &r;
            }
    return nullptr;
}

QStringList OverzichtRegels(QSqlDatabase db, qint64 klantNr)
{
    QStringList regels;
    for (const Rekenmodule *r : metOpslag())
        if (!r->opslag->overzichtRegel.isEmpty() && Opslag::bestaat(db, r->opslag->tabellen.first(), vanKlant(klantNr)))
            regels << r->opslag->overzichtRegel;
    return regels;
}

void DeleteAlles(QSqlDatabase db, qint64 klantNr)
{
    Transactie t(db);
    const QList<const Rekenmodule *> l = metOpslag();
    // Runs in the reverse of the overview order, each calculator's tables in their listed order.
    // The commit is reached only after every removal has returned.
    for (auto r = l.crbegin(); r != l.crend(); ++r)
        for (const QString &tabel : (*r)->opslag->tabellen)
            Opslag::verwijder(db, tabel, vanKlant(klantNr));
    t.commit();
}

} // namespace Rekenmodules
