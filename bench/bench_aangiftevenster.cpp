// The inheritance return window on a file database with 30 recipients and 300 assets: opening
// it, and changing to the page "Aanslag" (which recalculates the whole return), each side by side
// with its floor in the same run: the same reads of every view for opening, and the same three
// calculation stages plus those reads for the page change, without any window. The program makes
// the window once and shows it again for every return, so the timed opening is a showing after
// the first one; the first one is reported as eerste_ms. Counters per opening or page change:
// verf (paint events of the window's widgets), vlak (painted area in windows) and heel (how often
// the window was painted all over).
#include "TijdenReporter.h"
#include "clients/TDataModuleAdvies.h"
#include "core/HuidigeKlant.h"
#include "core/Meldingen.h"
#include "db/Database.h"
#include "successie/TDataModuleSuccessie.h"
#include "successievenster/TFormAangifteSuccessie.h"
#include "widgets/Verfteller.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTabWidget>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <vector>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_TOGGLE_COLLECT
#endif

namespace {

// Under callgrind --collect-atstart=no, only the timed parts are counted: each loop turns
// collecting on where the timer runs and off where it pauses.
struct Teller {
    Teller() { CALLGRIND_TOGGLE_COLLECT; }
    ~Teller() { CALLGRIND_TOGGLE_COLLECT; }
};

using W = TDataModuleSuccessie::Weergave;

QVariant eur(qint64 e) { return QVariant::fromValue<qlonglong>(e * 10000); }

struct Aangifte {
    QTemporaryDir map;
    QString verbinding;
    QSqlDatabase db;
    OpnameMeldingen meldingen;
    HuidigeKlant klant;
    std::unique_ptr<TDataModuleAdvies> advies;
    std::unique_ptr<TDataModuleSuccessie> dm;

