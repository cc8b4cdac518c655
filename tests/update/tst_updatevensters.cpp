/*
 * Tests the progress and update windows and the check that ControleerOpUpdates runs against
 * loopback HTTP and FTP servers kept by LusServers. init() wipes stored values and points the
 * addresses and credentials at those servers before each test. controle publishes a list, runs the
 * check through draai, and swaps the modal showing for a callback that records the window's state
 * and sets the tick box. The other tests cover a silent server that leaves the owner's thread
 * running timers, deleting the owner while a check runs, and the main window's timer and Help menu
 * item.
 */
#include "UpdateTestHulp.h"

#include "core/HuidigeKlant.h"
#include "core/Meldingen.h"
#include "shell/TFormMain.h"
#include "update/ControleerOpUpdates.h"
#include "update/TToonUpdatesForm.h"
#include "update/TZoekenNaarUpdatesForm.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using namespace UpdateTestHulp;

namespace {

// Product and module used by every check here; the year passed alongside them is 2015.
const QString P = QStringLiteral("Advies"), M = QStringLiteral("QuiraAdvies2015.exe");
const QDateTime Geinstalleerd(QDate(2016, 5, 31), QTime(0, 0));

// What the update window looked like when it was shown, and how the user answered it.
struct Getoond {
    int keer = 0;
    QString memo;
    bool optioneel = false, verplicht = false, vinkjeAanBijTonen = true;
    QString link;
};

} // namespace

// The progress and update windows, the check that runs beside a responsive window, and the
// main window's entry points. Servers run on the loopback interface.
class TstUpdateVensters : public QObject
{
    Q_OBJECT
    QTemporaryDir m_temp;
    // Started once in initTestCase and shared by all tests; each test publishes its own list.
    LusServers m_servers;
private slots:
    void initTestCase();
    void init();
    void updateVenster();
    void controle_data();
    void controle();
    void zwijgendeServerHoudtVensterBruikbaar();
    void afsluitenTijdensControle();
    void hoofdvenster();

private:
    ControleerOpUpdates::Uitslag draai(ControleerOpUpdates &c);
};

void TstUpdateVensters::initTestCase()
{
    QVERIFY(m_temp.isValid());
    zetTempMap(m_temp.path());
    // When the servers do not start, the whole test case fails here, because every other test
    // depends on them.
    QVERIFY2(m_servers.start(), "the loopback servers (servers.py with python3-pyftpdlib) did not start");
}

void TstUpdateVensters::init()
{
    wisWaarden();
    zet(QStringLiteral("HttpAdres"), m_servers.http());
    zet(QStringLiteral("FtpAdres"), m_servers.ftp());
    zet(QStringLiteral("FtpGebruiker"), LusServers::Gebruiker);
    zet(QStringLiteral("FtpWachtwoord"), LusServers::Wachtwoord);
    zet(QStringLiteral("DownloadWebPagina"), QStringLiteral("https://www.quira.nl/herinstallatie"));
    // An empty ControleerBijStart keeps TFormMain from starting a check by itself.
    zet(UpdateInstellingen::ControleerBijStart, QString());
}

ControleerOpUpdates::Uitslag TstUpdateVensters::draai(ControleerOpUpdates &c)
{
    // The spy is created before start so that an early klaar is not missed.
    QSignalSpy spy(&c, &ControleerOpUpdates::klaar);
    c.start();
    if (!spy.wait(60000))
        return {};
    return spy.at(0).at(0).value<ControleerOpUpdates::Uitslag>();
}

