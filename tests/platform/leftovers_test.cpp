// What a killed run leaves behind, and what the next start may remove of it: only
// the temporary file a note names, never the user's files beside a target (however
// much their names look like a temporary file's), never what a running process is
// writing.
#include <gtest/gtest.h>

#include "platform/datafolder.h"
#include "platform/encoding.h"
#include "platform/leftovers.h"
#include "test_support.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>

#include <csignal>
#include <thread>

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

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

QStringList FilesIn(const QString& folder) { return QDir(folder).entryList(QDir::Files | QDir::Hidden); }

// The user's own copies beside a target, named as a temporary file would be
// (six letters after the name) or not.
QStringList LookAlikesOf(const QString& target) {
    return {target + QStringLiteral(".backup"), target + QStringLiteral(".before"), target + QStringLiteral(".bak"),
            target + QStringLiteral(".KilLed")};
}

const char* kChildTarget = "VELMAR_TEST_KILLED_TARGET";
const char* kChildHome = "VELMAR_TEST_KILLED_HOME";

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

// Not a test of its own: run by the test below in a child process, which writes
// as the program does and is killed half-way (no destructor runs, nothing is
// cleaned).
TEST(WriteLeftovers, KilledWriterChild) {
    const QString target = qEnvironmentVariable(kChildTarget);
    if (target.isEmpty()) GTEST_SKIP() << "runs only as the child of KilledWritesLeaveOnlyWhatTheirNotesName";
    QDir(qEnvironmentVariable("VELMAR_HOME")).removeRecursively();   // this process's own test folder
    qputenv("VELMAR_HOME", qgetenv(kChildHome));
    // An export half-written through its temporary file.
    auto* file = new SaveFile(target);
    ASSERT_TRUE(file->open());
    file->device().write("half");
    file->device().flush();
    // A settings change half-made on its work copy, and what the writer of that copy
    // leaves beside it.
    auto* settings = new PendingWrite(DataPath(QStringLiteral("Velmar.ini")));
    const QString work = settings->ownFile(QStringLiteral(".ini"));
    ASSERT_FALSE(work.isEmpty());
    WriteFile(work, "[Option]\n");
    WriteFile(work + QStringLiteral(".XyZabc"), "[Opt");
    std::raise(SIGKILL);
}

