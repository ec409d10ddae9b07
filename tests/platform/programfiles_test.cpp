// Where a save lands and whether it would replace one of the program's own files:
// real links on a real disk, chains longer than the system follows in one go,
// loops, and the program's own names in the data folder and its BackUp and
// PendingWrites folders.
#include <gtest/gtest.h>

#include "platform/datafolder.h"
#include "platform/encoding.h"
#include "platform/leftovers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>

#include <sys/stat.h>
#include <sys/sysmacros.h>

using namespace platform;

namespace programfiles {

QByteArray ContentOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

}  // namespace programfiles

using namespace programfiles;

// Every name the program owns, whatever its case; names that only look alike are
// the user's. The names need not exist: a save would make them. A name spelled in
// another case is the own file in the data folder only where its file system folds
// case.
TEST(ProgramFileNames, TheOwnNamesAndTheirNeighbours) {
    const bool folds = testsupport::FoldsCase(DataFolder());
    struct Case { const char* name; bool own; bool otherCase = false; } cases[] = {
        {"Velmar.ini", true},           {"VELMAR.INI", true, true},    {"Velmar.ini.lock", true},
        {"Velmar.damaged.ini", true},   {"Velmar.damaged3.ini", true}, {"UserRecentData.txt", true},
        {"FormulaSpacial.txt", true},   {"zirizazurud.db", true},      {"zirizazurud.db-journal", true},
        {"ZIRIZAZURUD.DB-WAL", true, true},   {"zirizazurud.db-shm", true},  {"rezevoz.db", true},
        {"rezevoz.db-journal", true},   {"rezevoz.db.building", true}, {"zirizazurud.db.restore", true},
        {"zirizazurud.db.before-restore", true}, {"zirizazurud.db.old", true},
        {"zirizazurud.db.damaged", true}, {"zirizazurud.db.damaged2", true}, {"rezevoz.db.damaged-journal", true},
        {"update.html", true},          {"TempPic.bmp", true},
        {"Velmar.ini.backup", false},   {"Velmar.ini.AbCdE", false},   {"zirizazurud.db.copy", false},
        {"zirizazurud.dbx", false},     {"my-zirizazurud.db", false},  {"rezevoz.db.damagedX", false},
        {"mine.db", false},             {"Velmar.damaged.ini.txt", false}, {"", false},
    };
    for (const Case& c : cases) {
        const QString name = QString::fromLatin1(c.name);
        EXPECT_EQ(IsProgramFileName(name), c.own) << c.name;
        EXPECT_EQ(ReplacesProgramFile(DataPath(name)), c.own && !name.isEmpty() && (folds || !c.otherCase)) << c.name;
    }
    // The BackUp folder's copies and lock, and anything among the write notes.
    struct Folder { const char* path; bool own; } folders[] = {
        {"BackUp/zirizazurud.db", true}, {"BackUp/rezevoz.db.new", true}, {"BackUp/zirizazurud.db.old", true},
        {"BackUp/rezevoz.db-journal", true}, {"BackUp/backup.lock", true}, {"PendingWrites/123-4-5", true},
        {"PendingWrites/anything.txt", true}, {"BackUp/my-notes.txt", false}, {"BackUp/Velmar.ini", false},
        {"Other/zirizazurud.db", false},
    };
    for (const Folder& f : folders)
        EXPECT_EQ(ReplacesProgramFile(DataPath(QString::fromLatin1(f.path))), f.own) << f.path;
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    EXPECT_FALSE(ReplacesProgramFile(QDir(elsewhere.path()).filePath(QStringLiteral("zirizazurud.db"))))
        << "only the program folder's";
}

