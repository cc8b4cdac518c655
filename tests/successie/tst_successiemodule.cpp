// The inheritance data module on a real in-memory database: the balance, the checks with their
// texts, the write-back of each stage (refusals keep what they did, faults store nothing), the
// estate's own row, and the lifecycle operations.
#include "core/HuidigeKlant.h"
#include "core/Meldingen.h"
#include "db/Database.h"
#include "successie/SuccessieControles.h"
#include "successie/TDataModuleSuccessie.h"

#include "TestOpslag.h"

#include <QSignalSpy>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>
#include <memory>

using W = TDataModuleSuccessie::Weergave;

namespace {

// Builds a Rij by setting each name/value pair in order, names read as Latin-1; an empty list
// gives a Rij with no fields set, which the tests use to insert rows that carry nothing but the
// KlantNr that voeg adds.
Rij rij(std::initializer_list<std::pair<const char *, QVariant>> velden)
{
    Rij r;
    for (const auto &[naam, waarde] : velden)
        r.zet(QString::fromLatin1(naam), waarde);
    return r;
}

// Amounts go into the database as the raw integer of a Currency, wrapped as qlonglong, so the
// module reads back through bedrag() exactly the value built here; eur(300000) compares equal to
// 300000_eur after a round trip.
QVariant eur(qint64 euros) { return QVariant::fromValue<qlonglong>(Currency::fromEuros(euros).raw()); }

// One database with one deceased client and a module on it.
struct Omgeving {
    // A connection name unique within the process, so two environments alive at once, or one
    // closed and the next opened, never share or reopen the same named QSqlDatabase connection.
    QString verbinding;
    QSqlDatabase db;
    OpnameMeldingen meldingen;
    HuidigeKlant klant;
    std::unique_ptr<TDataModuleSuccessie> module;
    qint64 klantNr = 0;

    Omgeving()
    {
        // Counts constructions over the whole run; the first environment uses suffix 1, the second
        // suffix 2, and so on.
        static int teller = 0;
        verbinding = QStringLiteral("tst-successie-%1").arg(++teller);
        QString fout;
        // Every environment gets a fresh storage place from TestOpslag; if opening fails, qFatal
        // stops the whole run, because no later step of any test can work without the database.
        if (!Database::open(verbinding, TestOpslag::nieuwePlaats(), true, &fout))
            qFatal("%s", qPrintable(fout));
        // Fetches the connection opened above without asking Qt to open it again.
        db = QSqlDatabase::database(verbinding, false);
        if (!Database::maakSchema(db, &fout))
            qFatal("%s", qPrintable(fout));
        // The one client every default insert and read is tied to; it has a death date, which the
        // module's checks need for a deceased client.
        klantNr = nieuweKlant(rij({{"Achternaam", "Jansen"}, {"Voorletters", "P."}, {"Geslacht", "M"},
                                   {"Geboortedatum", QDate(1940, 3, 12)}, {"Overlijdensdatum", QDate(2015, 6, 1)}}));
        // The client number is set on the HuidigeKlant that the module receives; kopieerPartner
        // later switches client through this same object, and the module then works on the new
        // client.
        klant.zetKlantNr(klantNr);
        module = std::make_unique<TDataModuleSuccessie>(db, meldingen, klant);
        // The header row must exist before any zetAlgemeen call, which updates the first
        // SucAlgemeen row; it starts with no community of property and no will, so each test
        // switches on only what it needs.
        voeg("SucAlgemeen", rij({{"GemeenschapVanGoederen", "N"}, {"TestamentGemaakt", "N"}}));
    }
    // Teardown order: the module goes first and the local handle is dropped next, so no
    // QSqlDatabase object still refers to the connection when Database::sluit closes it.
    ~Omgeving()
    {
        module.reset();
        db = QSqlDatabase();
        Database::sluit(verbinding);
    }
    // Returns the id that voegToe gives the new Klanten row, used from then on as that client's
    // number.
    qint64 nieuweKlant(const Rij &r) { return Database::voegToe(db, QStringLiteral("Klanten"), r); }
    // Pension rows get no KlantNr; they are tied to a recipient through NrX instead. A voorKlant
    // of 0 means this environment's own client.
    qint64 voeg(const char *tabel, Rij r, qint64 voorKlant = 0)
    {
        if (QString::fromLatin1(tabel) != QStringLiteral("SucPensioen"))
            r.zet(QStringLiteral("KlantNr"), voorKlant ? voorKlant : klantNr);
        return Database::voegToe(db, QString::fromLatin1(tabel), r);
    }
    // The :KlantNr binding is always this environment's client, also when a caller passes its own
    // where clause.
    QList<Rij> lees(const char *tabel, const QString &waar = QStringLiteral("KlantNr = :KlantNr"))
    {
        return Database::lees(db, QString::fromLatin1(tabel), waar, {{QStringLiteral("KlantNr"), klantNr}});
    }
    // value(0) yields an empty Rij when the category has no row, so a missing balance row shows up
    // as empty amounts rather than a crash.
    Rij saldo(int categorie)
    {
        return lees("SucSaldo", QStringLiteral("KlantNr = :KlantNr AND Categorie = %1").arg(categorie)).value(0);
    }
    // Same fallback as saldo: an empty Rij when no total row has been written yet.
    Rij totaal() { return lees("SucTotaal").value(0); }
    // A partial update: d carries only the header's rowid and one field, so the other header
    // fields are left as they are. first() relies on the header row the constructor inserted.
    void zetAlgemeen(const char *veld, const QVariant &v)
    {
        Rij h = lees("SucAlgemeen").first();
        Rij d;
        d.zetRowid(h.rowid());
        d.zet(QString::fromLatin1(veld), v);
        Database::werkBij(db, QStringLiteral("SucAlgemeen"), d);
    }
    // Adds an heir with share teller/noemer and returns its rowid, which tests use to update that
    // row or to link pension rows through NrX.
    qint64 erfgenaam(const char *naam, int groep, int teller, int noemer)
    {
        return voeg("SucErfgenamen", rij({{"Naam", naam}, {"Groep", groep}, {"Geslacht", "V"},
                                          {"Geboortedatum", QDate(1970, 1, 1)}, {"IsErfgenaam", true},
                                          {"ErfdeelTeller", teller}, {"ErfdeelNoemer", noemer}}));
    }
    // Runs the stages in their required order; && stops at the first stage that returns false, so
    // a refused balance never reaches the later stages.
    bool alleDrie()
    {
        return module->CalculateSaldo() && module->CalculateBerekening() && module->CalculateAanslagen();
    }
};

} // namespace

// Every slot builds its own Omgeving, so no test sees another's rows, messages or client.
class TstSuccessieModule : public QObject
{
    Q_OBJECT
private slots:
    void legeAangifteMaaktSaldoEnTotaal();
    void saldoUitPosten();
    void helftGemeenschap_data();
    void helftGemeenschap();
    void ondernemingswaarden();
    void erfdelenTotaal_data();
    void erfdelenTotaal();
    void legeRijenVerdwijnenOokBijWeigering();
    void controleTeksten_data();
    void controleTeksten();
    void printControle_data();
    void printControle();
    void weigeringBewaartReset();
    void foutSlaatNietsOp();
    void rijVanDeErvenKomtEnGaat();
    void weergavenEnBerekendeVelden();
    void tabelGebeurtenissen();
    void kopieerPartner();
    void bestaanEnVerwijderen();
    void voortgang();
    void resultatenHorenBijInvoer();
    void herhaaldeStapMeldtEenmaal();
};

