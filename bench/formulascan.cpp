// One full formula scan over a generated reference table of 32,000 general formulas
// against a chart, compared in the same run with a single pass that only reads the
// same rows from SQLite (the query the scan runs), the median of alternating rounds
// of one run. Goal `scan/read`: the evaluation adds no more than 10% to that read.
#include "alternating.h"
#include "engine/aspects.h"
#include "engine/chartring.h"
#include "engine/chartview.h"
#include "engine/nametables.h"
#include "search/formulascan.h"
#include "store/database.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>
#include <cstdio>

namespace {

constexpr int kFormulas = 32000;
// Shared by both benchmarks and the alternating rounds. BuildTable opens it and main releases it,
// so nothing may read it before BuildTable has returned true.
QSqlDatabase g_db;

// Fails at the first step that goes wrong, and main then stops with exit code 2 before anything is
// timed.
bool BuildTable(const QString& path) {
    QString error;
    g_db = store::OpenFile(path, QStringLiteral("bench_formulascan"), true, &error);
    if (!g_db.isOpen()) return false;
    QSqlQuery q(g_db);
    if (!q.exec(QStringLiteral("CREATE TABLE Formula (cid INTEGER PRIMARY KEY, code1 INTEGER DEFAULT 0, "
                               "code2 INTEGER DEFAULT 0, code3 INTEGER DEFAULT 0, Mean TEXT, Type INTEGER DEFAULT 1)")))
        return false;
    // One transaction around all the inserts; otherwise SQLite would commit each of the 32,000
    // rows on its own, which makes the setup far slower.
    g_db.transaction();
    q.prepare(QStringLiteral("INSERT INTO Formula (cid, code1, code2, code3, Mean, Type) VALUES (?, ?, ?, ?, ?, 1)"));
    const QString mean = QStringLiteral("ความสัมพันธ์ระหว่างชายหญิง การแต่งงาน โชคลาภของครอบครัว");
    for (int cid = 1; cid <= kFormulas; ++cid) {
        // singles, pairs and pictures of factors 0..21 in a fixed mix
        const int a = 1 + cid % 22, b = 1 + (cid / 22) % 22, c = 1 + (cid / 484) % 22;
        // The stored codes run 1..22, which leaves 0 to mark an unused place. For cid 1003, a =
        // 14, b = 2, c = 3 and kind = 3, so the row is the picture (14, 2, 3); cid 1000 has kind 0
        // and keeps only its first code, 11.
        const int kind = cid % 5;   // 0 single, 1..2 pair, 3..4 picture
        // Values bind by position, so these calls must keep the column order of the INSERT.
        q.addBindValue(cid);
        q.addBindValue(a);
        q.addBindValue(kind == 0 ? 0 : b);
        q.addBindValue(kind >= 3 ? c : 0);
        q.addBindValue(mean);
        if (!q.exec()) return false;
    }
    return g_db.commit();
}

engine::ChartState BenchChart() {
    engine::FillNameTables(engine::MutableNames());
    engine::ChartState c;
    engine::InitAspectTables(c);
    engine::ChartView view;
    view.CheckMirror = true;
    uint32_t seed = 12345;   // positions spread by a fixed generator, so that some circuits close
    for (int r = 0; r < 4; ++r) {
        for (int f = 0; f < engine::kFactorCount; ++f) {
            // Unsigned arithmetic wraps by definition, so every run gets the same chart. The shift
            // drops the low bits, which repeat quickly in such a generator; the remainder keeps
            // positions within 0..1295999 arc seconds. The first step gives 3554416254, hence
            // position 924438, about 256.8 degrees.
            seed = seed * 1103515245u + 12345u;
            c.ChartPositions[r][f] = engine::Angle((seed >> 8) % 1296000u);
        }
        // Runs once the ring's positions are all set, since the midpoints derive from them.
        engine::MidpointPass(c, view, r);
    }
    return c;
}

search::FormulaScanOptions BenchOptions() {
    search::FormulaScanOptions o;
    o.CheckMirror = true;
    o.CheckRahu[15] = false;   // every circuit entry and the second pass
    return o;
}

// Chart and options are built outside the loop and stay untimed; the row vector is made afresh
// inside it, as in BM_ReadOnly, so both carry the same allocation cost.
void BM_FormulaScan(benchmark::State& s) {
    const engine::ChartState chart = BenchChart();
    const search::FormulaScanOptions o = BenchOptions();
    for (auto _ : s) {
        std::vector<search::ReferenceFormula> rows;
        search::ReadScanFormulas(g_db, rows, nullptr);
        benchmark::DoNotOptimize(search::ScanFormulaRows(search::ScanKind::ScanFormulas, chart, o, rows));
    }
}
BENCHMARK(BM_FormulaScan)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_ReadOnly(benchmark::State& s) {
    for (auto _ : s) {
        std::vector<search::ReferenceFormula> rows;
        search::ReadScanFormulas(g_db, rows, nullptr);
        benchmark::DoNotOptimize(rows.data());
    }
}
BENCHMARK(BM_ReadOnly)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir root;
    if (!root.isValid() || !BuildTable(root.filePath(QStringLiteral("scan.db")))) {
        std::fprintf(stderr, "could not build the formula table\n");
        return 2;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();

    const engine::ChartState chart = BenchChart();
    const search::FormulaScanOptions o = BenchOptions();
    size_t listed = 0;
    // The first workload reads and evaluates, the second only reads. With a read of 20 ms, the
    // goal of 1.10 allows 22 ms for the whole scan.
    const bench::AlternatingResult r = bench::Alternate(
        30, 1,
        [&] {
            std::vector<search::ReferenceFormula> rows;
            search::ReadScanFormulas(g_db, rows, nullptr);
            listed = search::ScanFormulaRows(search::ScanKind::ScanFormulas, chart, o, rows).rows.size();
        },
        [&] {
            std::vector<search::ReferenceFormula> rows;
            search::ReadScanFormulas(g_db, rows, nullptr);
            benchmark::DoNotOptimize(rows.data());
        });
    std::printf("scan of %d formulas (%zu listed): %.2f ms; read only: %.2f ms (medians)\n", kFormulas, listed,
                r.medianA * 1e3, r.medianB * 1e3);
    benchmark::Shutdown();
    bench::GoalLine("scan/read", r.medianRatio, "<=", 1.10, 3);
    // Order matters: Qt warns that a connection is still in use if removeDatabase runs while a
    // QSqlDatabase handle to it remains, so the global is emptied first. The name must match the
    // one given in BuildTable.
    g_db.close();
    g_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("bench_formulascan"));
    return 0;
}
