// The gift data module on a real database: the calculation stored in one go with its
// progress, the checks' lasting clean-up, counting and deleting returns, and the import of
// recipients from last year's database.
#include "RijHulp.h"
#include "core/HuidigeKlant.h"
#include "core/Meldingen.h"
#include "db/Aliassen.h"
#include "db/Database.h"
#include "schenking/TDataModuleSchenking.h"

#include "TestOpslag.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A child's return with the fields the module's checks accept. Tests add the client number and
// whatever they test.
const QStringList GoedKind{"DatumSchenking=2015-06-01", "MeerdereSchDitJaar=N", "WieBetaaldSchenkingsrecht=2",
                           "VerkNaam=Piet",             "VerkGroep=2",          "VerkGeboortedatum=1990-01-01"};

// Inserts a row built from "Field=value" strings and returns its number, which is used below as Nr
// or NrX.
qint64 voegToe(QSqlDatabase db, const QString &tabel, const QStringList &velden)
{
    return Database::voegToe(db, tabel, rij(velden));
}

} // namespace

// Each test runs on a fresh database with one client: init builds it together with the module, and
// cleanup tears both down.
class TstSchenkingModule : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void berekeningSlaatAllesOp();
    void afgekeurdeBerekeningLaatResetAchter();
    void foutTijdensBerekeningSchrijftNietsHalfs();
    void nettoBruto();
    void aantalEnVerwijderen();
    void verwijderAangifteInEenKeer();
    void tabellenBewerkenEnBewaren();
    void verwijderdeRegelsVerdwijnenBijBewaren();
    void importUitVorigJaar();
    void importZonderSchenkerOfDatabase();
    void andereWerkplekGaatVoor();

private:
    // Reads one return by number. first() needs that row to exist.
    Rij aangifte(qint64 nr) { return Database::lees(m_db, "SchAlgemeen", "Nr = :Nr", {{"Nr", nr}}).first(); }
    // Counts the rows of a child table that belong to a return through NrX. The table name is
    // written into the SQL text, so only fixed names are passed.
    int aantal(const QString &tabel, qint64 nr)
    {
        return Database::waarde(m_db, QStringLiteral("SELECT COUNT(*) FROM \"%1\" WHERE NrX = :Nr").arg(tabel), {{"Nr", nr}}).toInt();
    }

    QSqlDatabase m_db;
    qint64 m_klant = 0;
    // Records the messages instead of showing them, and answers every question with its default.
    OpnameMeldingen m_meldingen;
    // The client the module works for. Changing it moves the module's open data to that client's
    // returns.
    HuidigeKlant m_huidig;
    // Built last in init because it is handed references to the three members above, and released
    // first in cleanup.
    std::unique_ptr<TDataModuleSchenking> m_module;
};

// The client's fiscal number 111222333 is the one the import tests look for in last year's
// database. Cancel answers any question the module asks.
void TstSchenkingModule::init()
{
    QVERIFY(Database::open("tst", TestOpslag::nieuwePlaats(), true, nullptr));
    m_db = QSqlDatabase::database("tst");
    QVERIFY(Database::maakSchema(m_db, nullptr));
    m_klant = voegToe(m_db, "Klanten", {"Achternaam=Jansen", "Sofinummer=111222333"});
    m_huidig.zetKlantNr(m_klant);
    m_meldingen.wis();
    m_meldingen.zetStandaardAntwoord(Meldingen::Antwoord::Cancel);
    m_module = std::make_unique<TDataModuleSchenking>(m_db, m_meldingen, m_huidig);
}

// The module and the connection handle are released before the connection is closed, so nothing
// still holds it.
void TstSchenkingModule::cleanup()
{
    m_module.reset();
    m_db = {};
    Database::sluit("tst");
}

