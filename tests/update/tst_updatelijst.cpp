/*
 * Tests reading the update list and comparing it with an installed program. The checks cover the
 * date parser, the XML reader and its error reasons, matching published entries against an
 * installation dated 2016-05-31, the stored values that throttle downloads and remember
 * dismissals, call order, observers and settings. Most tests write a local copy with zetVersKopie
 * and then call controleer. controleer builds a fresh TUpdateCheck and calls Init before
 * UpdateBeschikbaar, whose callback counts how often the update window would be shown. init()
 * wipes the stored values before every test, so nietMeerTonen can depend only on dismissals it
 * stores itself.
 */
#include "UpdateTestHulp.h"

#include "update/TBaseMediator.h"

#include <QScopeGuard>
#include <QTest>

using namespace UpdateTestHulp;

namespace {

// Installation moment every check here is compared with; an entry dated on or before this day is
// not an update (rows "ouder", "zelfde dag").
const QDateTime Geinstalleerd(QDate(2016, 5, 31), QTime(0, 0));

// Records every status text the subject passes on, in order.
class Opnemer : public TBaseMediator
{
public:
    // Keeps its own TUpdateInfo pointer next to the base class so SubjectGewijzigd can read
    // BezigMet; the observers test expects the base constructor to register it with the subject.
    Opnemer(TUpdateInfo *s, QStringList *log, const QString &naam) : TBaseMediator(s), m_info(s), m_log(log), m_naam(naam) {}
    // Log lines have the form "name:status", e.g. "a:Update-info laden ...", which the observers
    // test compares literally.
    void SubjectGewijzigd() override { m_log->append(m_naam + u':' + m_info->BezigMet()); }

private:
    TUpdateInfo *m_info;
    QStringList *m_log;
    QString m_naam;
};

// Outcome of one controleer call; when init is false, UpdateBeschikbaar never ran and every later
// field keeps its default.
struct Uitkomst {
    bool init = false;
    QString resultaat;
    bool gevonden = false;
    bool verplicht = false;
    QString info;
    int keerGetoond = 0;
};

// One check of this program, answering "do not show again" with `nietMeer`.
Uitkomst controleer(bool nietMeer = false, bool forceer = false)
{
    Uitkomst u;
    // A new object each time, because a second Init on the same TUpdateCheck is refused (see
    // volgordeVanAanroepen).
    TUpdateCheck c(QStringLiteral("Advies"), Geinstalleerd, QStringLiteral("QuiraAdvies2015.exe"), 2015);
    u.init = c.Init(forceer, u.resultaat);
    if (!u.init)
        return u;
    QString status;
    // The lambda takes the place of the update window: each call counts as one showing, and its
    // return value is the user's answer to "do not show again".
    u.gevonden = c.UpdateBeschikbaar(u.verplicht, u.info, status, [&](const QString &, bool) {
        ++u.keerGetoond;
        return nietMeer;
    });
    return u;
}

} // namespace

// The list as published, the comparison with the installed program, and the stored values that
// throttle and remember. The list comes from the local copy a recent download left.
class TstUpdateLijst : public QObject
{
    Q_OBJECT
    QTemporaryDir m_temp;
private slots:
    void initTestCase();
    // Stored values are wiped so that throttle times and dismissals from one test cannot change
    // the outcome of the next.
    void init() { wisWaarden(); }
    void datums_data();
    void datums();
    void formaat_data();
    void formaat();
    void langeToelichting();
    void vergelijking_data();
    void vergelijking();
    void nietMeerTonen();
    void volgordeVanAanroepen();
    void kopieEnVerbindingsfout();
    void observers();
    void instellingen();
};

void TstUpdateLijst::initTestCase()
{
    QVERIFY(m_temp.isValid());
    // The temporary directory is handed to zetTempMap before any test writes a copy.
    zetTempMap(m_temp.path());
}