void TstUpdateVensters::updateVenster()
{
    TToonUpdatesForm w;
    QStringList geopend;
    // A link click is recorded instead of opening a browser.
    w.zetOpenAdres([&](const QString &a) { geopend << a; });
    w.SetDownloadWebPagina(QStringLiteral("https://www.quira.nl/herinstallatie"));
    // Ticked before vul, to show that vul clears it for each showing.
    w.NietMeerTonenCheckBox->setChecked(true);
    w.vul(QStringLiteral("01-07-2016\r\nNieuwe tarieven"), false);
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QCOMPARE(w.windowTitle(), QStringLiteral("Update informatie"));
    QCOMPARE(w.size(), QSize(580, 367));
    // The CRLF line breaks passed to vul appear as plain newlines in the memo.
    QCOMPARE(w.UpdateInfoMemo->toPlainText(), QStringLiteral("01-07-2016\nNieuwe tarieven"));
    QVERIFY(w.OptioneleUpdatePanel->isVisible());
    QVERIFY(!w.VerplichteUpdatePanel->isVisible());
    QVERIFY(!w.NietMeerTonenCheckBox->isChecked()); // unticked on every showing
    // Space on the focused box ticks it; Enter on OK closes the window.
    w.NietMeerTonenCheckBox->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QVERIFY(w.NietMeerTonenCheckBox->isChecked());

    // The second argument true swaps to the mandatory panel, whose label shows the download page.
    w.vul(QStringLiteral("x"), true);
    QVERIFY(!w.OptioneleUpdatePanel->isVisible());
    QVERIFY(w.VerplichteUpdatePanel->isVisible());
    QCOMPARE(w.LinkNaarDownloadpaginaLabel->text(), QStringLiteral("https://www.quira.nl/herinstallatie"));
    QTest::mouseClick(w.LinkNaarDownloadpaginaLabel, Qt::LeftButton);
    QCOMPARE(geopend, QStringList{QStringLiteral("https://www.quira.nl/herinstallatie")});
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(w.result(), int(QDialog::Accepted));
    QVERIFY(!w.isVisible());
}

void TstUpdateVensters::controle_data()
{
    QTest::addColumn<QByteArray>("gepubliceerd");
    QTest::addColumn<bool>("vinkje");   // the user ticks "do not show again"
    QTest::addColumn<int>("keerGetoond");
    QTest::addColumn<bool>("verplicht");
    QTest::addColumn<QString>("negeer"); // stored afterwards
    QTest::newRow("geen update") << lijst({vermelding(P, "2015", M, "2016-05-01", "oud")}) << false << 0 << false << QString();
    // Ticking the box for an optional update stores the entry's day as the value to ignore.
    QTest::newRow("optioneel, niet meer tonen") << lijst({vermelding(P, "2015", M, "2016-07-01", "Nieuw")}) << true << 1 << false
                                                << QStringLiteral("2016-07-01");
    QTest::newRow("optioneel") << lijst({vermelding(P, "2015", M, "2016-07-01", "Nieuw")}) << false << 1 << false << QString();
    // For a mandatory update, ticking the box stores nothing.
    QTest::newRow("verplicht") << lijst({vermelding(P, "", M, "2016-07-01", "Nieuw", "2016-06-01")}) << true << 1 << true << QString();
}

void TstUpdateVensters::controle()
{
    QFETCH(QByteArray, gepubliceerd);
    QFETCH(bool, vinkje);
    QFETCH(int, keerGetoond);
    QFETCH(bool, verplicht);
    QFETCH(QString, negeer);
    m_servers.publiceer(gepubliceerd);
    QWidget hoofd;
    ControleerOpUpdates c(&hoofd, P, 2015, M, true, Geinstalleerd);
    // A QPointer lets the test see that the progress window is deleted when the check ends.
    QPointer<TZoekenNaarUpdatesForm> voortgang = c.voortgangsVenster();
    Getoond g;
    // Replaces the modal run of the dialog; the state is recorded before the answer is set, and
    // Accepted is always returned.
    c.zetToonModaal([&](QDialog *d) {
        auto *w = qobject_cast<TToonUpdatesForm *>(d);
        ++g.keer;
        g.memo = w->UpdateInfoMemo->toPlainText();
        // isVisibleTo is used because the dialog is never really shown.
        g.optioneel = w->OptioneleUpdatePanel->isVisibleTo(w);
        g.verplicht = w->VerplichteUpdatePanel->isVisibleTo(w);
        g.vinkjeAanBijTonen = w->NietMeerTonenCheckBox->isChecked();
        g.link = w->LinkNaarDownloadpaginaLabel->text();
        w->NietMeerTonenCheckBox->setChecked(vinkje);
        return int(QDialog::Accepted);
    });
    const ControleerOpUpdates::Uitslag u = draai(c);
    QVERIFY2(u.gelukt, qPrintable(u.melding));
    QCOMPARE(g.keer, keerGetoond);
    QCOMPARE(u.gevonden, keerGetoond > 0);
    QCOMPARE(u.verplicht, verplicht);
    QVERIFY(!voortgang); // gone when the check ends
    if (keerGetoond) {
        QCOMPARE(g.memo, QStringLiteral("01-07-2016\nNieuw"));
        QCOMPARE(g.optioneel, !verplicht);
        QCOMPARE(g.verplicht, verplicht);
        QVERIFY(!g.vinkjeAanBijTonen);
        QCOMPARE(g.link, QStringLiteral("https://www.quira.nl/herinstallatie"));
    }
    // A fresh TUpdateCheck for the same program supplies the key under which the ignore value is
    // stored.
    TUpdateCheck check(P, Geinstalleerd, M, 2015);
    QCOMPARE(Register::RegReadCU(check.NegeerSleutel(), TUpdateCheck::NegeerUpdatesTM), negeer);
}