// A chain of links of any length ends where the write lands, and the guard sees
// that same file: the system follows 40 links in one lookup, the resolution here
// any number. A loop is refused by both.
TEST(ProgramFileNames, LinkChainsOfAnyLengthAndLoops) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString own = DataPath(QStringLiteral("zirizazurud.db"));
    const QString mine = QDir(dir.path()).filePath(QStringLiteral("mine.csv"));
    for (int length : {1, 32, 33, 40, 41, 100}) {
        const QString toOwn = testsupport::LinkChain(dir.path(), QStringLiteral("own%1").arg(length), length, own);
        EXPECT_EQ(ResolvedPath(toOwn), QFileInfo(DataFolder()).canonicalFilePath() + QStringLiteral("/zirizazurud.db"))
            << length;
        EXPECT_TRUE(ReplacesProgramFile(toOwn)) << length;
        // A user's name of that kind is refused by the write itself too.
        SaveFile refused(toOwn, NamedBy::User);
        EXPECT_FALSE(refused.open()) << length;
        EXPECT_EQ(refused.errorString(), kProgramFileRefusal) << length;

        const QString toMine = testsupport::LinkChain(dir.path(), QStringLiteral("mine%1").arg(length), length, mine);
        EXPECT_FALSE(ReplacesProgramFile(toMine)) << length;
        QString error;
        ASSERT_TRUE(WriteCp874File(toMine, QStringLiteral("n=%1").arg(length), &error)) << length << error.toStdString();
        EXPECT_EQ(programfiles::ContentOf(mine), QStringLiteral("n=%1").arg(length).toLatin1()) << length;
        EXPECT_TRUE(QFileInfo(toMine).isSymLink()) << "the links stay";
    }
    EXPECT_FALSE(QFileInfo::exists(own)) << "nothing was written over the database's name";

    // Linked folders on the way, 45 of them, to the data folder itself.
    const QString folderChain = testsupport::LinkChain(dir.path(), QStringLiteral("folder"), 45, DataFolder());
    EXPECT_TRUE(ReplacesProgramFile(folderChain + QStringLiteral("/Velmar.ini")));
    EXPECT_TRUE(ReplacesProgramFile(folderChain + QStringLiteral("/BackUp/../BackUp/zirizazurud.db")));
    EXPECT_FALSE(ReplacesProgramFile(folderChain + QStringLiteral("/mine.txt")));

    // a -> b -> a, and a link to itself: where they land cannot be known.
    const QString a = QDir(dir.path()).filePath(QStringLiteral("loop-a"));
    const QString b = QDir(dir.path()).filePath(QStringLiteral("loop-b"));
    const QString self = QDir(dir.path()).filePath(QStringLiteral("self"));
    ASSERT_TRUE(QFile::link(b, a));
    ASSERT_TRUE(QFile::link(a, b));
    ASSERT_TRUE(QFile::link(self, self));
    for (const QString& loop : {a, self, a + QStringLiteral("/x.csv")}) {
        EXPECT_TRUE(ResolvedPath(loop).isEmpty()) << loop.toStdString();
        EXPECT_TRUE(ReplacesProgramFile(loop)) << loop.toStdString();
        QString error;
        EXPECT_FALSE(WriteCp874File(loop, QStringLiteral("x"), &error)) << loop.toStdString();
        EXPECT_FALSE(error.isEmpty());
    }
    EXPECT_TRUE(QFileInfo(a).isSymLink() && QFileInfo(b).isSymLink() && QFileInfo(self).isSymLink());
    EXPECT_FALSE(QFileInfo::exists(PendingWritesFolder())) << "a refused write leaves no note";
}

// Every name in the program's registry of its own files is refused to a name the
// user gave, by the guard and by the write itself; the cases are the registry's.
TEST(ProgramFileNames, EveryNameTheProgramWritesIsItsOwn) {
    for (int f = 0; f < int(OwnFile::Count); ++f) {
        const QString name = QLatin1String(OwnFileName(OwnFile(f)));
        SCOPED_TRACE(name.toStdString());
        ASSERT_FALSE(name.isEmpty());
        EXPECT_TRUE(IsProgramFileName(name));
        EXPECT_TRUE(ReplacesProgramFile(OwnFilePath(OwnFile(f))));
        SaveFile save(OwnFilePath(OwnFile(f)), NamedBy::User);
        EXPECT_FALSE(save.open());
        EXPECT_EQ(save.errorString(), kProgramFileRefusal);
        EXPECT_FALSE(QFileInfo::exists(OwnFilePath(OwnFile(f))));
    }
}

