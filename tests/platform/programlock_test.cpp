// The program's locks, judged by their holder: a lock file nobody holds is taken over
// at once, whatever it holds (empty or cut short by a kill, zeros, a process of this
// or another host, any other text) and however old or new, except in the second it
// was made; a lock a live process holds is never taken, however old or odd, and the
// refusal says so in Thai naming the file; something that is no file at the name is
// refused at once, never waited for.
#include <gtest/gtest.h>

#include "platform/leftovers.h"
#include "platform/programlock.h"
#include "test_support.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLockFile>
#include <QTemporaryDir>

#include <chrono>
#include <sys/stat.h>

using namespace platform;
using namespace std::chrono_literals;

namespace programlocks {

QByteArray ContentOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

constexpr qint64 kTwoDays = 2 * 24 * 3600;

TEST(ProgramLock, AnUnheldLockIsTakenWhateverItHoldsAndAHeldOneIsRefusedNamingIt) {
    const qint64 dead = testsupport::DeadProcessId();
    ASSERT_GT(dead, 0);
    const QByteArray otherHost = "31999\nvelmar\notherhost.example\n";
    struct Case {
        const char* what;
        QByteArray bytes;
        qint64 age;      // seconds
        bool held;       // by a live process
        bool taken;
    } cases[] = {
        {"empty, left by a kill", QByteArray(), kTwoDays, false, true},
        {"zeros, a write the disk lost", QByteArray(24, '\0'), kTwoDays, false, true},
        {"a process id alone, cut short", QByteArray::number(dead) + "\n", kTwoDays, false, true},
        {"a whole lock of a gone process", testsupport::LockFileOf(dead), kTwoDays, false, true},
        {"another host's process, old", otherHost, kTwoDays, false, true},
        {"another host's process, fresh", otherHost, 10, false, true},
        {"text that is no lock", QByteArray("hello world"), kTwoDays, false, true},
        {"a live holder, text that is no lock", QByteArray("hello world"), kTwoDays, true, false},
        {"a live holder, another host's name", otherHost, kTwoDays, true, false},
        {"a live holder, empty", QByteArray(), kTwoDays, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("backup.lock"));
        ASSERT_TRUE(testsupport::LeaveLockFile(path, c.bytes, c.age));
        std::unique_ptr<testsupport::LockHolder> holder;
        if (c.held) {
            holder = std::make_unique<testsupport::LockHolder>(path);
            ASSERT_TRUE(holder->holding());
        }
        ProgramLock lock(path);
        QElapsedTimer clock;
        clock.start();
        EXPECT_EQ(lock.tryLock(c.held ? 300ms : 0ms), c.taken);
        EXPECT_LT(clock.elapsed(), 2000);
        if (c.taken) {
            EXPECT_NE(ContentOf(path), c.bytes);   // ours now, naming this process
            lock.unlock();
            EXPECT_FALSE(QFile::exists(path));
        } else {
            EXPECT_EQ(lock.error(), QLockFile::LockFailedError);
            EXPECT_EQ(lock.refusal(), LockHeldText(path));
            EXPECT_TRUE(lock.refusal().contains(QDir::toNativeSeparators(path)));
            EXPECT_EQ(ContentOf(path), c.bytes);
            // Let go (its holder killed): taken at once.
            holder.reset();
            EXPECT_TRUE(lock.tryLock(0ms));
            lock.unlock();
        }
    }
}

TEST(ProgramLock, ALockBeingMadeOrNoFileIsNeverTaken) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("Velmar.ini.lock"));
    {
        // Another holder in this process: QLockFile's own lock on the open file.
        QLockFile holder(path);
        ASSERT_TRUE(holder.tryLock(0ms));
        ProgramLock lock(path);
        EXPECT_FALSE(lock.tryLock(0ms));
        EXPECT_EQ(lock.error(), QLockFile::LockFailedError);
        EXPECT_TRUE(QFile::exists(path));
    }
    {
        // Made this very second and not yet locked: its maker is about to lock it.
        ASSERT_TRUE(testsupport::LeaveLockFile(path, QByteArray(), 0));
        EXPECT_FALSE(RemoveUnheldLock(path));
        EXPECT_TRUE(QFile::exists(path));
        ProgramLock lock(path);
        EXPECT_FALSE(lock.tryLock(0ms));
        // A second on, nobody has taken it: nobody's.
        EXPECT_TRUE(lock.tryLock(2500ms));
        lock.unlock();
    }
    {
        // A pipe at the name: refused at once, never removed, never waited for.
        ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        ProgramLock lock(path);
        QElapsedTimer clock;
        clock.start();
        EXPECT_FALSE(lock.tryLock(5000ms));
        EXPECT_LT(clock.elapsed(), 1000);
        EXPECT_TRUE(lock.refusal().contains(kNotAFileText)) << lock.refusal().toStdString();
        EXPECT_TRUE(lock.refusal().contains(QDir::toNativeSeparators(path)));
        struct stat st {};
        EXPECT_TRUE(::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISFIFO(st.st_mode));
    }
}

}  // namespace programlocks