void TstUpdateLijst::datums_data()
{
    QTest::addColumn<QString>("tekst");
    QTest::addColumn<QDateTime>("verwacht"); // null: refused
    QTest::newRow("datum") << "2016-05-31" << QDateTime(QDate(2016, 5, 31), QTime(0, 0));
    QTest::newRow("met tijd") << "2016-06-01T13:45:07" << QDateTime(QDate(2016, 6, 1), QTime(13, 45, 7));
    // Slashes in the date, a space instead of 'T' and dots in the time are all accepted.
    QTest::newRow("ander scheidingsteken") << "2016/06/01 13.45.07" << QDateTime(QDate(2016, 6, 1), QTime(13, 45, 7));
    QTest::newRow("30 februari") << "2016-02-30" << QDateTime();
    // A one-digit month is refused, so every field must have its full width.
    QTest::newRow("te kort") << "2016-5-31" << QDateTime();
    QTest::newRow("letters") << "2016-0a-31" << QDateTime();
    // A time without seconds is refused rather than read as 10:11:00.
    QTest::newRow("halve tijd") << "2016-05-31T10:11" << QDateTime();
    QTest::newRow("uur 25") << "2016-05-31T25:00:00" << QDateTime();
    QTest::newRow("leeg") << "" << QDateTime();
}

void TstUpdateLijst::datums()
{
    QFETCH(QString, tekst);
    QFETCH(QDateTime, verwacht);
    QCOMPARE(UpdateFormaat::leesDatumTijd(tekst), verwacht);
}

void TstUpdateLijst::formaat_data()
{
    QTest::addColumn<QByteArray>("inhoud");
    QTest::addColumn<QString>("fout"); // empty: read; else part of the reason
    const QString goed = vermelding("Advies", "2015", "QuiraAdvies2015.exe", "2016-07-01", "Nieuwe tarieven");
    const QByteArray heel = lijst({goed});
    QTest::newRow("goed") << heel << QString();
    QTest::newRow("leeg") << QByteArray() << "het bestand is leeg";
    // The reader's own words come only after ours, as detail.
    QTest::newRow("afgekapt") << heel.left(heel.size() - 30)
                              << "halverwege op; het is waarschijnlijk niet helemaal overgekomen"
                                 "\nMelding van de XML-lezer: Premature end of document.";
    // Cut just before the closing root tag: every entry is complete, yet the reason must still say
    // where reading stopped.
    QTest::newRow("afgekapt na een vermelding") << heel.left(heel.indexOf("</quiraUpdateInfo>")) << "houdt na regel";
    // A login page is well-formed XML with the wrong root element, so the reason names the root
    // element instead of calling the file invalid XML.
    QTest::newRow("webpagina") << QByteArray("<html><body>Inloggen op het wifi-netwerk</body></html>") << "hoofdelement";
    QTest::newRow("geen xml") << QByteArray("niet gevonden") << "het bestand is geen geldige XML (regel 1, kolom";
    // Entries are counted from 1 in the reason.
    QTest::newRow("kapotte vermelding") << lijst({"<update produkt=\"Advies\" module=\"x\"><reden>r</reden></verkeerd>"})
                                        << "vermelding 1: het bestand is geen geldige XML";
    // The first entry is good, but the bad second one still fails the whole list, and the reason
    // names entry 2.
    QTest::newRow("zonder produkt") << lijst({goed, "<update module=\"x\"><verschenenOp>2016-07-01</verschenenOp><reden>r</reden></update>"}) << "vermelding 2: 'produkt' ontbreekt";
    QTest::newRow("zonder datum") << lijst({"<update produkt=\"Advies\" module=\"x\"><reden>r</reden></update>"}) << "'verschenenOp' ontbreekt";
    QTest::newRow("onmogelijke datum") << lijst({vermelding("Advies", "", "x", "2016-13-01", "r")}) << "geen geldige datum";
    QTest::newRow("jaar geen getal") << lijst({vermelding("Advies", "twintig", "x", "2016-07-01", "r")}) << "jaartal";
    QTest::newRow("drempel onleesbaar") << lijst({vermelding("Advies", "", "x", "2016-07-01", "r", "ooit")}) << "verplichtAlsVersieOuderDan";
    // Unknown elements, including nested ones, are skipped, so this list reads successfully.
    QTest::newRow("onbekende elementen") << lijst({goed, "<update produkt=\"P\" module=\"m\"><extra><a>1</a></extra>"
                                                         "<verschenenOp>2016-07-01</verschenenOp><reden>r</reden></update>"}) << QString();
}

