/*
 * Builds SQL for reading, counting, deleting and updating rows out of lists of conditions. Each
 * Waar method appends one Deel to a list. Vertaling walks that list, checks each table and field
 * name through Schema, throwing DatabaseFout on an unknown one, quotes the name and binds each
 * value as a named parameter w0, w1 and so on. Each public function makes one Vertaling per
 * statement, so the parameter names in the text and the map handed to Database always match.
 * hoortBij nests a parent Waar as a subquery that the same Vertaling translates, so its parameters
 * carry on the numbering.
 */
#include "db/Opslag.h"

#include "core/Fout.h"
#include "db/Database.h"

namespace Opslag {

// One condition. Which members count depends on soort: veld and waarde for Gelijk and Ongelijk,
// veld alone for Leeg, the row id in waarde for Rij and NietRij, and veld, ouder, sleutel and
// ouderWaar for HoortBij.
struct Waar::Deel {
    enum class Soort { Gelijk, Ongelijk, Leeg, Rij, NietRij, HoortBij };
    Soort soort;
    QString veld;
    QVariant waarde;
    QString ouder, sleutel;
    // Held by value. Copies of a Waar share their Deel objects through const shared pointers, so
    // no copy can change the conditions of another.
    Waar ouderWaar;
};

namespace {

// The store's implicit row id column. It is written unquoted and never checked against the
// declarations.
const QString RowId = QStringLiteral("rowid");

// Throws instead of answering null, so callers can use the reference directly.
const Schema::Tabel &tabelOf(const QString &naam)
{
    const Schema::Tabel *t = Schema::tabel(naam);
    if (!t)
        throw DatabaseFout(QStringLiteral("Onbekende tabel: %1").arg(naam));
    return *t;
}

const Schema::Veld &veldOf(const Schema::Tabel &tabel, const QString &naam)
{
    const Schema::Veld *v = tabel.veld(naam);
    if (!v)
        throw DatabaseFout(QStringLiteral("Onbekend veld %1 in tabel %2").arg(naam, tabel.naam));
    return *v;
}

// A value to compare a field with, in the form the store keeps for it. Text keeps its full
// length: cutting it would let a too-long search value find a row it does not equal. A value
// that cannot be the field's (no number for a number field) becomes empty, which matches nothing,
// just as the store's own comparison would find nothing.
QVariant vergelijkWaarde(const Schema::Veld &veld, const QVariant &v)
{
    // An empty value is bound as NULL. "= NULL" is never true in SQL, so gelijk with an empty
    // value matches no row.
    if (!v.isValid() || v.isNull())
        return {};
    switch (veld.type) {
    case Schema::Veldtype::Text:
    case Schema::Veldtype::Memo: {
        const QString s = v.toString();
        // An empty text is treated like no value, so it also matches nothing.
        return s.isEmpty() ? QVariant() : QVariant(s);
    }
    case Schema::Veldtype::AutoInc:
    case Schema::Veldtype::Integer:
    case Schema::Veldtype::Currency: {
        bool ok = false;
        // A value that does not convert, such as "abc" for a number field, gives ok false and
        // becomes empty, which matches nothing.
        const qlonglong n = v.toLongLong(&ok);
        return ok ? QVariant::fromValue(n) : QVariant();
    }
    // Other types go through the same conversion a write uses, so a stored value and a search
    // value have the same form.
    default: return Database::naarOpslag(veld, v);
    }
}

// The VeldSleutel overloads pass through the name, so they get the same checks as a name given as
// text.
QString veldNaam(const Schema::VeldSleutel &v) { return QString::fromUtf8(v.naam); }

} // namespace

Waar &Waar::gelijk(const QString &veld, const QVariant &waarde)
{
    // Conditions keep their order of appending. That order fixes both the order of the AND clauses
    // and the parameter numbers.
    m_delen.append(std::make_shared<Deel>(Deel{Deel::Soort::Gelijk, veld, waarde, {}, {}, {}}));
    return *this;
}

Waar &Waar::gelijk(const Schema::VeldSleutel &veld, const QVariant &waarde) { return gelijk(veldNaam(veld), waarde); }

Waar &Waar::ongelijk(const QString &veld, const QVariant &waarde)
{
    m_delen.append(std::make_shared<Deel>(Deel{Deel::Soort::Ongelijk, veld, waarde, {}, {}, {}}));
    return *this;
}

Waar &Waar::ongelijk(const Schema::VeldSleutel &veld, const QVariant &waarde) { return ongelijk(veldNaam(veld), waarde); }

Waar &Waar::leeg(const QString &veld)
{
    m_delen.append(std::make_shared<Deel>(Deel{Deel::Soort::Leeg, veld, {}, {}, {}, {}}));
    return *this;
}

Waar &Waar::rij(qint64 rowid)
{
    m_delen.append(std::make_shared<Deel>(Deel{Deel::Soort::Rij, RowId, rowid, {}, {}, {}}));
    return *this;
}

Waar &Waar::nietRij(qint64 rowid)
{
    m_delen.append(std::make_shared<Deel>(Deel{Deel::Soort::NietRij, RowId, rowid, {}, {}, {}}));
    return *this;
}

Waar &Waar::hoortBij(const QString &veld, const QString &ouder, const QString &sleutel, const Waar &ouderWaar)
{
    m_delen.append(std::make_shared<Deel>(Deel{Deel::Soort::HoortBij, veld, {}, ouder, sleutel, ouderWaar}));
    return *this;
}

// Turns conditions into SQL text over numbered, bound parameters. Only names checked against
// the declarations reach the text, always quoted; values never do.
class Vertaling
{
public:
    // Parameter name to value, filled while deel() runs and handed to Database with the text.
    QVariantMap parameters;