// A full calculation of one return with home, earlier-gift and item rows. It checks the progress,
// the correction signal and every stored total.
void TstSchenkingModule::berekeningSlaatAllesOp()
{
    const qint64 nr = voegToe(m_db, "SchAlgemeen",
                              GoedKind + QStringList{QString("KlantNr=%1").arg(m_klant), "MeerdereSchDitJaar=J",
                                                     "TotaalWOZ=300000", "PercOverdrBel=2", "SchenkingOokGift=J"});
    voegToe(m_db, "SchWoning", {QString("NrX=%1").arg(nr), "Bedrag=250000"});
    voegToe(m_db, "SchEerdere", {QString("NrX=%1").arg(nr), "Datum=2015-02-01", "Bedrag=20000", "Betaald=1000"});
    voegToe(m_db, "SchGegevens", {QString("NrX=%1").arg(nr), "Categorie=6", "Bedrag=50000"});
    voegToe(m_db, "SchGegevens", {QString("NrX=%1").arg(nr), "Categorie=1", "Bedrag=30000.5"});
    // An item row with neither category nor amount. The calculation deletes it.
    voegToe(m_db, "SchGegevens", {QString("NrX=%1").arg(nr)}); // nothing filled in
    // Another return's rows must not count.
    const qint64 ander = voegToe(m_db, "SchAlgemeen", GoedKind + QStringList{QString("KlantNr=%1").arg(m_klant)});
    // 999 would show up in TotaalCat1 if the totals counted another return's rows.
    voegToe(m_db, "SchGegevens", {QString("NrX=%1").arg(ander), "Categorie=1", "Bedrag=999"});

    m_module->zetHuidigeAangifte(nr);
    // The spies must exist before the calculation so they record its signals.
    QSignalSpy voortgang(m_module.get(), &TDataModuleSchenking::voortgang);
    QSignalSpy correctie(m_module.get(), &TDataModuleSchenking::correctieZichtbaar);
    QVERIFY(m_module->CalculateBerekening());
    QVERIFY(m_meldingen.meldingen().isEmpty());

    QList<int> standen;
    for (const auto &s : voortgang)
        standen << s.first().toInt();
    // Eleven steps of 9, then 0, which resets the progress.
    QCOMPARE(standen, (QList<int>{9, 18, 27, 36, 45, 54, 63, 72, 81, 90, 99, 0}));
    // Emitted once, with true, for this return, which has a correction.
    QCOMPARE(correctie.size(), 1);
    QCOMPARE(correctie.first().first().toBool(), true);

    const Rij r = aangifte(nr);
    QCOMPARE(r.bedrag("EerdereSchBedrag"), eur("20000"));
    QCOMPARE(r.bedrag("EerdereSchBetaald"), eur("1000"));
    QCOMPARE(r.bedrag("TotaalWoning"), eur("250000"));
    QCOMPARE(r.bedrag("TotaalCat1"), eur("30000.5"));
    QCOMPARE(r.bedrag("TotaalCat6"), eur("50000"));
    QVERIFY(r.isLeeg("TotaalCat2") && r.isLeeg("TotaalCat7"));
    // 250 000 + 50 000 + 30 000.5. The earlier gifts stay out of the subtotal.
    QCOMPARE(r.bedrag("Subtotaal"), eur("330000.5"));
    // W = 330 000 (half to even) + 20 000 earlier; B = 344 723; tax 12 129 + 20% of 223 427.
    QCOMPARE(r.bedrag("TotaalSchenkingNetto"), eur("350000"));
    QCOMPARE(r.bedrag("Vrijstelling"), eur("5277"));
    QCOMPARE(r.bedrag("Belastinggrondslag"), eur("344723"));
    // 20% of 223 427 is 44 685.4. With 12 129 that is 56 814.4, kept as 56 814.
    QCOMPARE(r.bedrag("TotaalTeBetalen"), eur("56814"));
    QCOMPARE(r.bedrag("CorrectTeBetalen"), eur("49920")); // - 5 894 transfer tax - 1 000 paid
    // Both the transfer tax and the tax paid are offset, and the paid-tax reason is the one
    // stored.
    QCOMPARE(r.tekst("CorrectieReden"), QString("i.v.m. reeds betaald schenkingsrecht"));
    // Net 350 000 plus tax 56 814, although the recipient pays.
    QCOMPARE(r.bedrag("TotaalSchenkingBruto"), eur("406814"));
    // Three item rows were inserted and the empty one was removed.
    QCOMPARE(aantal("SchGegevens", nr), 2);
    // The other return was not calculated.
    QCOMPARE(aangifte(ander).isLeeg("Subtotaal"), true);
}

