#pragma once
// Console output plus, for pairs of benchmarks, the ratio of their fastest repetitions.
#include <cstdio>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

namespace bench {

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
            const double perIteration =
                run.real_accumulated_time / static_cast<double>(run.iterations);
            auto [it, added] = best_.try_emplace(run.run_name.function_name, perIteration);
            if (!added && perIteration < it->second) it->second = perIteration;
        }
    }
    /// Prints ours / bare for the named benchmarks; returns the ratio (0 when either is missing).
    double PrintRatio(const char* what, const std::string& ours, const std::string& bare) const {
        const auto o = best_.find(ours), b = best_.find(bare);
        if (o == best_.end() || b == best_.end()) return 0.0;
        const double ratio = o->second / b->second;
        std::printf("ratio ours/bare, %s: %.3f (%.1f us vs %.1f us, fastest repetition)\n", what,
                    ratio, o->second * 1e6, b->second * 1e6);
        return ratio;
    }

private:
    std::map<std::string, double> best_;
};

/// One "ours against the bare library" pair to print after the run.
struct Comparison {
    const char* what;
    const char* ours;
    const char* bare;
};

/// The whole main() of a comparing benchmark: runs what the command line selects, then prints
/// each pair's ratio.
inline int RunComparing(int argc, char** argv, std::initializer_list<Comparison> pairs) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const Comparison& c : pairs) reporter.PrintRatio(c.what, c.ours, c.bare);
    benchmark::Shutdown();
    return 0;
}

}  // namespace bench
