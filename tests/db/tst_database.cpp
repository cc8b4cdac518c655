#include "db/Aliassen.h"
#include "db/Database.h"
#include "db/JsonRij.h"
#include "schema/Velden.h"

#include <QJsonDocument>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QElapsedTimer>
#include <QtTest>

class TstDatabase : public QObject
{
    Q_OBJECT
private slots:
    void schemaCreatedAndChecked();
    void rowsRoundTripWithTypesAndCuts();
    void transactionRollsBackOnFault();
    void busyWorkstationGivesDutchMessage();
    void uniqueCodeIndexUnlessFileHoldsDoubles();
    void notOurFileIsRefused();
    void jsonMoneyIsExact();
    void writesOnlyTheDifference();
    void staleSaveIsRefused_data();
    void staleSaveIsRefused();
    void oldFileGetsRowVersions();
};

void TstDatabase::schemaCreatedAndChecked()
{
    QTemporaryDir dir;
    QString fout;
    QVERIFY2(Database::open("t1", dir.path(), true, &fout), qPrintable(fout));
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
            QVERIFY2(Database::waarde(db, "SELECT count(*) FROM sqlite_master WHERE type='index' AND name=:n",
                                      {{"n", t.naam + '.' + i.naam}}).toInt() == 1,
                     qPrintable(t.naam + '.' + i.naam));
    db = QSqlDatabase();
    Database::sluit("t1");
}

void TstDatabase::rowsRoundTripWithTypesAndCuts()
{
    QString fout;
    QVERIFY(Database::open("t2", ":memory:", true, &fout));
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
    QVERIFY(Database::open("t3", ":memory:", true, &fout));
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

void TstDatabase::uniqueCodeIndexUnlessFileHoldsDoubles()
{
    QString fout;
    QVERIFY(Database::open("u1", ":memory:", true, &fout));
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
    QVERIFY_THROWS_EXCEPTION(DatabaseFout, klant(QString("ab\"1")));

    // A file from before the index, already holding a double, still opens and is repaired
    // otherwise; the index is left out rather than failing the whole file.
    Database::voerUit(db, "DROP INDEX \"Klanten.KlantcodeUniek\"");
    klant(QString("ab\"1"));
    QVERIFY2(Database::maakSchema(db, &fout), qPrintable(fout));
    QCOMPARE(Database::waarde(db, "SELECT count(*) FROM sqlite_master WHERE name = 'Klanten.KlantcodeUniek'").toInt(), 0);
    QVERIFY(Database::controleerSchema(db, &fout));
    db = QSqlDatabase();
    Database::sluit("u1");
}

void TstDatabase::notOurFileIsRefused()
{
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
    QVERIFY(Database::open("t6", ":memory:", true, &fout));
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
    const auto wijzigingen = [&] { return Database::waarde(db, "SELECT total_changes()").toLongLong(); };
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
    QString fout;
    QVERIFY2(Database::open("v1", dir.path(), true, &fout), qPrintable(fout));
    QVERIFY2(Database::open("v2", dir.path(), false, &fout), qPrintable(fout));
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

QTEST_GUILESS_MAIN(TstDatabase)
#include "tst_database.moc"
