#include "db/Aliassen.h"
#include "db/Database.h"
#include "db/DatabaseMelding.h"
#include "db/Dialect.h"
#include "db/JsonRij.h"
#include "db/ServerDatabase.h"
#include "db/StatementVoorraad.h"
#include "db/TabelBron.h"
#include "schema/Velden.h"
#include "TestOpslag.h"

#include <QJsonDocument>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QSqlError>
#include <QtTest>
#include <optional>

// Runs once per back end (see TestOpslag.h); what only one back end has is skipped on the other.
class TstDatabase : public QObject
{
    Q_OBJECT
private slots:
    void schemaCreatedAndChecked();
    void schemaRepairAddsMissingField();
    void rowsRoundTripWithTypesAndCuts();
    void autoIncNumbersExplicitAndImplicit();
    void fragmentsMeanTheSameOnBothBackEnds();
    void fragmentTranslation_data();
    void fragmentTranslation();
    void transactionRollsBackOnFault();
    void busyWorkstationGivesDutchMessage();
    void serverLockAndCollisionGiveDutchMessages();
    void uniqueCodeIndexUnlessFileHoldsDoubles();
    void notOurFileIsRefused();
    void serverPlaceIsCheckedBeforeUse();
    void scratchWorkOnServerLeavesNothing();
    void jsonMoneyIsExact();
    void writesOnlyTheDifference();
    void staleSaveIsRefused_data();
    void staleSaveIsRefused();
    void oldFileGetsRowVersions();
    void calculationRetriedAfterCollision();
    void serverFailuresByCode_data();
    void serverFailuresByCode();
    void roleWithoutRightsIsNotBusy();
    void transactionStopsAtFirstFailure();
    void reconnectsAfterServerRestart();
    void readOnlyFileIsNotForeign();
    void driverTextsBecomeDutch_data();
    void driverTextsBecomeDutch();
    void fileFailuresOnRealFilesInDutch();
    void serverLoginFailuresInDutch();
    void statementsStayPrepared();
    void manyRowsWrittenAsOneByOne();
    void positionCountedAsTheListOrders();
};

namespace {
// Whether an index of the given name exists, asked of the back end's own catalogue.
bool indexBestaat(QSqlDatabase db, const QString &naam)
{
    return Database::waarde(db, Database::opServer(db)
                                    ? "SELECT count(*) FROM pg_indexes WHERE indexname = :n AND schemaname = current_schema()"
                                    : "SELECT count(*) FROM sqlite_master WHERE type = 'index' AND name = :n",
                            {{"n", naam}})
               .toInt() == 1;
}

QSqlDatabase opent(const QString &verbinding, const QString &plaats)
{
    QString fout;
    if (!Database::open(verbinding, plaats, true, &fout))
        qFatal("%s", qPrintable(fout));
    return QSqlDatabase::database(verbinding);
}
} // namespace

void TstDatabase::schemaCreatedAndChecked()
{
    QTemporaryDir dir;
    QString fout;
    QVERIFY2(Database::open("t1", TestOpslag::nieuwePlaats(dir.path()), true, &fout), qPrintable(fout));
    QSqlDatabase db = QSqlDatabase::database("t1");
    QCOMPARE(Database::schemaVersie(db), 0);
    QVERIFY(!Database::controleerSchema(db, &fout));
    QVERIFY2(Database::maakSchema(db, &fout), qPrintable(fout));
    QVERIFY2(Database::maakSchema(db, &fout), qPrintable(fout)); // idempotent
    QVERIFY2(Database::controleerSchema(db, &fout), qPrintable(fout));
    QCOMPARE(Database::schemaVersie(db), Schema::Versie);
    // Every declared index exists under its table-qualified name.
    for (const auto &t : Schema::tabellen())
        for (const auto &i : t.indexen)
            QVERIFY2(indexBestaat(db, t.naam + '.' + i.naam), qPrintable(t.naam + '.' + i.naam));
    if (Database::opServer(db)) {
        // Names as declared, types by field kind, and an index without regard to case on lower().
        const auto type = [&](const char *tabel, const char *veld) {
            return Database::waarde(db, "SELECT format_type(atttypid, atttypmod) FROM pg_attribute "
                                        "WHERE attrelid = to_regclass(:t) AND attname = :v",
                                    {{"t", Database::aanhalen(tabel)}, {"v", veld}}).toString();
        };
        QCOMPARE(type("Klanten", "Klantcode"), QString("character varying(16)"));
        QCOMPARE(type("Klanten", "Geboortedatum"), QString("date"));
        QCOMPARE(type("Klanten", "Aantekening"), QString("text"));
        QCOMPARE(type("Klanten", "Klantnr"), QString("bigint"));
        QCOMPARE(type("Instellingen", "WettelijkeRente"), QString("bigint"));
        QCOMPARE(type("SucWoning", "rowid"), QString("bigint"));
        const QString def = Database::waarde(db, "SELECT indexdef FROM pg_indexes WHERE indexname = 'Klanten.Achternaam'").toString();
        QVERIFY2(def.contains("lower((\"Achternaam\")"), qPrintable(def));
        const QString uniek = Database::waarde(db, "SELECT indexdef FROM pg_indexes WHERE indexname = 'Klanten.KlantcodeUniek'").toString();
        QVERIFY2(uniek.startsWith("CREATE UNIQUE INDEX") && uniek.contains(" WHERE "), qPrintable(uniek));
    }
    db = QSqlDatabase();
    Database::sluit("t1");
}

// A database from before a field was declared gets the field on repair; its rows stay.
void TstDatabase::schemaRepairAddsMissingField()
{
    QTemporaryDir dir;
    QString fout;
    QSqlDatabase db = opent("r1", TestOpslag::nieuwePlaats(dir.path()));
    QVERIFY2(Database::maakSchema(db, &fout), qPrintable(fout));
    Rij k(Tabellen::Klanten);
    k.zet(Veld::Klanten::Achternaam, "Bakker");
    const qint64 nr = Database::voegToe(db, "Klanten", k);
    Database::voerUit(db, "ALTER TABLE Klanten DROP COLUMN Email");
    QVERIFY(!Database::controleerSchema(db, &fout));
    QVERIFY2(fout.contains("Email"), qPrintable(fout));
    QVERIFY2(Database::maakSchema(db, &fout), qPrintable(fout));
    QVERIFY2(Database::controleerSchema(db, &fout), qPrintable(fout));
    Rij terug = Database::lees(db, "Klanten").value(0);
    QCOMPARE(terug.geheel(Veld::Klanten::Klantnr), nr);
    QCOMPARE(terug.tekst(Veld::Klanten::Achternaam), QString("Bakker"));
    terug.zet(Veld::Klanten::Email, "a@b.nl");
    Database::werkBij(db, "Klanten", terug);
    QCOMPARE(Database::lees(db, "Klanten").value(0).tekst(Veld::Klanten::Email), QString("a@b.nl"));
    db = QSqlDatabase();
    Database::sluit("r1");
}

// The AutoInc key equals the row id on both back ends: numbered on, past any value given.
void TstDatabase::autoIncNumbersExplicitAndImplicit()
{
    QString fout;
    QSqlDatabase db = opent("a1", TestOpslag::nieuwePlaats());
    QVERIFY(Database::maakSchema(db, &fout));
    const auto klant = [&](std::optional<qint64> nr) {
        Rij k(Tabellen::Klanten);
        if (nr)
            k.zet(Veld::Klanten::Klantnr, *nr);
        k.zet(Veld::Klanten::Achternaam, "K");
        return Database::voegToe(db, "Klanten", k);
    };
    const struct { std::optional<qint64> gegeven; qint64 verwacht; } gevallen[] = {
        {{}, 1}, {{}, 2}, {100, 100}, {{}, 101}, {50, 50}, {{}, 102},
    };
    for (const auto &g : gevallen)
        QCOMPARE(klant(g.gegeven), g.verwacht);
    QVERIFY_THROWS_EXCEPTION(DatabaseFout, klant(100)); // a taken number stays taken
    const auto rijen = Database::lees(db, "Klanten");
    QCOMPARE(rijen.size(), 6);
    for (const Rij &r : rijen)
        QCOMPARE(r.geheel(Veld::Klanten::Klantnr), r.rowid());
    db = QSqlDatabase();
    Database::sluit("a1");
}