// With no postings at all, both stages still succeed and write the balance and total rows.
void TstSuccessieModule::legeAangifteMaaktSaldoEnTotaal()
{
    Omgeving o;
    QVERIFY(o.module->CalculateSaldo());
    QVERIFY(o.module->CalculateBerekening());
    // One balance row for each of the four categories, even when nothing was posted.
    QCOMPARE(o.lees("SucSaldo").size(), 4);
    QCOMPARE(o.saldo(1).bedrag("TotaalSaldoBezitSchulden"), Currency());
    // A sum over no rows stays empty; totals are always filled.
    QVERIFY(o.saldo(1).isLeeg("BankGiroTegoeden"));
    QVERIFY(!o.saldo(1).isLeeg("TotaalBezittingen"));
    // Funeral costs have no rows and stay empty, while the net estate is a total and is written as
    // zero.
    QVERIFY(o.totaal().isLeeg("BegrafenisKosten"));
    QVERIFY(!o.totaal().isLeeg("ZuiverSaldoNalatenschap"));
    QCOMPARE(o.totaal().bedrag("ZuiverSaldoNalatenschap"), Currency());
    // Running again adds no second set of rows.
    QVERIFY(o.module->CalculateSaldo());
    QCOMPARE(o.lees("SucSaldo").size(), 4);
    QVERIFY(o.meldingen.meldingen().isEmpty());
}

// Traced: assets 300,000 + 150 (categories 7 and 9) + 15 (categories 3 and 4) + 1,000 shares =
// 301,165; debts 201,000 and 700 leave 99,465 in category 1. Category 4 takes out the deceased's
// own 40 and adds back the partner's own 1,000 debt, giving 100,425.
void TstSuccessieModule::saldoUitPosten()
{
    Omgeving o;
    o.zetAlgemeen("GemeenschapVanGoederen", "J");
    o.zetAlgemeen("WaardeABAandelen", eur(1000));
    o.voeg("SucWoning", rij({{"Bedrag", eur(300000)}}));
    o.voeg("SucBezittingen", rij({{"Categorie", 7}, {"Bedrag", eur(100)}}));
    o.voeg("SucBezittingen", rij({{"Categorie", 9}, {"Bedrag", eur(50)}}));
    o.voeg("SucBezittingen", rij({{"Categorie", 3}, {"Bedrag", eur(10)}}));
    o.voeg("SucBezittingen", rij({{"Categorie", 4}, {"Bedrag", eur(5)}}));
    o.voeg("SucSchulden", rij({{"Categorie", 1}, {"Bedrag", eur(200000)}}));
    o.voeg("SucSchulden", rij({{"Categorie", 2}, {"Bedrag", eur(1000)}}));
    o.voeg("SucSchulden", rij({{"Categorie", 3}, {"Bedrag", eur(700)}}));
    o.voeg("SucBegrafenis", rij({{"Categorie", 1}, {"Bedrag", eur(5000)}}));
    o.voeg("SucBegrafenis", rij({{"Categorie", 2}, {"Bedrag", eur(6000)}}));
    // The deceased's own savings; the rest is community.
    o.voeg("SucSaldo", rij({{"Categorie", 2}, {"RoerendeZaken", eur(40)}}));
    o.voeg("SucSaldo", rij({{"Categorie", 3}, {"Hypotheekschulden", eur(1000)}}));

    // All postings above are in place before the stage runs; only the module turns them into
    // SucSaldo rows.
    QVERIFY(o.module->CalculateSaldo());
    const Rij r1 = o.saldo(1);
    QCOMPARE(r1.bedrag("EigenWoning"), 300000_eur);
    QCOMPARE(r1.bedrag("RoerendeZaken"), 150_eur);
    QCOMPARE(r1.bedrag("Effecten"), 15_eur);
    QCOMPARE(r1.bedrag("OndernemingsvermAandelen"), 1000_eur);
    QCOMPARE(r1.bedrag("TotaalBezittingen"), 301165_eur);
    QCOMPARE(r1.bedrag("Hypotheekschulden"), 201000_eur);
    QCOMPARE(r1.bedrag("Inkomstenbelasting"), 700_eur);
    QCOMPARE(r1.bedrag("TotaalSaldoBezitSchulden"), 99465_eur);
    const Rij r4 = o.saldo(4);
    // 150 of movable goods less the deceased's own 40 in category 2.
    QCOMPARE(r4.bedrag("RoerendeZaken"), 110_eur);
    // 201,000 of mortgage less the 1,000 entered in category 3, which the partner view stores
    // under that category.
    QCOMPARE(r4.bedrag("Hypotheekschulden"), 200000_eur);
    QCOMPARE(r4.bedrag("TotaalSaldoBezitSchulden"), 99465_eur - 40_eur + 1000_eur);

    o.erfgenaam("Kind", 2, 1, 1);
    // The balance rows written above are the input of this stage; a single heir with share 1/1
    // passes the share check.
    QVERIFY(o.module->CalculateBerekening());
    const Rij t = o.totaal();
    QCOMPARE(t.bedrag("SaldoEigenVermogen"), 40_eur);
    QCOMPARE(t.bedrag("HelftSaldoVermogenHGG"), 50212_eur); // 100425 / 2, cut toward zero
    // A reimbursement above the costs raises the net estate.
    QCOMPARE(t.bedrag("SaldoBegrafenisKosten"), -1000_eur);
    // 40 own assets + 50,212 half community + 1,000 from the funeral balance of 5,000 costs less
    // 6,000 reimbursed = 51,252; with no legacies the heirs receive the same amount.
    QCOMPARE(t.bedrag("ZuiverSaldoNalatenschap"), 51252_eur);
    QCOMPARE(t.bedrag("TotaleVerkrijgErfgenamen"), 51252_eur);
}

void TstSuccessieModule::helftGemeenschap_data()
{
    // Positive categories are posted as assets, negative ones as debts of the same category
    // number.
    QTest::addColumn<int>("categorie");
    QTest::addColumn<Currency>("bedrag");
    QTest::addColumn<qint64>("helft");
    // The half is cut toward zero, whatever the sign: 100,001 gives 50,000, and a debt of 1,001
    // gives -500 rather than -501.
    QTest::newRow("positief") << 2 << Currency::fromEuros(100001) << qint64(50000);
    QTest::newRow("negatief naar nul toe") << -5 << Currency::fromEuros(1001) << qint64(-500);
    // 100,000.99995 is still under 100,001.
    QTest::newRow("net onder een hele euro") << 2 << Currency::fromRaw(2000019999) << qint64(100000);
}

