// RatioReporter: a console reporter that also prints, after the run, the ratio of each
// benchmark to its baseline measured in the same run ("routines / plain loop = 3.2").
// Absolute times depend on the machine; ratios against a plain loop travel. A curve
// ("Name/N" for several N) is fitted as time ~ N^k by least squares on the logarithms:
// k = 1 is linear.
#pragma once

#include <benchmark/benchmark.h>

#include <cmath>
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

    // Prints the fitted exponent of the runs named `prefix/N`, and the time of the
    // largest N as a share of `shareOf` seconds.
    void AddCurve(std::string prefix, double shareOf) { curves_.emplace_back(std::move(prefix), shareOf); }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
        {
            times_[run.benchmark_name()] = run.GetAdjustedRealTime();
            if (run.run_type == Run::RT_Iteration && run.iterations > 0)
                seconds_[run.benchmark_name()] = run.real_accumulated_time / double(run.iterations);
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        for (const auto& [subject, baseline] : ratios_)
        {
            auto s = times_.find(subject);
            auto b = times_.find(baseline);
            if (s != times_.end() && b != times_.end() && b->second > 0.0)
                GetOutputStream() << "ratio " << subject << " / " << baseline << " = " << s->second / b->second << "\n";
        }
        for (const auto& [prefix, shareOf] : curves_)
            PrintCurve(prefix, shareOf);
    }

private:
    void PrintCurve(const std::string& prefix, double shareOf)
    {
        double sx = 0, sy = 0, sxx = 0, sxy = 0, largest = 0, largestSeconds = 0;
        int n = 0;
        for (const auto& [name, seconds] : seconds_)
        {
            if (name.rfind(prefix + "/", 0) != 0 || seconds <= 0.0)
                continue;
            double size = std::stod(name.substr(prefix.size() + 1));
            double x = std::log(size), y = std::log(seconds);
            sx += x, sy += y, sxx += x * x, sxy += x * y, ++n;
            if (size > largest)
                largest = size, largestSeconds = seconds;
        }
        if (n < 2)
            return;
        double exponent = (n * sxy - sx * sy) / (n * sxx - sx * sx);
        GetOutputStream() << "curve " << prefix << ": time ~ N^" << exponent << " over " << n
                          << " sizes; N = " << largest << " takes " << 100.0 * largestSeconds / shareOf << " % of "
                          << shareOf * 1e3 << " ms\n";
    }

    std::vector<std::pair<std::string, double>> curves_;
    std::vector<std::pair<std::string, std::string>> ratios_;
    std::map<std::string, double> times_;
    std::map<std::string, double> seconds_; // wall time per iteration
};

// main() body shared by the bench executables: run everything, then print the ratios.
inline int RunWithRatios(int argc, char** argv, const std::vector<std::pair<std::string, std::string>>& ratios,
                         const std::vector<std::pair<std::string, double>>& curves = {})
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    for (const auto& [subject, baseline] : ratios)
        reporter.AddRatio(subject, baseline);
    for (const auto& [prefix, shareOf] : curves)
        reporter.AddCurve(prefix, shareOf);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
} // namespace zr::bench