void TstUpdateLijst::formaat()
{
    QFETCH(QByteArray, inhoud);
    QFETCH(QString, fout);
    TUpdateLijst l;
    QString reden;
    const bool ok = UpdateFormaat::lees(inhoud, &l, reden);
    if (fout.isNull()) {
        QVERIFY2(ok, qPrintable(reden));
        // On success, row "onbekende elementen" also has the good entry first, so entry 0 is
        // always Advies.
        QVERIFY(l.AantalUpdates() > 0);
        QCOMPARE(l.GetItem(0).Produkt, QStringLiteral("Advies"));
        return;
    }
    QVERIFY(!ok);
    QCOMPARE(l.AantalUpdates(), 0); // nothing half-read
    QVERIFY2(reden.contains(fout), qPrintable(reden));
    // The first line of the reason must not contain "document", so the XML reader's own text (e.g.
    // "Premature end of document.") appears only after the line break.
    QVERIFY2(!reden.section(u'\n', 0, 0).contains(QStringLiteral("document"), Qt::CaseInsensitive), qPrintable(reden));
}

// A note of many megabytes is kept short enough to show.
void TstUpdateLijst::langeToelichting()
{
    TUpdateLijst l;
    QString reden;
    // 15 * 1024 * 1024 = 15,728,640 characters of 'x'.
    const QString lang(15 * 1024 * 1024, u'x');
    QVERIFY2(UpdateFormaat::lees(lijst({vermelding("Advies", "2015", "QuiraAdvies2015.exe", "2016-07-01", lang)}), &l, reden),
             qPrintable(reden));
    // The note is cut to fewer than 5000 characters and ends with a fixed sentence telling the
    // user that the rest was left out.
    QVERIFY(l.GetItem(0).Reden.size() < 5000);
    QVERIFY(l.GetItem(0).Reden.endsWith(QStringLiteral("(De rest van de toelichting is weggelaten.)")));
}

void TstUpdateLijst::vergelijking_data()
{
    QTest::addColumn<QStringList>("vermeldingen");
    QTest::addColumn<bool>("gevonden");
    QTest::addColumn<bool>("verplicht");
    QTest::addColumn<QString>("info");
    const QString p = QStringLiteral("Advies"), m = QStringLiteral("QuiraAdvies2015.exe");
    QTest::newRow("lege lijst") << QStringList() << false << false << QString();
    QTest::newRow("ouder") << QStringList{vermelding(p, "2015", m, "2016-04-01", "oud")} << false << false << QString();
    QTest::newRow("zelfde dag") << QStringList{vermelding(p, "2015", m, "2016-05-31", "x")} << false << false << QString();
    // Even 15:00 on the installation day is not newer than 00:00 that day, so only an entry from a
    // later calendar day counts.
    QTest::newRow("zelfde dag met tijd") << QStringList{vermelding(p, "2015", m, "2016-05-31T15:00:00", "x")} << false << false << QString();
    QTest::newRow("ander produkt") << QStringList{vermelding("IB", "2015", m, "2016-07-01", "x")} << false << false << QString();
    QTest::newRow("andere module") << QStringList{vermelding(p, "2015", "Alias.exe", "2016-07-01", "x")} << false << false << QString();
    // The year must equal the 2015 passed to TUpdateCheck.
    QTest::newRow("ander jaar") << QStringList{vermelding(p, "2014", m, "2016-07-01", "x")} << false << false << QString();
    // The info text is the date as dd-MM-yyyy, then CRLF, then the note with each "\n" turned into
    // CRLF.
    QTest::newRow("optioneel") << QStringList{vermelding(p, "2015", m, "2016-07-01", "Nieuwe tarieven\nen een herstel")}
                               << true << false << "01-07-2016\r\nNieuwe tarieven\r\nen een herstel";
    // An empty year matches any year; product and module match regardless of case.
    QTest::newRow("elk jaar, hoofdletters") << QStringList{vermelding("ADVIES", "", "quiraadvies2015.EXE", "2016-06-01", "r")}
                                            << true << false << "01-06-2016\r\nr";
    // With the threshold equal to the installation day the update is mandatory; in the next row,
    // one day earlier (2016-05-30), it stays optional.
    QTest::newRow("drempel gelijk aan installatie") << QStringList{vermelding(p, "2015", m, "2016-07-01", "r", "2016-05-31")}
                                                    << true << true << "01-07-2016\r\nr";
    QTest::newRow("drempel voor installatie") << QStringList{vermelding(p, "2015", m, "2016-07-01", "r", "2016-05-30")}
                                              << true << false << "01-07-2016\r\nr";
    // The IB entry is skipped; the two matches keep list order, not date order, and are joined by
    // a blank line; one mandatory entry makes the whole result mandatory.
    QTest::newRow("twee, in lijstvolgorde") << QStringList{vermelding(p, "2015", m, "2016-08-01", "b", "2016-06-01"),
                                                           vermelding("IB", "2015", m, "2016-09-01", "x"),
                                                           vermelding(p, "", m, "2016-06-15", "a")}
                                            << true << true << "01-08-2016\r\nb\r\n\r\n15-06-2016\r\na";
}

