// The advice module on a real database: the record of a year comes into being once, stamped
// with its year; a stopped calculation keeps what it had and says so; last year's averaging and
// annuity records are imported year by year with the conflicts refused.
#include "advies/AdviesGegevens.h"
#include "advies/AdviesModule.h"
#include "advies/lijfrente/Lijfrente.h"
#include "advies/middeling/Middeling.h"
#include "db/Aliassen.h"
#include "db/Database.h"

#include "TestOpslag.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString Verslag2012Niet2013 = QStringLiteral(
    "Klaar met importeren.\nGeïmporteerd: de middelingsgegevens van 2012.\n"
    "Niet geïmporteerd: 2013, want voor dat jaar zijn al gegevens aanwezig.");

Rij rij(std::initializer_list<std::pair<const char *, QVariant>> velden)
{
    Rij r;
    for (const auto &[naam, waarde] : velden)
        r.zet(QString::fromLatin1(naam), waarde);
    return r;
}

QVariant euro(qint64 e) { return QVariant::fromValue<qlonglong>(e * Currency::Scale); }

} // namespace

class TstAdviesModule : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void recordVanHetJaar();
    void openPostSluit();
    void middelingInEenKeerBewaard();
    void gestopteBerekening();
    void herhaaldeBerekeningMeldtEenmaal();
    void middelingImporteren();
    void lijfrenteImporteren();
    void importOpKlantcode();
    void vorigJaarOnbereikbaar();
    void andereWerkplekGaatVoor();

private:
    QSqlDatabase db() { return QSqlDatabase::database(QStringLiteral("tst")); }
    QList<Rij> lees(const QString &tabel) { return Database::lees(db(), tabel, {}, {}, QStringLiteral("Nr")); }
    // Last year's database of this program, made from the real schema.
    void maakVorigJaar(const std::function<void(QSqlDatabase)> &vul);

    QTemporaryDir m_config, m_map;
    OpnameMeldingen m;
    AdviesModule::Klant klant;
};

void TstAdviesModule::initTestCase()
{
    QVERIFY(m_config.isValid() && m_map.isValid());
    qputenv("XDG_CONFIG_HOME", m_config.path().toLocal8Bit());
}

void TstAdviesModule::init()
{
    QDir(m_map.path()).removeRecursively();
    QDir().mkpath(m_map.path());
    Aliassen::zetPad(Aliassen::VorigJaar, m_map.path());
    QString fout;
    QVERIFY2(Database::open(QStringLiteral("tst"), TestOpslag::nieuwePlaats(), true, &fout), qPrintable(fout));
    QVERIFY2(Database::maakSchema(db(), &fout), qPrintable(fout));
    // The client whose records the calculators keep; records are only ever stored for a client
    // that is in the store.
    QCOMPARE(Database::voegToe(db(), QStringLiteral("Klanten"), rij({{"Achternaam", "Jansen"}})), 1);
    m.wis();
    klant = {};
    klant.klantNr = 1;
    klant.geboortedatum = QDate(1960, 3, 1);
    klant.geslacht = QStringLiteral("M");
    klant.klantNrVorigJaar = 5;
}

void TstAdviesModule::cleanup()
{
    Database::sluit(QStringLiteral("tst"));
}

void TstAdviesModule::maakVorigJaar(const std::function<void(QSqlDatabase)> &vul)
{
    const QString naam = QStringLiteral("vorigjaar");
    QString fout;
    QVERIFY2(Database::open(naam, m_map.path(), true, &fout), qPrintable(fout));
    QVERIFY2(Database::maakSchema(QSqlDatabase::database(naam), &fout), qPrintable(fout));
    vul(QSqlDatabase::database(naam));
    Database::sluit(naam);
    QFile::rename(QDir(m_map.path()).filePath(Database::BestandsNaam), Aliassen::databaseBestand(Aliassen::VorigJaar));
}

