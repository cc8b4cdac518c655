/*
 * Tests making backups, restoring them, the database check, the command line and daily backup
 * rotation. Each slot builds its own database under a QTemporaryDir through
 * TestOpslag::nieuwePlaats, often filled by Demo::vulDemo. Slots compare whole-database snapshots
 * from TabelInhoud::tel with TabelInhoud::verschil, where empty text means equal. Slots that start
 * the program binary as a child process first point Aliassen::Huidig at the test database and
 * ReservekopieInstellingen at a backups folder, because the child reads both. The helpers in the
 * anonymous namespace open databases, write clients with their homes inside transactions, and open
 * backup files read-only as plain SQLite.
 */
#include "db/Aliassen.h"
#include "db/Controle.h"
#include "db/Database.h"
#include "db/Reservekopie.h"
#include "core/ReservekopieInstellingen.h"
#include "db/ReservekopieBeheer.h"
#include "db/TabelInhoud.h"
#include "demo/DemoDatabase.h"
#include "resultatencontrole/ResultatenControle.h"
#include "schema/Schema.h"
#include "TestOpslag.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>
#include <atomic>
#include <csignal>
#include <thread>

// Backups, restores and the database check, once per back end (see TestOpslag.h).
class TstReservekopie : public QObject
{
    Q_OBJECT
private slots:
    void backupWhileAnotherConnectionWrites();
    void restoreBringsBackEveryTable();
    void refusedFileChangesNothing_data();
    void refusedFileChangesNothing();
    void killDuringRestoreLeavesOldOrNew();
    void commandLineExitCodes();
    void checkFindsBrokenRules();
    void checkFindsResultsThatNoLongerBelongToTheirInput();
    void dailyBackupKeepsTheLastN();
};

