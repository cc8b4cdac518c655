/*
 * Makes, stores and judges fingerprints of stored rows. Vingerafdruk feeds tables of rows into one
 * SHA-256 hash, each row in row id order and each declared field as the store would keep it. The
 * calculation stores that result with zet under its kind and key. Later, lees fetches the stamp,
 * and stand compares it with a fingerprint of the current rows. The hash runs over the sequence of
 * voegToe calls, so the same tables must be added in the same order each time for fingerprints to
 * match.
 */
#include "db/Rekenstempel.h"

#include "db/Database.h"
#include "db/StatementVoorraad.h"

#include <QSqlQuery>

#include <algorithm>

namespace Rekenstempel {

void Vingerafdruk::voegToe(const QString &tabel, const Rij &rij)
{
    voegToe(tabel, QList<Rij>{rij});
}

void Vingerafdruk::voegToe(const QString &tabel, const QList<Rij> &rijen)
{
    // An unknown table is a programming error, not a database one.
    const Schema::Tabel *t = Schema::tabel(tabel);
    if (!t)
        throw ProgrammaFout(QStringLiteral("Onbekende tabel voor een rekenstempel: %1").arg(tabel));
    // In the order of the store, which is how a later read finds them.
    QList<const Rij *> volgorde;
    for (const Rij &r : rijen)
        volgorde << &r;
    // Sorting by row id makes the list's order irrelevant. Rows with equal row ids keep their
    // order in the list.
    std::stable_sort(volgorde.begin(), volgorde.end(), [](const Rij *a, const Rij *b) { return a->rowid() < b->rowid(); });
    m_hash.addData(t->naam.toUtf8());
    // Separator bytes after the table name, after each field and after each row keep neighbouring
    // texts from running together. Without them, "ab" followed by "c" and "a" followed by "bc"
    // would hash alike.
    m_hash.addData(QByteArrayView("\x1e", 1));
    for (const Rij *r : volgorde) {
        // Every declared field as the store keeps it: a field a row in memory never set reads
        // back empty, a text back cut to its size.
        for (const Schema::Veld &veld : t->velden) {
            // A field the row never set is hashed as an empty value, just as a read-back row would
            // have it.
            const QVariant v = Database::naarOpslag(veld, r->heeft(veld.naam) ? r->waarde(veld.naam) : QVariant());
            QByteArray b;
            if (!v.isValid())
                b = QByteArrayLiteral("\x01");
            else if (v.typeId() == QMetaType::Double)
                b = QByteArray::number(v.toDouble(), 'g', 17);
            else
                b = v.toString().toUtf8();
            m_hash.addData(b);
            m_hash.addData(QByteArrayView("\x1f", 1));
        }
        m_hash.addData(QByteArrayView("\x1d", 1));
    }
}

QByteArray Vingerafdruk::uitkomst() const
{
    // A 32-byte digest becomes 64 hex characters, which fits the VARCHAR(80) column.
    return m_hash.result().toHex();
}

Stempel lees(QSqlDatabase db, const QString &soort, const QString &sleutel)
{
    // Read at every calculation step: kept prepared, as the step's other reads.
    Stempel s;
    Database::doorloop(db,
                       QStringLiteral("SELECT Stap, Vingerafdruk FROM \"%1\" WHERE Soort = :soort AND Sleutel = :sleutel")
                           .arg(Tabel),
                       {{QStringLiteral("soort"), soort}, {QStringLiteral("sleutel"), sleutel}}, [&](QSqlQuery &q) {
                           // Soort and Sleutel form the primary key, so there is at most one row.
                           // No row leaves stap 0 and an empty fingerprint.
                           if (q.next()) {
                               s.stap = q.value(0).toInt();
                               s.vingerafdruk = q.value(1).toString().toLatin1();
                           }
                       });
    return s;
}

void zet(QSqlDatabase db, const QString &soort, const QString &sleutel, qint64 klantNr, const Stempel &stempel)
{
    // One statement that replaces the stamp of the same kind and key: on a server one round trip.
    Database::voerUit(db,
                      QStringLiteral("INSERT INTO \"%1\" (Soort, Sleutel, KlantNr, Stap, Vingerafdruk) "
                                     "VALUES (:soort, :sleutel, :klant, :stap, :vinger) "
                                     "ON CONFLICT (Soort, Sleutel) DO UPDATE SET KlantNr = excluded.KlantNr, "
                                     "Stap = excluded.Stap, Vingerafdruk = excluded.Vingerafdruk")
                          .arg(Tabel),
                      {{QStringLiteral("soort"), soort},
                       {QStringLiteral("sleutel"), sleutel},
                       {QStringLiteral("klant"), klantNr},
                       {QStringLiteral("stap"), stempel.stap},
                       {QStringLiteral("vinger"), QString::fromLatin1(stempel.vingerafdruk)}});
}

ResultatenStand stand(const Stempel &s, int laatsteStap, const QByteArray &nu)
{
    // An empty fingerprint means no stamp. Otherwise, a matching fingerprint with stap 2 where
    // laatsteStap is 3 gives Onvolledig, and with stap 3 gives Actueel.
    if (s.vingerafdruk.isEmpty())
        return ResultatenStand::ZonderStempel;
    if (s.vingerafdruk != nu)
        return ResultatenStand::Verouderd;
    return s.stap == laatsteStap ? ResultatenStand::Actueel : ResultatenStand::Onvolledig;
}

void verwijderKlant(QSqlDatabase db, qint64 klantNr)
{
    Database::voerUit(db, QStringLiteral("DELETE FROM \"%1\" WHERE KlantNr = :klant").arg(Tabel),
                      {{QStringLiteral("klant"), klantNr}});
}

// The back end is not consulted; each back end gets the same declaration.
QString tabelDeclaratie(const QSqlDatabase &)
{
    return QStringLiteral("CREATE TABLE IF NOT EXISTS \"%1\" (Soort VARCHAR(40) NOT NULL, Sleutel VARCHAR(80) NOT NULL, "
                          "KlantNr BIGINT NOT NULL, Stap INTEGER NOT NULL, Vingerafdruk VARCHAR(80) NOT NULL, "
                          "PRIMARY KEY (Soort, Sleutel))")
        .arg(Tabel);
}

} // namespace Rekenstempel
