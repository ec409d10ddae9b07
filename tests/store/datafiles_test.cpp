// Data files on a real disk: a copy or a new data file never replaces a file the
// program owns (by name, by spelling, through links of any length), a copy cut off
// by a kill leaves nothing the next start keeps, two first starts at once on an
// empty folder both end with sound databases, and a first start on a full disk
// names the file the reason is about, with a Thai reason.
#include "file_size_limit.h"
#include "platform/datafolder.h"
#include "platform/failuretext.h"
#include "platform/leftovers.h"
#include "store/backup.h"
#include "store/secondfile.h"
#include "store_fixture.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QSqlQuery>

#include <csignal>
#include <memory>
#include <sys/resource.h>

namespace datafiles {

const char* kCopyChildTarget = "VELMAR_TEST_KILLED_COPY";
const char* kSeedChildFolder = "VELMAR_TEST_SEED_FOLDER";
const char* kChildHome = "VELMAR_TEST_PARENT_HOME";

QByteArray ContentOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void WriteFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(bytes);
}

int Persons(const QString& path) {
    int n = -1;
    {
        QSqlDatabase db = store::OpenFile(path, QStringLiteral("count"), false);
        QSqlQuery q(db);
        if (q.exec(QStringLiteral("SELECT count(*) FROM Person")) && q.next()) n = q.value(0).toInt();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("count"));
    return n;
}

QStringList SeedRoots() {
    return {store::ShippedSourceRoot(), store::FixtureSamplesRoot(), store::FixtureSourceRoot()};
}

}  // namespace datafiles

using namespace datafiles;

// Every file the program owns, in the data folder and beside the open databases,
// is refused with its reason before anything is written, whether the user answered
// Yes to the replace question or not; so is a link, or a chain of 50, to one.
TEST_F(StoreTest, ADataFileNeverReplacesAFileOfTheProgram) {
    const QDir data(platform::DataFolder());
    const QDir beside(folder_);
    QStringList own;
    // "velmar.ini" is the settings only where the file system folds case.
    if (testsupport::FoldsCase(data.path())) own << data.filePath(QStringLiteral("velmar.ini"));
    for (const char* name : {"Velmar.ini", "UserRecentData.txt", "FormulaSpacial.txt",
                             "zirizazurud.db", "rezevoz.db", "zirizazurud.db-journal", "rezevoz.db-wal",
                             "zirizazurud.db.building", "Velmar.damaged.ini", "update.html", "TempPic.bmp",
                             "BackUp/zirizazurud.db", "BackUp/rezevoz.db", "BackUp/zirizazurud.db.new",
                             "BackUp/backup.lock", "PendingWrites/123-1-0"})
        own << data.filePath(QLatin1String(name));
    for (const char* name : {"zirizazurud.db-journal", "rezevoz.db-shm", "BackUp/zirizazurud.db"})
        own << beside.filePath(QLatin1String(name));
    QTemporaryDir links;
    ASSERT_TRUE(links.isValid());
    QStringList targets = own;
    targets << testsupport::LinkChain(links.path(), QStringLiteral("ini"), 1, data.filePath(QStringLiteral("Velmar.ini")))
            << testsupport::LinkChain(links.path(), QStringLiteral("backup"), 50, data.filePath(QStringLiteral("BackUp/zirizazurud.db")))
            << testsupport::LinkChain(links.path(), QStringLiteral("journal"), 50, store::UserDbPath() + QStringLiteral("-journal"));
    QStringList made;
    for (const QString& path : own) {
        if (QFileInfo::exists(path)) continue;
        datafiles::WriteFile(path, "precious " + path.toUtf8());
        made << path;
    }
    const QString openUser = store::UserDbPath(), openRef = store::ReferenceDbPath();
    const QByteArray userBytes = datafiles::ContentOf(openUser);
    targets << openUser << openRef << testsupport::LinkChain(links.path(), QStringLiteral("ref"), 50, openRef);

    for (const QString& target : targets) {
        const QString landing = platform::ResolvedPath(target);
        const QByteArray before = datafiles::ContentOf(landing);
        for (bool empty : {false, true}) {
            for (bool replace : {false, true}) {
                const store::FileResult r =
                    empty ? store::CreateEmptyDataFile(target, replace) : store::SaveUserDbCopy(target, replace);
                EXPECT_FALSE(r.ok) << target.toStdString();
                EXPECT_TRUE(r.refused) << target.toStdString();
                const bool isOpen = landing == platform::ResolvedPath(openUser) || landing == platform::ResolvedPath(openRef);
                EXPECT_EQ(r.isOpenDatabase, isOpen) << target.toStdString();
                EXPECT_EQ(r.error, isOpen ? QString::fromUtf8(store::kDataFileIsOpenDatabase) : platform::kProgramFileRefusal)
                    << target.toStdString();
                EXPECT_EQ(store::DataFileRefusal(target), r.error) << "asked before the replace question";
            }
        }
        EXPECT_EQ(datafiles::ContentOf(landing), before) << target.toStdString();
    }
    EXPECT_EQ(datafiles::ContentOf(openUser), userBytes);
    // The data folder is shared with the other tests of this program.
    for (const QString& path : made) QFile::remove(path);
    QDir(platform::PendingWritesFolder()).removeRecursively();

    // Beside them, the user's own names and links are written as before.
    const QString mine = beside.filePath(QStringLiteral("mine.db"));
    const QString toMine = testsupport::LinkChain(links.path(), QStringLiteral("mine"), 50, mine);
    EXPECT_EQ(store::DataFileRefusal(toMine), QString());
    const store::FileResult copied = store::SaveUserDbCopy(toMine, false);
    ASSERT_TRUE(copied.ok) << copied.error.toStdString();
    EXPECT_TRUE(QFileInfo(toMine).isSymLink());
    EXPECT_EQ(Persons(mine), Persons(openUser));
    const store::FileResult emptied = store::CreateEmptyDataFile(beside.filePath(QStringLiteral("zirizazurud.db.copy")), false);
    ASSERT_TRUE(emptied.ok) << emptied.error.toStdString();
    EXPECT_EQ(Persons(beside.filePath(QStringLiteral("zirizazurud.db.copy"))), 0);
}

