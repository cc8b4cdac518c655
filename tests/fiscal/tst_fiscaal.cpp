/*
 * Calls the Fiscaal calculations directly and checks their exact results: the inheritance tax
 * tariff, the exemption records per relation group, the gift figures of 2015, age and birth-date
 * tests, lookup tables, the search for a corresponding compound rate and the value of a pension
 * for a fixed term. Amounts are Currency values, built from decimal text by bedrag or from whole
 * euros, and dates are built from ISO text by d. Inputs outside what a table or tariff knows are
 * expected to give 0, false or an empty Currency rather than a read beside the table.
 */
#include "fiscal/Fiscaal.h"

#include <QtTest>
#include <cmath>
#include <limits>

using namespace Fiscaal;

namespace {
// Turns decimal text with a full stop, such as "0.30", into a Currency by dereferencing the parse
// result.
Currency bedrag(const char *tekst) { return *Currency::parse(QString::fromLatin1(tekst)); }
// Builds a QDate from yyyy-MM-dd text.
QDate d(const char *iso) { return QDate::fromString(QString::fromLatin1(iso), Qt::ISODate); }
} // namespace

class TstFiscaal : public QObject
{
    Q_OBJECT
private slots:
    void tarief_data();
    void tarief();
    void successieVars_data();
    void successieVars();
    void schenkingVars_data();
    void schenkingVars();
    void giftAmounts();
    void leeftijd_data();
    void leeftijd();
    void geborenVoor_data();
    void geborenVoor();
    void factorEnLevensverwachting();
    void renteIndex();
    void omrekentabelVolgtDeRegel();
    void berekenOvereenkomendeRente_data();
    void berekenOvereenkomendeRente();
    void bepaaldeTijd_data();
    void bepaaldeTijd();
};

void TstFiscaal::tarief_data()
{
    QTest::addColumn<qint64>("grondslag");
    QTest::addColumn<int>("tariefgroep");
    QTest::addColumn<qint64>("belasting");

    // The tax is truncated to whole euros: 200000 in group 1 fits 121295 × 10% = 12129.50, kept as
    // 12129, plus the 78704 above 121296 at 20% = 15740.80, kept as 15740, giving 27869.
    QTest::newRow("200000 group 1") << qint64(200000) << 1 << qint64(27869);
    QTest::newRow("200000 group 3") << qint64(200000) << 3 << qint64(67869);
    // Each part is truncated on its own: 121295 × 18% = 21833.10 gives 21833 and 78704 × 36% =
    // 28333.44 gives 28333, so the sum is 50166 and not the 50166.54 of the untruncated total.
    QTest::newRow("200000 group 2") << qint64(200000) << 2 << qint64(21833 + 28333); // 28,333.44
    QTest::newRow("just below bound, .50 truncated") << qint64(121295) << 1 << qint64(12129);
    // From 121296 the second bracket applies, with nothing yet above its start, so the tax stays
    // at the 12129 of the first bracket.
    QTest::newRow("on the bound is bracket 2") << qint64(121296) << 1 << qint64(12129);
    // One euro into the second bracket adds 0.20, which truncation removes.
    QTest::newRow("above the bound") << qint64(121297) << 1 << qint64(12129);
    // Five euros at 20% add exactly one euro: 12129 + 1.
    QTest::newRow("above the bound by 5") << qint64(121301) << 1 << qint64(12130);
    QTest::newRow("bound group 2") << qint64(121295) << 2 << qint64(21833); // 21,833.10
    QTest::newRow("bound group 3") << qint64(121295) << 3 << qint64(36388); // 36,388.50
    // 1 × 10% is 0.10, truncated to 0.
    QTest::newRow("one euro") << qint64(1) << 1 << qint64(0);
    // 10 × 30% is exactly 3.
    QTest::newRow("ten euros group 3") << qint64(10) << 3 << qint64(3);
    QTest::newRow("group 0 pays nothing") << qint64(5000000) << 0 << qint64(0);
    // Outside what the tariff knows: no tax instead of reading beside the table or a negative tax.
    QTest::newRow("unknown group") << qint64(200000) << 4 << qint64(0);
    QTest::newRow("negative base") << qint64(-1000) << 1 << qint64(0);
}

void TstFiscaal::tarief()
{
    QFETCH(qint64, grondslag);
    QFETCH(int, tariefgroep);
    QFETCH(qint64, belasting);
    // The expected tax is a whole number of euros, so any cents left in the result fail the
    // comparison.
    QCOMPARE(CalcTeBetalenBelasting(grondslag, tariefgroep), Currency::fromEuros(belasting));
}

