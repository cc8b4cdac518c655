/*
 * Each test gets a fresh database file in a temporary folder with one consultant and two clients,
 * a backup folder of its own and a new Programma. The tests drive the main window's "Bestand" menu
 * and its closing, and the options window's backup page. They check the recorded messages and the
 * backup files that appear. Dialogs the main window would show modally are rejected at once, and
 * questions are answered from the list given to the recording messages.
 */
#include "core/HuidigeKlant.h"
#include "core/Meldingen.h"
#include "core/Register.h"
#include "core/ReservekopieInstellingen.h"
#include "db/Database.h"
#include "db/Reservekopie.h"
#include "db/ReservekopieBeheer.h"
#include "forms/RijenModel.h"
#include "shell/Programma.h"
#include "shell/TFormOpties.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

// The menu "Bestand" of the main window with the database as a whole, the automatic backup on
// closing and its settings, on the program's own windows over a database file.
class TstDatabaseBeheer : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void closingMakesTheDailyBackupOnce();
    void failedDailyBackupWarnsOnceAndStillCloses();
    void backupAndRestoreThroughTheMenu();
    void checkShowsItsReport();
    void settingsStoredOnlyWhenChanged();

private:
    // This is the connection that init opens under the name "tst".
    QSqlDatabase db() { return QSqlDatabase::database(QStringLiteral("tst")); }
    QString kopieen() const { return m_dir.filePath(QStringLiteral("kopieen")); }
    void nieuwProgramma()
    {
        delete p;
        p = new Programma(db(), m, klant);
        // Every modal dialog of the main window returns Rejected at once, so no test waits on a
        // dialog.
        p->hoofd.zetToonModaal([](QDialog *) { return int(QDialog::Rejected); });
    }
    // Counts the clients in the store itself, apart from what the window's model shows.
    qint64 klanten() { return Database::waarde(db(), QStringLiteral("SELECT count(*) FROM \"Klanten\"")).toLongLong(); }

    QTemporaryDir m_dir;
    OpnameMeldingen m;
    HuidigeKlant klant;
    Programma *p = nullptr;
};

void TstDatabaseBeheer::init()
{
    // m_dir lives as long as the test object, so files left by an earlier test are removed here.
    // Otherwise they would count as backups or as an existing database.
    QDir(kopieen()).removeRecursively();
    QFile::remove(QDir(m_dir.path()).filePath(Database::BestandsNaam));
    QString fout;
    QVERIFY(Database::open(QStringLiteral("tst"), m_dir.path(), true, &fout));
    QVERIFY(Database::maakSchema(db(), &fout));
    Rij c;
    c.zet(QStringLiteral("INT_Naam"), QStringLiteral("Kantoor"));
    Database::voegToe(db(), QStringLiteral("Consulent"), c);
    // The client codes are the upper-cased names, "AALBERS" and "BAKKER"; the restore test deletes
    // "BAKKER" by that code.
    for (const char *naam : {"Aalbers", "Bakker"}) {
        Rij k;
        k.zet(QStringLiteral("Klantcode"), QString::fromLatin1(naam).toUpper());
        k.zet(QStringLiteral("Achternaam"), QString::fromLatin1(naam));
        Database::voegToe(db(), QStringLiteral("Klanten"), k);
    }
    // Backups go to a subfolder of the temporary folder, so the counts below see only this test's
    // files.
    ReservekopieInstellingen::zetMap(kopieen());
    m.wis();
    nieuwProgramma();
}

void TstDatabaseBeheer::cleanup()
{
    // The program is deleted before the "tst" connection is closed.
    delete p;
    p = nullptr;
    Database::sluit(QStringLiteral("tst"));
}

void TstDatabaseBeheer::closingMakesTheDailyBackupOnce()
{
    TFormMain &hoofd = p->hoofd;
    hoofd.show();
    // The first submenu of the menu bar is taken as "Bestand".
    QMenu *bestand = hoofd.menuBar()->findChildren<QMenu *>().value(0);
    QVERIFY(bestand);
    QStringList teksten;
    for (QAction *a : bestand->actions())
        if (!a->isSeparator())
            teksten << a->text().remove(u'&') + (a->isEnabled() ? QString() : QStringLiteral(" (uit)"));
    QCOMPARE(teksten, (QStringList{"Importeren uit Quira Advies", "Reservekopie maken…", "Reservekopie terugzetten…",
                                   "Database controleren", "Sluiten"}));
    hoofd.close();
    // The first close makes exactly one automatic backup, and Reservekopie::onderzoek reports it
    // as usable. No message is shown.
    QCOMPARE(ReservekopieBeheer::automatische(kopieen()).size(), 1);
    QVERIFY(Reservekopie::onderzoek(ReservekopieBeheer::automatische(kopieen()).first()).bruikbaar);
    QVERIFY2(m.teksten().isEmpty(), qPrintable(m.teksten().join('\n')));
    // Started and closed again the same day: no second one.
    nieuwProgramma();
    p->hoofd.show();
    p->hoofd.close();
    QCOMPARE(ReservekopieBeheer::automatische(kopieen()).size(), 1);
}