void TstUpdateLijst::vergelijking()
{
    QFETCH(QStringList, vermeldingen);
    QFETCH(bool, gevonden);
    QFETCH(bool, verplicht);
    QFETCH(QString, info);
    zetVersKopie(lijst(vermeldingen));
    const Uitkomst u = controleer();
    QVERIFY2(u.init, qPrintable(u.resultaat));
    QCOMPARE(u.resultaat, QStringLiteral("OK"));
    QCOMPARE(u.gevonden, gevonden);
    QCOMPARE(u.verplicht, verplicht);
    QCOMPARE(u.info, info);
    // The window is shown exactly once when anything is found, even with two entries, and never
    // otherwise.
    QCOMPARE(u.keerGetoond, gevonden ? 1 : 0);
}

void TstUpdateLijst::nietMeerTonen()
{
    const QString p = QStringLiteral("Advies"), m = QStringLiteral("QuiraAdvies2015.exe");
    const QString juli = vermelding(p, "2015", m, "2016-07-01T09:30:00", "juli");
    zetVersKopie(lijst({juli}));
    // Answering true stores the dismissal; this first check still shows the window once.
    QCOMPARE(controleer(true).keerGetoond, 1);
    // Dismissed: still an update, no longer shown, also for an entry later that same day.
    Uitkomst u = controleer();
    QVERIFY(u.gevonden);
    QCOMPARE(u.keerGetoond, 0);
    // An entry from 18:00 the same day is still suppressed, so the dismissal covers the whole day.
    zetVersKopie(lijst({juli, vermelding(p, "2015", m, "2016-07-01T18:00:00", "avond")}));
    QCOMPARE(controleer().keerGetoond, 0);
    // A newer one is shown again; a mandatory one always.
    zetVersKopie(lijst({juli, vermelding(p, "2015", m, "2016-08-01", "augustus")}));
    QCOMPARE(controleer().keerGetoond, 1);
    // Threshold 2016-06-01 is after the 2016-05-31 installation, so this update is mandatory and
    // is shown despite the answer true, and again on the next check.
    zetVersKopie(lijst({vermelding(p, "2015", m, "2016-06-01", "verplicht", "2016-06-01")}));
    u = controleer(true);
    QVERIFY(u.verplicht);
    QCOMPARE(u.keerGetoond, 1);
    QCOMPARE(controleer().keerGetoond, 1);
}

void TstUpdateLijst::volgordeVanAanroepen()
{
    // An empty list as the copy lets Init succeed without any server.
    zetVersKopie(lijst({}));
    TUpdateCheck c(QStringLiteral("Advies"), Geinstalleerd, QStringLiteral("QuiraAdvies2015.exe"), 2015);
    bool verplicht = true;
    QString info = QStringLiteral("x"), status, resultaat;
    // Before Init, the call returns false, puts the reason in status and resets verplicht to
    // false, although it came in as true.
    QVERIFY(!c.UpdateBeschikbaar(verplicht, info, status));
    QCOMPARE(status, QStringLiteral("UpdateCheck is nog niet geinitialiseerd."));
    QVERIFY(!verplicht);
    QVERIFY(c.Init(false, resultaat));
    // The first Init succeeded, so the second returns false with this text.
    QVERIFY(!c.Init(false, resultaat));
    QCOMPARE(resultaat, QStringLiteral("UpdateInfo was al geinitialiseerd"));
}

