// Shared plumbing of the benchmark executables.
//
// Every benchmark executable registers Google Benchmark cases, calls runBenchmarks() from its
// own main() and then prints its figures with printMetric(), one line "metric <name> <value>"
// each. A figure is a ratio against a baseline measured in the same run (never a bare time), so
// that it means the same on a busy or an idle machine. scripts/bench.sh runs every executable
// and keeps only the "metric" lines.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>

namespace varn_bench {

// Console output (without colours), and the real time per iteration (nanoseconds) of every
// benchmark, keyed by its function name. With repetitions, the "min" aggregate is kept when the
// benchmark computes one (see withMinimum), else the median: other work on the machine only
// ever adds time, so the fastest repetition is the steadiest figure.
class TimingReporter : public benchmark::ConsoleReporter {
  public:
    // Plain text: the output is read by a script and kept in a log.
    TimingReporter() : ConsoleReporter(OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            int rank = 0;
            if (run.run_type == Run::RT_Iteration)
                rank = 1;
            else if (run.aggregate_name == "median")
                rank = 2;
            else if (run.aggregate_name == "min")
                rank = 3;
            const std::string name = run.run_name.function_name;
            if (rank == 0 || rank < ranks_[name]) continue;
            ranks_[name] = rank;
            times[name] =
                run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e9;
        }
    }

    std::map<std::string, double> times;

  private:
    std::map<std::string, int> ranks_;
};

// Adds the "min" aggregate to a benchmark with repetitions:
//     BENCHMARK(BM_Work)->Repetitions(5)->Apply(varn_bench::withMinimum);
inline void withMinimum(benchmark::internal::Benchmark* benchmark) {
    benchmark->ComputeStatistics("min", [](const std::vector<double>& values) {
        return values.empty() ? 0.0 : *std::min_element(values.begin(), values.end());
    });
}

// Runs the registered benchmarks (command-line options of Google Benchmark apply) and returns
// the time per iteration of each, in nanoseconds, by function name.
inline std::map<std::string, double> runBenchmarks(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    TimingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return reporter.times;
}

// Prints one figure for scripts/bench.sh. A figure whose parts did not run is not printed.
inline void printMetric(const char* name, double value) {
    std::printf("metric %s %.4f\n", name, value);
    std::fflush(stdout);
}

// numerator / denominator, from the times of two benchmarks of this run.
inline void printRatio(const std::map<std::string, double>& times, const char* name,
                       const std::string& numerator, const std::string& denominator) {
    const auto top = times.find(numerator);
    const auto bottom = times.find(denominator);
    if (top == times.end() || bottom == times.end() || bottom->second <= 0) return;
    printMetric(name, top->second / bottom->second);
}

}  // namespace varn_bench