// One heir is added so the calculation stage gets past the share check and reaches the halving; on
// failure the joined messages are printed.
void TstSuccessieModule::helftGemeenschap()
{
    QFETCH(int, categorie);
    QFETCH(Currency, bedrag);
    QFETCH(qint64, helft);
    Omgeving o;
    o.zetAlgemeen("GemeenschapVanGoederen", "J");
    // A negative category number means a debt of that category.
    o.voeg(categorie > 0 ? "SucBezittingen" : "SucSchulden", rij({{"Categorie", std::abs(categorie)}, {"Bedrag", QVariant::fromValue<qlonglong>(bedrag.raw())}}));
    o.erfgenaam("Kind", 2, 1, 1);
    QVERIFY(o.module->CalculateSaldo());
    QVERIFY2(o.module->CalculateBerekening(), qPrintable(o.meldingen.teksten().join('|')));
    QCOMPARE(o.totaal().bedrag("HelftSaldoVermogenHGG"), Currency::fromEuros(helft));
}

// Company A has a liquidation value of 150 above its going-concern value of 100; B has only a
// going-concern value.
void TstSuccessieModule::ondernemingswaarden()
{
    Omgeving o;
    o.voeg("SucOndernemingen", rij({{"Naam", "A"}, {"TotaleOndernemingsverm", eur(100)}, {"Boekwaarde", eur(150)},
                                    {"WaardeAandeelOverledene", eur(30)}}));
    o.voeg("SucOndernemingen", rij({{"Naam", "B"}, {"TotaleOndernemingsverm", eur(40)}}));
    o.zetAlgemeen("FicVerAndereVerkrijging", eur(20));
    o.zetAlgemeen("FicVerBedingGemaakt", eur(25));
    // Besides the balance, this stage writes the three FicVer totals back into the header row read
    // just below.
    QVERIFY(o.module->CalculateSaldo());
    const Rij h = o.lees("SucAlgemeen").first();
    // The expected values fit 160 = 100 + 40 + 20 and 215 = 150 + 40 + 25, with A counted at its
    // liquidation value in the second; 55 is then their difference.
    QCOMPARE(h.bedrag("FicVerVergunningAanspraak"), 160_eur);
    QCOMPARE(h.bedrag("FicVerBewaardeRoerendeZak"), 215_eur);
    QCOMPARE(h.bedrag("FicVerSchuldigErkend"), 55_eur);
    // The balance takes the deceased's own share of 30 in company A, not the company totals.
    QCOMPARE(o.saldo(1).bedrag("OndernemingsvermAandelen"), 30_eur);

    // A liquidation value that is not above the going-concern value is refused.
    o.voeg("SucOndernemingen", rij({{"Naam", "C"}, {"TotaleOndernemingsverm", eur(100)}, {"Boekwaarde", eur(100)}}));
    // The refusal text is the last message; the message names the company, here C.
    QVERIFY(!o.module->CalculateSaldo());
    QCOMPARE(o.meldingen.teksten().last(),
             QStringLiteral("De liquidatiewaarde van een onderneming dient alléén ingevuld te worden,\n"
                            "als de liquidatiewaarde groter is dan de goingconcernwaarde.\nBij onderneming C\n"
                            "is dit niet het geval."));
}

void TstSuccessieModule::erfdelenTotaal_data()
{
    // Zero or more pairs; each pair becomes one heir row.
    QTest::addColumn<QList<int>>("delen"); // numerator, denominator pairs
    QTest::addColumn<QString>("melding");
    QTest::newRow("1/2+1/4+1/4") << QList<int>{1, 2, 1, 4, 1, 4} << QString();
    // Shares need not be in lowest terms; 2/4 + 1/2 is accepted.
    QTest::newRow("2/4+1/2") << QList<int>{2, 4, 1, 2} << QString();
    // The texts fit a common denominator built as the least common multiple, never reduced:
    // 1/3+1/3+1/4 is 4+4+3 over 12, and the last row gives 100000*99992 over 100000*99991, numbers
    // above 32 bits.
    QTest::newRow("1/3+1/3+1/4") << QList<int>{1, 3, 1, 3, 1, 4}
                                 << QStringLiteral("Het totaal van de erfdelen is niet gelijk aan 1:\n11 / 12");
    QTest::newRow("1/3+1/5") << QList<int>{1, 3, 1, 5} << QStringLiteral("Het totaal van de erfdelen is niet gelijk aan 1:\n8 / 15");
    // Large denominators stay exact in 64 bits.
    QTest::newRow("groot") << QList<int>{1, 100000, 99999, 100000, 1, 99991}
                           << QStringLiteral("Het totaal van de erfdelen is niet gelijk aan 1:\n9999200000 / 9999100000");
}

void TstSuccessieModule::erfdelenTotaal()
{
    QFETCH(QList<int>, delen);
    QFETCH(QString, melding);
    // The share check runs on plain SuccessieGegevens, without any database.
    SuccessieGegevens g;
    for (qsizetype i = 0; i < delen.size(); i += 2)
        g.erfgenamen.append(rij({{"IsErfgenaam", true}, {"ErfdeelTeller", delen[i]}, {"ErfdeelNoemer", delen[i + 1]}}));
    // A non-heir row with share 5/7 would make every case fail if it were counted, so it shows
    // that rows with IsErfgenaam false are left out.
    g.erfgenamen.append(rij({{"IsErfgenaam", false}, {"ErfdeelTeller", 5}, {"ErfdeelNoemer", 7}}));
    OpnameMeldingen m;
    // Returns true exactly when no message is raised.
    QCOMPARE(SuccessieControles::CheckErfdelenTotaal(g, m), melding.isEmpty());
    // value(0) gives an empty string when there is no message, matching the empty expectation of
    // the passing rows.
    QCOMPARE(m.teksten().value(0), melding);
}

// The first two asset rows hold nothing or only empty text; the third has an amount but no
// category and causes the refusal.
void TstSuccessieModule::legeRijenVerdwijnenOokBijWeigering()
{
    Omgeving o;
    o.voeg("SucBezittingen", rij({}));
    o.voeg("SucBezittingen", rij({{"Omschrijving", ""}}));
    o.voeg("SucBezittingen", rij({{"Bedrag", eur(5)}}));
    o.voeg("SucSchulden", rij({}));
    // The stage refuses, yet the empty rows are removed first and stay removed.
    QVERIFY(!o.module->CalculateSaldo());
    QCOMPARE(o.meldingen.teksten(),
             QStringList{QStringLiteral("Bij een van de bezittingen is geen of een ongeldige categorie ingevuld.")});
    // Only the row with an amount remains.
    QCOMPARE(o.lees("SucBezittingen").size(), 1);
    // The debts were never reached.
    QCOMPARE(o.lees("SucSchulden").size(), 1);
    // The balance is never written when the stage refuses.
    QVERIFY(o.lees("SucSaldo").isEmpty());
}