void TstDatabaseBeheer::failedDailyBackupWarnsOnceAndStillCloses()
{
    // A plain file named "geen-map" stands where the backup folder's parent should be, so
    // "geen-map/kopieen" cannot be created and the backup fails.
    QFile bestand(m_dir.filePath(QStringLiteral("geen-map")));
    QVERIFY(bestand.open(QIODevice::WriteOnly));
    bestand.close();
    ReservekopieInstellingen::zetMap(m_dir.filePath(QStringLiteral("geen-map/kopieen")));
    p->hoofd.show();
    // Closing still succeeds despite the failure, with exactly one warning.
    QVERIFY(p->hoofd.close());
    QVERIFY(!p->hoofd.isVisible());
    QCOMPARE(m.meldingen().size(), 1);
    QCOMPARE(m.meldingen().first().soort, Meldingen::Soort::Waarschuwing);
    QVERIFY2(m.teksten().first().startsWith(QStringLiteral("De automatische reservekopie van vandaag is niet gelukt.")),
             qPrintable(m.teksten().first()));
}

void TstDatabaseBeheer::backupAndRestoreThroughTheMenu()
{
    TFormMain &hoofd = p->hoofd;
    hoofd.show();
    const QString kopie = m_dir.filePath(QStringLiteral("hand"));
    QString gevraagd;
    // The file chooser is replaced. It records the proposed name, returns kopie when saving and
    // kopie plus ".qrk" when opening. The report expects the saved backup at kopie plus ".qrk".
    p->beheer.zetKiesBestand([&](bool opslaan, const QString &voorstel) {
        gevraagd = voorstel;
        return opslaan ? kopie : kopie + QStringLiteral(".qrk");
    });
    hoofd.ReservekopieMaken1->trigger();
    QVERIFY2(gevraagd.startsWith(kopieen() + QStringLiteral("/QuiraAdvies2015-")), qPrintable(gevraagd));
    QCOMPARE(m.teksten(), QStringList{QStringLiteral("De reservekopie is gemaakt:\n") + kopie + QStringLiteral(".qrk")});
    QCOMPARE(hoofd.klantenModel()->rowCount(), 2);

    // BAKKER is removed behind the window's back and the list is refreshed, leaving 1 row, so a
    // restore shows in both counts.
    Database::voerUit(db(), QStringLiteral("DELETE FROM \"Klanten\" WHERE \"Klantcode\" = 'BAKKER'"));
    p->advies.VernieuwKlanten();
    QCOMPARE(hoofd.klantenModel()->rowCount(), 1);

    // Cancelled: nothing changes and nothing is written.
    m.wis();
    // The question is answered Cancel. It names the backup's 2 clients, yet the store keeps 1
    // client and no file with "voor-terugzetten" in its name is written.
    m.zetAntwoorden({Meldingen::Antwoord::Cancel});
    hoofd.ReservekopieTerugzetten1->trigger();
    QCOMPARE(m.meldingen().size(), 1);
    QVERIFY2(m.teksten().first().startsWith(QStringLiteral("Wilt u de reservekopie van ")), qPrintable(m.teksten().first()));
    QVERIFY2(m.teksten().first().contains(QStringLiteral("(2 klanten)")), qPrintable(m.teksten().first()));
    QCOMPARE(klanten(), 1);
    QCOMPARE(QDir(kopieen()).entryList({QStringLiteral("*voor-terugzetten*")}, QDir::Files), QStringList());

    m.wis();
    // With Ok there are two messages, the question and the report. Both clients are back, and one
    // "voor-terugzetten" file appears in the backup folder.
    m.zetAntwoorden({Meldingen::Antwoord::Ok});
    hoofd.ReservekopieTerugzetten1->trigger();
    QCOMPARE(klanten(), 2);
    QCOMPARE(hoofd.klantenModel()->rowCount(), 2);
    QCOMPARE(m.meldingen().size(), 2);
    QVERIFY(m.teksten().last().startsWith(QStringLiteral("De reservekopie is teruggezet.")));
    QCOMPARE(QDir(kopieen()).entryList({QStringLiteral("*voor-terugzetten*")}, QDir::Files).size(), 1);

    // Not one of ours: refused at once, without asking.
    QFile vreemd(kopie + QStringLiteral(".qrk"));
    QVERIFY(vreemd.open(QIODevice::WriteOnly | QIODevice::Truncate));
    vreemd.write("geen kopie");
    vreemd.close();
    m.wis();
    hoofd.ReservekopieTerugzetten1->trigger();
    QCOMPARE(m.meldingen().size(), 1);
    QCOMPARE(m.meldingen().first().soort, Meldingen::Soort::Fout);
    QVERIFY(m.teksten().first().contains(QStringLiteral("is geen reservekopie van Quira Advies 2015")));
    QCOMPARE(klanten(), 2);
}