    Aangifte()
    {
        static int teller = 0;
        verbinding = QStringLiteral("bench-venster-%1").arg(++teller);
        QString fout;
        Database::open(verbinding, map.path(), true, &fout);
        db = QSqlDatabase::database(verbinding, false);
        Database::maakSchema(db, &fout);
        Transactie t(db);
        Rij k;
        k.zet("Klantcode", "B1");
        k.zet("Achternaam", "Bank");
        k.zet("Geboortedatum", QDate(1940, 1, 1));
        k.zet("Overlijdensdatum", QDate(2015, 5, 5));
        k.zet("Gehuwd", true);
        const qint64 nr = Database::voegToe(db, "Klanten", k);
        auto voeg = [&](const char *tabel, Rij r) {
            r.zet("KlantNr", nr);
            return Database::voegToe(db, tabel, r);
        };
        Rij h;
        h.zet("SuccessieNr", "E1");
        h.zet("GemeenschapVanGoederen", "J");
        h.zet("TestamentGemaakt", "N");
        voeg("SucAlgemeen", h);
        for (int i = 0; i < 300; ++i) {
            Rij r;
            r.zet("Categorie", 1 + i % 12);
            r.zet("Omschrijving", QStringLiteral("Bezitting %1").arg(i));
            r.zet("Bedrag", eur(10000 + i));
            voeg("SucBezittingen", r);
        }
        for (int i = 0; i < 20; ++i) {
            Rij r;
            r.zet("Categorie", 1 + i % 5);
            r.zet("Omschrijving", QStringLiteral("Schuld %1").arg(i));
            r.zet("Bedrag", eur(1000 + i));
            voeg("SucSchulden", r);
        }
        for (int i = 0; i < 30; ++i) {
            Rij e;
            e.zet("Naam", QStringLiteral("Verkrijger %1").arg(i));
            e.zet("Groep", i == 0 ? 1 : 2);
            e.zet("Geslacht", "V");
            e.zet("Geboortedatum", QDate(1950 + i % 40, 1, 1));
            e.zet("IsErfgenaam", true);
            e.zet("ErfdeelTeller", 1);
            e.zet("ErfdeelNoemer", 30);
            voeg("SucErfgenamen", e);
        }
        t.commit();
        klant.zetKlantNr(nr);
        advies = std::make_unique<TDataModuleAdvies>(db, klant);
        dm = std::make_unique<TDataModuleSuccessie>(db, meldingen, klant);
    }
    ~Aangifte()
    {
        dm.reset();
        advies.reset();
        db = QSqlDatabase();
        Database::sluit(verbinding);
    }
    // What the window reads to show the return: every view it shows, once, kept until the next
    // read as the window keeps the rows it shows (the old ones go first, as there).
    void leesWeergaven()
    {
        for (W w : TDataModuleSuccessie::alleWeergaven())
            if (w != W::TableSucPensioen && w != W::TableSpecVVR) {
                QList<Rij> &rijen = gelezen[w];
                rijen.clear();
                rijen = dm->rijen(w);
                benchmark::DoNotOptimize(rijen);
            }
    }
    std::map<W, QList<Rij>> gelezen;
};

// The paint events of the window and its widgets, the painted area in windows and how often
// the window was painted all over, for one more run of `stap` after the timed ones: the counter
// watches every event of the application, which would weigh on the timed runs.
void telVerf(benchmark::State &state, QWidget *venster, const std::function<void()> &voor,
             const std::function<void()> &stap)
{
    voor();
    Verfteller verf(venster);
    stap();
    state.counters["verf"] = verf.verfbeurten();
    state.counters["vlak"] = verf.oppervlak();
    state.counters["heel"] = verf.heleVenster();
}

void BM_VensterOpenen(benchmark::State &state)
{
    Aangifte a;
    TFormAangifteSuccessie venster(*a.dm, *a.advies, a.meldingen);
    auto openen = [&] {
        venster.show();
        QApplication::processEvents();
    };
    auto sluiten = [&] {
        venster.close();
        QApplication::processEvents();
    };
    // The first opening also lays out and styles every widget once, which the program does
    // once per session: it is shown on its own, and the timed openings are the ones after it.
    QElapsedTimer eerste;
    eerste.start();
    openen();
    state.counters["eerste_ms"] = eerste.nsecsElapsed() / 1e6;
    sluiten();
    for (auto _ : state) {
        {
            Teller t;
            openen();
        }
        state.PauseTiming();
        sluiten();
        state.ResumeTiming();
    }
    telVerf(state, &venster, [] {}, openen);
    sluiten();
    if (!a.meldingen.teksten().isEmpty())
        state.SkipWithError(a.meldingen.teksten().join(" | ").toStdString().c_str());
}

void BM_VensterOpenenVloer(benchmark::State &state)
{
    Aangifte a;
    auto openen = [&] {
        a.dm->OpenTables();
        a.dm->KopieerPartner();
        // Opening also reads the deceased, for the name and the marriage questions.
        benchmark::DoNotOptimize(a.advies->HuidigeKlantRij());
        a.leesWeergaven();
        a.dm->PostNCloseTables();
    };
    openen(); // as the window's first opening, untimed
    for (auto _ : state) {
        Teller t;
        openen();
    }
}

void BM_NaarAanslag(benchmark::State &state)
{
    Aangifte a;
    TFormAangifteSuccessie venster(*a.dm, *a.advies, a.meldingen);
    venster.show();
    QApplication::processEvents();
    auto naar = [&](TFormAangifteSuccessie::Pagina p) {
        venster.PageControlMain->setCurrentIndex(p);
        QApplication::processEvents();
    };
    // The first calculation also makes the assessment rows and lays the page out: untimed,
    // as in the floor.
    naar(TFormAangifteSuccessie::Aanslag);
    for (auto _ : state) {
        state.PauseTiming();
        naar(TFormAangifteSuccessie::Vragen);
        state.ResumeTiming();
        Teller t;
        naar(TFormAangifteSuccessie::Aanslag);
    }
    telVerf(
        state, &venster, [&] { naar(TFormAangifteSuccessie::Vragen); }, [&] { naar(TFormAangifteSuccessie::Aanslag); });
    venster.close();
    if (!a.meldingen.teksten().isEmpty())
        state.SkipWithError(a.meldingen.teksten().join(" | ").toStdString().c_str());
}

void BM_NaarAanslagVloer(benchmark::State &state)
{
    Aangifte a;
    a.dm->OpenTables();
    auto rekenen = [&] {
        const bool ok = a.dm->CalculateSaldo() && a.dm->CalculateBerekening() && a.dm->CalculateAanslagen();
        benchmark::DoNotOptimize(ok);
        a.leesWeergaven();
    };
    rekenen(); // the first calculation, untimed as in the window
    for (auto _ : state) {
        Teller t;
        rekenen();
    }
    if (!a.meldingen.teksten().isEmpty())
        state.SkipWithError(a.meldingen.teksten().join(" | ").toStdString().c_str());
}

} // namespace

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // A fixed number of iterations (--iteraties=N) makes runs comparable under an instruction
    // counter such as callgrind: the difference between N and M iterations is the cost of N-M.
    int iteraties = 0;
    bool herhalingen = false;
    for (int i = 1; i < argc; ++i) {
        if (qstrncmp(argv[i], "--iteraties=", 12) == 0)
            iteraties = std::atoi(argv[i] + 12);
        if (qstrncmp(argv[i], "--benchmark_repetitions", 23) == 0)
            herhalingen = true;
    }
    // Unless told otherwise, each benchmark runs five times, the four in a random order, and
    // the ratios take the medians: a machine shared with builds changes speed from one second
    // to the next, and this way the window and its floor meet the same weather.
    std::vector<char *> argumenten(argv, argv + argc);
    char verweven[] = "--benchmark_enable_random_interleaving=true";
    const bool standaard = iteraties == 0 && !herhalingen;
    if (standaard)
        argumenten.push_back(verweven);
    argc = int(argumenten.size());
    argv = argumenten.data();
    QApplication app(argc, argv);
    const std::pair<const char *, void (*)(benchmark::State &)> alle[] = {
        {"BM_VensterOpenen", BM_VensterOpenen},
        {"BM_VensterOpenenVloer", BM_VensterOpenenVloer},
        {"BM_NaarAanslag", BM_NaarAanslag},
        {"BM_NaarAanslagVloer", BM_NaarAanslagVloer}};
    for (const auto &[naam, f] : alle) {
        auto *b = benchmark::RegisterBenchmark(naam, f)->Unit(benchmark::kMillisecond);
        if (iteraties > 0)
            b->Iterations(iteraties);
        if (standaard)
            b->Repetitions(5)->ReportAggregatesOnly(true);
    }
    benchmark::Initialize(&argc, argv);
    TijdenReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::cout << "\n30 recipients, 300 assets   window   floor   ratio\n";
    for (const char *n : {"BM_VensterOpenen", "BM_NaarAanslag"}) {
        const double venster = reporter.tijd(n);
        const double vloer = reporter.tijd(std::string(n) + "Vloer");
        if (venster > 0 && vloer > 0)
            std::cout << n << "   " << venster * 1e3 << " ms   " << vloer * 1e3 << " ms   " << venster / vloer << "\n";
    }
    benchmark::Shutdown();
    return 0;
}
