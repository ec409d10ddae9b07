// Database files as the store's openers write them, over SQLite's own file layer and
// over the joined writes (store/combinedwrites.h, the reference file's): what a
// commit wrote reads back
// whole (runs longer than SQLite's largest single write, large pages, a cache that
// spills mid-transaction, no syncs), a write the disk refuses fails the commit and
// leaves the last commit, and a program that ends mid-transaction leaves the last
// commit too.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "file_size_limit.h"
#include "store/combinedwrites.h"

namespace {

// The text of row `i` in pass `pass`: its own bytes, so a page written to the wrong
// place or not at all shows.
std::string RowText(int i, int length, int pass = 0) {
    std::string text;
    text.reserve(size_t(length));
    while (int(text.size()) < length) text += std::to_string(pass * 100000 + i * 7919 + int(text.size())) + ';';
    text.resize(size_t(length));
    return text;
}

// The file layer a test's files are opened over: SQLite's own, or the joined writes
// with the file chosen for joining.
enum class Layer { Own, Joined };

sqlite3_vfs* OwnLayer() {
    // SQLite's own default, found before the joined writes are put over it.
    static sqlite3_vfs* own = sqlite3_vfs_find(nullptr);
    return own;
}

const char* LayerName(Layer layer) {
    if (layer == Layer::Own) return OwnLayer()->zName;
    store::UseCombinedWrites();
    return store::kCombinedWritesLayer;
}

class Db {
public:
    explicit Db(const QString& path, Layer layer = Layer::Own) {
        if (layer == Layer::Joined) store::CombineWritesOf(path);
        rc_ = sqlite3_open_v2(QFile::encodeName(path).constData(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                              LayerName(layer));
    }
    ~Db() { sqlite3_close_v2(db_); }
    Db(const Db&) = delete;
    Db& operator=(const Db&) = delete;
    bool opened() const { return rc_ == SQLITE_OK; }
    int exec(const std::string& sql) { return sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr); }
    // Writes rows first..first+count-1 of a pass (INSERT, or REPLACE over rows there);
    // the first failing step's code.
    int insert(int first, int count, int length, int pass = 0, const std::string& verb = "INSERT") {
        sqlite3_stmt* st = nullptr;
        int rc = sqlite3_prepare_v2(db_, (verb + " INTO t (id, body) VALUES (?, ?)").c_str(), -1, &st, nullptr);
        for (int i = first; rc == SQLITE_OK && i < first + count; ++i) {
            const std::string text = RowText(i, length, pass);
            sqlite3_bind_int(st, 1, i);
            sqlite3_bind_text(st, 2, text.data(), int(text.size()), SQLITE_TRANSIENT);
            rc = sqlite3_step(st) == SQLITE_DONE ? SQLITE_OK : sqlite3_errcode(db_);
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        return rc;
    }
    // How many rows there are, and how many hold exactly their text of `pass`.
    std::pair<int, int> rows(int length, int pass = 0) {
        sqlite3_stmt* st = nullptr;
        std::pair<int, int> n{0, 0};
        if (sqlite3_prepare_v2(db_, "SELECT id, body FROM t ORDER BY id", -1, &st, nullptr) != SQLITE_OK)
            return {-1, -1};
        while (sqlite3_step(st) == SQLITE_ROW) {
            ++n.first;
            const auto* body = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
            if (body && std::string(body, size_t(sqlite3_column_bytes(st, 1))) ==
                            RowText(sqlite3_column_int(st, 0), length, pass))
                ++n.second;
        }
        sqlite3_finalize(st);
        return n;
    }
    std::string integrity() {
        sqlite3_stmt* st = nullptr;
        std::string answer;
        if (sqlite3_prepare_v2(db_, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            answer = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        sqlite3_finalize(st);
        return answer;
    }

private:
    sqlite3* db_ = nullptr;
    int rc_ = SQLITE_ERROR;
};

class StoredCommits : public ::testing::TestWithParam<Layer> {
protected:
    void SetUp() override { OwnLayer(); }
};

TEST_P(StoredCommits, WhatACommitWroteReadsBackWhole) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct Case {
        const char* name;
        const char* setup;   // before the table is made
        int rows, length;
        bool readInside;     // read everything back before the commit too
    };
    const Case cases[] = {
        // 2.4 MB of new pages: runs far longer than SQLite's largest single write.
        {"4 KiB pages", "", 600, 4000, false},
        {"64 KiB pages", "PRAGMA page_size = 65536;", 300, 5000, false},
        {"a cache that spills mid-transaction", "PRAGMA cache_size = 8;", 600, 4000, true},
        {"no journal, no syncs", "PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF;", 600, 4000, true},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QStringLiteral("t%1.db").arg(++n));
        Db db(path, GetParam());
        ASSERT_TRUE(db.opened());
        ASSERT_EQ(db.exec(c.setup), SQLITE_OK);
        ASSERT_EQ(db.exec("CREATE TABLE t (id INTEGER PRIMARY KEY, body TEXT)"), SQLITE_OK);
        ASSERT_EQ(db.insert(0, 10, 300), SQLITE_OK);   // a first commit, then a second over it
        ASSERT_EQ(db.exec("BEGIN"), SQLITE_OK);
        ASSERT_EQ(db.exec("DELETE FROM t"), SQLITE_OK);
        ASSERT_EQ(db.insert(0, c.rows, c.length), SQLITE_OK);
        if (c.readInside) EXPECT_EQ(db.rows(c.length), std::make_pair(c.rows, c.rows));
        ASSERT_EQ(db.exec("COMMIT"), SQLITE_OK);
        // Another connection, while the first is still open, then after it closed.
        Db other(path, GetParam());
        EXPECT_EQ(other.rows(c.length), std::make_pair(c.rows, c.rows));
        EXPECT_EQ(other.integrity(), "ok");
    }
}

TEST_P(StoredCommits, AWriteTheDiskRefusesFailsTheCommitAndKeepsTheLastOne) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const char* modes[] = {"PRAGMA synchronous = FULL", "PRAGMA synchronous = OFF"};
    int n = 0;
    for (const char* mode : modes) {
        SCOPED_TRACE(mode);
        const QString path = dir.filePath(QStringLiteral("t%1.db").arg(++n));
        {
            Db db(path, GetParam());
            ASSERT_TRUE(db.opened());
            ASSERT_EQ(db.exec(mode), SQLITE_OK);
            ASSERT_EQ(db.exec("CREATE TABLE t (id INTEGER PRIMARY KEY, body TEXT)"), SQLITE_OK);
            ASSERT_EQ(db.insert(0, 20, 100), SQLITE_OK);
            bool failed = false;
            {
                // Room for one more page: the commit's few new pages are one run,
                // held until the sync (or, without syncs, the file control that
                // stands for it).
                testsupport::FileSizeLimit limit(rlim_t(QFileInfo(path).size()) + 4096);
                ASSERT_TRUE(limit.set());
                ASSERT_EQ(db.exec("BEGIN"), SQLITE_OK);
                failed = db.insert(20, 6, 4000) != SQLITE_OK;
                failed = db.exec("COMMIT") != SQLITE_OK || failed;
            }
            EXPECT_TRUE(failed) << "a commit the disk refused was reported as written";
            db.exec("ROLLBACK");
        }
        Db again(path, GetParam());
        EXPECT_EQ(again.rows(100), std::make_pair(20, 20));
        EXPECT_EQ(again.integrity(), "ok");
    }
}

// The program ends (without a sync, as with synchronous=OFF) after a cache spill
// has overwritten committed pages: the journal, written as SQLite wrote it, still
// restores them.
TEST_P(StoredCommits, AProgramEndedMidTransactionLeavesTheLastCommit) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("t.db"));
    {
        Db db(path, GetParam());
        ASSERT_TRUE(db.opened());
        ASSERT_EQ(db.exec("CREATE TABLE t (id INTEGER PRIMARY KEY, body TEXT)"), SQLITE_OK);
        ASSERT_EQ(db.exec("BEGIN"), SQLITE_OK);
        ASSERT_EQ(db.insert(0, 400, 3000), SQLITE_OK);
        ASSERT_EQ(db.exec("COMMIT"), SQLITE_OK);
    }
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Db db(path, GetParam());
        const bool ok = db.opened() &&
                        db.exec("PRAGMA synchronous = OFF; PRAGMA cache_size = 8; BEGIN") == SQLITE_OK &&
                        db.insert(0, 400, 3000, 1, "REPLACE") == SQLITE_OK && db.insert(400, 200, 3000, 1) == SQLITE_OK;
        _exit(ok ? 0 : 3);   // no commit, no close
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
    ASSERT_TRUE(QFile::exists(path + QStringLiteral("-journal")));
    Db db(path, GetParam());
    EXPECT_EQ(db.rows(3000), std::make_pair(400, 400));
    EXPECT_EQ(db.integrity(), "ok");
}