void TstAdviesModule::recordVanHetJaar()
{
    // Another year's record and another client's record stay as they are.
    Database::voegToe(db(), QStringLiteral("WaardePU"), rij({{"KlantNr", 1}, {"Jaar", 2013}, {"Code", 3},
                                                             {"JaarlijkseUitkering", euro(100)}}));
    Database::voegToe(db(), QStringLiteral("WaardePU"), rij({{"KlantNr", 2}, {"Jaar", 2014}, {"Code", 3}}));

    AdviesModule::Waarde w;
    QVERIFY(AdviesModule::CalcWaardePU(db(), klant, 2014, m, w));
    QVERIFY(AdviesModule::CalcWaardePU(db(), klant, 2014, m, w));
    const QList<Rij> rijen = lees(QStringLiteral("WaardePU"));
    QCOMPARE(rijen.size(), 3);
    QCOMPARE(rijen[2].geheel(QStringLiteral("KlantNr")), 1);
    QCOMPARE(rijen[2].geheel(QStringLiteral("Jaar")), 2014);
    QVERIFY(rijen[2].isLeeg(QStringLiteral("Code")));
    QCOMPARE(rijen[0].bedrag(QStringLiteral("WaardePU")), Currency());
    QCOMPARE(w.rec.rowid(), rijen[2].rowid());

    // Two records of one year: the first is worked on.
    Database::voegToe(db(), QStringLiteral("WaardePU"), rij({{"KlantNr", 1}, {"Jaar", 2014}, {"Code", 3},
                                                             {"JaarlijkseUitkering", euro(10)}}));
    Database::werkBij(db(), QStringLiteral("WaardePU"), [&] {
        Rij r = rijen[2];
        r.zet(QStringLiteral("Code"), 3);
        r.zet(QStringLiteral("JaarlijkseUitkering"), 1000_eur);
        return r;
    }());
    QVERIFY(AdviesModule::CalcWaardePU(db(), klant, 2014, m, w));
    const QList<Rij> na = lees(QStringLiteral("WaardePU"));
    QCOMPARE(na[2].bedrag(QStringLiteral("WaardePU")), 24000_eur);
    QVERIFY(na[3].isLeeg(QStringLiteral("WaardePU")));
    QVERIFY(m.meldingen().isEmpty());
}

void TstAdviesModule::openPostSluit()
{
    AdviesGegevens g(db(), 1);
    g.OpenTablesWaardePU();
    QVERIFY(g.WaardePU.rijen().isEmpty());
    g.PostTablesWaardePU(); // nothing in edit state: nothing written
    QVERIFY(lees(QStringLiteral("WaardePU")).isEmpty());

    // A value typed in 2014 and not yet posted goes to 2014 when the year changes; the new
    // year's (empty) view is shown.
    g.WaardePU.bewerk().zet(QStringLiteral("Code"), 3);
    g.CloseTablesWaardePU();
    g.WaardePUJaar = 2015;
    g.OpenTablesWaardePU();
    QVERIFY(g.WaardePU.rijen().isEmpty());
    QList<Rij> rijen = lees(QStringLiteral("WaardePU"));
    QCOMPARE(rijen.size(), 1);
    QCOMPARE(rijen[0].geheel(QStringLiteral("Jaar")), 2014);
    QCOMPARE(rijen[0].geheel(QStringLiteral("KlantNr")), 1);
    QCOMPARE(rijen[0].geheel(QStringLiteral("Code")), 3);

    // The averaging views: each stamped with its own year, the total with the third.
    MiddelingGegevens mg(db());
    mg.periode = 0;
    mg.open(1);
    for (int k = 0; k < 3; ++k)
        mg.jaarWeergave(k).bewerk().zet(QStringLiteral("InkomenBox1"), 1000_eur);
    mg.totaal().bewerk();
    mg.post();
    rijen = lees(QStringLiteral("Middeling"));
    QCOMPARE(rijen.size(), 3);
    QCOMPARE(rijen[0].geheel(QStringLiteral("Jaar")), 2001);
    QCOMPARE(rijen[2].geheel(QStringLiteral("Jaar")), 2003);
    QCOMPARE(lees(QStringLiteral("MiddelingTotaal")).first().geheel(QStringLiteral("Jaar")), 2003);
    // Posting again updates the same records; the computed tax taken over as levied.
    mg.jaarWeergave(1).bewerk().zet(QStringLiteral("InkomenBox1"), 2000_eur);
    mg.sluit();
    AdviesModule::Middeling m1;
    mg.reken(klant, m, m1);
    mg.open(1);
    mg.overnemenBinnenland(2);
    mg.sluit();
    rijen = lees(QStringLiteral("Middeling"));
    QCOMPARE(rijen.size(), 3);
    QCOMPARE(rijen[1].bedrag(QStringLiteral("InkomenBox1")), 2000_eur);
    QCOMPARE(rijen[1].bedrag(QStringLiteral("BelastingGeheven")), 647_eur); // 2002: 32.35 % of 2000
    QVERIFY(rijen[0].isLeeg(QStringLiteral("BelastingGeheven")));

    // Pots carry no year; the used order is by yearly rate.
    g.OpenTablesAdvMiljoen();
    g.AdvAlgemeen.bewerk().zet(QStringLiteral("OpnameMaand"), 500_eur);
    g.AdvMiljoen.voegToe().zet(QStringLiteral("PercentageJaar"), 5_eur);
    g.AdvMiljoen.voegToe().zet(QStringLiteral("PercentageJaar"), 3_eur);
    g.PostTablesAdvMiljoen();
    const QList<Rij> potten = g.PottenOpVolgorde();
    QCOMPARE(potten.size(), 2);
    QCOMPARE(potten[0].bedrag(QStringLiteral("PercentageJaar")), 3_eur);
    QCOMPARE(lees(QStringLiteral("AdvAlgemeen")).first().bedrag(QStringLiteral("OpnameMaand")), 500_eur);
}

