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
        for (const auto &run : runs)
            m_tijd[run.benchmark_name()] = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
        ConsoleReporter::ReportRuns(runs);
    }
    // Seconds per call of the run named `naam`; 0 when it did not run.
    double tijd(const std::string &naam) const
    {
        const auto it = m_tijd.find(naam);
        return it == m_tijd.end() ? 0.0 : it->second;
    }

private:
    std::map<std::string, double> m_tijd;
};
