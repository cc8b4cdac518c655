#pragma once

#include <benchmark/benchmark.h>
#include <map>
#include <string>

// Shows the usual console table and keeps every run's time per call, so a program can print
// ratios from this one run rather than from runs on different days.
class TijdenReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const auto &run : runs) {
            if (run.error_occurred)
                ++m_fouten;
            const double t = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            m_tijd[run.benchmark_name()] = t;
            // Also under the bare function name, so a fixed iteration count does not change it;
            // with repetitions the median stands for them all.
            if (run.run_type == Run::RT_Iteration)
                m_tijd.emplace(run.run_name.function_name, t);
            else if (run.aggregate_name == "median")
                m_tijd[run.run_name.function_name] = t;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    // Seconds per call of the run named `naam`; 0 when it did not run.
    double tijd(const std::string &naam) const
    {
        const auto it = m_tijd.find(naam);
        return it == m_tijd.end() ? 0.0 : it->second;
    }

    // How many runs stopped with an error: the program then ends with a failure, after the others.
    int fouten() const { return m_fouten; }

private:
    std::map<std::string, double> m_tijd;
    int m_fouten = 0;
};
