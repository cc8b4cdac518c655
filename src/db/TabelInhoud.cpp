/*
 * Reads, fingerprints and copies the whole contents of the store, table by table in namen() order:
 * every schema table, then the calculation stamps. selectie and leesTabel fix one column layout
 * (row id, row version, then each declared field) that tel and kopieerAlles both index by
 * position. tel turns each table into a row count and a SHA-256 over typed, length-prefixed
 * values; verschil compares two such lists; kopieerAlles streams each table into a prepared insert
 * and, on a server, moves the row id counter on. Every failure leaves through gooi as a
 * DatabaseFout carrying the driver's explanation.
 */
#include "db/TabelInhoud.h"

#include "core/Fout.h"
#include "db/Database.h"
#include "db/DatabaseMelding.h"
#include "db/Dialect.h"
#include "db/Rekenstempel.h"
#include "schema/Schema.h"

#include <QCryptographicHash>
#include <QDate>
#include <QSqlError>
#include <QSqlDriver>
#include <QSqlQuery>
#include <algorithm>

namespace TabelInhoud {

namespace {

// The columns every copy and fingerprint walks: the row id, the row version and the declared
// fields (an AutoInc field is the row id under another name; it is written through the row id).
QString selectie(const Schema::Tabel &tabel)
{
    // Column 0 is the row id and column 1 the row version, so declared field i is read at position
    // i + 2; tel and kopieerAlles both depend on that offset.
    QStringList kolommen{QStringLiteral("rowid"), Database::aanhalen(Database::VersieKolom)};
    for (const auto &v : tabel.velden)
        kolommen << Database::aanhalen(v.naam);
    // Ordering by row id makes the fingerprint independent of the order in which either back end
    // happens to return rows.
    return QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid")
        .arg(kolommen.join(QStringLiteral(", ")), Database::aanhalen(tabel.naam));
}

[[noreturn]] void gooi(const QString &tekst, const QSqlQuery &q)
{
    // The caller's sentence, a newline, then DatabaseMelding's explanation of the query's last
    // error, told whether the driver is PostgreSQL.
    throw DatabaseFout(tekst + u'\n'
                       + DatabaseMelding::uitleg(q.lastError(), q.driver()->dbmsType() == QSqlDriver::PostgreSQL));
}

QSqlQuery leesTabel(QSqlDatabase db, const Schema::Tabel &tabel)
{
    QSqlQuery q(db);
    // Forward-only, since each table is read once from start to end and never scrolled back.
    q.setForwardOnly(true);
    if (!q.exec(selectie(tabel)))
        gooi(QStringLiteral("De tabel \"%1\" kan niet gelezen worden:").arg(tabel.naam), q);
    return q;
}

// One value into the fingerprint: its kind, its length and its bytes, so that no two different
// rows can run together into the same stream.
void voegToe(QCryptographicHash &hash, char soort, const QByteArray &bytes)
{
    // Kind byte, four length bytes, then the data: text "ab" followed by "c" gives lengths 2 and
    // 1, while "a" followed by "bc" gives 1 and 2, so the two streams differ.
    const qint32 lengte = qint32(bytes.size());
    hash.addData(QByteArrayView(&soort, 1));
    hash.addData(QByteArrayView(reinterpret_cast<const char *>(&lengte), sizeof lengte));
    hash.addData(bytes);
}

void voegWaardeToe(QCryptographicHash &hash, const Schema::Veld &veld, const QVariant &opgeslagen)
{
    // Converted out of storage first, so a value stored differently by a file and by a server
    // still hashes to the same bytes.
    const QVariant v = Database::uitOpslag(veld, opgeslagen);
    // A missing or null value is 'N' with length zero, distinct from empty text, which is 'T' with
    // length zero.
    if (!v.isValid() || v.isNull()) {
        voegToe(hash, 'N', {});
        return;
    }
    switch (veld.type) {
    case Schema::Veldtype::Date: voegToe(hash, 'D', v.toDate().toString(Qt::ISODate).toUtf8()); return;
    case Schema::Veldtype::Boolean: voegToe(hash, 'B', v.toBool() ? "1" : "0"); return;
    // Seventeen significant digits give every double back exactly.
    case Schema::Veldtype::Float: voegToe(hash, 'F', QByteArray::number(v.toDouble(), 'g', 17)); return;
    case Schema::Veldtype::Text:
    case Schema::Veldtype::Memo: voegToe(hash, 'T', v.toString().toUtf8()); return;
    case Schema::Veldtype::AutoInc:
    case Schema::Veldtype::Integer:
    // AutoInc, Integer and Currency all hash as decimal integer text under the same kind.
    case Schema::Veldtype::Currency: voegToe(hash, 'I', QByteArray::number(v.toLongLong())); return;
    }
}

// The calculation stamps travel with the rows they describe, or a restored or moved return would
// count as changed since its calculation. They are not a table of the schema (no row id, no row
// version; their key is kind and key): they are read by their own columns and put in the order
// of that key compared byte for byte, which is the same on both back ends whatever the
// server's collation.
struct Stempelrij {
    QString soort, sleutel, vingerafdruk;
    qint64 klantNr = 0;
    int stap = 0;
};

QList<Stempelrij> leesStempels(QSqlDatabase db)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(Dialect::voor(db, QStringLiteral("SELECT Soort, Sleutel, KlantNr, Stap, Vingerafdruk FROM %1")
                                      .arg(Database::aanhalen(Rekenstempel::Tabel)))))
        gooi(QStringLiteral("De tabel \"%1\" kan niet gelezen worden:").arg(Rekenstempel::Tabel), q);
    QList<Stempelrij> rijen;
    while (q.next())
        rijen << Stempelrij{q.value(0).toString(), q.value(1).toString(), q.value(4).toString(), q.value(2).toLongLong(),
                            q.value(3).toInt()};
    // next() also returns false on a read error, so the error is checked after the loop to tell a
    // failed read from the last row.
    if (q.lastError().isValid())
        gooi(QStringLiteral("De tabel \"%1\" kan niet gelezen worden:").arg(Rekenstempel::Tabel), q);
    // Ordered by kind, then by key, each compared as UTF-8 bytes rather than by any collation.
    std::sort(rijen.begin(), rijen.end(), [](const Stempelrij &a, const Stempelrij &b) {
        const QByteArray sa = a.soort.toUtf8(), sb = b.soort.toUtf8();
        return sa != sb ? sa < sb : a.sleutel.toUtf8() < b.sleutel.toUtf8();
    });
    return rijen;
}