// The BackUp folder is the one the file system takes for that name: a user's own
// "BACKUP" beside it is another folder where names are compared with case, the same
// folder where they are not.
TEST(ProgramFileNames, TheBackupFolderAsTheFileSystemNamesIt) {
    const QDir data(DataFolder());
    ASSERT_TRUE(data.mkpath(QStringLiteral("BackUp")));
    const bool folds = testsupport::FoldsCase(data.path());
    ASSERT_TRUE(data.mkpath(QStringLiteral("BACKUP")));
    const QString mine = data.filePath(QStringLiteral("BACKUP/zirizazurud.db"));
    EXPECT_TRUE(ReplacesProgramFile(data.filePath(QStringLiteral("BackUp/zirizazurud.db"))));
    EXPECT_EQ(ReplacesProgramFile(mine), folds);
    if (!folds) {
        QString error;
        EXPECT_TRUE(WriteCp874File(mine, QStringLiteral("mine"), &error, NamedBy::User)) << error.toStdString();
        EXPECT_FALSE(QFileInfo::exists(data.filePath(QStringLiteral("BackUp/zirizazurud.db"))));
    }
    QDir(data.filePath(QStringLiteral("BACKUP"))).removeRecursively();
    QDir(data.filePath(QStringLiteral("BackUp"))).removeRecursively();
}

namespace programfiles {
// The folder a write was judged in, and what it is swapped for before the write
// opens it.
QString g_swapFolder;
void SwapFolderForTheDataFolder(const QString&) {
    if (g_swapFolder.isEmpty()) return;
    if (!QFile::rename(g_swapFolder, g_swapFolder + QStringLiteral(".real"))) ADD_FAILURE() << "cannot move the folder";
    if (!QFile::link(DataFolder(), g_swapFolder)) ADD_FAILURE() << "cannot link the folder";
}

QStringList LeftBeside(const QString& folder, const QString& name) {
    return QDir(folder).entryList({name + QStringLiteral(".*")}, QDir::Files | QDir::Hidden | QDir::System);
}
}  // namespace programfiles

// A folder that is a real folder when the name is judged and a link to the data
// folder when the write opens it: every whole-file writer fails, says that the
// folder changed while saving, leaves the
// database as it was and no work file anywhere. Unswapped, the same writes land.
TEST(ProgramFileNames, AFolderSwappedForALinkAfterTheCheckIsNotWritten) {
    const QString live = DataPath(QLatin1String(OwnFileName(OwnFile::UserDb)));
    {
        QFile f(live);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("LIVE");
    }
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = QDir(dir.path()).filePath(QStringLiteral("rdir"));
    const QString target = folder + QStringLiteral("/zirizazurud.db");
    const QString source = QDir(dir.path()).filePath(QStringLiteral("source.db"));
    {
        QFile f(source);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("COPY");
    }
    struct Writer {
        const char* name;
        std::function<bool(QString&)> write;
    } writers[] = {
        {"through the device",
         [&](QString& error) {
             SaveFile save(target, NamedBy::User);
             const bool ok = save.open() && save.device().write("NEW") == 3 && save.commit();
             error = save.errorString();
             return ok;
         }},
        {"by name, as SQLite writes",
         [&](QString& error) {
             SaveFile save(target, NamedBy::User);
             bool ok = save.open();
             if (ok) {
                 QFile byName(save.writerPath());
                 ok = byName.open(QIODevice::WriteOnly) && byName.write("NEW") == 3;
             }
             ok = ok && save.commit();
             error = save.errorString();
             return ok;
         }},
        {"a text file", [&](QString& error) { return WriteCp874File(target, QStringLiteral("NEW"), &error, NamedBy::User); }},
        {"a copy", [&](QString& error) { return CopyFileWhole(source, target, &error, NamedBy::User); }},
    };
    SetSaveFileOpenHook(&programfiles::SwapFolderForTheDataFolder);
    for (const Writer& w : writers) {
        SCOPED_TRACE(w.name);
        for (bool swap : {false, true}) {
            ASSERT_TRUE(QDir().mkpath(folder));
            programfiles::g_swapFolder = swap ? folder : QString();
            QString error;
            const bool ok = w.write(error);
            EXPECT_EQ(ok, !swap) << error.toStdString();
            // Said as what happened: the folder changed, not a loop of links.
            if (swap) {
                EXPECT_EQ(error, kFolderChangedText);
            }
            EXPECT_EQ(programfiles::ContentOf(live), QByteArray("LIVE"));
            EXPECT_EQ(LeftBeside(DataFolder(), QStringLiteral("zirizazurud.db")), QStringList());
            const QString real = swap ? folder + QStringLiteral(".real") : folder;
            EXPECT_EQ(LeftBeside(real, QStringLiteral("zirizazurud.db")), QStringList());
            if (!swap) {
                EXPECT_NE(programfiles::ContentOf(target), QByteArray("<missing>"));
            }
            EXPECT_FALSE(QFileInfo::exists(PendingWritesFolder())) << "the note and its work file go";
            QFile::remove(folder);   // the link
            QDir(folder).removeRecursively();
            QDir(real).removeRecursively();
        }
    }
    SetSaveFileOpenHook(nullptr);
    QFile::remove(live);
}

