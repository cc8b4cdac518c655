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
    void demoDatabase();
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

void TstAliasProgramma::demoDatabase()
{
    // The demo clients arrive once; a second run leaves them as they are.
    QTemporaryDir dir, config;
    auto klanten = [&] {
        int n = -1;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("demo"));
            db.setDatabaseName(dir.filePath(QStringLiteral("QuiraAdvies2015.sqlite")));
            db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
            if (db.open()) {
                QSqlQuery q(QStringLiteral("SELECT COUNT(*) FROM Klanten"), db);
                if (q.next())
                    n = q.value(0).toInt();
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("demo"));
        return n;
    };
    for (int keer = 0; keer < 2; ++keer) {
        const Uitkomst u = richtIn(dir.path(), config.path(), QStringLiteral("--demo"));
        QVERIFY2(u.code == 0, qPrintable(u.fout));
        QCOMPARE(klanten(), 6); // four inheritance and two gift returns
    }
}

QTEST_GUILESS_MAIN(TstAliasProgramma)
#include "tst_aliasprogramma.moc"
