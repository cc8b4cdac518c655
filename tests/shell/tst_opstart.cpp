#include "PlaatsGevallen.h"
#include "TestOpslag.h"
#include "db/Aliassen.h"
#include "db/Database.h"
#include "db/DatabaseBestand.h"
#include "db/ServerDatabase.h"
#include "shell/EnkeleInstantie.h"
#include "shell/Opstart.h"

#include <QDir>
#include <QFile>
#include <QHostInfo>
#include <QLockFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

namespace {

QByteArray inhoud(const QString &pad)
{
    QFile f(pad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ontbreekt>");
}

void schrijf(const QString &pad, const QByteArray &bytes)
{
    QFile f(pad);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// A database of ours with every table, made the way the setup program makes it.
void maakEigen(const QString &map)
{
    QString fout;
    QVERIFY2(Database::open(QStringLiteral("maak"), map, true, &fout), qPrintable(fout));
    QVERIFY2(Database::maakSchema(QSqlDatabase::database(QStringLiteral("maak")), &fout), qPrintable(fout));
    Database::sluit(QStringLiteral("maak"));
}

// Another program's database that happens to have a table named like ours.
void maakVreemd(const QString &pad, bool wal = false)
{
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("vreemd"));
        db.setDatabaseName(pad);
        QVERIFY(db.open());
        QSqlQuery q(db);
        QVERIFY(q.exec(QStringLiteral("CREATE TABLE Klanten (id INTEGER PRIMARY KEY, naam TEXT)")));
        QVERIFY(q.exec(QStringLiteral("INSERT INTO Klanten (naam) VALUES ('Bakker')")));
        if (wal)
            QVERIFY(q.exec(QStringLiteral("PRAGMA journal_mode = WAL")));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("vreemd"));
}


} // namespace

// What start-up does with the database the entry points at, and with the lock that keeps a
// second copy from starting: a file it cannot use is left exactly as it was, and the message
// names the real cause.
class TstOpstart : public QObject
{
    Q_OBJECT
private slots:
    void databaseBijOpstart_data();
    void databaseBijOpstart();
    void databaseOpServer_data();
    void databaseOpServer();
    void databaseInGebruik();
    void schijfVol();
    void enkeleInstantieSlot_data();
    void enkeleInstantieSlot();
};

void TstOpstart::databaseBijOpstart_data()
{
    QTest::addColumn<QString>("soort");
    QTest::addColumn<QString>("verwacht"); // a part of the message; empty: opens
    QTest::newRow("gezond") << "gezond" << "";
    QTest::newRow("ontbreekt") << "ontbreekt" << "bestaat niet";
    QTest::newRow("0 bytes") << "leeg" << "is leeg.\n\nStart QuiraAdviesAlias om de database aan te maken.";
    QTest::newRow("onzin") << "onzin" << "is geen database: het is beschadigd of het is een ander soort bestand";
    QTest::newRow("ander programma") << "vreemd" << "is een database van een ander programma, niet van Quira Advies 2015";
    // A look at a file in write-ahead mode must not leave -wal and -shm files beside it either.
    QTest::newRow("ander programma, write-ahead") << "vreemdWal" << "is een database van een ander programma";
    QTest::newRow("eigen, tabel weg") << "onvolledig" << "Start QuiraAdviesAlias om de database te herstellen";
}

void TstOpstart::databaseBijOpstart()
{
    QFETCH(QString, soort);
    QFETCH(QString, verwacht);
    QTemporaryDir dir;
    const QString pad = dir.filePath(Database::BestandsNaam);
    if (soort == QLatin1String("gezond") || soort == QLatin1String("onvolledig"))
        maakEigen(dir.path());
    if (soort == QLatin1String("onvolledig")) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("weg"));
        db.setDatabaseName(pad);
        QVERIFY(db.open());
        QVERIFY(QSqlQuery(db).exec(QStringLiteral("DROP TABLE SucErfgenamen")));
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("weg"));
    }
    if (soort == QLatin1String("leeg"))
        schrijf(pad, {});
    if (soort == QLatin1String("onzin"))
        schrijf(pad, QByteArray(4096, 'x'));
    if (soort == QLatin1String("vreemd"))
        maakVreemd(pad);
    if (soort == QLatin1String("vreemdWal"))
        maakVreemd(pad, true);

    const QByteArray voor = inhoud(pad);
    const QStringList bestandenVoor = QDir(dir.path()).entryList(QDir::Files);
    QString melding;
    const bool open = Opstart::openDatabase(dir.path(), &melding);
    Database::sluit(Aliassen::Verbinding);
    if (verwacht.isEmpty()) {
        QVERIFY2(open, qPrintable(melding));
        return;
    }
    QVERIFY(!open);
    QVERIFY2(melding.contains(verwacht), qPrintable(melding));
    QVERIFY2(melding.endsWith(QStringLiteral("Quira Advies 2015 wordt afgesloten.")), qPrintable(melding));
    // Only our own damaged database is sent to the repair tool.
    QCOMPARE(melding.contains(QStringLiteral("herstellen")), soort == QLatin1String("onvolledig"));
    if (soort != QLatin1String("onvolledig")) {
        QCOMPARE(inhoud(pad), voor);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), bestandenVoor);
    }
}

