/*
 * Tests the options window and the main window's menu against a `:memory:` database that is opened
 * afresh for each test under the connection name "tst", with a new Programma built on it. init
 * opens the database, creates the schema, clears the recorded messages and then builds the
 * Programma. cleanup deletes it before closing the connection. initTestCase points XDG_CONFIG_HOME
 * at a temporary directory, so configuration written during the tests stays out of the user's own.
 * The menu test swaps modal display for a recorder that rejects every dialog, so dialogs are
 * listed by object name without blocking.
 */
#include "core/HuidigeKlant.h"
#include "core/Meldingen.h"
#include "core/Register.h"
#include "db/Database.h"
#include "shell/Programma.h"
#include "shell/TFormOpties.h"
#include "update/UpdateInstellingen.h"
#include "widgets/PanelKnop.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

// The settings window and the main window's settings menu, on the program's own set of windows
// over a private database.
class TstFormOpties : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void instellingenOpslaan();
    void menuEnOpstart();

private:
    // Looks the connection up by name on each call, so it is only usable between init and cleanup.
    QSqlDatabase db() { return QSqlDatabase::database(QStringLiteral("tst")); }

    QTemporaryDir m_config;
    OpnameMeldingen m;
    HuidigeKlant klant;
    Programma *p = nullptr;
};

// Runs once, before any Programma exists, so every later settings read and write uses the
// temporary directory.
void TstFormOpties::initTestCase() { qputenv("XDG_CONFIG_HOME", m_config.path().toLocal8Bit()); }

void TstFormOpties::init()
{
    QString fout;
    QVERIFY(Database::open(QStringLiteral("tst"), QStringLiteral(":memory:"), true, &fout));
    QVERIFY(Database::maakSchema(db(), &fout));
    m.wis();
    p = new Programma(db(), m, klant);
}

void TstFormOpties::cleanup()
{
    // The Programma was built with this connection, so it goes first and the connection is closed
    // only afterwards.
    delete p;
    Database::sluit(QStringLiteral("tst"));
}

void TstFormOpties::instellingenOpslaan()
{
    TFormOpties &f = p->opties();
    // Clearing the value first makes the box's expected unchecked state at the first show
    // independent of earlier writes.
    Register::RegWriteCU(UpdateInstellingen::Sleutel, UpdateInstellingen::ControleerBijStart, QString());
    f.show();
    QVERIFY(QTest::qWaitForWindowActive(&f));
    QCOMPARE(f.windowTitle(), QStringLiteral("Opties"));
    QCOMPARE(f.PageControlOpties->tabText(0), QStringLiteral("Algemeen"));
    QCOMPARE(f.PageControlOpties->tabText(1), QStringLiteral("Successie"));
    QCOMPARE(QApplication::focusWidget(), f.EditMargeLinksAdreslabel);
    QVERIFY(!f.CheckBoxControleerBijStart->isChecked());
    // A second comma, a letter or a minus never gets in.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("12,,5a-"));
    QCOMPARE(f.EditMargeLinksAdreslabel->text(), QStringLiteral("12,5"));
    QTest::mouseClick(f.RadioRechts, Qt::LeftButton);
    QTest::mouseClick(f.CheckBoxControleerBijStart, Qt::LeftButton);
    // The check box writes its setting as soon as it is clicked, before the window is closed.
    QCOMPARE(Register::RegReadCU(UpdateInstellingen::Sleutel, UpdateInstellingen::ControleerBijStart), QStringLiteral("1"));
    f.PageControlOpties->setCurrentIndex(1);
    f.EditWettelijkeRente->setFocus();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("4,25"));
    QTest::mouseClick(f.PanelSluiten, Qt::LeftButton);
    QVERIFY(!f.isVisible());
    QVERIFY(m.teksten().isEmpty());
    Rij i = p->advies.Instellingen();
    // Amounts are stored with four decimals: "12,5" becomes raw 125000 and "4,25" becomes 42500.
    QCOMPARE(i.bedrag(QStringLiteral("MargeLinksAdreslabel")), Currency::fromRaw(125000));
    // "Rechts" is stored as 2; after "Links" is picked below, 1 is stored.
    QCOMPARE(i.geheel(QStringLiteral("DatumLinksRechts")), qint64(2));
    QCOMPARE(i.bedrag(QStringLiteral("WettelijkeRente")), Currency::fromRaw(42500));

    // Shown again: the stored values; "links", the box off, closing by the window's own close.
    f.show();
    QVERIFY(QTest::qWaitForWindowActive(&f));
    // The stored margin is shown with two decimals, so 12,5 comes back as "12,50".
    QCOMPARE(f.EditMargeLinksAdreslabel->text(), QStringLiteral("12,50"));
    QVERIFY(f.RadioRechts->isChecked() && f.CheckBoxControleerBijStart->isChecked());
    QTest::mouseClick(f.RadioLinks, Qt::LeftButton);
    QTest::mouseClick(f.CheckBoxControleerBijStart, Qt::LeftButton);
    f.close();
    QCOMPARE(p->advies.Instellingen().geheel(QStringLiteral("DatumLinksRechts")), qint64(1));
    // Saving twice still leaves one row, so closing updates the settings row rather than adding
    // another.
    QCOMPARE(Database::lees(db(), QStringLiteral("Instellingen")).size(), 1);
    QVERIFY(!UpdateInstellingen::controleerBijStart());
}