Telling telStempels(QSqlDatabase db)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // An empty stamps table gives zero rows and the hash of no input at all.
    Telling t{Rekenstempel::Tabel, 0, {}};
    for (const Stempelrij &r : leesStempels(db)) {
        ++t.aantal;
        voegToe(hash, 'T', r.soort.toUtf8());
        voegToe(hash, 'T', r.sleutel.toUtf8());
        voegToe(hash, 'I', QByteArray::number(r.klantNr));
        voegToe(hash, 'I', QByteArray::number(r.stap));
        voegToe(hash, 'T', r.vingerafdruk.toUtf8());
    }
    t.controlegetal = hash.result().toHex();
    return t;
}

void kopieerStempels(QSqlDatabase bron, QSqlDatabase doel)
{
    QSqlQuery schrijf(doel);
    // Positional placeholders, bound anew for every stamp row in the loop below.
    if (!schrijf.prepare(Dialect::voor(doel, QStringLiteral("INSERT INTO %1 (Soort, Sleutel, KlantNr, Stap, Vingerafdruk) "
                                                            "VALUES (?, ?, ?, ?, ?)")
                                                 .arg(Database::aanhalen(Rekenstempel::Tabel)))))
        gooi(QStringLiteral("In de tabel \"%1\" kan niet geschreven worden:").arg(Rekenstempel::Tabel), schrijf);
    // All stamps of the source are read into memory before the first one is written.
    for (const Stempelrij &r : leesStempels(bron)) {
        schrijf.bindValue(0, r.soort);
        schrijf.bindValue(1, r.sleutel);
        schrijf.bindValue(2, r.klantNr);
        schrijf.bindValue(3, r.stap);
        schrijf.bindValue(4, r.vingerafdruk);
        if (!schrijf.exec())
            gooi(QStringLiteral("Een rij van de tabel \"%1\" kan niet geschreven worden:").arg(Rekenstempel::Tabel),
                 schrijf);
    }
}

} // namespace

QList<Telling> tel(QSqlDatabase db)
{
    QList<Telling> tellingen;
    for (const auto &tabel : Schema::tabellen()) {
        QSqlQuery q = leesTabel(db, tabel);
        QCryptographicHash hash(QCryptographicHash::Sha256);
        Telling t{tabel.naam, 0, {}};
        while (q.next()) {
            ++t.aantal;
            // The row id and row version come first in every row, ahead of the fields.
            voegToe(hash, 'R', QByteArray::number(q.value(0).toLongLong()));
            voegToe(hash, 'V', QByteArray::number(q.value(1).toLongLong()));
            for (int i = 0; i < int(tabel.velden.size()); ++i)
                voegWaardeToe(hash, tabel.velden[i], q.value(i + 2));
        }
        if (q.lastError().isValid())
            gooi(QStringLiteral("De tabel \"%1\" kan niet gelezen worden:").arg(tabel.naam), q);
        t.controlegetal = hash.result().toHex();
        tellingen << t;
    }
    // The stamps always come last, matching the order of namen().
    tellingen << telStempels(db);
    return tellingen;
}

