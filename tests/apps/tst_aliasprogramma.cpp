#include "PlaatsGevallen.h"
#include "TestOpslag.h"
#include "db/Database.h"
#include "db/ServerDatabase.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

namespace {

struct Uitkomst {
    int code = -1;
    QString uit;
    QString fout;
};

// The setup program run as a script runs it, with its own settings folder.
Uitkomst richtIn(const QString &map, const QString &config, const QString &optie = QStringLiteral("--dir"))
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(QUIRA_BINARY_DIR "/apps/QuiraAdviesAlias/QuiraAdviesAlias"),
            {optie, map});
    if (!p.waitForFinished(60000))
        return {};
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

QByteArray inhoud(const QString &pad)
{
    QFile f(pad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList tabellen(const QString &pad)
{
    QStringList t;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("kijk"));
        db.setDatabaseName(pad);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (db.open())
            t = db.tables();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("kijk"));
    return t;
}

} // namespace

// The setup program writes only to a database that is absent, empty or its own.
class TstAliasProgramma : public QObject
{
    Q_OBJECT
private slots:
    void vreemdeDatabaseBlijftOnaangeroerd_data();
    void vreemdeDatabaseBlijftOnaangeroerd();
    void legeEnEigenDatabase();
    void instellingNietOpTeSlaan();
    void demoDatabase();
    void server_data();
    void server();
    void tweeWerkplekkenTegelijk();
};

void TstAliasProgramma::vreemdeDatabaseBlijftOnaangeroerd_data()
{
    QTest::addColumn<QString>("soort");
    QTest::addColumn<QString>("verwacht");
    QTest::newRow("ander programma") << "vreemd" << "is een database van een ander programma, niet van Quira Advies 2015";
    QTest::newRow("geen database") << "onzin" << "is geen database";
}

void TstAliasProgramma::vreemdeDatabaseBlijftOnaangeroerd()
{
    QFETCH(QString, soort);
    QFETCH(QString, verwacht);
    QTemporaryDir dir, config;
    const QString pad = dir.filePath(QStringLiteral("QuiraAdvies2015.sqlite"));
    if (soort == QLatin1String("vreemd")) {
        // Another program's database with a table named like ours.
        QFile::copy(QStringLiteral(QUIRA_TEST_DATA_DIR "/vreemd.sqlite"), pad);
        QFile::setPermissions(pad, QFile::ReadOwner | QFile::WriteOwner);
        QCOMPARE(tabellen(pad), QStringList{QStringLiteral("Klanten")});
    } else {
        QFile f(pad);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(3000, 'q'));
    }
    const QByteArray voor = inhoud(pad);
    QVERIFY(!voor.isEmpty());

    const Uitkomst u = richtIn(dir.path(), config.path());
    QCOMPARE(u.code, 1);
    QVERIFY2(u.fout.contains(verwacht), qPrintable(u.fout));
    QVERIFY2(u.fout.contains(QStringLiteral("Er is niets aan het bestand veranderd.")), qPrintable(u.fout));
    QCOMPARE(inhoud(pad), voor);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("QuiraAdvies2015.sqlite")});
    // The entry is not pointed at a folder that holds no database of ours.
    QVERIFY(!QFile::exists(config.filePath(QStringLiteral("Quira/Aliassen.ini")))
            || !inhoud(config.filePath(QStringLiteral("Quira/Aliassen.ini"))).contains("PATH"));
}