// A real writer killed half-way: the next start removes the temporary file its note
// names and the note's own work files, and nothing else; the user's look-alike
// copies beside the export and beside the settings, the export itself and the
// settings stay. The note's folder goes once empty.
TEST(WriteLeftovers, KilledWritesLeaveOnlyWhatTheirNotesName) {
    QDir(PendingWritesFolder()).removeRecursively();
    QTemporaryDir exports;
    ASSERT_TRUE(exports.isValid());
    const QDateTime old = QDateTime::currentDateTime().addSecs(-3600);
    const QString csv = exports.filePath(QStringLiteral("k.csv"));
    const QString ini = DataPath(QStringLiteral("Velmar.ini"));
    WriteFile(csv, "good", old);
    WriteFile(ini, "[Option]\nA=1\n", old);
    QStringList lookAlikes = LookAlikesOf(csv) + LookAlikesOf(ini);
    for (const QString& copy : lookAlikes) WriteFile(copy, "mine", old);

    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kChildTarget), csv);
    env.insert(QString::fromLatin1(kChildHome), DataFolder());
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=WriteLeftovers.KilledWriterChild")});
    ASSERT_TRUE(child.waitForFinished(30000));
    ASSERT_EQ(child.exitStatus(), QProcess::CrashExit) << child.readAllStandardOutput().toStdString();

    // What the kill left: one temporary file beside the export, the two notes and the
    // settings' work files.
    QStringList temps;
    for (const QString& name : FilesIn(exports.path()))
        if (IsSaveFileTemp(name, QStringLiteral("k.csv")) && !lookAlikes.contains(exports.filePath(name))) temps << name;
    ASSERT_EQ(temps.size(), 1) << FilesIn(exports.path()).join(u' ').toStdString();
    EXPECT_EQ(ContentOf(exports.filePath(temps[0])), QByteArray("half"));
    ASSERT_EQ(FilesIn(PendingWritesFolder()).size(), 4) << FilesIn(PendingWritesFolder()).join(u' ').toStdString();

    // A start, and a second one: the look-alikes survive both. The start sweeps on a
    // thread of its own at the lowest priority, which the rest of the process does not take.
    const auto threadNice = [] { return getpriority(PRIO_PROCESS, id_t(syscall(SYS_gettid))); };
    const int ownNice = threadNice();
    ASSERT_LT(ownNice, 19);
    for (int start = 0; start < 2; ++start) {
        LeftoverSweep sweep;
        int sweepNice = 0;
        std::thread([&] {
            sweep = SweepPendingWritesAtLowPriority();
            sweepNice = threadNice();
        }).join();
        EXPECT_EQ(sweepNice, 19);
        EXPECT_EQ(threadNice(), ownNice);
        RemoveWriteLeftovers(ini);
        EXPECT_FALSE(sweep.pending);
        EXPECT_EQ(sweep.removed.size(), start == 0 ? 3 : 0) << sweep.removed.join(u' ').toStdString();
        EXPECT_FALSE(QFile::exists(exports.filePath(temps[0])));
        for (const QString& copy : lookAlikes) EXPECT_EQ(ContentOf(copy), QByteArray("mine")) << copy.toStdString();
        EXPECT_EQ(ContentOf(csv), QByteArray("good"));
        EXPECT_EQ(ContentOf(ini), QByteArray("[Option]\nA=1\n"));
        EXPECT_FALSE(QFileInfo::exists(PendingWritesFolder())) << "an empty notes folder goes";
    }
    // The data folder as it was for the next test in this process.
    for (const QString& copy : lookAlikes) QFile::remove(copy);
    QFile::remove(ini);
}

// A note whose process still runs (another instance writing now) keeps its file;
// a note of a gone process that names anything but a temporary file of its target
// beside it, or a file in the notes' folder that is no note, removes nothing.
TEST(WriteLeftovers, LiveWritesAndStrangeNotesAreLeftAlone) {
    QDir(PendingWritesFolder()).removeRecursively();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString target = dir.filePath(QStringLiteral("k.csv"));
    const QString live = target + QStringLiteral(".LiveWr");
    const qint64 deadPid = testsupport::DeadProcessId();
    ASSERT_GT(deadPid, 0);
    ASSERT_TRUE(QDir().mkpath(PendingWritesFolder()));
    const QDir notes(PendingWritesFolder());
    const QString liveNote = notes.filePath(QStringLiteral("%1-1-0").arg(QCoreApplication::applicationPid()));
    WriteFile(liveNote, (target + u'\n' + live).toUtf8());
    WriteFile(live, "being written");
    struct Strange { const char* why; QString named; } strange[] = {
        {"the target itself", target},
        {"another file's temporary name", dir.filePath(QStringLiteral("other.csv.AbCdEf"))},
        {"a name of another shape", target + QStringLiteral(".backup1")},
        {"a temporary name in another folder", dir.filePath(QStringLiteral("sub/k.csv.AbCdEf"))},
    };
    QDir().mkpath(dir.filePath(QStringLiteral("sub")));
    WriteFile(target, "good");
    int n = 0;
    for (const Strange& s : strange) {
        if (s.named != target) WriteFile(s.named, "mine");
        WriteFile(notes.filePath(QStringLiteral("%1-2-%2").arg(deadPid).arg(n++)), (target + u'\n' + s.named).toUtf8());
    }
    WriteFile(notes.filePath(QStringLiteral("readme.txt")), "not a note");

    const LeftoverSweep sweep = SweepPendingWrites();
    EXPECT_TRUE(sweep.removed.isEmpty()) << sweep.removed.join(u' ').toStdString();
    EXPECT_TRUE(sweep.pending) << "the live note is looked at again";
    EXPECT_EQ(ContentOf(live), QByteArray("being written"));
    EXPECT_TRUE(QFile::exists(liveNote));
    EXPECT_EQ(ContentOf(target), QByteArray("good"));
    for (const Strange& s : strange) EXPECT_TRUE(QFile::exists(s.named)) << s.why;
    EXPECT_TRUE(QFile::exists(notes.filePath(QStringLiteral("readme.txt"))));
    QDir(PendingWritesFolder()).removeRecursively();
}

