/*
 * Tests the data module's imports of clients and of the consultant record from last year's
 * database, and the reading and field mapping of the income-tax program's database, on SQLite
 * files written per test with plain SQL. init empties the fixture folder and points last year's
 * alias and QUIRA14 at it, so each test sees only the files it makes itself. Each test also gets a
 * fresh "tst" database with the schema, an empty answer queue and a new module. Failures are
 * checked both by return values and by the exact texts recorded, so the number of messages per
 * failure is fixed too.
 */
#include "clients/QuiraIB.h"
#include "clients/TDataModuleAdvies.h"
#include "core/HuidigeKlant.h"
#include "core/Meldingen.h"
#include "db/Aliassen.h"
#include "db/Database.h"
#include "TestOpslag.h"

#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

using Antwoord = Meldingen::Antwoord;

namespace {

// The text for last year's database that cannot be opened; a database without a Consulent table
// gives the same text.
const QString Verbinding2014 =
    QStringLiteral("Er is iets misgegaan tijdens het openen van de\nverbinding met de Quira Advies 2014 Database.");

// A small SQLite file of another program, made with plain SQL in its own layout.
void maakDatabase(const QString &bestand, const QStringList &sql)
{
    {
        // A connection of its own, destroyed with the block before removeDatabase, so Qt does not
        // warn that it is still in use.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bron"));
        db.setDatabaseName(bestand);
        QVERIFY(db.open());
        for (const QString &s : sql) {
            QSqlQuery q(db);
            // On failure the message names the statement and SQLite's error.
            QVERIFY2(q.exec(s), qPrintable(s + u' ' + q.lastError().text()));
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bron"));
}

// Last year's client table: the fields of that year, one this year no longer has ("Fax2"),
// and without "TeamDossiernr".
const QString KlantenVorigJaar = QStringLiteral(
    "CREATE TABLE Klanten (Klantnr INTEGER PRIMARY KEY, Klantcode TEXT, Achternaam TEXT, Voorletters TEXT, "
    "Geboortedatum TEXT, Sofinummer TEXT, Gehuwd INTEGER, Fax2 TEXT, Inspectie TEXT, Aantekening TEXT, "
    "KlantNrVorigJaar INTEGER)");

} // namespace

// The imports from last year's database and from the income-tax program's database, on
// fixture databases reached through the alias store; this year's database is private.
class TstImporteren : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void klantenImporteren();
    void mislukteKlantLaatNietsHalfs();
    void onbereikbareDatabase_data();
    void onbereikbareDatabase();
    void consulentOvernemen();
    void consulentVorigJaarOngeldig_data();
    void consulentVorigJaarOngeldig();
    void quiraIBLezen();
    void quiraIBOvernemen();

private:
    QSqlDatabase db() { return QSqlDatabase::database(QStringLiteral("tst")); }
    // The file that last year's alias leads to once init has pointed it at m_map.
    QString vorigJaar() { return QDir(m_map.path()).filePath(QStringLiteral("QuiraAdvies2014.sqlite")); }
    // All rows of this year's client table, in the order Database::lees gives them.
    QList<Rij> klanten() { return Database::lees(db(), QStringLiteral("Klanten")); }

    QTemporaryDir m_config, m_map;
    OpnameMeldingen m;
    HuidigeKlant klant;
    TDataModuleAdvies *dm = nullptr;
};

void TstImporteren::initTestCase()
{
    QVERIFY(m_config.isValid());
    // Set before any alias is written, so the alias store's settings stay in the temporary folder.
    qputenv("XDG_CONFIG_HOME", m_config.path().toLocal8Bit());
}

void TstImporteren::init()
{
    QVERIFY(m_map.isValid());
    // Removing the whole folder also removes it from disk, so it is made again under the same path
    // the aliases use.
    QDir(m_map.path()).removeRecursively();
    QDir().mkpath(m_map.path());
    Aliassen::zetPad(Aliassen::VorigJaar, m_map.path());
    Aliassen::zetPad(QStringLiteral("QUIRA14"), m_map.path());
    QString fout;
    QVERIFY2(Database::open(QStringLiteral("tst"), TestOpslag::nieuwePlaats(), true, &fout), qPrintable(fout));
    QVERIFY2(Database::maakSchema(db(), &fout), qPrintable(fout));
    m.wis();
    // No answers queued; tests that expect a question queue their own.
    m.zetAntwoorden({});
    dm = new TDataModuleAdvies(db(), klant);
}

void TstImporteren::cleanup()
{
    delete dm;
    Database::sluit(QStringLiteral("tst"));
}

void TstImporteren::klantenImporteren()
{
    maakDatabase(vorigJaar(),
                 {KlantenVorigJaar,
                  "INSERT INTO Klanten VALUES (17, 'K1', 'Vries \"de Wit\"', 'J.', '1950-03-01', '111222333', 1, 'x', '12',"
                  " 'notitie; met ''quotes''', 99)",
                  "INSERT INTO Klanten VALUES (18, 'bestaat', 'Bakker', NULL, NULL, '222333444', 0, NULL, NULL, NULL, NULL)",
                  "INSERT INTO Klanten VALUES (19, 'K3', 'Claassen', NULL, NULL, '123456782', 0, NULL, NULL, NULL, NULL)",
                  "INSERT INTO Klanten VALUES (20, '', 'Zonder', NULL, NULL, '', NULL, NULL, NULL, NULL, NULL)",
                  "INSERT INTO Klanten VALUES (21, NULL, 'Zonder2', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL)",
                  "INSERT INTO Klanten VALUES (22, 'K1', 'Dubbel in de bron', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL)"});
    // A client already here, whose code matches source row 18 and whose fiscal number matches
    // source row 19.
    Rij hier;
    hier.zet(QStringLiteral("Klantcode"), QStringLiteral("bestaat"));
    hier.zet(QStringLiteral("Achternaam"), QStringLiteral("Al hier"));
    hier.zet(QStringLiteral("Sofinummer"), QStringLiteral("123456782"));
    Database::voegToe(db(), QStringLiteral("Klanten"), hier);

    // All six source rows are read, the ones that will be refused too.
    QVERIFY(dm->OpenQueryImporteren(m));
    QCOMPARE(dm->QueryImporteren().rijen.size(), 6);
    QList<bool> uitkomst;
    for (int i = 0; i < dm->QueryImporteren().rijen.size(); ++i)
        uitkomst << dm->ImporteerKlantUitQuiraAdviesV(i, m);
    // Rows 20 and 21 have an empty and a NULL code and go in, so empty codes never count as
    // duplicates; row 22 repeats K1, which row 17 brought in just before.
    QCOMPARE(uitkomst, (QList<bool>{true, false, false, true, true, false}));
    QCOMPARE(m.teksten(), (QStringList{QStringLiteral("Klant kan niet geïmporteerd worden.\nKlantcode bestaat bestaat al."),
                                       QStringLiteral("Klant kan niet geïmporteerd worden.\nSofinummer 123456782 bestaat al."),
                                       QStringLiteral("Klant kan niet geïmporteerd worden.\nKlantcode K1 bestaat al.")}));

    const QList<Rij> rijen = klanten();
    // The client already here plus rows 17, 20 and 21.
    QCOMPARE(rijen.size(), 4);
    const Rij &k1 = rijen[1];
    QCOMPARE(k1.tekst(QStringLiteral("Achternaam")), QStringLiteral("Vries \"de Wit\""));
    // The doubled quote in the SQL literal arrives as one quote, and the semicolon stays part of
    // the text.
    QCOMPARE(k1.tekst(QStringLiteral("Aantekening")), QStringLiteral("notitie; met 'quotes'"));
    // Last year's date text is read as a date.
    QCOMPARE(k1.datum(QStringLiteral("Geboortedatum")), QDate(1950, 3, 1));
    QVERIFY(k1.waar(QStringLiteral("Gehuwd")));
    QCOMPARE(k1.tekst(QStringLiteral("Inspectie")), QStringLiteral("12"));
    // A new number here, the old one as the link to last year (not last year's own link).
    QCOMPARE(k1.geheel(QStringLiteral("Klantnr")), qint64(2));
    QCOMPARE(k1.geheel(QStringLiteral("KlantNrVorigJaar")), qint64(17));
    QCOMPARE(k1.tekst(QStringLiteral("Voorletters")), QStringLiteral("J."));
    QCOMPARE(rijen[2].tekst(QStringLiteral("Achternaam")), QStringLiteral("Zonder"));
    QVERIFY(rijen[2].isLeeg(QStringLiteral("Klantcode")));
    // Row 21 gets its own old number as the link, though its own KlantNrVorigJaar was NULL.
    QCOMPARE(rijen[3].geheel(QStringLiteral("KlantNrVorigJaar")), qint64(21));
}

void TstImporteren::mislukteKlantLaatNietsHalfs()
{
    // The store refuses one client halfway; that client leaves nothing behind, the next one
    // still imports, and the refusal is reported once, by the module, naming the client.
    maakDatabase(vorigJaar(), {KlantenVorigJaar,
                               "INSERT INTO Klanten (Klantnr, Klantcode, Achternaam) VALUES (1, 'A', 'Weigeren')",
                               "INSERT INTO Klanten (Klantnr, Klantcode, Achternaam) VALUES (2, 'B', 'Goed')"});
    // The refusal comes after the row is inserted, so an empty trace of that client afterwards
    // shows its whole write was undone.
    QVERIFY(TestOpslag::weiger(db(), QStringLiteral("Klanten"), QStringLiteral("AFTER INSERT"),
                               QStringLiteral("NEW.\"Achternaam\" = 'Weigeren'")));
    QVERIFY(dm->OpenQueryImporteren(m));
    QVERIFY(!dm->ImporteerKlantUitQuiraAdviesV(0, m));
    QVERIFY(dm->ImporteerKlantUitQuiraAdviesV(1, m));
    // Only the module reports, once, naming the refused client by its surname.
    QCOMPARE(m.teksten(), QStringList{QStringLiteral("Er is iets fout gegaan tijdens het importeren.\nKlant: Weigeren")});
    const QList<Rij> rijen = klanten();
    QCOMPARE(rijen.size(), 1);
    QCOMPARE(rijen[0].tekst(QStringLiteral("Klantcode")), QStringLiteral("B"));
    // A row that is not there imports nothing.
    QVERIFY(!dm->ImporteerKlantUitQuiraAdviesV(5, m));
}

void TstImporteren::onbereikbareDatabase_data()
{
    // Four ways last year's database cannot be used: no alias, no file, a file that is not SQLite,
    // and an SQLite file without the expected tables.
    QTest::addColumn<QString>("geval");
    QTest::newRow("geen alias") << "alias";
    QTest::newRow("geen bestand") << "bestand";
    QTest::newRow("geen database") << "tekst";
    QTest::newRow("andere database") << "vreemd";
}

void TstImporteren::onbereikbareDatabase()
{
    QFETCH(QString, geval);
    if (geval == QStringLiteral("alias"))
        Aliassen::verwijder(Aliassen::VorigJaar);
    if (geval == QStringLiteral("tekst")) {
        QFile f(vorigJaar());
        QVERIFY(f.open(QIODevice::WriteOnly));
        // 4096 bytes of plain text where an SQLite file is expected.
        f.write(QByteArray(4096, 'x'));
    }
    if (geval == QStringLiteral("vreemd"))
        maakDatabase(vorigJaar(), {QStringLiteral("CREATE TABLE Iets (a TEXT)")});
    // A consultant is stored this year so the test can show that the failed import leaves it
    // alone.
    Rij c;
    c.zet(QStringLiteral("INT_Naam"), QStringLiteral("Notariaat Hier"));
    Database::voegToe(db(), QStringLiteral("Consulent"), c);

    QVERIFY(!dm->OpenQueryImporteren(m));
    QVERIFY(dm->QueryImporteren().rijen.isEmpty());
    QVERIFY(!dm->ImporteerKlantUitQuiraAdviesV(0, m));
    QVERIFY(!dm->ImporteerConsulentUitQuiraAdviesV(m));
    // Three failing calls leave two identical connection messages, both as errors.
    QCOMPARE(m.teksten(), (QStringList{Verbinding2014, Verbinding2014}));
    QCOMPARE(m.meldingen().first().soort, Meldingen::Soort::Fout);
    QVERIFY(klanten().isEmpty());
    QCOMPARE(dm->Consulent().tekst(QStringLiteral("INT_Naam")), QStringLiteral("Notariaat Hier"));
    VreemdeTabel ib;
    // The income-tax database is not there either: reading it fails rather than giving an empty
    // table.
    QVERIFY(!QuiraIB::lees(QStringLiteral("QUIRA14"), QStringLiteral("ZOEKNAAM"), ib));
    Aliassen::zetPad(Aliassen::VorigJaar, m_map.path());
}

void TstImporteren::consulentOvernemen()
{
    // Last year's record has every field, the intermediary number too; empty flags stay empty
    // (they print), a flag that was off stays off.
    maakDatabase(vorigJaar(),
                 {"CREATE TABLE Consulent (INT_Nummer TEXT, INT_Naam TEXT, INT_Adres TEXT, INT_Postcode TEXT, "
                  "INT_Woonplaats TEXT, INT_Telefoon TEXT, ContactPersoon TEXT, ShowNaam INTEGER, ShowAdres INTEGER, "
                  "ShowPostcode INTEGER, ShowPlaats INTEGER, ShowTelefoon INTEGER, ShowContactnaam INTEGER)",
                  "INSERT INTO Consulent VALUES ('123456', 'Notariaat \"Oud\"', 'Markt 1', '1234AB', 'Utrecht', '030-1', "
                  "'Mr. A. de Boer', 1, 0, NULL, NULL, NULL, NULL)"});
    // Nothing filled in yet: no question.
    QVERIFY(dm->ImporteerConsulentUitQuiraAdviesV(m));
    // With no consultant yet, the import overwrites without asking and records no message.
    QVERIFY(m.teksten().isEmpty());
    Rij c = dm->Consulent();
    QCOMPARE(c.tekst(QStringLiteral("INT_Nummer")), QStringLiteral("123456"));
    QCOMPARE(c.tekst(QStringLiteral("INT_Naam")), QStringLiteral("Notariaat \"Oud\""));
    QVERIFY(c.waar(QStringLiteral("ShowNaam")));
    // A flag stored as 0 stays set and false, while NULL flags stay empty.
    QVERIFY(!c.isLeeg(QStringLiteral("ShowAdres")) && !c.waar(QStringLiteral("ShowAdres")));
    QVERIFY(c.isLeeg(QStringLiteral("ShowPostcode")));

    // Filled in: asked first; Cancel keeps this year's record.
    Database::voerUit(db(), QStringLiteral("UPDATE Consulent SET INT_Naam = 'Nieuw kantoor', INT_Telefoon = NULL"));
    // Cancel to the first question keeps this year's record; Ok to the second overwrites it.
    m.zetAntwoorden({Antwoord::Cancel, Antwoord::Ok});
    QVERIFY(!dm->ImporteerConsulentUitQuiraAdviesV(m));
    QCOMPARE(dm->Consulent().tekst(QStringLiteral("INT_Naam")), QStringLiteral("Nieuw kantoor"));
    QVERIFY(dm->ImporteerConsulentUitQuiraAdviesV(m));
    QCOMPARE(m.teksten(), QStringList(2, QStringLiteral("Wilt u de reeds ingevulde gegevens overschrijven ?")));
    // Overwriting updates the one record rather than adding a second.
    QCOMPARE(Database::lees(db(), QStringLiteral("Consulent")).size(), 1);
    QCOMPARE(dm->Consulent().tekst(QStringLiteral("INT_Naam")), QStringLiteral("Notariaat \"Oud\""));
    QCOMPARE(dm->Consulent().tekst(QStringLiteral("INT_Telefoon")), QStringLiteral("030-1"));
}

void TstImporteren::consulentVorigJaarOngeldig_data()
{
    QTest::addColumn<QStringList>("sql");
    QTest::addColumn<QString>("melding");
    const QString aantal = QStringLiteral("Het aantal regels in de Consulent tabel van vorig jaar is ongelijk aan 1.\n"
                                          "Het importeren wordt afgebroken.");
    const QString tabel = QStringLiteral("CREATE TABLE Consulent (INT_Nummer TEXT, INT_Naam TEXT)");
    // Without a Consulent table the database counts as unreachable; an empty table or two rows get
    // the count message.
    QTest::newRow("geen tabel") << QStringList{KlantenVorigJaar} << Verbinding2014;
    QTest::newRow("leeg") << QStringList{tabel} << aantal;
    QTest::newRow("twee regels") << QStringList{tabel, "INSERT INTO Consulent VALUES ('1', 'A')",
                                                "INSERT INTO Consulent VALUES ('2', 'B')"} << aantal;
}

void TstImporteren::consulentVorigJaarOngeldig()
{
    QFETCH(QStringList, sql);
    QFETCH(QString, melding);
    maakDatabase(vorigJaar(), sql);
    Rij c;
    c.zet(QStringLiteral("INT_Naam"), QStringLiteral("Notariaat Hier"));
    Database::voegToe(db(), QStringLiteral("Consulent"), c);
    // Any question would be answered Ok, yet only the error is recorded, so the check on last
    // year's table comes before the overwrite question.
    m.zetStandaardAntwoord(Antwoord::Ok);
    QVERIFY(!dm->ImporteerConsulentUitQuiraAdviesV(m));
    QCOMPARE(m.teksten(), QStringList{melding});
    QCOMPARE(dm->Consulent().tekst(QStringLiteral("INT_Naam")), QStringLiteral("Notariaat Hier"));
}

namespace {

// Has a BOX3 column besides the mapped ones.
const QString Belplichtige = QStringLiteral(
    "CREATE TABLE Belplichtige (EIGEN_KLANTNR TEXT, P_EIGEN_KLANTNR TEXT, CORRESP_NAAM TEXT, ZOEKNAAM TEXT, "
    "ADRES TEXT, HUISNUMMER TEXT, POSTCODE TEXT, WOONPLAATS TEXT, TEL_PRIVE TEXT, GEHUWD TEXT, GEB_DATUM TEXT, "
    "GESLACHT TEXT, SOFINUMMER TEXT, P_NAAM TEXT, P_GEBOORTEDATUM TEXT, P_GESLACHT TEXT, P_SOFINUMMER TEXT, "
    "INSPECTIECODE TEXT, P_INSPECTIECODE TEXT, BOX3 TEXT)");

} // namespace

void TstImporteren::quiraIBLezen()
{
    // Year 2014 maps to alias QUIRA14, and its connection error names that year.
    QCOMPARE(QuiraIB::aliasVoorJaar(QStringLiteral("2014")), QStringLiteral("QUIRA14"));
    QCOMPARE(QuiraIB::verbindingsFout(QStringLiteral("QUIRA14")),
             QStringLiteral("Er is iets misgegaan tijdens het openen van de\nverbinding met de Quira IB 2014 Database."));
    maakDatabase(QDir(m_map.path()).filePath(QStringLiteral("QUIRA14.sqlite")),
                 {Belplichtige, "INSERT INTO Belplichtige (EIGEN_KLANTNR, ZOEKNAAM, WOONPLAATS) VALUES ('2', 'bakker', 'Utrecht')",
                  "INSERT INTO Belplichtige (EIGEN_KLANTNR, ZOEKNAAM, WOONPLAATS) VALUES ('10', 'Aalders', 'Zwolle')",
                  "INSERT INTO Belplichtige (EIGEN_KLANTNR, ZOEKNAAM, WOONPLAATS) VALUES ('9', 'Claassen', 'Amersfoort')"});
    auto volgorde = [](const QString &kolom) {
        VreemdeTabel t;
        if (!QuiraIB::lees(QStringLiteral("QUIRA14"), kolom, t))
            return QStringList{QStringLiteral("mislukt")};
        QStringList codes;
        for (int i = 0; i < t.rijen.size(); ++i)
            codes << t.tekst(i, QStringLiteral("EIGEN_KLANTNR"));
        return codes;
    };
    // Search names are ordered without regard to case: Aalders (10), bakker (2), Claassen (9).
    QCOMPARE(volgorde(QStringLiteral("ZOEKNAAM")), (QStringList{"10", "2", "9"}));
    // A column name in lower case is still accepted: Amersfoort (9), Utrecht (2), Zwolle (10).
    QCOMPARE(volgorde(QStringLiteral("woonplaats")), (QStringList{"9", "2", "10"}));
    // The codes are text, so "10" sorts before "2".
    QCOMPARE(volgorde(QStringLiteral("EIGEN_KLANTNR")), (QStringList{"10", "2", "9"}));
    // Only the table's own columns order the list; anything else is refused, never run.
    QCOMPARE(volgorde(QStringLiteral("ZOEKNAAM; DROP TABLE Belplichtige")), QStringList{"mislukt"});
    QCOMPARE(volgorde(QStringLiteral("1")), QStringList{"mislukt"});
    // After the refused names the table is still there with all three rows.
    QCOMPARE(volgorde(QStringLiteral("ZOEKNAAM")).size(), 3);
}

void TstImporteren::quiraIBOvernemen()
{
    // A table built in memory, so the mapping is tested without a database.
    VreemdeTabel t;
    t.kolommen = QStringList{"EIGEN_KLANTNR", "P_EIGEN_KLANTNR", "CORRESP_NAAM", "ADRES", "HUISNUMMER", "POSTCODE",
                             "WOONPLAATS", "TEL_PRIVE", "GEHUWD", "GEB_DATUM", "GESLACHT", "SOFINUMMER", "P_NAAM",
                             "P_GEBOORTEDATUM", "P_GESLACHT", "P_SOFINUMMER", "INSPECTIECODE", "P_INSPECTIECODE"};
    t.rijen << QVariantList{"B1", "P1", "J. Jansen", "Dorpsstraat", "12", "1234 AB", "Utrecht", "030-1", "J", "1950-03-01",
                            "M", "111222333", "A. Jansen-Smit", "1952-12-31", "V", "123456782", "7", "8"};
    t.rijen << QVariantList{"B2", QVariant(), "K. Kok", "", "", "", "", "", "N", QVariant(), "V", "", "", "onleesbaar",
                            "", "", "", ""};

    // Dates of the form yyyy-mm-dd become the digits ddmmyyyy, and the client's birth date also
    // becomes a QDate.
    const TImportQuiraIB gewoon = QuiraIB::neemOver(t, 0, false);
    TImportQuiraIB verwacht{"B1", "J. Jansen", "Dorpsstraat", "12", "1234 AB", "Utrecht", "030-1", "01031950", "M",
                            "111222333", "J", "A. Jansen-Smit", "31121952", "V", "123456782", "7", QDate(1950, 3, 1)};
    QCOMPARE(gewoon, verwacht);
    // Swapped, the partner's code, name, date, sex, fiscal number and inspection code move to the
    // client and the taxpayer's to the partner; address, phone and marriage stay.
    const TImportQuiraIB om = QuiraIB::neemOver(t, 0, true);
    verwacht = {"P1", "A. Jansen-Smit", "Dorpsstraat", "12", "1234 AB", "Utrecht", "030-1", "31121952", "V",
                "123456782", "J", "J. Jansen", "01031950", "M", "111222333", "8", QDate(1952, 12, 31)};
    QCOMPARE(om, verwacht);
    // Swapped without a partner code: the taxpayer's own code; empty and unreadable dates stay empty.
    const TImportQuiraIB leeg = QuiraIB::neemOver(t, 1, true);
    QCOMPARE(leeg.Klantcode, QStringLiteral("B2"));
    QVERIFY(leeg.Gebdatum.isEmpty() && !leeg.GebDatumD.isValid() && leeg.P_Gebdatum.isEmpty());
    QCOMPARE(leeg.P_Naam, QStringLiteral("K. Kok"));
}

QTEST_MAIN(TstImporteren)
#include "tst_importeren.moc"