void TstFormOpties::menuEnOpstart()
{
    TFormMain &hoofd = p->hoofd;
    QStringList getoond;
    // Each dialog shown modally is recorded by object name and answered as rejected, so the test
    // never blocks.
    hoofd.zetToonModaal([&getoond](QDialog *d) {
        getoond << d->objectName();
        return int(QDialog::Rejected);
    });
    // Without an office name the start asks for the office's details.
    hoofd.show();
    QCOMPARE(getoond, QStringList{QStringLiteral("FormConsulent")});
    for (QAction *a : std::as_const(hoofd.menuItems))
        QVERIFY2(a->isEnabled(), qPrintable(a->text()));
    getoond.clear();
    hoofd.menuItems.value(TFormMain::MenuVenster::Opties)->trigger();
    hoofd.menuItems.value(TFormMain::MenuVenster::Consulent)->trigger();
    hoofd.menuItems.value(TFormMain::MenuVenster::ImporterenQuiraAdvies)->trigger();
    QCOMPARE(getoond, (QStringList{"FormOpties", "FormConsulent", "FormImporteren"}));
    hoofd.close();

    // With a name the start goes straight to the list.
    Rij c;
    c.zet(QStringLiteral("INT_Naam"), QStringLiteral("Kantoor"));
    Database::voegToe(db(), QStringLiteral("Consulent"), c);
    // The start-up check runs on show, so a new Programma is needed for the main window to start
    // again with the office name present.
    delete p;
    p = new Programma(db(), m, klant);
    getoond.clear();
    p->hoofd.zetToonModaal([&getoond](QDialog *d) {
        getoond << d->objectName();
        return int(QDialog::Rejected);
    });
    p->hoofd.show();
    QVERIFY(getoond.isEmpty());
    // Start-up makes no window beyond the main one; a window opened twice is the same window.
    QVERIFY(p->hoofd.findChildren<QDialog *>(Qt::FindDirectChildrenOnly).isEmpty());
    for (int i = 0; i < 2; ++i)
        p->hoofd.menuItems.value(TFormMain::MenuVenster::Opties)->trigger();
    // Two triggers of the same menu item leave a single direct child dialog, which is shown each
    // time.
    QCOMPARE(p->hoofd.findChildren<QDialog *>(Qt::FindDirectChildrenOnly).size(), 1);
    QCOMPARE(getoond, (QStringList{"FormOpties", "FormOpties"}));
}

QTEST_MAIN(TstFormOpties)
#include "tst_formopties.moc"