// A return with stale results and an item row that has an amount but no category. The check
// refuses it, yet the reset of the results and the removal of the empty row are kept.
void TstSchenkingModule::afgekeurdeBerekeningLaatResetAchter()
{
    const qint64 nr = voegToe(m_db, "SchAlgemeen",
                              GoedKind + QStringList{QString("KlantNr=%1").arg(m_klant), "Vrijstelling=5277",
                                                     "TotaalTeBetalen=100", "CorrectTeBetalen=50", "CorrectieReden=oud"});
    voegToe(m_db, "SchGegevens", {QString("NrX=%1").arg(nr)});
    voegToe(m_db, "SchGegevens", {QString("NrX=%1").arg(nr), "Bedrag=10"}); // no category
    m_module->zetHuidigeAangifte(nr);
    QSignalSpy voortgang(m_module.get(), &TDataModuleSchenking::voortgang);

    QVERIFY(!m_module->CalculateBerekening());
    // One message, about the category.
    QCOMPARE(m_meldingen.teksten(), QStringList{"Bij een van de gegevens is geen of een ongeldige categorie ingevuld."});
    // The progress still ends at 0 on failure.
    QCOMPARE(voortgang.last().first().toInt(), 0);
    const Rij r = aangifte(nr);
    // Old results are cleared, not kept.
    QCOMPARE(r.bedrag("Vrijstelling"), Currency());
    QCOMPARE(r.bedrag("TotaalTeBetalen"), Currency());
    QCOMPARE(r.bedrag("CorrectTeBetalen"), Currency());
    QVERIFY(r.isLeeg("CorrectieReden"));
    QCOMPARE(aantal("SchGegevens", nr), 1); // the empty row is gone for good
}

// The store refuses the update of TotaalSchenkingBruto, so the calculation fails part-way. The
// totals it writes before that must not remain stored either.
void TstSchenkingModule::foutTijdensBerekeningSchrijftNietsHalfs()
{
    const qint64 nr = voegToe(m_db, "SchAlgemeen", GoedKind + QStringList{QString("KlantNr=%1").arg(m_klant)});
    voegToe(m_db, "SchGegevens", {QString("NrX=%1").arg(nr), "Categorie=1", "Bedrag=1000"});
    QVERIFY(TestOpslag::weiger(m_db, "SchAlgemeen", "BEFORE UPDATE OF \"TotaalSchenkingBruto\""));
    m_module->zetHuidigeAangifte(nr);
    QVERIFY(!m_module->CalculateBerekening());
    QCOMPARE(m_meldingen.teksten(),
             QStringList{"Er is iets foutgegaan tijdens de schenking-berekening.\nCalculateBerekening"});
    const Rij r = aangifte(nr);
    QVERIFY(r.isLeeg("TotaalCat1"));
    QVERIFY(r.isLeeg("Subtotaal"));

    // A return that does not exist is a failure too, not a crash.
    m_meldingen.wis();
    // No return has the number 4242 here.
    m_module->zetHuidigeAangifte(4242);
    QVERIFY(!m_module->CalculateBerekening());
    QCOMPARE(m_meldingen.teksten().size(), 1);
}

// The module's calculator works on the current return's NettoSchenking. It emits
// nettoBrutoBerekend once and gives the engine's figures for 100 000.
void TstSchenkingModule::nettoBruto()
{
    const qint64 nr = voegToe(m_db, "SchAlgemeen",
                              GoedKind + QStringList{QString("KlantNr=%1").arg(m_klant), "NettoSchenking=100000"});
    voegToe(m_db, "SchGegevens", {QString("NrX=%1").arg(nr), "Categorie=1", "Bedrag=1"});
    m_module->zetHuidigeAangifte(nr);
    QSignalSpy spy(m_module.get(), &TDataModuleSchenking::nettoBrutoBerekend);
    const auto nb = m_module->CalcNettoBruto();
    QCOMPARE(nb.brutoSchenking, eur("110524"));
    QCOMPARE(nb.nettoBelastinggrondslag, eur("105247"));
    QCOMPARE(spy.size(), 1);

    // Refused by the checks: every value 0, the exemption too.
    Database::voerUit(m_db, "UPDATE SchAlgemeen SET WieBetaaldSchenkingsrecht = NULL");
    // Without a payer the module's checks refuse the return, though the engine itself runs without
    // that field. Every value is 0 and one message is shown.
    const auto leeg = m_module->CalcNettoBruto();
    QCOMPARE(leeg.nettoVrijstelling, Currency());
    QCOMPARE(leeg.brutoSchenking, Currency());
    QCOMPARE(m_meldingen.teksten().size(), 1);
}

