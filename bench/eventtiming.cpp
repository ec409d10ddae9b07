// Event timing against plain transcriptions of the stepping it replaces: the transit
// hits, the year lists, the lunar mansions and the important-day scan. Each part of
// the bench lives in its own eventtiming_<part>_plain.cpp with its plain side, its
// Google Benchmark cases and a report printed after the cases have run: identical
// moments, the ephemeris-call ratio and the time ratio (alternating rounds); the
// goal lines of every part come last.
#include "alternating.h"
#include "eventtiming_reports.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace bench {

std::vector<EventTimingReport>& EventTimingReports() {
    static std::vector<EventTimingReport> reports;
    return reports;
}

std::vector<EventTimingGoal>& EventTimingGoals() {
    static std::vector<EventTimingGoal> goals;
    return goals;
}

}  // namespace bench

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    int failures = 0;
    for (const auto& report : bench::EventTimingReports()) {
        std::printf("\n== %s ==\n", report.name);
        if (!report.run()) ++failures;
    }
    std::printf("\n");
    for (const auto& g : bench::EventTimingGoals()) bench::GoalLine(g.name, g.figure, g.op, g.target, 1);
    return failures == 0 ? 0 : 1;
}
