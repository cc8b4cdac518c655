/*
 * Drives the import window and the client window's import from the income-tax database with Qt
 * Test, against SQLite fixture files written once in initTestCase into a temporary folder that the
 * alias store is pointed at. Each test gets a fresh "tst" database with the schema, a data module
 * with its tables opened and a new import window, all removed again in cleanup. Answers to
 * question boxes are queued ahead with zetAntwoorden and the shown texts are compared afterwards,
 * next to what reached this year's Klanten table. The client window's modal dialogs run through
 * its replaceable toonModaal hook, which clicks inside them and returns their result.
 */
#include "clients/TDataModuleAdvies.h"
#include "clients/TFormImportQuiraIB.h"
#include "clients/TFormImporteren.h"
#include "clients/TFormKlantgegevens.h"
#include "core/HuidigeKlant.h"
#include "core/Meldingen.h"
#include "db/Aliassen.h"
#include "db/Database.h"
#include "widgets/PanelKnop.h"
#include "widgets/TFormAangiftejaar.h"
#include "TestOpslag.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>

#include <QDir>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>
#include <QSignalSpy>
#include <QTest>

using Antwoord = Meldingen::Antwoord;

// The import window over a fixture of last year's database: one client, all clients with
// duplicates among them, and a database that is not there; the client window's import from
// the income-tax program's database.
class TstFormImporteren : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void geselecteerdeKlant();
    void alleKlanten();
    void databaseOntbreekt();
    void klantUitQuiraIB();

private:
    // The connection opened in init under the name "tst"; it only holds between init and cleanup.
    QSqlDatabase db() { return QSqlDatabase::database(QStringLiteral("tst")); }
    // Klantcode of every row in this year's Klanten table, in the order Database::lees gives them.
    QStringList codes();

    // m_config takes the configuration written during the run, m_map the fixture databases; both
    // are removed with the test object.
    QTemporaryDir m_config, m_map;
    OpnameMeldingen m;
    HuidigeKlant klant;
    // Created in init and deleted in cleanup, the window before the module it was built on.
    TDataModuleAdvies *dm = nullptr;
    TFormImporteren *f = nullptr;
};

void TstFormImporteren::initTestCase()
{
    // Set before any alias is written, so the alias store's settings land in the temporary folder
    // and not in the user's own configuration.
    qputenv("XDG_CONFIG_HOME", m_config.path().toLocal8Bit());
    // Last year's alias points at the fixture folder, where the file below is written under last
    // year's database name.
    Aliassen::zetPad(Aliassen::VorigJaar, m_map.path());
    {
        // A separate connection writes the fixtures, so the "tst" connection of the tests is never
        // touched here.
        QSqlDatabase bron = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bron"));
        bron.setDatabaseName(QDir(m_map.path()).filePath(QStringLiteral("QuiraAdvies2014.sqlite")));
        QVERIFY(bron.open());
        QSqlQuery q(bron);
        QVERIFY(q.exec(QStringLiteral("CREATE TABLE Klanten (Klantnr INTEGER PRIMARY KEY, Klantcode TEXT, Achternaam TEXT, "
                                      "Sofinummer TEXT)")));
        // C1 has A1's fiscal number, so the bulk import must refuse it; B1's quoted name checks
        // that the question text keeps the quotes.
        QVERIFY(q.exec(QStringLiteral("INSERT INTO Klanten VALUES (5, 'A1', 'Aalders', '111222333'), "
                                      "(6, 'B1', 'Bakker \"Jr\"', NULL), (7, 'C1', 'Claassen', '111222333')")));
        // Closed before the name changes, so the same connection can open the second fixture file.
        bron.close();
        bron.setDatabaseName(QDir(m_map.path()).filePath(QStringLiteral("QUIRA13.sqlite")));
        QVERIFY(bron.open());
        QSqlQuery ib(bron);
        QVERIFY(ib.exec(QStringLiteral(
            "CREATE TABLE Belplichtige (EIGEN_KLANTNR TEXT, P_EIGEN_KLANTNR TEXT, CORRESP_NAAM TEXT, ZOEKNAAM TEXT, "
            "ADRES TEXT, HUISNUMMER TEXT, POSTCODE TEXT, WOONPLAATS TEXT, TEL_PRIVE TEXT, GEHUWD TEXT, GEB_DATUM TEXT, "
            "GESLACHT TEXT, SOFINUMMER TEXT, P_NAAM TEXT, P_GEBOORTEDATUM TEXT, P_GESLACHT TEXT, P_SOFINUMMER TEXT, "
            "INSPECTIECODE TEXT, P_INSPECTIECODE TEXT)")));
        // Search names put IB1 ("Jansen J") before IB2 ("Kok K"), places put IB2 (Assen) before
        // IB1 (Utrecht); IB1 has a partner without a code, which the swapped import depends on.
        QVERIFY(ib.exec(QStringLiteral(
            "INSERT INTO Belplichtige VALUES ('IB1', NULL, 'J. Jansen', 'Jansen J', 'Dorpsstraat', '12', '1234 AB', "
            "'Utrecht', '030-1', 'J', '1950-03-01', 'M', '111222333', 'A. Smit', '1952-12-31', 'V', '123456782', '7', '8'), "
            "('IB2', 'P2', 'K. Kok', 'Kok K', 'Laan', '1', '9999 ZZ', 'Assen', NULL, 'N', NULL, 'V', NULL, NULL, NULL, "
            "NULL, NULL, '3', NULL)")));
        bron.close();
    }
    // Only after the block has destroyed every handle to "bron" can the connection be removed
    // without Qt warning that it is still in use.
    QSqlDatabase::removeDatabase(QStringLiteral("bron"));
    // Only the 2013 income-tax database gets an alias, so any other year chosen in the client
    // window cannot be reached.
    Aliassen::zetPad(QStringLiteral("QUIRA13"), m_map.path());
}