QString verschil(const QList<Telling> &a, const QList<Telling> &b)
{
    // Each table of `a` is looked up by name in `b`; `a` is the expected side, as the row count
    // message shows.
    for (const Telling &x : a) {
        const Telling *y = nullptr;
        for (const Telling &kandidaat : b)
            if (kandidaat.tabel == x.tabel)
                y = &kandidaat;
        if (!y)
            return QStringLiteral("De tabel \"%1\" ontbreekt.").arg(x.tabel);
        if (x.aantal != y->aantal)
            return QStringLiteral("De tabel \"%1\" telt %2 rijen in plaats van %3.").arg(x.tabel).arg(y->aantal).arg(x.aantal);
        if (x.controlegetal != y->controlegetal)
            return QStringLiteral("De inhoud van de tabel \"%1\" wijkt af.").arg(x.tabel);
    }
    // Reached only when every table of `a` matched, so extra tables in `b` are reported last.
    if (b.size() != a.size())
        return QStringLiteral("Het aantal tabellen wijkt af.");
    return {};
}

bool leeg(QSqlDatabase db)
{
    // A valid value means the SELECT found at least one row in that table.
    for (const QString &naam : namen())
        if (Database::waarde(db, QStringLiteral("SELECT 1 FROM %1 LIMIT 1").arg(Database::aanhalen(naam))).isValid())
            return false;
    return true;
}

QStringList namen()
{
    QStringList lijst;
    for (const auto &tabel : Schema::tabellen())
        lijst << tabel.naam;
    lijst << Rekenstempel::Tabel;
    return lijst;
}

void kopieerAlles(QSqlDatabase bron, QSqlDatabase doel)
{
    const bool server = Database::opServer(doel);
    for (const auto &tabel : Schema::tabellen()) {
        QStringList kolommen{QStringLiteral("rowid"), Database::aanhalen(Database::VersieKolom)};
        QList<int> posities; // the positions in the select of the fields written
        for (int i = 0; i < int(tabel.velden.size()); ++i)
            if (tabel.velden[i].type != Schema::Veldtype::AutoInc) {
                kolommen << Database::aanhalen(tabel.velden[i].naam);
                posities << i;
            }
        QStringList plaatsen;
        for (int i = 0; i < kolommen.size(); ++i)
            plaatsen << QStringLiteral("?");
        QSqlQuery schrijf(doel);
        if (!schrijf.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                 .arg(Database::aanhalen(tabel.naam), kolommen.join(QStringLiteral(", ")),
                                      plaatsen.join(QStringLiteral(", ")))))
            gooi(QStringLiteral("In de tabel \"%1\" kan niet geschreven worden:").arg(tabel.naam), schrijf);
        QSqlQuery lees = leesTabel(bron, tabel);
        while (lees.next()) {
            schrijf.bindValue(0, lees.value(0).toLongLong());
            schrijf.bindValue(1, lees.value(1).toLongLong());
            int n = 2;
            for (int i : posities) {
                const Schema::Veld &veld = tabel.velden[i];
                // The read column stays i + 2 while the write parameter n counts up from 2; Naam
                // is read at 3 and bound at 2. Going through uitOpslag and naarOpslag turns the
                // source's stored form into the target's.
                schrijf.bindValue(n++, Database::naarOpslag(veld, Database::uitOpslag(veld, lees.value(i + 2))));
            }
            if (!schrijf.exec())
                gooi(QStringLiteral("Een rij van de tabel \"%1\" kan niet geschreven worden:").arg(tabel.naam),
                     schrijf);
        }
        if (lees.lastError().isValid())
            gooi(QStringLiteral("De tabel \"%1\" kan niet gelezen worden:").arg(tabel.naam), lees);
        // A file numbers past the highest row id by itself; a server's counter must be moved on,
        // never back, or a later insert would collide with a copied row.
        if (server)
            Database::waarde(doel, QStringLiteral("SELECT setval(s, greatest(coalesce((SELECT max(rowid) FROM %1), 0), "
                                                  "coalesce(pg_sequence_last_value(s), 0)) + 1, false) "
                                                  "FROM (SELECT CAST(pg_get_serial_sequence(:t, 'rowid') AS regclass) AS s) AS r")
                                   .arg(Database::aanhalen(tabel.naam)),
                             {{QStringLiteral("t"), Database::aanhalen(tabel.naam)}});
    }
    // The stamps are copied after all schema tables, in namen() order.
    kopieerStempels(bron, doel);
}

void leegAlles(QSqlDatabase doel)
{
    // Rows are deleted table by table in namen() order, with no per-row work.
    for (const QString &naam : namen())
        Database::voerUit(doel, QStringLiteral("DELETE FROM %1").arg(Database::aanhalen(naam)));
}

void houdVast(QSqlDatabase db)
{
    // On a file nothing is locked here, because its write transaction already holds the tables.
    if (!Database::opServer(db))
        return;
    QStringList aangehaald;
    for (const QString &naam : namen())
        aangehaald << Database::aanhalen(naam);
    // A single statement locks every table at once. EXCLUSIVE mode blocks other writers but still
    // lets them read.
    Database::voerUit(db, QStringLiteral("LOCK TABLE %1 IN EXCLUSIVE MODE").arg(aangehaald.join(QStringLiteral(", "))));
}

} // namespace TabelInhoud
