// The start-up content upgrade of a reference database an earlier build made (its
// text tables holding only the sample rows it shipped, release 0), against what a
// first start does instead: copy the prebuilt reference database into the data
// folder (SeedDataFolder). Each side gets a fresh file every time, prepared outside
// the timing. Google Benchmark times each side alone (BM_UpgradeEarlierFile,
// BM_FirstStartCopy) and the release check of an up-to-date file
// (BM_ReleaseCheckUpToDate); then rounds alternate the two sides in one run and print
// the medians. Goals: the upgrade at most twice the copy and under 150 ms; the
// release check under 1 ms (goal lines `upgrade`, `upgrade/copy`, `release check`).
#include "store/database.h"
#include "store/referencecontent.h"
#include "store/seed.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <vector>

#include "alternating.h"
#include "datafolders.h"

namespace {

constexpr int kRounds = 21;

QTemporaryDir* g_root = nullptr;
QString g_earlier;     // the reference file of an earlier build
QString g_userFile;    // a user database, so that the seeding copies only the reference file
int g_changes = -1;    // rows the upgrade writes; every pass must write the same
bool g_ok = true;

using Clock = std::chrono::steady_clock;
double Since(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

QString FreshFolder() { return bench::FreshFolder(*g_root); }

// A data folder holding the earlier file, opened as a start opens it: then the
// timed upgrade; the seconds it took.
double UpgradeOnce() {
    const QString dir = FreshFolder();
    bench::UseFolder(dir);
    if (!QFile::copy(g_earlier, store::ReferenceDbPath()) || !store::OpenRefDB()) {
        g_ok = false;
        return 0;
    }
    QString error;
    const auto t0 = Clock::now();
    const int changes = store::UpgradeReferenceContent(&error);
    const double s = Since(t0);
    if (changes <= 0 || (g_changes >= 0 && changes != g_changes)) {
        std::fprintf(stderr, "the upgrade wrote %d rows: %s\n", changes, qPrintable(error));
        g_ok = false;
    }
    g_changes = changes;
    store::CloseDBs();
    QDir(dir).removeRecursively();
    return s;
}

// A data folder with its user database and no reference file: the timed seeding
// copies the prebuilt reference database into place.
double CopyOnce() {
    const QString dir = FreshFolder();
    bench::UseFolder(dir);
    if (!QFile::copy(g_userFile, store::UserDbPath())) {
        g_ok = false;
        return 0;
    }
    QString error;
    const auto t0 = Clock::now();
    const bool seeded = store::SeedDataFolder(&error);
    const double s = Since(t0);
    if (!seeded || !QFile::exists(store::ReferenceDbPath())) {
        std::fprintf(stderr, "the first start's copy failed: %s\n", qPrintable(error));
        g_ok = false;
    }
    QDir(dir).removeRecursively();
    return s;
}

void BM_UpgradeEarlierFile(benchmark::State& state) {
    for (auto _ : state) state.SetIterationTime(UpgradeOnce());
    if (!g_ok) state.SkipWithError("the upgrade failed");
}
BENCHMARK(BM_UpgradeEarlierFile)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_FirstStartCopy(benchmark::State& state) {
    for (auto _ : state) state.SetIterationTime(CopyOnce());
    if (!g_ok) state.SkipWithError("the copy failed");
}
BENCHMARK(BM_FirstStartCopy)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

QString g_upToDate;   // a data folder whose reference file is at the shipped release

void BM_ReleaseCheckUpToDate(benchmark::State& state) {
    bench::UseFolder(g_upToDate);
    if (!store::OpenRefDB()) state.SkipWithError("the up-to-date file does not open");
    for (auto _ : state) {
        if (store::UpgradeReferenceContent() != 0) {
            state.SkipWithError("the up-to-date file was written");
            break;
        }
    }
    store::CloseDBs();
}
BENCHMARK(BM_ReleaseCheckUpToDate)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir root;
    if (!root.isValid()) return 2;
    g_root = &root;
    if (!QFile::exists(store::PrebuiltDatabasePath(store::Db::Reference))) {
        std::fprintf(stderr, "the program's prebuilt databases are not linked\n");
        return 1;
    }
    // The earlier file (bench::MakeEarlierReference); the user database and an
    // up-to-date folder come from a first start.
    QString error;
    const QString templates = FreshFolder();
    g_earlier = QDir(templates).filePath(QStringLiteral("earlier.db"));
    g_upToDate = FreshFolder();
    bench::UseFolder(g_upToDate);
    if (!bench::MakeEarlierReference(g_earlier, &error) || !store::SeedDataFolder(&error)) {
        std::fprintf(stderr, "the databases cannot be made: %s\n", qPrintable(error));
        return 1;
    }
    g_userFile = store::UserDbPath();

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("\n");

    std::vector<double> upgrade, copy, ratio;
    UpgradeOnce(), CopyOnce();   // first-call costs are no round
    for (int r = 0; r < kRounds; ++r) {
        double tu, tc;
        if (r % 2 == 0) {
            tu = UpgradeOnce();
            tc = CopyOnce();
        } else {
            tc = CopyOnce();
            tu = UpgradeOnce();
        }
        upgrade.push_back(tu);
        copy.push_back(tc);
        ratio.push_back(tc > 0 ? tu / tc : 0);
    }
    // The release check: many calls on the up-to-date file, the median of batches.
    std::vector<double> check;
    bench::UseFolder(g_upToDate);
    if (!store::OpenRefDB(&error)) g_ok = false;
    for (int r = 0; r < kRounds && g_ok; ++r) {
        constexpr int kCalls = 100;
        const auto t0 = Clock::now();
        for (int i = 0; i < kCalls; ++i)
            if (store::UpgradeReferenceContent() != 0) g_ok = false;
        check.push_back(Since(t0) / kCalls);
    }
    store::CloseDBs();
    if (!g_ok) {
        std::fprintf(stderr, "a pass failed: no figures\n");
        return 1;
    }

    const double tu = bench::Median(upgrade), tc = bench::Median(copy), q = bench::Median(ratio);
    const double tk = bench::Median(check);
    std::printf("start-up content upgrade of an earlier reference file (%d rows written) against the first "
                "start's copy of the prebuilt reference database, medians of %d alternating rounds\n",
                g_changes, kRounds);
    std::printf("upgrade:              %8.1f ms\n", tu * 1e3);
    std::printf("copy:                 %8.1f ms\n", tc * 1e3);
    std::printf("upgrade / copy:       %8.2f\n", q);
    std::printf("release check, up to date: %6.1f us\n", tk * 1e6);
    bench::GoalLine("upgrade", tu * 1e3, "<", 150, 1, " ms");
    bench::GoalLine("upgrade/copy", q, "<=", 2);
    bench::GoalLine("release check", tk * 1e3, "<", 1, 4, " ms");
    return 0;
}