// Three returns of the client, each with a row in every child table, plus one return of another
// client that must survive.
void TstSchenkingModule::aantalEnVerwijderen()
{
    const qint64 ander = voegToe(m_db, "Klanten", {"Achternaam=Ander"});
    QList<qint64> nrs;
    for (int i = 0; i < 3; ++i) {
        nrs << voegToe(m_db, "SchAlgemeen", {QString("KlantNr=%1").arg(m_klant)});
        for (const char *t : {"SchWoning", "SchEerdere", "SchGegevens"})
            voegToe(m_db, t, {QString("NrX=%1").arg(nrs.last()), "Bedrag=1"});
    }
    const qint64 blijft = voegToe(m_db, "SchAlgemeen", {QString("KlantNr=%1").arg(ander)});
    voegToe(m_db, "SchGegevens", {QString("NrX=%1").arg(blijft), "Bedrag=1"});

    QVERIFY(m_module->ExistAangifte(m_klant));
    QCOMPARE(m_module->AantalAangiften(m_klant), 3);
    // An unknown client has no returns.
    QCOMPARE(m_module->AantalAangiften(9999), 0);
    QVERIFY(!m_module->ExistAangifte(9999));

    // Deleting for a client without returns does nothing and does not throw.
    m_module->DeleteAangiften(9999); // nothing to do
    // Removes the client's returns together with their home, earlier-gift and item rows.
    m_module->DeleteAangiften(m_klant);
    QCOMPARE(m_module->AantalAangiften(m_klant), 0);
    for (qint64 nr : nrs)
        for (const char *t : {"SchWoning", "SchEerdere", "SchGegevens"})
            QCOMPARE(aantal(t, nr), 0);
    QCOMPARE(m_module->AantalAangiften(ander), 1);
    QCOMPARE(aantal("SchGegevens", blijft), 1);

    // A store failure reaches the caller and leaves everything in place.
    nrs = {voegToe(m_db, "SchAlgemeen", {QString("KlantNr=%1").arg(m_klant)})};
    voegToe(m_db, "SchWoning", {QString("NrX=%1").arg(nrs.first())});
    // From here on the store refuses every delete of a return.
    QVERIFY(TestOpslag::weiger(m_db, "SchAlgemeen", "BEFORE DELETE"));
    // DeleteAangiften lets the store's DatabaseFout through. The home row is still there, so the
    // deletion of the child rows was undone too.
    QVERIFY_THROWS_EXCEPTION(DatabaseFout, m_module->DeleteAangiften(m_klant));
    QCOMPARE(aantal("SchWoning", nrs.first()), 1);
}

// DeleteAangifte removes one return and its rows, and reports the result as a bool.
void TstSchenkingModule::verwijderAangifteInEenKeer()
{
    const qint64 a = voegToe(m_db, "SchAlgemeen", {QString("KlantNr=%1").arg(m_klant)});
    const qint64 b = voegToe(m_db, "SchAlgemeen", {QString("KlantNr=%1").arg(m_klant)});
    for (qint64 nr : {a, b})
        voegToe(m_db, "SchEerdere", {QString("NrX=%1").arg(nr)});
    QVERIFY(m_module->DeleteAangifte(a));
    QCOMPARE(m_module->AantalAangiften(m_klant), 1);
    QCOMPARE(aantal("SchEerdere", a), 0);
    QCOMPARE(aantal("SchEerdere", b), 1);

    // A failure is reported and nothing of the return is lost half-way.
    QVERIFY(TestOpslag::weiger(m_db, "SchAlgemeen", "BEFORE DELETE"));
    // Unlike DeleteAangiften it catches the failure, shows a message and returns false. The child
    // row remains.
    QVERIFY(!m_module->DeleteAangifte(b));
    QCOMPARE(m_meldingen.teksten(), QStringList{"Er is iets fout gegaan tijdens het verwijderen van de aangifte schenking."});
    QCOMPARE(aantal("SchEerdere", b), 1);
}