void TstAliasProgramma::legeEnEigenDatabase()
{
    // A 0-byte file becomes the database; running again over it repairs nothing and succeeds.
    QTemporaryDir dir, config;
    const QString pad = dir.filePath(QStringLiteral("QuiraAdvies2015.sqlite"));
    {
        QFile f(pad);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    Uitkomst u = richtIn(dir.path(), config.path());
    QVERIFY2(u.code == 0, qPrintable(u.fout));
    QVERIFY(tabellen(pad).contains(QStringLiteral("SchemaVersie")));
    QVERIFY(tabellen(pad).contains(QStringLiteral("Klanten")));
    u = richtIn(dir.path(), config.path());
    QVERIFY2(u.code == 0, qPrintable(u.fout));
    QVERIFY(u.uit.contains(QDir(dir.path()).absolutePath()));
}

void TstAliasProgramma::instellingNietOpTeSlaan()
{
    // The settings folder cannot be made (a file stands in its place; root ignores read-only
    // permissions, so this is how a test makes the settings unwritable): a failure, and no
    // database made in a folder the entry cannot point at.
    QTemporaryDir dir, config;
    {
        QFile f(config.filePath(QStringLiteral("Quira")));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    const Uitkomst u = richtIn(dir.path(), config.path());
    QCOMPARE(u.code, 1);
    QVERIFY2(u.fout.contains(QStringLiteral("kan niet opgeslagen worden")), qPrintable(u.fout));
    QVERIFY2(!u.uit.contains(QStringLiteral("wijst naar")), qPrintable(u.uit));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList());
}

void TstAliasProgramma::demoDatabase()
{
    // The demo clients arrive once; a second run leaves them as they are.
    // The same option fills a folder or a server database.
    QTemporaryDir dir, config;
    const QString plaats = TestOpslag::nieuwePlaats(dir.path());
    auto klanten = [&] {
        int n = -1;
        QString fout;
        if (Database::open(QStringLiteral("demo"), plaats, false, &fout))
            n = Database::waarde(QSqlDatabase::database(QStringLiteral("demo")),
                                 QStringLiteral("SELECT COUNT(*) FROM \"Klanten\""))
                    .toInt();
        Database::sluit(QStringLiteral("demo"));
        return n;
    };
    for (int keer = 0; keer < 2; ++keer) {
        const Uitkomst u = richtIn(plaats, config.path(), QStringLiteral("--demo"));
        QVERIFY2(u.code == 0, qPrintable(u.fout));
        QCOMPARE(klanten(), 6); // four inheritance and two gift returns
    }
}

void TstAliasProgramma::server_data()
{
    QTest::addColumn<QString>("soort");
    QTest::addColumn<QString>("verwacht"); // part of the refusal; empty: the alias points at the server
    // These two need no server: the first is refused before any connection, the second finds none.
    QTest::newRow("wachtwoord in het adres") << "wachtwoord" << "bevat een wachtwoord";
    QTest::newRow("geen server") << "geenServer" << "is niet bereikbaar";
    if (!TestOpslag::opServer())
        return;
    QTest::newRow("lege database") << "leeg" << "";
    QTest::newRow("eigen, tabel weg") << "onvolledig" << "";
    QTest::newRow("ander programma") << "vreemd" << "bevat tabellen van een ander programma";
    QTest::newRow("database bestaat niet") << "ontbreekt" << "bestaat niet op de server";
    QTest::newRow("onbekende gebruiker") << "gebruiker" << "weigert de aanmelding als \"niemand\"";
}

void TstAliasProgramma::server()
{
    QFETCH(QString, soort);
    QFETCH(QString, verwacht);
    QTemporaryDir config, zonderServer;
    const QString ini = config.filePath(QStringLiteral("Quira/Aliassen.ini"));
    QVERIFY(QDir().mkpath(config.filePath(QStringLiteral("Quira"))));
    {
        QFile f(ini);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[QuiraAdvies2015]\nPATH=/vorige/map\n");
    }

    const QString adres = PlaatsGevallen::serverAdres(soort, zonderServer.path());
    if (soort == QLatin1String("onvolledig")) {
        const Uitkomst eerst = richtIn(adres, config.path(), QStringLiteral("--server"));
        QVERIFY2(eerst.code == 0, qPrintable(eerst.fout));
        const QString fout = PlaatsGevallen::voerUit(adres, QStringLiteral("DROP TABLE \"SucErfgenamen\""));
        QVERIFY2(fout.isEmpty(), qPrintable(fout));
    }
    if (soort == QLatin1String("vreemd")) {
        const QString fout =
            PlaatsGevallen::voerUit(adres, QStringLiteral("CREATE TABLE \"Klanten\" (id integer PRIMARY KEY, naam text)"));
        QVERIFY2(fout.isEmpty(), qPrintable(fout));
    }
    const QStringList voor = TestOpslag::opServer() ? PlaatsGevallen::tabellen(adres) : QStringList();

    Uitkomst u = richtIn(adres, config.path(), QStringLiteral("--server"));
    QVERIFY2(!(u.uit + u.fout + QString::fromUtf8(inhoud(ini))).contains(QStringLiteral("geheim")), qPrintable(u.fout));
    if (!verwacht.isEmpty()) {
        QCOMPARE(u.code, 1);
        QVERIFY2(u.fout.contains(verwacht), qPrintable(u.fout));
        if (soort != QLatin1String("wachtwoord"))
            QVERIFY2(u.fout.contains(adres), qPrintable(u.fout));
        // Nothing changed: not the alias, not the server.
        QVERIFY(inhoud(ini).contains("PATH=/vorige/map"));
        QVERIFY(!inhoud(ini).contains("SERVER"));
        if (TestOpslag::opServer())
            QCOMPARE(PlaatsGevallen::tabellen(adres), voor);
        return;
    }
    // Created or repaired, and the alias names the server only; a second run finds all in place.
    for (int keer = 0; keer < 2; ++keer) {
        QVERIFY2(u.code == 0, qPrintable(u.fout));
        QVERIFY2(u.uit.contains(adres), qPrintable(u.uit));
        const QStringList tabellen = PlaatsGevallen::tabellen(adres);
        for (const char *t : {"SchemaVersie", "Klanten", "SucErfgenamen"})
            QVERIFY2(tabellen.contains(QLatin1String(t)), t);
        QVERIFY(!inhoud(ini).contains("PATH"));
        QVERIFY(inhoud(ini).contains("SERVER"));
        u = richtIn(adres, config.path(), QStringLiteral("--server"));
    }
}

// Workstations set up with the same empty server database at the same moment all succeed: the
// one that comes second waits for the first and finds the tables in place.
void TstAliasProgramma::tweeWerkplekkenTegelijk()
{
    if (!TestOpslag::opServer())
        QSKIP("server only: a file has one workstation");
    const QString adres = TestOpslag::nieuwePlaats();
    QList<std::shared_ptr<QTemporaryDir>> configs;
    QList<std::shared_ptr<QProcess>> werkplekken;
    for (int i = 0; i < 4; ++i) {
        configs << std::make_shared<QTemporaryDir>();
        auto p = std::make_shared<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), configs.last()->path());
        p->setProcessEnvironment(env);
        werkplekken << p;
    }
    for (const auto &p : werkplekken)
        p->start(QStringLiteral(QUIRA_BINARY_DIR "/apps/QuiraAdviesAlias/QuiraAdviesAlias"), {QStringLiteral("--server"), adres});
    for (const auto &p : werkplekken) {
        QVERIFY(p->waitForFinished(120000));
        QVERIFY2(p->exitCode() == 0, p->readAllStandardError().constData());
    }
    QVERIFY(PlaatsGevallen::tabellen(adres).contains(QStringLiteral("Rekenstempels")));
}

QTEST_GUILESS_MAIN(TstAliasProgramma)
#include "tst_aliasprogramma.moc"