// Where clauses and orders written once answer alike on both back ends: names in any case,
// LIKE without regard to case, COLLATE NOCASE, a parameter named like a field.
void TstDatabase::fragmentsMeanTheSameOnBothBackEnds()
{
    QString fout;
    QSqlDatabase db = opent("f1", TestOpslag::nieuwePlaats());
    QVERIFY(Database::maakSchema(db, &fout));
    for (const char *naam : {"de Vries", "Bakker", "achterberg", "Zwart"}) {
        Rij k(Tabellen::Klanten);
        k.zet(Veld::Klanten::Achternaam, naam);
        k.zet(Veld::Klanten::Woonplaats, "Delft");
        Database::voegToe(db, "Klanten", k);
    }
    const auto namen = [&](const QString &waar, const QVariantMap &p, const QString &volgorde) {
        QStringList uit;
        for (const Rij &r : Database::lees(db, "klanten", waar, p, volgorde))
            uit << r.tekst(Veld::Klanten::Achternaam);
        return uit;
    };
    QCOMPARE(namen({}, {}, "Achternaam COLLATE NOCASE"), QStringList({"achterberg", "Bakker", "de Vries", "Zwart"}));
    QCOMPARE(namen({}, {}, "achternaam collate nocase DESC, KLANTNR"), QStringList({"Zwart", "de Vries", "Bakker", "achterberg"}));
    QCOMPARE(namen("Achternaam LIKE :p", {{"p", "A%"}}, "klantnr"), QStringList({"achterberg"}));
    QCOMPARE(namen("WOONPLAATS = :Woonplaats AND lower(Achternaam) LIKE '%r%'", {{"Woonplaats", "Delft"}}, {}),
             QStringList({"de Vries", "Bakker", "achterberg", "Zwart"}));
    QCOMPARE(namen("ifnull(Voorletters, 'x') = 'x' AND \"achternaam\" = :a", {{"a", "Bakker"}}, {}), QStringList({"Bakker"}));
    QCOMPARE(Database::waarde(db, "SELECT count(*) FROM Klanten WHERE klantnr > :Klantnr", {{"Klantnr", 2}}).toInt(), 2);
    // A yes/no and a date bound as parameters compare with what was stored for them.
    Rij gehuwd = Database::lees(db, "Klanten").value(1);
    gehuwd.zet(Veld::Klanten::Gehuwd, true);
    gehuwd.zet(Veld::Klanten::Geboortedatum, QDate(1950, 1, 31));
    Database::werkBij(db, "Klanten", gehuwd);
    QCOMPARE(namen("Gehuwd = :g AND Geboortedatum = :d", {{"g", true}, {"d", QDate(1950, 1, 31)}}, {}), QStringList({"Bakker"}));
    db = QSqlDatabase();
    Database::sluit("f1");
}

void TstDatabase::fragmentTranslation_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("tabel");
    QTest::addColumn<QString>("server");
    QTest::newRow("bare names quoted as declared") << "klantnr = :KlantNr AND Jaar = 3" << "SucAlgemeen"
                                                   << "\"KlantNr\" = :KlantNr AND \"Jaar\" = 3";
    QTest::newRow("the table's own spelling first") << "KlantNr = 1" << "Klanten" << "\"Klantnr\" = 1";
    QTest::newRow("tables named in the statement") << "DELETE FROM Klanten WHERE KLANTNR = :k" << ""
                                                   << "DELETE FROM \"Klanten\" WHERE \"Klantnr\" = :k";
    QTest::newRow("exact spelling of a later table wins")
        << "SELECT count(*) FROM SucTotaal WHERE KlantNr NOT IN (SELECT \"Klantnr\" FROM Klanten)" << ""
        << "SELECT count(*) FROM \"SucTotaal\" WHERE \"KlantNr\" NOT IN (SELECT \"Klantnr\" FROM \"Klanten\")";
    QTest::newRow("quoted name in another case") << "SELECT \"sofinummer\" FROM \"klanten\"" << ""
                                                 << "SELECT \"Sofinummer\" FROM \"Klanten\"";
    QTest::newRow("literals, comments and unknown words alone")
        << "Achternaam = 'Achternaam \"x\" ''Jaar'' y' -- Achternaam\nAND rowid = x.y" << "Klanten"
        << "\"Achternaam\" = 'Achternaam \"x\" ''Jaar'' y' -- Achternaam\nAND rowid = x.y";
    QTest::newRow("collate nocase on a name") << "Achternaam COLLATE NOCASE, k.Woonplaats collate nocase DESC" << "Klanten"
                                              << "lower(\"Achternaam\"), lower(k.\"Woonplaats\") DESC";
    QTest::newRow("collate nocase on an expression") << "ifnull(Achternaam, '') COLLATE NOCASE = :p COLLATE NOCASE" << "Klanten"
                                                     << "lower(coalesce(\"Achternaam\", '')) = lower(:p)";
    QTest::newRow("like, not like") << "Achternaam NOT LIKE :a OR Woonplaats like 'D%'" << "Klanten"
                                    << "\"Achternaam\" NOT ILIKE :a OR \"Woonplaats\" ILIKE 'D%'";
    QTest::newRow("functions and casts are not names") << "max(Jaar) + CAST(x AS bigint) + y::text" << "SucAlgemeen"
                                                       << "max(\"Jaar\") + CAST(x AS bigint) + y::text";
    QTest::newRow("a table before its field list") << "INSERT INTO SchGegevens (NrX, Categorie) VALUES (:n, 1)" << ""
                                                   << "INSERT INTO \"SchGegevens\" (\"NrX\", \"Categorie\") VALUES (:n, 1)";
}

// What the server is sent for a statement written for the file (a pure function: run on both).
void TstDatabase::fragmentTranslation()
{
    QFETCH(QString, sql);
    QFETCH(QString, tabel);
    QFETCH(QString, server);
    const Schema::Tabel *t = tabel.isEmpty() ? nullptr : Schema::tabel(tabel);
    QVERIFY(tabel.isEmpty() || t);
    QCOMPARE(Dialect::vertaal(sql, t), server);
    QCOMPARE(Dialect::vertaal(server, t), server); // translating twice changes nothing more
}

void TstDatabase::rowsRoundTripWithTypesAndCuts()
{
    QString fout;
    QVERIFY(Database::open("t2", TestOpslag::nieuwePlaats(), true, &fout));
    QSqlDatabase db = QSqlDatabase::database("t2");
    QVERIFY(Database::maakSchema(db, &fout));
    Rij k;
    k.zet("Klantcode", QString("AB\"12'; DROP TABLE Klanten; --xxxxxxxx")); // cut to 16
    k.zet("Achternaam", QString("Jansen"));
    k.zet("Geboortedatum", QDate(1945, 2, 28));
    k.zet("Gehuwd", true);
    k.zet("Voorletters", QString()); // empty text is stored as null
    const qint64 nr = Database::voegToe(db, "Klanten", k);
    QVERIFY(nr > 0);
    const auto rijen = Database::lees(db, "Klanten.db", "Klantcode = :c", {{"c", "AB\"12'; DROP TAB"}});
    QCOMPARE(rijen.size(), 1);
    QCOMPARE(rijen[0].geheel("Klantnr"), nr);
    QCOMPARE(rijen[0].tekst("Klantcode"), QString("AB\"12'; DROP TAB"));
    QCOMPARE(rijen[0].datum("Geboortedatum"), QDate(1945, 2, 28));
    QVERIFY(rijen[0].waar("Gehuwd"));
    QVERIFY(rijen[0].isLeeg("Voorletters"));
    QVERIFY(rijen[0].isLeeg("Overlijdensdatum"));

    Rij inst;
    inst.zet("WettelijkeRente", Currency::fromRaw(-19804));
    Database::voegToe(db, "Instellingen", inst);
    Rij terug = Database::lees(db, "Instellingen").first();
    QCOMPARE(terug.bedrag("WettelijkeRente").raw(), qint64(-19804));
    terug.zet("WettelijkeRente", Currency::fromEuros(3));
    Database::werkBij(db, "Instellingen", terug);
    QCOMPARE(Database::lees(db, "Instellingen").first().bedrag("WettelijkeRente"), Currency::fromEuros(3));
    db = QSqlDatabase();
    Database::sluit("t2");
}

void TstDatabase::transactionRollsBackOnFault()
{
    QString fout;
    QVERIFY(Database::open("t3", TestOpslag::nieuwePlaats(), true, &fout));
    QSqlDatabase db = QSqlDatabase::database("t3");
    QVERIFY(Database::maakSchema(db, &fout));
    try {
        Transactie buiten(db);
        Rij k;
        k.zet("Achternaam", QString("A"));
        Database::voegToe(db, "Klanten", k);
        {
            Transactie binnen(db);
            Database::voegToe(db, "Klanten", k);
            binnen.commit();
        }
        Database::voerUit(db, "UPDATE \"Geen\" SET x = 1");
        buiten.commit();
        QFAIL("a bad statement must throw");
    } catch (const DatabaseFout &) {
    }
    QCOMPARE(Database::waarde(db, "SELECT count(*) FROM \"Klanten\"").toInt(), 0);
    db = QSqlDatabase();
    Database::sluit("t3");
}

