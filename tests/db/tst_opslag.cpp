/*
 * Tests how Opslag reads, counts, finds single values, updates and deletes rows chosen by Waar
 * conditions, and how ImportDatabase writes and reads back a foreign table. init opens the
 * "opslag" connection at a fresh place from TestOpslag, builds the schema and inserts four
 * SucErfgenamen rows whose row ids go into m_a to m_d. cleanup closes that connection, so every
 * slot starts from the same four rows. The helpers erfgenaam and namen wrap Database::voegToe and
 * Opslag::lees, so each case can be checked as a plain list of names in result order. Waar
 * conditions are built by chaining, and a row matches only when every chained condition holds.
 */
#include "db/Aliassen.h"
#include "db/Database.h"
#include "db/ImportDatabase.h"
#include "db/Opslag.h"
#include "schema/Velden.h"

#include "TestOpslag.h"

#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>

using Opslag::Waar;

namespace E = Veld::SucErfgenamen;

// Each private slot is one Qt Test case, and init and cleanup run around every one of them.
class TstOpslag : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void conditionsChooseTheRows();
    void orderPutsEmptyFirst();
    void deleteCountAndSetFields();
    void namesAreCheckedNeverTrusted();
    void foreignTableWrittenAsGiven();

private:
    // The connection is looked up by name on each call, so it is only usable between init and
    // cleanup.
    QSqlDatabase db() const { return QSqlDatabase::database(QStringLiteral("opslag")); }
    // Inserts one heir and returns the row id that Database::voegToe gives back. The default birth
    // date is invalid, so the field is left unset.
    qint64 erfgenaam(qint64 klantNr, const QString &naam, QVariant groep, bool legataris, QDate geboren = {});
    // Reduces a query to the heirs' names in the order Opslag::lees returns them. The expectations
    // assume insert order when volgorde is empty.
    QStringList namen(const Waar &waar, const QStringList &volgorde = {});
    // Row ids of the four heirs, in the order init inserts them. Tests use them with Waar::rij and
    // Waar::nietRij.
    qint64 m_a = 0, m_b = 0, m_c = 0, m_d = 0;
    // The stored form of the fourth heir's name: 128 'x' characters.
    QString m_lang;
};

qint64 TstOpslag::erfgenaam(qint64 klantNr, const QString &naam, QVariant groep, bool legataris, QDate geboren)
{
    Rij r(Tabellen::SucErfgenamen);
    r.zet(E::KlantNr, klantNr);
    r.zet(E::Naam, naam);
    r.zet(E::Groep, groep);
    r.zet(E::IsLegataris, legataris);
    // An invalid date is skipped so the field stays empty, rather than being stored as a null
    // date.
    if (geboren.isValid())
        r.zet(E::Geboortedatum, geboren);
    return Database::voegToe(db(), QStringLiteral("SucErfgenamen"), r);
}

QStringList TstOpslag::namen(const Waar &waar, const QStringList &volgorde)
{
    QStringList uit;
    for (const Rij &r : Opslag::lees(db(), QStringLiteral("SucErfgenamen"), waar, volgorde))
        uit << r.tekst(E::Naam);
    return uit;
}

void TstOpslag::init()
{
    QString fout;
    // QVERIFY2 returns from init on failure, and Qt Test then skips the slot.
    QVERIFY2(Database::open(QStringLiteral("opslag"), TestOpslag::nieuwePlaats(), true, &fout), qPrintable(fout));
    QVERIFY2(Database::maakSchema(db(), &fout), qPrintable(fout));
    // Four heirs of two clients: a quote in a name, an heir without a group, a name at the
    // field's full length (128) stored from a longer one.
    m_lang = QString(128, u'x');
    // The groups are 1, 99, empty and 2. The empty group of the third row is what the leeg,
    // ongelijk and ordering cases depend on.
    m_a = erfgenaam(1, QStringLiteral("Jansen"), 1, true, QDate(1960, 2, 29));
    m_b = erfgenaam(1, QStringLiteral("O\"Brien 'x' --"), 99, false);
    m_c = erfgenaam(1, QStringLiteral("Smit"), QVariant(), true);
    // The name passed here is 130 characters long. The expectations look for the 128-character
    // m_lang, so the write cuts it to the field size.
    m_d = erfgenaam(2, m_lang + QStringLiteral("yy"), 2, false);
}

