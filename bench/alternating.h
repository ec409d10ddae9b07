#pragma once
// Timing of two workloads side by side in one process. Each round times a batch of
// one side, then a batch of the other (the order swaps every round, so neither side
// always runs on a warmer cache or a later clock step), and the figures printed are
// medians over the rounds: a slow round caused by another process on the machine
// moves a median far less than a total or a last repetition.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace bench {

// The one way a bench states a goal, so that a reader (or a script) finds every
// goal of every bench by the same words:
//     goal: <name>: <figure> (<op> <target>) met
//     goal: <name>: <figure> (<op> <target>) MISSED
// `op` is "<=" or ">=" (or "<", ">"); the figure is printed with `decimals` places.
// Returns whether the goal was met; a missed goal is a finding, not a failure of the
// run, so benches exit non-zero only when a run fails or two sides disagree.
inline bool GoalLine(const std::string& name, double figure, const char* op, double target, int decimals = 2,
                     const char* unit = "") {
    const std::string o(op);
    const bool met = o == "<=" ? figure <= target
                   : o == ">=" ? figure >= target
                   : o == "<"  ? figure < target
                   : o == ">"  ? figure > target
                               : false;
    std::printf("goal: %s: %.*f%s (%s %.*f%s) %s\n", name.c_str(), decimals, figure, unit, op, decimals, target, unit,
                met ? "met" : "MISSED");
    std::fflush(stdout);
    return met;
}

inline double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

struct AlternatingResult {
    double medianA = 0;      // seconds per call of side A, median over the rounds
    double medianB = 0;      // the same for side B
    double medianRatio = 0;  // median over the rounds of (A time / B time) of that round
};

// batchA(), batchB(): one batch of each side, `calls` calls each.
template <typename A, typename B>
AlternatingResult Alternate(int rounds, int calls, A&& batchA, B&& batchB) {
    using Clock = std::chrono::steady_clock;
    std::vector<double> a, b, ratio;
    auto timeOf = [](auto& f) {
        const auto t0 = Clock::now();
        f();
        return std::chrono::duration<double>(Clock::now() - t0).count();
    };
    // One untimed round of each: first-call costs (file opens, caches) are not a step.
    batchA();
    batchB();
    for (int r = 0; r < rounds; ++r) {
        double ta, tb;
        if (r % 2 == 0) {
            ta = timeOf(batchA);
            tb = timeOf(batchB);
        } else {
            tb = timeOf(batchB);
            ta = timeOf(batchA);
        }
        a.push_back(ta / calls);
        b.push_back(tb / calls);
        ratio.push_back(tb > 0 ? ta / tb : 0);
    }
    return {Median(a), Median(b), Median(ratio)};
}

// The figures of one search run the plain way and ours: how many times fewer library
// calls ours makes, and the medians of the alternating rounds.
struct SearchFigures {
    std::string name;
    double fewerCalls = 0;
    double plainSeconds = 0, fastSeconds = 0;
};

// A goal line per search (at least ten times fewer library calls than the plain
// stepping) and one, named `total`, for the time of all of them together (at least
// ten times faster).
inline void SearchGoalLines(const std::vector<SearchFigures>& figures, const std::string& total) {
    double plain = 0, fast = 0;
    for (const SearchFigures& f : figures) {
        GoalLine(f.name + " calls", f.fewerCalls, ">=", 10.0, 1);
        plain += f.plainSeconds;
        fast += f.fastSeconds;
    }
    GoalLine(total, fast > 0 ? plain / fast : 0.0, ">=", 10.0, 1);
}

}  // namespace bench
