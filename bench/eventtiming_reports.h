#pragma once
// The reports of bench_eventtiming: each part registers one at static start-up
// (a namespace-scope `static const bool registered = (EventTimingReports().push_back
// ({...}), true);`); main prints them in registration order after the benchmark
// cases. run() prints its lines and returns false when the two sides disagree; the
// goals it reads go to EventTimingGoals, which main prints last as goal lines.
#include <functional>
#include <string>
#include <vector>

namespace bench {

struct EventTimingReport {
    const char* name;
    std::function<bool()> run;
};

std::vector<EventTimingReport>& EventTimingReports();

// A goal read by a report, printed by main with bench::GoalLine after every report.
struct EventTimingGoal {
    std::string name;
    double figure;
    const char* op;
    double target;
};
std::vector<EventTimingGoal>& EventTimingGoals();

// The two goals of a search against its plain stepping: at least 10x fewer
// ephemeris calls and at least 5x less time.
inline void AddCallAndTimeGoals(const std::string& name, double callRatio, double timeRatio) {
    EventTimingGoals().push_back({name + " calls", callRatio, ">=", 10});
    EventTimingGoals().push_back({name + " time", timeRatio, ">=", 5});
}

}  // namespace bench
