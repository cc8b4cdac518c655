// The year-table functions and the reading of typed text, where one wrong bound or digit costs
// a euro: bracket bounds, the home-ownership flat rate, long terms, and what a field reads as.
#include "advies/AdviesTabellen.h"
#include "calculators/Snelberekeningen.h"

#include <QTest>

using namespace AdviesTabellen;

class TstAdviesEngines : public QObject
{
    Q_OBJECT
private slots:
    void tekstAlsGetypt_data();
    void tekstAlsGetypt();
    void tabelfuncties();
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

QTEST_GUILESS_MAIN(TstAdviesEngines)
#include "tst_adviesengines.moc"
