/*
 * Tests fetching the update list from real HTTP, HTTPS and FTP servers on the loopback interface,
 * and the "updates" command line that does the same. The servers start once in initTestCase, and
 * init wipes the stored values before every row, so each case begins with no last check, no
 * dismissed update and short time-outs. A case publishes or withdraws the list in the servers'
 * folder and stores the addresses and FTP login. It then runs TUpdateCheck or TUpdateInfo in this
 * process, or the program through draaiQuira, and checks the message, the stored values and the
 * local copy.
 */
#include "UpdateTestHulp.h"

#include "../QuiraProgramma.h"

#include <QRegularExpression>
#include <QTest>

using namespace UpdateTestHulp;

namespace {

// Product and module that every entry and every check here uses; each check also passes tax year
// 2015.
const QString P = QStringLiteral("Advies"), M = QStringLiteral("QuiraAdvies2015.exe");

// The second entry belongs to product "IB". ophalen expects the reported info to name only the
// first entry, so the check must pass over the other product.
QByteArray optioneleLijst()
{
    return lijst({vermelding(P, "2015", M, "2016-07-01", "Nieuwe tarieven"), vermelding("IB", "2015", M, "2016-08-01", "x")});
}

// The password defaults to the one the servers accept; ophalen passes "fout" to make the FTP login
// fail.
void zetServers(const QString &http, const QString &ftp, const QString &wachtwoord = LusServers::Wachtwoord)
{
    zet(QStringLiteral("HttpAdres"), http);
    zet(QStringLiteral("FtpAdres"), ftp);
    zet(QStringLiteral("FtpGebruiker"), LusServers::Gebruiker);
    zet(QStringLiteral("FtpWachtwoord"), wachtwoord);
}

// The same path that wisWaarden deletes and zetVersKopie writes, so it exists only after a
// successful fetch in the current case.
QString bestand() { return TUpdateUtils::GetTempFilesPath() + QStringLiteral("QuiraUpdateInfo.xml"); }

} // namespace

// Fetching the list from real HTTP and FTP servers on the loopback interface, and the command
// line that does the same for an administrator.
class TstUpdateDownload : public QObject
{
    Q_OBJECT
    QTemporaryDir m_temp;
    LusServers m_servers;
private slots:
    void initTestCase();
    // Runs before every data row, so addresses, the last check and a dismissed date from one case
    // never carry into the next.
    void init() { wisWaarden(); }
    void ophalen_data();
    void ophalen();
    void slechteLijstVervangtGoedeKopieNiet();
    void opdrachtregel_data();
    void opdrachtregel();
    void opdrachtregelOnthoudtNietMeerTonen();
};

// zetTempMap runs before start, so the server process and any program started later inherit the
// same TMPDIR.
void TstUpdateDownload::initTestCase()
{
    QVERIFY(m_temp.isValid());
    zetTempMap(m_temp.path());
    QVERIFY2(m_servers.start(), "the loopback servers (servers.py with python3-pyftpdlib) did not start");
}