// Not a test of its own: the child of the test below, killed by the system while
// its copy is half-written (the file may not grow past 16 KB and SIGXFSZ ends it).
TEST(DataFileCopy, KilledChild) {
    const QString target = qEnvironmentVariable(kCopyChildTarget);
    if (target.isEmpty()) GTEST_SKIP() << "runs only as the child of AKilledCopyLeavesNothingTheNextStartKeeps";
    QDir(qEnvironmentVariable("VELMAR_HOME")).removeRecursively();   // this process's own test folder
    qputenv("VELMAR_HOME", qgetenv(kChildHome));
    QString error;
    ASSERT_TRUE(store::OpenFixtureDatabases(QFileInfo(target).absolutePath() + QStringLiteral("/fixture"), &error))
        << error.toStdString();
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = 16 * 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    std::signal(SIGXFSZ, SIG_DFL);
    store::SaveUserDbCopy(target, false);
    FAIL() << "the copy was not cut off";
}

// "Save a copy" killed half-way: the next start removes the half copy (and its
// journal); no hidden copy of the persons stays beside the target.
TEST(DataFileCopy, AKilledCopyLeavesNothingTheNextStartKeeps) {
    QDir(platform::PendingWritesFolder()).removeRecursively();
    QTemporaryDir exports;
    ASSERT_TRUE(exports.isValid());
    const QString target = QDir(exports.path()).filePath(QStringLiteral("copy.db"));
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kCopyChildTarget), target);
    env.insert(QString::fromLatin1(kChildHome), platform::DataFolder());
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=DataFileCopy.KilledChild")});
    ASSERT_TRUE(child.waitForFinished(60000));
    ASSERT_EQ(child.exitStatus(), QProcess::CrashExit) << child.readAllStandardOutput().toStdString();

    const QStringList left = QDir(exports.path()).entryList(QDir::Files | QDir::Hidden);
    EXPECT_EQ(QDir(exports.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{QStringLiteral("fixture")});
    ASSERT_FALSE(left.isEmpty()) << "the kill came before the copy began";
    for (const QString& name : left)
        EXPECT_TRUE(name.startsWith(QStringLiteral("copy.db."))) << name.toStdString();
    EXPECT_FALSE(QFileInfo::exists(target));

    const platform::LeftoverSweep sweep = platform::SweepPendingWrites();
    EXPECT_FALSE(sweep.pending);
    EXPECT_EQ(QDir(exports.path()).entryList(QDir::Files | QDir::Hidden), QStringList())
        << sweep.removed.join(u' ').toStdString();
    EXPECT_FALSE(QFileInfo::exists(platform::PendingWritesFolder()));
}

// Not a test of its own: one of the two starts of the test below.
TEST(DataFolderSeed, SeedingChild) {
    const QString folder = qEnvironmentVariable(kSeedChildFolder);
    if (folder.isEmpty()) GTEST_SKIP() << "runs only as a child of TwoStartsOnAnEmptyFolderBothEndWithItsDatabases";
    qputenv("VELMAR_HOME", qgetenv(kChildHome));
    store::SetUserDbPath(QDir(folder).filePath(QLatin1String(store::kUserDbFile)));
    QString error, file;
    ASSERT_TRUE(store::SeedDataFolderFrom(SeedRoots(), &error, &file)) << file.toStdString() << ": " << error.toStdString();
    for (store::Db which : {store::Db::User, store::Db::Reference}) {
        const QString path = which == store::Db::User ? store::UserDbPath() : store::ReferenceDbPath();
        const store::DbCheck check = store::CheckDatabaseFile(which, path);
        EXPECT_TRUE(check.ok()) << path.toStdString() << ": " << check.detail.toStdString();
    }
}

