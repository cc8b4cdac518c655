#include "core/Opmaak.h"

#include <QtTest>

class TstOpmaak : public QObject
{
    Q_OBJECT
private slots:
    void formats_data();
    void formats();
    void postcode_data();
    void postcode();
};

void TstOpmaak::formats_data()
{
    QTest::addColumn<qint64>("raw");
    QTest::addColumn<QString>("bedrag");
    QTest::addColumn<QString>("tweeDecimalen");
    QTest::newRow("zero") << qint64(0) << "0" << "0,00";
    QTest::newRow("thousands") << qint64(12340000) << "1.234" << "1.234,00";
    QTest::newRow("million") << qint64(12345678900) << "1.234.568" << "1.234.567,89";
    QTest::newRow("negative") << qint64(-12345000) << "-1.235" << "-1.234,50";
    QTest::newRow("half") << qint64(5000) << "1" << "0,50";
    QTest::newRow("small neg") << qint64(-49) << "0" << "0,00";
}

void TstOpmaak::formats()
{
    QFETCH(qint64, raw);
    QFETCH(QString, bedrag);
    QFETCH(QString, tweeDecimalen);
    QCOMPARE(Opmaak::bedrag(Currency::fromRaw(raw)), bedrag);
    QCOMPARE(Opmaak::decimaal(Currency::fromRaw(raw), 2), tweeDecimalen);
}

void TstOpmaak::postcode_data()
{
    QTest::addColumn<QString>("getypt");
    QTest::addColumn<QString>("geschreven");
    QTest::newRow("aaneen, klein") << "3511ab" << "3511 AB";
    QTest::newRow("spaties") << " 3511  AB " << "3511 AB";
    QTest::newRow("al goed") << "3511 AB" << "3511 AB";
    // Not a Dutch postcode: left as typed.
    QTest::newRow("begint met 0") << "0123AB" << "0123AB";
    QTest::newRow("buitenland") << "B-1000" << "B-1000";
    QTest::newRow("leeg") << "" << "";
}

void TstOpmaak::postcode()
{
    QFETCH(QString, getypt);
    QFETCH(QString, geschreven);
    QCOMPARE(Opmaak::postcode(getypt), geschreven);
}

QTEST_APPLESS_MAIN(TstOpmaak)
#include "tst_opmaak.moc"