void TstOpstart::databaseOpServer_data()
{
    QTest::addColumn<QString>("soort");
    QTest::addColumn<QString>("verwacht"); // a part of the message; empty: opens
    // These two need no server: the first is refused before any connection, the second finds none.
    QTest::newRow("wachtwoord in het adres") << "wachtwoord" << "bevat een wachtwoord";
    QTest::newRow("geen server") << "geenServer" << "is niet bereikbaar";
    if (!TestOpslag::opServer())
        return;
    QTest::newRow("gezond") << "gezond" << "";
    QTest::newRow("lege database") << "leeg" << "is leeg.\n\nStart QuiraAdviesAlias om de database aan te maken.";
    QTest::newRow("ander programma") << "vreemd" << "bevat tabellen van een ander programma";
    QTest::newRow("eigen, tabel weg") << "onvolledig" << "Start QuiraAdviesAlias om de database te herstellen";
    QTest::newRow("database bestaat niet") << "ontbreekt" << "bestaat niet op de server";
    QTest::newRow("onbekende gebruiker") << "gebruiker" << "weigert de aanmelding als \"niemand\"";
}

void TstOpstart::databaseOpServer()
{
    QFETCH(QString, soort);
    QFETCH(QString, verwacht);
    QTemporaryDir zonderServer;
    const QString adres = PlaatsGevallen::serverAdres(soort, zonderServer.path());
    if (soort == QLatin1String("gezond") || soort == QLatin1String("onvolledig"))
        maakEigen(adres);
    QString fout;
    if (soort == QLatin1String("onvolledig"))
        fout = PlaatsGevallen::voerUit(adres, QStringLiteral("DROP TABLE \"SucErfgenamen\""));
    if (soort == QLatin1String("vreemd"))
        fout = PlaatsGevallen::voerUit(adres, QStringLiteral("CREATE TABLE \"Klanten\" (id integer PRIMARY KEY, naam text)"));
    QVERIFY2(fout.isEmpty(), qPrintable(fout));
    const QStringList voor = TestOpslag::opServer() ? PlaatsGevallen::tabellen(adres) : QStringList();

    QString melding;
    const bool open = Opstart::openDatabase(adres, &melding);
    Database::sluit(Aliassen::Verbinding);
    if (verwacht.isEmpty()) {
        QVERIFY2(open, qPrintable(melding));
        return;
    }
    QVERIFY(!open);
    QVERIFY2(melding.contains(verwacht), qPrintable(melding));
    QVERIFY2(melding.endsWith(QStringLiteral("Quira Advies 2015 wordt afgesloten.")), qPrintable(melding));
    QVERIFY2(!melding.contains(QStringLiteral("geheim")), qPrintable(melding));
    // The server is named, so that the user can tell the administrator which one.
    if (soort != QLatin1String("wachtwoord"))
        QVERIFY2(melding.contains(adres), qPrintable(melding));
    // Only our own damaged database is sent to the repair tool, and start-up changed nothing.
    QCOMPARE(melding.contains(QStringLiteral("herstellen")), soort == QLatin1String("onvolledig"));
    if (TestOpslag::opServer())
        QCOMPARE(PlaatsGevallen::tabellen(adres), voor);
}

void TstOpstart::databaseInGebruik()
{
    // Another program keeps the database to itself: start-up says so and sends nobody to the
    // repair tool.
    QTemporaryDir dir;
    maakEigen(dir.path());
    {
        QSqlDatabase ander = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("ander"));
        ander.setDatabaseName(dir.filePath(Database::BestandsNaam));
        QVERIFY(ander.open());
        QSqlQuery q(ander);
        QVERIFY(q.exec(QStringLiteral("PRAGMA locking_mode = EXCLUSIVE")));
        QVERIFY(q.exec(QStringLiteral("BEGIN EXCLUSIVE")));
        QVERIFY(q.exec(QStringLiteral("INSERT INTO Klanten (Achternaam) VALUES ('Visser')")));

        QCOMPARE(DatabaseBestand::oorzaakVanFout(dir.path()), DatabaseBestand::Oorzaak::InGebruik);
        QString melding;
        QVERIFY(!Opstart::openDatabase(dir.path(), &melding));
        Database::sluit(Aliassen::Verbinding);
        QVERIFY2(melding.contains(QStringLiteral("door een ander programma gebruikt")), qPrintable(melding));
        QVERIFY2(melding.contains(QStringLiteral("Sluit het andere programma")), qPrintable(melding));
        QVERIFY(!melding.contains(QStringLiteral("QuiraAdviesAlias")));
        q.exec(QStringLiteral("ROLLBACK"));
        ander.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("ander"));
    QCOMPARE(DatabaseBestand::oorzaakVanFout(dir.path()), DatabaseBestand::Oorzaak::Onbekend);
}