// Two instances started together on an empty folder: each builds under names of
// its own, the second keeps the first's files, and both go on with sound databases.
TEST(DataFolderSeed, TwoStartsOnAnEmptyFolderBothEndWithItsDatabases) {
    for (int round = 0; round < 3; ++round) {
        const QString folder = QDir(testsupport::DataFolder()).filePath(QStringLiteral("together-%1").arg(round));
        ASSERT_TRUE(QDir().mkpath(folder));
        std::unique_ptr<QProcess> starts[2];
        for (auto& start : starts) {
            start = std::make_unique<QProcess>();
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QString::fromLatin1(kSeedChildFolder), folder);
            env.insert(QString::fromLatin1(kChildHome), platform::DataFolder());
            start->setProcessEnvironment(env);
            start->setProcessChannelMode(QProcess::MergedChannels);
        }
        for (auto& start : starts)
            start->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=DataFolderSeed.SeedingChild")});
        for (auto& start : starts) {
            ASSERT_TRUE(start->waitForFinished(120000));
            const QString out = QString::fromUtf8(start->readAll());
            EXPECT_EQ(start->exitStatus(), QProcess::NormalExit) << out.toStdString();
            EXPECT_EQ(start->exitCode(), 0) << out.toStdString();
        }
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name),
                  (QStringList{QString::fromLatin1(store::kReferenceDbFile), QString::fromLatin1(store::kUserDbFile)}))
            << "round " << round;
    }
    EXPECT_FALSE(QFileInfo::exists(platform::PendingWritesFolder()));
}

// A first start on a disk that takes no more bytes: the file the reason is about is
// the one named, the reason is said in Thai, and the folder is left without a file.
TEST(DataFolderSeed, AFirstStartOnAFullDiskNamesTheFileAndTheReason) {
    const QString folder = QDir(testsupport::DataFolder()).filePath(QStringLiteral("full-disk"));
    ASSERT_TRUE(QDir().mkpath(folder));
    store::SetUserDbPath(QDir(folder).filePath(QLatin1String(store::kUserDbFile)));
    QString error, file;
    {
        testsupport::FileSizeLimit full(4096);
        ASSERT_TRUE(full.set());
        EXPECT_FALSE(store::SeedDataFolderFrom(SeedRoots(), &error, &file));
    }
    EXPECT_EQ(file, store::UserDbPath()) << "the first file built is the one the disk refused";
    const QString reason = platform::ReasonText(error);
    EXPECT_TRUE(reason.startsWith(QStringLiteral("พื้นที่บันทึกข้อมูลเต็ม")) ||
                reason.startsWith(QStringLiteral("ไฟล์ใหญ่เกินกว่าที่ระบบยอมให้เขียน")))
        << reason.toStdString();
    const QString message = store::DbProblemMessage({store::DbProblem::NotWritable, reason}, file);
    EXPECT_TRUE(message.contains(platform::FileLine(store::UserDbPath()))) << message.toStdString();
    EXPECT_FALSE(message.contains(QStringLiteral(".building"))) << message.toStdString();
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList());
}

// The exit backup on a disk that takes no more bytes: whether the lock or a copy is
// refused, the report gives the Thai reason and names the file, never the system's
// English alone; the previous backup stays.
TEST_F(StoreTest, ABackupOnAFullDiskSaysWhyInThaiAndNamesTheFile) {
    ASSERT_TRUE(store::BackupDatabases().ok);
    const QString backup = QDir(store::BackupFolder()).filePath(QLatin1String(store::kUserDbFile));
    const QByteArray before = datafiles::ContentOf(backup);
    struct Case { rlim_t bytes; QString file; } cases[] = {
        // the backup file the run writes first, never its lock or the folder
        {1, QDir(store::BackupFolder()).filePath(QLatin1String(store::kReferenceDbFile))},
        {8192, QDir(store::BackupFolder()).filePath(QLatin1String(store::kReferenceDbFile))},  // the backup, never its work copy
    };
    for (const Case& c : cases) {
        store::BackupResult r;
        {
            testsupport::FileSizeLimit full(c.bytes);
            ASSERT_TRUE(full.set());
            r = store::BackupDatabases();
        }
        EXPECT_FALSE(r.ok) << c.bytes;
        const QStringList lines = r.error.split(QStringLiteral("\r\n"));
        ASSERT_EQ(lines.size(), 2) << r.error.toStdString();
        EXPECT_TRUE(lines[0].startsWith(QStringLiteral("พื้นที่บันทึกข้อมูลเต็ม")) ||
                    lines[0].startsWith(QStringLiteral("ไฟล์ใหญ่เกินกว่าที่ระบบยอมให้เขียน")))
            << lines[0].toStdString();
        EXPECT_EQ(lines[1], platform::FileLine(c.file));
        EXPECT_EQ(datafiles::ContentOf(backup), before);
    }
}