void TstFiscaal::successieVars_data()
{
    QTest::addColumn<int>("groep");
    QTest::addColumn<int>("vrijstelling");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<bool>("imputatie");
    QTest::addColumn<int>("perc");
    QTest::addColumn<int>("tariefgroep");

    QTest::newRow("1 partner") << 1 << 633014 << 163530 << true << 50 << 1;
    QTest::newRow("2 child") << 2 << 20047 << 0 << false << 0 << 1;
    QTest::newRow("3 disabled child") << 3 << 60138 << 0 << false << 0 << 1;
    QTest::newRow("4 parents") << 4 << 47477 << 0 << false << 0 << 3;
    QTest::newRow("5 grandchildren") << 5 << 20047 << 0 << false << 0 << 2;
    QTest::newRow("6 public benefit") << 6 << 0 << 0 << false << 0 << 0;
    QTest::newRow("7 others") << 7 << 2111 << 0 << false << 0 << 3;
    QTest::newRow("8 ex-partner") << 8 << 2111 << 0 << true << 50 << 1;
    QTest::newRow("9 great-grandchildren") << 9 << 2111 << 0 << false << 0 << 2;
    // Groups outside 1 to 9, including 0, negatives and 99, all get the same record as group 7.
    QTest::newRow("0") << 0 << 2111 << 0 << false << 0 << 3;
    QTest::newRow("10") << 10 << 2111 << 0 << false << 0 << 3;
    QTest::newRow("-1") << -1 << 2111 << 0 << false << 0 << 3;
    QTest::newRow("99 estate row") << 99 << 2111 << 0 << false << 0 << 3;
}

void TstFiscaal::successieVars()
{
    QFETCH(int, groep);
    QFETCH(int, vrijstelling);
    QFETCH(int, minimum);
    QFETCH(bool, imputatie);
    QFETCH(int, perc);
    QFETCH(int, tariefgroep);
    // Start from a filled record: every field must be set, not left over from a previous group.
    TSuccessieVars v{1, 2, true, 3, 4};
    // The age of 70 is passed for every row, and the call must report success even for groups it
    // does not know.
    QVERIFY(GetSuccessieVars(70, groep, v));
    QCOMPARE(v.vrijstelling, vrijstelling);
    QCOMPARE(v.vrijstelminim, minimum);
    QCOMPARE(v.pensioenimputatie, imputatie);
    QCOMPARE(v.pensioenpercmindering, perc);
    QCOMPARE(v.beltariefgroep, tariefgroep);
}

void TstFiscaal::schenkingVars_data()
{
    QTest::addColumn<int>("groep");
    QTest::addColumn<int>("vrijstelling");
    QTest::addColumn<int>("tariefgroep");

    QTest::newRow("1 partner") << 1 << 2111 << 1;
    QTest::newRow("2 child") << 2 << 5277 << 1;
    QTest::newRow("3 grandchild") << 3 << 2111 << 2;
    QTest::newRow("4 public benefit") << 4 << 0 << 0;
    QTest::newRow("5 others") << 5 << 2111 << 3;
    QTest::newRow("6 ex-partner") << 6 << 2111 << 1;
    // Unknown groups get the record of group 5.
    QTest::newRow("7") << 7 << 2111 << 3;
    QTest::newRow("0") << 0 << 2111 << 3;
}

void TstFiscaal::schenkingVars()
{
    QFETCH(int, groep);
    QFETCH(int, vrijstelling);
    QFETCH(int, tariefgroep);
    // Starts from 9 in both fields, so a field that is not set shows up as a wrong value.
    TSchenkingVars v{9, 9};
    // Success is expected for groups 0 and 7 as well.
    QVERIFY(GetSchenkingVars(groep, v));
    QCOMPARE(v.vrijstelling, vrijstelling);
    QCOMPARE(v.beltariefgroep, tariefgroep);
}

void TstFiscaal::giftAmounts()
{
    // The 2015 figures are read through the reference jaar2015 returns.
    const Belastingjaar &j = jaar2015();
    QCOMPARE(j.vrijstEenmaligVerhoogd, 25322);
    QCOMPARE(j.vrijstEenmVerhWoning, 52752);
    // The published figure, two euros above the plain difference.
    QCOMPARE(j.vrijstEenmVerhWoningNaEerder, 27432);
    QCOMPARE(j.schenkingMaxLeeftijdEenmalig, 39);
    // These two figures are fractions held as Currency, such as 0.30, and not whole euros.
    QCOMPARE(j.latenteBelastingclaim, bedrag("0.30"));
    QCOMPARE(j.bedrijfsopvolgingPerc, bedrag("0.83"));
}

