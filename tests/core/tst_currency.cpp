/*
 * Tests Currency, a fixed-point amount whose raw value counts ten-thousandths of a euro, so
 * fromEuros(5) minus raw 1 gives 49999, and one date parser from Datum. The rows cover conversion
 * from long double under each Rounding mode and the handling of binary noise from products such as
 * 0.7 × 100. They also cover rounding of raw amounts, exact multiplication by a fraction with
 * maalDeel, and a text round trip through parse and toDecimalString. Each check is a Qt
 * data-driven pair: the _data slot fills the rows and the matching slot runs once per row.
 */
#include "core/Currency.h"
#include "core/Datum.h"

#include <QtTest>

// Needed so that Rounding can be the type of a QTest data column.
Q_DECLARE_METATYPE(Rounding)

class TstCurrency : public QObject
{
    Q_OBJECT
private slots:
    void rounding_data();
    void rounding();
    void productNoiseNeverCostsAEuro();
    void roundedKeepsWholeAmounts();
    void exactFractions_data();
    void exactFractions();
    void parseAndText_data();
    void parseAndText();
    void datum_data();
    void datum();
};

void TstCurrency::rounding_data()
{
    QTest::addColumn<QString>("input"); // euros, given as long double text
    QTest::addColumn<Rounding>("mode");
    // Expected result in ten-thousandths of a euro.
    QTest::addColumn<qint64>("raw");

    // Halves to even at the fourth decimal, both signs.
    QTest::newRow("4dec tie down") << "1.00005" << Rounding::HalfEven4 << qint64(10000);
    // 1.00015 lies midway between raw 10001 and 10002, and the even neighbour 10002 wins.
    QTest::newRow("4dec tie up") << "1.00015" << Rounding::HalfEven4 << qint64(10002);
    QTest::newRow("4dec neg tie") << "-1.00005" << Rounding::HalfEven4 << qint64(-10000);
    QTest::newRow("4dec above tie") << "1.000051" << Rounding::HalfEven4 << qint64(10001);
    // The fifth decimal is dropped, not rounded: 1.00019 gives raw 10001.
    QTest::newRow("4dec trunc") << "1.00019" << Rounding::Trunc4 << qint64(10001);
    // Truncation toward zero to euros.
    QTest::newRow("trunc pos") << "12129.5" << Rounding::TruncEuro << qint64(121290000);
    // Toward zero, so -500.5 gives -500 euros and not -501.
    QTest::newRow("trunc neg") << "-500.5" << Rounding::TruncEuro << qint64(-5000000);
    QTest::newRow("trunc tiny") << "0.9999" << Rounding::TruncEuro << qint64(0);
    // Up to the next euro.
    QTest::newRow("ceil pos") << "10.0001" << Rounding::CeilEuro << qint64(110000);
    QTest::newRow("ceil whole") << "10" << Rounding::CeilEuro << qint64(100000);
    // Up means toward plus infinity: -10.5 gives -10.
    QTest::newRow("ceil neg") << "-10.5" << Rounding::CeilEuro << qint64(-100000);
    // Halves to even at whole euros.
    QTest::newRow("euro tie even") << "2.5" << Rounding::HalfEvenEuro << qint64(20000);
    QTest::newRow("euro tie odd") << "3.5" << Rounding::HalfEvenEuro << qint64(40000);
    QTest::newRow("euro neg tie") << "-2.5" << Rounding::HalfEvenEuro << qint64(-20000);
    QTest::newRow("euro neg odd") << "-3.5" << Rounding::HalfEvenEuro << qint64(-40000);
    // Just past the tie, so it rounds up to 3 even though 2 is even.
    QTest::newRow("euro above") << "2.5001" << Rounding::HalfEvenEuro << qint64(30000);
    // Ties go away from zero: 2.5 gives 3 and -2.5 gives -3.
    QTest::newRow("euro half up") << "2.5" << Rounding::HalfUpEuro << qint64(30000);
    QTest::newRow("euro half up neg") << "-2.5" << Rounding::HalfUpEuro << qint64(-30000);
}