namespace programfiles {
// What a name leads to is changed between a writer's judgement and its write.
std::function<void()> g_change;
void ChangeOnce(const QString&) {
    if (!g_change) return;
    const auto change = std::move(g_change);
    g_change = nullptr;
    change();
}

bool IsCharDevice(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 && S_ISCHR(st.st_mode);
}
}  // namespace programfiles

// An export's name judged a device is written into that device, and a name judged a
// file never into a device, whatever the name leads to by the time of the write.
// A link the user made to /dev/null (the old case) is written in place and stays a
// link; swapped to one of the program's files after the check, that file is left
// as it was and the export goes into the device it was judged. A file that a device
// took the place of after the check is refused, and the device stays.
TEST(ProgramFileNames, AnExportIsWrittenIntoWhatWasJudged) {
    using programfiles::ContentOf;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString own = OwnFilePath(OwnFile::FreestyleFormulas);
    {
        QFile f(own);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("PROGRAM");
    }
    const QString link = dir.filePath(QStringLiteral("out.csv"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/null"), link));
    SetSaveFileOpenHook(&programfiles::ChangeOnce);
    for (bool swap : {false, true}) {
        SCOPED_TRACE(swap ? "the link swapped after the check" : "the link as the user made it");
        if (swap)
            programfiles::g_change = [&] {
                QFile::remove(link);
                ASSERT_TRUE(QFile::link(own, link));
            };
        QString error;
        EXPECT_TRUE(WriteCp874File(link, QStringLiteral("EXPORT"), &error, NamedBy::User, DeviceAtName::WrittenInPlace))
            << error.toStdString();
        EXPECT_EQ(ContentOf(own), QByteArray("PROGRAM"));
        EXPECT_TRUE(QFileInfo(link).isSymLink());
        EXPECT_TRUE(programfiles::IsCharDevice(QStringLiteral("/dev/null")));
        QFile::remove(link);
        ASSERT_TRUE(QFile::link(QStringLiteral("/dev/null"), link));
    }

    // A file when judged, a device (the same as /dev/null, made here) when written.
    const QString mine = dir.filePath(QStringLiteral("mine.csv"));
    const QString device = dir.filePath(QStringLiteral("device"));
    if (::mknod(QFile::encodeName(device).constData(), S_IFCHR | 0666, makedev(1, 3)) != 0) {
        SetSaveFileOpenHook(nullptr);
        QFile::remove(own);
        GTEST_SKIP() << "no device can be made here";
    }
    {
        QFile f(mine);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("MINE");
    }
    programfiles::g_change = [&] {
        ASSERT_EQ(::rename(QFile::encodeName(device).constData(), QFile::encodeName(mine).constData()), 0);
    };
    QString error;
    EXPECT_FALSE(WriteCp874File(mine, QStringLiteral("EXPORT"), &error, NamedBy::User, DeviceAtName::WrittenInPlace));
    EXPECT_EQ(error, kNotAFileText);
    EXPECT_TRUE(programfiles::IsCharDevice(mine));
    EXPECT_EQ(programfiles::LeftBeside(dir.path(), QStringLiteral("mine.csv")), QStringList());
    SetSaveFileOpenHook(nullptr);
    QFile::remove(own);
}
