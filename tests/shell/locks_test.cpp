// Every lock the program takes, at every lock file it takes one at: the backup (whose
// own attempt is also the wait window's), the settings' writes and the start's removal
// of the settings' lock. Each takes over a lock file nobody holds, whatever it holds, at once; each
// refuses a lock a live process holds, after its own (here short) wait, in Thai
// naming the lock file. Nothing waits for a lock nobody holds.
#include "platform/leftovers.h"
#include "platform/programlock.h"
#include "shell/registry.h"
#include "store/backup.h"
#include "store/database.h"
#include "store/seed.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <chrono>
#include <functional>
#include <memory>

namespace locks {

using namespace std::chrono_literals;

constexpr qint64 kTwoDays = 2 * 24 * 3600;

struct Outcome {
    bool taken = false;
    QString words;   // what the user (or the log) is told when refused
};

struct User {
    const char* name;
    std::function<QString()> lockPath;
    std::function<Outcome()> run;
    bool says;   // tells a refusal in words
};

class Locks : public ::testing::Test {
protected:
    void SetUp() override {
        userDbPath_ = store::UserDbPath();
        const QString folder = QDir(testsupport::DataFolder())
                                   .filePath(QStringLiteral("locks-") + QUuid::createUuid().toString(QUuid::Id128));
        QString error;
        ASSERT_TRUE(store::OpenFixtureDatabases(folder, &error)) << error.toStdString();
        ASSERT_TRUE(QDir().mkpath(store::BackupFolder()));
        store::SetBackupLockWait(300ms);
        shell::SetSettingsLockWait(300ms);
        shell::SetRegistryWriteFailureHandler(
            [this](const QString&, const QString&, const QString& words) { settingsWords_ = words; });
        shell::RegCreateKeyPath(shell::OptionKey);
    }
    void TearDown() override {
        store::SetBackupLockWait(store::kBackupLockWait);
        shell::SetSettingsLockWait(shell::kSettingsLockWait);
        shell::SetRegistryWriteFailureHandler({});
        // A write that works again lets the next failure be reported.
        shell::RegSetString(shell::OptionKey, QStringLiteral("LockProbe"), QStringLiteral("end"));
        store::CloseDBs();
        // The databases where the next test in this process looks for them.
        store::SetUserDbPath(userDbPath_);
    }
    QString settingsWords_;
    QString userDbPath_;
};

TEST_F(Locks, EveryLockUserTakesAnUnheldLockAndRefusesAHeldOneNamingIt) {
    const QString settingsLock = shell::RegistryFilePath() + QStringLiteral(".lock");
    int written = 0;
    const User users[] = {
        {"the backup", [] { return store::BackupLockPath(); },
         [] {
             const store::BackupResult r = store::BackupDatabases();
             return Outcome{r.ok, r.error};
         },
         true},
        {"a settings write", [&] { return settingsLock; },
         [&] {
             settingsWords_.clear();
             const bool ok = shell::RegSetString(shell::OptionKey, QStringLiteral("LockProbe"),
                                                 QString::number(++written));
             return Outcome{ok, settingsWords_};
         },
         true},
        {"the start's removal of the settings' lock", [&] { return settingsLock; },
         [&] {
             const platform::LeftoverSweep sweep = platform::RemoveWriteLeftovers(shell::RegistryFilePath());
             return Outcome{!sweep.pending && sweep.removed.contains(settingsLock), {}};
         },
         false},
    };
    const qint64 dead = testsupport::DeadProcessId();
    ASSERT_GT(dead, 0);
    const QByteArray otherHost = "31999\nvelmar\notherhost.example\n";
    struct Content {
        const char* what;
        QByteArray bytes;
        qint64 age;   // seconds
        bool held;    // by a live process
    } contents[] = {
        {"empty", QByteArray(), kTwoDays, false},
        {"zeros", QByteArray(24, '\0'), kTwoDays, false},
        {"a process id alone", QByteArray::number(dead) + "\n", kTwoDays, false},
        {"another host's process, two days old", otherHost, kTwoDays, false},
        {"another host's process, fresh", otherHost, 10, false},
        {"hello world", QByteArray("hello world"), kTwoDays, false},
        {"a live holder in another process", testsupport::LockFileOf(dead), kTwoDays, true},
        {"a live holder, hello world", QByteArray("hello world"), 10, true},
    };
    for (const User& user : users) {
        for (const Content& c : contents) {
            SCOPED_TRACE(std::string(user.name) + " / " + c.what);
            const QString lockPath = user.lockPath();
            ASSERT_TRUE(testsupport::LeaveLockFile(lockPath, c.bytes, c.age));
            std::unique_ptr<testsupport::LockHolder> holder;
            if (c.held) {
                holder = std::make_unique<testsupport::LockHolder>(lockPath);
                ASSERT_TRUE(holder->holding());
            }
            QElapsedTimer clock;
            clock.start();
            const Outcome outcome = user.run();
            EXPECT_LT(clock.elapsed(), 5000);
            EXPECT_EQ(outcome.taken, !c.held) << outcome.words.toStdString();
            if (c.held) {
                EXPECT_TRUE(QFile::exists(lockPath));
                if (user.says) {
                    EXPECT_TRUE(outcome.words.contains(platform::LockHeldText(lockPath))) << outcome.words.toStdString();
                }
            } else {
                // Taken, and given back: the lock file is gone.
                EXPECT_FALSE(QFileInfo::exists(lockPath));
            }
            holder.reset();
            QFile::remove(lockPath);
            // A write that works lets the next failure be reported (one report a run).
            ASSERT_TRUE(shell::RegSetString(shell::OptionKey, QStringLiteral("LockProbe"), QStringLiteral("free")));
        }
    }
}

}  // namespace locks
