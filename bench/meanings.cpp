// Meaning lookups as the windows make them (a factor's own row and general meaning,
// midpoints, pictures, reflections, the pair with any third factor), 1,000 in a
// batch: on the reference database a first start makes from the shipped sources
// (every shipped meaning) against the same on the fixture database of the 14 sample
// rows. Google Benchmark times each side alone (BM_LookupsShipped,
// BM_LookupsFixture); then rounds alternate the two sides in one run (the database
// is switched outside the timing) and print the medians. Goals: the shipped
// database under 50 µs a lookup (`shipped lookup`, the codes index) and at most 1.5
// times the fixture (`shipped/fixture`).
#include "store/database.h"
#include "store/lookups.h"
#include "store/seed.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <vector>

#include "alternating.h"

namespace {

constexpr int kLookups = 1000;
constexpr int kRounds = 31;

QString g_shipped, g_fixture;

bool Use(const QString& folder) {
    store::CloseDBs();
    store::SetUserDbPath(QDir(folder).filePath(QLatin1String(store::kUserDbFile)));
    return store::OpenRefDB();
}

// One batch; the number of lookups that found a text.
int Lookups() {
    int found = 0;
    for (int i = 0; i < kLookups; ++i) {
        // Main factors AR..PL (codes 1..14), every combination in turn.
        const int a = i % 14 + 1, b = (i / 14) % 14 + 1, c = (i / 196) % 14 + 1;
        QString text;
        switch (i % 6) {
        case 0: text = store::LookupFormulaMeaning(0, a, 0, 0); break;     // own row
        case 1: text = store::LookupFormulaMeaning(3, a, 0, 0); break;     // general meaning
        case 2: text = store::LookupFormulaMeaning(1, a, b, 0); break;     // midpoint
        case 3: text = store::LookupFormulaMeaning(2, a, b, c); break;     // picture
        case 4: text = store::LookupFormulaMeaning(2, 1, 1, c); break;     // reflection
        default: text = store::LookupFormulaMeaning(4, a, b, b); break;    // the pair, any code3
        }
        found += text.isEmpty() ? 0 : 1;
    }
    return found;
}

void BM_LookupsShipped(benchmark::State& state) {
    if (!Use(g_shipped)) state.SkipWithError("the shipped database does not open");
    for (auto _ : state) benchmark::DoNotOptimize(Lookups());
    state.SetItemsProcessed(state.iterations() * kLookups);
}
BENCHMARK(BM_LookupsShipped)->Unit(benchmark::kMillisecond);

void BM_LookupsFixture(benchmark::State& state) {
    if (!Use(g_fixture)) state.SkipWithError("the fixture database does not open");
    for (auto _ : state) benchmark::DoNotOptimize(Lookups());
    state.SetItemsProcessed(state.iterations() * kLookups);
}
BENCHMARK(BM_LookupsFixture)->Unit(benchmark::kMillisecond);

double TimeOf(const QString& folder) {
    Use(folder);
    const auto t0 = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(Lookups());
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir root;
    if (!root.isValid()) return 2;
    g_shipped = QDir(root.path()).filePath(QStringLiteral("shipped"));
    g_fixture = QDir(root.path()).filePath(QStringLiteral("fixture"));
    QString error;
    store::SetUserDbPath(QDir(g_shipped).filePath(QLatin1String(store::kUserDbFile)));
    if (!store::SeedDataFolderFrom(store::ProgramSourceRoots(), &error) ||
        !store::CreateFixtureDatabases(g_fixture, &error)) {
        std::fprintf(stderr, "the databases cannot be built: %s\n", qPrintable(error));
        return 1;
    }
    // Both files as a start leaves them: the schema upgrade (the codes index) run.
    for (const QString& folder : {g_shipped, g_fixture}) {
        store::CloseDBs();
        store::SetUserDbPath(QDir(folder).filePath(QLatin1String(store::kUserDbFile)));
        if (!store::OpenUserDB(&error) || !store::OpenRefDB(&error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
        store::UpgradeSchema();
    }
    Use(g_shipped);
    const int foundShipped = Lookups();
    Use(g_fixture);
    const int foundFixture = Lookups();

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("\n");

    std::vector<double> shipped, fixture, ratio;
    TimeOf(g_shipped), TimeOf(g_fixture);   // first-call costs are no round
    for (int r = 0; r < kRounds; ++r) {
        double ts, tf;
        if (r % 2 == 0) {
            ts = TimeOf(g_shipped);
            tf = TimeOf(g_fixture);
        } else {
            tf = TimeOf(g_fixture);
            ts = TimeOf(g_shipped);
        }
        shipped.push_back(ts / kLookups);
        fixture.push_back(tf / kLookups);
        ratio.push_back(tf > 0 ? ts / tf : 0);
    }
    store::CloseDBs();
    std::printf("meaning lookups as the windows make them, %d a batch, medians of %d alternating rounds\n", kLookups,
                kRounds);
    std::printf("found: shipped database %d of %d, fixture %d of %d\n", foundShipped, kLookups, foundFixture, kLookups);
    std::printf("shipped database (all meanings):   %8.2f us a lookup\n", bench::Median(shipped) * 1e6);
    std::printf("fixture database (14 sample rows): %8.2f us a lookup\n", bench::Median(fixture) * 1e6);
    std::printf("shipped / fixture:                 %8.3f\n", bench::Median(ratio));
    bench::GoalLine("shipped lookup", bench::Median(shipped) * 1e6, "<", 50, 2, " us");
    bench::GoalLine("shipped/fixture", bench::Median(ratio), "<=", 1.5, 3);
    return 0;
}