void TstCurrency::rounding()
{
    QFETCH(QString, input);
    QFETCH(Rounding, mode);
    QFETCH(qint64, raw);
    // strtold parses the text straight into long double, so the input never passes through a
    // double literal.
    const long double v = std::strtold(input.toLatin1().constData(), nullptr);
    QCOMPARE(Currency::fromValue(v, mode).raw(), raw);
}

void TstCurrency::productNoiseNeverCostsAEuro()
{
    // 0.7 x 100 is 69.999... in binary; truncation must still give 70.
    const long double v = 0.7L * 100.0L;
    QCOMPARE(Currency::fromValue(v, Rounding::TruncEuro), Currency::fromEuros(70));
    // Large amounts keep their real fractions: just under a euro is still under it.
    QCOMPARE(Currency::fromValue(55400.999984L, Rounding::TruncEuro), Currency::fromEuros(55400));
    QCOMPARE(Currency::fromValue(100000.99995L, Rounding::TruncEuro), Currency::fromEuros(100000));
    QCOMPARE(Currency::fromValue(-100000.99995L, Rounding::TruncEuro), Currency::fromEuros(-100000));
    QCOMPARE(Currency::fromValue(9999999.99999L, Rounding::CeilEuro), Currency::fromEuros(10000000));
    // Multiplying and dividing by 100 must not disturb the fourth decimal: 1234567.7 gives raw
    // 12345677000.
    QCOMPARE(Currency::fromValue(1234567.7L * 100.0L / 100.0L, Rounding::Trunc4).raw(), qint64(12345677000));
    // A third stays a third: the snap only catches noise, not real fractions.
    QCOMPARE(Currency::fromValue(100000.0L / 3.0L, Rounding::TruncEuro), Currency::fromEuros(33333));
    // 33333.33333… at four decimals gives 33333.3333, raw 333333333.
    QCOMPARE(Currency::fromValue(100000.0L / 3.0L, Rounding::HalfEven4).raw(), qint64(333333333));
}

void TstCurrency::roundedKeepsWholeAmounts()
{
    QCOMPARE(Currency::fromRaw(-10010000).rounded(Rounding::TruncEuro).raw(), qint64(-10010000));
    // -1001.5 euros truncates toward zero to -1001, raw -10010000.
    QCOMPARE(Currency::fromRaw(-10015000).rounded(Rounding::TruncEuro).raw(), qint64(-10010000));
    // euros() returns whole euros: 2.5 goes to even 2 and 3.5 to even 4.
    QCOMPARE(Currency::fromRaw(25000).euros(Rounding::HalfEvenEuro), qint64(2));
    QCOMPARE(Currency::fromRaw(35000).euros(Rounding::HalfEvenEuro), qint64(4));
    // -0.0005 rounds up to 0.
    QCOMPARE(Currency::fromRaw(-5).euros(Rounding::CeilEuro), qint64(0));
    QCOMPARE((Currency::fromEuros(5) - Currency::fromRaw(1)).raw(), qint64(49999));
}

