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

#include <functional>
#include <memory>

#include <chrono>
#include <cstdio>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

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

// ---------------------------------------------------------------- in a child

constexpr char kChildLock[] = "VELMAR_LOCK_CHILD";            // the lock's path
constexpr char kChildWait[] = "VELMAR_LOCK_CHILD_WAIT_MS";    // how long it waits for a holder

// The child: takes the lock as the program does, says what came of it, and lets it go.
TEST(ProgramLockChild, TakeTheLock) {
    const QString path = qEnvironmentVariable(kChildLock);
    if (path.isEmpty()) GTEST_SKIP() << "run as a child by the ProgramLock tests";
    ProgramLock lock(path);
    const bool taken = lock.tryLock(std::chrono::milliseconds(qEnvironmentVariableIntValue(kChildWait)));
    const QByteArray said = (taken ? QByteArray("TAKEN\n") : QByteArray("NOT TAKEN\n")) + "REFUSAL " +
                            lock.refusal().toUtf8() + "\nEND\n";
    std::fputs(said.constData(), stdout);
    std::fflush(stdout);
    if (taken) lock.unlock();
}

struct ChildSaid {
    testsupport::ChildTest run;
    bool taken = false;
    QString refusal;
};

ChildSaid TakeInChild(const QString& path, int waitMs, int deadlineMs, bool asOtherUser = false) {
    ChildSaid out;
    out.run = testsupport::RunChildTest(QStringLiteral("ProgramLockChild.TakeTheLock"),
                                        {{QString::fromLatin1(kChildLock), path},
                                         {QString::fromLatin1(kChildWait), QString::number(waitMs)}},
                                        deadlineMs, asOtherUser);
    out.taken = out.run.said.contains("\nTAKEN\n") || out.run.said.startsWith("TAKEN\n");
    const qsizetype at = out.run.said.indexOf("REFUSAL ");
    const qsizetype end = out.run.said.indexOf("\nEND\n");
    if (at >= 0 && end > at) out.refusal = QString::fromUtf8(out.run.said.mid(at + 8, end - at - 8));
    return out;
}

// A lock left by a dead process of this host, with something at "<lock>.rmlock" that
// an open would wait on or read for ever (a pipe with no writer, a link to /dev/zero,
// a device node): the lock is taken over at once, and nothing there is opened or
// removed. The act runs in a child with a deadline: a hang fails instead of holding
// the run.
TEST(ProgramLock, NothingAtTheNamesALockUsesHoldsItsTaking) {
    const qint64 dead = testsupport::DeadProcessId();
    ASSERT_GT(dead, 0);
    struct Case {
        const char* what;
        std::function<bool(const QByteArray& name)> make;
        bool needsRoot;
    } cases[] = {
        {"a pipe", [](const QByteArray& name) { return ::mkfifo(name.constData(), 0600) == 0; }, false},
        {"a link to /dev/zero", [](const QByteArray& name) { return ::symlink("/dev/zero", name.constData()) == 0; },
         false},
        {"a device node (as /dev/zero)",
         [](const QByteArray& name) { return ::mknod(name.constData(), S_IFCHR | 0666, makedev(1, 5)) == 0; }, true},
    };
    for (const Case& c : cases) {
        for (const char* lockName : {"Velmar.ini.lock", "backup.lock"}) {
            SCOPED_TRACE(std::string(c.what) + " beside " + lockName);
            if (c.needsRoot && !testsupport::RunAsRoot()) continue;
            QTemporaryDir dir;
            ASSERT_TRUE(dir.isValid());
            const QString path = dir.filePath(QLatin1String(lockName));
            ASSERT_TRUE(testsupport::LeaveLockFile(path, testsupport::LockFileOf(dead), kTwoDays));
            const QString rmlock = path + QStringLiteral(".rmlock");
            ASSERT_TRUE(c.make(QFile::encodeName(rmlock)));
            struct stat before {};
            ASSERT_EQ(::lstat(QFile::encodeName(rmlock).constData(), &before), 0);
            const ChildSaid said = TakeInChild(path, 5000, 10000);
            ASSERT_TRUE(said.run.ended) << "hung: " << said.run.said.toStdString();
            EXPECT_TRUE(said.taken) << said.run.said.toStdString();
            EXPECT_LT(said.run.ms, 5000);
            struct stat after {};
            EXPECT_EQ(::lstat(QFile::encodeName(rmlock).constData(), &after), 0);
            EXPECT_EQ(after.st_mode, before.st_mode);
            EXPECT_FALSE(QFileInfo::exists(path));   // taken, and given back
        }
    }
}

// A lock file this user may not open (another user's, left by a run as root): not
// proof of a holder. Nobody holding it, it is taken over at once; held by a live
// process, that holder is seen and waited for; where it cannot be removed (a folder
// with the sticky bit), it is refused at once, naming the file, its owner and what
// the user can do. Run as another user (nobody, when the tests run as root; else a
// file of this user's own with no rights at all).
TEST(ProgramLock, ALockThisUserMayNotOpenIsJudgedByItsHolder) {
    const qint64 dead = testsupport::DeadProcessId();
    ASSERT_GT(dead, 0);
    struct Case {
        const char* what;
        bool held;
        bool sticky;       // the folder keeps another user's files from being removed
        bool taken;
        int waitMs;        // the child's wait for a holder
    } cases[] = {
        {"nobody holds it", false, false, true, 5000},
        {"a live process holds it", true, false, false, 300},
        {"nobody holds it, in a sticky folder", false, true, false, 5000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.sticky && !testsupport::RunAsRoot()) continue;   // one's own file goes from a sticky folder too
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), c.sticky ? 01777 : 0777), 0);
        const QString path = dir.filePath(QStringLiteral("Velmar.ini.lock"));
        ASSERT_TRUE(testsupport::LeaveLockFile(path, testsupport::LockFileOf(dead), kTwoDays));
        std::unique_ptr<testsupport::LockHolder> holder;
        if (c.held) {
            holder = std::make_unique<testsupport::LockHolder>(path);
            ASSERT_TRUE(holder->holding());
        }
        // Root's lock, mode 0600; or, not run as root, one's own with no rights at all.
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), testsupport::RunAsRoot() ? 0600 : 0), 0);
        const ChildSaid said = TakeInChild(path, c.waitMs, 20000, true);
        ASSERT_TRUE(said.run.ended) << said.run.said.toStdString();
        ASSERT_TRUE(said.run.said.contains("\nEND\n")) << said.run.said.toStdString();
        EXPECT_EQ(said.taken, c.taken) << said.run.said.toStdString();
        EXPECT_LT(said.run.ms, 3000) << "waited for a holder nobody can see";
        if (c.taken) EXPECT_FALSE(QFileInfo::exists(path));
        else EXPECT_TRUE(QFileInfo::exists(path));
        if (c.held) EXPECT_EQ(said.refusal, LockHeldText(path));
        if (c.sticky) {
            EXPECT_NE(said.refusal, LockHeldText(path));
            EXPECT_TRUE(said.refusal.contains(QDir::toNativeSeparators(path))) << said.refusal.toStdString();
            EXPECT_TRUE(said.refusal.contains(QStringLiteral("root"))) << said.refusal.toStdString();
            EXPECT_TRUE(said.refusal.contains(QStringLiteral("กรุณาลบไฟล์นี้"))) << said.refusal.toStdString();
        }
    }
}

}  // namespace programlocks
