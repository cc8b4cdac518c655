// The three calculation stages of an inheritance return, on a SQLite file and on a PostgreSQL
// server, each side by side with the floor of the same I/O on the same back end: the same reads
// and the same result rows written, one transaction per stage, without any calculation. Both
// start each iteration from the entered return only.
#include "BenchServer.h"
#include "TijdenReporter.h"
#include "core/HuidigeKlant.h"
#include "core/Meldingen.h"
#include "db/Database.h"
#include "successie/SuccessieGegevens.h"
#include "successie/TDataModuleSuccessie.h"

#include <QCoreApplication>
#include <QHash>
#include <QSet>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <iostream>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>

namespace {

const QStringList ResultaatVelden{
    "Verkrijging", "WaardeVruchtgebrContanteW", "TotaalVerkrijging", "VrijstellingOrg", "VrijstCorrPensioenImp",
    "Vrijstelling", "Belastinggrondslag", "TotaalTeBetalen", "LegaatGrondslagVVR", "LegaatBelastingVVR",
    "FicVerWrdTotaal", "FicVerBelTotaal", "TotaalBerekend", "NietteConsWaarde", "OnbelastGeconsWaarde",
    "OnbelastGeconsBel", "BelastGeconsWaarde", "BelastGeconsBel", "LegaatVrijstellingVVR", "LegaatVVRFictErfdeel",
    "LegaatVVRBelastCombTotaal"};

QVariant eur(qint64 e) { return QVariant::fromValue<qlonglong>(e * 10000); }

struct Aangifte {
    QTemporaryDir map;
    QString verbinding;
    QSqlDatabase db;
    qint64 klantNr = 0;
    SuccessieGegevens resultaat; // the rows after one full run, what the floor writes

    Aangifte(int verkrijgers, bool opServer)
    {
        static int teller = 0;
        verbinding = QStringLiteral("bench-erf-%1").arg(++teller);
        QString fout;
        if (!Database::open(verbinding, opServer ? TestOpslag::nieuwePlaats() : map.path(), true, &fout)
            || !Database::maakSchema(QSqlDatabase::database(verbinding, false), &fout)) {
            std::cerr << "bench: " << fout.toStdString() << "\n";
            std::exit(1);
        }
        db = QSqlDatabase::database(verbinding, false);
        Transactie t(db);
        Rij k;
        k.zet("Achternaam", "Bank");
        k.zet("Geboortedatum", QDate(1940, 1, 1));
        k.zet("Overlijdensdatum", QDate(2015, 5, 5));
        klantNr = Database::voegToe(db, "Klanten", k);
        auto voeg = [&](const char *tabel, Rij r) {
            r.zet("KlantNr", klantNr);
            return Database::voegToe(db, tabel, r);
        };
        Rij h;
        h.zet("GemeenschapVanGoederen", "J");
        h.zet("TestamentGemaakt", "N");
        voeg("SucAlgemeen", h);
        for (int i = 0; i < 200; ++i) {
            Rij r;
            r.zet("Categorie", 1 + i % 12);
            r.zet("Omschrijving", QStringLiteral("Bezitting %1").arg(i));
            r.zet("Bedrag", eur(10000 + i));
            voeg("SucBezittingen", r);
        }
        for (int i = 0; i < 50; ++i) {
            Rij r;
            r.zet("Categorie", 1 + i % 5);
            r.zet("Bedrag", eur(1000 + i));
            voeg("SucSchulden", r);
        }
        for (int i = 0; i < 5; ++i) {
            Rij r;
            r.zet("Naam", QStringLiteral("Onderneming %1").arg(i));
            r.zet("TotaleOndernemingsverm", eur(50000));
            r.zet("WaardeAandeelOverledene", eur(0));
            voeg("SucOndernemingen", r);
        }
        Rij eigen;
        eigen.zet("Categorie", 2);
        voeg("SucSaldo", eigen);
        for (int i = 0; i < verkrijgers; ++i) {
            Rij e;
            e.zet("Naam", QStringLiteral("Verkrijger %1").arg(i));
            e.zet("Groep", i == 0 ? 1 : 2);
            e.zet("Geslacht", "V");
            e.zet("Geboortedatum", QDate(1950 + i % 40, 1, 1));
            e.zet("IsErfgenaam", true);
            e.zet("ErfdeelTeller", 1);
            e.zet("ErfdeelNoemer", verkrijgers);
            const qint64 nr = voeg("SucErfgenamen", e);
            if (i < 2) {
                Rij p;
                p.zet("NrX", nr);
                p.zet("PensioenJaarlijks", eur(12000));
                p.zet("PensioenCode", 1);
                Database::voegToe(db, "SucPensioen", p);
            }
        }
        t.commit();
    }
    ~Aangifte()
    {
        db = QSqlDatabase();
        Database::sluit(verbinding);
    }