namespace {

// Opens the connection and builds the schema. It uses qFatal rather than QVERIFY because it
// returns a value, so any failure ends the whole run.
QSqlDatabase nieuw(const QString &verbinding, const QString &plaats)
{
    QString fout;
    if (!Database::open(verbinding, plaats, true, &fout) || !Database::maakSchema(QSqlDatabase::database(verbinding), &fout))
        qFatal("%s", qPrintable(fout));
    return QSqlDatabase::database(verbinding);
}

// Same as nieuw, then filled with the demo data, so the tests have real rows in many tables.
QSqlDatabase demo(const QString &verbinding, const QString &plaats)
{
    QSqlDatabase db = nieuw(verbinding, plaats);
    QString fout;
    if (!Demo::vulDemo(db, &fout))
        qFatal("%s", qPrintable(fout));
    return db;
}

// One client and one line of his home, in the caller's transaction.
void schrijfKlant(QSqlDatabase db, const QString &naam)
{
    Rij k(*Schema::tabel(u"Klanten"));
    k.zet(QStringLiteral("Achternaam"), naam);
    // The value voegToe returns becomes the home's KlantNr, tying the two rows together.
    const qint64 nr = Database::voegToe(db, QStringLiteral("Klanten"), k);
    Rij w(*Schema::tabel(u"SucWoning"));
    w.zet(QStringLiteral("KlantNr"), nr);
    w.zet(QStringLiteral("Adres"), naam);
    Database::voegToe(db, QStringLiteral("SucWoning"), w);
}

// Both in one transaction: a consistent picture has as many clients as homes.
void voegKlantToe(QSqlDatabase db, const QString &naam)
{
    // Both inserts commit together, so any other connection sees the client and his home together
    // or not at all.
    Transactie t(db);
    schrijfKlant(db, naam);
    t.commit();
}

void vulKlanten(QSqlDatabase db, int aantal, const QString &voorvoegsel)
{
    // One transaction for the whole batch. Each client still gets his own home, so the counts of
    // the two tables stay equal.
    Transactie t(db);
    for (int i = 0; i < aantal; ++i)
        schrijfKlant(db, voorvoegsel + QString::number(i));
    t.commit();
}

qint64 aantal(QSqlDatabase db, const QString &tabel)
{
    return Database::waarde(db, QStringLiteral("SELECT count(*) FROM \"%1\"").arg(tabel)).toLongLong();
}

// A backup file read as a plain database, for what the test wants to see inside it.
qint64 aantalInKopie(const QString &bestand, const QString &tabel)
{
    // -1 means the file could not be opened or the count query failed. A test comparing it with a
    // real count then fails.
    qint64 n = -1;
    {
        // A separate named connection inside a block, so the handle is gone before removeDatabase
        // below.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("kijk"));
        db.setDatabaseName(bestand);
        // Read-only, so looking inside a backup can never change it.
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (db.open()) {
            QSqlQuery q(db);
            if (q.exec(QStringLiteral("SELECT count(*) FROM \"%1\"").arg(tabel)) && q.next())
                n = q.value(0).toLongLong();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("kijk"));
    return n;
}

QByteArray lees(const QString &pad)
{
    QFile f(pad);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

void schrijf(const QString &pad, const QByteArray &inhoud)
{
    QFile f(pad);
    // QVERIFY in a void helper records the failure and returns from the helper only.
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(inhoud);
}

} // namespace

// Three backups are taken while a second connection keeps committing clients. Each backup must
// show one consistent moment, with a growing client count.
void TstReservekopie::backupWhileAnotherConnectionWrites()
{
    QTemporaryDir dir;
    const QString plaats = TestOpslag::nieuwePlaats(dir.path());
    QSqlDatabase db = nieuw(QStringLiteral("hoofd"), plaats);
    // Fifty clients exist before the writer starts, so even the first backup has rows.
    vulKlanten(db, 50, QStringLiteral("Vooraf"));

    std::atomic<bool> stop{false};
    std::atomic<int> geschreven{0};
    // The writer opens its own connection in its own thread, since a Qt SQL connection is used
    // only in the thread that made it. The inner block drops the handle before sluit.
    std::thread schrijver([&] {
        {
            QString fout;
            if (!Database::open(QStringLiteral("schrijver"), plaats, false, &fout))
                qFatal("%s", qPrintable(fout));
            QSqlDatabase ander = QSqlDatabase::database(QStringLiteral("schrijver"));
            while (!stop) {
                voegKlantToe(ander, QStringLiteral("Tijdens%1").arg(geschreven.load()));
                ++geschreven;
            }
        }
        Database::sluit(QStringLiteral("schrijver"));
    });
    QStringList kopieen;
    for (int i = 0; i < 3; ++i) {
        // Backup i waits until 20, 40 and then 60 commits have happened. So each backup is taken
        // while writing goes on, and later backups must see more clients.
        while (geschreven < 20 * (i + 1))
            QThread::msleep(2);
        const QString kopie = dir.filePath(QStringLiteral("tijdens%1.qrk").arg(i));
        QString fout;
        QVERIFY2(Reservekopie::maak(db, kopie, &fout), qPrintable(fout));
        kopieen << kopie;
    }
    stop = true;
    schrijver.join();
    // The third backup waited for 60 commits, so at least that many happened.
    QVERIFY(geschreven >= 60);

    qint64 vorige = 0;
    for (const QString &kopie : kopieen) {
        const Reservekopie::Onderzoek o = Reservekopie::onderzoek(kopie);
        QVERIFY2(o.bruikbaar, qPrintable(o.melding));
        // One moment: every client with his home, none half-written.
        const qint64 klanten = aantalInKopie(kopie, QStringLiteral("Klanten"));
        // Equal counts of clients and homes show that no transaction was caught half-written.
        QCOMPARE(aantalInKopie(kopie, QStringLiteral("SucWoning")), klanten);
        // The client count that onderzoek reports must match what is inside the file.
        QCOMPARE(o.klanten, klanten);
        // Strictly growing: for example, at least 70, 90 and 110 clients, since 20 more commits
        // come before each next backup.
        QVERIFY(klanten > vorige);
        vorige = klanten;
    }
    // The file holds no temporary left-overs beside the backups.
    QCOMPARE(QDir(dir.path()).entryList({QStringLiteral("*.tmp*")}, QDir::Files | QDir::Hidden), QStringList());
    Database::sluit(QStringLiteral("hoofd"));
}

void TstReservekopie::restoreBringsBackEveryTable()
{
    QTemporaryDir dir;
    QSqlDatabase db = demo(QStringLiteral("r"), TestOpslag::nieuwePlaats(dir.path()));
    // The snapshot from before the backup is the state every later restore of kopie must
    // reproduce.
    const QList<TabelInhoud::Telling> voor = TabelInhoud::tel(db);
    const qint64 klanten = aantal(db, QStringLiteral("Klanten"));
    const QString kopie = dir.filePath(QStringLiteral("demo.qrk"));
    QString fout;
    QVERIFY2(Reservekopie::maak(db, kopie, &fout), qPrintable(fout));

    // Change, add and remove, so every kind of difference must be undone.
    Database::voerUit(db, QStringLiteral("UPDATE \"Klanten\" SET \"Achternaam\" = 'Anders', \"rijversie\" = \"rijversie\" + 1"));
    // An update, a deletion of every heir and three new clients cover changed, removed and added
    // rows.
    Database::voerUit(db, QStringLiteral("DELETE FROM \"SucErfgenamen\""));
    vulKlanten(db, 3, QStringLiteral("Nieuw"));
    const QList<TabelInhoud::Telling> veranderd = TabelInhoud::tel(db);
    // This proves the changes are visible, so the later empty difference is not trivially true.
    QVERIFY(!TabelInhoud::verschil(voor, veranderd).isEmpty());

    const QString eerst = dir.filePath(QStringLiteral("eerst.qrk"));
    // The third argument is where the current state is saved before it is replaced. The next steps
    // restore from it.
    QVERIFY2(Reservekopie::zetTerug(db, kopie, eerst, &fout), qPrintable(fout));
    // Every table row for row, with row ids and versions, as it was backed up.
    QCOMPARE(TabelInhoud::verschil(voor, TabelInhoud::tel(db)), QString());
    // The state it replaced was kept first, and can itself be brought back.
    QVERIFY2(Reservekopie::zetTerug(db, eerst, dir.filePath(QStringLiteral("eerst2.qrk")), &fout), qPrintable(fout));
    QCOMPARE(TabelInhoud::verschil(veranderd, TabelInhoud::tel(db)), QString());
    // A new client after a restore gets a number no restored row has.
    Database::voerUit(db, QStringLiteral("DELETE FROM \"SucWoning\""));
    // The homes are deleted first, so this restore has something to bring back before the new
    // client is added.
    QVERIFY2(Reservekopie::zetTerug(db, kopie, dir.filePath(QStringLiteral("eerst3.qrk")), &fout), qPrintable(fout));
    vulKlanten(db, 1, QStringLiteral("Daarna"));
    // One more client than in the backup, so adding a client after a restore succeeds.
    QCOMPARE(aantal(db, QStringLiteral("Klanten")), klanten + 1);
    Database::sluit(QStringLiteral("r"));
}

// Each row names a kind of damage to the backup and a piece of text that the refusal message must
// contain.
void TstReservekopie::refusedFileChangesNothing_data()
{
    QTest::addColumn<QString>("soort");
    QTest::addColumn<QString>("melding");
    QTest::newRow("tekstbestand") << "tekst" << "is geen reservekopie van Quira Advies 2015";
    QTest::newRow("database van een ander programma") << "vreemd" << "is geen reservekopie van Quira Advies 2015";
    QTest::newRow("eigen database, geen reservekopie") << "database" << "is geen reservekopie van Quira Advies 2015";
    QTest::newRow("afgekapt") << "afgekapt" << "is beschadigd";
    QTest::newRow("letter in een naam veranderd") << "letter" << "is beschadigd";
    QTest::newRow("rij verwijderd") << "rij" << "is beschadigd";
    QTest::newRow("bestaat niet") << "weg" << "bestaat niet";
}

void TstReservekopie::refusedFileChangesNothing()
{
    QFETCH(QString, soort);
    QFETCH(QString, melding);
    QTemporaryDir dir;
    QSqlDatabase db = demo(QStringLiteral("w"), TestOpslag::nieuwePlaats(dir.path()));
    const QString kopie = dir.filePath(QStringLiteral("kopie.qrk"));
    QString fout;
    QVERIFY2(Reservekopie::maak(db, kopie, &fout), qPrintable(fout));
    // The live data now differs from the backup, so a restore that went through by mistake would
    // show in the snapshot.
    Database::voerUit(db, QStringLiteral("UPDATE \"Klanten\" SET \"Achternaam\" = 'Gewijzigd'"));
    // A refused restore must leave exactly this state.
    const QList<TabelInhoud::Telling> voor = TabelInhoud::tel(db);

    if (soort == "tekst") {
        schrijf(kopie, "Dit is geen database.\n");
    } else if (soort == "vreemd") {
        QFile::remove(kopie);
        // A database made by another program, copied from the source tree.
        QVERIFY(QFile::copy(QStringLiteral(QUIRA_SOURCE_DIR "/tests/apps/vreemd.sqlite"), kopie));
    } else if (soort == "database") {
        QTemporaryDir ander;
        // A fresh database of this program with schema only, which is a valid database but not a
        // backup.
        nieuw(QStringLiteral("ander"), ander.path());
        Database::sluit(QStringLiteral("ander"));
        QFile::remove(kopie);
        QVERIFY(QFile::copy(QDir(ander.path()).filePath(Database::BestandsNaam), kopie));
    } else if (soort == "afgekapt") {
        const QByteArray b = lees(kopie);
        // Keeps the first half of the bytes, so the file is cut short.
        schrijf(kopie, b.left(b.size() / 2));
    } else if (soort == "letter") {
        // A letter of a name: the file stays a sound database, only its contents are wrong.
        QByteArray b = lees(kopie);
        // One byte of a demo name stored in the file is changed. The file stays a sound database,
        // but its contents no longer match.
        const qsizetype i = b.indexOf("Verhoef");
        QVERIFY2(i >= 0, "a demo client's name is in the backup");
        b[i] = 'K';
        schrijf(kopie, b);
    } else if (soort == "rij") {
        {
            QSqlDatabase k = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("knoei"));
            k.setDatabaseName(kopie);
            QVERIFY(k.open());
            QSqlQuery q(k);
            // Removes the heir with the highest rowid straight from the file. The file opens fine,
            // but it is one row short.
            QVERIFY(q.exec(QStringLiteral("DELETE FROM \"SucErfgenamen\" WHERE rowid = (SELECT max(rowid) FROM \"SucErfgenamen\")")));
            k.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("knoei"));
    } else if (soort == "weg") {
        QFile::remove(kopie);
    }

    const QString eerst = dir.filePath(QStringLiteral("eerst.qrk"));
    QVERIFY(!Reservekopie::zetTerug(db, kopie, eerst, &fout));
    QVERIFY2(fout.contains(melding), qPrintable(fout));
    QVERIFY2(fout.contains(QStringLiteral("Er is niets aan de database veranderd.")), qPrintable(fout));
    QCOMPARE(TabelInhoud::verschil(voor, TabelInhoud::tel(db)), QString());
    // When the restore is refused, no copy of the current state may be written either.
    QVERIFY(!QFile::exists(eerst));
    Database::sluit(QStringLiteral("w"));
}

// Runs a restore of the new state in a child process and kills it at growing delays. Each time,
// the database must hold exactly the old or exactly the new state.
void TstReservekopie::killDuringRestoreLeavesOldOrNew()
{
    QTemporaryDir dir;
    const QString plaats = TestOpslag::nieuwePlaats(dir.path());
    QSqlDatabase db = nieuw(QStringLiteral("k"), plaats);
    // The child process finds the database only through the alias Huidig, set as a server or as a
    // path depending on the back end.
    if (TestOpslag::opServer()) {
        QString fout;
        QVERIFY2(Aliassen::zetServer(Aliassen::Huidig, plaats, &fout), qPrintable(fout));
    } else {
        Aliassen::zetPad(Aliassen::Huidig, plaats);
    }
    const QString kopieenMap = dir.filePath(QStringLiteral("kopieen"));
    // Before replacing anything, the restore writes a copy of the current state into this folder.
    // The loop below watches for that copy.
    ReservekopieInstellingen::zetMap(kopieenMap);

    // Enough rows that replacing them takes a while, and two states that differ in every table used.
    QString fout;
    // 1500 old clients against 2000 new ones, so a restore takes long enough to be interrupted,
    // and the two states differ.
    vulKlanten(db, 1500, QStringLiteral("Oud"));
    const QString oud = dir.filePath(QStringLiteral("oud.qrk"));
    QVERIFY2(Reservekopie::maak(db, oud, &fout), qPrintable(fout));
    const QList<TabelInhoud::Telling> oudeStand = TabelInhoud::tel(db);
    Database::voerUit(db, QStringLiteral("DELETE FROM \"SucWoning\""));
    Database::voerUit(db, QStringLiteral("DELETE FROM \"Klanten\""));
    vulKlanten(db, 2000, QStringLiteral("Nieuw"));
    const QString nieuwe = dir.filePath(QStringLiteral("nieuw.qrk"));
    QVERIFY2(Reservekopie::maak(db, nieuwe, &fout), qPrintable(fout));
    const QList<TabelInhoud::Telling> nieuweStand = TabelInhoud::tel(db);

    int halverwege = 0;
    for (int poging = 0; poging < 8; ++poging) {
        // Every attempt starts from the old state. Emptying the folder makes the wait below see
        // only this attempt's copy.
        QVERIFY2(Reservekopie::zetTerug(db, oud, dir.filePath(QStringLiteral("x%1.qrk").arg(poging)), &fout), qPrintable(fout));
        QDir(kopieenMap).removeRecursively();
        QProcess p;
        p.start(QStringLiteral(QUIRA_BINARY_DIR "/apps/quira/quira"), {QStringLiteral("terugzetten"), nieuwe});
        QVERIFY(p.waitForStarted());
        // The copy of the current state is there before the replacing begins; then a moment later, the end.
        while (p.state() == QProcess::Running && QDir(kopieenMap).entryList(QDir::Files).isEmpty())
            QThread::usleep(200);
        // The extra delay grows by 3 ms per attempt: 0 ms on the first, 21 ms on the eighth. This
        // spreads the kills over the replacing.
        QThread::usleep(poging * 3000);
        // Read before the kill: only a kill of a process that was still running counts as a kill
        // halfway.
        const bool liep = p.state() == QProcess::Running;
        ::kill(pid_t(p.processId()), SIGKILL);
        // Waits for the killed child, so the snapshot below sees the database after the process is
        // gone.
        p.waitForFinished();
        const QList<TabelInhoud::Telling> na = TabelInhoud::tel(db);
        const bool isOud = TabelInhoud::verschil(oudeStand, na).isEmpty();
        const bool isNieuw = TabelInhoud::verschil(nieuweStand, na).isEmpty();
        // A mix of the two states, such as some tables old and others new, fails here.
        QVERIFY2(isOud || isNieuw, qPrintable(QStringLiteral("poging %1: %2").arg(poging).arg(TabelInhoud::verschil(oudeStand, na))));
        // Counts the kills that hit a running restore and left the old state behind.
        if (liep && isOud)
            ++halverwege;
    }
    // At least one kill came in the middle of the replacing, and that left the old data.
    QVERIFY(halverwege > 0);
    Database::sluit(QStringLiteral("k"));
}

// The exit codes expected are 0 for success, 1 for a failed action or a check that found faults,
// and 2 for wrong arguments.
void TstReservekopie::commandLineExitCodes()
{
    QTemporaryDir dir;
    const QString plaats = TestOpslag::nieuwePlaats(dir.path());
    QSqlDatabase db = demo(QStringLiteral("c"), plaats);
    QString fout;
    if (TestOpslag::opServer())
        QVERIFY2(Aliassen::zetServer(Aliassen::Huidig, plaats, &fout), qPrintable(fout));
    else
        Aliassen::zetPad(Aliassen::Huidig, plaats);
    ReservekopieInstellingen::zetMap(dir.filePath(QStringLiteral("kopieen")));
    // Runs the program with the given arguments, waiting at most 120 s, and returns its exit code,
    // standard output and standard error.
    const auto quira = [](const QStringList &args) {
        QProcess p;
        p.start(QStringLiteral(QUIRA_BINARY_DIR "/apps/quira/quira"), args);
        p.waitForFinished(120000);
        return std::make_tuple(p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
                               QString::fromUtf8(p.readAllStandardError()));
    };
    const QString kopie = dir.filePath(QStringLiteral("cli.qrk"));
    // Structured bindings name the three results once, and std::tie refills them for each later
    // run.
    auto [code, uit, fouten] = quira({"backup", "--naar", kopie});
    QVERIFY2(code == 0, qPrintable(fouten));
    QVERIFY(Reservekopie::onderzoek(kopie).bruikbaar);
    const QList<TabelInhoud::Telling> voor = TabelInhoud::tel(db);
    const qint64 klanten = aantal(db, QStringLiteral("Klanten"));

    std::tie(code, uit, fouten) = quira({"controleer"});
    QVERIFY2(code == 0, qPrintable(uit + fouten));
    QVERIFY2(uit.contains("Er zijn geen fouten gevonden."), qPrintable(uit));
    // The command runs the rule on the calculated returns too.
    QVERIFY2(uit.contains("berekende aangiften erfbelasting horen bij hun invoer."), qPrintable(uit));

    // Removing the client with the lowest rowid leaves his other rows behind without a client, so
    // the check must report faults and exit with 1.
    Database::voerUit(db, QStringLiteral("DELETE FROM \"Klanten\" WHERE rowid = (SELECT min(rowid) FROM \"Klanten\")"));
    std::tie(code, uit, fouten) = quira({"controleer"});
    QCOMPARE(code, 1);
    QVERIFY2(uit.contains("bij een klant die niet (meer) bestaat"), qPrintable(uit));

    // Restoring the earlier backup undoes that deletion. The message reports the client count from
    // the moment of the backup.
    std::tie(code, uit, fouten) = quira({"terugzetten", kopie});
    QVERIFY2(code == 0, qPrintable(fouten));
    QVERIFY2(uit.contains(QStringLiteral("De reservekopie is teruggezet (%1 klanten).").arg(klanten)), qPrintable(uit));
    QCOMPARE(TabelInhoud::verschil(voor, TabelInhoud::tel(db)), QString());

    // An empty file is not a backup, so the restore is refused and leaves the data untouched.
    schrijf(dir.filePath("leeg.qrk"), {});
    std::tie(code, uit, fouten) = quira({"terugzetten", dir.filePath("leeg.qrk")});
    QCOMPARE(code, 1);
    QVERIFY2(fouten.contains("Er is niets aan de database veranderd."), qPrintable(fouten));

    // A missing target, a missing value after --naar, a missing file and an extra argument each
    // count as wrong use.
    for (const QStringList &verkeerd : {QStringList{"backup"}, QStringList{"backup", "--naar"}, QStringList{"terugzetten"},
                                        QStringList{"controleer", "extra"}}) {
        std::tie(code, uit, fouten) = quira(verkeerd);
        QCOMPARE(code, 2);
    }
    // A backup into a folder that does not exist fails and says where.
    std::tie(code, uit, fouten) = quira({"backup", "--naar", dir.filePath("nergens/kopie.qrk")});
    // A target folder that does not exist is a failure of the action (1), not wrong use (2).
    QCOMPARE(code, 1);
    QVERIFY2(fouten.contains("bestaat niet"), qPrintable(fouten));
    Database::sluit(QStringLiteral("c"));
}

void TstReservekopie::checkFindsBrokenRules()
{
    QTemporaryDir dir;
    QSqlDatabase db = demo(QStringLiteral("ch"), TestOpslag::nieuwePlaats(dir.path()));
    // The demo data must pass the check before any damage is done.
    Controle::Rapport r = Controle::controleer(db);
    QVERIFY2(r.gaaf(), qPrintable(r.tekst()));

    const qint64 klant = Database::waarde(db, QStringLiteral("SELECT min(\"Klantnr\") FROM \"Klanten\"")).toLongLong();
    // Client 99999 does not exist in the demo data, so this home belongs to no client.
    Database::voerUit(db, QStringLiteral("INSERT INTO \"SucWoning\" (\"KlantNr\", \"Adres\") VALUES (99999, 'Nergens')"));
    // An SchEerdere row that points at a return that does not exist.
    Database::voerUit(db, QStringLiteral("INSERT INTO \"SchEerdere\" (\"NrX\") VALUES (88888)"));
    // Two SucAlgemeen rows for the same client give that client more than one return.
    Database::voerUit(db, QStringLiteral("INSERT INTO \"SucAlgemeen\" (\"KlantNr\") VALUES (:k), (:k)"), {{"k", klant}});
    // The unique index is dropped so that the next update can give every client the same code. The
    // check then finds one duplicated value.
    Database::voerUit(db, QStringLiteral("DROP INDEX \"Klanten.KlantcodeUniek\""));
    Database::voerUit(db, QStringLiteral("UPDATE \"Klanten\" SET \"Klantcode\" = 'DUBBEL'"));
    // The report must also say it changed nothing, and this snapshot proves it.
    const QList<TabelInhoud::Telling> voor = TabelInhoud::tel(db);

    r = Controle::controleer(db);
    QVERIFY(!r.gaaf());
    const QString tekst = r.tekst();
    for (const char *verwacht : {"1 rij in de tabel \"SucWoning\" hoort bij een klant die niet (meer) bestaat.",
                                 "1 rij in de tabel \"SchEerdere\" hoort bij een aangifte schenkbelasting die niet (meer) bestaat.",
                                 "In de tabel \"Klanten\" komen 1 waarden van Klantcode vaker dan één keer voor.",
                                 "1 klant heeft meer dan één aangifte erfbelasting.", "Er is niets veranderd."})
        QVERIFY2(tekst.contains(QString::fromUtf8(verwacht)), qPrintable(tekst));
    // Looking changed nothing.
    QCOMPARE(TabelInhoud::verschil(voor, TabelInhoud::tel(db)), QString());
    Database::sluit(QStringLiteral("ch"));
}

void TstReservekopie::checkFindsResultsThatNoLongerBelongToTheirInput()
{
    QTemporaryDir dir;
    QSqlDatabase db = demo(QStringLiteral("st"), TestOpslag::nieuwePlaats(dir.path()));
    // The check is run with the results rule added to the standard rules.
    const auto controle = [&] { return Controle::controleer(db, {ResultatenControle::controleer}); };
    const auto klant = [&](const char *code) {
        return Database::waarde(db, QStringLiteral("SELECT \"Klantnr\" FROM \"Klanten\" WHERE \"Klantcode\" = :c"),
                                {{"c", QString::fromLatin1(code)}})
            .toLongLong();
    };
    const qint64 erf = aantal(db, QStringLiteral("SucAlgemeen")), schenk = aantal(db, QStringLiteral("SchAlgemeen"));
    // The demo data must hold at least three estate returns and two gift returns, because the test
    // changes three estates and one gift.
    QVERIFY(erf >= 3 && schenk >= 2);

    // Freshly calculated: every return belongs to its input.
    Controle::Rapport r = controle();
    QVERIFY2(r.gaaf(), qPrintable(r.tekst()));
    QVERIFY2(r.tekst().contains(QStringLiteral("De uitkomsten van %1 berekende aangiften erfbelasting horen bij hun invoer.").arg(erf)),
             qPrintable(r.tekst()));
    QVERIFY2(r.tekst().contains(QStringLiteral("De uitkomsten van %1 berekende aangiften schenkbelasting horen bij hun invoer.").arg(schenk)),
             qPrintable(r.tekst()));

    // Behind the program's back: an asset of one estate and the recipient's address of one gift change, one
    // stamp says its calculation stopped early, and one return lost its stamp (as in a database
    // of an older version).
    Database::voerUit(db, QStringLiteral("UPDATE \"SucBezittingen\" SET \"Omschrijving\" = 'Gewijzigd' WHERE \"KlantNr\" = :k"),
                      {{"k", klant("BOSMAN")}});
    // The gift with the lowest Nr of that client is the one changed, and its number appears in the
    // expected message.
    const qint64 gift = Database::waarde(db, QStringLiteral("SELECT min(\"Nr\") FROM \"SchAlgemeen\" WHERE \"KlantNr\" = :k"),
                                         {{"k", klant("VERMEULEN")}}).toLongLong();
    Database::voerUit(db, QStringLiteral("UPDATE \"SchAlgemeen\" SET \"VerkAdres\" = 'Havenstraat 7' WHERE \"Nr\" = :n"),
                      {{"n", gift}});
    // Stap = 2 marks this estate's calculation as stopped before the end.
    Database::voerUit(db, QStringLiteral("UPDATE \"Rekenstempels\" SET Stap = 2 WHERE Soort = 'erfbelasting' AND Sleutel = :s"),
                      {{"s", QString::number(klant("DEGROOT"))}});
    // Without a stamp, there is nothing to compare this estate's results against.
    Database::voerUit(db, QStringLiteral("DELETE FROM \"Rekenstempels\" WHERE Soort = 'erfbelasting' AND Sleutel = :s"),
                      {{"s", QString::number(klant("HUISMAN"))}});
    const QList<TabelInhoud::Telling> voor = TabelInhoud::tel(db);

    r = controle();
    const QString tekst = r.tekst();
    // Only the changed inputs are faults, each named by its client and return.
    QVERIFY2(r.fouten.size() == 2, qPrintable(tekst));
    QVERIFY2(r.fouten[0].startsWith(QStringLiteral("De uitkomsten van de aangifte erfbelasting van klant \"BOSMAN\" horen niet "
                                                    "meer bij de invoer: de invoer is gewijzigd na de laatste berekening.")),
             qPrintable(tekst));
    QVERIFY2(r.fouten[1].startsWith(QStringLiteral("De uitkomsten van de aangifte schenkbelasting van klant \"VERMEULEN\" "
                                                   "(aangifte %1, verkrijger Vermeulen, L.A.) horen niet meer").arg(gift)),
             qPrintable(tekst));
    // Three estates are no longer counted as belonging to their input: changed, stopped and
    // unstamped. For example, 4 estates leave 1 and take the singular text, while 5 leave 2 and
    // take the plural.
    for (const QString &verwacht :
         {erf - 3 == 1 ? QStringLiteral("De uitkomsten van 1 berekende aangifte erfbelasting horen bij de invoer.")
                       : QStringLiteral("De uitkomsten van %1 berekende aangiften erfbelasting horen bij hun invoer.").arg(erf - 3),
          QStringLiteral("1 aangifte erfbelasting is niet tot het einde berekend (een controle hield de berekening tegen): klant \"DEGROOT\"."),
          QStringLiteral("Van 1 aangifte erfbelasting is niet te controleren of de uitkomsten bij de invoer horen: die is nog niet "
                         "berekend of berekend door een oudere versie van het programma (klant \"HUISMAN\")."),
          QStringLiteral("Er zijn 2 fouten gevonden. Er is niets veranderd.")})
        QVERIFY2(tekst.contains(verwacht), qPrintable(tekst));
    // Looking changed nothing, the stamps included.
    QCOMPARE(TabelInhoud::verschil(voor, TabelInhoud::tel(db)), QString());

    // A backup carries the stamps: the restored returns are judged exactly as before.
    const QString kopie = dir.filePath(QStringLiteral("stempels.qrk"));
    QString fout;
    QVERIFY2(Reservekopie::maak(db, kopie, &fout), qPrintable(fout));
    // With the stamps deleted from the live data, any stamps present after the restore can only
    // have come from the backup.
    Database::voerUit(db, QStringLiteral("DELETE FROM \"Rekenstempels\""));
    QVERIFY2(Reservekopie::zetTerug(db, kopie, dir.filePath(QStringLiteral("eerst.qrk")), &fout), qPrintable(fout));
    QCOMPARE(TabelInhoud::verschil(voor, TabelInhoud::tel(db)), QString());
    // The restored database gives the very same report text as before the backup.
    QCOMPARE(controle().tekst(), tekst);

    // A backup that recorded no count for the stamps (made before they were counted) is intact,
    // not damaged.
    {
        // Edits the backup file directly and removes the bookkeeping row for Rekenstempels, so the
        // file looks like a backup made without that entry.
        QSqlDatabase oud = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("oud"));
        oud.setDatabaseName(kopie);
        QVERIFY(oud.open());
        QSqlQuery q(oud);
        QVERIFY(q.exec(QStringLiteral("DELETE FROM QuiraReservekopieTabel WHERE Tabel = 'Rekenstempels'")));
        // Exactly one such row must have existed, or the case would test nothing.
        QCOMPARE(q.numRowsAffected(), 1);
    }
    QSqlDatabase::removeDatabase(QStringLiteral("oud"));
    const Reservekopie::Onderzoek o = Reservekopie::onderzoek(kopie);
    QVERIFY2(o.bruikbaar, qPrintable(o.melding));
    // Such a backup must pass onderzoek and restore the stamps it holds.
    QVERIFY2(Reservekopie::zetTerug(db, kopie, dir.filePath(QStringLiteral("eerst2.qrk")), &fout), qPrintable(fout));
    QCOMPARE(TabelInhoud::verschil(voor, TabelInhoud::tel(db)), QString());
    Database::sluit(QStringLiteral("st"));
}