void TstOpslag::cleanup() { Database::sluit(QStringLiteral("opslag")); }

void TstOpslag::conditionsChooseTheRows()
{
    const QString jansen = QStringLiteral("Jansen"), obrien = QStringLiteral("O\"Brien 'x' --"),
                  smit = QStringLiteral("Smit");
    // Each case is a label, a condition and the names it must return, in order. "1x" must not be
    // read as the number 1. An empty QVariant or QString must match nothing, and only leeg() finds
    // the row with no group. ongelijk(Groep, 99) must keep that row, unlike SQL's plain <>, which
    // drops NULLs. A field name in another case must still resolve.
    const struct {
        const char *naam;
        Waar waar;
        QStringList verwacht;
    } gevallen[] = {
        {"no condition: every row", Waar(), {jansen, obrien, smit, m_lang}},
        {"number", Waar(E::KlantNr, 1), {jansen, obrien, smit}},
        {"number given as text", Waar(E::KlantNr, QStringLiteral("2")), {m_lang}},
        {"text that is no number matches nothing", Waar(E::KlantNr, QStringLiteral("1x")), {}},
        {"quotes are data", Waar(E::Naam, obrien), {obrien}},
        {"text at full length", Waar(E::Naam, m_lang), {m_lang}},
        {"longer text is not cut to match", Waar(E::Naam, m_lang + QStringLiteral("yy")), {}},
        {"empty value matches nothing", Waar(E::Groep, QVariant()), {}},
        {"empty text matches nothing", Waar(E::Naam, QString()), {}},
        {"leeg", Waar().leeg(QStringLiteral("Groep")), {smit}},
        {"yes/no", Waar(E::IsLegataris, true), {jansen, smit}},
        {"date", Waar(E::Geboortedatum, QDate(1960, 2, 29)), {jansen}},
        {"ongelijk keeps the empty", Waar(E::KlantNr, 1).ongelijk(E::Groep, 99), {jansen, smit}},
        {"rij", Waar().rij(m_c), {smit}},
        {"nietRij", Waar(E::KlantNr, 1).nietRij(m_a), {obrien, smit}},
        {"all conditions hold", Waar(E::KlantNr, 1).gelijk(E::IsLegataris, true).gelijk(E::Groep, 1), {jansen}},
        {"field name in another case", Waar(QStringLiteral("klantnr"), 2), {m_lang}},
    };
    // namen is called a second time only to build the failure message, so a failing case reports
    // what it actually got.
    for (const auto &g : gevallen)
        QVERIFY2(namen(g.waar) == g.verwacht, qPrintable(QString::fromLatin1(g.naam) + QStringLiteral(": ")
                                                          + namen(g.waar).join(u'|')));
}

// Ordering by Groep gives the empty group first, then 1, 2 and 99: the third, first, fourth and
// second heirs.
void TstOpslag::orderPutsEmptyFirst()
{
    // An empty field sorts before every value, on every back end: the lists show it that way.
    QCOMPARE(namen(Waar(), {QStringLiteral("Groep")}),
             (QStringList{QStringLiteral("Smit"), QStringLiteral("Jansen"), m_lang, QStringLiteral("O\"Brien 'x' --")}));
    // Among client 1's heirs, false sorts before true for IsLegataris. rowid breaks the tie
    // between the two true rows, so they stay in insert order.
    QCOMPARE(namen(Waar(E::KlantNr, 1), {QStringLiteral("IsLegataris"), QStringLiteral("rowid")}),
             (QStringList{QStringLiteral("O\"Brien 'x' --"), QStringLiteral("Jansen"), QStringLiteral("Smit")}));
}