void TstUpdateLijst::kopieEnVerbindingsfout()
{
    // No server is set: every download fails at once.
    const QString bestand = TUpdateUtils::GetTempFilesPath() + QStringLiteral("QuiraUpdateInfo.xml");
    const QByteArray inhoud = lijst({vermelding("Advies", "", "QuiraAdvies2015.exe", "2016-07-01", "r")});
    // Gives a moment s seconds before now in the stored format; a negative s gives a future
    // moment, as a wrong clock would.
    const auto geleden = [](qint64 s) { return UpdateFormaat::schrijfDatumTijd(QDateTime::currentDateTime().addSecs(-s)); };

    // A copy from 23 hours ago is used as it is.
    zetVersKopie(inhoud);
    // The last check is 23 hours old, so the copy is read without a download and the entry is
    // found.
    zet(TUpdateInfo::LaatsteControle, geleden(23 * 3600));
    QVERIFY(controleer().gevonden);

    // From the day before, from the future (a wrong clock), or from other servers: fetched again.
    for (const QString &controle : {geleden(25 * 3600), geleden(-3600)}) {
        wisWaarden();
        zetVersKopie(inhoud);
        zet(TUpdateInfo::LaatsteControle, controle);
        const Uitkomst u = controleer();
        QVERIFY(!u.init);
        // The reason starts with the fixed prefix, then the empty address, then "geen adres
        // ingesteld", each followed by CRLF.
        QVERIFY2(u.resultaat.startsWith(QStringLiteral("Fout bij ophalen via http van \r\ngeen adres ingesteld\r\n")), qPrintable(u.resultaat));
        QVERIFY(!UpdateFormaat::leesDatumTijd(Register::RegReadCU(Sleutel, TUpdateInfo::LaatsteVerbindingsfout)).isNull());
    }
    wisWaarden();
    zetVersKopie(inhoud);
    // Port 1 on loopback is expected to refuse the connection, so this check fails and stores the
    // failure time that the next block relies on.
    zet(QStringLiteral("HttpAdres"), QStringLiteral("http://127.0.0.1:1/andere/QuiraUpdateInfo.xml"));
    QVERIFY(!controleer().init);

    // Within two hours of the failure nothing is fetched, nothing read, and the old copy is
    // left as it was; a check the user forces is made all the same.
    QVERIFY(QFile::exists(bestand));
    // Within two hours of that failure, an unforced check stops with the fixed text and no
    // download.
    const Uitkomst gewacht = controleer(false, false);
    QVERIFY(!gewacht.init);
    QCOMPARE(gewacht.resultaat, QStringLiteral("Onlangs een verbindingsfout. Na twee uur herkansing."));
    const Uitkomst geforceerd = controleer(false, true);
    QVERIFY(!geforceerd.init);
    QVERIFY2(geforceerd.resultaat.startsWith(QStringLiteral("Fout bij ophalen via http")), qPrintable(geforceerd.resultaat));
    // 2 * 3600 + 60 = 7260 seconds, one minute past the two-hour wait, so a download is tried
    // again.
    zet(TUpdateInfo::LaatsteVerbindingsfout, geleden(2 * 3600 + 60));
    QVERIFY(controleer().resultaat.startsWith(QStringLiteral("Fout bij ophalen via http")));

    // A copy that is no longer a list is reported, never read as "no update".
    wisWaarden();
    // The first half of a valid list makes Init fail with the path of the copy in the reason.
    zetVersKopie(inhoud.left(inhoud.size() / 2));
    const Uitkomst kapot = controleer();
    QVERIFY(!kapot.init);
    QVERIFY2(kapot.resultaat.startsWith(QStringLiteral("Update-info-bestand bevat onverwachte inhoud. ") + bestand), qPrintable(kapot.resultaat));
}