void TstDatabase::busyWorkstationGivesDutchMessage()
{
    // Two connections on one file stand for two workstations. While one holds a transaction,
    // the other waits its busy time-out and then gets the Dutch message, not the driver's text;
    // once the first is done, the second writes.
    if (TestOpslag::opServer())
        QSKIP("the file's write lock; the server's row locks are tested below");
    QTemporaryDir dir;
    QString fout;
    QVERIFY2(Database::open("b1", dir.path(), true, &fout), qPrintable(fout));
    QVERIFY2(Database::open("b2", dir.path(), false, &fout), qPrintable(fout));
    QSqlDatabase een = QSqlDatabase::database("b1");
    QSqlDatabase twee = QSqlDatabase::database("b2");
    QVERIFY(Database::maakSchema(een, &fout));
    Database::voerUit(twee, "PRAGMA busy_timeout = 200");
    Rij k(Tabellen::Klanten);
    k.zet("Achternaam", QString("A"));
    {
        Transactie t(een);
        Database::voegToe(een, "Klanten", k);
        QElapsedTimer klok;
        klok.start();
        try {
            Transactie t2(twee);
            QFAIL("the second workstation must not get the write lock");
        } catch (const DatabaseFout &e) {
            QCOMPARE(e.tekst(), Database::BezetTekst);
        }
        QVERIFY(klok.elapsed() >= 150); // it waited
        t.commit();
    }
    {
        Transactie t2(twee);
        Database::voegToe(twee, "Klanten", k);
        t2.commit();
    }
    QCOMPARE(Database::waarde(een, "SELECT count(*) FROM \"Klanten\"").toInt(), 2);
    een = twee = QSqlDatabase();
    Database::sluit("b1");
    Database::sluit("b2");
}

// Two connections stand for two workstations on one server database.
void TstDatabase::serverLockAndCollisionGiveDutchMessages()
{
    if (!TestOpslag::opServer())
        QSKIP("server only; the file's lock is tested above");
    const QString plaats = TestOpslag::nieuwePlaats();
    QString fout;
    QSqlDatabase een = opent("s1", plaats), twee = opent("s2", plaats);
    QVERIFY(Database::maakSchema(een, &fout));
    Rij k(Tabellen::Klanten);
    k.zet(Veld::Klanten::Achternaam, "A");
    k.zetRowid(Database::voegToe(een, "Klanten", k));

    // A row the other holds is waited for (here briefly), then the Dutch message.
    Database::voerUit(twee, "SET lock_timeout = '200ms'");
    {
        Transactie t(een);
        Database::werkBij(een, "Klanten", k);
        QElapsedTimer klok;
        klok.start();
        try {
            Transactie t2(twee);
            Database::werkBij(twee, "Klanten", k);
            QFAIL("the row is held by the first workstation");
        } catch (const DatabaseFout &e) {
            QCOMPARE(e.tekst(), Database::BezetTekst);
        }
        QVERIFY(klok.elapsed() >= 150);
        t.commit();
    }
    { // once released, the second writes
        Transactie t2(twee);
        Database::werkBij(twee, "Klanten", k);
        t2.commit();
    }

    // A serializable transaction that read a row another then changed cannot write it: the
    // server breaks it off, reported as a collision that may be run again.
    Database::voerUit(een, "BEGIN ISOLATION LEVEL SERIALIZABLE");
    QCOMPARE(Database::lees(een, "Klanten").size(), 1);
    k.zet(Veld::Klanten::Achternaam, "B");
    Database::werkBij(twee, "Klanten", k);
    k.zet(Veld::Klanten::Achternaam, "C");
    try {
        Database::werkBij(een, "Klanten", k);
        QFAIL("the second write must be refused");
    } catch (const BotsingFout &e) {
        QCOMPARE(e.tekst(), Database::GelijktijdigTekst);
    }
    Database::voerUit(een, "ROLLBACK");
    QCOMPARE(Database::lees(een, "Klanten").value(0).tekst(Veld::Klanten::Achternaam), QString("B"));
    een = twee = QSqlDatabase();
    Database::sluit("s1");
    Database::sluit("s2");
}

void TstDatabase::uniqueCodeIndexUnlessFileHoldsDoubles()
{
    QString fout;
    QVERIFY(Database::open("u1", TestOpslag::nieuwePlaats(), true, &fout));
    QSqlDatabase db = QSqlDatabase::database("u1");
    QVERIFY(Database::maakSchema(db, &fout));
    const auto klant = [&](const QVariant &code) {
        Rij k(Tabellen::Klanten);
        k.zet("Klantcode", code);
        Database::voegToe(db, "Klanten", k);
    };
    // Empty codes are no codes: any number of them; a code differing only in case is another code.
    klant(QString());
    klant(QString());
    klant(QString("ab\"1"));
    klant(QString("AB\"1"));
    // Refused by the index itself (as when another workstation stored it just before): in Dutch.
    try {
        klant(QString("ab\"1"));
        QFAIL("a second equal code was stored");
    } catch (const DubbelFout &e) {
        QCOMPARE(e.tekst(), DubbelFout::Tekst);
    }

    // A file from before the index, already holding a double, still opens and is repaired
    // otherwise; the index is left out rather than failing the whole file.
    Database::voerUit(db, "DROP INDEX \"Klanten.KlantcodeUniek\"");
    klant(QString("ab\"1"));
    QVERIFY2(Database::maakSchema(db, &fout), qPrintable(fout));
    QVERIFY(!indexBestaat(db, "Klanten.KlantcodeUniek"));
    QVERIFY(Database::controleerSchema(db, &fout));
    db = QSqlDatabase();
    Database::sluit("u1");
}

void TstDatabase::notOurFileIsRefused()
{
    if (TestOpslag::opServer())
        QSKIP("files only");
    QTemporaryDir dir;
    QFile f(dir.filePath(Database::BestandsNaam));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(4096, 'x'));
    f.close();
    QString fout;
    QVERIFY(!Database::open("t4", dir.path(), false, &fout));
    QVERIFY(fout.contains("geen database"));
    QVERIFY(!Database::open("t5", dir.filePath("bestaat-niet"), true, &fout));
    QVERIFY(fout.contains("bestaat niet"));
    Database::sluit("t4");
    Database::sluit("t5");
}

void TstDatabase::serverPlaceIsCheckedBeforeUse()
{
    if (!TestOpslag::opServer())
        QSKIP("server only");
    const QUrl url(TestOpslag::nieuwePlaats());
    QString fout;
    QVERIFY(Database::isServer(url.toString()));
    QVERIFY(!Database::isServer("/srv/quira"));
    QUrl onbekend = url;
    onbekend.setPath("/bestaat_niet");
    QVERIFY(!Database::open("p1", onbekend.toString(), true, &fout));
    QVERIFY2(fout.startsWith("De database \"bestaat_niet\" bestaat niet op de server"), qPrintable(fout));
    QUrl metWachtwoord = url;
    metWachtwoord.setPassword("geheim");
    QVERIFY(!Database::open("p2", metWachtwoord.toString(), true, &fout));
    QVERIFY2(fout.contains("wachtwoord") && !fout.contains("geheim"), qPrintable(fout));
    QVERIFY(!Database::open("p3", "postgresql://server/", true, &fout));
    QVERIFY2(fout.contains("ontbreekt de naam van de database"), qPrintable(fout));
    QVERIFY2(Database::open("p4", url.toString(), false, &fout), qPrintable(fout));
    QVERIFY(Database::opServer(QSqlDatabase::database("p4")));
    for (const char *v : {"p1", "p2", "p3", "p4"})
        Database::sluit(v);
}

// The command line's scratch database, when put on a server, does its work there and leaves
// no table, row or schema behind.
void TstDatabase::scratchWorkOnServerLeavesNothing()
{
    if (!TestOpslag::opServer())
        QSKIP("server only");
    const QString plaats = TestOpslag::nieuwePlaats();
    Database::zetRekenplaats(plaats);
    QString fout;
    qint64 nr = 0;
    const bool ok = Database::metGeheugenDatabase([&](QSqlDatabase db) {
        Rij k(Tabellen::Klanten);
        k.zet(Veld::Klanten::Achternaam, "Kladblok");
        nr = Database::voegToe(db, "Klanten", k);
        return Database::lees(db, "Klanten", "Achternaam = :a", {{"a", "Kladblok"}}).size() == 1;
    }, fout);
    QVERIFY2(ok, qPrintable(fout));
    QCOMPARE(nr, 1);
    // A failure inside is reported, and leaves nothing either.
    QVERIFY(!Database::metGeheugenDatabase([&](QSqlDatabase db) {
        Database::voerUit(db, "UPDATE Klanten SET Bestaatniet = 1");
        return true;
    }, fout));
    QVERIFY(!fout.isEmpty());
    Database::zetRekenplaats({});
    QSqlDatabase db = opent("k1", plaats);
    QCOMPARE(Database::waarde(db, "SELECT count(*) FROM pg_namespace WHERE nspname LIKE 'quira%'").toInt(), 0);
    QCOMPARE(Database::waarde(db, "SELECT count(*) FROM pg_tables WHERE schemaname NOT IN ('pg_catalog', 'information_schema')").toInt(), 0);
    db = QSqlDatabase();
    Database::sluit("k1");
}