// The settings' lock: one nobody holds goes, whatever it says (a gone process's, or
// text that is no lock); a held one stays however old.
TEST(WriteLeftovers, OnlyALockNobodyHoldsIsRemoved) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString target = dir.filePath(QStringLiteral("Velmar.ini"));
    const QString lockPath = target + QStringLiteral(".lock");
    WriteFile(target, "[Option]\n");
    WriteFile(lockPath, testsupport::LockFileOf(testsupport::DeadProcessId()));
    LeftoverSweep sweep = RemoveWriteLeftovers(target);
    EXPECT_EQ(sweep.removed, QStringList{lockPath});
    EXPECT_FALSE(QFile::exists(lockPath));
    {
        QLockFile live(lockPath);
        ASSERT_TRUE(live.tryLock());
        QFile aged(lockPath);
        ASSERT_TRUE(aged.open(QIODevice::ReadWrite));
        ASSERT_TRUE(aged.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
        aged.close();
        sweep = RemoveWriteLeftovers(target);
        EXPECT_TRUE(sweep.pending);
        EXPECT_TRUE(sweep.removed.isEmpty());
        EXPECT_TRUE(QFile::exists(lockPath));
    }
    WriteFile(lockPath, "my notes about the lock\n", QDateTime::currentDateTime().addSecs(-3600));
    sweep = RemoveWriteLeftovers(target);
    EXPECT_EQ(sweep.removed, QStringList{lockPath});
    EXPECT_FALSE(QFile::exists(lockPath));
    EXPECT_EQ(ContentOf(target), QByteArray("[Option]\n"));
}