void TstUpdateDownload::ophalen_data()
{
    QTest::addColumn<QString>("http");
    QTest::addColumn<QString>("ftp");
    QTest::addColumn<QString>("wachtwoord");
    QTest::addColumn<bool>("gelukt");
    QTest::addColumn<QStringList>("inMelding"); // of a failure; a success answers "OK"
    // niets points at a port vrijePoort found free; its listener closes on return, so nothing
    // answers there. Each call may give a different port.
    const QString h = m_servers.http(), f = m_servers.ftp(), niets = QStringLiteral("http://127.0.0.1:%1/x.xml").arg(vrijePoort());
    const QString w = LusServers::Wachtwoord;
    QTest::newRow("http") << h << f << w << true << QStringList();
    // HTTP answers 404 for a path that is not there, so success has to come over FTP; an empty
    // list of parts means there is no failure text to check.
    QTest::newRow("404, dan ftp") << m_servers.http(QStringLiteral("/weg/QuiraUpdateInfo.xml")) << f << w << true << QStringList();
    QTest::newRow("http-server weg, dan ftp") << niets << f << w << true << QStringList();
    // The silent server accepts and never answers, so the HTTP attempt ends on the 2- and 3-second
    // time-outs wisWaarden set before FTP is tried.
    QTest::newRow("zwijgende server, dan ftp") << m_servers.stil() << f << w << true << QStringList();
    // Each failure says in Dutch what happened and what to do; the library's words follow as detail.
    QTest::newRow("404 op beide") << m_servers.http(QStringLiteral("/weg/QuiraUpdateInfo.xml"))
                                  << m_servers.ftp(QStringLiteral("/weg/QuiraUpdateInfo.xml")) << w << false
                                  << QStringList{"Fout bij ophalen via http van " + m_servers.http(QStringLiteral("/weg/QuiraUpdateInfo.xml"))
                                                     + "\r\nHet bestand staat niet op de server (foutcode 404). Controleer het adres",
                                                 "\nMelding van de downloadbibliotheek: The requested URL returned error: 404",
                                                 "\r\nFout bij ophalen via ftp van QuiraUpdateInfo.xml : Get : De map of het bestand is niet op de server gevonden"};
    // Both routes go to free ports, so each connection is refused.
    QTest::newRow("beide weg") << niets << QStringLiteral("ftp://127.0.0.1:%1/d/QuiraUpdateInfo.xml").arg(vrijePoort()) << w << false
                               << QStringList{"Fout bij ophalen via http van " + niets + "\r\nDe server is niet bereikbaar of weigert de verbinding.",
                                              "\r\nFout bij ophalen via ftp van QuiraUpdateInfo.xml : FTP-Connect : De server is niet bereikbaar"};
    // HTTP is unreachable, so only the FTP login decides the outcome.
    QTest::newRow("ftp verkeerd wachtwoord") << niets << f << QStringLiteral("fout") << false
                                             << QStringList{"Fout bij ophalen via ftp van QuiraUpdateInfo.xml : FTP-Connect : "
                                                            "De server weigert de gebruikersnaam of het wachtwoord."};
    QTest::newRow("ftp bestand ontbreekt") << niets << m_servers.ftp(QStringLiteral("/weg/QuiraUpdateInfo.xml")) << w << false
                                           << QStringList{"Fout bij ophalen via ftp van QuiraUpdateInfo.xml : Get : De map of het bestand is niet op de server gevonden"};
    // With no FTP address only HTTPS is tried; the server's self-signed certificate from start
    // must be rejected.
    QTest::newRow("https met onbekend certificaat") << m_servers.https() << QString() << w << false
                                                    << QStringList{"Fout bij ophalen via http van https://",
                                                                   "\r\nHet certificaat van de server wordt niet vertrouwd",
                                                                   "\nMelding van de downloadbibliotheek: SSL certificate problem"};
    // Both addresses use the silent port, so each route must report that the server did not answer
    // in time.
    QTest::newRow("beide zwijgen") << m_servers.stil() << m_servers.stilFtp() << w << false
                                   << QStringList{"Fout bij ophalen via http", "\r\nDe server antwoordde niet op tijd.",
                                                  "\r\nFout bij ophalen via ftp", ": De server antwoordde niet op tijd."};
}