void TstSuccessieModule::controleTeksten_data()
{
    // A case name that selects the setup in controleTeksten; an empty expected text means both
    // stages pass.
    QTest::addColumn<QString>("geval");
    QTest::addColumn<QString>("melding");
    QTest::newRow("overleden 2014") << "2014" << "De overlijdensdatum ligt niet in 2015\nU dient Quira Advies 2014 te gebruiken.";
    // The trailing digit becomes the recipient's group: group 5 is refused as caregiver, group 2
    // in the next row is accepted.
    QTest::newRow("kleinkind mantelzorger") << "mantelzorg5"
        << "Bij Verkrijger Kind\nis aangegeven dat deze mantelzorger was voor de overledene.\n"
           "Dit is alleen mogelijk voor bloedverwanten in de rechte lijn (1e graad).";
    QTest::newRow("kind mantelzorger") << "mantelzorg2" << "";
    QTest::newRow("gemeenschap zonder J") << "gemeenschap"
        << "Er is geen sprake van een huwelijk op basis van gemeenschap van goederen.\n"
           "In het scherm Saldo dient daarom het Totale vermogen verdeeld te worden\n"
           "tussen Eigen vermogen overledene en diens eventuele Partner.";
    QTest::newRow("eigen vermogen te hoog") << "negatief"
        << "Door de ingegeven bedragen komt het Saldo Huwelijksgoederengemeenschap\n"
           "voor Contant geld op een waarde kleiner dan 0.\nDit is niet toegestaan.";
    QTest::newRow("percentage 0,40 zonder samengesteld") << "perc040" << "";
    QTest::newRow("pensioen zonder code") << "pensioen" << "Bij erfgenaam Kind\nis de PensioenCode niet ingevuld.";
    QTest::newRow("aandelen ongelijk") << "aandelen"
        << "Het totaal van de bij de verkrijgers opgegeven aandelen in\n"
           "Ondernemingsvermogen / AB-aandelen is ongelijk aan het totaal.\n"
           "12.345 is ongelijk aan 0\n"
           "Houdt er rekening mee dat bij een Huwelijksgoederengemeenschap slechts\n"
           "de helft van het opgegeven vermogen tot de nalatenschap behoort.";
}

// A single heir with group 2 and share 1/1 passes the standard checks, so only the setup of the
// case can cause a message.
void TstSuccessieModule::controleTeksten()
{
    QFETCH(QString, geval);
    QFETCH(QString, melding);
    Omgeving o;
    const qint64 kind = o.erfgenaam("Kind", 2, 1, 1);
    auto zetErfgenaam = [&](const char *veld, const QVariant &v) {
        Rij d;
        d.zetRowid(kind);
        d.zet(QString::fromLatin1(veld), v);
        Database::werkBij(o.db, QStringLiteral("SucErfgenamen"), d);
    };
    // Moves the client's death date into the year before the one the checks expect.
    if (geval == "2014") {
        Rij k;
        k.zetRowid(o.klantNr);
        k.zet(QStringLiteral("Overlijdensdatum"), QDate(2014, 12, 31));
        Database::werkBij(o.db, QStringLiteral("Klanten"), k);
    } else if (geval.startsWith("mantelzorg")) {
        zetErfgenaam("Mantelzorger", true);
        // right(1) turns "mantelzorg5" into group 5 and "mantelzorg2" into group 2.
        zetErfgenaam("Groep", geval.right(1).toInt());
    } else if (geval == "gemeenschap") {
        // A posting while the header from the constructor still says no community of property.
        o.voeg("SucBezittingen", rij({{"Categorie", 2}, {"Bedrag", eur(10)}}));
    } else if (geval == "negatief") {
        // The deceased's own cash of 10 exceeds the community cash, which is nothing, so the
        // community balance for cash drops below zero.
        o.voeg("SucSaldo", rij({{"Categorie", 2}, {"ContantGeld", eur(10)}}));
    } else if (geval == "perc040") {
        // On the scale of the 4 % = 40000 value used in printControle_data, 4000 is the 0.40 % of
        // the row name, given without a compound percentage.
        o.zetAlgemeen("TestamentGemaakt", "J");
        o.zetAlgemeen("LegaatVanVruchtgebr", "J");
        o.zetAlgemeen("PercVruchtgebRentClausule", QVariant::fromValue<qlonglong>(4000));
    } else if (geval == "pensioen") {
        // A pension linked to the heir through NrX with no PensioenCode.
        o.voeg("SucPensioen", rij({{"NrX", kind}, {"PensioenJaarlijks", eur(1000)}}));
    } else if (geval == "aandelen") {
        // The heir claims a share of 12,345 in business assets while the total share is zero.
        zetErfgenaam("BedrijfsopvAandeel", eur(12345));
        zetErfgenaam("BedrijfsopvFacNee", true);
    }
    // Short-circuit: a refused balance skips the calculation stage, and the first message is the
    // one compared.
    const bool ok = o.module->CalculateSaldo() && o.module->CalculateBerekening();
    QCOMPARE(ok, melding.isEmpty());
    QCOMPARE(o.meldingen.teksten().value(0), melding);
}