// OpenTables loads the current client's returns and makes the first one current. Item rows follow
// the current return, and PostNCloseTables stores everything and closes.
void TstSchenkingModule::tabellenBewerkenEnBewaren()
{
    const qint64 eerste = voegToe(m_db, "SchAlgemeen", {QString("KlantNr=%1").arg(m_klant), "VerkNaam=A"});
    const qint64 tweede = voegToe(m_db, "SchAlgemeen", {QString("KlantNr=%1").arg(m_klant), "VerkNaam=B"});
    voegToe(m_db, "SchGegevens", {QString("NrX=%1").arg(tweede), "Categorie=1"});
    const qint64 anderKlant = voegToe(m_db, "Klanten", {"Achternaam=Ander"});
    voegToe(m_db, "SchAlgemeen", {QString("KlantNr=%1").arg(anderKlant), "VerkNaam=C"});

    m_module->OpenTables();
    // Only this client's two returns, not the other client's C.
    QCOMPARE(m_module->aangiften().size(), 2);
    QCOMPARE(m_module->huidigeAangifte(), eerste);
    QVERIFY(m_module->gegevens().isEmpty());
    m_module->zetHuidigeAangifte(tweede);
    QCOMPARE(m_module->gegevens().size(), 1);

    // Edit the return, add an item row with a quote in it, post: both are stored.
    m_module->aangiften()[1].zet("VerkNaam", QString("B \"de tweede\""));
    // Quotes in text values must be stored unchanged.
    m_module->gegevens().append(rij({"Categorie=4", "Omschrijving=schilderij \"Zee\"", "Bedrag=750"}));
    m_module->PostNCloseTables();
    QCOMPARE(aangifte(tweede).tekst("VerkNaam"), QString("B \"de tweede\""));
    QCOMPARE(aantal("SchGegevens", tweede), 2);
    QVERIFY(!m_module->isOpen());

    // A client's first return, entered and posted, becomes current: item rows added to it
    // afterwards are stored with it, not silently dropped.
    const qint64 nieuweKlant = voegToe(m_db, "Klanten", {"Achternaam=Nieuw"});
    m_huidig.zetKlantNr(nieuweKlant);
    m_module->OpenTables();
    // A client without returns has no current return: 0.
    QCOMPARE(m_module->huidigeAangifte(), 0);
    m_module->aangiften().append(rij({"VerkNaam=D"}));
    // Posting the new return gives it a number and makes it current, so the item row added next is
    // linked to it.
    m_module->PostTables();
    QVERIFY(m_module->huidigeAangifte() != 0);
    m_module->gegevens().append(rij({"Categorie=1", "Bedrag=10"}));
    m_module->PostNCloseTables();
    QCOMPARE(aantal("SchGegevens", m_module->huidigeAangifte()), 1);

    m_huidig.zetKlantNr(m_klant);
    m_module->OpenTables();
    // Changing the current client while the tables are open reloads them for that client.
    m_huidig.zetKlantNr(anderKlant); // following the client list
    QCOMPARE(m_module->aangiften().size(), 1);
    QCOMPARE(m_module->aangiften().first().tekst("VerkNaam"), QString("C"));
}