void TstFormImporteren::init()
{
    QString fout;
    // A new storage place per test, so clients imported by one test never count as duplicates in
    // the next.
    QVERIFY(Database::open(QStringLiteral("tst"), TestOpslag::nieuwePlaats(), true, &fout));
    QVERIFY(Database::maakSchema(db(), &fout));
    // Messages recorded by the previous test are cleared, since each test compares the full list
    // of texts.
    m.wis();
    dm = new TDataModuleAdvies(db(), klant);
    // The tables are opened before the window is built on the module.
    dm->OpenTables();
    f = new TFormImporteren(*dm, m);
}

void TstFormImporteren::cleanup()
{
    // The window goes first because it holds on to the module deleted after it.
    delete f;
    delete dm;
    Database::sluit(QStringLiteral("tst"));
}

QStringList TstFormImporteren::codes()
{
    QStringList uit;
    for (const Rij &r : Database::lees(db(), QStringLiteral("Klanten")))
        uit << r.tekst(QStringLiteral("Klantcode"));
    return uit;
}

void TstFormImporteren::geselecteerdeKlant()
{
    QSignalSpy gewijzigd(dm, &TDataModuleAdvies::klantenGewijzigd);
    f->show();
    // All three fixture clients are listed, and the third column carries the source table's column
    // name as its title.
    QCOMPARE(f->DBGridKlanten->model()->rowCount(), 3);
    QCOMPARE(f->DBGridKlanten->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Achternaam"));
    // Row 1 is B1, the client with the quoted name.
    f->DBGridKlanten->selectRow(1);
    // The first question is declined, so the first click must import nothing; the second click is
    // confirmed.
    m.zetAntwoorden({Antwoord::Cancel, Antwoord::Ok, Antwoord::Ok});
    QTest::mouseClick(f->PanelImporteerKlant, Qt::LeftButton);
    QVERIFY(codes().isEmpty());
    QTest::mouseClick(f->PanelImporteerKlant, Qt::LeftButton);
    QCOMPARE(codes(), QStringList{QStringLiteral("B1")});
    // Counted before the third click, so this checks that the one successful import announced
    // itself once.
    QCOMPARE(gewijzigd.count(), 1); // the list is told to read again
    // The same client again: the module's message, and no second box for the same failure.
    QTest::mouseClick(f->PanelImporteerKlant, Qt::LeftButton);
    const QString vraag = QStringLiteral("U gaat nu de geselecteerde klant importeren.\nKlantcode: B1\nKlantnaam: Bakker \"Jr\"\n\n"
                                         "Wilt u doorgaan ?");
    // The third click still asks first; the refusal for the existing code B1 then comes from the
    // module alone.
    QCOMPARE(m.teksten(), (QStringList{vraag, vraag, QStringLiteral("Klant succesvol geïmporteerd."), vraag,
                                       QStringLiteral("Klant kan niet geïmporteerd worden.\nKlantcode B1 bestaat al.")}));
    QCOMPARE(codes().size(), 1);
}

void TstFormImporteren::alleKlanten()
{
    QSignalSpy gewijzigd(dm, &TDataModuleAdvies::klantenGewijzigd);
    f->show();
    m.zetAntwoorden({Antwoord::Ok});
    // One confirmation covers all three clients; A1 and B1 go in and C1 is refused for repeating
    // A1's fiscal number.
    QTest::mouseClick(f->PanelImporteerAlles, Qt::LeftButton);
    // The third has the first one's fiscal number: the import went on, and one message tells
    // the counts and the reason.
    QCOMPARE(m.teksten(), (QStringList{QStringLiteral("U gaat nu alle klanten importeren.\n\nWilt u doorgaan ?"),
                                       QStringLiteral("Klaar met importeren.\nGeïmporteerd: 2 klanten.\nNiet geïmporteerd: 1 klant.\n"
                                                      "Sofinummer 111222333 bestaat al.")}));
    QCOMPARE(codes(), (QStringList{"A1", "B1"}));
    QVERIFY(gewijzigd.count() > 0); // the list is told to read again
    // Closing the window hides it and lets go of the rows read from last year.
    QTest::mouseClick(f->PanelSluiten, Qt::LeftButton);
    QVERIFY(!f->isVisible());
    QVERIFY(dm->QueryImporteren().rijen.isEmpty());
}

void TstFormImporteren::databaseOntbreekt()
{
    // The alias points at a subfolder that does not exist while the window is shown; it is put
    // back straight after, once the window has tried to read.
    Aliassen::zetPad(Aliassen::VorigJaar, QDir(m_map.path()).filePath(QStringLiteral("weg")));
    f->show();
    Aliassen::zetPad(Aliassen::VorigJaar, m_map.path());
    QCOMPARE(m.teksten(), QStringList{QStringLiteral("Er is iets misgegaan tijdens het openen van de\nverbinding met de "
                                                     "Quira Advies 2014 Database.")});
    QCOMPARE(f->DBGridKlanten->model()->rowCount(), 0);
    // An Ok is queued, yet the click must ask nothing: the message count stays at the one
    // connection error and nothing is imported.
    m.zetAntwoorden({Antwoord::Ok});
    QTest::mouseClick(f->PanelImporteerKlant, Qt::LeftButton);
    QCOMPARE(m.teksten().size(), 1);
    QVERIFY(codes().isEmpty());
}

void TstFormImporteren::klantUitQuiraIB()
{
    // The client window shares the module and the messages with the import window, so its texts
    // appear in the same recorded list.
    TFormKlantgegevens venster(*dm, m);
    QStringList getoond, titel, volgorde;
    QString sortering;
    bool openNaDubbelklikOpTitel = false;
    // Stands in for running the dialog modally: it shows the dialog, acts inside it with the
    // mouse, and returns its result as a modal run would.
    venster.toonModaal = [&](QDialog *d) -> int {
        getoond << d->objectName();
        d->show();
        if (auto *jaar = qobject_cast<TFormAangiftejaar *>(d)) {
            // 2013 is the only year with an alias, so this choice leads to the fixture written in
            // initTestCase.
            jaar->ComboBoxAangiftejaar->setCurrentText(QStringLiteral("2013"));
            QTest::mouseClick(jaar->PanelOk, Qt::LeftButton);
        } else if (auto *ib = qobject_cast<TFormImportQuiraIB *>(d)) {
            QTableView *grid = ib->DBGridKlanten;
            auto codes = [grid] {
                QStringList c;
                for (int r = 0; r < grid->model()->rowCount(); ++r)
                    c << grid->model()->index(r, 0).data().toString();
                return c;
            };
            // Ordered by search name; a title click orders by that column and a title double
            // click chooses nothing.
            titel << ib->windowTitle();
            volgorde << codes();
            QHeaderView *kop = grid->horizontalHeader();
            // Five pixels into section 7, the WOONPLAATS column, at half the header's height.
            const QPoint woonplaats(kop->sectionViewportPosition(7) + 5, kop->height() / 2);
            QTest::mouseClick(kop->viewport(), Qt::LeftButton, {}, woonplaats);
            // Read right after the single click, which orders by that column: IB2 (Assen) then IB1
            // (Utrecht).
            sortering = ib->SortColumn;
            volgorde << codes();
            // A double click on the same title must not choose a row, so the dialog is checked to
            // stay open.
            QTest::mouseDClick(kop->viewport(), Qt::LeftButton, {}, woonplaats);
            openNaDubbelklikOpTitel = ib->isVisible();
            ib->CheckBoxOmwisselen->setChecked(true);
            // Row 1 after ordering by place is IB1, the client with a partner; swapping is
            // switched on before it is chosen.
            const QRect cel = grid->visualRect(grid->model()->index(1, 2));
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cel.center());
            QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cel.center());
        }
        return d->result();
    };
    venster.show();
    venster.EditBPL_Voorletters->setText(QStringLiteral("X"));
    m.zetAntwoorden({Antwoord::Ok});
    // An Ok is queued for the question whether to overwrite fields already filled, since the
    // initials field was filled in just before.
    venster.ImportuitQuiraIB->trigger();
    QCOMPARE(getoond, (QStringList{"FormAangiftejaar", "FormImportQuiraIB"}));
    QCOMPARE(titel, QStringList{QStringLiteral("Import uit Quira IB 2013")});
    QCOMPARE(volgorde, (QStringList{"IB1", "IB2", "IB2", "IB1"}));
    QCOMPARE(sortering, QStringLiteral("WOONPLAATS"));
    QVERIFY(openNaDubbelklikOpTitel);
    QCOMPARE(m.teksten(), QStringList{QStringLiteral("Wilt u eventuele reeds ingevulde gegevens overschrijven ?")});
    // Swapped: the partner is the client, the taxpayer the partner; the partner had no code.
    QCOMPARE(venster.EditBPL_Klantcode->text(), QStringLiteral("IB1"));
    QCOMPARE(venster.EditBPL_Achternaam->text(), QStringLiteral("A. Smit"));
    // 1952-12-31 in the partner's fields becomes the digits 31121952 in the client's date field.
    QCOMPARE(TFormKlantgegevens::datumCijfers(venster.MaskEditGeboortedatum), QStringLiteral("31121952"));
    QCOMPARE(venster.EditBPL_Sofinummer->text(), QStringLiteral("123456782"));
    QCOMPARE(venster.EditBPL_Woonplaats->text(), QStringLiteral("Utrecht"));
    QVERIFY(venster.CheckBoxBPL_Gehuwd->isChecked());
    QCOMPARE(venster.EditPAR_Achternaam->text(), QStringLiteral("J. Jansen"));
    QCOMPARE(TFormKlantgegevens::datumCijfers(venster.MaskEditPAR_Geboortedatum), QStringLiteral("01031950"));
    QCOMPARE(venster.EditPAR_Geslacht->text(), QStringLiteral("M"));
    // After the swap the inspection code is the partner's (8), not the taxpayer's (7).
    QCOMPARE(venster.EditBPL_Inspectie->text(), QStringLiteral("8"));
    // The import has no initials, so the "X" typed before stays.
    QCOMPARE(venster.EditBPL_Voorletters->text(), QStringLiteral("X"));

    // A year without a database: the message, nothing chosen, the edits stay.
    getoond.clear();
    m.wis();
    // The year dialog is confirmed without changing its choice, which here ends on 2015, a year
    // without an alias; the import dialog is then cancelled.
    venster.toonModaal = [&](QDialog *d) -> int {
        getoond << d->objectName();
        d->show();
        if (auto *jaar = qobject_cast<TFormAangiftejaar *>(d))
            QTest::mouseClick(jaar->PanelOk, Qt::LeftButton);
        else
            emit qobject_cast<TFormImportQuiraIB *>(d)->PanelCancel->geklikt();
        return d->result();
    };
    venster.ImportuitQuiraIB->trigger();
    QCOMPARE(getoond, (QStringList{"FormAangiftejaar", "FormImportQuiraIB"}));
    QCOMPARE(m.teksten(), QStringList{QStringLiteral("Er is iets misgegaan tijdens het openen van de\nverbinding met de "
                                                     "Quira IB 2015 Database.")});
    // The failed second import leaves the fields as the first one filled them.
    QCOMPARE(venster.EditBPL_Klantcode->text(), QStringLiteral("IB1"));
}

QTEST_MAIN(TstFormImporteren)
#include "tst_formimporteren.moc"
