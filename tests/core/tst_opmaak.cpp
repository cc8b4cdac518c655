#include "core/Opmaak.h"

#include <QtTest>

class TstOpmaak : public QObject
{
    Q_OBJECT
private slots:
    void formats_data();
    void formats();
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

QTEST_APPLESS_MAIN(TstOpmaak)
#include "tst_opmaak.moc"