void TstFiscaal::leeftijd_data()
{
    QTest::addColumn<QDate>("peildatum");
    QTest::addColumn<QDate>("geboren");
    QTest::addColumn<int>("leeftijd");

    QTest::newRow("on the birthday") << d("2015-06-15") << d("1950-06-15") << 65;
    QTest::newRow("day before") << d("2015-06-14") << d("1950-06-15") << 64;
    QTest::newRow("month before") << d("2015-05-20") << d("1950-06-15") << 64;
    QTest::newRow("same day as birth") << d("1950-06-15") << d("1950-06-15") << 0;
    // A reference date before the birth gives 0, never a negative age.
    QTest::newRow("before birth") << d("1940-01-01") << d("1950-06-15") << 0;
    // Born on a leap day: 28 February of a common year is not yet the birthday, but 1 March is.
    QTest::newRow("29 Feb, 28 Feb common year") << d("2015-02-28") << d("2012-02-29") << 2;
    QTest::newRow("29 Feb, 1 Mar common year") << d("2015-03-01") << d("2012-02-29") << 3;
    QTest::newRow("29 Feb, leap birthday") << d("2016-02-29") << d("2012-02-29") << 4;
    QTest::newRow("31 Dec to 1 Jan") << d("2015-01-01") << d("1964-12-31") << 50;
    // QDate(1899, 12, 30) is counted like any other birth date: 30 December is not yet reached on
    // 1 May 2015, so the age is 2015 − 1899 − 1 = 115.
    QTest::newRow("zero date") << d("2015-05-01") << QDate(1899, 12, 30) << 115;
}

void TstFiscaal::leeftijd()
{
    QFETCH(QDate, peildatum);
    QFETCH(QDate, geboren);
    QFETCH(int, leeftijd);
    QCOMPARE(LeeftijdOpDatum(peildatum, geboren), leeftijd);
}

void TstFiscaal::geborenVoor_data()
{
    QTest::addColumn<int>("jaren");
    QTest::addColumn<int>("maanden");
    QTest::addColumn<QDate>("datum");
    QTest::addColumn<QDate>("peildatum");
    QTest::addColumn<bool>("voor");

    // The limit is the reference date minus 65 years and 3 months: 15 June 2015 gives 15 March
    // 1950. Being born on the limit is not "before" it.
    QTest::newRow("equal to the limit is not before") << 65 << 3 << d("1950-03-15") << d("2015-06-15") << false;
    QTest::newRow("a day before the limit") << 65 << 3 << d("1950-03-14") << d("2015-06-15") << true;
    QTest::newRow("a day after the limit") << 65 << 3 << d("1950-03-16") << d("2015-06-15") << false;
    // 31 May back three months: 31 February does not exist, the month's last day is taken.
    QTest::newRow("month end clamps") << 0 << 3 << d("2015-02-27") << d("2015-05-31") << true;
    QTest::newRow("month end clamps, equal") << 0 << 3 << d("2015-02-28") << d("2015-05-31") << false;
    // In a leap year, 31 May back three months is 29 February 2016, so 28 February is before it.
    QTest::newRow("leap year month end") << 0 << 3 << d("2016-02-28") << d("2016-05-31") << true;
    // Years first, then months: 29-02-2016 → 28-02-2015 → 28-01-2015 (one move of 13 months
    // would give 29-01-2015).
    QTest::newRow("two moves from 29 Feb") << 1 << 1 << d("2015-01-28") << d("2016-02-29") << false;
    QTest::newRow("two moves from 29 Feb, day before") << 1 << 1 << d("2015-01-27") << d("2016-02-29") << true;
    // Years alone: 29 February 2016 back one year is 28 February 2015, so 27 February is before
    // it.
    QTest::newRow("only years from 29 Feb") << 1 << 0 << d("2015-02-27") << d("2016-02-29") << true;
}

void TstFiscaal::geborenVoor()
{
    QFETCH(int, jaren);
    QFETCH(int, maanden);
    QFETCH(QDate, datum);
    QFETCH(QDate, peildatum);
    QFETCH(bool, voor);
    QCOMPARE(GeborenVoor(jaren, maanden, datum, peildatum), voor);
}