void TstCurrency::exactFractions_data()
{
    QTest::addColumn<qint64>("raw");
    QTest::addColumn<qint64>("teller");
    QTest::addColumn<qint64>("noemer");
    QTest::addColumn<Rounding>("mode");
    QTest::addColumn<qint64>("uit");
    // 200,001.9999 / 2 = 100,000.99995: just under a euro stays under it.
    QTest::newRow("half trunc") << qint64(2000019999) << qint64(1) << qint64(2) << Rounding::TruncEuro << qint64(1000000000);
    QTest::newRow("half trunc neg") << qint64(-10010000) << qint64(1) << qint64(2) << Rounding::TruncEuro << qint64(-5000000);
    QTest::newRow("third trunc") << qint64(1000000000) << qint64(1) << qint64(3) << Rounding::TruncEuro << qint64(333330000);
    // 1 × 10001/10000 is 1.0001 euros, which rounds up to 2 euros, raw 20000.
    QTest::newRow("ceil") << qint64(10000) << qint64(10001) << qint64(10000) << Rounding::CeilEuro << qint64(20000);
    // -1.5 euros rounds up to -1.
    QTest::newRow("ceil neg") << qint64(-15000) << qint64(1) << qint64(1) << Rounding::CeilEuro << qint64(-10000);
    // Ties at the fourth decimal go to even, also with a negative denominator.
    QTest::newRow("4dec tie even") << qint64(1) << qint64(1) << qint64(2) << Rounding::HalfEven4 << qint64(0);
    QTest::newRow("4dec tie odd") << qint64(3) << qint64(1) << qint64(2) << Rounding::HalfEven4 << qint64(2);
    // 3 / -2 is -1.5, which goes to even -2, so the sign of the denominator is handled.
    QTest::newRow("4dec neg den") << qint64(3) << qint64(1) << qint64(-2) << Rounding::HalfEven4 << qint64(-2);
    // 7/2 is 3.5, and Trunc4 gives 3.
    QTest::newRow("4dec trunc") << qint64(7) << qint64(1) << qint64(2) << Rounding::Trunc4 << qint64(3);
    // 5 euros / 2 is 2.5 euros, which goes to even 2 euros, raw 20000.
    QTest::newRow("euro even") << qint64(50000) << qint64(1) << qint64(2) << Rounding::HalfEvenEuro << qint64(20000);
    // A product past 64 bits is still exact.
    QTest::newRow("wide") << qint64(9000000000000000) << qint64(1000) << qint64(3000) << Rounding::TruncEuro
                          << qint64(3000000000000000);
}

void TstCurrency::exactFractions()
{
    QFETCH(qint64, raw);
    QFETCH(qint64, teller);
    QFETCH(qint64, noemer);
    QFETCH(Rounding, mode);
    QFETCH(qint64, uit);
    QCOMPARE(Currency::fromRaw(raw).maalDeel(teller, noemer, mode).raw(), uit);
}

void TstCurrency::parseAndText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<qint64>("raw");
    QTest::addColumn<QString>("back");
    // The text carries at most four decimals, and toDecimalString drops trailing zeros and, for
    // whole amounts, the decimal point.
    QTest::newRow("whole") << "27869" << true << qint64(278690000) << "27869";
    QTest::newRow("4 dec") << "1.9804" << true << qint64(19804) << "1.9804";
    QTest::newRow("neg") << "-0.0001" << true << qint64(-1) << "-0.0001";
    QTest::newRow("trailing zeros") << "1.50000" << true << qint64(15000) << "1.5";
    // A fifth decimal is refused, not rounded.
    QTest::newRow("5 dec") << "1.00001" << false << qint64(0) << "";
    QTest::newRow("letters") << "12a" << false << qint64(0) << "";
    QTest::newRow("empty") << "" << false << qint64(0) << "";
}

void TstCurrency::parseAndText()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(qint64, raw);
    QFETCH(QString, back);
    const auto c = Currency::parse(text);
    QCOMPARE(c.has_value(), ok);
    if (ok) {
        QCOMPARE(c->raw(), raw);
        QCOMPARE(c->toDecimalString(), back);
    }
}

void TstCurrency::datum_data()
{
    QTest::addColumn<QString>("digits");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QDate>("date");
    // The digits are read as day, month, year, as "31122015" giving 31 December 2015 shows.
    QTest::newRow("valid") << "31122015" << true << QDate(2015, 12, 31);
    QTest::newRow("29 feb leap") << "29022016" << true << QDate(2016, 2, 29);
    QTest::newRow("29 feb no leap") << "29022015" << false << Datum::nulDatum();
    QTest::newRow("month 13") << "01132015" << false << Datum::nulDatum();
    QTest::newRow("short") << "0101201" << false << Datum::nulDatum();
    QTest::newRow("empty") << "" << false << Datum::nulDatum();
}

void TstCurrency::datum()
{
    QFETCH(QString, digits);
    QFETCH(bool, ok);
    QFETCH(QDate, date);
    // Starts from a valid date, so the failing rows prove that the output is reset to
    // Datum::nulDatum() and not left untouched.
    QDate out(2000, 1, 1);
    QCOMPARE(Datum::ConvertMmddyyyyStringToDateTime(digits, out), ok);
    QCOMPARE(out, date);
}

// No application object is created, since these checks use neither widgets nor an event loop.
QTEST_APPLESS_MAIN(TstCurrency)
#include "tst_currency.moc"