// Rows removed from the lists in memory are deleted from the store on post, for the current return
// only.
void TstSchenkingModule::verwijderdeRegelsVerdwijnenBijBewaren()
{
    const qint64 nr = voegToe(m_db, "SchAlgemeen", {QString("KlantNr=%1").arg(m_klant), "VerkNaam=A"});
    const qint64 ander = voegToe(m_db, "SchAlgemeen", {QString("KlantNr=%1").arg(m_klant), "VerkNaam=B"});
    for (const char *o : {"een", "twee", "drie"})
        voegToe(m_db, "SchGegevens", {QString("NrX=%1").arg(nr), "Categorie=1", QString("Omschrijving=%1").arg(o)});
    voegToe(m_db, "SchWoning", {QString("NrX=%1").arg(nr), "Sectie=A"});
    voegToe(m_db, "SchWoning", {QString("NrX=%1").arg(ander), "Sectie=B"});
    voegToe(m_db, "SchEerdere", {QString("NrX=%1").arg(nr), "Bedrag=5"});

    m_module->OpenTables();
    m_module->zetHuidigeAangifte(nr);
    // Removes the middle one of the three item rows, "twee".
    m_module->gegevens().removeAt(1);
    // Clears this return's home rows. The other return's home row must stay.
    m_module->woningen().clear();
    m_module->gegevens().append(rij({"Categorie=2", "Omschrijving=vier"}));
    m_module->PostTables();
    QCOMPARE(aantal("SchGegevens", nr), 3);
    QStringList omschrijvingen;
    for (const Rij &r : Database::lees(m_db, "SchGegevens", "NrX = :Nr", {{"Nr", nr}}))
        omschrijvingen << r.tekst("Omschrijving");
    // The remaining and the new descriptions, in this order.
    QCOMPARE(omschrijvingen.join(u','), QString("een,drie,vier"));
    QCOMPARE(aantal("SchWoning", nr), 0);
    QCOMPARE(aantal("SchWoning", ander), 1); // another return's rows are not touched
    // The untouched earlier-gift row stays.
    QCOMPARE(aantal("SchEerdere", nr), 1);

    // A second post deletes nothing more; a row removed after it goes too.
    m_module->PostTables();
    // The first post did the deletions, and posting again neither repeats nor extends them.
    QCOMPARE(aantal("SchGegevens", nr), 3);
    // A row removed after a post is deleted by the next one: 3 becomes 2.
    m_module->gegevens().removeLast();
    m_module->PostNCloseTables();
    QCOMPARE(aantal("SchGegevens", nr), 2);
}

// Last year's database is a file of its own name in the folder its alias names.
static void alsVorigJaar(const QString &map)
{
    QDir d(map);
    // Renames the file that Database::open created to the alias's name plus .sqlite, so the import
    // finds it. A failing QVERIFY here returns only from this helper.
    QVERIFY(QFile::rename(d.filePath(Database::BestandsNaam), d.filePath(Aliassen::VorigJaar + ".sqlite")));
}