    // Back to the entered return: no computed rows or fields.
    void herstel()
    {
        Transactie t(db);
        const QVariantMap p{{"KlantNr", klantNr}};
        Database::voerUit(db, "DELETE FROM \"SucSaldo\" WHERE KlantNr = :KlantNr AND Categorie <> 2", p);
        Database::voerUit(db, "DELETE FROM \"SucTotaal\" WHERE KlantNr = :KlantNr", p);
        Database::voerUit(db, "DELETE FROM \"SucErfgenamen\" WHERE KlantNr = :KlantNr AND Groep = 99", p);
        QStringList leeg;
        for (const QString &v : ResultaatVelden)
            leeg << v + " = NULL";
        Database::voerUit(db, "UPDATE \"SucErfgenamen\" SET " + leeg.join(", ") + " WHERE KlantNr = :KlantNr", p);
        Database::voerUit(db, "UPDATE \"SucSaldo\" SET TotaalBezittingen = NULL, TotaalSchulden = NULL, "
                              "TotaalSaldoBezitSchulden = NULL WHERE KlantNr = :KlantNr", p);
        t.commit();
    }
};

void zetKlant(HuidigeKlant &k, qint64 nr) { k.zetKlantNr(nr); }

const char *const Achterkant[] = {"SQLite", "PostgreSQL"};

// What went wrong in a step, or empty: a benchmark that fails reports it and stops, and the
// program goes on with the next one instead of aborting the whole run.
std::string probeer(const std::function<void()> &stap)
{
    try {
        stap();
        return {};
    } catch (const DatabaseFout &e) {
        return e.tekst().toStdString();
    } catch (const std::exception &e) {
        return e.what();
    }
}

void BM_Berekening(benchmark::State &state)
{
    Aangifte a(int(state.range(0)), state.range(1) != 0);
    state.SetLabel(Achterkant[state.range(1)]);
    OpnameMeldingen m;
    HuidigeKlant k;
    zetKlant(k, a.klantNr);
    TDataModuleSuccessie module(a.db, m, k);
    for (auto _ : state) {
        state.PauseTiming();
        const std::string fout = probeer([&] { a.herstel(); });
        state.ResumeTiming();
        if (!fout.empty()) {
            state.SkipWithError(fout.c_str());
            break;
        }
        const bool ok = module.CalculateSaldo() && module.CalculateBerekening() && module.CalculateAanslagen();
        if (!ok) {
            state.SkipWithError(m.teksten().join(" | ").toStdString().c_str());
            break;
        }
    }
}

// The rows a stage leaves in a table, made from the rows as just read the way the module makes
// them: each read row keeps its row id and the version it was read at and takes the values of
// the finished run; a row the reset removed (a computed row) is new again. Taking the finished
// run's rows themselves would carry their versions of back then, which the next write refuses.
QList<Rij> naWerk(const QList<Rij> &gelezen, const QList<Rij> &doel)
{
    QHash<qint64, const Rij *> eind;
    for (const Rij &r : doel)
        eind.insert(r.rowid(), &r);
    QList<Rij> na;
    QSet<qint64> gedaan;
    for (const Rij &r : gelezen) {
        const Rij *d = eind.value(r.rowid());
        if (!d) {
            na.append(r);
            continue;
        }
        Rij n = r;
        for (const QString &veld : d->velden())
            n.zet(veld, d->waarde(veld));
        na.append(n);
        gedaan.insert(r.rowid());
    }
    for (const Rij &d : doel)
        if (!gedaan.contains(d.rowid())) {
            Rij n = d;
            n.zetRowid(0);
            n.zetVersie(-1);
            na.append(n);
        }
    return na;
}

// The same three loads and the same result rows written as the module writes them (only what
// differs from what was read, with the version it was read at), one transaction per stage.
void BM_Vloer(benchmark::State &state)
{
    Aangifte a(int(state.range(0)), state.range(1) != 0);
    state.SetLabel(Achterkant[state.range(1)]);
    OpnameMeldingen m;
    HuidigeKlant k;
    zetKlant(k, a.klantNr);
    TDataModuleSuccessie module(a.db, m, k);
    if (!(module.CalculateSaldo() && module.CalculateBerekening() && module.CalculateAanslagen())) {
        state.SkipWithError(m.teksten().join(" | ").toStdString().c_str());
        return;
    }
    const SuccessieGegevens eind = module.laad(a.klantNr);
    const QVariantMap nieuw{{"KlantNr", a.klantNr}};

    auto schrijf = [&](const char *tabel, const QList<Rij> &gelezen, const QList<Rij> &doel) {
        QList<Rij> na = naWerk(gelezen, doel);
        Database::schrijfVerschil(a.db, tabel, gelezen, na, nieuw);
    };
    auto kop = [&](const Rij &gelezen) {
        Rij na = naWerk({gelezen}, {eind.algemeen}).first();
        Database::schrijfVerschil(a.db, "SucAlgemeen", gelezen, na, nieuw);
    };
    for (auto _ : state) {
        state.PauseTiming();
        std::string fout = probeer([&] { a.herstel(); });
        state.ResumeTiming();
        if (fout.empty())
            fout = probeer([&] {
                { // balance
                    Transactie t(a.db);
                    const SuccessieGegevens g = module.laad(a.klantNr);
                    schrijf("SucSaldo", g.saldo, eind.saldo);
                    kop(g.algemeen);
                    t.commit();
                }
                { // estate figures
                    Transactie t(a.db);
                    const SuccessieGegevens g = module.laad(a.klantNr);
                    schrijf("SucTotaal", g.totaal, eind.totaal);
                    schrijf("SucErfgenamen", g.erfgenamen, eind.erfgenamen);
                    t.commit();
                }
                { // assessments: read again, everything already in place
                    Transactie t(a.db);
                    const SuccessieGegevens g = module.laad(a.klantNr);
                    schrijf("SucErfgenamen", g.erfgenamen, eind.erfgenamen);
                    kop(g.algemeen);
                    t.commit();
                }
            });
        if (!fout.empty()) {
            state.SkipWithError(fout.c_str());
            break;
        }
    }
}

} // namespace

// Recipients, then the back end (0 SQLite, 1 PostgreSQL).
BENCHMARK(BM_Berekening)->ArgsProduct({{10, 100, 1000}, {0, 1}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Vloer)->ArgsProduct({{10, 100, 1000}, {0, 1}})->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    BenchServer server;
    benchmark::Initialize(&argc, argv);
    TijdenReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // One line per back end and size, for whoever compares runs: the calculation beside its floor.
    std::cout << "\n";
    for (int achterkant : {0, 1})
        for (const char *n : {"10", "100", "1000"}) {
            const std::string naam = std::string("/") + n + "/" + std::to_string(achterkant);
            const double run = reporter.tijd("BM_Berekening" + naam);
            const double vloer = reporter.tijd("BM_Vloer" + naam);
            if (run > 0 && vloer > 0)
                std::printf("ratio %s %s %.1f %.1f %.2f\n", Achterkant[achterkant], n, run * 1e3, vloer * 1e3,
                            run / vloer);
            else
                std::printf("ratio %s %s - - -\n", Achterkant[achterkant], n);
        }
    benchmark::Shutdown();
    return reporter.fouten() == 0 ? 0 : 1;
}
