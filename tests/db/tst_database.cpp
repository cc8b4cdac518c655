#include "db/Aliassen.h"
#include "db/Database.h"
#include "db/JsonRij.h"

#include <QJsonDocument>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QtTest>

class TstDatabase : public QObject
{
    Q_OBJECT
private slots:
    void schemaCreatedAndChecked();
    void rowsRoundTripWithTypesAndCuts();
    void transactionRollsBackOnFault();
    void notOurFileIsRefused();
    void jsonMoneyIsExact();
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

QTEST_GUILESS_MAIN(TstDatabase)
#include "tst_database.moc"