// Builds last year's database with two clients and three returns. Two of the returns belong to the
// client whose fiscal number matches the current one, and the test imports recipients from those
// two.
void TstSchenkingModule::importUitVorigJaar()
{
    QTemporaryDir map;
    QVERIFY(map.isValid());
    {
        // Opened in an inner scope so the handle is gone before Database::sluit closes the
        // connection.
        QVERIFY(Database::open("vorig", map.path(), true, nullptr));
        QSqlDatabase vorig = QSqlDatabase::database("vorig");
        QVERIFY(Database::maakSchema(vorig, nullptr));
        voegToe(vorig, "Klanten", {"Achternaam=Iemand anders", "Sofinummer=999999999"});
        const qint64 oud = voegToe(vorig, "Klanten", {"Achternaam=Jansen", "Sofinummer=111222333"});
        voegToe(vorig, "SchAlgemeen",
                {QString("KlantNr=%1").arg(oud), "VerkNaam=Kees", "VerkAdres=Dorpsstraat 1", "VerkPostcode=1234 AB",
                 "VerkWoonplaats=Ede", "VerkLand=Nederland", "VerkGeslacht=M", "VerkSofinummer=123456782",
                 "VerkVerwantschap=zoon", "VerkGezamenlijkeHH=N", "VerkGroep=2", "VerkGeboortedatum=1990-03-04",
                 "DatumSchenking=2014-05-05", "TotaalTeBetalen=1234", "SchenkingsNr=S-1"});
        voegToe(vorig, "SchAlgemeen", {QString("KlantNr=%1").arg(oud), "VerkNaam=Stichting", "VerkGroep=4"});
        // A return of another client, which must not be offered for import.
        voegToe(vorig, "SchAlgemeen", {"KlantNr=1", "VerkNaam=Van een ander"});
    }
    Database::sluit("vorig");
    alsVorigJaar(map.path());
    // Points the last-year alias at the folder.
    Aliassen::zetPad(Aliassen::VorigJaar, map.path());

    QVERIFY(m_module->OpenQueryImporteren());
    // Only the matched client's two returns are offered.
    QCOMPARE(m_module->importBron().size(), 2);
    QVERIFY(m_meldingen.meldingen().isEmpty());
    m_module->zetHuidigeImportRij(0);
    QVERIFY(m_module->ImporteerSchenkingUitQuiraAdviesV());
    m_module->zetHuidigeImportRij(1);
    QVERIFY(m_module->ImporteerSchenkingUitQuiraAdviesV());
    // Importing the same source row again adds another return.
    QVERIFY(m_module->ImporteerSchenkingUitQuiraAdviesV()); // twice gives two returns
    m_module->zetHuidigeImportRij(5);
    // A row index past the end of the source fails.
    QVERIFY(!m_module->ImporteerSchenkingUitQuiraAdviesV());

    const QList<Rij> nieuw = Database::lees(m_db, "SchAlgemeen", "KlantNr = :K", {{"K", m_klant}});
    QCOMPARE(nieuw.size(), 3);
    const Rij &kees = nieuw.first();
    QCOMPARE(kees.tekst("VerkNaam"), QString("Kees"));
    QCOMPARE(kees.tekst("VerkPostcode"), QString("1234 AB"));
    QCOMPARE(kees.tekst("VerkSofinummer"), QString("123456782"));
    QCOMPARE(kees.tekst("VerkGezamenlijkeHH"), QString("N"));
    QCOMPARE(kees.geheel("VerkGroep"), 2);
    QCOMPARE(kees.datum("VerkGeboortedatum"), QDate(1990, 3, 4));
    // Only the recipient moves; last year's return data stays behind.
    QVERIFY(kees.isLeeg("DatumSchenking") && kees.isLeeg("TotaalTeBetalen") && kees.isLeeg("SchenkingsNr"));
    // The foundation's return has no birth date to copy and keeps group 4.
    QVERIFY(nieuw[1].isLeeg("VerkGeboortedatum"));
    QCOMPARE(nieuw[1].geheel("VerkGroep"), 4);
}

// Each way that opening the import can fail shows one message and leaves nothing to import.
void TstSchenkingModule::importZonderSchenkerOfDatabase()
{
    const QString geenVerbinding = "Er is iets misgegaan tijdens het openen van de\nverbinding met de Quira Advies 2014 Database.";
    // Without an alias there is no connection.
    Aliassen::verwijder(Aliassen::VorigJaar);
    QVERIFY(!m_module->OpenQueryImporteren());
    QCOMPARE(m_meldingen.teksten(), QStringList{geenVerbinding});

    QTemporaryDir map;
    Aliassen::zetPad(Aliassen::VorigJaar, map.path()); // a directory without a database
    m_meldingen.wis();
    QVERIFY(!m_module->OpenQueryImporteren());
    QCOMPARE(m_meldingen.teksten(), QStringList{geenVerbinding});

    {
        QVERIFY(Database::open("vorig", map.path(), true, nullptr));
        QSqlDatabase vorig = QSqlDatabase::database("vorig");
        QVERIFY(Database::maakSchema(vorig, nullptr));
        // A client without a fiscal number must not match a current client without one.
        const qint64 oud = voegToe(vorig, "Klanten", {"Achternaam=Zonder"});
        voegToe(vorig, "SchAlgemeen", {QString("KlantNr=%1").arg(oud), "VerkNaam=X"});
    }
    Database::sluit("vorig");
    alsVorigJaar(map.path());
    // Now neither the current client nor last year's has a fiscal number, so no match may be made.
    Database::voerUit(m_db, "UPDATE Klanten SET Sofinummer = NULL");
    m_meldingen.wis();
    QVERIFY(!m_module->OpenQueryImporteren());
    QCOMPARE(m_meldingen.teksten(),
             QStringList{"De Schenker kon, op basis van Sofinummer, niet gevonden worden in de Quira Advies 2014 Database."});
    // Nothing is offered, and an import without a source row fails.
    QVERIFY(m_module->importBron().isEmpty());
    QVERIFY(!m_module->ImporteerSchenkingUitQuiraAdviesV());
}