// The three years of a period and their total are stored together: a refusal of the last leaves
// none of them stored, and the edits wait in the views.
void TstAdviesModule::middelingInEenKeerBewaard()
{
    QVERIFY(TestOpslag::weiger(db(), QStringLiteral("MiddelingTotaal"), QStringLiteral("BEFORE INSERT")));
    MiddelingGegevens g(db());
    g.periode = 0;
    g.open(1);
    for (int k = 0; k < 3; ++k)
        g.jaarWeergave(k).bewerk().zet(QStringLiteral("InkomenBox1"), 1000_eur);
    g.totaal().bewerk();
    QVERIFY_THROWS_EXCEPTION(DatabaseFout, g.post());
    QVERIFY(lees(QStringLiteral("Middeling")).isEmpty());
    QVERIFY(g.jaarWeergave(0).inBewerking() && g.totaal().inBewerking());
}

void TstAdviesModule::gestopteBerekening()
{
    // Twelve months of the highest rent an amount can hold leave the range of an amount: the
    // calculation stops with its message, the results it had set (all 0) are written, the
    // rest of the record stays as typed.
    Database::voegToe(db(), QStringLiteral("AdvHurenKopen"),
                      rij({{"KlantNr", 1}, {"Jaar", 2015}, {"Looptijd", 10}, {"HuurPrijsMaand", euro(90000000000000)},
                           {"TotHuurPrijs", euro(5)}, {"TotWoningWinst", euro(7)}}));
    AdviesModule::MetFout uit;
    QVERIFY(!AdviesModule::CalcAdvHurenKopen(db(), klant, 2015, m, uit));
    QCOMPARE(m.teksten(),
             QStringList{QStringLiteral("De berekening is gestopt: een uitkomst valt buiten het bereik van een bedrag.")});
    QCOMPARE(m.meldingen().first().soort, Meldingen::Soort::Fout);
    const Rij r = lees(QStringLiteral("AdvHurenKopen")).first();
    QCOMPARE(r.bedrag(QStringLiteral("TotHuurPrijs")), Currency());
    QCOMPARE(r.bedrag(QStringLiteral("TotWoningWinst")), Currency());
    QCOMPARE(r.geheel(QStringLiteral("Looptijd")), 10);
    QCOMPARE(r.bedrag(QStringLiteral("HuurPrijsMaand")), Currency::fromEuros(90000000000000));
}

// A calculation the server breaks off for a collision with another workstation is run again;
// its messages are those of the run that counts, each shown once.
void TstAdviesModule::herhaaldeBerekeningMeldtEenmaal()
{
    if (!TestOpslag::opServer())
        QSKIP("server only: a file's calculation holds the write lock and never collides");
    Database::voegToe(db(), QStringLiteral("AdvAutoZaak"),
                      rij({{"KlantNr", 1}, {"Jaar", 2015}, {"GemiddeldeBelastingdruk", euro(40)}, {"BrandstofVerbruik", euro(15)},
                           {"BrandstofPrijs", euro(1)}, {"CatalogusWaarde", euro(30000)}, {"ZakBijtellingPerc", euro(25)},
                           {"ZakLeasePrijsMaand", euro(500)}, {"KilometersTotaal", 1000}, {"KilometersZakelijk", 5000}}));
    // Every first attempt collides as it stores the record, every second one passes.
    for (const char *sql : {"CREATE SEQUENCE botsing_teller",
                            "CREATE FUNCTION botsing() RETURNS trigger LANGUAGE plpgsql AS $b$ BEGIN "
                            "IF nextval('botsing_teller') % 2 = 1 THEN "
                            "RAISE EXCEPTION 'botsing' USING ERRCODE = '40001'; END IF; RETURN NEW; END $b$",
                            "CREATE TRIGGER botsing BEFORE UPDATE ON \"AdvAutoZaak\" FOR EACH ROW "
                            "EXECUTE FUNCTION botsing()"})
        Database::voerUit(db(), QString::fromLatin1(sql));
    AdviesModule::MetFout uit;
    AdviesModule::CalcAdvAutoZaak(db(), klant, 2015, m, uit);
    QCOMPARE(Database::waarde(db(), QStringLiteral("SELECT last_value FROM botsing_teller")).toInt(), 2);
    QCOMPARE(m.teksten(), QStringList{QStringLiteral("Aantal zakelijke kilometers kan niet groter zijn dan het totaal "
                                                     "aantal kilometers.\nZakelijke kilometers wordt nu op 0 gezet.")});
    QCOMPARE(lees(QStringLiteral("AdvAutoZaak")).first().geheel(QStringLiteral("KilometersZakelijk")), 0);
}