void TstSuccessieModule::printControle_data()
{
    // Header fields to set on a complete return, recipients added after a complete partner
    // (in this order), and the one error expected ("" = passes).
    QTest::addColumn<QVariantMap>("kop");
    // Maps from field name to value, each turned into one SucErfgenamen row.
    QTest::addColumn<QVariantList>("verkrijgers");
    QTest::addColumn<QString>("melding");

    // A null QVariant; stored through a header key it empties a field that printControle filled.
    const QVariant leeg;
    const QVariant perc = QVariant::fromValue<qlonglong>(40000); // 4 %
    const QDate datum(2010, 5, 1);
    // Each recipient starts named Kind, in group 2 and with a Sofi number, so a row changes only
    // the field it tests.
    auto v = [](std::initializer_list<std::pair<QString, QVariant>> velden) {
        QVariantMap m{{"Naam", "Kind"}, {"Groep", 2}, {"Sofinummer", "111222333"}};
        for (const auto &[k, w] : velden)
            m.insert(k, w);
        return QVariant(m);
    };
    const QString nummer = "Het Erfbelastingnummer dient ingevuld te zijn.\n"
                           "Dit nummer is in te vullen in het scherm \"Vragen - Voorblad\".";
    const QString datumAkte = "Als er een testament gemaakt is dan dient de datum akte ingevuld te zijn.";
    const QString notaris = "Als er een testament gemaakt is dan dient de naam/plaats notaris ingevuld te zijn.";
    const QString afwijkend =
        "Als er geen testament gemaakt is of er is een testament met wettelijke verdeling\r\n"
        "en de nabestaanden spreken een rentepercentage af, dat afwijkt van de wettelijke rente,\r\n"
        "dan dient ook de datum waarop de nabestaanden deze afspraak gemaakt hebben ingevuld te zijn.";
    const QString naam = "Bij een van de Verkrijgers is de Naam niet ingevuld.";
    const QString sofi = "Bij Verkrijger Kind\nis het Sofi-nummer niet ingevuld.";
    const QString partnerSofi = "Bij Verkrijger Kind\nis het Partner Sofi-nummer niet ingevuld.";

    // A complete return with one ordinary recipient raises nothing.
    QTest::newRow("volledig") << QVariantMap{} << QVariantList{v({})} << "";
    // The missing return number is reported before the incomplete will, and only that single
    // message appears.
    QTest::newRow("geen nummer, gaat voor testament")
        << QVariantMap{{"SuccessieNr", leeg}, {"TestamentGemaakt", "J"}} << QVariantList{} << nummer;
    // With a will, a missing deed date is reported before the missing notary.
    QTest::newRow("testament: datum voor notaris") << QVariantMap{{"TestamentGemaakt", "J"}} << QVariantList{} << datumAkte;
    QTest::newRow("testament zonder notaris")
        << QVariantMap{{"TestamentGemaakt", "J"}, {"DatumTestament", datum}} << QVariantList{} << notaris;
    QTest::newRow("testament compleet")
        << QVariantMap{{"TestamentGemaakt", "J"}, {"DatumTestament", datum}, {"NotarisNaamPlaats", "Mr. X, Utrecht"}}
        << QVariantList{} << "";
    QTest::newRow("geen testament, percentage zonder datum")
        << QVariantMap{{"PercVruchtgebRentClausule", perc}} << QVariantList{} << afwijkend;
    // A negative percentage also counts as deviating, so it also needs the agreement date.
    QTest::newRow("negatief percentage telt ook")
        << QVariantMap{{"PercVruchtgebRentClausule", QVariant::fromValue<qlonglong>(-1)}} << QVariantList{} << afwijkend;
    QTest::newRow("geen testament, percentage met datum")
        << QVariantMap{{"PercVruchtgebRentClausule", perc}, {"DatumAfgewekenPercTestm", datum}} << QVariantList{} << "";
    QTest::newRow("wettelijke verdeling, percentage zonder datum")
        << QVariantMap{{"TestamentGemaakt", "J"}, {"DatumTestament", datum}, {"NotarisNaamPlaats", "Mr. X"},
                       {"TestamentWetVerdeling", "J"}, {"PercVruchtgebRentClausule", perc}}
        << QVariantList{} << afwijkend;
    // A will that is neither missing nor a statutory division needs no date for a percentage.
    QTest::newRow("ander testament, percentage zonder datum")
        << QVariantMap{{"TestamentGemaakt", "J"}, {"DatumTestament", datum}, {"NotarisNaamPlaats", "Mr. X"},
                       {"VruchtgebrLangstlevende", "J"}, {"PercVruchtgebRentClausule", perc}}
        << QVariantList{} << "";
    QTest::newRow("naam leeg") << QVariantMap{} << QVariantList{v({{"Naam", ""}})} << naam;
    QTest::newRow("sofinummer leeg") << QVariantMap{} << QVariantList{v({{"Sofinummer", leeg}})} << sofi;
    // Group 6 needs no Sofi number.
    QTest::newRow("groep 6 zonder sofinummer") << QVariantMap{} << QVariantList{v({{"Groep", 6}, {"Sofinummer", leeg}})} << "";
    QTest::newRow("partner zonder sofinummer")
        << QVariantMap{} << QVariantList{v({{"Partner_Naam", "Piet"}})} << partnerSofi;
    QTest::newRow("partner met sofinummer")
        << QVariantMap{} << QVariantList{v({{"Partner_Naam", "Piet"}, {"Partner_Sofinummer", "444555666"}})} << "";
    // The three recipient checks run per recipient, so the first recipient's last problem is
    // reported before a later recipient's first one.
    QTest::newRow("per verkrijger in tabelvolgorde")
        << QVariantMap{} << QVariantList{v({{"Partner_Naam", "Piet"}}), v({{"Naam", leeg}})} << partnerSofi;
    // A group 99 row has no name or Sofi number and still raises nothing, so the estate's own row
    // is not checked.
    QTest::newRow("eigen rij van de nalatenschap overgeslagen")
        << QVariantMap{} << QVariantList{QVariantMap{{"Groep", 99}}} << "";
}

// The return number is set first; only a row's kop can take it away again.
void TstSuccessieModule::printControle()
{
    QFETCH(QVariantMap, kop);
    QFETCH(QVariantList, verkrijgers);
    QFETCH(QString, melding);
    Omgeving o;
    o.zetAlgemeen("SuccessieNr", "51/2015/001");
    for (auto it = kop.cbegin(); it != kop.cend(); ++it)
        o.zetAlgemeen(qPrintable(it.key()), it.value());
    // A complete partner row with group 1 always precedes the recipients from the data.
    o.voeg("SucErfgenamen", rij({{"Naam", "Partner"}, {"Groep", 1}, {"Sofinummer", "123456782"}}));
    for (const QVariant &v : verkrijgers) {
        Rij r;
        const QVariantMap velden = v.toMap();
        for (auto it = velden.cbegin(); it != velden.cend(); ++it)
            r.zet(it.key(), it.value());
        o.voeg("SucErfgenamen", r);
    }
    // Another client's unfinished return never counts.
    const qint64 ander = o.nieuweKlant(rij({{"Achternaam", "Bakker"}}));
    // The other client's header and nameless recipient would fail every recipient check if they
    // were counted.
    o.voeg("SucAlgemeen", Rij(), ander);
    o.voeg("SucErfgenamen", rij({{"Groep", 2}}), ander);

    // Returns true exactly when the input passes; a failure leaves one Fout message of the
    // expected text.
    QCOMPARE(o.module->CheckInvoerVoorPrinten(), melding.isEmpty());
    if (melding.isEmpty()) {
        QVERIFY(o.meldingen.meldingen().isEmpty());
    } else {
        QCOMPARE(o.meldingen.teksten(), QStringList{melding});
        QCOMPARE(o.meldingen.meldingen().first().soort, Meldingen::Soort::Fout);
    }
}

// The shares 1/3 + 1/4 add up to 7/12, so the calculation stage must refuse.
void TstSuccessieModule::weigeringBewaartReset()
{
    Omgeving o;
    const qint64 a = o.erfgenaam("A", 2, 1, 3);
    o.erfgenaam("B", 2, 1, 4);
    Rij d;
    d.zetRowid(a);
    // A stale assessment amount of 999 placed on the first heir before the stages run.
    d.zet(QStringLiteral("TotaalTeBetalen"), eur(999));
    Database::werkBij(o.db, QStringLiteral("SucErfgenamen"), d);
    QVERIFY(o.module->CalculateSaldo());
    QVERIFY(!o.module->CalculateBerekening());
    QCOMPARE(o.meldingen.teksten().last(), QStringLiteral("Het totaal van de erfdelen is niet gelijk aan 1:\n7 / 12"));
    // The assessments were cleared before the shares were refused, and that stays.
    QCOMPARE(o.lees("SucErfgenamen").first().bedrag("TotaalTeBetalen"), Currency());
    // No total row is written when the calculation stage refuses.
    QVERIFY(o.lees("SucTotaal").isEmpty());
}

