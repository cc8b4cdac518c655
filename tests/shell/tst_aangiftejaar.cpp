#include "widgets/PanelKnop.h"
#include "widgets/TFormAangiftejaar.h"

#include <QApplication>
#include <QComboBox>
#include <QTest>

// The tax-year picker driven by keys on the focused control, as a user does.
class TstAangiftejaar : public QObject
{
    Q_OBJECT
private slots:
    void kiezenMetToetsen();
    void geenJaren();
};

void TstAangiftejaar::kiezenMetToetsen()
{
    TFormAangiftejaar f;
    f.AangiftejaarStart = QStringLiteral("2011");
    f.AangiftejaarEind = QStringLiteral("2015");
    for (int keer = 0; keer < 2; ++keer) {
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QStringList jaren;
        for (int i = 0; i < f.ComboBoxAangiftejaar->count(); ++i)
            jaren << f.ComboBoxAangiftejaar->itemText(i);
        // Rebuilt on every showing, most recent year preselected.
        QCOMPARE(jaren, (QStringList{"2011", "2012", "2013", "2014", "2015"}));
        QCOMPARE(f.ComboBoxAangiftejaar->currentText(), QStringLiteral("2015"));
        QCOMPARE(QApplication::focusWidget(), f.ComboBoxAangiftejaar);
        if (keer == 0) {
            // Up picks an earlier year; Enter in the list only moves on to "Ok"; Enter on "Ok" closes.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QVERIFY(f.isVisible());
            QCOMPARE(QApplication::focusWidget(), f.PanelOk);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QCOMPARE(f.result(), int(QDialog::Accepted));
            QCOMPARE(f.Aangiftejaar, QStringLiteral("2013"));
        } else {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QCOMPARE(f.Aangiftejaar, QStringLiteral("2015"));
        }
        QVERIFY(!f.isVisible());
    }
    f.show();
    QVERIFY(QTest::qWaitForWindowActive(&f));
    f.PanelCancel->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(f.result(), int(QDialog::Rejected));
}

void TstAangiftejaar::geenJaren()
{
    // An end before the start, or a year that is no number: nothing to choose, "Ok" keeps the
    // window open and the previous answer is not reported again.
    TFormAangiftejaar f;
    for (const auto &[start, eind] : {std::pair{"2015", "2011"}, std::pair{"20x1", "2015"}}) {
        f.AangiftejaarStart = QString::fromLatin1(start);
        f.AangiftejaarEind = QString::fromLatin1(eind);
        f.Aangiftejaar.clear();
        f.show();
        QCOMPARE(f.ComboBoxAangiftejaar->count(), 0);
        QTest::mouseClick(f.PanelOk, Qt::LeftButton);
        QVERIFY(f.isVisible());
        QVERIFY(f.Aangiftejaar.isEmpty());
        f.hide();
    }
}

QTEST_MAIN(TstAangiftejaar)
#include "tst_aangiftejaar.moc"