void TstUpdateVensters::zwijgendeServerHoudtVensterBruikbaar()
{
    zet(QStringLiteral("HttpAdres"), m_servers.stil());
    zet(QStringLiteral("FtpAdres"), m_servers.stilFtp());
    QWidget hoofd;
    hoofd.show();
    ControleerOpUpdates c(&hoofd, P, 2015, M, true, Geinstalleerd);
    TZoekenNaarUpdatesForm *voortgang = c.voortgangsVenster();
    // While the servers keep silent, the window's own thread keeps running its timers and the
    // progress window shows what the check is doing.
    int tikken = 0;
    QStringList statussen;
    QTimer tik;
    // The timer runs on the test's thread; each tick counts and records each new progress text
    // once.
    connect(&tik, &QTimer::timeout, this, [&] {
        ++tikken;
        if (voortgang && !statussen.contains(voortgang->BezigMetLabel->text()))
            statussen << voortgang->BezigMetLabel->text();
    });
    tik.start(50);
    int getoond = 0;
    // The comma operator counts the showing and then returns Accepted.
    c.zetToonModaal([&](QDialog *) { return ++getoond, int(QDialog::Accepted); });
    QVERIFY(!voortgang->isVisible());
    QSignalSpy spy(&c, &ControleerOpUpdates::klaar);
    c.start();
    // start shows the progress window at once, before any answer from the servers.
    QVERIFY(voortgang->isVisible());
    QCOMPARE(voortgang->size(), QSize(398, 142));
    QCOMPARE(voortgang->Kop->text(), QStringLiteral("Momentje: controleren op updates ..."));
    QVERIFY(spy.wait(60000));
    const auto u = spy.at(0).at(0).value<ControleerOpUpdates::Uitslag>();
    QVERIFY(!u.gelukt);
    // Both transports were tried, and both failures appear in the message.
    QVERIFY2(u.melding.contains(QStringLiteral("Fout bij ophalen via http")) && u.melding.contains(QStringLiteral("Fout bij ophalen via ftp")),
             qPrintable(u.melding));
    QCOMPARE(getoond, 0);
    QVERIFY2(tikken >= 20, qPrintable(QString::number(tikken))); // at least a second of ticks
    QVERIFY2(statussen.contains(QStringLiteral("Update-info downloaden ...")), qPrintable(statussen.join(u'|')));
}

void TstUpdateVensters::afsluitenTijdensControle()
{
    // A check that would wait ten minutes for a silent server is stopped when the program closes,
    // and that is not remembered as a connection failure.
    zet(QStringLiteral("HttpAdres"), m_servers.stil());
    zet(QStringLiteral("FtpAdres"), m_servers.stilFtp());
    // 600 seconds is the ten minutes named above, for each of the three timeouts.
    for (const char *naam : {"VerbindingsTimeout", "LeesTimeout", "TotaleTimeout"})
        zet(QString::fromLatin1(naam), QStringLiteral("600"));
    auto *hoofd = new QWidget;
    auto *c = new ControleerOpUpdates(hoofd, P, 2015, M, true, Geinstalleerd);
    QSignalSpy spy(c, &ControleerOpUpdates::klaar);
    c->start();
    // Gives the check 300 ms to reach the silent servers before the owner is deleted.
    QTest::qWait(300);
    QVERIFY(c->bezig());
    delete hoofd; // takes the check with it
    // No klaar is emitted for a check stopped this way.
    QCOMPARE(spy.count(), 0);
    QVERIFY(Register::RegReadCU(Sleutel, TUpdateInfo::LaatsteVerbindingsfout).isEmpty());
}

