// The year-table functions and the reading of typed text, where one wrong bound or digit costs
// a euro: bracket bounds, the home-ownership flat rate, long terms, and what a field reads as.
#include "advies/AdviesEngines.h"
#include "advies/AdviesTabellen.h"
#include "advies/lijfrente/Lijfrente.h"
#include "calculators/Snelberekeningen.h"
#include "schema/Velden.h"

#include <QRandomGenerator>
#include <QTest>

using namespace AdviesTabellen;

class TstAdviesEngines : public QObject
{
    Q_OBJECT
private slots:
    void tekstAlsGetypt_data();
    void tekstAlsGetypt();
    void tabelfuncties();
    void hurenKopenPerJaar();
};

void TstAdviesEngines::tekstAlsGetypt_data()
{
    QTest::addColumn<QString>("tekst");
    QTest::addColumn<int>("geheel");
    QTest::addColumn<qint64>("bedragRaw");
    QTest::newRow("gewoon") << "1234" << 1234 << qint64(12340000);
    QTest::newRow("spaties ervoor") << "  12" << 12 << qint64(0);
    QTest::newRow("spatie erna") << "12 " << 0 << qint64(0);
    QTest::newRow("teken") << "-7" << -7 << qint64(-70000);
    QTest::newRow("plus") << "+7" << 7 << qint64(70000);
    QTest::newRow("komma") << "12,5" << 0 << qint64(125000);
    QTest::newRow("punt") << "12.5" << 0 << qint64(125000);
    QTest::newRow("duizendtallen") << "1.000.000" << 0 << qint64(0);
    QTest::newRow("half naar even omlaag") << "0,00005" << 0 << qint64(0);
    QTest::newRow("half naar even omhoog") << "0,00015" << 0 << qint64(2);
    QTest::newRow("boven de helft") << "0,000051" << 0 << qint64(1);
    QTest::newRow("alleen decimalen") << ",5" << 0 << qint64(5000);
    QTest::newRow("leeg") << "" << 0 << qint64(0);
    QTest::newRow("alleen teken") << "-" << 0 << qint64(0);
    QTest::newRow("grootste geheel") << "2147483647" << 2147483647 << qint64(21474836470000);
    QTest::newRow("voorbij 32 bits") << "2147483648" << 0 << qint64(21474836480000);
    QTest::newRow("kleinste geheel") << "-2147483648" << int(-2147483647 - 1) << qint64(-21474836480000);
    QTest::newRow("letters") << "12a" << 0 << qint64(0);
}

void TstAdviesEngines::tekstAlsGetypt()
{
    QFETCH(QString, tekst);
    QFETCH(int, geheel);
    QFETCH(qint64, bedragRaw);
    QCOMPARE(Snelberekeningen::leesGeheel(tekst), geheel);
    QCOMPARE(Snelberekeningen::leesBedrag(tekst).raw(), bedragRaw);
}

void TstAdviesEngines::tabelfuncties()
{
    // An income exactly on a bracket bound falls in the higher bracket (whose base amount is
    // rounded, so a hair below the bound costs a euro more); a year outside the table uses
    // 2015; a negative income counts as 0.
    QCOMPARE(BerekenInkomstenbelasting(2015, IBTabel::Standaard, 19822_eur), 7234_eur);
    QCOMPARE(BerekenInkomstenbelasting(2015, IBTabel::Standaard, Currency::fromRaw(198219999)), 7235_eur);
    QCOMPARE(BerekenInkomstenbelasting(2030, IBTabel::AOW, 19822_eur), 3686_eur);
    QCOMPARE(BerekenInkomstenbelasting(2011, IBTabel::AOW, 33485_eur), 6385_eur);
    QCOMPARE(BerekenInkomstenbelasting(2011, IBTabel::Standaard, 33485_eur), 12378_eur);
    QCOMPARE(BerekenInkomstenbelasting(2015, IBTabel::Standaard, -5_eur), Currency());
    QCOMPARE(AOWJaren(2015) * 12 + AOWMaanden(2015), 65 * 12 + 3);
    QCOMPARE(AOWMaanden(1999), 3);

    // The home-ownership flat rate: bracket by a strict lower bound, the top bracket on top of
    // its fixed amount, the maximum of 2008.
    QCOMPARE(EigenwoningForfaitBedrag(2015, 300000_eur), 2250_eur);
    QCOMPARE(EigenwoningForfaitBedrag(2015, 1100000_eur), 8900_eur);
    QCOMPARE(EigenwoningForfaitBedrag(2015, 75000_eur), 450_eur);
    QCOMPARE(EigenwoningForfaitBedrag(2008, 2000000_eur), 9300_eur);
    QCOMPARE(EigenwoningForfaitBedrag(2009, 2000000_eur), 11000_eur);

    // Corporate tax and the entrepreneur's deductions.
    QCOMPARE(BerekenVennootschapsbelasting(2007, 70000_eur), 15775_eur);
    QCOMPARE(BerekenVennootschapsbelasting(2015, -10_eur), Currency());
    QCOMPARE(Zelfstandigenaftrek(2011, false, 14045_eur), 8817_eur);
    QCOMPARE(Zelfstandigenaftrek(2011, true, 14045_eur), 4409_eur);
    QCOMPARE(Zelfstandigenaftrek(2006, true, 14045_eur), Currency());
    QCOMPARE(MKBWinstvrijstelling(2009, 1000_eur), 105_eur);
    QCOMPARE(MKBWinstvrijstelling(2009, -1000_eur), -105_eur);

    // Long terms: every block past the thirteenth has the last factor.
    QCOMPARE(WaardeBepaaldeTijd(75, 1000), qint64(24450));
    QCOMPARE(WaardeBepaaldeTijd(1000000, 1), qint64(90017));
    QCOMPARE(WaardeLevensafhankelijk(0, 0, 70, 2015, 1000), qint64(5 * 1000 * (91 + 74 + 61 + 50 + 41 + 33 + 27 + 21 + 17 + 13 + 9 + 6) / 100 + 10 * 30));
    QCOMPARE(WaardeLevensafhankelijk(100, 0, 5, 2005, 100), qint64(5 * 27));
    QCOMPARE(WaardeLevensafhankelijk(100, 0, 5, 2006, 100), qint64(5 * 18));
    QCOMPARE(FactorLevenslang(-5), 22);
    QCOMPARE(FactorLevenslang(95), 1);
    QCOMPARE(BijtellingCategorieen(2015).size(), 10);
    QCOMPARE(LijfrenteSoorten(2005).size(), 5);
    QCOMPARE(LijfrenteSoorten(2006).size(), 4);
    QCOMPARE(BijtellingCategorieen(2001).size(), 10);
}

