#include "clients/KlantenModel.h"
#include "clients/TDataModuleAdvies.h"
#include "clients/TFormImporteren.h"
#include "core/HuidigeKlant.h"
#include "core/Meldingen.h"
#include "db/Aliassen.h"
#include "db/Database.h"
#include "widgets/PanelKnop.h"

#include <QDir>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

using Antwoord = Meldingen::Antwoord;

// The import window over a fixture of last year's database: one client, all clients with
// duplicates among them, and a database that is not there.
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

private:
    QSqlDatabase db() { return QSqlDatabase::database(QStringLiteral("tst")); }
    QStringList codes();

    QTemporaryDir m_config, m_map;
    OpnameMeldingen m;
    HuidigeKlant klant;
    TDataModuleAdvies *dm = nullptr;
    TFormImporteren *f = nullptr;
};

void TstFormImporteren::initTestCase()
{
    qputenv("XDG_CONFIG_HOME", m_config.path().toLocal8Bit());
    Aliassen::zetPad(Aliassen::VorigJaar, m_map.path());
    {
        QSqlDatabase bron = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bron"));
        bron.setDatabaseName(QDir(m_map.path()).filePath(QStringLiteral("QuiraAdvies2014.sqlite")));
        QVERIFY(bron.open());
        QSqlQuery q(bron);
        QVERIFY(q.exec(QStringLiteral("CREATE TABLE Klanten (Klantnr INTEGER PRIMARY KEY, Klantcode TEXT, Achternaam TEXT, "
                                      "Sofinummer TEXT)")));
        QVERIFY(q.exec(QStringLiteral("INSERT INTO Klanten VALUES (5, 'A1', 'Aalders', '111222333'), "
                                      "(6, 'B1', 'Bakker \"Jr\"', NULL), (7, 'C1', 'Claassen', '111222333')")));
        bron.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bron"));
}

void TstFormImporteren::init()
{
    QString fout;
    QVERIFY(Database::open(QStringLiteral("tst"), QStringLiteral(":memory:"), true, &fout));
    QVERIFY(Database::maakSchema(db(), &fout));
    m.wis();
    dm = new TDataModuleAdvies(db(), klant);
    dm->OpenTables();
    f = new TFormImporteren(*dm, m);
}

void TstFormImporteren::cleanup()
{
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
    f->show();
    QCOMPARE(f->DBGridKlanten->model()->rowCount(), 3);
    QCOMPARE(f->DBGridKlanten->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Achternaam"));
    f->DBGridKlanten->selectRow(1);
    m.zetAntwoorden({Antwoord::Cancel, Antwoord::Ok, Antwoord::Ok});
    QTest::mouseClick(f->PanelImporteerKlant, Qt::LeftButton);
    QVERIFY(codes().isEmpty());
    QTest::mouseClick(f->PanelImporteerKlant, Qt::LeftButton);
    QCOMPARE(codes(), QStringList{QStringLiteral("B1")});
    QCOMPARE(dm->TableKlanten()->rowCount(), 1); // the list is re-read
    // The same client again: the module's message, then the window's.
    QTest::mouseClick(f->PanelImporteerKlant, Qt::LeftButton);
    const QString vraag = QStringLiteral("U gaat nu de geselecteerde klant importeren.\nKlantcode: B1\nKlantnaam: Bakker \"Jr\"\n\n"
                                         "Wilt u doorgaan ?");
    QCOMPARE(m.teksten(), (QStringList{vraag, vraag, QStringLiteral("Klant successvol geïmporteerd."), vraag,
                                       QStringLiteral("Klant kan niet geïmporteerd worden.\nKlantcode B1 bestaat al."),
                                       QStringLiteral("Er is iets fout gegaan tijdens het importeren.")}));
    QCOMPARE(codes().size(), 1);
}

void TstFormImporteren::alleKlanten()
{
    f->show();
    m.zetAntwoorden({Antwoord::Ok});
    QTest::mouseClick(f->PanelImporteerAlles, Qt::LeftButton);
    // The third has the first one's fiscal number: reported, and the import went on.
    QCOMPARE(m.teksten(), (QStringList{QStringLiteral("U gaat nu alle klanten importeren.\n\nWilt u doorgaan ?"),
                                       QStringLiteral("Klant kan niet geïmporteerd worden.\nSofinummer 111222333 bestaat al."),
                                       QStringLiteral("Er is iets fout gegaan tijdens het importeren.\nKlant: Claassen"),
                                       QStringLiteral("Klaar met importeren.")}));
    QCOMPARE(codes(), (QStringList{"A1", "B1"}));
    QCOMPARE(dm->TableKlanten()->rowCount(), 2);
    QTest::mouseClick(f->PanelSluiten, Qt::LeftButton);
    QVERIFY(!f->isVisible());
    QVERIFY(dm->QueryImporteren().rijen.isEmpty());
}

void TstFormImporteren::databaseOntbreekt()
{
    Aliassen::zetPad(Aliassen::VorigJaar, QDir(m_map.path()).filePath(QStringLiteral("weg")));
    f->show();
    Aliassen::zetPad(Aliassen::VorigJaar, m_map.path());
    QCOMPARE(m.teksten(), QStringList{QStringLiteral("Er is iets misgegaan tijdens het openen van de\nverbinding met de "
                                                     "Quira Advies 2014 Database.")});
    QCOMPARE(f->DBGridKlanten->model()->rowCount(), 0);
    m.zetAntwoorden({Antwoord::Ok});
    QTest::mouseClick(f->PanelImporteerKlant, Qt::LeftButton);
    QCOMPARE(m.teksten().size(), 1);
    QVERIFY(codes().isEmpty());
}

QTEST_MAIN(TstFormImporteren)
#include "tst_formimporteren.moc"