void TstUpdateVensters::hoofdvenster()
{
    // An entry older than the installation, so the check finds nothing.
    m_servers.publiceer(lijst({vermelding(P, "2015", M, "2016-05-01", "oud")}));
    OpnameMeldingen meldingen;
    HuidigeKlant klant;
    QAction *menuItem = nullptr;
    {
        // Without the setting nothing starts by itself.
        TFormMain hoofd(meldingen, klant);
        hoofd.show();
        QVERIFY(!hoofd.TimerUpdateCheck->isActive());
        // 200 ms after showing, no check has started.
        QTest::qWait(200);
        QVERIFY(!hoofd.updateControle());
        for (QAction *menu : hoofd.menuBar()->actions())
            if (menu->text().remove(u'&') == u"Help")
                for (QAction *a : menu->menu()->actions())
                    if (a->text().remove(u'&') == u"Controleren op updates")
                        menuItem = a;
        QVERIFY(menuItem);
        // From the menu: the user hears the outcome, also when there is nothing new.
        menuItem->trigger();
        QVERIFY(hoofd.updateControle());
        // The item is disabled while a check runs, which is why the second trigger has no effect.
        QVERIFY(!menuItem->isEnabled());
        menuItem->trigger(); // a second click while it runs does nothing
        QTRY_VERIFY_WITH_TIMEOUT(!hoofd.updateControle(), 60000);
        QVERIFY(menuItem->isEnabled());
        QCOMPARE(meldingen.teksten(), QStringList{QStringLiteral("Er is geen update beschikbaar.")});
        meldingen.wis();
        // A free loopback port with nothing listening and no FTP address makes this check fail
        // over HTTP only.
        zet(QStringLiteral("HttpAdres"), QStringLiteral("http://127.0.0.1:%1/x.xml").arg(vrijePoort()));
        zet(QStringLiteral("FtpAdres"), QString());
        menuItem->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(!hoofd.updateControle(), 60000);
        QCOMPARE(meldingen.meldingen().size(), 1);
        // The failure reaches the user as exactly one warning, with a fixed prefix before the HTTP
        // error.
        QCOMPARE(meldingen.meldingen()[0].soort, Meldingen::Soort::Waarschuwing);
        QVERIFY2(meldingen.meldingen()[0].tekst.startsWith(QStringLiteral("Controleren op updates is niet gelukt.\n\nFout bij ophalen via http")),
                 qPrintable(meldingen.meldingen()[0].tekst));
    }
    // With the setting the timer starts the check once after the first showing; a failure stays
    // silent.
    init();
    meldingen.wis();
    zet(UpdateInstellingen::ControleerBijStart, QStringLiteral("1"));
    m_servers.publiceer(lijst({vermelding(P, "2015", M, "2016-07-01", "Nieuw")}));
    TFormMain hoofd(meldingen, klant);
    int getoond = 0;
    hoofd.zetToonModaal([&](QDialog *d) {
        // Counts only update windows, not any other dialog the main window may run.
        getoond += qobject_cast<TToonUpdatesForm *>(d) != nullptr;
        return int(QDialog::Accepted);
    });
    hoofd.show();
    // Showing the window starts the timer; the timer stops once the check has begun.
    QVERIFY(hoofd.TimerUpdateCheck->isActive());
    QTRY_COMPARE_WITH_TIMEOUT(getoond, 1, 60000);
    QVERIFY(!hoofd.TimerUpdateCheck->isActive());
    QTRY_VERIFY_WITH_TIMEOUT(!hoofd.updateControle(), 60000);
    // A further 300 ms shows that the window is not shown a second time.
    QTest::qWait(300);
    QCOMPARE(getoond, 1); // once
    // No message is added; the update reaches the user only through the window.
    QVERIFY(meldingen.teksten().isEmpty());
}

QTEST_MAIN(TstUpdateVensters)
#include "tst_updatevensters.moc"