void TstDatabase::jsonMoneyIsExact()
{
    Rij r;
    QString fout;
    QJsonObject in = QJsonDocument::fromJson(R"({"WettelijkeRente": 1.9804, "DatumLinksRechts": 2})").object();
    QVERIFY2(JsonRij::naarRij("Instellingen", in, r, &fout), qPrintable(fout));
    QCOMPARE(r.bedrag("WettelijkeRente").raw(), qint64(19804));
    const QByteArray out = QJsonDocument(JsonRij::vanRij("Instellingen", r)).toJson(QJsonDocument::Compact);
    QVERIFY2(out.contains("\"WettelijkeRente\":1.9804"), out.constData());
    QVERIFY2(out.contains("\"MargeLinksAdreslabel\":null"), out.constData());
    // Small and large amounts are written positionally, never in exponent form.
    QJsonObject klein{{"a", JsonRij::bedragWaarde(Currency::fromRaw(1))}, {"b", JsonRij::bedragWaarde(Currency::fromRaw(-5))},
                      {"c", JsonRij::bedragWaarde(Currency::fromEuros(12345678901))}, {"d", "x\"y"}};
    QCOMPARE(JsonRij::schrijf(klein), QByteArray("{\"a\":0.0001,\"b\":-0.0005,\"c\":12345678901,\"d\":\"x\\\"y\"}"));
    QJsonObject bad = QJsonDocument::fromJson(R"({"WettelijkeRente": 1.00001})").object();
    QVERIFY(!JsonRij::naarRij("Instellingen", bad, r, &fout));
    QJsonObject unknown = QJsonDocument::fromJson(R"({"Bestaatniet": 1})").object();
    QVERIFY(!JsonRij::naarRij("Instellingen", unknown, r, &fout));
    QVERIFY(fout.contains("Bestaatniet"));
}


// The one write path: rows as read against rows as they are now.
void TstDatabase::writesOnlyTheDifference()
{
    namespace W = Veld::SucWoning;
    QString fout;
    QVERIFY(Database::open("t6", TestOpslag::nieuwePlaats(), true, &fout));
    QSqlDatabase db = QSqlDatabase::database("t6");
    QVERIFY(Database::maakSchema(db, &fout));
    auto woning = [](const char *adres) {
        Rij r(Tabellen::SucWoning);
        r.zet(W::KlantNr, 7);
        r.zet(W::Adres, adres);
        r.zet(W::Bedrag, Currency::fromEuros(100));
        return r;
    };
    for (const char *a : {"Dorpsstraat 1", "Kerkpad 2", "Molenweg 3"})
        Database::voegToe(db, "SucWoning", woning(a));
    const auto leesAlles = [&] { return Database::lees(db, "SucWoning", "KlantNr = 7"); };
    // Rows written so far; on the server counted within the transaction below.
    const auto wijzigingen = [&] {
        return Database::waarde(db, Database::opServer(db)
                                        ? "SELECT coalesce(sum(n_tup_ins + n_tup_upd + n_tup_del), 0) FROM pg_stat_xact_user_tables"
                                        : "SELECT total_changes()").toLongLong();
    };
    Transactie t(db);
    const QList<Rij> voor = leesAlles();

    // Nothing changed: nothing is written.
    QList<Rij> na = voor;
    qint64 eerder = wijzigingen();
    Database::schrijfVerschil(db, "SucWoning", voor, na, {{"KlantNr", 7}});
    QCOMPARE(wijzigingen(), eerder);

    // Another workstation changes the first row's amount after this one read it: the save,
    // though it touches another field of that row, is refused whole and nothing of it stays.
    Rij ander(Tabellen::SucWoning);
    ander.zetRowid(voor[0].rowid());
    ander.zet(W::Bedrag, Currency::fromEuros(99));
    Database::werkBij(db, "SucWoning", ander);
    const auto bewerk = [](const QList<Rij> &gelezen) {
        QList<Rij> rijen = gelezen;
        rijen[0].zet(W::Plaats, "Utrecht");  // changed here
        rijen.removeAt(1);                   // removed here
        Rij nieuw(Tabellen::SucWoning);      // added here, without its client
        nieuw.zet(W::Adres, "Nieuwe Laan 4");
        rijen.append(nieuw);
        return rijen;
    };
    na = bewerk(voor);
    try {
        Transactie t(db);
        Database::schrijfVerschil(db, "SucWoning", voor, na, {{"KlantNr", 7}});
        QFAIL("a row changed elsewhere must not be overwritten");
    } catch (const GewijzigdFout &) {
    }
    QCOMPARE(leesAlles().size(), 3);
    QVERIFY(leesAlles()[0].isLeeg(W::Plaats));

    // Read again, the same edits are written: only what changed here.
    const QList<Rij> opnieuw = leesAlles();
    na = bewerk(opnieuw);
    eerder = wijzigingen();
    Database::schrijfVerschil(db, "SucWoning", opnieuw, na, {{"KlantNr", 7}});
    QCOMPARE(wijzigingen() - eerder, 3); // one update, one delete, one insert

    const QList<Rij> nu = leesAlles();
    QCOMPARE(nu.size(), 3);
    QCOMPARE(nu[0].tekst(W::Plaats), QStringLiteral("Utrecht"));
    QCOMPARE(nu[0].bedrag(W::Bedrag), Currency::fromEuros(99)); // the other change is kept
    QCOMPARE(nu[1].tekst(W::Adres), QStringLiteral("Molenweg 3"));
    QCOMPARE(nu[2].tekst(W::Adres), QStringLiteral("Nieuwe Laan 4"));
    QCOMPARE(nu[2].geheel(W::KlantNr), 7);
    QCOMPARE(na[2].rowid(), nu[2].rowid()); // the new row knows its place
    t.commit();

    // A single header row without a row id is inserted, with its auto-increment key handed back.
    Rij alg(Tabellen::SchAlgemeen);
    alg.zet(Veld::SchAlgemeen::DatumSchenking, QDate(2015, 3, 1));
    Database::schrijfVerschil(db, "SchAlgemeen", Rij(), alg, {{"KlantNr", 7}});
    QVERIFY(alg.rowid() > 0);
    QCOMPARE(alg.geheel(Veld::SchAlgemeen::Nr), alg.rowid());
    QCOMPARE(Database::lees(db, "SchAlgemeen").first().geheel(Veld::SchAlgemeen::KlantNr), 7);
    db = QSqlDatabase();
    Database::sluit("t6");
}

void TstDatabase::staleSaveIsRefused_data()
{
    QTest::addColumn<QString>("elders");  // what the other workstation did after this one read
    QTest::addColumn<QString>("hier");    // what this one then saves
    QTest::addColumn<bool>("geweigerd");
    QTest::newRow("changed, then changed here") << "wijzig" << "wijzig" << true;
    QTest::newRow("changed, then removed here") << "wijzig" << "verwijder" << true;
    QTest::newRow("removed, then changed here") << "verwijder" << "wijzig" << true;
    QTest::newRow("removed, then removed here") << "verwijder" << "verwijder" << false;
    QTest::newRow("other row changed") << "wijzig ander" << "wijzig" << false;
    QTest::newRow("other row changed, removed here") << "wijzig ander" << "verwijder" << false;
    QTest::newRow("nothing") << "" << "wijzig" << false;
}

void TstDatabase::staleSaveIsRefused()
{
    // Two connections on one file stand for two workstations.
    namespace K = Veld::Klanten;
    QFETCH(QString, elders);
    QFETCH(QString, hier);
    QFETCH(bool, geweigerd);
    QTemporaryDir dir;
    const QString plaats = TestOpslag::nieuwePlaats(dir.path());
    QString fout;
    QVERIFY2(Database::open("v1", plaats, true, &fout), qPrintable(fout));
    QVERIFY2(Database::open("v2", plaats, false, &fout), qPrintable(fout));
    QSqlDatabase een = QSqlDatabase::database("v1");
    QSqlDatabase twee = QSqlDatabase::database("v2");
    QVERIFY(Database::maakSchema(een, &fout));
    for (const char *naam : {"Aalders", "Bakker"}) {
        Rij k(Tabellen::Klanten);
        k.zet(K::Achternaam, naam);
        Database::voegToe(een, "Klanten", k);
    }
    const QList<Rij> gelezen = Database::lees(een, "Klanten");
    QCOMPARE(gelezen[0].versie(), 0);

    QList<Rij> daar = Database::lees(twee, "Klanten");
    QList<Rij> daarNa = daar;
    if (elders == "wijzig")
        daarNa[0].zet(K::Woonplaats, "Zwolle");
    else if (elders == "wijzig ander")
        daarNa[1].zet(K::Woonplaats, "Zwolle");
    else if (elders == "verwijder")
        daarNa.removeAt(0);
    Database::schrijfVerschil(twee, "Klanten", daar, daarNa);

    QList<Rij> na = gelezen;
    if (hier == "wijzig")
        na[0].zet(K::Achternaam, "Aa");
    else
        na.removeAt(0);
    bool weigering = false;
    try {
        Transactie t(een);
        Database::schrijfVerschil(een, "Klanten", gelezen, na);
        t.commit();
    } catch (const GewijzigdFout &e) {
        weigering = true;
        QCOMPARE(e.tekst(), QStringLiteral("Deze gegevens zijn intussen door een andere gebruiker gewijzigd. "
                                           "De nieuwste gegevens worden getoond."));
    }
    QCOMPARE(weigering, geweigerd);
    const QList<Rij> nu = Database::lees(twee, "Klanten");
    if (geweigerd) {
        // The other workstation's state stands as it left it.
        QCOMPARE(nu.size(), daarNa.size());
        for (int i = 0; i < nu.size(); ++i) {
            QCOMPARE(nu[i].rowid(), daarNa[i].rowid());
            QCOMPARE(nu[i].tekst(K::Achternaam), daarNa[i].tekst(K::Achternaam));
            QCOMPARE(nu[i].tekst(K::Woonplaats), daarNa[i].tekst(K::Woonplaats));
        }
    } else if (hier == "wijzig") {
        QCOMPARE(nu[0].tekst(K::Achternaam), QStringLiteral("Aa"));
        // The saved row carries its new version: saving it again from here is no conflict.
        QCOMPARE(na[0].versie(), nu[0].versie());
        QList<Rij> weer = na;
        weer[0].zet(K::Woonplaats, "Ede");
        Database::schrijfVerschil(een, "Klanten", na, weer);
        QCOMPARE(Database::lees(twee, "Klanten")[0].tekst(K::Woonplaats), QStringLiteral("Ede"));
    } else {
        QCOMPARE(nu.size(), 1);
        QCOMPARE(nu[0].tekst(K::Achternaam), QStringLiteral("Bakker"));
    }
    een = twee = QSqlDatabase();
    Database::sluit("v1");
    Database::sluit("v2");
}

