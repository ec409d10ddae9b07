// The start's sweep over the write notes that killed runs left: n notes of a gone
// process, each naming a temporary file beside its target, with a work file of its
// own. The files are put on the disk (sync) before the sweep is timed, as a killed
// run's files are by the time the next start sweeps them: removing a file still in
// the page cache only costs a tenth of that. The folder is listed once, so the time
// per note stays flat as n grows (Google Benchmark's fit of the complexity reports
// it: O(N) is the goal, a listing per note would show as O(N^2)). The goal line: the
// time per note at 4,096 notes at most 1.5 times that at 64 (medians of the timed
// sweeps of each size), which a sweep that grows faster than its notes misses.
#include "platform/datafolder.h"
#include "platform/leftovers.h"

#include "leftnotes.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <vector>

#include "alternating.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

constexpr int kFewest = 64, kMost = 4096;
// Seconds of each timed sweep, by its number of notes.
std::map<int, std::vector<double>> g_sweeps;

void BM_SweepPendingWrites(benchmark::State& state) {
    QTemporaryDir home;
    qputenv("VELMAR_HOME", QFile::encodeName(home.path()));
    const QDir targets(home.path());
    const int n = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        bench::LeaveNotes(QDir(platform::PendingWritesFolder()), targets, n);
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        const platform::LeftoverSweep sweep = platform::SweepPendingWrites();
        g_sweeps[n].push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
        benchmark::DoNotOptimize(sweep.removed.size());
        if (sweep.removed.size() != 2 * n) state.SkipWithError("the sweep left notes' files behind");
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_SweepPendingWrites)->RangeMultiplier(4)->Range(kFewest, kMost)->Complexity()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (g_sweeps[kFewest].empty() || g_sweeps[kMost].empty()) {
        std::printf("the sweeps of %d and %d notes did not both run: no goal measured\n", kFewest, kMost);
        return 0;
    }
    const double fewest = bench::Median(g_sweeps[kFewest]) / kFewest, most = bench::Median(g_sweeps[kMost]) / kMost;
    std::printf("time per note, medians of the timed sweeps: %.1f us at %d notes (%zu sweeps), %.1f us at %d (%zu)\n",
                fewest * 1e6, kFewest, g_sweeps[kFewest].size(), most * 1e6, kMost, g_sweeps[kMost].size());
    bench::GoalLine("time per note at 4096 notes over that at 64, files on the disk", most / fewest, "<=", 1.5);
    return 0;
}
