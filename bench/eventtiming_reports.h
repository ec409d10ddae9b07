#pragma once
// The reports of bench_eventtiming: each part registers one at static start-up
// (a namespace-scope `static const bool registered = (EventTimingReports().push_back
// ({...}), true);`); main prints them in registration order after the benchmark
// cases. run() prints its lines and returns false when the two sides disagree.
#include <functional>
#include <vector>

namespace bench {

struct EventTimingReport {
    const char* name;
    std::function<bool()> run;
};

std::vector<EventTimingReport>& EventTimingReports();

}  // namespace bench