void TstDatabase::oldFileGetsRowVersions()
{
    // A file written before rows had versions is not accepted as whole until it is repaired;
    // the repair keeps its rows and starts them at version 0.
    QString fout;
    QVERIFY(Database::open("o1", ":memory:", true, &fout));
    QSqlDatabase db = QSqlDatabase::database("o1");
    QVERIFY(Database::maakSchema(db, &fout));
    Rij k(Tabellen::Klanten);
    k.zet(Veld::Klanten::Achternaam, "Oud");
    Database::voegToe(db, "Klanten", k);
    Database::voerUit(db, "ALTER TABLE \"Klanten\" DROP COLUMN \"rijversie\"");
    QVERIFY(!Database::controleerSchema(db, &fout));
    QCOMPARE(fout, QStringLiteral("Het veld \"rijversie\" ontbreekt in de tabel \"Klanten\"."));
    QVERIFY2(Database::maakSchema(db, &fout), qPrintable(fout));
    QVERIFY2(Database::controleerSchema(db, &fout), qPrintable(fout));
    const QList<Rij> rijen = Database::lees(db, "Klanten");
    QCOMPARE(rijen.size(), 1);
    QCOMPARE(rijen[0].tekst(Veld::Klanten::Achternaam), QStringLiteral("Oud"));
    QCOMPARE(rijen[0].versie(), 0);
    db = QSqlDatabase();
    Database::sluit("o1");
}

void TstDatabase::calculationRetriedAfterCollision()
{
    // A calculation reads a row and writes it back raised by one, as the return calculations do.
    // On a server another workstation may commit a change to that row between the read and the
    // write: the calculation is then broken off and run again from the start on the new state,
    // never refused as if a user had overwritten it. On a file the write lock keeps the other out.
    namespace K = Veld::Klanten;
    QTemporaryDir dir;
    const QString plaats = TestOpslag::nieuwePlaats(dir.path());
    QString fout;
    QVERIFY2(Database::open("m1", plaats, true, &fout), qPrintable(fout));
    QVERIFY2(Database::open("m2", plaats, false, &fout), qPrintable(fout));
    QSqlDatabase een = QSqlDatabase::database("m1"), twee = QSqlDatabase::database("m2");
    QVERIFY(Database::maakSchema(een, &fout));
    Rij k(Tabellen::Klanten);
    k.zet(K::KlantNrVorigJaar, 0);
    Database::voegToe(een, "Klanten", k);
    const bool server = Database::opServer(een);
    const auto tel = [](QSqlDatabase db, int erbij) {
        const Rij r = Database::lees(db, "Klanten").first();
        Rij na = r;
        na.zet(K::KlantNrVorigJaar, r.geheel(K::KlantNrVorigJaar) + erbij);
        Database::schrijfVerschil(db, "Klanten", r, na);
    };
    const auto stand = [&] { return Database::lees(twee, "Klanten").first().geheel(K::KlantNrVorigJaar); };

    int pogingen = 0;
    Database::metHerhaling(een, [&] {
        ++pogingen;
        const Rij gelezen = Database::lees(een, "Klanten").first();
        if (server && pogingen == 1)
            tel(twee, 10);
        Rij na = gelezen;
        na.zet(K::KlantNrVorigJaar, gelezen.geheel(K::KlantNrVorigJaar) + 1);
        Database::schrijfVerschil(een, "Klanten", gelezen, na);
    });
    QCOMPARE(pogingen, server ? 2 : 1);
    QCOMPARE(stand(), server ? 11 : 1);

    // Inside a caller's transaction it is part of that one: it goes when that one rolls back.
    {
        Transactie buiten(een);
        Database::metHerhaling(een, [&] { tel(een, 100); });
    }
    QCOMPARE(stand(), server ? 11 : 1);

    if (server) {
        // A collision every time: after a few runs the Dutch message, and nothing stored.
        pogingen = 0;
        try {
            Database::metHerhaling(een, [&] {
                ++pogingen;
                Database::lees(een, "Klanten");
                tel(twee, 10);
                tel(een, 1000);
            });
            QFAIL("a calculation that always collides must give up");
        } catch (const BotsingFout &e) {
            QCOMPARE(e.tekst(), Database::GelijktijdigTekst);
        }
        QVERIFY(pogingen > 1);
        QCOMPARE(stand(), 11 + 10 * pogingen);
    }
    een = twee = QSqlDatabase();
    Database::sluit("m1");
    Database::sluit("m2");
}

// Every failure a server reports is told apart by its SQLSTATE, never by SQLite's numbers.
void TstDatabase::serverFailuresByCode_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("tekst"); // the server's or client library's own words
    QTest::addColumn<QString>("verwacht"); // the start of the Dutch sentence; empty: none of ours
    QTest::newRow("no privilege (ends in 5, as SQLite's busy)") << "42501" << "permission denied for table Klanten"
                                                               << Database::GeenRechtTekst;
    QTest::newRow("lock time-out") << "55P03" << "canceling statement due to lock timeout" << Database::BezetTekst;
    QTest::newRow("serialization") << "40001" << "could not serialize access" << Database::GelijktijdigTekst;
    QTest::newRow("deadlock") << "40P01" << "deadlock detected" << Database::WachtenOpElkaarTekst;
    QTest::newRow("connection failure") << "08006" << "connection failure" << Database::VerbindingWegTekst;
    QTest::newRow("administrator shut down") << "57P01" << "terminating connection due to administrator command"
                                             << Database::VerbindingWegTekst;
    QTest::newRow("gone, without a code") << "" << "server closed the connection unexpectedly"
                                          << Database::VerbindingWegTekst;
    QTest::newRow("read only") << "25006" << "cannot execute INSERT in a read-only transaction"
                               << Database::AlleenLezenTekst;
    QTest::newRow("disk full") << "53100" << "could not extend file" << Database::ServerVolTekst;
    QTest::newRow("too many connections") << "53300" << "too many clients already"
                                          << Database::TeVeelVerbindingenTekst;
    QTest::newRow("statement time-out") << "57014" << "canceling statement due to statement timeout"
                                        << Database::TeLangTekst;
    QTest::newRow("other") << "42P01" << "relation does not exist" << "";
}

void TstDatabase::serverFailuresByCode()
{
    QFETCH(QString, code);
    QFETCH(QString, tekst);
    QFETCH(QString, verwacht);
    const QSqlError e(QStringLiteral("QPSQL: Unable to create query"), tekst, QSqlError::StatementError, code);
    const auto gevonden = Dialect::bekendeFout(e);
    QCOMPARE(gevonden.has_value(), !verwacht.isEmpty());
    if (gevonden)
        QVERIFY2(gevonden->startsWith(verwacht), qPrintable(*gevonden));
    QCOMPARE(Dialect::isBotsing(e), code == QStringLiteral("40001") || code == QStringLiteral("40P01"));
    QCOMPARE(Dialect::isDubbel(e), false);
}

