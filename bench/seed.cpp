// The first start: both databases built from the shipped sources into an empty
// data folder (SeedDataFolder), the time a new user waits before the splash.
// Printed: the median over the repetitions, and against a build that commits each
// schema statement on its own and inserts the rows through the Qt layer, one bound
// value and one statement execution at a time (as the seeding did before), the
// median ratio of rounds that time both alternately (goal `seeding`: at most 0.7).
// Both sides write the same rows (every root of the program, as ProgramSourceRoots
// lists them); the program checks that first.
#include "store/database.h"
#include "store/schema.h"
#include "store/seed.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <vector>

#include "alternating.h"
#include "datafolders.h"

namespace {

QTemporaryDir* g_root = nullptr;
std::vector<double> g_ms;

QString FreshFolder() { return bench::FreshFolder(*g_root); }

bool SeedInto(const QString& dir) {
    store::SetUserDbPath(QDir(dir).filePath(QLatin1String(store::kUserDbFile)));
    return store::SeedDataFolder();
}

// Kept only here: every schema statement committed on its own, then the rows in one
// transaction through QSqlQuery, value by value.
bool SeedPerStatement(const QString& dir) {
    bool ok = true;
    for (store::Db which : {store::Db::User, store::Db::Reference}) {
        const QString path = QDir(dir).filePath(QLatin1String(which == store::Db::User ? store::kUserDbFile
                                                                                        : store::kReferenceDbFile));
        {
            QSqlDatabase db = store::OpenFile(path, QStringLiteral("bench_per_statement"), true);
            QSqlQuery q(db);
            for (const QString& sql : store::BaseSchema(which)) ok = q.exec(sql) && ok;
            for (const store::UpgradeStatement& s : store::UpgradeStatements())
                if (s.db == which) ok = q.exec(s.sql) && ok;
            db.transaction();
            // The same sources as the seeding: the program's roots in their order.
            for (const QString& root : store::ProgramSourceRoots()) {
                const QString folder =
                    root + (which == store::Db::User ? QStringLiteral("/user") : QStringLiteral("/reference"));
                for (const QString& file :
                     QDir(folder).entryList({QStringLiteral("*.tsv")}, QDir::Files, QDir::Name)) {
                    store::TableSource src;
                    if (!store::ReadTableSource(QDir(folder).filePath(file), src)) return false;
                    QStringList marks;
                    for (int i = 0; i < src.columns.size(); ++i) marks << QStringLiteral("?");
                    QSqlQuery ins(db);
                    ins.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                    .arg(src.table, src.columns.join(QStringLiteral(", ")),
                                         marks.join(QStringLiteral(", "))));
                    for (const QStringList& row : src.rows) {
                        for (int i = 0; i < row.size(); ++i) ins.bindValue(i, row.at(i));
                        ok = ins.exec() && ok;
                    }
                }
            }
            ok = db.commit() && ok;
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("bench_per_statement"));
    }
    return ok;
}

// The rows of every table of both databases in a folder: both sides of the
// comparison must have written the same.
long long RowsIn(const QString& dir) {
    long long rows = 0;
    for (const char* file : {store::kUserDbFile, store::kReferenceDbFile}) {
        {
            QSqlDatabase db = store::OpenFile(QDir(dir).filePath(QLatin1String(file)), QStringLiteral("bench_rows"), false);
            QSqlQuery tables(db);
            tables.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"));
            QStringList names;
            while (tables.next()) names << tables.value(0).toString();
            for (const QString& t : names) {
                QSqlQuery count(db);
                if (count.exec(QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(t)) && count.next())
                    rows += count.value(0).toLongLong();
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("bench_rows"));
    }
    return rows;
}

void BM_FirstStartSeed(benchmark::State& state) {
    for (auto _ : state) {
        const QString dir = FreshFolder();
        const auto t0 = std::chrono::steady_clock::now();
        if (!SeedInto(dir)) {
            state.SkipWithError("seeding failed");
            break;
        }
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        g_ms.push_back(s * 1000);
        state.SetIterationTime(s);
        QDir(dir).removeRecursively();
    }
}
BENCHMARK(BM_FirstStartSeed)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(4)->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir root;
    if (!root.isValid()) return 2;
    g_root = &root;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    std::printf("first-start seeding of both databases: median %.1f ms over %zu starts\n", bench::Median(g_ms),
                g_ms.size());

    const QString seeded = FreshFolder(), plain = FreshFolder();
    if (!SeedInto(seeded) || !SeedPerStatement(plain)) {
        std::fprintf(stderr, "a seeding failed\n");
        return 1;
    }
    const long long seededRows = RowsIn(seeded), plainRows = RowsIn(plain);
    std::printf("rows written: seeding %lld, reference %lld\n", seededRows, plainRows);
    if (seededRows != plainRows) {
        std::fprintf(stderr, "the reference does not write what the seeding writes\n");
        return 1;
    }

    bool ok = true;
    const bench::AlternatingResult r = bench::Alternate(
        15, 1, [&] { ok = SeedInto(FreshFolder()) && ok; }, [&] { ok = SeedPerStatement(FreshFolder()) && ok; });
    if (!ok) {
        std::fprintf(stderr, "a seeding failed\n");
        return 1;
    }
    std::printf("one transaction, rows through SQLite's own statement %.1f ms; schema statements committed one "
                "by one, rows through QSqlQuery %.1f ms (medians); "
                "ratio %.2f (median of alternating rounds)\n",
                r.medianA * 1000, r.medianB * 1000, r.medianRatio);
    benchmark::Shutdown();
    bench::GoalLine("seeding", r.medianRatio, "<=", 0.7);
    return 0;
}
