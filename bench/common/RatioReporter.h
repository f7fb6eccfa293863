// RatioReporter: a console reporter that also prints, after the run, the ratio of each
// benchmark to its baseline measured in the same run ("routines / plain loop = 3.2").
// Absolute times depend on the machine; ratios against a plain loop travel.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace zr::bench
{
class RatioReporter final : public benchmark::ConsoleReporter
{
public:
    // Prints time(subject) / time(baseline); names are benchmark names as reported.
    void AddRatio(std::string subject, std::string baseline)
    {
        ratios_.emplace_back(std::move(subject), std::move(baseline));
    }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            times_[run.benchmark_name()] = run.GetAdjustedRealTime();
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        for (const auto& [subject, baseline] : ratios_)
        {
            auto s = times_.find(subject);
            auto b = times_.find(baseline);
            if (s != times_.end() && b != times_.end() && b->second > 0.0)
                GetOutputStream() << "ratio " << subject << " / " << baseline << " = " << s->second / b->second
                                  << "\n";
        }
    }

private:
    std::vector<std::pair<std::string, std::string>> ratios_;
    std::map<std::string, double> times_;
};

// main() body shared by the bench executables: run everything, then print the ratios.
inline int RunWithRatios(int argc, char** argv, const std::vector<std::pair<std::string, std::string>>& ratios)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    for (const auto& [subject, baseline] : ratios)
        reporter.AddRatio(subject, baseline);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
} // namespace zr::bench