void TstDatabase::roleWithoutRightsIsNotBusy()
{
    if (!TestOpslag::opServer())
        QSKIP("server only: a file has no roles");
    const QString plaats = TestOpslag::nieuwePlaats();
    QString fout;
    QSqlDatabase eigenaar = opent("eigenaar", plaats);
    QVERIFY(Database::maakSchema(eigenaar, &fout));
    const QString rol = QStringLiteral("zonder_recht_%1").arg(QCoreApplication::applicationPid());
    TestOpslag::detail::beheer(QStringLiteral("DROP ROLE IF EXISTS %1").arg(rol));
    QCOMPARE(TestOpslag::detail::beheer(QStringLiteral("CREATE ROLE %1 LOGIN").arg(rol)), QString());
    QUrl url(plaats);
    url.setUserName(rol);
    {
        QSqlDatabase gast = opent("gast", url.toString());
        try {
            Database::lees(gast, "Klanten");
            QFAIL("a role without rights reads nothing");
        } catch (const DatabaseFout &e) {
            QVERIFY2(e.tekst().startsWith(Database::GeenRechtTekst), qPrintable(e.tekst()));
            QVERIFY(e.tekst().contains(QStringLiteral("\nMelding van de server: ")));
        }
    }
    Database::sluit("gast");
    eigenaar = QSqlDatabase();
    Database::sluit("eigenaar");
    TestOpslag::detail::beheer(QStringLiteral("DROP OWNED BY %1").arg(rol));
}

// A statement that fails inside a transaction on the server ends it: nothing more is sent (the
// server would refuse it all the same, and its refusals would hide the cause), the cause is what
// every later statement of it reports, and a commit does not pass for success.
void TstDatabase::transactionStopsAtFirstFailure()
{
    if (!TestOpslag::opServer())
        QSKIP("server only: a file's transaction goes on after a failed statement");
    QTest::failOnWarning(QRegularExpression(QStringLiteral("Unable to free statement")));
    QString fout;
    QSqlDatabase db = opent("afbreken", TestOpslag::nieuwePlaats());
    QVERIFY(Database::maakSchema(db, &fout));
    Rij k(Tabellen::Klanten);
    k.zet(Veld::Klanten::Achternaam, "A");
    QString oorzaak;
    {
        Transactie t(db);
        Database::voegToe(db, "Klanten", k);
        try {
            Database::waarde(db, "SELECT Geen FROM \"Klanten\" WHERE Klantnr = :n", {{"n", 1}});
            QFAIL("no such field");
        } catch (const DatabaseFout &e) {
            oorzaak = e.tekst();
        }
        QVERIFY(!oorzaak.isEmpty());
        for (int i = 0; i < 3; ++i) {
            try {
                Database::voegToe(db, "Klanten", k);
                QFAIL("the transaction has failed");
            } catch (const DatabaseFout &e) {
                QCOMPARE(e.tekst(), oorzaak);
            }
        }
        QVERIFY_THROWS_EXCEPTION(DatabaseFout, t.commit());
    }
    // Rolled back whole; the connection works again.
    QCOMPARE(Database::lees(db, "Klanten").size(), 0);
    Database::voegToe(db, "Klanten", k);
    QCOMPARE(Database::lees(db, "Klanten").size(), 1);
    db = QSqlDatabase();
    Database::sluit("afbreken");
}

// A server that stops at once and comes back under a running program: the operation in flight
// reports it once, in Dutch, and stores nothing; the next one connects anew.
void TstDatabase::reconnectsAfterServerRestart()
{
    if (!TestOpslag::opServer())
        QSKIP("server only");
    QTemporaryDir map(QStringLiteral("/tmp/qpg-XXXXXX"));
    const QString script = QStringLiteral(QUIRA_SOURCE_DIR "/tests/pgserver.sh");
    auto server = [&](const QString &actie) {
        QProcess p;
        p.start(QStringLiteral("bash"), {script, actie, map.path()});
        p.waitForFinished(120000);
        if (p.exitCode() != 0)
            qWarning("%s", p.readAllStandardError().constData());
        return p.exitCode() == 0 ? std::optional<QString>(QString::fromUtf8(p.readAllStandardOutput()).trimmed())
                                 : std::nullopt;
    };
    const QString adres = server(QStringLiteral("start")).value_or(QString());
    QVERIFY(!adres.isEmpty());
    QString fout;
    {
        QSqlDatabase db = opent("herstart", adres);
        QVERIFY2(Database::maakSchema(db, &fout), qPrintable(fout));
        Rij k(Tabellen::Klanten);
        k.zet(Veld::Klanten::Achternaam, "A");
        Database::voegToe(db, "Klanten", k);

        // The throwaway server does not wait for the disk on commit; what it holds must survive
        // the crash this test makes of it.
        Database::voerUit(db, "CHECKPOINT");
        // In flight: the transaction began before the restart and commits after it.
        std::optional<Transactie> t(std::in_place, db);
        Database::voegToe(db, "Klanten", k);
        QVERIFY(server(QStringLiteral("herstart")));
        QStringList gemeld;
        try {
            Database::voegToe(db, "Klanten", k);
            t->commit();
        } catch (const DatabaseFout &e) {
            gemeld << e.tekst();
        }
        t.reset();
        QCOMPARE(gemeld.size(), 1);
        QVERIFY2(gemeld.first().startsWith(Database::VerbindingWegTekst), qPrintable(gemeld.first()));
        QCOMPARE(Database::lees(db, "Klanten").size(), 1);

        // Outside a transaction: the first read after the restart may find the connection gone
        // (reported once); the one after that works.
        Database::voerUit(db, "CHECKPOINT");
        QVERIFY(server(QStringLiteral("herstart")));
        int gelukt = 0;
        for (int i = 0; i < 2; ++i) {
            try {
                gelukt += Database::lees(db, "Klanten").size();
            } catch (const DatabaseFout &e) {
                QVERIFY2(i == 0 && e.tekst().startsWith(Database::VerbindingWegTekst), qPrintable(e.tekst()));
            }
        }
        QVERIFY(gelukt >= 1);
        Transactie t2(db);
        Database::voegToe(db, "Klanten", k);
        t2.commit();
        QCOMPARE(Database::lees(db, "Klanten").size(), 2);
    }
    Database::sluit("herstart");
    server(QStringLiteral("stop"));
}

// A database file that may only be read (a read-only medium; here the file's own header says so,
// which works for every user, root included) is reported as such, not as another program's file.
void TstDatabase::readOnlyFileIsNotForeign()
{
    if (TestOpslag::opServer())
        QSKIP("files only");
    QTemporaryDir map;
    QString fout;
    QVERIFY(Database::open("ro", map.path(), true, &fout));
    QVERIFY(Database::maakSchema(QSqlDatabase::database("ro"), &fout));
    Database::voerUit(QSqlDatabase::database("ro"), "PRAGMA journal_mode = DELETE");
    Database::sluit("ro");
    QFile f(QDir(map.path()).filePath(Database::BestandsNaam));
    QVERIFY(f.open(QIODevice::ReadWrite));
    QVERIFY(f.seek(18));
    QVERIFY(f.write("\x03") == 1); // a write version this library does not know: read only
    f.close();
    QVERIFY(!Database::open("ro", map.path(), false, &fout));
    Database::sluit("ro");
    QVERIFY2(fout.startsWith(QStringLiteral("De database \"%1\" kan alleen gelezen worden")
                                 .arg(QDir(map.path()).filePath(Database::BestandsNaam))),
             qPrintable(fout));
    QVERIFY(!fout.contains(QStringLiteral("geen database van Quira Advies 2015")));
}

// The driver's words as they come (native code, database text, driver text) and the start of the
// Dutch sentence the user reads instead; the driver's words follow only as the detail line.
void TstDatabase::driverTextsBecomeDutch_data()
{
    QTest::addColumn<bool>("server");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("tekst");
    QTest::addColumn<QString>("verwacht");
    const QString sqlite = QStringLiteral("Unable to execute statement");
    QTest::newRow("file: cannot open") << false << "14" << "unable to open database file"
                                       << "Het databasebestand kan niet geopend of aangemaakt worden.";
    QTest::newRow("file: read-only") << false << "8" << "attempt to write a readonly database"
                                     << "De database kan alleen gelezen worden, niet beschreven";
    QTest::newRow("file: read-only, extended code") << false << "1032" << "attempt to write a readonly database"
                                                    << "De database kan alleen gelezen worden, niet beschreven";
    QTest::newRow("file: disk full") << false << "13" << "database or disk is full"
                                     << "De schijf waarop de database staat, is vol";
    QTest::newRow("file: I/O error") << false << "10" << "disk I/O error" << "Het lezen of schrijven van de database";
    QTest::newRow("file: damaged") << false << "11" << "database disk image is malformed"
                                   << "Het databasebestand is beschadigd.";
    QTest::newRow("file: not a database") << false << "26" << "file is not a database"
                                          << "Het databasebestand is beschadigd.";
    QTest::newRow("file: foreign key") << false << "787" << "FOREIGN KEY constraint failed"
                                       << "De database weigert deze gegevens";
    QTest::newRow("file: busy") << false << "5" << "database is locked" << Database::BezetTekst;
    QTest::newRow("file: anything else") << false << "1" << "no such table: Klanten"
                                         << "De database heeft een opdracht van het programma geweigerd";
    QTest::newRow("file: no code at all") << false << "" << "Parameter count mismatch"
                                          << "De database heeft een opdracht van het programma geweigerd";
    QTest::newRow("server: no privilege, not busy") << true << "42501" << "permission denied for table Klanten"
                                                    << Database::GeenRechtTekst;
    QTest::newRow("server: anything else") << true << "42P01" << "relation \"Klanten\" does not exist"
                                           << "De databaseserver heeft een opdracht van het programma geweigerd";
    QTest::newRow("server: code that looks like SQLite's busy") << true << "00005" << "something odd"
                                                               << "De databaseserver heeft een opdracht";
}