// Covers aantal, bestaat, waardeVan, verwijder with a hoortBij condition, zet and eerste, with
// each step building on the rows the earlier steps left.
void TstOpslag::deleteCountAndSetFields()
{
    const QString Erfgenamen = QStringLiteral("SucErfgenamen"), Pensioen = QStringLiteral("SucPensioen");
    // m_a appears twice, so heir a owns two benefit rows and heir d owns one. Client 1's heirs
    // therefore own 2 of the 3 rows.
    for (qint64 nr : {m_a, m_a, m_d}) {
        Rij p(Tabellen::SucPensioen);
        p.zet(Veld::SucPensioen::NrX, nr);
        Database::voegToe(db(), Pensioen, p);
    }
    // Heirs a, b and c belong to client 1.
    QCOMPARE(Opslag::aantal(db(), Erfgenamen, Waar(E::KlantNr, 1)), 3);
    QVERIFY(Opslag::bestaat(db(), Erfgenamen));
    // Only clients 1 and 2 exist, so client 3 matches no row.
    QVERIFY(!Opslag::bestaat(db(), Erfgenamen, Waar(E::KlantNr, 3)));
    // Three rows match, and only the first heir has a birth date. The expected value therefore
    // relies on waardeVan taking the first matching row in default order.
    QCOMPARE(Opslag::waardeVan(db(), Erfgenamen, QStringLiteral("Geboortedatum"), Waar(E::KlantNr, 1)),
             QVariant(QDate(1960, 2, 29)));
    // No matching row gives an invalid QVariant rather than an error.
    QVERIFY(!Opslag::waardeVan(db(), Erfgenamen, QStringLiteral("Naam"), Waar(E::KlantNr, 3)).isValid());

    // The benefits of client 1's heirs go; client 2's stay.
    const Waar vanKlant1 = Waar().hoortBij(QStringLiteral("NrX"), Erfgenamen, QStringLiteral("Nr"), Waar(E::KlantNr, 1));
    QCOMPARE(Opslag::aantal(db(), Pensioen, vanKlant1), 2);
    // verwijder returns the number of rows it removed.
    QCOMPARE(Opslag::verwijder(db(), Pensioen, vanKlant1), 2);
    QCOMPARE(Opslag::aantal(db(), Pensioen), 1);

    // Fields are stored as a write stores them: text cut to size, an empty value as nothing.
    QCOMPARE(Opslag::zet(db(), Erfgenamen,
                         {{QStringLiteral("Naam"), QString(200, u'z')}, {QStringLiteral("Groep"), QVariant()},
                          {QStringLiteral("IsLegataris"), true}},
                         Waar(E::KlantNr, 2)),
             1);
    // zet returned 1 because only heir d belongs to client 2. Its 200-character name must come
    // back cut to 128.
    const Rij d = Opslag::eerste(db(), Erfgenamen, Waar().rij(m_d));
    QCOMPARE(d.tekst(E::Naam), QString(128, u'z'));
    QVERIFY(d.isLeeg(E::Groep));
    QVERIFY(d.waar(E::IsLegataris));
    // Client 1's rows are untouched by the update on client 2.
    QCOMPARE(Opslag::eerste(db(), Erfgenamen, Waar().rij(m_a)).tekst(E::Naam), QStringLiteral("Jansen"));
    // No row: an empty row of the table.
    const Rij geen = Opslag::eerste(db(), Erfgenamen, Waar().rij(9999));
    // When no row matches, eerste still returns a Rij tied to the table definition, with row id 0,
    // so callers can read fields without a null check.
    QCOMPARE(geen.rowid(), 0);
    QCOMPARE(geen.tabel(), &Schema::tabelVan(Tabellen::SucErfgenamen));

    // Client 1 has a, b and c. Excluding b leaves a and c, so 2 rows go.
    QCOMPARE(Opslag::verwijder(db(), Erfgenamen, Waar(E::KlantNr, 1).nietRij(m_b)), 2);
    // A Waar with no conditions matches every row, so the remaining b and d go.
    QCOMPARE(Opslag::verwijder(db(), Erfgenamen, Waar()), 2);
    QVERIFY(!Opslag::bestaat(db(), Erfgenamen));
}

