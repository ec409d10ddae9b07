// Fault injection at the level the user meets it: an unusable user database at
// start-up, a backup at exit from a database that is no longer sound, and writes
// of the recent list and the session into a data folder that cannot take them.
#include "app/compose.h"
#include "engine/ephemeris.h"
#include "platform/datafolder.h"
#include "platform/leftovers.h"
#include "shell/registry.h"
#include "shell/ui/divadudozu.h"
#include "shell/ui/dtpicker.h"
#include "shell/ui/frmsplash.h"
#include "shell/ui/modmain.h"
#include "shell/ui/windowhelpers.h"
#include "store/backup.h"
#include "store/database.h"
#include "store/recent.h"
#include "store/seed.h"
#include "test_support.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

#include <sqlite3.h>

using namespace shellui;

namespace {

// afterMain runs when the start's first step has returned, before any event of it is handled.
divAdudozu* Start(const std::function<void()>& afterMain = {}) {
    App().SplashShown = false;
    if (!Main({1, 0, 1}, velmarapp::ProgramComposition())) return nullptr;
    if (afterMain) afterMain();
    frmSplash* splash = App().Splash;
    if (!splash) return nullptr;
    if (!QTest::qWaitFor([] { return App().MainWindow && !App().MainWindow->Loading() && !App().Splash; }, 30000))
        return nullptr;
    return App().MainWindow;
}

void End() {
    if (App().MainWindow) {
        App().MainWindow->ExitProgram();
        delete App().MainWindow.data();
    }
    store::CloseDBs();
}

QByteArray FileHash(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

void DamagePage(const QString& path, int page) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    f.seek(qint64(page - 1) * 4096);
    f.write(QByteArray(4096, '\x5a'));
}

// Records every message box and answers: `answer` for questions, OK otherwise.
struct Boxes {
    QStringList texts;
    QMessageBox::StandardButton answer = QMessageBox::No;
    Boxes() {
        SetMessageHook([this](const QString& text, QMessageBox::StandardButtons buttons) {
            texts << text;
            return buttons.testFlag(answer) ? answer : QMessageBox::Ok;
        });
    }
    ~Boxes() { SetMessageHook({}); }
    bool any(const QString& part) const {
        for (const QString& t : texts)
            if (t.contains(part)) return true;
        return false;
    }
};

const QString kUserDb = QString::fromLatin1(store::kUserDbFile);

// Each test begins as a first start: nothing another test left (a damaged file, a
// backup, a folder standing where a file belongs) carries over.
void EmptyDataFolder() {
    store::CloseDBs();
    QDir folder(platform::DataFolder());
    for (const QFileInfo& entry : folder.entryInfoList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden)) {
        if (entry.isDir()) QDir(entry.filePath()).removeRecursively();
        else QFile::remove(entry.filePath());
    }
}