// Twelve earlier automatic backups plus one backup made by hand are in the folder, and 10 are to
// be kept.
void TstReservekopie::dailyBackupKeepsTheLastN()
{
    QTemporaryDir dir;
    QSqlDatabase db = demo(QStringLiteral("d"), TestOpslag::nieuwePlaats(dir.path()));
    const QString map = dir.filePath(QStringLiteral("kopieen"));
    QVERIFY(QDir().mkpath(map));
    // Twelve earlier days, and one made by hand that is never removed.
    for (int dag = 1; dag <= 12; ++dag)
        schrijf(QDir(map).filePath(QStringLiteral("QuiraAdvies2015-2026-11-%1-180000-automatisch.qrk").arg(dag, 2, 10, QChar(u'0'))), "x");
    // A name without the automatic suffix is never counted or removed by the rotation.
    schrijf(QDir(map).filePath(QStringLiteral("QuiraAdvies2015-2026-11-01-090000.qrk")), "x");

    const QDateTime nu(QDate(2026, 12, 13), QTime(17, 30));
    QString fout;
    // Twelve old files and the new one make 13. Keeping 10 removes the three oldest, so the
    // earliest one left is the fourth.
    QCOMPARE(ReservekopieBeheer::dagelijks(db, map, 10, nu, &fout), ReservekopieBeheer::Uitkomst::Gemaakt);
    QStringList over = ReservekopieBeheer::automatische(map);
    QCOMPARE(over.size(), 10);
    QVERIFY(over.last().endsWith(QStringLiteral("QuiraAdvies2015-2026-12-13-173000-automatisch.qrk")));
    QVERIFY(over.first().endsWith(QStringLiteral("QuiraAdvies2015-2026-11-04-180000-automatisch.qrk")));
    // The stub files hold a single "x". The new file, made from the demo database, must be a
    // usable backup.
    QVERIFY(Reservekopie::onderzoek(over.last()).bruikbaar);
    QVERIFY(QFile::exists(QDir(map).filePath(QStringLiteral("QuiraAdvies2015-2026-11-01-090000.qrk"))));
    // Once a day only.
    QCOMPARE(ReservekopieBeheer::dagelijks(db, map, 10, nu.addSecs(3600), &fout), ReservekopieBeheer::Uitkomst::AlGedaan);
    // A folder that cannot be made is a failure with a reason, not a crash.
    schrijf(dir.filePath(QStringLiteral("bestand")), "x");
    // A path under a plain file cannot be created as a folder, so the backup fails and gives a
    // reason.
    QCOMPARE(ReservekopieBeheer::dagelijks(db, dir.filePath(QStringLiteral("bestand/sub")), 10, nu, &fout),
             ReservekopieBeheer::Uitkomst::Mislukt);
    QVERIFY2(fout.contains(QStringLiteral("kan niet aangemaakt worden")), qPrintable(fout));
    Database::sluit(QStringLiteral("d"));
}

// The tests run without a GUI application object.
QTEST_GUILESS_MAIN(TstReservekopie)
#include "tst_reservekopie.moc"