void TstAdviesModule::middelingImporteren()
{
    maakVorigJaar([](QSqlDatabase v) {
        const QString T = QStringLiteral("Middeling");
        Database::voegToe(v, T, rij({{"KlantNr", 5}, {"Jaar", 2013}, {"InkomenBox1", euro(41000)}}));
        Database::voegToe(v, T, rij({{"KlantNr", 5}, {"Jaar", 2012}, {"InkomenBox1", euro(40000)},
                                     {"BelastingGeheven", euro(12000)}, {"ReedsGemiddeld", true}}));
        Database::voegToe(v, T, rij({{"KlantNr", 6}, {"Jaar", 2011}, {"InkomenBox1", euro(99)}}));
    });
    const QString T = QStringLiteral("Middeling");
    // 2012 holds only a record left empty by a window: it goes. 2013 holds amounts: refused.
    // Amounts that add up to 0 are amounts too.
    Database::voegToe(db(), T, rij({{"KlantNr", 1}, {"Jaar", 2012}, {"InkomenBox1", euro(0)}}));
    Database::voegToe(db(), T, rij({{"KlantNr", 1}, {"Jaar", 2013}, {"InkomenBox1", euro(500)},
                                    {"BelastingGeheven", euro(-500)}}));
    Database::voegToe(db(), T, rij({{"KlantNr", 2}, {"Jaar", 2012}}));

    // What came in and what did not, in one message.
    QVERIFY(AdviesModule::ImporteerMiddelingUitQuiraAdviesV(db(), klant, m));
    QCOMPARE(m.teksten(), QStringList{Verslag2012Niet2013});
    QCOMPARE(m.meldingen().first().soort, Meldingen::Soort::Waarschuwing);
    const QList<Rij> rijen = Database::lees(db(), T, QStringLiteral("KlantNr = 1"), {}, QStringLiteral("Jaar"));
    QCOMPARE(rijen.size(), 2);
    QCOMPARE(rijen[0].geheel(QStringLiteral("Jaar")), 2012);
    QCOMPARE(rijen[0].bedrag(QStringLiteral("InkomenBox1")), 40000_eur);
    QCOMPARE(rijen[0].bedrag(QStringLiteral("BelastingGeheven")), 12000_eur);
    QCOMPARE(rijen[0].waar(QStringLiteral("ReedsGemiddeld")), true);
    QCOMPARE(rijen[1].bedrag(QStringLiteral("InkomenBox1")), 500_eur);
    QCOMPARE(Database::lees(db(), T, QStringLiteral("KlantNr = 2")).size(), 1);
}

void TstAdviesModule::lijfrenteImporteren()
{
    maakVorigJaar([](QSqlDatabase v) {
        Database::voegToe(v, QStringLiteral("Lijfrente"),
                          rij({{"KlantNr", 5}, {"Jaar", 2014}, {"PersoonlijkInkomen", euro(55000)},
                               {"SoortLijfrente", QStringLiteral("\"")}}));
    });
    QVERIFY(AdviesModule::ImporteerLijfrenteUitQuiraAdviesV(db(), klant, m));
    QCOMPARE(m.teksten(), QStringList{QStringLiteral("Klaar met importeren.\nGeïmporteerd: de lijfrentegegevens van 2014.")});
    m.wis();
    const Rij r = lees(QStringLiteral("Lijfrente")).first();
    QCOMPARE(r.geheel(QStringLiteral("KlantNr")), 1);
    QCOMPARE(r.bedrag(QStringLiteral("PersoonlijkInkomen")), 55000_eur);
    QCOMPARE(r.tekst(QStringLiteral("SoortLijfrente")), QStringLiteral("\""));

    // The same year again: refused, and said so.
    QVERIFY(AdviesModule::ImporteerLijfrenteUitQuiraAdviesV(db(), klant, m));
    QCOMPARE(m.teksten(), QStringList{QStringLiteral("Er zijn geen lijfrentegegevens geïmporteerd.\nNiet geïmporteerd: 2014, "
                                                     "want voor dat jaar zijn al gegevens aanwezig.")});
}