TEST(DataSafetyAtStart, AnUnusableUserDatabaseIsNamedAndTheBackupOffered) {
    EmptyDataFolder();
    Boxes boxes;
    ASSERT_NE(Start(), nullptr) << boxes.texts.join(u'\n').toStdString();
    // A good backup, made on the way out.
    App().Options.BackupData = 1;
    End();
    EXPECT_TRUE(boxes.any(QString::fromUtf8(store::kBackupDoneMessage)));
    const QString user = platform::DataPath(kUserDb);
    const QString backup = QDir(store::BackupFolder()).filePath(kUserDb);
    ASSERT_TRUE(QFile::exists(backup));

    // A damaged page: named with its file, the restore offered; No ends the program
    // and leaves the file as it was.
    DamagePage(user, 2);
    const QByteArray damaged = FileHash(user);
    boxes.texts.clear();
    EXPECT_EQ(Start(), nullptr);
    ASSERT_EQ(boxes.texts.size(), 1);
    EXPECT_TRUE(boxes.texts[0].startsWith(store::DbProblemText(store::DbProblem::Damaged)));
    EXPECT_TRUE(boxes.texts[0].contains(QDir::toNativeSeparators(user)));
    EXPECT_TRUE(boxes.texts[0].endsWith(QString::fromUtf8(store::kOfferRestoreQuestion)));
    EXPECT_EQ(FileHash(user), damaged) << "not re-created inside the damaged file";
    EXPECT_FALSE(store::IsOpen(store::Db::User));

    // Yes: the backup comes back, the damaged file is kept aside, the program runs.
    boxes.texts.clear();
    boxes.answer = QMessageBox::Yes;
    divAdudozu* main = Start();
    ASSERT_NE(main, nullptr) << boxes.texts.join(u'\n').toStdString();
    EXPECT_TRUE(boxes.any(QString::fromUtf8(store::kRestoreDoneMessage)));
    EXPECT_EQ(FileHash(user + QStringLiteral(".damaged")), damaged);
    EXPECT_TRUE(store::CheckDatabaseFile(store::Db::User, user).ok());
    boxes.answer = QMessageBox::No;
    App().Options.BackupData = 0;
    End();

    // An emptied file with no backup to offer: the problem is named, nothing asked.
    QDir(store::BackupFolder()).removeRecursively();
    QFile(user).resize(0);
    boxes.texts.clear();
    EXPECT_EQ(Start(), nullptr);
    ASSERT_EQ(boxes.texts.size(), 1);
    EXPECT_TRUE(boxes.texts[0].startsWith(store::DbProblemText(store::DbProblem::Damaged)));
    EXPECT_FALSE(boxes.texts[0].contains(QString::fromUtf8(store::kOfferRestoreQuestion)));
    EXPECT_EQ(QFileInfo(user).size(), 0);

    // A file another program holds locked.
    ASSERT_TRUE(store::BuildDatabase(store::Db::User, user, {store::ShippedSourceRoot()}));
    sqlite3* other = nullptr;
    sqlite3_open(QFile::encodeName(user).constData(), &other);
    sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
    boxes.texts.clear();
    EXPECT_EQ(Start(), nullptr);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    ASSERT_EQ(boxes.texts.size(), 1);
    EXPECT_TRUE(boxes.texts[0].startsWith(store::DbProblemText(store::DbProblem::Locked)));
    store::CloseDBs();
}

// A backup cut off between its renames left only "<name>.old" and "<name>.new"; then
// both databases were damaged. The start offers the backup of each, and Yes brings
// both back.
TEST(DataSafetyAtStart, TheBackupAnInterruptedBackupLeftIsOffered) {
    EmptyDataFolder();
    Boxes boxes;
    ASSERT_NE(Start(), nullptr) << boxes.texts.join(u'\n').toStdString();
    End();
    const QString user = platform::DataPath(kUserDb);
    const QString ref = store::ReferenceDbPath();
    const QDir backups(store::BackupFolder());
    ASSERT_TRUE(backups.mkpath(QStringLiteral(".")));
    for (const QString& live : {user, ref}) {
        const QString name = backups.filePath(QFileInfo(live).fileName());
        ASSERT_TRUE(QFile::copy(live, name + QStringLiteral(".old")));
        ASSERT_TRUE(QFile::copy(live, name + QStringLiteral(".new")));
        DamagePage(live, 2);
    }
    boxes.texts.clear();
    boxes.answer = QMessageBox::Yes;
    ASSERT_NE(Start(), nullptr) << boxes.texts.join(u'\n').toStdString();
    QStringList offers;
    for (const QString& t : boxes.texts)
        if (t.endsWith(QString::fromUtf8(store::kOfferRestoreQuestion))) offers << t;
    ASSERT_EQ(offers.size(), 2) << boxes.texts.join(u'\n').toStdString();
    EXPECT_TRUE(offers[0].contains(QDir::toNativeSeparators(user)));
    EXPECT_TRUE(offers[1].contains(QDir::toNativeSeparators(ref)));
    EXPECT_EQ(boxes.texts.count(QString::fromUtf8(store::kRestoreDoneMessage)), 2);
    for (const QString& live : {user, ref}) EXPECT_TRUE(QFile::exists(live + QStringLiteral(".damaged")));
    boxes.answer = QMessageBox::No;
    End();
}