void TstAdviesEngines::hurenKopenPerJaar()
{
    namespace H = Veld::AdvHurenKopen;
    // The year lines are what the totals are summed from: on random inputs every column adds up
    // to its total, to the cent.
    QRandomGenerator rnd(26);
    for (int k = 0; k < 200; ++k) {
        Rij rec(Tabellen::AdvHurenKopen);
        const int looptijd = int(rnd.bounded(1, 31));
        rec.zet(H::Looptijd, looptijd);
        rec.zet(H::HuurPrijsMaand, Currency::fromEuros(rnd.bounded(300, 3000)));
        rec.zet(H::WoningKostenAankoop, Currency::fromEuros(rnd.bounded(50000, 1500000)));
        rec.zet(H::WoningKostenJaar, Currency::fromEuros(rnd.bounded(0, 8000)));
        rec.zet(H::HypotheekBedrag, Currency::fromEuros(rnd.bounded(10000, 1200000)));
        rec.zet(H::HypotheekPerc, Currency::fromRaw(rnd.bounded(1, 80) * 1000));
        rec.zet(H::GemVerwInflatie, Currency::fromRaw(rnd.bounded(0, 60) * 1000));
        rec.zet(H::GemVerwStijgOnrGoed, Currency::fromRaw(rnd.bounded(-30, 80) * 1000));
        rec.zet(H::GemiddeldeBelastingdruk, Currency::fromEuros(rnd.bounded(0, 53)));
        const int jaar = int(rnd.bounded(2007, 2016));
        AdviesEngines::FoutUitkomst uit;
        QList<AdviesEngines::HurenKopenJaar> jaren;
        AdviesEngines::CalcAdvHurenKopen(rec, jaar, uit, &jaren);
        QCOMPARE(jaren.size(), looptijd);
        Currency huur, lasten, kosten;
        for (const auto &j : jaren) {
            huur += j.huurJaar;
            lasten += j.hypotheekLasten;
            kosten += j.woningKosten;
            QCOMPARE(j.huurJaar.raw(), j.huurMaand.raw() * 12);
            QCOMPARE(j.forfait, AdviesTabellen::EigenwoningForfaitBedrag(jaar, j.woningWaarde));
        }
        QCOMPARE(huur, rec.bedrag(H::TotHuurPrijs));
        QCOMPARE(lasten, rec.bedrag(H::TotHypotheekBruto));
        QCOMPARE(kosten, rec.bedrag(H::TotWoningKosten));
        QCOMPARE(jaren.first().woningWaarde, rec.bedrag(H::WoningKostenAankoop));
        QCOMPARE(AdviesEngines::HurenKopenJaren(rec, jaar).size(), looptijd);
    }

    // Without a mortgage only the rent is reached; a term over 30 years gives no lines at all.
    Rij rec(Tabellen::AdvHurenKopen);
    rec.zet(H::Looptijd, 2);
    rec.zet(H::HuurPrijsMaand, 1000_eur);
    rec.zet(H::GemVerwInflatie, 2_eur);
    rec.zet(H::WoningKostenAankoop, 200000_eur);
    const auto alleenHuur = AdviesEngines::HurenKopenJaren(rec, 2015);
    QCOMPARE(alleenHuur.size(), 2);
    QCOMPARE(alleenHuur[1].huurMaand, 1020_eur);
    QCOMPARE(alleenHuur[1].woningWaarde, Currency());
    rec.zet(H::Looptijd, 31);
    QVERIFY(AdviesEngines::HurenKopenJaren(rec, 2015).isEmpty());
    QCOMPARE(rec.geheel(H::Looptijd), 31); // the stored record is left as it is
}

QTEST_GUILESS_MAIN(TstAdviesEngines)
#include "tst_adviesengines.moc"