void TstFiscaal::factorEnLevensverwachting()
{
    // Each pair tests one edge of an age band. Ages below the first band keep its factor (−5 gives
    // 16), and ages past the last band keep 2.
    const struct { int leeftijd, factor; } factoren[] = {
        {-5, 16}, {19, 16}, {20, 15}, {49, 13}, {50, 12}, {64, 10}, {65, 8}, {69, 8}, {70, 7},
        {74, 7}, {75, 5}, {84, 4}, {89, 3}, {90, 2}, {120, 2},
    };
    // QVERIFY2 names the failing age, because the loop has no data rows to name it.
    for (const auto &f : factoren)
        QVERIFY2(FactorVruchtgebruik(f.leeftijd) == f.factor, qPrintable(QString::number(f.leeftijd)));

    QCOMPARE(Levensverwachting(45, QStringLiteral("M")), 35);
    QCOMPARE(Levensverwachting(45, QStringLiteral("V")), 38);
    QCOMPARE(Levensverwachting(0, QStringLiteral("V")), 82);
    QCOMPARE(Levensverwachting(99, QStringLiteral("M")), 2);
    // Only upper-case "M" and "V" and ages 0 to 99 are known; anything else gives 0.
    QCOMPARE(Levensverwachting(45, QStringLiteral("m")), 0);
    QCOMPARE(Levensverwachting(45, QString()), 0);
    QCOMPARE(Levensverwachting(100, QStringLiteral("M")), 0);
    QCOMPARE(Levensverwachting(-1, QStringLiteral("V")), 0);
}

void TstFiscaal::renteIndex()
{
    // The result is the 1-based position of the rate in the year's rate list, with 10 at position
    // 30, and 0 when the rate is not in the list.
    QCOMPARE(RenteIndex(bedrag("1.00")), 1);
    QCOMPARE(RenteIndex(bedrag("4.25")), 7);
    QCOMPARE(RenteIndex(bedrag("10")), 30);
    QCOMPARE(RenteIndex(bedrag("4.30")), 0);
    QCOMPARE(RenteIndex(bedrag("1.98")), 0); // a value of the table, not of the rate list
    QCOMPARE(RenteIndex(bedrag("0")), 0);
}

void TstFiscaal::omrekentabelVolgtDeRegel()
{
    // The table is indexed by years 1 to 50 and rate position 1 to 30.
    QCOMPARE(OvereenkomendeRente(2, 2), bedrag("1.98"));
    QCOMPARE(OvereenkomendeRente(10, 2), bedrag("1.84"));
    QCOMPARE(OvereenkomendeRente(50, 30), bedrag("3.65"));
    QCOMPARE(OvereenkomendeRente(50, 8), bedrag("2.39"));
    // Outside the table: no value instead of a read beside it.
    QCOMPARE(OvereenkomendeRente(0, 1), Currency());
    QCOMPARE(OvereenkomendeRente(51, 1), Currency());
    QCOMPARE(OvereenkomendeRente(1, 31), Currency());

    // Every cell against the rule in plain floating point: the cell's half-hundredth bounds must
    // bracket the compound rate. (No cell lies close enough to a half for doubles to disagree.)
    for (int n = 1; n <= 50; ++n) {
        // Index i is 1-based, hence rentelijst[i - 1].
        for (int i = 1; i <= 30; ++i) {
            const Currency r = jaar2015().rentelijst[i - 1];
            const Currency c = OvereenkomendeRente(n, i);
            // Raw values are in ten-thousandths, so a multiple of 100 means the cell has at most
            // two decimals.
            QCOMPARE(c.raw() % 100, 0); // two decimals
            // Over one year, simple and compound growth are equal, so the cell must be the rate
            // itself.
            if (n == 1)
                QCOMPARE(c, r);
            // Simple growth over n years: 2 years at 2% give 1.04.
            const long double doel = 1.0L + n * r.value() / 100.0L;
            // The compound rate with the same growth: 100 × (1.04^(1/2) − 1) = 1.98039…, whose
            // cell is 1.98.
            const long double exact = 100.0L * (std::pow(doel, 1.0L / n) - 1.0L);
            // The half-open bounds mean the exact rate rounds half up to the cell's two decimals.
            QVERIFY2(exact >= c.value() - 0.005L && exact < c.value() + 0.005L,
                     qPrintable(QStringLiteral("n=%1 index=%2").arg(n).arg(i)));
        }
    }
}

