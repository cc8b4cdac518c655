// The advice letters as the report engine lays them out: printed from the stored records as the
// last calculation left them, the date where the settings put it, a missing letter text refused
// with its file name; and the command line that writes them as PDF.
#include "QuiraProgramma.h"
#include "advies/AdviesAfdruk.h"
#include "advies/AdviesModule.h"
#include "advies/lijfrente/Lijfrente.h"
#include "advies/middeling/Middeling.h"
#include "db/Database.h"
#include "reports/Lettertypen.h"
#include "TestOpslag.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString Datum = QStringLiteral("15 september 2015");

Rij rij(std::initializer_list<std::pair<const char *, QVariant>> velden)
{
    Rij r;
    for (const auto &[naam, waarde] : velden)
        r.zet(QString::fromLatin1(naam), waarde);
    return r;
}

QVariant euro(qint64 e) { return QVariant::fromValue<qlonglong>(e * Currency::Scale); }

QStringList alleTeksten(const RapportDocument &doc)
{
    QStringList t;
    for (int p = 0; p < doc.paginas.size(); ++p)
        t << doc.teksten(p);
    return t;
}

QString alleHtml(const RapportDocument &doc)
{
    QString h;
    for (const RapportPagina &p : doc.paginas)
        for (const RapportItem &it : p.items)
            if (it.soort == RapportItem::Soort::Html)
                h += it.tekst;
    return h;
}

} // namespace

class TstAdviesAfdruk : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void gedruktUitDeOpslag();
    void datumLinksOfRechts_data();
    void datumLinksOfRechts();
    void briefOntbreekt();
    void opdrachtregel_data();
    void opdrachtregel();

private:
    QSqlDatabase db() { return QSqlDatabase::database(QStringLiteral("tst")); }
    // Incomes of 2012 t/m 2014 calculated and stored as the window does.
    void rekenMiddeling(qint64 inkomen1, qint64 geheven1);
    AdviesModule::Klant klant;
};

void TstAdviesAfdruk::initTestCase()
{
    QString fout;
    QVERIFY2(Lettertypen::laad(fout), qPrintable(fout));
}

void TstAdviesAfdruk::init()
{
    QString fout;
    QVERIFY2(Database::open(QStringLiteral("tst"), TestOpslag::nieuwePlaats(), true, &fout), qPrintable(fout));
    QVERIFY2(Database::maakSchema(db(), &fout), qPrintable(fout));
    Database::voegToe(db(), QStringLiteral("Klanten"),
                      rij({{"Klantnr", 1}, {"Klantcode", "JANSEN"}, {"Achternaam", "Jansen"}, {"Voorletters", "J."},
                           {"Geboortedatum", QDate(1968, 3, 14)}, {"Sofinummer", "123456782"}}));
    klant = AdviesModule::Klant::uit(Database::lees(db(), QStringLiteral("Klanten")).first());
}

void TstAdviesAfdruk::cleanup()
{
    Database::sluit(QStringLiteral("tst"));
}

void TstAdviesAfdruk::rekenMiddeling(qint64 inkomen1, qint64 geheven1)
{
    const qint64 inkomen[3] = {inkomen1, 14000, 26000};
    const qint64 geheven[3] = {geheven1, 4600, 10000};
    for (int k = 0; k < 3; ++k)
        Database::voegToe(db(), QStringLiteral("Middeling"),
                          rij({{"KlantNr", 1}, {"Jaar", 2012 + k}, {"InkomenBox1", euro(inkomen[k])},
                               {"BelastingGeheven", euro(geheven[k])}}));
    OpnameMeldingen m;
    AdviesModule::Middeling uit;
    QVERIFY(AdviesModule::CalcMiddeling(db(), klant, 11, m, uit));
}

