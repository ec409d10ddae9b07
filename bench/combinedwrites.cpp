// What the joined writes (store/combinedwrites.h) pay, in one run: three writes of
// the program, each timed over SQLite's own file layer and over the joined one in
// alternating rounds (the process's default layer switched between rounds; every
// round opens its connections afresh):
//
//   upgrade  the start-up content upgrade of an earlier reference file (as
//            bench_content_upgrade prepares it), in a fresh data folder;
//   seed     the first start's seeding of an empty data folder (SeedDataFolder);
//   save     ten persons saved one by one (SaveData, a transaction each) into a
//            seeded folder's user database.
//
// Printed per write: the medians and own/joined, the median of the rounds' ratios,
// with a goal line each: the joined writes are kept only where they are at least 1.2
// times as fast as SQLite's own, and the program joins the upgrade's writes only
// (`joined writes kept, content upgrade`: at least 1.2; `joined writes left out,
// seed` and `..., person save`: below 1.2). The folders live beside the program (a disk, not a memory
// file system), as a user's data folder does. Before timing, a seeding, ten saves
// and an upgrade made over each layer must give the same bytes in every file.
#include "store/combinedwrites.h"
#include "store/database.h"
#include "store/records.h"
#include "store/referencecontent.h"
#include "store/seed.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

#include "alternating.h"
#include "datafolders.h"