void TstFiscaal::berekenOvereenkomendeRente_data()
{
    QTest::addColumn<int>("jaren");
    QTest::addColumn<QString>("percentage");
    QTest::addColumn<QString>("uitkomst");

    // Unlike the table, the result keeps four decimals: 1.98039… rounds to 1.9804.
    QTest::newRow("2 years 2%") << 2 << "2" << "1.9804";
    QTest::newRow("10 years 2%") << 10 << "2" << "1.84";
    // Zero years, and a negative rate below, give the smallest step, 0.0001, while zero percent
    // gives 0.
    QTest::newRow("no years") << 0 << "2" << "0.0001";
    QTest::newRow("zero percent") << 5 << "0" << "0";
    QTest::newRow("one year is the rate itself") << 1 << "4.3" << "4.3";
    QTest::newRow("one year at the top") << 1 << "10" << "10";
    // The result never rises above 10: a rate past 10 and an unreachable target both give 10.
    QTest::newRow("beyond the top") << 1 << "10.0002" << "10";
    QTest::newRow("negative rate") << 5 << "-1" << "0.0001";
    QTest::newRow("long term") << 60 << "4" << "2.0606";
    // Targets too large for exact 128-bit arithmetic: far below the capital, and far above it.
    QTest::newRow("huge target below capital") << -2147483647 - 1 << "90000000000000" << "0.0001";
    QTest::newRow("huge target, long term") << 5000 << "90000000000000" << "0.7235";
    QTest::newRow("huge target at the bound") << 1000 << "120000000000" << "2.8204";
    QTest::newRow("huge target out of reach") << 60 << "10000000000000" << "10";
}

void TstFiscaal::berekenOvereenkomendeRente()
{
    QFETCH(int, jaren);
    QFETCH(QString, percentage);
    QFETCH(QString, uitkomst);
    // Both the percentage and the expected result are parsed from text and dereferenced.
    QCOMPARE(BerekenOvereenkomendeRente(jaren, *Currency::parse(percentage)), *Currency::parse(uitkomst));
}

void TstFiscaal::bepaaldeTijd_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("leeftijd");
    QTest::addColumn<int>("looptijd");
    QTest::addColumn<qint64>("pensioen");
    QTest::addColumn<qint64>("waarde");

    // For a pension of 10000 the value is 79900, which is 7.99 times the pension.
    QTest::newRow("45, 12 years") << 5 << 45 << 12 << qint64(10000) << qint64(79900);
    QTest::newRow("no life, 40 years") << 6 << 45 << 40 << qint64(1000) << qint64(15300);
    QTest::newRow("below 40, 3 years") << 5 << 39 << 3 << qint64(1000) << qint64(2520);
    // The expected value is written as the sum of two amounts, 3750 and 800, for a pension of
    // 1000.
    QTest::newRow("60, 7 years") << 5 << 60 << 7 << qint64(1000) << qint64(3750 + 800);
    QTest::newRow("60, beyond 25 years is nothing") << 5 << 60 << 40 << qint64(1000) << qint64(6800);
    QTest::newRow("exact five") << 5 << 59 << 5 << qint64(1000) << qint64(4150);
    QTest::newRow("truncated") << 5 << 30 << 1 << qint64(1) << qint64(0); // 0.84
    // A zero or negative term gives 0 for either code.
    QTest::newRow("no term") << 5 << 30 << 0 << qint64(1000) << qint64(0);
    QTest::newRow("negative term") << 6 << 30 << -7 << qint64(1000) << qint64(0);
    // Past 64 bits the value is held at the limit, not wrapped round to a wrong amount.
    QTest::newRow("beyond 64 bits") << 6 << 1 << 2147483647 << qint64(999999999999999)
                                    << std::numeric_limits<qint64>::max();
}

void TstFiscaal::bepaaldeTijd()
{
    QFETCH(int, code);
    QFETCH(int, leeftijd);
    QFETCH(int, looptijd);
    QFETCH(qint64, pensioen);
    QFETCH(qint64, waarde);
    QCOMPARE(CalcPensioenImputatieBepTijd(code, leeftijd, looptijd, pensioen), waarde);
}

// No application object is created: these functions need no event loop.
QTEST_APPLESS_MAIN(TstFiscaal)
#include "tst_fiscaal.moc"
