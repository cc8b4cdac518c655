#include "db/Aliassen.h"
#include "db/ServerDatabase.h"

#include <QFile>
#include <QTest>

namespace {

QByteArray inhoud(const QString &pad)
{
    QFile f(pad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// An alias names a folder or a server address; a password never reaches the settings file or a
// message.
class TstAliassen : public QObject
{
    Q_OBJECT
private slots:
    void init() { Aliassen::verwijder(Aliassen::Huidig); }
    void adres_data();
    void adres();
    void mapOfServer();
    void wachtwoordWordtNietBewaard();
    void verbindingsFout_data();
    void verbindingsFout();
};

void TstAliassen::adres_data()
{
    QTest::addColumn<QString>("adres");
    QTest::addColumn<QString>("verwacht"); // part of the refusal; empty: accepted
    QTest::addColumn<QString>("toonbaar"); // the address as shown
    QTest::newRow("gebruiker, server, poort") << "postgresql://quira@kantoor:5432/quira" << ""
                                              << "postgresql://quira@kantoor:5432/quira";
    QTest::newRow("socketmap") << "postgresql:///quira?host=/var/run/postgresql" << ""
                               << "postgresql:///quira?host=/var/run/postgresql";
    QTest::newRow("alleen server") << "postgresql://kantoor/quira_2015" << "" << "postgresql://kantoor/quira_2015";
    QTest::newRow("wachtwoord na gebruiker") << "postgresql://quira:geheim@kantoor:5432/quira" << "bevat een wachtwoord"
                                             << "postgresql://quira@kantoor:5432/quira";
    QTest::newRow("wachtwoord als parameter") << "postgresql://quira@kantoor/quira?password=geheim&sslmode=require"
                                              << "bevat een wachtwoord"
                                              << "postgresql://quira@kantoor/quira?sslmode=require";
    // An address that cannot be taken apart still has its password recognised and left out.
    QTest::newRow("wachtwoord, ongeldige poort") << "postgresql://quira:geheim@kantoor:poort/quira"
                                                 << "bevat een wachtwoord" << "postgresql://…@kantoor:poort/quira";
    QTest::newRow("ander schema") << "postgres://kantoor/quira" << "geen adres van een PostgreSQL-database"
                                  << "postgres://kantoor/quira";
    QTest::newRow("map") << "/home/notaris/quira" << "geen adres van een PostgreSQL-database" << "/home/notaris/quira";
    QTest::newRow("zonder database") << "postgresql://kantoor:5432" << "ontbreekt de naam van de database"
                                     << "postgresql://kantoor:5432";
    QTest::newRow("database met schuine streep") << "postgresql://kantoor/quira/2015"
                                                 << "ontbreekt de naam van de database"
                                                 << "postgresql://kantoor/quira/2015";
}

void TstAliassen::adres()
{
    QFETCH(QString, adres);
    QFETCH(QString, verwacht);
    QFETCH(QString, toonbaar);
    const QString probleem = ServerDatabase::probleem(adres);
    QVERIFY2(verwacht.isEmpty() ? probleem.isEmpty() : probleem.contains(verwacht), qPrintable(probleem));
    QVERIFY2(!probleem.contains(QStringLiteral("geheim")), qPrintable(probleem));
    QCOMPARE(ServerDatabase::toonbaar(adres), toonbaar);
    QCOMPARE(ServerDatabase::heeftWachtwoord(adres), verwacht.contains(QStringLiteral("wachtwoord")));
}

void TstAliassen::mapOfServer()
{
    const QString adres = QStringLiteral("postgresql://quira@kantoor:5432/quira?host=/run/pg&sslmode=prefer");
    Aliassen::zetPad(Aliassen::Huidig, QStringLiteral("/data/quira"));
    QVERIFY(!Aliassen::isServer(Aliassen::Huidig));
    QCOMPARE(Aliassen::databaseBestand(Aliassen::Huidig), QStringLiteral("/data/quira/QuiraAdvies2015.sqlite"));

    // Pointing it at a server forgets the folder, and the address comes back exactly.
    QString fout;
    QVERIFY2(Aliassen::zetServer(Aliassen::Huidig, adres, &fout), qPrintable(fout));
    QVERIFY(Aliassen::bestaat(Aliassen::Huidig));
    QVERIFY(Aliassen::isServer(Aliassen::Huidig));
    QCOMPARE(Aliassen::pad(Aliassen::Huidig), adres);
    QCOMPARE(Aliassen::databaseBestand(Aliassen::Huidig), QString());
    QVERIFY(!inhoud(Aliassen::bestand()).contains("/data/quira"));

    // And back: the server is forgotten.
    Aliassen::zetPad(Aliassen::Huidig, QStringLiteral("/data/quira"));
    QVERIFY(!Aliassen::isServer(Aliassen::Huidig));
    QCOMPARE(Aliassen::pad(Aliassen::Huidig), QStringLiteral("/data/quira"));
    QVERIFY(!inhoud(Aliassen::bestand()).contains("kantoor"));

    // Another alias is not touched by either.
    QVERIFY(!Aliassen::bestaat(Aliassen::VorigJaar));
}

void TstAliassen::wachtwoordWordtNietBewaard()
{
    Aliassen::zetPad(Aliassen::Huidig, QStringLiteral("/data/quira"));
    QString fout;
    QVERIFY(!Aliassen::zetServer(Aliassen::Huidig, QStringLiteral("postgresql://quira:geheim@kantoor/quira"), &fout));
    QVERIFY2(fout.contains(QStringLiteral("~/.pgpass")), qPrintable(fout));
    QVERIFY(!fout.contains(QStringLiteral("geheim")));
    // The alias keeps what it had; the settings file never saw the password.
    QCOMPARE(Aliassen::pad(Aliassen::Huidig), QStringLiteral("/data/quira"));
    QVERIFY(!inhoud(Aliassen::bestand()).contains("geheim"));
}

void TstAliassen::verbindingsFout_data()
{
    // What libpq says, and the part of our message it leads to.
    QTest::addColumn<QString>("reden");
    QTest::addColumn<QString>("verwacht");
    QTest::newRow("server uit") << "connection to server on socket \"/tmp/leeg/.s.PGSQL.5432\" failed: No such file or "
                                   "directory\n\tIs the server running locally and accepting connections on that socket?"
                                << "is niet bereikbaar";
    QTest::newRow("verbinding geweigerd") << "connection to server at \"kantoor\" (10.0.0.5), port 5432 failed: "
                                             "Connection refused"
                                          << "is niet bereikbaar";
    QTest::newRow("onbekende server") << "could not translate host name \"kantor\" to address: Name or service not known"
                                      << "is niet bereikbaar";
    QTest::newRow("database ontbreekt") << "connection to server at \"kantoor\" (10.0.0.5), port 5432 failed: FATAL:  "
                                           "database \"quira\" does not exist"
                                        << "De database \"quira\" bestaat niet op de server";
    QTest::newRow("fout wachtwoord") << "FATAL:  password authentication failed for user \"quira\""
                                     << "weigert de aanmelding als \"quira\"";
    QTest::newRow("geen wachtwoord") << "connection to server on socket \"/run/postgresql/.s.PGSQL.5432\" failed: "
                                        "fe_sendauth: no password supplied"
                                     << "vraagt een wachtwoord voor de aanmelding als \"quira\", maar er is er geen ingesteld";
    QTest::newRow("onbekende gebruiker") << "FATAL:  role \"quira\" does not exist"
                                         << "weigert de aanmelding als \"quira\": die gebruiker bestaat niet";
    QTest::newRow("computer niet toegelaten") << "FATAL:  no pg_hba.conf entry for host \"10.0.0.9\", user \"quira\""
                                              << "weigert de aanmelding als \"quira\" vanaf deze computer";
    QTest::newRow("te veel werkplekken") << "FATAL:  sorry, too many clients already" << "geen verbindingen meer aan";
    QTest::newRow("server start op") << "FATAL:  the database system is starting up" << "start op of stopt juist";
    QTest::newRow("iets anders") << "SSL error: certificate verify failed" << "Er kan geen verbinding gemaakt worden";
}

void TstAliassen::verbindingsFout()
{
    QFETCH(QString, reden);
    QFETCH(QString, verwacht);
    const QString adres = QStringLiteral("postgresql://quira@kantoor:5432/quira");
    const QString tekst = ServerDatabase::verbindingsFout(adres, reden);
    QVERIFY2(tekst.contains(verwacht), qPrintable(tekst));
    QVERIFY2(tekst.contains(adres), qPrintable(tekst));
    // The client library's words come last, on a line of their own, never first.
    QVERIFY2(tekst.endsWith(QStringLiteral("\nMelding van de server: ") + reden.simplified()), qPrintable(tekst));
    QCOMPARE(tekst.count(u'\n'), 1);
}

QTEST_GUILESS_MAIN(TstAliassen)
#include "tst_aliassen.moc"