void TstOpslag::namesAreCheckedNeverTrusted()
{
    const QString Erfgenamen = QStringLiteral("SucErfgenamen");
    // A field name that carries SQL text. It must be refused as unknown, never placed into a
    // statement.
    const QString kwaad = QStringLiteral("Naam\" = 'x' OR 1=1 --");
    // Each case calls one Opslag function with a bad table, field, order or parent name, or with
    // the key field Nr, and must throw DatabaseFout.
    const struct {
        const char *naam;
        std::function<void()> doe;
    } gevallen[] = {
        {"unknown table", [&] { Opslag::verwijder(db(), QStringLiteral("Geen; DROP TABLE Klanten"), Waar()); }},
        {"unknown field", [&] { Opslag::verwijder(db(), Erfgenamen, Waar(kwaad, 1)); }},
        {"unknown field in ongelijk", [&] { Opslag::verwijder(db(), Erfgenamen, Waar().ongelijk(kwaad, 1)); }},
        {"unknown parent field",
         [&] { Opslag::verwijder(db(), Erfgenamen, Waar().hoortBij(QStringLiteral("Nr"), Erfgenamen, kwaad, Waar())); }},
        {"unknown order", [&] { Opslag::lees(db(), Erfgenamen, Waar(), {kwaad}); }},
        {"unknown field to read", [&] { Opslag::waardeVan(db(), Erfgenamen, kwaad, Waar()); }},
        {"unknown field to set", [&] { Opslag::zet(db(), Erfgenamen, {{kwaad, 1}}, Waar()); }},
        {"the key is the store's", [&] { Opslag::zet(db(), Erfgenamen, {{QStringLiteral("Nr"), 7}}, Waar()); }},
    };
    for (const auto &g : gevallen) {
        // Set only in the catch, so a call that returns normally, or throws anything else, fails
        // the case.
        bool geweigerd = false;
        try {
            g.doe();
        } catch (const DatabaseFout &) {
            geweigerd = true;
        }
        QVERIFY2(geweigerd, g.naam);
    }
    // After every refused call the table still holds all four rows, and its first row is
    // unchanged. So none of the calls reached the data.
    QCOMPARE(Opslag::aantal(db(), Erfgenamen), 4);
    QCOMPARE(Opslag::eerste(db(), Erfgenamen).tekst(E::Naam), QStringLiteral("Jansen"));
}

// Checks that column names with quotes, a table name with a space, quotes in values and a null
// value all survive a write followed by a read.
void TstOpslag::foreignTableWrittenAsGiven()
{
    // The directory and everything in it are removed when the test ends.
    QTemporaryDir map;
    const QString alias = QStringLiteral("QUIRA13");
    {
        QSqlDatabase bestand = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("vreemd"));
        // The file is named after the alias plus ".sqlite" inside the directory that zetPad later
        // registers for that alias. That is how ImportDatabase is expected to find it.
        bestand.setDatabaseName(QDir(map.path()).filePath(alias + QStringLiteral(".sqlite")));
        QVERIFY(bestand.open());
        VreemdeTabel t;
        t.kolommen = {QStringLiteral("CODE"), QStringLiteral("NAAM \"x\"")};
        t.rijen = {{QStringLiteral("A'1"), QStringLiteral("Vries \"de\"")}, {QStringLiteral("B2"), QVariant()}};
        ImportDatabase::schrijfTabel(bestand, QStringLiteral("Tabel 1"), t);
        bestand.close();
    }
    // removeDatabase runs only after the inner block has destroyed the QSqlDatabase handle, so no
    // handle still uses the connection.
    QSqlDatabase::removeDatabase(QStringLiteral("vreemd"));
    Aliassen::zetPad(alias, map.path());
    const ImportDatabase bron(alias);
    VreemdeTabel terug;
    QVERIFY2(bron.lees(QStringLiteral("Tabel 1"), terug), qPrintable(bron.fout()));
    QCOMPARE(terug.kolommen, (QStringList{QStringLiteral("CODE"), QStringLiteral("NAAM \"x\"")}));
    QCOMPARE(terug.rijen.size(), 2);
    QCOMPARE(terug.tekst(0, QStringLiteral("CODE")), QStringLiteral("A'1"));
    QCOMPARE(terug.tekst(0, QStringLiteral("NAAM \"x\"")), QStringLiteral("Vries \"de\""));
    // The null value must read back as invalid, not as empty text.
    QVERIFY(!terug.waarde(1, QStringLiteral("NAAM \"x\"")).isValid());
    // The alias is removed so it does not carry over into later tests.
    Aliassen::verwijder(alias);
}

// QTEST_MAIN builds an application object and runs every private slot in declaration order.
QTEST_MAIN(TstOpslag)
#include "tst_opslag.moc"