// Over the joined writes' layer, only a chosen file's writes are joined; any other
// file goes as SQLite writes it.
TEST(CombinedWrites, OnlyTheChosenFilesWritesAreJoined) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    store::UseCombinedWrites();
    const auto commit = [](const QString& path) {
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                                  store::kCombinedWritesLayer),
                  SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, "CREATE TABLE t (id INTEGER PRIMARY KEY, body TEXT);"
                                   "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200) "
                                   "INSERT INTO t SELECT i, printf('%.*c', 3000, 'x') FROM n",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close_v2(db);
    };
    const unsigned long long before = store::CombinedRuns();
    commit(dir.filePath(QStringLiteral("other.db")));
    EXPECT_EQ(store::CombinedRuns(), before) << "a file not chosen was joined";
    const QString chosen = dir.filePath(QStringLiteral("chosen.db"));
    store::CombineWritesOf(chosen);
    commit(chosen);
    EXPECT_GT(store::CombinedRuns(), before) << "the chosen file's writes went one by one";
}

INSTANTIATE_TEST_SUITE_P(Layers, StoredCommits, ::testing::Values(Layer::Own, Layer::Joined),
                         [](const ::testing::TestParamInfo<Layer>& i) {
                             return std::string(i.param == Layer::Own ? "SQLitesOwn" : "Joined");
                         });

}  // namespace