void TstSchenkingModule::andereWerkplekGaatVoor()
{
    // Two modules on two connections to one file stand for two workstations with the same
    // return open. What the other stored first is never overwritten: the later save stores
    // nothing at all and the module holds the newest state instead.
    QTemporaryDir map;
    // The second connection opens the file the first one made.
    QVERIFY(Database::open("w1", map.path(), true, nullptr));
    QVERIFY(Database::open("w2", map.path(), false, nullptr));
    QSqlDatabase een = QSqlDatabase::database("w1"), twee = QSqlDatabase::database("w2");
    QVERIFY(Database::maakSchema(een, nullptr));
    const qint64 klant = voegToe(een, "Klanten", {"Achternaam=Jansen"});
    const qint64 nr = voegToe(een, "SchAlgemeen", GoedKind + QStringList{QString("KlantNr=%1").arg(klant)});
    HuidigeKlant k1, k2;
    k1.zetKlantNr(klant);
    k2.zetKlantNr(klant);
    OpnameMeldingen m1, m2;
    {
        // Both modules open the same return for the same client, and daar stores its name first.
        TDataModuleSchenking hier(een, m1, k1), daar(twee, m2, k2);
        hier.OpenTables();
        daar.OpenTables();
        daar.aangiften()[0].zet("VerkNaam", QString("Klaas"));
        daar.PostTables();

        hier.aangiften()[0].zet("VerkNaam", QString("Jan"));
        hier.woningen().append(rij({"Sectie=B", "Bedrag=100"}));
        QSignalSpy vernieuwd(&hier, &TDataModuleSchenking::tabellenVernieuwd);
        // hier's post is refused as a whole. The refresh signal fires once, the stored name comes
        // in, the unsaved home row is dropped and nothing reaches the store.
        QVERIFY_THROWS_EXCEPTION(GewijzigdFout, hier.PostTables());
        QCOMPARE(vernieuwd.count(), 1);
        QCOMPARE(hier.aangiften()[0].tekst("VerkNaam"), QString("Klaas"));
        QVERIFY(hier.woningen().isEmpty());
        QCOMPARE(Database::waarde(twee, "SELECT count(*) FROM \"SchWoning\"").toInt(), 0);

        // Read again, the edit is stored on top of the other's.
        hier.aangiften()[0].zet("VerkNaam", QString("Jan"));
        hier.PostTables();
        QCOMPARE(Database::lees(twee, "SchAlgemeen").first().tekst("VerkNaam"), QString("Jan"));

        // The other workstation removes the return: an edit of it here is refused, and the
        // return does not come back.
        daar.RefreshTables();
        // daar was reloaded first, so it deletes while holding the state hier stored.
        QVERIFY(daar.DeleteAangifte(nr));
        hier.aangiften()[0].zet("VerkNaam", QString("Piet"));
        // An edit of a return deleted elsewhere is refused. The list is emptied and the return is
        // not inserted again.
        QVERIFY_THROWS_EXCEPTION(GewijzigdFout, hier.PostTables());
        QVERIFY(hier.aangiften().isEmpty());
        QCOMPARE(Database::waarde(twee, "SELECT count(*) FROM \"SchAlgemeen\"").toInt(), 0);
        QVERIFY(m1.teksten().isEmpty()); // the window shows the refusal, once
    }
    // The handles are released before both connections close.
    een = twee = {};
    Database::sluit("w1");
    Database::sluit("w2");
}

QTEST_GUILESS_MAIN(TstSchenkingModule)
#include "tst_schenkingmodule.moc"
