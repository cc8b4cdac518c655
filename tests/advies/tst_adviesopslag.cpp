/*
 * Checks how advice calculators store data per client, using a fresh database for each test. init
 * opens the "advies" connection at a new location and builds the schema; cleanup releases the
 * member handle and then closes it. The cases check three things: the tables owned by the
 * calculators in lijst() match a fixed list; OverzichtRegels gives one line per stored calculator,
 * in a fixed order and for one client only; and DeleteAlles removes only that client's rows,
 * leaving every table as it was when one of them cannot be cleared.
 */
#include "advies/Rekenmodule.h"
#include "db/Database.h"

#include "TestOpslag.h"

#include <QtTest>

using namespace Rekenmodules;

class TstAdviesOpslag : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void elkeTabelVanDeLijst();
    void existPerKlant();
    void overzichtInVasteVolgorde();
    void deleteRaaktAlleenDeKlant();
    void deleteIsEenGeheel();
    void deleteAllesZonderGegevens();

private:
    QSqlDatabase m_db;
    // The table name is quoted and spliced into the SQL text because it cannot be bound; the
    // client number goes through the :k parameter.
    qint64 aantal(const char *tabel, qint64 klantNr)
    {
        return Database::waarde(m_db, QStringLiteral("SELECT count(*) FROM \"%1\" WHERE KlantNr = :k").arg(QLatin1String(tabel)),
                                {{"k", klantNr}})
            .toLongLong();
    }
    // A row with only KlantNr set is enough for both the existence checks and the delete checks.
    void voegToe(const char *tabel, qint64 klantNr)
    {
        Rij r;
        r.zet("KlantNr", klantNr);
        Database::voegToe(m_db, QLatin1String(tabel), r);
    }
};

namespace {
// The ten tables expected to hold advice data; both the ownership comparison and the delete tests
// walk this list.
const char *const alleTabellen[] = {"Middeling", "MiddelingTotaal", "Lijfrente", "WaardePU", "WaardeVruchtgebruik",
                                    "Bijleenregeling", "AdvAlgemeen", "AdvMiljoen", "AdvAutoZaak", "AdvHurenKopen"};
// Two client numbers, so every check can also confirm that the other client's rows are untouched.
constexpr qint64 Klant = 7, Ander = 8;
} // namespace

void TstAdviesOpslag::init()
{
    QString fout;
    QVERIFY2(Database::open("advies", TestOpslag::nieuwePlaats(), true, &fout), qPrintable(fout));
    m_db = QSqlDatabase::database("advies");
    QVERIFY2(Database::maakSchema(m_db, &fout), qPrintable(fout));
}

void TstAdviesOpslag::cleanup()
{
    // The handle is released before closing so that no copy of the connection is still held while
    // it is removed.
    m_db = QSqlDatabase();
    Database::sluit("advies");
}

void TstAdviesOpslag::elkeTabelVanDeLijst()
{
    // Every advice table is removed with the client by exactly one calculator of the list.
    QStringList tabellen;
    // Calculators without opslag own no tables and are skipped. Sorting both lists ignores their
    // order, but a table that is missing or claimed twice still fails the comparison.
    for (const Rekenmodule &r : lijst())
        if (r.opslag)
            tabellen << r.opslag->tabellen;
    QStringList verwacht;
    for (const char *t : alleTabellen)
        verwacht << QLatin1String(t);
    tabellen.sort();
    verwacht.sort();
    QCOMPARE(tabellen, verwacht);
}

void TstAdviesOpslag::existPerKlant()
{
    // Until Klant has a row of its own, the overview must stay empty.
    voegToe("Lijfrente", Ander); // another client's row does not count
    QVERIFY(OverzichtRegels(m_db, Klant).isEmpty());
    voegToe("Lijfrente", Klant);
    QCOMPARE(OverzichtRegels(m_db, Klant), QStringList{"Gegevens Lijfrente"});
    // Only the yearly rows make averaging data; a stray total does not.
    voegToe("MiddelingTotaal", Klant);
    QCOMPARE(OverzichtRegels(m_db, Klant), QStringList{"Gegevens Lijfrente"});
}

void TstAdviesOpslag::overzichtInVasteVolgorde()
{
    QVERIFY(OverzichtRegels(m_db, Klant).isEmpty());
    // The rows are inserted out of order, so the expected lists show that the line order comes
    // from the code and not from insertion.
    for (const char *t : {"AdvHurenKopen", "Middeling", "AdvMiljoen", "WaardeVruchtgebruik"})
        voegToe(t, Klant);
    voegToe("AdvAlgemeen", Klant); // no line of its own
    voegToe("Lijfrente", Ander);
    QCOMPARE(OverzichtRegels(m_db, Klant),
             QStringList({"Gegevens Middeling", "Gegevens Vruchtgebruik Box 3", "Gegevens Hoe lang duurt een miljoen ?",
                          "Gegevens Huren of Kopen"}));
    // Adding the remaining four tables slots their lines in between the earlier ones, ending with
    // eight lines for nine filled tables.
    for (const char *t : {"Lijfrente", "WaardePU", "Bijleenregeling", "AdvAutoZaak"})
        voegToe(t, Klant);
    QCOMPARE(OverzichtRegels(m_db, Klant),
             QStringList({"Gegevens Middeling", "Gegevens Lijfrente", "Gegevens Waarde PU Box 3",
                          "Gegevens Vruchtgebruik Box 3", "Gegevens Bijleenregeling",
                          "Gegevens Hoe lang duurt een miljoen ?", "Gegevens Auto van de Zaak ja of nee ?",
                          "Gegevens Huren of Kopen"}));
}

void TstAdviesOpslag::deleteRaaktAlleenDeKlant()
{
    // Two rows per table for Klant show that all matching rows go, not just one; the single Ander
    // row per table must survive.
    for (const char *t : alleTabellen) {
        voegToe(t, Klant);
        voegToe(t, Klant);
        voegToe(t, Ander);
    }
    DeleteAlles(m_db, Klant);
    for (const char *t : alleTabellen) {
        QVERIFY2(aantal(t, Klant) == 0, t);
        QVERIFY2(aantal(t, Ander) == 1, t);
    }
}

void TstAdviesOpslag::deleteIsEenGeheel()
{
    // When a table cannot be cleared, every other keeps its rows.
    voegToe("Middeling", Klant);
    voegToe("AdvHurenKopen", Klant);
    // Dropping MiddelingTotaal makes its delete fail partway through. The rows checked afterwards
    // show that the deletes already done are undone.
    Database::voerUit(m_db, "DROP TABLE \"MiddelingTotaal\"");
    QVERIFY_THROWS_EXCEPTION(DatabaseFout, DeleteAlles(m_db, Klant));
    QCOMPARE(aantal("Middeling", Klant), 1);
    QCOMPARE(aantal("AdvHurenKopen", Klant), 1);
}

void TstAdviesOpslag::deleteAllesZonderGegevens()
{
    // On an empty database DeleteAlles must not throw, and the overview must still come back
    // empty.
    DeleteAlles(m_db, Klant);
    QVERIFY(OverzichtRegels(m_db, Klant).isEmpty());
}

QTEST_GUILESS_MAIN(TstAdviesOpslag)
#include "tst_adviesopslag.moc"
