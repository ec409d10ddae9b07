// The start's sweep over the write notes that killed runs left: n notes of a gone
// process, each naming a temporary file beside its target, with a work file of its
// own. The files are put on the disk (sync) before the sweep is timed, as a killed
// run's files are by the time the next start sweeps them: removing a file still in
// the page cache only costs a tenth of that. The folder is listed once, so the time
// per note stays flat as n grows (Google Benchmark's fit of the complexity reports
// it: O(N) is the goal, a listing per note would show as O(N^2)).
#include "platform/datafolder.h"
#include "platform/leftovers.h"

#include "leftnotes.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

void BM_SweepPendingWrites(benchmark::State& state) {
    QTemporaryDir home;
    qputenv("VELMAR_HOME", QFile::encodeName(home.path()));
    const QDir targets(home.path());
    const int n = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        bench::LeaveNotes(QDir(platform::PendingWritesFolder()), targets, n);
        state.ResumeTiming();
        const platform::LeftoverSweep sweep = platform::SweepPendingWrites();
        benchmark::DoNotOptimize(sweep.removed.size());
        if (sweep.removed.size() != 2 * n) state.SkipWithError("the sweep left notes' files behind");
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_SweepPendingWrites)->RangeMultiplier(4)->Range(64, 4096)->Complexity()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