void TstDatabaseBeheer::checkShowsItsReport()
{
    p->hoofd.show();
    p->hoofd.DatabaseControleren1->trigger();
    QCOMPARE(m.meldingen().size(), 1);
    QCOMPARE(m.meldingen().first().soort, Meldingen::Soort::Informatie);
    QVERIFY(m.teksten().first().endsWith(QStringLiteral("Er zijn geen fouten gevonden.")));
    // A SucWoning row for client number 4711, which no client has, turns the report from
    // Informatie into a warning naming that table.
    Database::voerUit(db(), QStringLiteral("INSERT INTO \"SucWoning\" (\"KlantNr\") VALUES (4711)"));
    m.wis();
    p->hoofd.DatabaseControleren1->trigger();
    QCOMPARE(m.meldingen().first().soort, Meldingen::Soort::Waarschuwing);
    QVERIFY(m.teksten().first().contains(QStringLiteral("\"SucWoning\" hoort bij een klant die niet (meer) bestaat")));
}

void TstDatabaseBeheer::settingsStoredOnlyWhenChanged()
{
    // Both register values are emptied, so the page shows the defaults: standaardMap() and 10.
    Register::RegWriteCU(Register::SleutelA2015, ReservekopieInstellingen::MapSleutel, QString());
    Register::RegWriteCU(Register::SleutelA2015, ReservekopieInstellingen::AantalSleutel, QString());
    TFormOpties &f = p->opties();
    f.show();
    QVERIFY(QTest::qWaitForWindowActive(&f));
    // Page index 2 is the backup page, checked by its tab text.
    f.PageControlOpties->setCurrentIndex(2);
    QCOMPARE(f.PageControlOpties->tabText(2), QStringLiteral("Reservekopie"));
    QCOMPARE(f.EditReservekopieMap->text(), ReservekopieInstellingen::standaardMap());
    QCOMPARE(f.SpinReservekopieAantal->value(), 10);
    // The focus only passes through both fields without typing; closing must then store nothing.
    f.EditReservekopieMap->setFocus();
    f.SpinReservekopieAantal->setFocus();
    f.close();
    // Looked at, not changed: nothing stored.
    QCOMPARE(Register::RegReadCU(Register::SleutelA2015, ReservekopieInstellingen::MapSleutel), QString());
    QCOMPARE(Register::RegReadCU(Register::SleutelA2015, ReservekopieInstellingen::AantalSleutel), QString());

    f.show();
    QVERIFY(QTest::qWaitForWindowActive(&f));
    f.PageControlOpties->setCurrentIndex(2);
    f.EditReservekopieMap->setFocus();
    // selectAll makes the typed text replace the field's contents, so map() and aantal() read back
    // exactly the typed values.
    f.EditReservekopieMap->selectAll();
    QTest::keyClicks(QApplication::focusWidget(), kopieen());
    f.SpinReservekopieAantal->setFocus();
    f.SpinReservekopieAantal->selectAll();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("5"));
    f.close();
    QCOMPARE(ReservekopieInstellingen::map(), kopieen());
    QCOMPARE(ReservekopieInstellingen::aantal(), 5);
}

QTEST_MAIN(TstDatabaseBeheer)
#include "tst_databasebeheer.moc"
