/*
 * Each row opens a real message box through BerichtenVenster::bevestiging and checks which
 * captions it shows and what a plain Enter answers. A zero-delay timer finds the box once it is
 * open, records its captions and presses Return on the focused button.
 */
#include "widgets/BerichtenVenster.h"
#include "shell/Vertalingen.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using Antwoord = Meldingen::Antwoord;
using Knoppen = Meldingen::Knoppen;

// The real message boxes, answered the way a user answers them: Enter on the focused button.
class TstBerichtenVenster : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void enterKiestDeVeiligeKnop_data();
    void enterKiestDeVeiligeKnop();
};

void TstBerichtenVenster::initTestCase()
{
    // The translations are loaded first because the expected captions are the Dutch ones, such as
    // "Annuleren" and "Ja".
    QVERIFY(Vertalingen::laad(*qApp));
}

void TstBerichtenVenster::enterKiestDeVeiligeKnop_data()
{
    QTest::addColumn<int>("knoppen");
    QTest::addColumn<QStringList>("teksten"); // the buttons' captions
    QTest::addColumn<int>("antwoord");        // what a reflex Enter answers
    QTest::newRow("Cancel / Ignore") << int(Knoppen::CancelIgnore) << QStringList{QStringLiteral("Annuleren"), QStringLiteral("Negeren")}
                                     << int(Antwoord::Cancel);
    QTest::newRow("OK / Cancel") << int(Knoppen::OkCancel) << QStringList{QStringLiteral("OK"), QStringLiteral("Annuleren")}
                                 << int(Antwoord::Ok);
    QTest::newRow("Yes / No") << int(Knoppen::YesNo) << QStringList{QStringLiteral("Ja"), QStringLiteral("Nee")} << int(Antwoord::Yes);
}

void TstBerichtenVenster::enterKiestDeVeiligeKnop()
{
    QFETCH(int, knoppen);
    QFETCH(QStringList, teksten);
    QFETCH(int, antwoord);
    QStringList gezien;
    int boxen = 0;
    // The zero timer runs only once the box's own modal loop processes events, so the box is
    // already active. If no modal box is found it does nothing, boxen stays 0 and the count check
    // fails.
    QTimer::singleShot(0, this, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        ++boxen;
        for (QAbstractButton *b : box->buttons())
            gezien << b->text().remove(u'&');
        // Return goes to the focused button, or to the box itself when no widget has the focus.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : box, Qt::Key_Return);
    });
    BerichtenVenster b;
    const Antwoord a = b.bevestiging(QStringLiteral("Vraag"), Knoppen(knoppen), Meldingen::Soort::Fout);
    QCOMPARE(boxen, 1);
    // Both lists are sorted, so the comparison checks the set of captions and not the order of the
    // buttons.
    gezien.sort();
    teksten.sort();
    QCOMPARE(gezien, teksten);
    QCOMPARE(int(a), antwoord);
}

QTEST_MAIN(TstBerichtenVenster)
#include "tst_berichtenvenster.moc"