void TstSuccessieModule::foutSlaatNietsOp()
{
    // A business-succession request while the businesses are worth nothing in total is a fault
    // of the assessment stage: its text is shown and none of its results are stored.
    Omgeving o;
    // The header's shares value and the deceased's own business assets in category 2 are both
    // 10,000.
    o.zetAlgemeen("WaardeABAandelen", eur(10000));
    o.voeg("SucSaldo", rij({{"Categorie", 2}, {"OndernemingsvermAandelen", eur(10000)}}));
    const qint64 kind = o.erfgenaam("Kind", 2, 1, 1);
    Rij d;
    d.zetRowid(kind);
    // The heir asks for business succession on the full 10,000.
    d.zet(QStringLiteral("BedrijfsopvAandeel"), eur(10000));
    d.zet(QStringLiteral("BedrijfsopvFacKwijtsch"), true);
    Database::werkBij(o.db, QStringLiteral("SucErfgenamen"), d);

    QVERIFY(o.module->CalculateSaldo());
    QVERIFY2(o.module->CalculateBerekening(), qPrintable(o.meldingen.teksten().join('|')));
    // The rows as the calculation stage left them, compared after the failing assessment stage.
    const QList<Rij> voor = o.lees("SucErfgenamen");
    QVERIFY(!o.module->CalculateAanslagen());
    QCOMPARE(o.meldingen.meldingen().last().soort, Meldingen::Soort::Fout);
    // The fault text begins with the recipient's name.
    QVERIFY(o.meldingen.teksten().last().startsWith(QStringLiteral("Bij verkrijger Kind\n")));
    const QList<Rij> na = o.lees("SucErfgenamen");
    QCOMPARE(na.size(), voor.size());
    QCOMPARE(na.first().bedrag("Verkrijging"), voor.first().bedrag("Verkrijging"));
    // TotaalVerkrijging was never filled by the calculation stage, and the failing assessment
    // stage stored nothing of its own either.
    QCOMPARE(na.first().bedrag("TotaalVerkrijging"), Currency());
}

void TstSuccessieModule::rijVanDeErvenKomtEnGaat()
{
    Omgeving o;
    // Assets of 100,000 that are all the deceased's own savings, so the community is zero.
    o.voeg("SucBezittingen", rij({{"Categorie", 2}, {"Bedrag", eur(100000)}}));
    o.voeg("SucSaldo", rij({{"Categorie", 2}, {"BankGiroTegoeden", eur(100000)}}));
    o.erfgenaam("Kind", 2, 1, 1);
    // A legacy of 10,000 free of duty, whose tax is borne by the estate.
    const qint64 nicht = o.voeg("SucErfgenamen", rij({{"Naam", "Nicht"}, {"Groep", 7}, {"Geboortedatum", QDate(1980, 1, 1)},
                                                      {"IsLegataris", true}, {"LegaatWaarde", eur(10000)},
                                                      {"LegaatVrijVanRecht", true}}));
    QVERIFY2(o.alleDrie(), qPrintable(o.meldingen.teksten().join('|')));
    QList<Rij> rijen = o.lees("SucErfgenamen");
    QCOMPARE(rijen.size(), 3);
    // The legacy tax of 3,380 is put on the legatee's row.
    QCOMPARE(rijen[1].bedrag("LegaatBelastingVVR"), 3380_eur);
    // The estate's own row is added last, as group 99, named after the deceased.
    QCOMPARE(rijen[2].geheel("Groep"), 99);
    QCOMPARE(rijen[2].tekst("Naam"), QStringLiteral("De erven van Jansen, P. "));
    QCOMPARE(rijen[2].bedrag("TotaalTeBetalen"), 3380_eur);
    // 10,000 legacy + 3,380 tax = 13,380 of legacies; 100,000 - 13,380 = 86,620 for the heirs.
    QCOMPARE(o.totaal().bedrag("TotaalWaardeLegaten"), 13380_eur);
    QCOMPARE(o.totaal().bedrag("TotaleVerkrijgErfgenamen"), 86620_eur);

    // Rerunning keeps the one row; a legacy no longer free of duty removes it.
    QVERIFY(o.alleDrie());
    // Rerunning updates the existing estate row instead of adding a second one.
    QCOMPARE(o.lees("SucErfgenamen").size(), 3);
    Rij d;
    d.zetRowid(nicht);
    d.zet(QStringLiteral("LegaatVrijVanRecht"), false);
    Database::werkBij(o.db, QStringLiteral("SucErfgenamen"), d);
    QVERIFY(o.alleDrie());
    rijen = o.lees("SucErfgenamen");
    // Without a legacy free of duty the estate row is removed and the legatee's tax is cleared.
    QCOMPARE(rijen.size(), 2);
    QCOMPARE(rijen[1].bedrag("LegaatBelastingVVR"), Currency());
}

void TstSuccessieModule::weergavenEnBerekendeVelden()
{
    Omgeving o;
    o.voeg("SucErfgenamen", rij({{"Naam", "Zonder groep"}}));
    o.voeg("SucErfgenamen", rij({{"Naam", "Erven"}, {"Groep", 99}}));
    o.voeg("SucErfgenamen", rij({{"Naam", "Legataris"}, {"Groep", 7}, {"IsLegataris", true}, {"LegaatVrijVanRecht", true}}));
    // The heirs view shows two of these three rows; the assessments view below shows all three.
    QCOMPARE(o.module->rijen(W::TableSucErfgenamen).size(), 2);
    QCOMPARE(o.module->rijen(W::TableSucAanslagen).size(), 3);
    // The legatee whose legacy is free of duty is the first row of the SpecVVR view.
    QCOMPARE(o.module->rijen(W::TableSpecVVR).value(0).tekst("Naam"), QStringLiteral("Legataris"));
    // Another client's rows never show.
    const qint64 ander = o.nieuweKlant(rij({{"Achternaam", "Ander"}}));
    o.voeg("SucErfgenamen", rij({{"Naam", "Van een ander"}}), ander);
    // The other client's row stays out of the view.
    QCOMPARE(o.module->rijen(W::TableSucAanslagen).size(), 3);

    // A share reads as "teller / noemer"; without a numerator the text is empty.
    QCOMPARE(TDataModuleSuccessie::CalcErfdeel(rij({{"ErfdeelTeller", 1}, {"ErfdeelNoemer", 3}})), QStringLiteral("1 / 3"));
    QCOMPARE(TDataModuleSuccessie::CalcErfdeel(rij({{"ErfdeelNoemer", 3}})), QString());
    // An empty denominator reads as empty text, not as 0.
    QCOMPARE(TDataModuleSuccessie::CalcErfdeel(rij({{"ErfdeelTeller", 1}})), QStringLiteral("1 / "));
    // The fictitious acquisitions plus the benefit from a charge: 5 + 7 = 12.
    QCOMPARE(TDataModuleSuccessie::CalcTotaalFictVerLastbev(
                 rij({{"FicVerWrdTotaal", eur(5)}, {"LastbevoordelingWaarde", eur(7)}})),
             12_eur);
    // A legacy that was not accepted counts as zero.
    QCOMPARE(TDataModuleSuccessie::CalcTotaalLegaatLegaatvVrgebr(
                 rij({{"LegaatWaarde", eur(500)}, {"LegaatNietAanvaard", true}})),
             Currency());
    QCOMPARE(TDataModuleSuccessie::CalcTotaalLegaatLegaatvVrgebr(rij({{"LegaatWaarde", eur(500)}})), 500_eur);
}