void TstUpdateLijst::observers()
{
    zetVersKopie(lijst({}));
    QStringList log;
    TUpdateCheck c(QStringLiteral("Advies"), Geinstalleerd, QStringLiteral("QuiraAdvies2015.exe"), 2015);
    {
        Opnemer a(&c, &log, QStringLiteral("a"));
        Opnemer b(&c, &log, QStringLiteral("b"));
        // The constructors already registered a and b, so attaching a again leaves the count at 2.
        c.AttachObserver(&a); // a second time: still once
        QCOMPARE(c.aantalObservers(), 2);
        QString resultaat;
        QVERIFY(c.Init(false, resultaat));
    }
    // Leaving the block destroyed both observers, and they left the subject's list.
    QCOMPARE(c.aantalObservers(), 0); // gone with their destruction
    // Init gives three status changes (download, load, then empty), and each one reaches a before
    // b.
    QCOMPARE(log, (QStringList{"a:? Update-info downloaden ...", "b:? Update-info downloaden ...",
                               "a:Update-info laden ...", "b:Update-info laden ...", "a:", "b:"}));
    c.SetBezigMet(QStringLiteral("na afloop"));
    // No observers are left, so the new status adds nothing to the log.
    QCOMPARE(log.size(), 6);
}

void TstUpdateLijst::instellingen()
{
    // The shipped file gives the defaults; the per-machine store overrides it, the per-user store
    // both. A time-out that is not a sensible number of seconds keeps its default.
    const QString bestand = QCoreApplication::applicationDirPath() + QStringLiteral("/UpdateCheck.ini");
    schrijf(bestand, "[UpdateCheck]\nHttpAdres=http://bestand/l.xml\nFtpAdres=ftp://ftp.bestand:2121/httpdocs/downloads/QuiraUpdateInfo.xml\n"
                     "FtpGebruiker=QuiraUpdate\nTotaleTimeout=nooit\nLeesTimeout=5\n");
    // Removes the file and clears the machine-wide address when the test ends, also when a
    // QCOMPARE returns early.
    const auto opruimen = qScopeGuard([&] {
        QFile::remove(bestand);
        Register::RegWriteLM(Sleutel, QStringLiteral("HttpAdres"), QString());
    });
    // Per-user timeouts are cleared so the file values decide.
    zet(QStringLiteral("LeesTimeout"), QString());
    zet(QStringLiteral("TotaleTimeout"), QString());
    UpdateInstellingen i = UpdateInstellingen::lees();
    QCOMPARE(i.httpAdres, QStringLiteral("http://bestand/l.xml"));
    QCOMPARE(i.ftpGebruiker, QStringLiteral("QuiraUpdate"));
    // "nooit" is not a number of seconds, so the default of 60000 ms stays; LeesTimeout=5 becomes
    // 5 * 1000 = 5000 ms.
    QCOMPARE(i.totaleTimeoutMs, 60000);
    QCOMPARE(i.leesTimeoutMs, 5000);
    const UpdateInstellingen::FtpDelen ftp = i.ftpDelen();
    // The FTP address is split into a host that keeps its port, the folder path, and the last path
    // segment as the file.
    QCOMPARE(ftp.host, QStringLiteral("ftp.bestand:2121"));
    QCOMPARE(ftp.map, QStringLiteral("/httpdocs/downloads"));
    QCOMPARE(ftp.bestand, QStringLiteral("QuiraUpdateInfo.xml"));
    // The machine-wide value overrides the file, and the per-user value overrides both.
    Register::RegWriteLM(Sleutel, QStringLiteral("HttpAdres"), QStringLiteral("http://machine/l.xml"));
    QCOMPARE(UpdateInstellingen::lees().httpAdres, QStringLiteral("http://machine/l.xml"));
    zet(QStringLiteral("HttpAdres"), QStringLiteral("http://gebruiker/l.xml"));
    QCOMPARE(UpdateInstellingen::lees().httpAdres, QStringLiteral("http://gebruiker/l.xml"));
    // An address that is not ftp gives no parts, so nothing is fetched from it.
    i.ftpAdres = QStringLiteral("http://ftp.bestand/QuiraUpdateInfo.xml");
    QVERIFY(i.ftpDelen().host.isEmpty());
}

QTEST_GUILESS_MAIN(TstUpdateLijst)
#include "tst_updatelijst.moc"