// A client typed in anew (no number kept from last year) is found by his code; a client who
// is not there at all hears that nothing was imported.
void TstAdviesModule::importOpKlantcode()
{
    maakVorigJaar([](QSqlDatabase v) {
        Database::voegToe(v, QStringLiteral("Klanten"), rij({{"Klantnr", 7}, {"Klantcode", "JANSEN"}}));
        Database::voegToe(v, QStringLiteral("Middeling"), rij({{"KlantNr", 7}, {"Jaar", 2014}, {"InkomenBox1", euro(30000)}}));
    });
    klant.klantNrVorigJaar.reset();
    klant.klantcode = QStringLiteral("jansen");
    QVERIFY(AdviesModule::ImporteerMiddelingUitQuiraAdviesV(db(), klant, m));
    QCOMPARE(m.teksten(), QStringList{QStringLiteral("Klaar met importeren.\nGeïmporteerd: de middelingsgegevens van 2014.")});
    QCOMPARE(lees(QStringLiteral("Middeling")).first().bedrag(QStringLiteral("InkomenBox1")), 30000_eur);

    m.wis();
    klant.klantcode = QStringLiteral("ONBEKEND");
    QVERIFY(AdviesModule::ImporteerMiddelingUitQuiraAdviesV(db(), klant, m));
    QCOMPARE(m.teksten(), QStringList{QStringLiteral("Deze klant is niet gevonden in Quira Advies van vorig jaar (niet op "
                                                     "klantnummer en niet op klantcode). Er is niets geïmporteerd.")});
    QCOMPARE(lees(QStringLiteral("Middeling")).size(), 1);
}

void TstAdviesModule::vorigJaarOnbereikbaar()
{
    QVERIFY(!AdviesModule::ImporteerMiddelingUitQuiraAdviesV(db(), klant, m));
    QCOMPARE(m.teksten(), QStringList{QStringLiteral("Er is iets misgegaan tijdens het openen van de\nverbinding met de "
                                                     "Quira Advies 2014 Database.")});
    QVERIFY(lees(QStringLiteral("Middeling")).isEmpty());
}

void TstAdviesModule::andereWerkplekGaatVoor()
{
    // Two connections on one file stand for two workstations with the same calculator open.
    // The later post stores nothing and its view holds what the other stored.
    QTemporaryDir map;
    QString fout;
    QVERIFY2(Database::open(QStringLiteral("a1"), map.path(), true, &fout), qPrintable(fout));
    QVERIFY2(Database::open(QStringLiteral("a2"), map.path(), false, &fout), qPrintable(fout));
    QSqlDatabase een = QSqlDatabase::database(QStringLiteral("a1")), twee = QSqlDatabase::database(QStringLiteral("a2"));
    QVERIFY2(Database::maakSchema(een, &fout), qPrintable(fout));
    Database::voegToe(een, QStringLiteral("WaardePU"), rij({{"KlantNr", 1}, {"Jaar", 2014}, {"Code", 3}}));
    {
        AdviesGegevens hier(een, 1), daar(twee, 1);
        hier.OpenTablesWaardePU();
        daar.OpenTablesWaardePU();
        daar.WaardePU.bewerk().zet(QStringLiteral("Code"), 4);
        daar.PostTablesWaardePU();

        hier.WaardePU.bewerk().zet(QStringLiteral("JaarlijkseUitkering"), 100_eur);
        QVERIFY_THROWS_EXCEPTION(GewijzigdFout, hier.PostTablesWaardePU());
        QCOMPARE(hier.WaardePU.rijen().size(), 1);
        QCOMPARE(hier.WaardePU.rijen().first().geheel(QStringLiteral("Code")), 4);
        QVERIFY(hier.WaardePU.rijen().first().isLeeg(QStringLiteral("JaarlijkseUitkering")));
        QVERIFY(!hier.WaardePU.inBewerking());

        // Typed again on the newest state, it is stored beside the other's change.
        hier.WaardePU.bewerk().zet(QStringLiteral("JaarlijkseUitkering"), 100_eur);
        hier.PostTablesWaardePU();
        const Rij nu = Database::lees(twee, QStringLiteral("WaardePU")).first();
        QCOMPARE(nu.geheel(QStringLiteral("Code")), 4);
        QCOMPARE(nu.bedrag(QStringLiteral("JaarlijkseUitkering")), 100_eur);
    }
    een = twee = QSqlDatabase();
    Database::sluit(QStringLiteral("a1"));
    Database::sluit(QStringLiteral("a2"));
}

QTEST_GUILESS_MAIN(TstAdviesModule)
#include "tst_adviesmodule.moc"
