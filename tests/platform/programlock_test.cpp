// The program's locks: a lock whose making a kill cut off (empty, zeros, a process id
// alone) names nobody and is taken over at once, however short the wait; a lock of a
// live holder is never taken, however old; a lock of a gone process is taken; a file
// at the name that is nobody's lock stays as it is.
#include <gtest/gtest.h>

#include "platform/programlock.h"
#include "test_support.h"

#include <QCoreApplication>
#include <QFile>
#include <QLockFile>
#include <QTemporaryDir>

#include <chrono>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <utime.h>

using namespace platform;
using namespace std::chrono_literals;

namespace programlocks {

// The file with the time of a run long gone (the lock's age never decides here).
void Leave(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
    f.close();
    struct utimbuf old {946684800, 946684800};   // 2000-01-01
    ASSERT_EQ(::utime(QFile::encodeName(path).constData(), &old), 0);
}

QByteArray ContentOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}


TEST(ProgramLock, ACutOffOrGoneOwnersLockIsTakenAndOthersAreNot) {
    const qint64 dead = testsupport::DeadProcessId();
    ASSERT_GT(dead, 0);
    struct Case {
        const char* what;
        QByteArray bytes;
        bool taken;
    } cases[] = {
        {"empty, left by a kill", QByteArray(), true},
        {"zeros, a write the disk lost", QByteArray(24, '\0'), true},
        {"a process id alone, cut short", QByteArray::number(dead) + "\n", true},
        {"a process id and a program, cut short", QByteArray::number(dead) + "\nvelmar", true},
        {"a whole lock of a gone process", testsupport::LockFileOf(dead), true},
        {"somebody's text", QByteArray("my notes about the lock\n"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("backup.lock"));
        Leave(path, c.bytes);
        ProgramLock lock(path);
        // No wait at all: a lock nobody holds is never waited for.
        EXPECT_EQ(lock.tryLock(0ms), c.taken);
        if (c.taken) {
            EXPECT_NE(ContentOf(path), c.bytes);   // ours now, naming this process
            lock.unlock();
            EXPECT_FALSE(QFile::exists(path));
        } else {
            EXPECT_EQ(lock.error(), QLockFile::LockFailedError);
            EXPECT_EQ(ContentOf(path), c.bytes);
        }
    }
}

TEST(ProgramLock, ALiveHoldersLockIsKeptHoweverOldOrEmpty) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("Velmar.ini.lock"));
    {
        // Another holder in this process: QLockFile's own lock on the open file.
        QLockFile holder(path);
        ASSERT_TRUE(holder.tryLock(0ms));
        struct utimbuf old {946684800, 946684800};
        ASSERT_EQ(::utime(QFile::encodeName(path).constData(), &old), 0);
        ProgramLock lock(path);
        EXPECT_FALSE(lock.tryLock(0ms));
        EXPECT_EQ(lock.error(), QLockFile::LockFailedError);
        EXPECT_TRUE(QFile::exists(path));
    }
    {
        // A maker caught between the file's making and its writing: empty, but held.
        Leave(path, QByteArray());
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
        ProgramLock lock(path);
        EXPECT_FALSE(lock.tryLock(0ms));
        EXPECT_TRUE(QFile::exists(path));
        ::close(fd);
        // Let go (its maker killed): taken.
        EXPECT_TRUE(lock.tryLock(0ms));
        lock.unlock();
    }
    {
        // Empty and made this very moment: its maker is writing it now.
        QFile fresh(path);
        ASSERT_TRUE(fresh.open(QIODevice::WriteOnly | QIODevice::Truncate));
        fresh.close();
        EXPECT_FALSE(RemoveOwnerlessLock(path));
        EXPECT_TRUE(QFile::exists(path));
    }
}

}  // namespace programlocks