void TstAdviesAfdruk::gedruktUitDeOpslag()
{
    rekenMiddeling(82000, 35000);
    // Another client's period and another period of this client are not printed.
    Database::voegToe(db(), QStringLiteral("Middeling"),
                      rij({{"KlantNr", 2}, {"Jaar", 2012}, {"InkomenBox1", euro(777777)}}));
    Database::voegToe(db(), QStringLiteral("Middeling"),
                      rij({{"KlantNr", 1}, {"Jaar", 2011}, {"InkomenBox1", euro(666666)}}));
    // The print reads what is stored and calculates nothing: an amount changed in the store
    // since the calculation is the amount printed.
    Rij totaal = Database::lees(db(), QStringLiteral("MiddelingTotaal")).first();
    QCOMPARE(totaal.bedrag(QStringLiteral("GeraamdeTeruggave")), Currency::fromEuros(1626));
    totaal.zet(QStringLiteral("GeraamdeTeruggave"), Currency::fromEuros(999));
    Database::werkBij(db(), QStringLiteral("MiddelingTotaal"), totaal);

    AdviesAfdruk afdruk(db(), 1);
    afdruk.zetDatum(QDate(2015, 9, 15));
    RapportDocument doc;
    QString fout;
    QVERIFY2(ppReportMiddeling::maak(afdruk, 11, doc, fout), qPrintable(fout));
    QCOMPARE(doc.titel, QStringLiteral("Advies Middeling"));
    const QStringList t = alleTeksten(doc);
    QVERIFY(t.contains(QStringLiteral("82.000")) && t.contains(QStringLiteral("122.000")));
    QVERIFY(t.contains(QStringLiteral("999")) && !t.contains(QStringLiteral("1.626")));
    QVERIFY(!t.contains(QStringLiteral("777.777")) && !t.contains(QStringLiteral("666.666")));
    // No foreign income: neither the foreign block nor its deduction.
    QVERIFY(!t.contains(QStringLiteral("Berekening ivm buitenland")));
    QVERIFY(!t.contains(QStringLiteral("Aftrek ivm buitenland")));
    QVERIFY(t.contains(QStringLiteral("J. Jansen")) && t.contains(QStringLiteral("123456782")));
    const QString html = alleHtml(doc);
    QVERIFY(html.contains(QStringLiteral("2012")) && html.contains(QStringLiteral("2014")));
    QVERIFY(!html.contains(QStringLiteral("MidJaar")));
    QVERIFY(html.contains(QStringLiteral("999 terug")));
}

void TstAdviesAfdruk::datumLinksOfRechts_data()
{
    QTest::addColumn<QVariant>("instelling");
    QTest::addColumn<qreal>("x");
    QTest::newRow("links") << QVariant(1) << 14.817;
    QTest::newRow("rechts") << QVariant(2) << 150.019;
    // A settings record never saved prints the date on the right.
    QTest::newRow("niet ingesteld") << QVariant() << 150.019;
}

void TstAdviesAfdruk::datumLinksOfRechts()
{
    QFETCH(QVariant, instelling);
    QFETCH(qreal, x);
    if (instelling.isValid())
        Database::voegToe(db(), QStringLiteral("Instellingen"), rij({{"DatumLinksRechts", instelling}}));
    Database::voegToe(db(), QStringLiteral("Lijfrente"),
                      rij({{"KlantNr", 1}, {"Jaar", 2014}, {"PersoonlijkInkomen", euro(50000)}}));
    AdviesAfdruk afdruk(db(), 1);
    afdruk.zetDatum(QDate(2015, 9, 15));
    RapportDocument doc;
    QString fout;
    QVERIFY2(ppReportLijfrente::jaarruimte(afdruk, 14, doc, fout), qPrintable(fout));
    int gevonden = 0;
    for (const RapportItem &it : doc.paginas.first().items)
        if (it.tekst == Datum) {
            QVERIFY2(qAbs(it.rect.left() - x) < 0.01, qPrintable(QString::number(it.rect.left())));
            ++gevonden;
        }
    QCOMPARE(gevonden, 1);
    // The worksheet is no letter: no date.
    QVERIFY(!alleTeksten(ppReportLijfrente::resRuimte(afdruk, 14)).contains(Datum));
}

void TstAdviesAfdruk::briefOntbreekt()
{
    QTemporaryDir map;
    QVERIFY(map.isValid());
    AdviesAfdruk afdruk(db(), 1);
    afdruk.zetBriefMap(map.path());
    RapportDocument doc;
    QString fout;
    QVERIFY(!ppReportLijfrente::jaarruimte(afdruk, 14, doc, fout));
    QVERIFY2(fout.contains(QStringLiteral("QuiraAdviesLijfrente1.html")), qPrintable(fout));

    // The closing text is needed only when there is a refund to announce.
    QVERIFY(QFile::copy(QStringLiteral(QUIRA_SOURCE_DIR "/data/brieven/QuiraAdviesMidVerzoek1.html"),
                        map.filePath(QStringLiteral("QuiraAdviesMidVerzoek1.html"))));
    rekenMiddeling(30000, 0);
    fout.clear();
    QVERIFY2(ppReportMiddeling::maak(afdruk, 11, doc, fout), qPrintable(fout));
    QVERIFY(!alleHtml(doc).contains(QStringLiteral("terug.")));
    Database::voerUit(db(), QStringLiteral("DELETE FROM Middeling"));
    rekenMiddeling(82000, 35000);
    QVERIFY(!ppReportMiddeling::maak(afdruk, 11, doc, fout));
    QVERIFY2(fout.contains(QStringLiteral("QuiraAdviesMidVerzoek2.html")), qPrintable(fout));
}