namespace {

QTemporaryDir* g_root = nullptr;
QString g_earlier;
bool g_ok = true;
sqlite3_vfs* g_own = nullptr;      // SQLite's own layer
sqlite3_vfs* g_joined = nullptr;   // the joined writes over it

using Clock = std::chrono::steady_clock;
double Since(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

// The joined side joins every database file's writes, so that each write shows what
// the joining would pay on it (the program joins only the reference file's).
void UseLayer(bool joined) {
    store::CloseDBs();
    store::CombineAllWrites(joined);
    sqlite3_vfs_register(joined ? g_joined : g_own, 1);
}

QString FreshFolder() { return bench::FreshFolder(*g_root); }

double Upgrade(const QString& dir) {
    bench::UseFolder(dir);
    if (!QFile::copy(g_earlier, store::ReferenceDbPath()) || !store::OpenRefDB()) {
        g_ok = false;
        return 0;
    }
    const auto t0 = Clock::now();
    if (store::UpgradeReferenceContent() <= 0) g_ok = false;
    const double s = Since(t0);
    store::CloseDBs();
    return s;
}

double Seed(const QString& dir) {
    bench::UseFolder(dir);
    const auto t0 = Clock::now();
    if (!store::SeedDataFolder()) g_ok = false;
    return Since(t0);
}

int g_person = 0;
double SaveTen(const QString& seeded) {
    bench::UseFolder(seeded);
    if (!store::OpenUserDB()) {
        g_ok = false;
        return 0;
    }
    const auto t0 = Clock::now();
    for (int i = 0; i < 10; ++i) {
        store::PersonRecord r;
        r.name = QStringLiteral("ผู้ทดสอบ %1").arg(++g_person);
        r.birthDate = QDate(1980, 1, 1).addDays(g_person);
        r.birthTime = QStringLiteral("08:30:00");
        r.placeId = 2;
        if (!store::SaveData(r).ok) g_ok = false;
    }
    const double s = Since(t0);
    store::CloseDBs();
    return s;
}

// A folder's files, each as bytes, by name.
std::vector<std::pair<QString, QByteArray>> FilesOf(const QString& dir) {
    std::vector<std::pair<QString, QByteArray>> out;
    for (const QString& name : QDir(dir).entryList(QDir::Files, QDir::Name)) {
        QFile f(QDir(dir).filePath(name));
        out.emplace_back(name, f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray());
    }
    return out;
}

// A seeding, an upgrade and ten saves over each layer: the same bytes in every file.
bool SameFilesOverBothLayers() {
    std::vector<std::pair<QString, QByteArray>> files[2];
    for (int joined = 0; joined < 2; ++joined) {
        UseLayer(joined);
        const int person = g_person;
        const QString seeded = FreshFolder(), upgraded = FreshFolder();
        g_person = 0;
        Seed(seeded);
        SaveTen(seeded);
        Upgrade(upgraded);
        g_person = std::max(person, g_person);
        for (const QString& dir : {seeded, upgraded})
            for (auto& f : FilesOf(dir)) files[joined].push_back(std::move(f));
    }
    return g_ok && files[0] == files[1];
}

struct Figures {
    double own = 0, joined = 0, ratio = 0;
};

// Rounds alternating the two layers (the order swapping each round), each timing one
// write in a folder `prepare` made beforehand.
Figures Compare(int rounds, const std::function<QString()>& prepare, const std::function<double(const QString&)>& write) {
    std::vector<double> own, joined, ratio;
    for (int r = -1; r < rounds; ++r) {
        double t[2] = {0, 0};
        for (int k = 0; k < 2; ++k) {
            const bool useJoined = (r + k) % 2 == 1;
            UseLayer(useJoined);
            const QString dir = prepare();
            t[useJoined] = write(dir);
            store::CloseDBs();
            QDir(dir).removeRecursively();
        }
        if (r < 0) continue;   // first-call costs are no round
        own.push_back(t[0]);
        joined.push_back(t[1]);
        ratio.push_back(t[1] > 0 ? t[0] / t[1] : 0);
    }
    return {bench::Median(own), bench::Median(joined), bench::Median(ratio)};
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // Beside the program: on the disk, not in a memory file system.
    QTemporaryDir root(QCoreApplication::applicationDirPath() + QStringLiteral("/combinedwrites-XXXXXX"));
    if (!root.isValid()) return 2;
    g_root = &root;
    g_own = sqlite3_vfs_find(nullptr);
    store::UseCombinedWrites();
    g_joined = sqlite3_vfs_find(store::kCombinedWritesLayer);
    if (!g_own || !g_joined || g_own == g_joined) {
        std::fprintf(stderr, "the joined layer is not installed\n");
        return 1;
    }

    QString error;
    const QString templates = FreshFolder();
    g_earlier = QDir(templates).filePath(QStringLiteral("earlier.db"));
    UseLayer(false);
    if (!bench::MakeEarlierReference(g_earlier, &error)) {
        std::fprintf(stderr, "the earlier file cannot be made: %s\n", qPrintable(error));
        return 1;
    }
    const bool same = SameFilesOverBothLayers();
    std::printf("files written over SQLite's own layer and over the joined writes: %s\n",
                same ? "identical" : "DIFFERENT");

    constexpr int kRounds = 15;
    const Figures upgrade = Compare(kRounds, FreshFolder, Upgrade);
    const Figures seed = Compare(kRounds, FreshFolder, Seed);
    const Figures save = Compare(
        kRounds,
        [] {
            const QString dir = FreshFolder();
            Seed(dir);
            return dir;
        },
        SaveTen);
    if (!g_ok) {
        std::fprintf(stderr, "a write failed: no figures\n");
        return 1;
    }
    std::printf("medians of %d alternating rounds    SQLite's own    joined    own/joined\n", kRounds);
    for (auto [name, f] : {std::pair{"content upgrade", upgrade}, std::pair{"seed", seed},
                           std::pair{"ten person saves", save}})
        std::printf("%-34s %10.2f ms %9.2f ms %9.2f\n", name, f.own * 1e3, f.joined * 1e3, f.ratio);
    // The program joins the writes of the content upgrade (the reference file's) and
    // leaves the seed and the saves as SQLite writes them: right while the joining
    // pays at least 1.2 times on the upgrade and less on the other two.
    bench::GoalLine("joined writes kept, content upgrade", upgrade.ratio, ">=", 1.2);
    bench::GoalLine("joined writes left out, seed", seed.ratio, "<", 1.2);
    bench::GoalLine("joined writes left out, person save", save.ratio, "<", 1.2);
    return same ? 0 : 1;
}