void TstDatabase::driverTextsBecomeDutch()
{
    QFETCH(bool, server);
    QFETCH(QString, code);
    QFETCH(QString, tekst);
    QFETCH(QString, verwacht);
    const QSqlError e(server ? QStringLiteral("QPSQL: Unable to create query") : QStringLiteral("Unable to execute statement"),
                      tekst, QSqlError::StatementError, code);
    const QString melding = DatabaseMelding::uitleg(e, server);
    QVERIFY2(melding.startsWith(verwacht), qPrintable(melding));
    const QString eerste = melding.section(u'\n', 0, 0);
    QVERIFY2(!eerste.contains(tekst) && !eerste.contains(QStringLiteral("Unable")), qPrintable(melding));
    if (verwacht != Database::BezetTekst)
        QVERIFY2(melding.contains(QStringLiteral("\nMelding van de ")) && melding.contains(tekst), qPrintable(melding));
}

// What the user reads when the file itself is the trouble: a folder where the file should be,
// and a database that may only be read (the connection is told so, which works for root too).
void TstDatabase::fileFailuresOnRealFilesInDutch()
{
    if (TestOpslag::opServer())
        QSKIP("files only");
    QTemporaryDir map;
    QString fout;
    QVERIFY(QDir(map.path()).mkdir(Database::BestandsNaam));
    QVERIFY(!Database::open("geenbestand", map.path(), true, &fout));
    Database::sluit("geenbestand");
    QVERIFY2(fout.startsWith(QStringLiteral("De database \"%1\" kan niet geopend worden. Controleer")
                                 .arg(QDir(map.path()).filePath(Database::BestandsNaam))),
             qPrintable(fout));
    QVERIFY2(fout.contains(QStringLiteral("\nMelding van de database: unable to open database file")), qPrintable(fout));

    QTemporaryDir map2;
    QSqlDatabase db = opent("alleenlezen", map2.path());
    QVERIFY(Database::maakSchema(db, &fout));
    Database::voerUit(db, "PRAGMA query_only = ON");
    Rij k(Tabellen::Klanten);
    k.zet(Veld::Klanten::Achternaam, "A");
    try {
        Transactie t(db);
        Database::voegToe(db, "Klanten", k);
        t.commit();
        QFAIL("a read-only database stores nothing");
    } catch (const DatabaseFout &e) {
        QVERIFY2(e.tekst().startsWith(QStringLiteral("De database kan alleen gelezen worden, niet beschreven; er is niets "
                                                     "opgeslagen.")),
                 qPrintable(e.tekst()));
        QVERIFY2(e.tekst().contains(QStringLiteral("\nMelding van de database: attempt to write a readonly database")),
                 qPrintable(e.tekst()));
    }
    db = QSqlDatabase();
    Database::sluit("alleenlezen");
}

// A server of its own that asks one role for a password, as an office's server would: no password
// set, a wrong one, an unknown role, a database that does not exist and a server that is not there
// each get their own Dutch sentence, with the client library's words after it.
void TstDatabase::serverLoginFailuresInDutch()
{
    if (!TestOpslag::opServer())
        QSKIP("server only");
    QTemporaryDir map(QStringLiteral("/tmp/qpw-XXXXXX"));
    const QString script = QStringLiteral(QUIRA_SOURCE_DIR "/tests/pgserver.sh");
    const auto server = [&](const QString &actie) {
        QProcess p;
        p.start(QStringLiteral("bash"), {script, actie, map.path()});
        p.waitForFinished(120000);
        return p.exitCode() == 0 ? QString::fromUtf8(p.readAllStandardOutput()).trimmed() : QString();
    };
    const QString beheer = server(QStringLiteral("start"));
    QVERIFY(!beheer.isEmpty());
    QString fout;
    {
        QSqlDatabase db = opent("wachtwoordbeheer", beheer);
        Database::voerUit(db, "CREATE ROLE kantoor LOGIN PASSWORD 'juist'");
        // The role must give a password; everyone else stays trusted.
        QFile hba(map.path() + QStringLiteral("/data/pg_hba.conf"));
        QVERIFY(hba.open(QIODevice::ReadOnly));
        const QByteArray oud = hba.readAll();
        hba.close();
        QVERIFY(hba.open(QIODevice::WriteOnly | QIODevice::Truncate));
        hba.write("local all kantoor scram-sha-256\n" + oud);
        hba.close();
        Database::waarde(db, "SELECT pg_reload_conf()");
    }
    Database::sluit("wachtwoordbeheer");
    const QByteArray passfile = qgetenv("PGPASSFILE"), wachtwoord = qgetenv("PGPASSWORD");
    qputenv("PGPASSFILE", QByteArray(map.path().toUtf8() + "/geen-pgpass"));
    qunsetenv("PGPASSWORD");
    QUrl als(beheer);
    als.setUserName(QStringLiteral("kantoor"));
    const auto probeer = [&](const QUrl &adres) {
        QString f;
        const bool gelukt = Database::open("wachtwoord", adres.toString(), false, &f);
        Database::sluit("wachtwoord");
        return gelukt ? QString() : f;
    };
    const QString zonder = probeer(als);
    QVERIFY2(zonder.startsWith(QStringLiteral("De server %1 vraagt een wachtwoord voor de aanmelding als \"kantoor\", maar "
                                              "er is er geen ingesteld.").arg(ServerDatabase::toonbaar(als.toString()))),
             qPrintable(zonder));
    QVERIFY2(zonder.contains(QStringLiteral("\nMelding van de server: ")) && zonder.contains(QStringLiteral("no password")),
             qPrintable(zonder));
    qputenv("PGPASSWORD", "onjuist");
    const QString onjuist = probeer(als);
    QVERIFY2(onjuist.contains(QStringLiteral("weigert de aanmelding als \"kantoor\": de gebruikersnaam of het wachtwoord "
                                             "klopt niet")),
             qPrintable(onjuist));
    qputenv("PGPASSWORD", "juist");
    QCOMPARE(probeer(als), QString());
    QUrl onbekend(beheer);
    onbekend.setUserName(QStringLiteral("niemand"));
    QVERIFY2(probeer(onbekend).contains(QStringLiteral("die gebruiker bestaat niet op de server")), qPrintable(probeer(onbekend)));
    QUrl zonderDatabase(beheer);
    zonderDatabase.setPath(QStringLiteral("/geen_database"));
    QVERIFY2(probeer(zonderDatabase).startsWith(QStringLiteral("De database \"geen_database\" bestaat niet op de server")),
             qPrintable(probeer(zonderDatabase)));
    server(QStringLiteral("stop"));
    const QString weg = probeer(QUrl(beheer));
    QVERIFY2(weg.contains(QStringLiteral("is niet bereikbaar")) && weg.contains(QStringLiteral("\nMelding van de server: ")),
             qPrintable(weg));
    for (const auto &[naam, waarde] : {std::pair{"PGPASSFILE", passfile}, std::pair{"PGPASSWORD", wachtwoord}}) {
        if (waarde.isNull())
            qunsetenv(naam);
        else
            qputenv(naam, waarde);
    }
}

void TstDatabase::statementsStayPrepared()
{
    QString fout;
    QTemporaryDir dir;
    QSqlDatabase db = opent("t10", TestOpslag::nieuwePlaats(dir.path()));
    QVERIFY(Database::maakSchema(db, &fout));
    for (const char *naam : {"Aalders", "Bakker", "Claes"}) {
        Rij k(Tabellen::Klanten);
        k.zet(Veld::Klanten::Achternaam, naam);
        Database::voegToe(db, "Klanten", k);
    }
    // What the server holds prepared for this connection is exactly what the program keeps.
    const auto opServerGelijk = [&] {
        return !Database::opServer(db)
            || Database::waarde(db, "SELECT count(*) FROM pg_prepared_statements").toInt() == StatementVoorraad::aantal(db);
    };
    const int eerst = StatementVoorraad::aantal(db);
    for (int i = 0; i < 5; ++i)
        QCOMPARE(Database::lees(db, "Klanten", "Klantnr > :n", {{"n", i}}).size(), qsizetype(std::max(0, 3 - i)));
    QCOMPARE(StatementVoorraad::aantal(db), eerst + 1);
    QVERIFY(opServerGelijk());

    // A statement refused for what it stores stays prepared and runs again.
    const QString code = "INSERT INTO \"Klanten\" (Klantcode) VALUES (:c)";
    Database::voerUit(db, code, {{"c", "A\"1"}});
    const int bewaard = StatementVoorraad::aantal(db);
    QVERIFY_THROWS_EXCEPTION(DubbelFout, Database::voerUit(db, code, {{"c", "A\"1"}}));
    QCOMPARE(StatementVoorraad::aantal(db), bewaard);
    QCOMPARE(Database::voerUit(db, code, {{"c", "B2"}}), 1);
    QVERIFY(opServerGelijk());

    // A connection closed and opened again starts without statements and reads as before.
    Database::vergeetStatements(db);
    QCOMPARE(StatementVoorraad::aantal(db), 0);
    db.close();
    QVERIFY(db.open());
    QCOMPARE(Database::lees(db, "Klanten", "Klantnr > :n", {{"n", 0}}).size(), 5);
    QVERIFY(opServerGelijk());
    db = QSqlDatabase();
    Database::sluit("t10");
    // Opened anew under the same name: nothing of the old connection is used.
    db = opent("t10", TestOpslag::nieuwePlaats());
    QVERIFY(Database::maakSchema(db, &fout));
    QCOMPARE(Database::lees(db, "Klanten", "Klantnr > :n", {{"n", 0}}).size(), 0);
    db = QSqlDatabase();
    Database::sluit("t10");
}