// A finished or failed write leaves nothing: no temporary file, no note, no notes
// folder; the target is replaced whole, keeps its permissions, and through a link
// the file it points to is written while the link stays.
TEST(WriteLeftovers, AWriteLeavesNothingBehind) {
    QDir(PendingWritesFolder()).removeRecursively();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString target = dir.filePath(QStringLiteral("done.csv"));
    WriteFile(target, "old");
    ASSERT_TRUE(QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    {
        SaveFile file(target);
        ASSERT_TRUE(file.open());
        EXPECT_EQ(FilesIn(PendingWritesFolder()).size(), 1) << "noted while it runs";
        file.device().write("new");
        ASSERT_TRUE(file.commit()) << file.errorString().toStdString();
    }
    EXPECT_EQ(ContentOf(target), QByteArray("new"));
    EXPECT_EQ(QFileInfo(target).permissions() & QFileDevice::Permissions(0x7077), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    {
        SaveFile dropped(target);
        ASSERT_TRUE(dropped.open());
        dropped.device().write("never");
    }   // not committed: cancelled
    EXPECT_EQ(ContentOf(target), QByteArray("new"));

    const QString elsewhere = dir.filePath(QStringLiteral("real.csv"));
    const QString link = dir.filePath(QStringLiteral("link.csv"));
    ASSERT_TRUE(QFile::link(elsewhere, link));
    ASSERT_TRUE(WriteCp874File(link, QStringLiteral("a,b\r\n")));
    EXPECT_EQ(ContentOf(elsewhere), QByteArray("a,b\r\n"));
    EXPECT_TRUE(QFileInfo(link).isSymLink());

    EXPECT_EQ(FilesIn(dir.path()), (QStringList{QStringLiteral("done.csv"), QStringLiteral("link.csv"),
                                                QStringLiteral("real.csv")}));
    EXPECT_FALSE(QFileInfo::exists(PendingWritesFolder()));
}

// The notes' folder holds more than notes: a user's files there whose names look
// like notes ("<number>-<number>-<number>" with or without an ending) and a file of
// a note's name that holds no note all stay, with whatever lies beside them. A
// real note of a gone process removes the temporary database it names and the
// journal SQLite kept beside it.
TEST(WriteLeftovers, OnlyWhatANoteNamesIsRemoved) {
    QDir(PendingWritesFolder()).removeRecursively();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const qint64 dead = testsupport::DeadProcessId();
    ASSERT_GT(dead, 0);
    ASSERT_TRUE(QDir().mkpath(PendingWritesFolder()));
    const QDir notes(PendingWritesFolder());
    const QStringList mine = {
        notes.filePath(QStringLiteral("2024-01-05.jpg")),
        notes.filePath(QStringLiteral("%1-01-05.jpg").arg(dead)),
        notes.filePath(QStringLiteral("%1-7-7").arg(dead)),           // a note's name, a photo's bytes
        notes.filePath(QStringLiteral("%1-7-7.txt").arg(dead)),       // beside it
        notes.filePath(QStringLiteral("%1-8-8").arg(dead)),           // a relative path is no note
    };
    WriteFile(mine[0], "\xff\xd8\xff\xe0JFIF");
    WriteFile(mine[1], "\xff\xd8\xff\xe0JFIF");
    WriteFile(mine[2], "\xff\xd8\xff\xe0JFIF");
    WriteFile(mine[3], "notes");
    WriteFile(mine[4], "k.csv\nk.csv.AbCdEf");

    const QString target = dir.filePath(QStringLiteral("copy.db"));
    const QString temp = target + QStringLiteral(".QwErTy");
    const QString journal = temp + QStringLiteral("-journal");
    WriteFile(temp, "half a database");
    WriteFile(journal, "its journal");
    const QString note = notes.filePath(QStringLiteral("%1-9-9").arg(dead));
    WriteFile(note, (target + u'\n' + temp).toUtf8());
    WriteFile(note + QStringLiteral(".ini"), "work");

    const LeftoverSweep sweep = SweepPendingWrites();
    QStringList removed = sweep.removed;
    removed.sort();
    QStringList want = {temp, journal, note + QStringLiteral(".ini")};
    want.sort();
    EXPECT_EQ(removed, want);
    EXPECT_FALSE(QFile::exists(note));
    for (const QString& path : mine) EXPECT_TRUE(QFile::exists(path)) << path.toStdString();
    EXPECT_FALSE(sweep.pending);
    QDir(PendingWritesFolder()).removeRecursively();
}

// The note reader: a target line and, once chosen, the temporary file's line, both
// absolute and clean; anything else is no note.
TEST(WriteLeftovers, TheNoteReaderTakesOnlyNotes) {
    struct Case { QByteArray bytes; bool note; const char* temp; } cases[] = {
        {"/d/k.csv", true, ""},
        {"/d/k.csv\n/d/k.csv.AbCdEf", true, "/d/k.csv.AbCdEf"},
        {"/d/k.csv\n", false, ""},
        {"k.csv\n/d/k.csv.AbCdEf", false, ""},
        {"/d/k.csv\nk.csv.AbCdEf", false, ""},
        {"/d/../k.csv", false, ""},
        {"/d/k.csv\r\n/d/k.csv.AbCdEf", false, ""},
        {"/d/k.csv\n/d/x\n/d/y", false, ""},
        {QByteArray("/d/k\0.csv", 9), false, ""},
        {"\xff\xd8\xff\xe0", false, ""},
        {"", false, ""},
    };
    for (const Case& c : cases) {
        PendingNote note;
        EXPECT_EQ(ReadPendingNote(c.bytes, note), c.note) << c.bytes.toStdString();
        if (c.note) EXPECT_EQ(note.temp, QString::fromLatin1(c.temp)) << c.bytes.toStdString();
    }
}
