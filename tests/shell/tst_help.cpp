#include "core/Meldingen.h"
#include "widgets/Help.h"
#include "core/Register.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

// The manual is opened through the desktop; a handler for file addresses records what would
// have been opened in the browser.
class TstHelp : public QObject
{
    Q_OBJECT
public slots:
    void geopend(const QUrl &url) { m_geopend << url.toLocalFile(); }

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void gevondenKopieWordtGeopend();
    void ontbrekendeHandleiding();
    void geenProgrammaVoorWebpaginas();
    void verwijzingenBestaan();

private:
    static void maakHandleiding(const QString &map);
    static void zetProgramma(const QString &waarde)
    {
        Register::RegWriteLM(Register::SleutelA2015, QStringLiteral("Programma"), waarde);
    }

    QTemporaryDir m_config, m_installatie, m_werkmap;
    QStringList m_geopend;
    OpnameMeldingen m;
};

void TstHelp::initTestCase()
{
    QVERIFY(m_config.isValid() && m_installatie.isValid() && m_werkmap.isValid());
    qputenv("XDG_CONFIG_HOME", m_config.path().toLocal8Bit());
    QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "geopend");
    maakHandleiding(m_installatie.path());
}

void TstHelp::cleanupTestCase() { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }

void TstHelp::init()
{
    m_geopend.clear();
    m.wis();
}

void TstHelp::maakHandleiding(const QString &map)
{
    QDir().mkpath(QDir(map).filePath(QStringLiteral("help")));
    for (const char *pagina : {"help/index.html", "help/klantenlijst.html"}) {
        QFile f(QDir(map).filePath(QString::fromLatin1(pagina)));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("<html></html>");
    }
}

void TstHelp::gevondenKopieWordtGeopend()
{
    const QString help = QDir(m_installatie.path()).filePath(QStringLiteral("help/"));
    zetProgramma(QDir(m_installatie.path()).filePath(QStringLiteral("QuiraAdvies.exe")));
    QVERIFY(Help::open(m));
    QVERIFY(Help::open(m, QStringLiteral("klantenlijst.html")));
    // A page the manual does not have opens its contents rather than nothing.
    QVERIFY(Help::open(m, QStringLiteral("bestaatniet.html")));
    QCOMPARE(m_geopend, (QStringList{help + QStringLiteral("index.html"), help + QStringLiteral("klantenlijst.html"),
                                     help + QStringLiteral("index.html")}));
    QVERIFY(m.teksten().isEmpty());

    // Without the installation's value the manual in the current directory is the one found,
    // and so the one opened.
    zetProgramma(QString());
    maakHandleiding(m_werkmap.path());
    const QString oud = QDir::currentPath();
    QDir::setCurrent(m_werkmap.path());
    m_geopend.clear();
    const bool ok = Help::open(m);
    QDir::setCurrent(oud);
    QVERIFY(ok);
    QCOMPARE(m_geopend, QStringList{QDir(m_werkmap.path()).filePath(QStringLiteral("help/index.html"))});
}

void TstHelp::ontbrekendeHandleiding()
{
    // The installation names a directory without the manual: the message, even though the
    // current directory has one, and nothing is opened.
    QTemporaryDir leeg;
    maakHandleiding(m_werkmap.path());
    zetProgramma(QDir(leeg.path()).filePath(QStringLiteral("QuiraAdvies.exe")));
    const QString oud = QDir::currentPath();
    QDir::setCurrent(m_werkmap.path());
    const bool ok = Help::open(m);
    QDir::setCurrent(oud);
    QVERIFY(!ok);
    QCOMPARE(m.teksten(), QStringList{QStringLiteral("Help bestand is niet gevonden.")});
    QCOMPARE(m.meldingen().first().soort, Meldingen::Soort::Informatie);
    QVERIFY(m_geopend.isEmpty());
}

void TstHelp::geenProgrammaVoorWebpaginas()
{
    // The desktop cannot open the page (here: a handler that cannot be called): one message
    // instead of nothing at all.
    zetProgramma(QDir(m_installatie.path()).filePath(QStringLiteral("QuiraAdvies.exe")));
    QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "bestaatNiet");
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("bestaatNiet")));
    const bool ok = Help::open(m);
    QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "geopend");
    QVERIFY(!ok);
    QCOMPARE(m.meldingen().size(), 1);
    QCOMPARE(m.meldingen().first().soort, Meldingen::Soort::Fout);
    QVERIFY(m.teksten().first().startsWith(QStringLiteral("Het helpbestand kan niet geopend worden")));
}

void TstHelp::verwijzingenBestaan()
{
    // Every page of the shipped manual, and every page or style sheet it links to, exists.
    const QDir help(QStringLiteral(QUIRA_SOURCE_DIR "/data/help"));
    QVERIFY(help.exists(QStringLiteral("index.html")));
    const QStringList paginas = help.entryList({QStringLiteral("*.html")}, QDir::Files);
    QVERIFY(paginas.size() >= 6);
    static const QRegularExpression verwijzing(QStringLiteral("(?:href|src)=\"([^\"#:]+)(?:#[^\"]*)?\""));
    for (const QString &pagina : paginas) {
        QFile f(help.filePath(pagina));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString tekst = QString::fromUtf8(f.readAll());
        QVERIFY2(tekst.contains(QStringLiteral("<meta charset=\"utf-8\">")), qPrintable(pagina));
        for (auto it = verwijzing.globalMatch(tekst); it.hasNext();) {
            const QString doel = it.next().captured(1);
            QVERIFY2(help.exists(doel), qPrintable(pagina + QStringLiteral(" -> ") + doel));
        }
    }
}

QTEST_MAIN(TstHelp)
#include "tst_help.moc"
