// The advice calculations that loop: how long a capital lasts with 20 pots over the full 100
// years, rent or buy over 30 years, and the 360-term annuity schedule (both methods). Prints
// each time per call beside its target.
#include "TijdenReporter.h"
#include "advies/AdviesEngines.h"
#include "calculators/Snelberekeningen.h"

#include <benchmark/benchmark.h>
#include <iostream>

namespace {

// Twenty pots of 100 000 euros each, with rates from 0.5 % to 10 % in steps of 0.5 %: the raw
// value is in ten-thousandths, so i = 1 gives 5000 (0.5000) and i = 20 gives 100000 (10.0000).
std::vector<AdviesEngines::Pot> twintigPotten()
{
    std::vector<AdviesEngines::Pot> potten;
    for (int i = 1; i <= 20; ++i) {
        AdviesEngines::Pot p;
        p.bedrag = 100000_eur;
        p.percentage = Currency::fromRaw(i * 5000); // 0.5 % up to 10 %
        // The monthly rate is filled in here from the yearly one, so every pot is complete before
        // the engine sees it.
        p.percmaandsamen = AdviesEngines::MaandPercentage(p.percentage);
        potten.push_back(p);
    }
    return potten;
}

// The same withdrawal goes to the timed runs and to the untimed call in main that prints the years
// and months.
const Currency Opname = 2500_eur;

void BM_HoeLangMiljoen20Potten(benchmark::State &state)
{
    const auto start = twintigPotten();
    for (auto _ : state) {
        // The pots go to the engine by non-const reference, so each iteration starts from a fresh
        // copy; a call that changed them cannot carry its changes into the next one. The copy is
        // part of the timed time.
        auto potten = start;
        benchmark::DoNotOptimize(AdviesEngines::BerekenHoeLangMiljoen(potten, Opname));
    }
}
BENCHMARK(BM_HoeLangMiljoen20Potten)->Unit(benchmark::kMicrosecond);

// Percentages are raw ten-thousandths as well: 21000 is 2.1, 43000 is 4.3 and 25000 is 2.5.
Rij hurenKopen()
{
    Rij r;
    r.zet(QStringLiteral("Looptijd"), 30);
    r.zet(QStringLiteral("HuurPrijsMaand"), 1250_eur);
    r.zet(QStringLiteral("GemVerwInflatie"), Currency::fromRaw(21000));
    r.zet(QStringLiteral("HypotheekBedrag"), 300000_eur);
    r.zet(QStringLiteral("HypotheekPerc"), Currency::fromRaw(43000));
    r.zet(QStringLiteral("WoningKostenAankoop"), 320000_eur);
    r.zet(QStringLiteral("GemVerwStijgOnrGoed"), Currency::fromRaw(25000));
    r.zet(QStringLiteral("GemiddeldeBelastingdruk"), 42_eur);
    r.zet(QStringLiteral("WoningKostenJaar"), 2400_eur);
    return r;
}

void BM_HurenKopen30Jaar(benchmark::State &state)
{
    const Rij start = hurenKopen();
    for (auto _ : state) {
        // The engine writes its results into the row it is given, so each iteration copies the
        // untouched inputs first.
        Rij r = start;
        AdviesEngines::FoutUitkomst uit;
        AdviesEngines::CalcAdvHurenKopen(r, 2015, uit);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_HurenKopen30Jaar)->Unit(benchmark::kMicrosecond);

void BM_Annuiteitenschema360(benchmark::State &state)
{
    // The inputs are the texts a user types, with a decimal comma in the rate, so the time covers
    // reading them as well.
    for (auto _ : state)
        benchmark::DoNotOptimize(Snelberekeningen::BerekenAnnuiteitenLening(
            QStringLiteral("250000"), QStringLiteral("4,5"), QStringLiteral("12"), QStringLiteral("360"),
            QStringLiteral("42")));
}
BENCHMARK(BM_Annuiteitenschema360)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    auto potten = twintigPotten();
    // Computed once, outside any timing, only for the years and months on the summary line.
    const auto uitkomst = AdviesEngines::BerekenHoeLangMiljoen(potten, Opname);
    TijdenReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // tijd gives seconds per call, hence the factor 1e3 for milliseconds. A benchmark left out by
    // a filter shows 0 ms.
    std::cout << "\nhow long it lasts, 20 pots (" << uitkomst.jaren << " years " << uitkomst.maanden
              << " months): " << reporter.tijd("BM_HoeLangMiljoen20Potten") * 1e3 << " ms (target < 1 ms)\n"
              << "rent or buy, 30 years: " << reporter.tijd("BM_HurenKopen30Jaar") * 1e3 << " ms (target < 1 ms)\n"
              << "annuity schedule, 360 terms, both methods: " << reporter.tijd("BM_Annuiteitenschema360") * 1e3
              << " ms (target < 0.2 ms)" << std::endl;
    benchmark::Shutdown();
    return 0;
}