    QString voorwaarde(const Schema::Tabel &tabel, const Waar &waar)
    {
        QStringList delen;
        // Each Deel gives one clause. A Waar with no Deel gives an empty string, and so no WHERE.
        for (const auto &d : waar.m_delen)
            delen << deel(tabel, *d);
        return delen.join(QStringLiteral(" AND "));
    }

    // " WHERE ..." or nothing.
    QString waarDeel(const Schema::Tabel &tabel, const Waar &waar)
    {
        const QString v = voorwaarde(tabel, waar);
        return v.isEmpty() ? QString() : QStringLiteral(" WHERE ") + v;
    }

    QString parameter(const QVariant &waarde)
    {
        // The name comes from the current count, and no name is ever removed. For example,
        // gelijk(A, 1).gelijk(B, 2) gives "A" = :w0 AND "B" = :w1.
        const QString naam = QStringLiteral("w%1").arg(parameters.size());
        parameters.insert(naam, waarde);
        return u':' + naam;
    }

private:
    QString deel(const Schema::Tabel &tabel, const Waar::Deel &d)
    {
        using Soort = Waar::Deel::Soort;
        switch (d.soort) {
        case Soort::Rij: return RowId + QStringLiteral(" = ") + parameter(d.waarde.toLongLong());
        case Soort::NietRij: return RowId + QStringLiteral(" <> ") + parameter(d.waarde.toLongLong());
        case Soort::Gelijk: {
            const Schema::Veld &v = veldOf(tabel, d.veld);
            return Database::aanhalen(v.naam) + QStringLiteral(" = ") + parameter(vergelijkWaarde(v, d.waarde));
        }
        case Soort::Ongelijk: {
            const Schema::Veld &v = veldOf(tabel, d.veld);
            const QString naam = Database::aanhalen(v.naam);
            // A plain <> is unknown for a NULL field, which would drop empty fields; IS NULL OR
            // keeps them. When the compare value itself is empty, <> NULL is never true, so only
            // rows whose field is empty match.
            return QStringLiteral("(%1 IS NULL OR %1 <> %2)").arg(naam, parameter(vergelijkWaarde(v, d.waarde)));
        }
        case Soort::Leeg: return Database::aanhalen(veldOf(tabel, d.veld).naam) + QStringLiteral(" IS NULL");
        case Soort::HoortBij: {
            const Schema::Veld &v = veldOf(tabel, d.veld);
            const Schema::Tabel &ouder = tabelOf(d.ouder);
            const Schema::Veld &sleutel = veldOf(ouder, d.sleutel);
            // The parent's condition is translated by this same Vertaling, so its parameters
            // continue the outer numbering. A parent Waar with no conditions selects the keys of
            // every parent row.
            return QStringLiteral("%1 IN (SELECT %2 FROM %3%4)")
                .arg(Database::aanhalen(v.naam), Database::aanhalen(sleutel.naam), Database::aanhalen(ouder.naam),
                     waarDeel(ouder, d.ouderWaar));
        }
        }
        // Reached only when soort holds a value outside the enum.
        throw ProgrammaFout(QStringLiteral("Onbekende voorwaarde"));
    }
};

QList<Rij> lees(QSqlDatabase db, const QString &naam, const Waar &waar, const QStringList &volgorde)
{
    const Schema::Tabel &tabel = tabelOf(naam);
    Vertaling v;
    const QString voorwaarde = v.voorwaarde(tabel, waar);
    // An empty field sorts first, as the file has always sorted it; the server puts it last
    // unless told.
    const QString leegEerst = Database::opServer(db) ? QStringLiteral(" NULLS FIRST") : QString();
    QStringList orde;
    for (const QString &f : volgorde)
        orde << (f.compare(RowId, Qt::CaseInsensitive) == 0 ? RowId : Database::aanhalen(veldOf(tabel, f).naam) + leegEerst);
    return Database::lees(db, tabel.naam, voorwaarde, v.parameters, orde.join(QStringLiteral(", ")));
}

Rij eerste(QSqlDatabase db, const QString &naam, const Waar &waar, const QStringList &volgorde)
{
    const QList<Rij> rijen = lees(db, naam, waar, volgorde);
    // The empty row comes from the table's declaration, so a caller gets its fields even when
    // nothing was found.
    return rijen.isEmpty() ? Rij(tabelOf(naam)) : rijen.first();
}

bool bestaat(QSqlDatabase db, const QString &naam, const Waar &waar)
{
    const Schema::Tabel &tabel = tabelOf(naam);
    Vertaling v;
    // LIMIT 1 stops at the first match. No row leaves the returned value invalid, which answers
    // false.
    const QString sql = QStringLiteral("SELECT 1 FROM %1%2 LIMIT 1").arg(Database::aanhalen(tabel.naam), v.waarDeel(tabel, waar));
    return Database::waarde(db, sql, v.parameters).isValid();
}

qint64 aantal(QSqlDatabase db, const QString &naam, const Waar &waar)
{
    const Schema::Tabel &tabel = tabelOf(naam);
    Vertaling v;
    const QString sql = QStringLiteral("SELECT count(*) FROM %1%2").arg(Database::aanhalen(tabel.naam), v.waarDeel(tabel, waar));
    // count(*) always returns one row, 0 when nothing matches.
    return Database::waarde(db, sql, v.parameters).toLongLong();
}

QVariant waardeVan(QSqlDatabase db, const QString &naam, const QString &veld, const Waar &waar)
{
    const Schema::Tabel &tabel = tabelOf(naam);
    const Schema::Veld &gevraagd = veldOf(tabel, veld);
    Vertaling v;
    // ORDER BY rowid makes "first" mean table order. uitOpslag turns the stored value back into
    // the form a Rij holds.
    const QString sql = QStringLiteral("SELECT %1 FROM %2%3 ORDER BY rowid LIMIT 1")
                            .arg(Database::aanhalen(gevraagd.naam), Database::aanhalen(tabel.naam), v.waarDeel(tabel, waar));
    return Database::uitOpslag(gevraagd, Database::waarde(db, sql, v.parameters));
}

int verwijder(QSqlDatabase db, const QString &naam, const Waar &waar)
{
    const Schema::Tabel &tabel = tabelOf(naam);
    Vertaling v;
    return Database::voerUit(db, QStringLiteral("DELETE FROM %1%2").arg(Database::aanhalen(tabel.naam), v.waarDeel(tabel, waar)),
                             v.parameters);
}

int zet(QSqlDatabase db, const QString &naam, const QVariantMap &waarden, const Waar &waar)
{
    const Schema::Tabel &tabel = tabelOf(naam);
    // The table is checked first. Empty waarden then returns 0 without running a statement, so no
    // version is raised.
    if (waarden.isEmpty())
        return 0;
    Vertaling v;
    QStringList delen;
    for (auto it = waarden.cbegin(); it != waarden.cend(); ++it) {
        const Schema::Veld &veld = veldOf(tabel, it.key());
        // Refused because an AutoInc field gets its value from the database.
        if (veld.type == Schema::Veldtype::AutoInc)
            throw DatabaseFout(QStringLiteral("Het veld %1 in tabel %2 krijgt zijn waarde van de database.")
                                   .arg(veld.naam, tabel.naam));
        delen << Database::aanhalen(veld.naam) + QStringLiteral(" = ") + v.parameter(Database::naarOpslag(veld, it.value()));
    }
    // A row changed here is changed for every workstation that read it before.
    const QString versie = Database::aanhalen(Database::VersieKolom);
    // Added once after all fields, so each matched row's version rises by exactly 1 per call,
    // however many fields change.
    delen << versie + QStringLiteral(" = ") + versie + QStringLiteral(" + 1");
    const QString sql = QStringLiteral("UPDATE %1 SET %2%3")
                            .arg(Database::aanhalen(tabel.naam), delen.join(QStringLiteral(", ")), v.waarDeel(tabel, waar));
    return Database::voerUit(db, sql, v.parameters);
}

} // namespace Opslag