void TstSuccessieModule::tabelGebeurtenissen()
{
    Omgeving o;
    // The tables are opened before bewaar and closed again at the end.
    o.module->OpenTables();
    // A new balance row is stored under its view's category and the current client.
    Rij eigen = rij({{"Categorie", 3}, {"ContantGeld", eur(5)}});
    // An empty old row means an insert; bewaar fills in the rowid on the Rij it was given.
    QVERIFY(o.module->bewaar(W::TableSucSaldoEigenVermogen, Rij(), eigen));
    QVERIFY(eigen.rowid() != 0);
    Rij partner = rij({{"ContantGeld", eur(6)}});
    QVERIFY(o.module->bewaar(W::TableSucSaldoVermogenPartner, Rij(), partner));
    // The Categorie of 3 passed in is overridden by the view's own category 2, and the partner
    // view stores under category 3.
    QCOMPARE(o.saldo(2).bedrag("ContantGeld"), 5_eur);
    QCOMPARE(o.saldo(3).bedrag("ContantGeld"), 6_eur);
    QCOMPARE(o.saldo(2).geheel("KlantNr"), o.klantNr);

    Rij r = rij({{"FicVerDateSchenkingGedaan", QDate(2015, 1, 2)}});
    // A fully blank mask clears the date.
    TDataModuleSuccessie::TableSucErfgenamenFicVerDateSchenkingGedaanSetText(r, QStringLiteral("  -  -    "));
    QVERIFY(r.isLeeg("FicVerDateSchenkingGedaan"));
    // The text is read in day-month-year order.
    TDataModuleSuccessie::TableSucErfgenamenFicVerDateSchenkingGedaanSetText(r, QStringLiteral("03-04-2015"));
    QCOMPARE(r.datum("FicVerDateSchenkingGedaan"), QDate(2015, 4, 3));
    // A date that does not exist or is half typed is refused; the stored date stays.
    for (const char *fout : {"31-02-2015", "12-03-20  "})
        QVERIFY_THROWS_EXCEPTION(InvoerFout, TDataModuleSuccessie::TableSucErfgenamenFicVerDateSchenkingGedaanSetText(
                                                   r, QString::fromLatin1(fout)));
    // The failed attempts threw InvoerFout before changing r.
    QCOMPARE(r.datum("FicVerDateSchenkingGedaan"), QDate(2015, 4, 3));
    o.module->PostNCloseTables();
    // After PostNCloseTables the module reports itself closed.
    QVERIFY(!o.module->isOpen());
}

void TstSuccessieModule::kopieerPartner()
{
    Omgeving o;
    Rij k;
    k.zetRowid(o.klantNr);
    k.zet(QStringLiteral("Partner_Achternaam"), "de Vries");
    k.zet(QStringLiteral("Partner_Voorletters"), "M.");
    k.zet(QStringLiteral("Partner_Geslacht"), "V");
    k.zet(QStringLiteral("Partner_Sofinummer"), "123456782");
    k.zet(QStringLiteral("Partner_Geboortedatum"), QDate(1945, 1, 1));
    k.zet(QStringLiteral("Straat"), "Dorpsstraat");
    k.zet(QStringLiteral("Huisnummer"), "1");
    k.zet(QStringLiteral("Postcode"), "1234AB");
    k.zet(QStringLiteral("Gehuwd"), true);
    Database::werkBij(o.db, QStringLiteral("Klanten"), k);

    // A client with no rows in any return table has no return.
    QVERIFY(!o.module->ExistAangifte(o.nieuweKlant(rij({{"Achternaam", "Leeg"}}))));
    // The first copy adds the partner; the second finds it already there, returns false and adds
    // no second row.
    QVERIFY(o.module->KopieerPartner());
    QVERIFY(!o.module->KopieerPartner());
    const QList<Rij> rijen = o.lees("SucErfgenamen");
    QCOMPARE(rijen.size(), 1);
    const Rij &p = rijen.first();
    // The name is surname, comma, blank, initials and a trailing blank; the address is street,
    // blank, number and a trailing blank.
    QCOMPARE(p.tekst("Naam"), QStringLiteral("de Vries, M. "));
    QCOMPARE(p.tekst("Adres"), QStringLiteral("Dorpsstraat 1 "));
    QCOMPARE(p.tekst("Postcode"), QStringLiteral("1234AB"));
    QCOMPARE(p.tekst("Geslacht"), QStringLiteral("V"));
    QCOMPARE(p.tekst("Sofinummer"), QStringLiteral("123456782"));
    QCOMPARE(p.datum("Geboortedatum"), QDate(1945, 1, 1));
    QVERIFY(p.waar("IsErfgenaam"));
    // Group 1 because the client is married.
    QCOMPARE(p.geheel("Groep"), 1);

    // An unmarried client's partner with only a birth date: no group, a name of comma and blanks.
    const qint64 tweede = o.nieuweKlant(rij({{"Partner_Geboortedatum", QDate(1950, 2, 2)}}));
    // The module follows the switch of client through the shared HuidigeKlant.
    o.klant.zetKlantNr(tweede);
    QVERIFY(o.module->KopieerPartner());
    const Rij q = Database::lees(o.db, QStringLiteral("SucErfgenamen"), QStringLiteral("KlantNr = :K"), {{"K", tweede}}).first();
    // With only a birth date the name is just the comma and two blanks, and without marriage the
    // group stays empty.
    QCOMPARE(q.tekst("Naam"), QStringLiteral(",  "));
    QVERIFY(q.isLeeg("Groep"));
    // No partner data at all: nothing is copied.
    o.klant.zetKlantNr(o.nieuweKlant(rij({{"Achternaam", "Alleen"}})));
    // Without any partner data KopieerPartner returns false and writes nothing.
    QVERIFY(!o.module->KopieerPartner());
}

