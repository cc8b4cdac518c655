// The compound-percentage search: the step-by-step reference against the search the program
// uses, for a 50-year term at 9.9 %. Prints both times and their ratio.
#include "LiteralOvereenkomendeRente.h"
#include "TijdenReporter.h"
#include "fiscal/Fiscaal.h"

#include <benchmark/benchmark.h>
#include <iostream>

namespace {

const Currency Percentage = Currency::fromRaw(99000); // 9.9

void BM_Stapsgewijs(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(literalOvereenkomendeRente(50, Percentage));
}
// Fixed at three iterations, which gives this run the name "BM_Stapsgewijs/iterations:3" that main
// looks up.
BENCHMARK(BM_Stapsgewijs)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Snel(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(Fiscaal::BerekenOvereenkomendeRente(50, Percentage));
}
BENCHMARK(BM_Snel)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    // Both searches must return the same value before anything is timed, so a ratio is only
    // printed for searches that agree.
    if (Fiscaal::BerekenOvereenkomendeRente(50, Percentage) != literalOvereenkomendeRente(50, Percentage)) {
        std::cerr << "the two searches disagree\n";
        return 1;
    }
    TijdenReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The reporter's times are taken as seconds: they are scaled by 1e3 for ms and by 1e6 for µs,
    // and the ratio is cut to a whole number.
    const double literal = reporter.tijd("BM_Stapsgewijs/iterations:3");
    const double snel = reporter.tijd("BM_Snel");
    // Requiring both times to be positive keeps the ratio from dividing by zero.
    if (literal > 0 && snel > 0)
        std::cout << "\nstep by step " << literal * 1e3 << " ms, search " << snel * 1e6 << " us, ratio "
                  << static_cast<long>(literal / snel) << "x" << std::endl;
    benchmark::Shutdown();
    return 0;
}
