#include "core/Tekst.h"

#include <QTest>

// Cutting a text to its field size never splits a character.
class TstTekst : public QObject
{
    Q_OBJECT
private slots:
    void afgekapt_data();
    void afgekapt();
};

void TstTekst::afgekapt_data()
{
    QTest::addColumn<QString>("tekst");
    QTest::addColumn<int>("max");
    QTest::addColumn<QString>("verwacht");
    const QString emoji = QStringLiteral("\U0001F600");         // two UTF-16 units
    const QString eAcuut = QStringLiteral("e\u0301");           // e + combining acute
    const QString gezin = QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467"); // one family sign, 8 units
    const QString a127(127, u'a');
    QTest::newRow("korter") << QStringLiteral("Jansen") << 128 << QStringLiteral("Jansen");
    QTest::newRow("precies") << QStringLiteral("abcd") << 4 << QStringLiteral("abcd");
    QTest::newRow("gewoon afkappen") << QStringLiteral("abcdef") << 4 << QStringLiteral("abcd");
    QTest::newRow("geen grens") << QStringLiteral("abcdef") << 0 << QStringLiteral("abcdef");
    QTest::newRow("127 + emoji") << a127 + emoji << 128 << a127;
    QTest::newRow("126 + emoji past") << QString(126, u'a') + emoji << 128 << QString(126, u'a') + emoji;
    QTest::newRow("accent op de grens") << QStringLiteral("abc") + eAcuut + QStringLiteral("x") << 4 << QStringLiteral("abc");
    QTest::newRow("accent past") << QStringLiteral("abc") + eAcuut + QStringLiteral("x") << 5 << QStringLiteral("abc") + eAcuut;
    QTest::newRow("samengesteld teken") << QStringLiteral("ab") + gezin << 6 << QStringLiteral("ab");
    QTest::newRow("alleen emoji, grens 1") << emoji << 1 << QString();
    QTest::newRow("losse hoge surrogaat") << QStringLiteral("ab") + QChar(0xD83D) << 0 << QStringLiteral("ab");
    QTest::newRow("Nederlandse ij en umlaut") << QStringLiteral("Ĳsselmeer Zoë") << 13 << QStringLiteral("Ĳsselmeer Zoë");
}

void TstTekst::afgekapt()
{
    QFETCH(QString, tekst);
    QFETCH(int, max);
    QFETCH(QString, verwacht);
    const QString uit = Tekst::afgekapt(tekst, max);
    QCOMPARE(uit, verwacht);
    // What is stored reads back the same: valid UTF-16 all the way.
    QCOMPARE(QString::fromUtf8(uit.toUtf8()), uit);
}

QTEST_APPLESS_MAIN(TstTekst)
#include "tst_tekst.moc"