// Both outcomes are checked on the stored values: a success clears the last connection error and
// sets the last check, and a failure does the opposite.
void TstUpdateDownload::ophalen()
{
    QFETCH(QString, http);
    QFETCH(QString, ftp);
    QFETCH(QString, wachtwoord);
    QFETCH(bool, gelukt);
    QFETCH(QStringList, inMelding);
    m_servers.publiceer(optioneleLijst());
    zetServers(http, ftp, wachtwoord);
    // Dated 2016-05-31, a day before the entry's 2016-07-01, so UpdateBeschikbaar finds the entry
    // newer and reports it.
    TUpdateCheck c(P, QDateTime(QDate(2016, 5, 31), QTime(0, 0)), M, 2015);
    QString resultaat;
    const bool ok = c.Init(false, resultaat);
    QCOMPARE(ok, gelukt);
    // The copy can exist only on success, since init deleted it.
    QCOMPARE(QFile::exists(bestand()), gelukt);
    if (ok) {
        QCOMPARE(resultaat, QStringLiteral("OK"));
        bool verplicht = false;
        QString info, status;
        QVERIFY(c.UpdateBeschikbaar(verplicht, info, status));
        QCOMPARE(info, QStringLiteral("01-07-2016\r\nNieuwe tarieven"));
        QVERIFY(Register::RegReadCU(Sleutel, TUpdateInfo::LaatsteVerbindingsfout).isEmpty());
        QVERIFY(!Register::RegReadCU(Sleutel, TUpdateInfo::LaatsteControle).isEmpty());
    } else {
        QVERIFY(!Register::RegReadCU(Sleutel, TUpdateInfo::LaatsteVerbindingsfout).isEmpty());
        QVERIFY(Register::RegReadCU(Sleutel, TUpdateInfo::LaatsteControle).isEmpty());
    }
    // Each expected part must appear somewhere in the result as a substring, not as a whole line.
    for (const QString &deel : inMelding)
        QVERIFY2(resultaat.contains(deel), qPrintable(resultaat));
    // The library's English only ever follows our sentence, on its own detail line.
    for (const QString &regel : resultaat.split(QRegularExpression(QStringLiteral("\r?\n"))))
        if (!regel.startsWith(QStringLiteral("Melding van de downloadbibliotheek: ")))
            for (const char *engels : {"timed out", "returned error", "Failed to", "certificate problem", "denied",
                                       "Could not", "Couldn't", "Connection refused"})
                QVERIFY2(!regel.contains(QLatin1String(engels)), qPrintable(resultaat));
    // The password never ends up in a message.
    QVERIFY(!resultaat.contains(LusServers::Wachtwoord));
}

// A good copy is fetched first, then each bad list is published in its place and Init must fail
// without touching the copy.
void TstUpdateDownload::slechteLijstVervangtGoedeKopieNiet()
{
    zetServers(m_servers.http(), m_servers.ftp());
    m_servers.publiceer(optioneleLijst());
    QString r;
    QVERIFY(TUpdateInfo().Init(false, r));
    const QByteArray goed = optioneleLijst();
    // A cut-off list, then a web page in its place: each is refused over both routes, and the
    // copy from before stays as it was.
    for (const QByteArray &slecht : {goed.left(goed.size() / 2), QByteArray("<html><body>Onderhoud</body></html>")}) {
        // Cleared so each round starts without the error stored by the round before.
        zet(TUpdateInfo::LaatsteVerbindingsfout, QString());
        m_servers.publiceer(slecht);
        TUpdateInfo info;
        QVERIFY(!info.Init(true, r));
        QVERIFY2(r.contains(QStringLiteral("Onverwachte inhoud")), qPrintable(r));
        // HTTP and FTP serve the same folder, so both routes get the bad content and each refusal
        // appears once.
        QCOMPARE(r.count(QStringLiteral("Onverwachte inhoud")), 2);
        QFile f(bestand());
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Byte for byte equal to the first list, so neither bad fetch overwrote the copy.
        QCOMPARE(f.readAll(), goed);
    }
}