void TstAdviesAfdruk::opdrachtregel_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("invoer");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("melding");
    const QByteArray lijfrente = R"({"Klanten": {"Achternaam": "Berg"}, "jaar": 2015,
                                     "Lijfrente": {"PersoonlijkInkomen": 120000}})";
    QTest::newRow("jaarruimte") << QStringList{QStringLiteral("lijfrente-jaarruimte")} << lijfrente << 0 << QString();
    QTest::newRow("werkblad") << QStringList{QStringLiteral("lijfrente-resruimte")} << lijfrente << 0 << QString();
    QTest::newRow("andere berekening") << QStringList{QStringLiteral("middeling")} << QByteArray(R"({"calculator": "Lijfrente"})")
                                       << 2 << QStringLiteral("niet Lijfrente");
    QTest::newRow("jaar buiten de tabel") << QStringList{QStringLiteral("lijfrente-jaarruimte")}
                                          << QByteArray(R"({"jaar": 2016})") << 2 << QStringLiteral("2016");
    QTest::newRow("onbekende brief") << QStringList{QStringLiteral("huurkoop")} << QByteArray("{}") << 2
                                     << QStringLiteral("middeling");
    const QByteArray lening = R"({"bedrag": "100000", "percentage": "12", "termijnenJaar": "12", "termijnenTotaal": "12"})";
    QTest::newRow("annuiteiten") << QStringList{QStringLiteral("annuiteitenlening")} << lening << 0 << QString();
    QTest::newRow("bankmethode") << QStringList{QStringLiteral("annuiteitenlening"), QStringLiteral("--methode"), QStringLiteral("bank")}
                                 << lening << 0 << QString();
    QTest::newRow("onbekende methode") << QStringList{QStringLiteral("annuiteitenlening"), QStringLiteral("--methode"), QStringLiteral("rijk")}
                                       << lening << 2 << QStringLiteral("objectief of bank");
    QTest::newRow("vaste aflossing kent geen methode")
        << QStringList{QStringLiteral("vasteaflossing"), QStringLiteral("--methode"), QStringLiteral("bank")} << lening << 2
        << QStringLiteral("onbekende optie: --methode");
    // Past the longest schedule the figures are printed with the reason.
    QTest::newRow("te veel termijnen") << QStringList{QStringLiteral("vasteaflossing")}
                                       << QByteArray(R"({"bedrag": "1000", "percentage": "5", "termijnenJaar": "12", "termijnenTotaal": "100001"})")
                                       << 0 << QStringLiteral("100.000 termijnen");
    QTest::newRow("zonder pdf") << QStringList{QStringLiteral("middeling"), QStringLiteral("--zonder")} << QByteArray("{}") << 2
                                << QStringLiteral("verwacht een waarde");
}

void TstAdviesAfdruk::opdrachtregel()
{
    QFETCH(QStringList, args);
    QFETCH(QByteArray, invoer);
    QFETCH(int, code);
    QFETCH(QString, melding);
    QTemporaryDir map;
    const QString pdf = map.filePath(QStringLiteral("brief.pdf"));
    const QStringList alle = QStringList{QStringLiteral("print"), QStringLiteral("advies")} + args
                             + (args.size() != 2 ? QStringList{QStringLiteral("--pdf"), pdf} : QStringList{});
    const QuiraUitkomst u = draaiQuira(alle, invoer);
    QCOMPARE(u.code, code);
    QVERIFY2(QString::fromUtf8(u.fout).contains(melding), u.fout.constData());
    QCOMPARE(QFile::exists(pdf), code == 0);
    if (code == 0) {
        QFile f(pdf);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(f.read(5) == "%PDF-");
    }
}

QTEST_MAIN(TstAdviesAfdruk)
#include "tst_adviesafdruk.moc"
