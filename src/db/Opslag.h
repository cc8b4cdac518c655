#pragma once

#include "core/Rij.h"
#include "schema/Sleutels.h"

#include <QSqlDatabase>
#include <QStringList>
#include <QVariant>
#include <memory>

// The statements the modules need beyond reading and writing whole rows, said by what they do
// instead of in SQL: which rows of a table (Waar), then read, count, delete or set fields of
// them. Every table and field name is checked against the declarations and quoted; every value
// is bound. So the modules hold no SQL and the dialect of each back end stays in this layer.
namespace Opslag {

// Conditions on the rows of one table, all of which must hold. No condition: every row.
class Waar
{
public:
    Waar() = default;
    Waar(const QString &veld, const QVariant &waarde) { gelijk(veld, waarde); }
    Waar(const Schema::VeldSleutel &veld, const QVariant &waarde) { gelijk(veld, waarde); }

    // The field holds this value, compared as the store keeps it (a date as a date, a yes/no
    // as 0/1). Text is compared as given, never cut to the field's size, so a longer value finds
    // nothing. An empty value matches no row: use leeg() for that.
    Waar &gelijk(const QString &veld, const QVariant &waarde);
    Waar &gelijk(const Schema::VeldSleutel &veld, const QVariant &waarde);
    // The field is empty or holds another value than this one.
    Waar &ongelijk(const QString &veld, const QVariant &waarde);
    Waar &ongelijk(const Schema::VeldSleutel &veld, const QVariant &waarde);
    // The field is empty.
    Waar &leeg(const QString &veld);
    // The row with this row id / every row but that one.
    Waar &rij(qint64 rowid);
    Waar &nietRij(qint64 rowid);
    // The field holds the key `sleutel` of a row of `ouder` that meets `ouderWaar`: the detail
    // rows of the parents chosen by `ouderWaar`.
    Waar &hoortBij(const QString &veld, const QString &ouder, const QString &sleutel, const Waar &ouderWaar);

    struct Deel;

private:
    friend class Vertaling;
    QList<std::shared_ptr<const Deel>> m_delen;
};

// The rows of `tabel` that meet `waar`, ordered by the fields in `volgorde` ("rowid" may be one
// of them), each ascending; in table order when none is given. Throws DatabaseFout.
QList<Rij> lees(QSqlDatabase db, const QString &tabel, const Waar &waar = {}, const QStringList &volgorde = {});
// The first of those rows, or an empty row of the table (row id 0) when there is none.
Rij eerste(QSqlDatabase db, const QString &tabel, const Waar &waar = {}, const QStringList &volgorde = {});
// Whether any row meets `waar`; how many do.
bool bestaat(QSqlDatabase db, const QString &tabel, const Waar &waar = {});
qint64 aantal(QSqlDatabase db, const QString &tabel, const Waar &waar = {});
// The value of `veld` in the first row (table order) that meets `waar`, as a Rij holds it;
// invalid when no row does or the field is empty.
QVariant waardeVan(QSqlDatabase db, const QString &tabel, const QString &veld, const Waar &waar);
// Deletes the rows that meet `waar`; answers how many went. Runs inside the caller's
// transaction, if any.
int verwijder(QSqlDatabase db, const QString &tabel, const Waar &waar);
// Sets the fields of `waarden` (stored as a write stores them: text cut to size, empty as
// nothing) in every row that meets `waar`, raising their version; answers how many rows changed.
int zet(QSqlDatabase db, const QString &tabel, const QVariantMap &waarden, const Waar &waar);

} // namespace Opslag