void TstDatabase::manyRowsWrittenAsOneByOne()
{
    namespace E = Veld::SucErfgenamen;
    QString fout;
    QSqlDatabase db = opent("t11", TestOpslag::nieuwePlaats());
    QVERIFY(Database::maakSchema(db, &fout));
    {
        Transactie t(db);
        for (int i = 0; i < 300; ++i) {
            Rij e(Tabellen::SucErfgenamen);
            e.zet(E::KlantNr, 5);
            e.zet(E::Naam, QStringLiteral("Erfgenaam %1").arg(i));
            e.zet(E::Groep, 2);
            Database::voegToe(db, "SucErfgenamen", e);
        }
        t.commit();
    }
    const auto leesAlles = [&] { return Database::lees(db, "SucErfgenamen", "KlantNr = 5"); };
    const QList<Rij> voor = leesAlles();
    // More rows than one statement takes, changed in different fields (some in both), some
    // removed, and new ones with and without a field of their own.
    QList<Rij> na;
    for (int i = 0; i < 300; ++i) {
        Rij r = voor[i];
        if (i % 10 == 0)
            continue;
        if (i % 2 == 0)
            r.zet(E::Verkrijging, Currency::fromRaw(i * 10000 + 1));
        if (i % 3 == 0) {
            r.zet(E::Geboortedatum, QDate(1950, 1, 1).addDays(i));
            r.zet(E::IsErfgenaam, true);
            r.zet(E::Naam, QStringLiteral("Erfgenaam 'X' \"%1\"").arg(i));
        }
        na.append(r);
    }
    for (int i = 0; i < 140; ++i) {
        Rij n(Tabellen::SucErfgenamen);
        n.zet(E::Naam, QStringLiteral("Nieuw %1").arg(i));
        if (i % 2)
            n.zet(E::Groep, 1);
        na.append(n);
    }
    {
        Transactie t(db);
        Database::schrijfVerschil(db, "SucErfgenamen", voor, na, {{"KlantNr", 5}});
        t.commit();
    }
    const QList<Rij> nu = leesAlles();
    QCOMPARE(nu.size(), 270 + 140);
    for (int i = 0; i < nu.size(); ++i) {
        QCOMPARE(nu[i].rowid(), na[i].rowid());
        QCOMPARE(nu[i].versie(), na[i].versie());
        QCOMPARE(nu[i].geheel(E::Nr), nu[i].rowid());
        QCOMPARE(na[i].geheel(E::Nr), nu[i].rowid());
        QCOMPARE(nu[i].geheel(E::KlantNr), 5);
        QCOMPARE(nu[i].tekst(E::Naam), na[i].tekst(E::Naam));
        QCOMPARE(nu[i].geheel(E::Groep), na[i].geheel(E::Groep));
        QCOMPARE(nu[i].bedragOfLeeg(E::Verkrijging), na[i].bedragOfLeeg(E::Verkrijging));
        QCOMPARE(nu[i].datum(E::Geboortedatum), na[i].datum(E::Geboortedatum));
        QCOMPARE(nu[i].waar(E::IsErfgenaam), na[i].waar(E::IsErfgenaam));
    }
    QCOMPARE(nu[0].versie(), 0); // read, not changed, not written
    QCOMPARE(nu[1].versie(), 1);
    QCOMPARE(nu[270].tekst(E::Naam), QStringLiteral("Nieuw 0"));

    // A row another workstation changed after this one read it, far into the save: nothing of
    // the save stays, also not what went before it.
    const QList<Rij> gelezen = leesAlles();
    Rij ander(Tabellen::SucErfgenamen);
    ander.zetRowid(gelezen[250].rowid());
    ander.zet(E::Naam, QStringLiteral("Elders"));
    Database::werkBij(db, "SucErfgenamen", ander);
    QList<Rij> alles = gelezen;
    for (Rij &r : alles)
        r.zet(E::Groep, 3);
    alles.removeFirst();
    try {
        Transactie t(db);
        Database::schrijfVerschil(db, "SucErfgenamen", gelezen, alles, {{"KlantNr", 5}});
        QFAIL("a row changed elsewhere must not be overwritten");
    } catch (const GewijzigdFout &) {
    }
    const QList<Rij> daarna = leesAlles();
    QCOMPARE(daarna.size(), gelezen.size());
    for (const Rij &r : daarna)
        QVERIFY(r.geheel(E::Groep) != 3);
    db = QSqlDatabase();
    Database::sluit("t11");
}


// The list finds a row's place by counting the rows before it; that count must give every row
// exactly the place the list's own order shows it at, also where values are equal, empty, differ
// only in case or carry accents.
void TstDatabase::positionCountedAsTheListOrders()
{
    QString fout;
    QSqlDatabase db = opent("pos", TestOpslag::nieuwePlaats());
    QVERIFY2(Database::maakSchema(db, &fout), qPrintable(fout));
    const QVariant leeg;
    const QList<QVariantList> klanten{
        {"b", "Bakker", "Delft"},   {"B", "bakker", "Delft"},  {leeg, "Bakker", leeg},  {"a", leeg, "Delft"},
        {"", "Ékster", "delft"},    {"c", "ekster", leeg},     {leeg, leeg, "Gouda"},   {"A", "Zwart", "Gouda"},
        {"é", "", "DELFT"},         {"d", "Ærts", "Gouda"},    {"bb", "bakker", leeg},  {"Bb", "Bakker", "delft"}};
    for (const QVariantList &k : klanten)
        Database::voerUit(db, "INSERT INTO \"Klanten\" (Klantcode, Achternaam, Woonplaats) VALUES (:c, :a, :w)",
                          {{"c", k[0]}, {"a", k[1]}, {"w", k[2]}});
    {
    TabelBron bron(db, "Klanten");
    for (const QString &index : {QString(), QStringLiteral("Klantcode"), QStringLiteral("Achternaam"),
                                 QStringLiteral("Woonplaats"), QStringLiteral("Sofinummer")})
        for (const QVariant &ouder : {QVariant(), QVariant("Delft")}) {
            Selectie s;
            s.velden = QStringList{"Achternaam"};
            s.index = index;
            if (ouder.isValid()) {
                s.filterVeld = "Woonplaats";
                s.filterWaarde = ouder;
            }
            const QList<Rij> lijst = bron.pagina(s, 0, 100);
            QCOMPARE(lijst.size(), ouder.isValid() ? qsizetype(3) : qsizetype(klanten.size()));
            for (int i = 0; i < lijst.size(); ++i)
                QVERIFY2(bron.positie(s, lijst[i].rowid()) == i,
                         qPrintable(QStringLiteral("index %1, rij %2").arg(index).arg(i)));
            // A row outside the selection, or not there at all, has no place.
            QCOMPARE(bron.positie(s, 999), -1);
            if (ouder.isValid())
                QCOMPARE(bron.positie(s, 3), -1);
        }
    }
    // On the server the list's indexes end in the key, also on a database made before they did.
    if (Database::opServer(db)) {
        const auto kolommen = [&] {
            return Database::waarde(db, "SELECT indnatts FROM pg_index WHERE indexrelid = to_regclass(:n)",
                                    {{"n", "\"Klanten.Achternaam\""}}).toInt();
        };
        QCOMPARE(kolommen(), 2);
        Database::voerUit(db, "DROP INDEX \"Klanten.Achternaam\"");
        Database::voerUit(db, "CREATE INDEX \"Klanten.Achternaam\" ON \"Klanten\" (lower(\"Achternaam\"))");
        QCOMPARE(kolommen(), 1);
        QVERIFY2(Database::maakSchema(db, &fout), qPrintable(fout));
        QCOMPARE(kolommen(), 2);
    }
    db = QSqlDatabase();
    Database::sluit("pos");
}

QTEST_GUILESS_MAIN(TstDatabase)
#include "tst_database.moc"
