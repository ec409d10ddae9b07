// What a killed run leaves beside the files it was writing, and what the next start
// may remove of it: only the leftovers, never the good files, never what a running
// process is writing.
#include <gtest/gtest.h>

#include "platform/datafolder.h"
#include "platform/encoding.h"
#include "platform/leftovers.h"
#include "test_support.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QSaveFile>
#include <QTemporaryDir>

using namespace platform;

namespace {

void WriteFile(const QString& path, const QByteArray& bytes, const QDateTime& modified = {}) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(bytes);
    f.close();
    if (modified.isValid()) {
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(modified, QFileDevice::FileModificationTime));
    }
}

QByteArray ContentOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

}  // namespace

TEST(WriteLeftovers, OnlyTheTemporaryFilesOfTheTargetAreKnown) {
    struct Case { const char* file; bool temp; } cases[] = {
        {"Velmar.ini.AbCdEf", true},
        {"Velmar.ini.qwerty", true},
        {"Velmar.ini", false},
        {"Velmar.ini.lock", false},
        {"Velmar.ini.AbCdE", false},      // five letters
        {"Velmar.ini.AbCdEfg", false},    // seven
        {"Velmar.ini.Ab1dEf", false},     // a digit: not one of the writer's names
        {"Velmar.iniXAbCdEf", false},
        {"Velmar.damaged.ini", false},
        {"Other.ini.AbCdEf", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsSaveFileTemp(QString::fromLatin1(c.file), QStringLiteral("Velmar.ini")), c.temp) << c.file;
}

// Beside one target: the lock of a process that is gone and the temporary files
// written before the run go; a live lock, a temporary file written since, the target
// and every other file stay.
TEST(WriteLeftovers, AKilledRunsLeftoversGoAndEverythingElseStays) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QDateTime staleBefore = QDateTime::currentDateTime().addSecs(-kLeftoverAgeSeconds);
    const QDateTime old = QDateTime::currentDateTime().addSecs(-3600);
    const QString target = dir.filePath(QStringLiteral("Velmar.ini"));
    WriteFile(target, "[Option]\nA=1\n", old);
    struct File { const char* name; bool stays; QDateTime modified; } files[] = {
        {"Velmar.ini.KilLed", false, old},
        {"Velmar.ini.NowWri", true, QDateTime::currentDateTime()},   // another instance's write
        {"Velmar.ini.bak", true, old},
        {"Velmar.damaged.ini", true, old},
        {"Other.ini.KilLed", true, old},
    };
    for (const auto& f : files) WriteFile(dir.filePath(QLatin1String(f.name)), "x", f.modified);
    WriteFile(target + QStringLiteral(".lock"), testsupport::LockFileOf(testsupport::DeadProcessId()));

    LeftoverSweep sweep = RemoveWriteLeftovers(target, staleBefore);
    EXPECT_TRUE(sweep.pending) << "the copy written since is looked at again";
    EXPECT_EQ(sweep.removed.size(), 2);
    EXPECT_FALSE(QFile::exists(target + QStringLiteral(".lock")));
    for (const auto& f : files) EXPECT_EQ(QFile::exists(dir.filePath(QLatin1String(f.name))), f.stays) << f.name;
    EXPECT_EQ(ContentOf(target), QByteArray("[Option]\nA=1\n"));

    // A lock a running process holds stays, however old it is.
    QFile::remove(dir.filePath(QStringLiteral("Velmar.ini.NowWri")));
    {
        QLockFile live(target + QStringLiteral(".lock"));
        ASSERT_TRUE(live.tryLock());
        QFile aged(target + QStringLiteral(".lock"));
        ASSERT_TRUE(aged.open(QIODevice::ReadWrite));
        ASSERT_TRUE(aged.setFileTime(old, QFileDevice::FileModificationTime));
        aged.close();
        sweep = RemoveWriteLeftovers(target, staleBefore);
        EXPECT_TRUE(sweep.pending);
        EXPECT_TRUE(sweep.removed.isEmpty());
        EXPECT_TRUE(QFile::exists(target + QStringLiteral(".lock")));
    }
    sweep = RemoveWriteLeftovers(target, staleBefore);
    EXPECT_FALSE(sweep.pending);
}

// A write the user sent anywhere (an export) is noted while it runs; the note of a
// process that is gone leads the next start to the leftovers beside its file, the
// note of a running process is left alone, and a finished write leaves no note.
TEST(WriteLeftovers, NotedWritesOfGoneProcessesAreCleaned) {
    QDir(PendingWritesFolder()).removeRecursively();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QDateTime old = QDateTime::currentDateTime().addSecs(-3600);
    const QDateTime staleBefore = QDateTime::currentDateTime().addSecs(-kLeftoverAgeSeconds);

    // A write through the one writer notes its file only while it runs.
    const QString done = dir.filePath(QStringLiteral("done.csv"));
    ASSERT_TRUE(WriteCp874File(done, QStringLiteral("a,b\r\n")));
    EXPECT_TRUE(QDir(PendingWritesFolder()).entryList(QDir::Files).isEmpty());
    {
        const PendingWrite writing(done);
        EXPECT_EQ(QDir(PendingWritesFolder()).entryList(QDir::Files).size(), 1);
    }
    EXPECT_TRUE(QDir(PendingWritesFolder()).entryList(QDir::Files).isEmpty());

    // The note a killed export left, and one of a running process.
    const QString killed = dir.filePath(QStringLiteral("killed.csv"));
    const QString running = dir.filePath(QStringLiteral("running.csv"));
    WriteFile(killed, "good", old);
    WriteFile(killed + QStringLiteral(".HalfWr"), "half", old);
    WriteFile(running + QStringLiteral(".HalfWr"), "half", old);
    QDir().mkpath(PendingWritesFolder());
    const QString goneNote = QDir(PendingWritesFolder()).filePath(QStringLiteral("%1-1-0").arg(testsupport::DeadProcessId()));
    const QString liveNote =
        QDir(PendingWritesFolder()).filePath(QStringLiteral("%1-1-0").arg(QCoreApplication::applicationPid()));
    WriteFile(goneNote, killed.toUtf8());
    WriteFile(liveNote, running.toUtf8());

    const LeftoverSweep sweep = SweepPendingWrites(staleBefore);
    EXPECT_EQ(sweep.removed, QStringList{killed + QStringLiteral(".HalfWr")});
    EXPECT_EQ(ContentOf(killed), QByteArray("good"));
    EXPECT_FALSE(QFile::exists(goneNote));
    EXPECT_TRUE(QFile::exists(liveNote));
    EXPECT_TRUE(QFile::exists(running + QStringLiteral(".HalfWr"))) << "a running process may still be writing it";
    QFile::remove(liveNote);
}