// A damaged reference database and no backup to offer: named as the user
// database is (what is wrong, the file, SQLite's reason), never SQLite's bare text.
TEST(DataSafetyAtStart, ADamagedReferenceDatabaseWithoutABackupIsNamed) {
    EmptyDataFolder();
    Boxes boxes;
    ASSERT_NE(Start(), nullptr) << boxes.texts.join(u'\n').toStdString();
    App().Options.BackupData = 0;
    End();
    QDir(store::BackupFolder()).removeRecursively();
    const QString ref = store::ReferenceDbPath();
    DamagePage(ref, 2);
    const QByteArray damaged = FileHash(ref);
    boxes.texts.clear();
    EXPECT_EQ(Start(), nullptr);
    ASSERT_EQ(boxes.texts.size(), 1) << boxes.texts.join(u'\n').toStdString();
    const QString& box = boxes.texts[0];
    EXPECT_TRUE(box.startsWith(store::DbProblemText(store::DbProblem::Damaged))) << box.toStdString();
    EXPECT_TRUE(box.contains(QStringLiteral("\r\nไฟล์: ") + QDir::toNativeSeparators(ref))) << box.toStdString();
    EXPECT_TRUE(box.contains(QStringLiteral("\r\nสาเหตุ: "))) << box.toStdString();
    EXPECT_TRUE(box.endsWith(QString::fromUtf8(store::kOpenUserDbFailure2))) << box.toStdString();
    EXPECT_FALSE(box.contains(QStringLiteral("Unable to execute statement"))) << box.toStdString();
    EXPECT_EQ(FileHash(ref), damaged) << "the damaged file is left for a repair";
    EXPECT_FALSE(store::IsOpen(store::Db::Reference));
    store::CloseDBs();
}

