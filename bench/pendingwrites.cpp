// The start's sweep over the write notes that killed runs left: n notes of a gone
// process, each naming a temporary file beside its target, with a work file of its
// own. The folder is listed once, so the time per note stays flat as n grows
// (Google Benchmark's fit of the complexity reports it: O(N) is the goal, a listing
// per note would show as O(N^2)).
#include "platform/datafolder.h"
#include "platform/leftovers.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// A process id above the system's highest: never a running process.
constexpr qint64 kGonePid = 2147483000;

void Touch(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (f.open(QIODevice::WriteOnly)) f.write(bytes);
}

void LeaveNotes(const QDir& targets, int n) {
    const QDir notes(platform::PendingWritesFolder());
    notes.mkpath(notes.path());
    for (int i = 0; i < n; ++i) {
        const QString target = targets.filePath(QStringLiteral("k%1.csv").arg(i));
        const QString temp = target + QStringLiteral(".AbCdEf");
        const QString note = notes.filePath(QStringLiteral("%1-1-%2").arg(kGonePid).arg(i));
        Touch(temp, "half");
        Touch(note, (target + u'\n' + temp).toUtf8());
        Touch(note + QStringLiteral(".ini"), "work");
    }
}

void BM_SweepPendingWrites(benchmark::State& state) {
    QTemporaryDir home;
    qputenv("VELMAR_HOME", QFile::encodeName(home.path()));
    const QDir targets(home.path());
    const int n = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        LeaveNotes(targets, n);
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
