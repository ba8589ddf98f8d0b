#pragma once
// Support of the primitives' benchmarks: reproducible noise, and a console
// reporter that keeps the least CPU time of each benchmark over its
// repetitions (the measure least disturbed by other work on the machine) and
// prints own/reference ratios at the end. Benchmarks are registered with
// Repeated(), and found again by "<name>/<argument>".

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace bench {

// Uniform noise in [-1, 1) from a fixed seed.
inline std::vector<double> Noise(std::size_t count)
{
    std::mt19937_64 rng(42);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    std::vector<double> v(count);
    for (auto& x : v) {
        x = u(rng);
    }
    return v;
}

inline benchmark::internal::Benchmark* Repeated(benchmark::internal::Benchmark* b)
{
    return b->Repetitions(5)->DisplayAggregatesOnly()->ComputeStatistics(
        "min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });
}

struct RatioRow {
    std::string label;
    std::string own, reference; // "<name>/<argument>"
    double perUnit = 1;         // divides both times (ns per sample, ...)
};

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "min") {
                ns_[run.run_name.function_name + "/" + run.run_name.args] = run.GetAdjustedCPUTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void PrintRatios(const char* ownTitle, const char* referenceTitle, const std::vector<RatioRow>& rows) const
    {
        std::printf("\n%-24s %14s %14s %10s\n", "", ownTitle, referenceTitle, "ratio");
        for (const RatioRow& row : rows) {
            const auto own = ns_.find(row.own), reference = ns_.find(row.reference);
            if (own == ns_.end() || reference == ns_.end()) {
                continue;
            }
            std::printf("%-24s %14.2f %14.2f %10.2f\n", row.label.c_str(), own->second / row.perUnit,
                        reference->second / row.perUnit, own->second / reference->second);
        }
    }

private:
    std::map<std::string, double> ns_;
};

} // namespace bench