// The start-up pass that brings the shipped meanings into a reference database of
// an earlier release cannot write while another instance holds the file: the
// program runs on with the older meanings, says so once with the file and the
// reason, and the next start brings the meanings in.
TEST(DataSafetyAtStart, AContentUpgradeThatFailsIsToldAndTriedAgain) {
    EmptyDataFolder();
    Boxes boxes;
    ASSERT_NE(Start(), nullptr) << boxes.texts.join(u'\n').toStdString();
    App().Options.BackupData = 0;
    End();
    const QString ref = store::ReferenceDbPath();
    const int release = store::SourceRelease(store::MeaningsSourceRoot());
    ASSERT_GT(release, 0);
    const auto contentRelease = [&ref] {
        sqlite3* db = nullptr;
        int v = -1;
        sqlite3_open_v2(QFile::encodeName(ref).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
            v = sqlite3_column_int(st, 0);
        sqlite3_finalize(st);
        sqlite3_close(db);
        return v;
    };
    // The file of an earlier release, read by another instance: its open read keeps
    // the file from being written at the pass's commit.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(ref).constData(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA user_version = 0", nullptr, nullptr, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN; SELECT count(*) FROM Formula;", nullptr, nullptr, nullptr), SQLITE_OK);

    const QString headline = QStringLiteral("ปรับปรุงคำแปลชุดใหม่ลงฐานข้อมูลอ้างอิงไม่สำเร็จ");
    boxes.texts.clear();
    const bool started = Start() != nullptr;
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    ASSERT_TRUE(started) << boxes.texts.join(u'\n').toStdString();
    QStringList told;
    for (const QString& t : boxes.texts)
        if (t.startsWith(headline)) told << t;
    ASSERT_EQ(told.size(), 1) << boxes.texts.join(u'\n').toStdString();
    EXPECT_TRUE(told[0].contains(QDir::toNativeSeparators(ref))) << told[0].toStdString();
    EXPECT_TRUE(told[0].contains(QStringLiteral("สาเหตุ: ฐานข้อมูลถูกโปรแกรมอื่นใช้งานอยู่"))) << told[0].toStdString();
    EXPECT_TRUE(told[0].endsWith(QStringLiteral("โปรแกรมจะลองปรับปรุงอีกครั้งเมื่อเปิดโปรแกรมครั้งถัดไป")));
    End();
    EXPECT_EQ(contentRelease(), 0) << "nothing of the pass was kept";

    // The next start, with the file free: the meanings come in, nothing is said.
    boxes.texts.clear();
    ASSERT_NE(Start(), nullptr) << boxes.texts.join(u'\n').toStdString();
    EXPECT_FALSE(boxes.any(headline)) << boxes.texts.join(u'\n').toStdString();
    End();
    EXPECT_EQ(contentRelease(), release);
}

// A run killed while it wrote the settings and an export left the settings' lock
// and the export's temporary file, which its note names. The next start removes
// them; the files themselves and every copy the user keeps beside them stay, at
// that start and at every ordinary one after it.
TEST(DataSafetyAtStart, LeftoversOfAKilledRunAreCleanedAtTheNextStart) {
    EmptyDataFolder();
    Boxes boxes;
    ASSERT_NE(Start(), nullptr) << boxes.texts.join(u'\n').toStdString();
    App().Options.BackupData = 0;
    End();

    const qint64 deadPid = testsupport::DeadProcessId();
    ASSERT_GT(deadPid, 0);
    const QDateTime old = QDateTime::currentDateTime().addSecs(-3600);
    const auto write = [](const QString& path, const QByteArray& bytes, const QDateTime& modified) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
        f.write(bytes);
        f.flush();   // a write after the time is set would set it again
        if (modified.isValid()) ASSERT_TRUE(f.setFileTime(modified, QFileDevice::FileModificationTime));
    };
    const QString ini = shell::RegistryFilePath();
    write(ini + QStringLiteral(".lock"),
          testsupport::LockFileOf(deadPid), {});
    QTemporaryDir exports;
    ASSERT_TRUE(exports.isValid());
    const QString csv = exports.filePath(QStringLiteral("k.csv"));
    write(csv, "good", old);
    // The user's own copies, old and new, named as a temporary file would be or not:
    // none of them is named by a note.
    QStringList mine;
    for (const QString& target : {ini, csv})
        for (const char* suffix : {".backup", ".before", ".KilLed", ".bak"}) mine << target + QLatin1String(suffix);
    mine << ini + QStringLiteral(".NowWri");
    for (const QString& copy : mine) write(copy, "mine", copy.endsWith(QLatin1String("NowWri")) ? QDateTime() : old);
    // What a killed export left: its temporary file, named by its note.
    write(csv + QStringLiteral(".HalfWr"), "half", old);
    ASSERT_TRUE(QDir().mkpath(platform::PendingWritesFolder()));
    write(QDir(platform::PendingWritesFolder()).filePath(QStringLiteral("%1-1-0").arg(deadPid)),
          (csv + u'\n' + csv + QStringLiteral(".HalfWr")).toUtf8(), {});

    // Two starts, the second an ordinary one.
    for (int start = 0; start < 2; ++start) {
        boxes.texts.clear();
        // The notes wait for the start's first paint: no sweep takes the cores before it.
        ASSERT_NE(Start([&] {
                      if (start == 0) EXPECT_TRUE(QFile::exists(csv + QStringLiteral(".HalfWr")));
                  }),
                  nullptr)
            << boxes.texts.join(u'\n').toStdString();
        EXPECT_FALSE(QFile::exists(ini + QStringLiteral(".lock")));
        // The notes are swept beside the start, not before its window.
        EXPECT_TRUE(QTest::qWaitFor([&] {
            return !QFile::exists(csv + QStringLiteral(".HalfWr")) && !QFileInfo::exists(platform::PendingWritesFolder());
        }));
        EXPECT_FALSE(QFile::exists(csv + QStringLiteral(".HalfWr")));
        for (const QString& copy : mine)
            EXPECT_EQ(FileHash(copy), QCryptographicHash::hash("mine", QCryptographicHash::Sha256)) << copy.toStdString();
        EXPECT_EQ(FileHash(csv), QCryptographicHash::hash("good", QCryptographicHash::Sha256));
        EXPECT_FALSE(QFileInfo::exists(platform::PendingWritesFolder())) << "no empty notes folder stays";
        EXPECT_NE(shell::RegGetString(shell::OptionKey, QStringLiteral("OrbAspect")), shell::RegistryErrorText)
            << "the settings read as before";
        End();
    }
    for (const QString& copy : mine) QFile::remove(copy);
}