void TstSuccessieModule::bestaanEnVerwijderen()
{
    Omgeving o;
    // A client code holding both quote characters; deleting and checking beside this client must
    // still work.
    const qint64 ander = o.nieuweKlant(rij({{"Klantcode", "K\"1'"}}));
    const qint64 a = o.erfgenaam("A", 2, 1, 1);
    const qint64 b = o.voeg("SucErfgenamen", rij({{"Naam", "B"}}), ander);
    o.voeg("SucPensioen", rij({{"NrX", a}, {"PensioenJaarlijks", eur(1)}}));
    o.voeg("SucPensioen", rij({{"NrX", b}, {"PensioenJaarlijks", eur(2)}}));
    o.voeg("SucBezittingen", rij({{"Categorie", 1}}));
    QVERIFY(o.module->ExistAangifte(o.klantNr));
    // The other client has only a recipient row and a pension, with no header, and still counts as
    // having a return.
    QVERIFY(o.module->ExistAangifte(ander));

    // Deleting removes this client's rows from every return table and the pension rows that link
    // by NrX to its recipients.
    QVERIFY(o.module->DeleteAangifte(o.klantNr));
    QVERIFY(!o.module->ExistAangifte(o.klantNr));
    for (const Schema::Tabel &t : Schema::tabellenSuccessie())
        if (t.naam != QStringLiteral("SucPensioen"))
            QCOMPARE(Database::lees(o.db, t.naam, QStringLiteral("KlantNr = :K"), {{"K", o.klantNr}}).size(), 0);
    const QList<Rij> pensioenen = Database::lees(o.db, QStringLiteral("SucPensioen"));
    QCOMPARE(pensioenen.size(), 1);
    // The pension linked to the other client's recipient survives.
    QCOMPARE(pensioenen.first().geheel("NrX"), b);
    QVERIFY(o.module->ExistAangifte(ander));
    QVERIFY(o.meldingen.meldingen().isEmpty());

    // A store that cannot delete reports it and keeps everything.
    QVERIFY(TestOpslag::weiger(o.db, QStringLiteral("SucHuisgenoten"), QStringLiteral("BEFORE DELETE")));
    o.voeg("SucHuisgenoten", rij({{"Naam", "H"}}), ander);
    // The failure is all or nothing: after it, the other client's pension and recipient are still
    // there.
    QVERIFY(!o.module->DeleteAangifte(ander));
    QCOMPARE(o.meldingen.teksten(),
             QStringList{QStringLiteral("Er is iets fout gegaan tijdens het verwijderen van de aangifte erfbelasting.")});
    QCOMPARE(Database::lees(o.db, QStringLiteral("SucPensioen")).size(), 1);
    QCOMPARE(Database::lees(o.db, QStringLiteral("SucErfgenamen")).size(), 1);
}

void TstSuccessieModule::voortgang()
{
    Omgeving o;
    o.erfgenaam("Kind", 2, 1, 1);
    // The first argument of each GaugeCalc signal is a progress value.
    QSignalSpy spy(o.module.get(), &TDataModuleSuccessie::GaugeCalc);
    QVERIFY(o.alleDrie());
    int hoogste = 0;
    for (const auto &a : spy)
        hoogste = std::max(hoogste, a.at(0).toInt());
    // Progress rises above zero during the stages and ends at 0.
    QVERIFY(hoogste > 0);
    QCOMPARE(spy.last().at(0).toInt(), 0);
}

// Stored results are known to belong to the input they were calculated from: a save after the
// calculation (or a stop between saving and calculating) makes them stale until the three stages
// ran again, one after the other.
void TstSuccessieModule::resultatenHorenBijInvoer()
{
    Omgeving o;
    const qint64 bezit = o.voeg("SucBezittingen", rij({{"Categorie", 2}, {"Bedrag", eur(100000)}}));
    const qint64 eigen = o.voeg("SucSaldo", rij({{"Categorie", 2}, {"BankGiroTegoeden", eur(100000)}}));
    const qint64 kind = o.erfgenaam("Kind", 2, 1, 1);
    const qint64 ander = o.nieuweKlant(rij({{"Achternaam", "Bakker"}}));
    auto actueel = [&] { return o.module->ResultatenActueel(o.klantNr); };
    auto werkBij = [&](const char *tabel, qint64 rowid, const char *veld, const QVariant &v) {
        Rij d;
        d.zetRowid(rowid);
        d.zet(QString::fromLatin1(veld), v);
        Database::werkBij(o.db, QString::fromLatin1(tabel), d);
    };
    // Before any calculation nothing is current.
    QVERIFY(!actueel());
    QVERIFY2(o.alleDrie(), qPrintable(o.meldingen.teksten().join('|')));
    QVERIFY(actueel());
    const Currency eerder = o.totaal().bedrag("ZuiverSaldoNalatenschap");

    werkBij("SucBezittingen", bezit, "Bedrag", eur(101000));
    // A changed asset makes the stored results stale at once.
    QVERIFY(!actueel());
    // The deceased's own savings rise by the same 1,000, so the community stays zero and the net
    // estate grows by 1,000.
    werkBij("SucSaldo", eigen, "BankGiroTegoeden", eur(101000));
    // The last stage alone builds on a balance of the old input.
    QVERIFY(o.module->CalculateAanslagen());
    QVERIFY(!actueel());
    QVERIFY2(o.alleDrie(), qPrintable(o.meldingen.teksten().join(u'|')));
    QVERIFY(actueel());
    QCOMPARE(o.totaal().bedrag("ZuiverSaldoNalatenschap"), eerder + 1000_eur);

    // A save that stores the same value, or another client's change, leaves it current; the
    // deceased's own record does not.
    werkBij("SucBezittingen", bezit, "Bedrag", eur(101000));
    werkBij("Klanten", ander, "Achternaam", "Visser");
    QVERIFY(actueel());
    // A change to the deceased's own client record makes them stale.
    werkBij("Klanten", o.klantNr, "Achternaam", "Janssen");
    QVERIFY(!actueel());
    QVERIFY(o.alleDrie());
    QVERIFY(actueel());
    // A recipient removed after the calculation.
    QVERIFY(o.module->VerwijderErfgenaam(kind));
    QVERIFY(!actueel());
    QVERIFY(o.meldingen.meldingen().isEmpty());
}

// A stage the server breaks off for a collision with another workstation is run again; its
// checks speak for the run that counts only.
void TstSuccessieModule::herhaaldeStapMeldtEenmaal()
{
    // Only a server store has a second workstation to collide with.
    if (!TestOpslag::opServer())
        QSKIP("server only: a file's calculation holds the write lock and never collides");
    Omgeving o;
    // A posting while the header says no community of property, which the checks refuse with the
    // expected text.
    o.voeg("SucBezittingen", rij({{"Categorie", 2}, {"Bedrag", eur(10)}}));
    // Every first attempt of a stage collides as it stores its stamp, every second one passes.
    for (const char *sql : {"CREATE SEQUENCE botsing_teller",
                            "CREATE FUNCTION botsing() RETURNS trigger LANGUAGE plpgsql AS $b$ BEGIN "
                            "IF nextval('botsing_teller') % 2 = 1 THEN "
                            "RAISE EXCEPTION 'botsing' USING ERRCODE = '40001'; END IF; RETURN NEW; END $b$",
                            "CREATE TRIGGER botsing BEFORE INSERT ON \"Rekenstempels\" FOR EACH ROW "
                            "EXECUTE FUNCTION botsing()"}) {
        // Installs a sequence, a trigger function and a trigger; SQLSTATE 40001 is PostgreSQL's
        // serialization failure.
        QSqlQuery q(o.db);
        QVERIFY2(q.exec(QString::fromLatin1(sql)), qPrintable(q.lastError().text()));
    }
    // The run stops at the refusal; the first, colliding attempt must leave no message behind.
    QVERIFY(!(o.module->CalculateSaldo() && o.module->CalculateBerekening()));
    // Exactly one message, from the attempt that counts.
    QCOMPARE(o.meldingen.teksten().size(), 1);
    QVERIFY2(o.meldingen.teksten().first().startsWith(QStringLiteral("Er is geen sprake van een huwelijk")),
             qPrintable(o.meldingen.teksten().first()));
}

// Runs the slots without a GUI application.
QTEST_GUILESS_MAIN(TstSuccessieModule)
#include "tst_successiemodule.moc"