void TstOpstart::schijfVol()
{
    // A disk with less room than the write-ahead files need is named as the cause.
    QTemporaryDir dir;
    maakEigen(dir.path());
    QCOMPARE(DatabaseBestand::oorzaakVanFout(dir.path(), 0), DatabaseBestand::Oorzaak::SchijfVol);
    QCOMPARE(DatabaseBestand::oorzaakVanFout(dir.path(), 512 * 1024), DatabaseBestand::Oorzaak::SchijfVol);
    QCOMPARE(DatabaseBestand::oorzaakVanFout(dir.path(), 64 * 1024 * 1024), DatabaseBestand::Oorzaak::Onbekend);
    QVERIFY(DatabaseBestand::tekst(DatabaseBestand::Oorzaak::SchijfVol, dir.path()).contains(QStringLiteral("is vol")));
}

void TstOpstart::enkeleInstantieSlot_data()
{
    // What is found in the lock's place, and whether a new start takes the lock.
    QTest::addColumn<QString>("gevonden");
    QTest::addColumn<bool>("neemtOver");
    QTest::newRow("geen slot") << "geen" << true;
    QTest::newRow("leeg bestand") << "leeg" << true;
    QTest::newRow("onzin") << "onzin" << true;
    QTest::newRow("andere computer") << "anderecomputer" << true;
    QTest::newRow("beëindigd proces") << "beeindigd" << true;
    QTest::newRow("nummer van een levend proces, slot niet vast") << "levendnummer" << true;
    QTest::newRow("runtime-map onbruikbaar") << "geenmap" << true;
    QTest::newRow("lopend exemplaar") << "lopend" << false;
}

void TstOpstart::enkeleInstantieSlot()
{
    QFETCH(QString, gevonden);
    QFETCH(bool, neemtOver);
    QTemporaryDir runtime, reserve;
    const QString naam = QStringLiteral("Quira Test");
    const QString slot = runtime.filePath(QStringLiteral("QuiraTest.lock"));
    QStringList mappen{runtime.path(), reserve.path()};
    std::unique_ptr<EnkeleInstantie> lopend;

    const QByteArray host = QSysInfo::machineHostName().toLocal8Bit();
    if (gevonden == QLatin1String("leeg")) {
        schrijf(slot, {});
    } else if (gevonden == QLatin1String("onzin")) {
        schrijf(slot, QByteArray("\x01\xff garbage\n\n\n", 14));
    } else if (gevonden == QLatin1String("anderecomputer")) {
        schrijf(slot, "4242\nquira-advies\nwerkplek-7\n");
    } else if (gevonden == QLatin1String("beeindigd")) {
        QProcess p;
        p.start(QStringLiteral("true"));
        QVERIFY(p.waitForFinished());
        schrijf(slot, QByteArray::number(p.processId()) + "\nquira-advies\n" + host + "\n");
    } else if (gevonden == QLatin1String("levendnummer")) {
        // The number of a running process (this one) that does not hold the lock.
        schrijf(slot, QByteArray::number(QCoreApplication::applicationPid()) + '\n'
                          + QCoreApplication::applicationName().toLocal8Bit() + '\n' + host + '\n');
    } else if (gevonden == QLatin1String("geenmap")) {
        // A folder in which nothing can be created, not even by the administrator.
        mappen.first() = QStringLiteral("/proc");
    } else if (gevonden == QLatin1String("lopend")) {
        lopend = std::make_unique<EnkeleInstantie>(naam, mappen);
        QVERIFY(lopend->probeer());
    }

    EnkeleInstantie nieuw(naam, mappen);
    QCOMPARE(nieuw.probeer(), neemtOver);
    if (neemtOver) {
        const QString verwachtSlot = gevonden == QLatin1String("geenmap") ? reserve.path() : runtime.path();
        QCOMPARE(QFileInfo(nieuw.slotBestand()).absolutePath(), verwachtSlot);
        QVERIFY(inhoud(nieuw.slotBestand()).startsWith(QByteArray::number(QCoreApplication::applicationPid()) + '\n'));
        // A later start now finds a running copy and can bring it forward.
        EnkeleInstantie later(naam, mappen);
        QVERIFY(!later.probeer());
        QSignalSpy gevraagd(&nieuw, &EnkeleInstantie::naarVorenGevraagd);
        QVERIFY(later.vraagBestaandeNaarVoren());
        QVERIFY(gevraagd.wait(2000));
    } else {
        QSignalSpy gevraagd(lopend.get(), &EnkeleInstantie::naarVorenGevraagd);
        QVERIFY(nieuw.vraagBestaandeNaarVoren());
        QVERIFY(gevraagd.wait(2000));
        QVERIFY(QFile::exists(slot));
    }
}

QTEST_MAIN(TstOpstart)
#include "tst_opstart.moc"