TEST(DataSafetyAtStart, AFirstStartIntoAFolderThatCannotBeWrittenSaysSo) {
    EmptyDataFolder();
    Boxes boxes;
    // Root ignores permissions: a data folder below a plain file cannot be made.
    const QByteArray home = qgetenv("VELMAR_HOME");
    const QString blocker = QDir(QString::fromLocal8Bit(home)).filePath(QStringLiteral("not-a-folder"));
    {
        QFile f(blocker);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    qputenv("VELMAR_HOME", QFile::encodeName(blocker + QStringLiteral("/data")));
    EXPECT_EQ(Start(), nullptr);
    qputenv("VELMAR_HOME", home);
    ASSERT_EQ(boxes.texts.size(), 1) << boxes.texts.join(u'\n').toStdString();
    EXPECT_TRUE(boxes.texts[0].startsWith(store::DbProblemText(store::DbProblem::NotWritable)))
        << boxes.texts[0].toStdString();
    EXPECT_TRUE(boxes.texts[0].contains(blocker)) << "the file is named";
    store::CloseDBs();
}

TEST(DataSafetyAtExit, BackupRefusedAndFailedWritesAreReported) {
    EmptyDataFolder();
    Boxes boxes;
    divAdudozu* main = Start();
    ASSERT_NE(main, nullptr) << boxes.texts.join(u'\n').toStdString();
    ASSERT_TRUE(store::BackupDatabases().ok);
    const QString backup = QDir(store::BackupFolder()).filePath(kUserDb);
    const QByteArray good = FileHash(backup);

    // The user database lost one of its tables while the program ran.
    ASSERT_TRUE(store::RunSQL(QStringLiteral("DROP TABLE PersonJorn"), store::Db::User));
    // The recent list and the settings cannot be written: folders stand in their place.
    store::ListRow person(11);
    person[1] = QStringLiteral("1");
    person[2] = QStringLiteral("ทดสอบ");
    main->RecentData.UpdateWorkingListRow(person);
    const QString recent = store::RecentList::DefaultPath();
    QFile::remove(recent);
    ASSERT_TRUE(QDir().mkdir(recent));
    const QString ini = shell::RegistryFilePath();
    QFile::remove(ini);
    ASSERT_TRUE(QDir().mkdir(ini));

    App().Options.BackupData = 1;
    boxes.texts.clear();
    boxes.answer = QMessageBox::Yes;   // leave and keep the session
    ASSERT_TRUE(main->QueryUnload());
    EXPECT_TRUE(boxes.any(QString::fromUtf8(store::kRecentWriteFailure))) << boxes.texts.join(u'\n').toStdString();
    EXPECT_TRUE(boxes.any(QStringLiteral("สำรองข้อมูลไม่สำเร็จ !")));
    EXPECT_TRUE(boxes.any(QStringLiteral("PersonJorn")));
    EXPECT_FALSE(boxes.any(QString::fromUtf8(store::kBackupDoneMessage)));
    EXPECT_TRUE(boxes.any(shell::kRegistryWriteFailure));
    EXPECT_TRUE(boxes.any(QStringLiteral("RadixData")));
    EXPECT_EQ(FileHash(backup), good) << "the last good backup stays";

    QDir().rmdir(recent);
    QDir().rmdir(ini);
    App().Options.BackupData = 0;
    boxes.answer = QMessageBox::No;
    delete App().MainWindow.data();
    store::CloseDBs();
}

TEST(DataSafetyInUse, ADateNoEphemerisCoversKeepsTheChartAndSaysSo) {
    EmptyDataFolder();
    Boxes boxes;
    divAdudozu* main = Start();
    ASSERT_NE(main, nullptr) << boxes.texts.join(u'\n').toStdString();
    const auto before = App().State.ChartPositions[1];
    boxes.texts.clear();
    // The date picker reaches 9999; the analytic ephemeris ends near AD 3000.
    const int32_t year5000 = int32_t(QDate(1899, 12, 30).daysTo(QDate(5000, 6, 1)));
    ASSERT_TRUE(main->dtPicker[1]->setSerial(year5000));
    main->entry().RingDateChanged(1);
    EXPECT_TRUE(boxes.texts.isEmpty()) << "no box inside the redraw";
    QCoreApplication::processEvents();
    EXPECT_EQ(boxes.texts, QStringList{QString::fromUtf8(engine::kEphemerisUncoveredMessage)});
    for (int f = engine::SU; f <= engine::PO; ++f)
        EXPECT_NE(App().State.ChartPositions[1][f] % engine::kFullCircle, 0) << "factor " << f << " shown at 0";
    EXPECT_EQ(App().State.ChartPositions[1][engine::SU], before[engine::SU]) << "the previous transit stays";
    End();
}

}  // namespace