void TstUpdateDownload::opdrachtregel_data()
{
    QTest::addColumn<QByteArray>("gepubliceerd"); // empty: nothing on the servers
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("code");
    QTest::addColumn<QByteArray>("uit");
    QTest::addColumn<QByteArray>("fout");
    // Exit 0 prints the result on stdout; 1 means fetching failed; 2 means bad arguments. fout is
    // compared only as a prefix of stderr.
    const QStringList servers{"--http", m_servers.http(), "--ftp", m_servers.ftp(), "--forceer"};
    QTest::newRow("geen update") << lijst({vermelding(P, "2015", M, "2016-05-31", "dit is de geinstalleerde")}) << servers << 0
                                 << QByteArray("Geen update beschikbaar.\n") << QByteArray();
    // An empty year leaves out the belastingjaar attribute. The date prints as dd-MM-yyyy and the
    // reason's line break stays in the output.
    QTest::newRow("optioneel") << lijst({vermelding(P, "", M, "2016-07-01", "Nieuwe tarieven\nen een herstel")}) << servers << 0
                               << QByteArray("Update beschikbaar (niet verplicht).\n\n01-07-2016\nNieuwe tarieven\nen een herstel\n") << QByteArray();
    // The entry carries verplichtAlsVersieOuderDan 2016-06-30, and the output must call the update
    // mandatory.
    QTest::newRow("verplicht") << lijst({vermelding(P, "2015", M, "2016-07-01", "Herstel", "2016-06-30")}) << servers << 0
                               << QByteArray("Verplichte update beschikbaar.\n\n01-07-2016\nHerstel\n") << QByteArray();
    // An entry for tax year 2016 must yield no update.
    QTest::newRow("ander jaar") << lijst({vermelding(P, "2016", M, "2016-07-01", "x")}) << servers << 0
                                << QByteArray("Geen update beschikbaar.\n") << QByteArray();
    // Cutting the XML at 100 bytes leaves it unreadable, so the run fails and stderr names the
    // HTTP route first.
    QTest::newRow("afgekapt") << lijst({vermelding(P, "2015", M, "2016-07-01", "x")}).left(100) << servers << 1 << QByteArray()
                              << QByteArray("Controleren op updates is niet gelukt.\nFout bij ophalen via http van ");
    // An empty list triggers trekIn below, so both servers answer that the file is missing.
    QTest::newRow("404 op beide") << QByteArray() << servers << 1 << QByteArray()
                                  << QByteArray("Controleren op updates is niet gelukt.\nFout bij ophalen via http van ");
    QTest::newRow("zwijgende server") << QByteArray() << QStringList{"--http", m_servers.stil(), "--ftp", m_servers.stilFtp()} << 1
                                      << QByteArray() << QByteArray("Controleren op updates is niet gelukt.\n");
    QTest::newRow("onbekend argument") << QByteArray() << QStringList{"--snel"} << 2 << QByteArray() << QByteArray("onbekend argument");
    // "niets" is refused before any fetch, with exit code 2.
    QTest::newRow("geen adres") << QByteArray() << QStringList{"--http", "niets"} << 2 << QByteArray() << QByteArray("geen geldig http-adres");
}

void TstUpdateDownload::opdrachtregel()
{
    QFETCH(QByteArray, gepubliceerd);
    QFETCH(QStringList, args);
    QFETCH(int, code);
    QFETCH(QByteArray, uit);
    QFETCH(QByteArray, fout);
    // The arguments carry only addresses, so the FTP login must come from the stored values.
    zet(QStringLiteral("FtpGebruiker"), LusServers::Gebruiker);
    zet(QStringLiteral("FtpWachtwoord"), LusServers::Wachtwoord);
    if (gepubliceerd.isEmpty())
        m_servers.trekIn();
    else
        m_servers.publiceer(gepubliceerd);
    // "updates" always comes first, followed by the row's arguments.
    const QuiraUitkomst u = draaiQuira(QStringList{QStringLiteral("updates")} + args);
    QCOMPARE(u.code, code);
    QCOMPARE(u.uit, uit);
    QVERIFY2(u.fout.startsWith(fout), u.fout.constData());
}

void TstUpdateDownload::opdrachtregelOnthoudtNietMeerTonen()
{
    // The user dismissed an optional update in the window: the command line still reports it,
    // and says so; a second call uses the copy fetched by the first.
    m_servers.publiceer(lijst({vermelding(P, "2015", M, "2016-07-01", "Nieuwe tarieven")}));
    TUpdateCheck c(P, {}, M, 2015);
    // Stores 2016-07-01, the entry's date, as the dismissed one under the key that wisWaarden
    // clears, so it lasts only for this case.
    Register::RegWriteCU(c.NegeerSleutel(), TUpdateCheck::NegeerUpdatesTM, QStringLiteral("2016-07-01"));
    const QStringList args{"updates", "--http", m_servers.http(), "--ftp", m_servers.ftp()};
    QuiraUitkomst u = draaiQuira(args);
    QCOMPARE(u.code, 0);
    QVERIFY2(u.uit.startsWith("Update beschikbaar (niet verplicht).\nDe gebruiker heeft gekozen deze melding niet meer te zien.\n"),
             u.uit.constData());
    // With the list withdrawn, the second run can succeed only from the local copy the first run
    // left.
    m_servers.trekIn();
    u = draaiQuira(args);
    QCOMPARE(u.code, 0);
    QVERIFY(u.uit.startsWith("Update beschikbaar"));
}

// Runs the tests under QCoreApplication, with no window system needed.
QTEST_GUILESS_MAIN(TstUpdateDownload)
#include "tst_updatedownload.moc"
