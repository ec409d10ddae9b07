// Fault injection on the database files: what the start-up check and the backup
// make of an emptied file, a damaged page, a locked file and a file that cannot
// be written.
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QList>
#include <QLockFile>
#include <QSet>

#include <cstring>
#include <functional>
#include <QFile>
#include <QSqlQuery>

#include <sqlite3.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "exclusive_lock.h"
#include "platform/filereading.h"
#include "store/backup.h"
#include "store/schema.h"
#include "store_fixture.h"
#include "test_support.h"

namespace {

QByteArray FileHash(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// Overwrites one whole page (page numbers from 1, 4096-byte pages) with noise.
void DamagePage(const QString& path, int page) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_GT(f.size(), qint64(page) * 4096);
    f.seek(qint64(page - 1) * 4096);
    QByteArray noise(4096, '\0');
    for (int i = 0; i < noise.size(); ++i) noise[i] = char((i * 37 + 11) & 0xff);
    f.write(noise);
}

// A socket bound at `path` (its handle closed: the name stays).
void BindSocket(const QString& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    struct sockaddr_un address {};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    ASSERT_LT(size_t(name.size()), sizeof address.sun_path);
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    EXPECT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(fd);
}

void EmptyFile(const QString& path) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
}

using testsupport::ExclusiveLock;

int PersonCount() {
    QSqlQuery q = store::Exec(store::Db::User, QStringLiteral("SELECT count(*) FROM Person"));
    return q.next() ? q.value(0).toInt() : -1;
}

using DataSafety = StoreTest;

TEST_F(DataSafety, StartupCheckNamesEachProblem) {
    store::CloseDBs();
    const QString user = store::UserDbPath();
    const QString copy = user + QStringLiteral(".case");
    using P = store::DbProblem;
    struct Case {
        const char* name;
        std::function<void(const QString&)> inject;
        P expect;
        const char* detailHas;
    } cases[] = {
        {"sound", [](const QString&) {}, P::None, ""},
        {"missing", [](const QString& p) { QFile::remove(p); }, P::NotFound, ""},
        // What is no file is said as such, never as a database not found.
        {"a folder in its place", [](const QString& p) { QFile::remove(p); QDir().mkdir(p); }, P::NotAFile, ""},
        {"a pipe in its place",
         [](const QString& p) { QFile::remove(p); ::mkfifo(QFile::encodeName(p).constData(), 0600); }, P::NotAFile, ""},
        {"a socket in its place", [](const QString& p) { QFile::remove(p); BindSocket(p); }, P::NotAFile, ""},
        {"emptied", [](const QString& p) { EmptyFile(p); }, P::Damaged, "0"},
        {"damaged page", [](const QString& p) { DamagePage(p, 2); }, P::Damaged, ""},
        {"not a database", [](const QString& p) { QFile f(p); f.open(QIODevice::WriteOnly); f.write(QByteArray(9000, 'x')); },
         P::Damaged, ""},
        {"wrong kind", [](const QString& p) { QFile::remove(p); QFile::copy(store::ReferenceDbPath(), p); },
         P::Damaged, "Person"},
        // Root ignores permissions: a folder where SQLite must create its journal
        // stops every write just as a read-only folder does.
        {"journal cannot be created", [](const QString& p) { QDir().mkdir(p + QStringLiteral("-journal")); },
         P::NotWritable, ""},
    };
    for (const Case& c : cases) {
        QFile::remove(copy);
        QDir(copy).removeRecursively();
        ASSERT_TRUE(QFile::copy(user, copy));
        c.inject(copy);
        const store::DbCheck check = store::CheckDatabaseFile(store::Db::User, copy);
        EXPECT_EQ(int(check.problem), int(c.expect)) << c.name << ": " << check.detail.toStdString();
        EXPECT_TRUE(check.detail.contains(QString::fromUtf8(c.detailHas))) << c.name << ": " << check.detail.toStdString();
        if (c.expect == P::NotAFile) {
            const QString said = store::DbProblemMessage(check, copy);
            EXPECT_FALSE(said.contains(QString::fromUtf8(store::kOpenUserDbFailure1))) << c.name;
            EXPECT_TRUE(said.contains(platform::kNotAFileToReadText)) << c.name << ": " << said.toStdString();
        }
        QFile::remove(copy);
        QDir(copy + QStringLiteral("-journal")).removeRecursively();
    }
    QDir(copy).removeRecursively();
    QFile::remove(copy);
    {
        ExclusiveLock lock(user);
        EXPECT_EQ(int(store::CheckDatabaseFile(store::Db::User, user).problem), int(P::Locked));
    }
    // The check changes nothing in a sound file.
    const QByteArray before = FileHash(user);
    EXPECT_TRUE(store::CheckDatabaseFile(store::Db::User, user).ok());
    EXPECT_EQ(FileHash(user), before);
    EXPECT_FALSE(QFile::exists(user + QStringLiteral("-journal")));

    // The report names the file and the reason, one first line per problem.
    const store::DbCheck damaged{P::Damaged, QStringLiteral("ไฟล์ว่างเปล่า (0 ไบต์)")};
    const QString text = store::DbProblemMessage(damaged, user);
    EXPECT_TRUE(text.startsWith(QStringLiteral("โปรแกรมมีข้อผิดพลาดเนื่องจากฐานข้อมูลเสียหาย\r\n")));
    EXPECT_TRUE(text.contains(QDir::toNativeSeparators(user)));
    EXPECT_TRUE(text.contains(damaged.detail));
    EXPECT_TRUE(text.endsWith(QStringLiteral("กรุณาตรวจสอบ")));
    QStringList firstLines;
    for (P p : {P::NotFound, P::Damaged, P::Locked, P::NotWritable}) firstLines << store::DbProblemText(p);
    EXPECT_EQ(firstLines.first(), QString::fromUtf8(store::kOpenUserDbFailure1));
    EXPECT_EQ(QSet<QString>(firstLines.begin(), firstLines.end()).size(), 4) << "each problem its own text";
}

TEST_F(DataSafety, BackupOfAnEmptiedOrDamagedDatabaseKeepsTheLastGoodBackup) {
    ASSERT_TRUE(store::BackupDatabases().ok);
    const QString userBackup = QDir(store::BackupFolder()).filePath(QLatin1String(store::kUserDbFile));
    const QString refBackup = QDir(store::BackupFolder()).filePath(QLatin1String(store::kReferenceDbFile));
    const QByteArray goodUser = FileHash(userBackup);
    const QByteArray goodRef = FileHash(refBackup);
    const QString user = store::UserDbPath();
    const QString pristine = user + QStringLiteral(".pristine");
    ASSERT_TRUE(QFile::copy(user, pristine));

    struct Case { const char* name; std::function<void()> inject; const char* reasonHas; } cases[] = {
        // The program opened an emptied file and its start-up upgrade added its own
        // tables: a database, but not the user's.
        {"emptied", [&] { EmptyFile(user); }, "Person"},
        {"damaged page", [&] { DamagePage(user, 3); }, "เสียหาย"},
    };
    for (const Case& c : cases) {
        store::CloseDBs();
        QFile::remove(user);
        ASSERT_TRUE(QFile::copy(pristine, user));
        c.inject();
        ASSERT_TRUE(store::OpenUserDB()) << c.name;
        ASSERT_TRUE(store::OpenRefDB()) << c.name;
        store::UpgradeSchema();
        const store::BackupResult r = store::BackupDatabases();
        EXPECT_FALSE(r.ok) << c.name;
        EXPECT_TRUE(r.error.contains(QLatin1String(store::kUserDbFile))) << r.error.toStdString();
        EXPECT_TRUE(r.error.contains(QString::fromUtf8(c.reasonHas))) << r.error.toStdString();
        EXPECT_TRUE(r.error.contains(QString::fromUtf8(store::kBackupKeptNote))) << r.error.toStdString();
        EXPECT_EQ(FileHash(userBackup), goodUser) << c.name << ": the last good backup stays";
        EXPECT_EQ(FileHash(refBackup), goodRef) << c.name;
        EXPECT_FALSE(QFile::exists(userBackup + QStringLiteral(".new"))) << c.name;
    }
    QFile::remove(pristine);
}

TEST_F(DataSafety, StartupRestoreReplacesAnUnusableFileAndKeepsItAside) {
    const int persons = PersonCount();
    ASSERT_GT(persons, 0);
    const QString user = store::UserDbPath();
    EXPECT_FALSE(store::UserBackupSound()) << "no backup yet";
    store::CloseDBs();
    EmptyFile(user);
    EXPECT_FALSE(store::RestoreUserDbFile().ok);
    EXPECT_EQ(QFileInfo(user).size(), 0) << "nothing changes without a sound backup";

    ASSERT_TRUE(store::CreateFixtureDatabases(folder_));
    ASSERT_TRUE(store::OpenUserDB() && store::OpenRefDB());
    ASSERT_TRUE(store::BackupDatabases().ok);
    store::CloseDBs();
    DamagePage(user, 2);
    const QByteArray damaged = FileHash(user);
    {
        // A journal the damaged file left behind goes with it.
        QFile journal(user + QStringLiteral("-journal"));
        ASSERT_TRUE(journal.open(QIODevice::WriteOnly));
        journal.write(QByteArray(512, '\x01'));
    }
    ASSERT_TRUE(store::UserBackupSound());
    const store::BackupResult r = store::RestoreUserDbFile();
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_TRUE(store::CheckDatabaseFile(store::Db::User, user).ok());
    EXPECT_EQ(FileHash(user + QStringLiteral(".damaged")), damaged) << "the damaged file is kept, not deleted";
    EXPECT_FALSE(QFile::exists(user + QStringLiteral("-journal")));
    EXPECT_TRUE(QFile::exists(user + QStringLiteral(".damaged-journal")));
    EXPECT_EQ(store::DamagedCopyPath(user), user + QStringLiteral(".damaged2"));
    ASSERT_TRUE(store::OpenUserDB());
    EXPECT_EQ(PersonCount(), persons);
}

// A backup cut off between moving the previous backup aside and putting the new one
// in its place leaves "<name>.old" and "<name>.new" only. The restore after a
// damaged database finds them, prefers the newer sound one, and a later backup
// puts the real names back.
TEST_F(DataSafety, BackupInterruptedBetweenItsRenamesStillRestores) {
    const QDir backups(store::BackupFolder());
    const QString user = store::UserDbPath();
    const QString ref = store::ReferenceDbPath();
    const auto backup = [&](store::Db which, const char* suffix = "") {
        return backups.filePath(QLatin1String(which == store::Db::User ? store::kUserDbFile : store::kReferenceDbFile) +
                                QLatin1String(suffix));
    };
    const int older = PersonCount();
    ASSERT_TRUE(store::BackupDatabases().ok);
    for (store::Db which : {store::Db::User, store::Db::Reference}) {
        EXPECT_TRUE(QFile::exists(backup(which)));
        EXPECT_FALSE(QFile::exists(backup(which, ".new")) || QFile::exists(backup(which, ".old")));
    }
    ASSERT_TRUE(store::RunSQL(QStringLiteral("INSERT INTO Person (PersonID, Name) VALUES (900, 'ใหม่กว่า')"),
                              store::Db::User));
    const int newer = older + 1;
    ASSERT_EQ(PersonCount(), newer);

    // What the interrupted backup left: the previous backups moved aside, the new
    // copies complete beside them.
    store::CloseDBs();
    for (store::Db which : {store::Db::User, store::Db::Reference}) {
        ASSERT_TRUE(QFile::rename(backup(which), backup(which, ".old")));
        ASSERT_TRUE(QFile::copy(which == store::Db::User ? user : ref, backup(which, ".new")));
    }
    const QByteArray oldUser = FileHash(backup(store::Db::User, ".old"));

    // Both live databases damaged: each finds its backup and comes back.
    DamagePage(user, 2);
    DamagePage(ref, 2);
    for (store::Db which : {store::Db::User, store::Db::Reference}) {
        ASSERT_TRUE(store::BackupSound(which)) << int(which);
        const store::BackupResult r = store::RestoreDbFile(which);
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        EXPECT_TRUE(store::CheckDatabaseFile(which, which == store::Db::User ? user : ref).ok()) << int(which);
    }
    ASSERT_TRUE(store::OpenUserDB() && store::OpenRefDB());
    EXPECT_EQ(PersonCount(), newer) << "the newer copy";

    // The candidates in turn: a damaged ".new" gives way to the ".old"; the menu's
    // restore reads the same files.
    struct Case { const char* name; std::function<void()> leave; int persons; } cases[] = {
        {"damaged new, sound old", [&] { DamagePage(backup(store::Db::User, ".new"), 2); }, older},
        {"old only", [&] { QFile::remove(backup(store::Db::User, ".new")); }, older},
    };
    for (const Case& c : cases) {
        c.leave();
        QString found;
        ASSERT_TRUE(store::FindSoundBackup(store::Db::User, &found, nullptr)) << c.name;
        EXPECT_EQ(found, backup(store::Db::User, ".old")) << c.name;
        const store::BackupResult r = store::RestoreData();
        ASSERT_TRUE(r.ok) << c.name << ": " << r.error.toStdString();
        EXPECT_EQ(PersonCount(), c.persons) << c.name;
    }
    EXPECT_EQ(FileHash(backup(store::Db::User, ".old")), oldUser) << "a restore never changes the backups";

    // Nothing sound left: no restore offered, the reason names the files tried.
    DamagePage(backup(store::Db::User, ".old"), 2);
    QString why;
    EXPECT_FALSE(store::FindSoundBackup(store::Db::User, nullptr, &why));
    EXPECT_TRUE(why.contains(backup(store::Db::User, ".old"))) << why.toStdString();
    EXPECT_FALSE(store::RestoreData().ok);
    EXPECT_EQ(PersonCount(), older);

    // The next backup puts both real names back and leaves no leftovers.
    ASSERT_TRUE(store::BackupDatabases().ok);
    for (store::Db which : {store::Db::User, store::Db::Reference}) {
        EXPECT_TRUE(store::CheckDatabaseFile(which, backup(which), false).ok()) << int(which);
        EXPECT_FALSE(QFile::exists(backup(which, ".new")) || QFile::exists(backup(which, ".old"))) << int(which);
    }
}

// A backup killed after its first copy took its place and before the second did: the
// second database's newer copy is still "<name>.new" beside its older backup. Both
// restores (the start-up one and the menu's) take the newest copy that passes the
// integrity check, so that the two databases come back from the same backup; a
// ".new" that is damaged, cut short or emptied gives way to the older sound backup.
TEST_F(DataSafety, RestoreAfterABackupKilledBetweenItsRenamesTakesTheNewestSoundCopy) {
    const QDir backups(store::BackupFolder());
    const auto backup = [&](store::Db which, const char* suffix = "") {
        return backups.filePath(QLatin1String(which == store::Db::User ? store::kUserDbFile : store::kReferenceDbFile) +
                                QLatin1String(suffix));
    };
    const auto live = [](store::Db which) {
        return which == store::Db::User ? store::UserDbPath() : store::ReferenceDbPath();
    };
    // A row count that tells the backups apart, in either database.
    const auto marks = [](store::Db which) {
        QSqlQuery q = store::Exec(which, which == store::Db::User ? QStringLiteral("SELECT count(*) FROM Person")
                                                                  : QStringLiteral("SELECT count(*) FROM PlaceMarks"));
        return q.next() ? q.value(0).toInt() : -1;
    };
    const int olderUser = marks(store::Db::User), olderRef = marks(store::Db::Reference);
    ASSERT_TRUE(store::BackupDatabases().ok);
    ASSERT_TRUE(store::RunSQL(QStringLiteral("INSERT INTO Person (PersonID, Name) VALUES (901, 'ใหม่กว่า')"),
                              store::Db::User));
    ASSERT_TRUE(store::RunSQL(QStringLiteral("INSERT INTO PlaceMarks (PlaceName) VALUES ('ใหม่กว่า')"),
                              store::Db::Reference));

    // The kill: the backup ends right after its first rename.
    QList<store::Db> placed;
    store::SetBackupPlacedHook([&](store::Db which) {
        placed << which;
        return false;
    });
    EXPECT_FALSE(store::BackupDatabases().ok);
    store::SetBackupPlacedHook({});
    ASSERT_EQ(placed.size(), 1);
    const store::Db first = placed[0];
    const store::Db second = first == store::Db::User ? store::Db::Reference : store::Db::User;
    ASSERT_TRUE(QFile::exists(backup(second, ".new"))) << "the newer copy waits beside the older backup";
    ASSERT_TRUE(QFile::exists(backup(second)));
    ASSERT_FALSE(QFile::exists(backup(first, ".new")));
    const QString pristine = backup(second, ".pristine");
    ASSERT_TRUE(QFile::copy(backup(second, ".new"), pristine));
    const auto older = [&](store::Db which) { return which == store::Db::User ? olderUser : olderRef; };

    struct Case {
        const char* name;
        std::function<void(const QString&)> harm;  // done to the ".new" copy
        bool newerWins;
    } cases[] = {
        {"sound", [](const QString&) {}, true},
        {"damaged page", [](const QString& p) { DamagePage(p, 2); }, false},
        {"cut short", [](const QString& p) { QFile f(p); f.resize(f.size() / 2); }, false},
        {"emptied", [](const QString& p) { EmptyFile(p); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(backup(second, ".new"));
        ASSERT_TRUE(QFile::copy(pristine, backup(second, ".new")));
        c.harm(backup(second, ".new"));
        const int expectSecond = older(second) + (c.newerWins ? 1 : 0);

        // Start-up: the live file of the second database is damaged.
        store::CloseDBs();
        DamagePage(live(second), 2);
        const store::BackupResult r = store::RestoreDbFile(second);
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        EXPECT_TRUE(store::CheckDatabaseFile(second, live(second)).ok());
        ASSERT_TRUE(store::OpenUserDB() && store::OpenRefDB());
        EXPECT_EQ(marks(second), expectSecond);

        // The menu's restore, over both databases.
        ASSERT_TRUE(store::RunSQL(QStringLiteral("DELETE FROM Person"), store::Db::User));
        ASSERT_TRUE(store::RunSQL(QStringLiteral("DELETE FROM PlaceMarks"), store::Db::Reference));
        const store::BackupResult m = store::RestoreData();
        ASSERT_TRUE(m.ok) << m.error.toStdString();
        EXPECT_EQ(marks(first), older(first) + 1) << "the copy the backup had put in place";
        EXPECT_EQ(marks(second), expectSecond);
    }
    QFile::remove(pristine);
}

// Two instances backing up into the same folder at once. The second run, started
// while the first has placed one copy and the other still waits as "<name>.new",
// neither overwrites nor removes the first run's copies: it waits for the folder
// and says so when the wait ends first. A lock left by a killed run is no obstacle.
TEST_F(DataSafety, TwoBackupsAtOnceEndSoundOrSaySo) {
    const QDir backups(store::BackupFolder());
    const auto backup = [&](store::Db which, const char* suffix = "") {
        return backups.filePath(QLatin1String(which == store::Db::User ? store::kUserDbFile : store::kReferenceDbFile) +
                                QLatin1String(suffix));
    };
    const auto allSound = [&] {
        for (store::Db which : {store::Db::User, store::Db::Reference}) {
            if (!store::CheckDatabaseFile(which, backup(which), false).ok()) return false;
            if (QFile::exists(backup(which, ".new"))) return false;
        }
        return !QFile::exists(store::BackupLockPath());
    };
    store::SetBackupLockWait(std::chrono::milliseconds(300));

    ASSERT_TRUE(store::RunSQL(QStringLiteral("INSERT INTO Person (PersonID, Name) VALUES (901, 'สองตัว')"),
                              store::Db::User));
    store::BackupResult second;
    bool secondRan = false;
    store::SetBackupPlacedHook([&](store::Db placed) {
        if (!secondRan && placed == store::Db::Reference) {
            secondRan = true;
            second = store::BackupDatabases();
        }
        return true;
    });
    const store::BackupResult first = store::BackupDatabases();
    store::SetBackupPlacedHook({});
    ASSERT_TRUE(secondRan);
    EXPECT_TRUE(first.ok) << first.error.toStdString();
    EXPECT_FALSE(second.ok);
    EXPECT_EQ(second.error, store::BackupBusyText());
    EXPECT_TRUE(allSound());
    {
        QSqlDatabase copy = store::OpenFile(backup(store::Db::User), QStringLiteral("two_runs"), false);
        QSqlQuery q(copy);
        EXPECT_TRUE(q.exec(QStringLiteral("SELECT count(*) FROM Person WHERE PersonID = 901")) && q.next() &&
                    q.value(0).toInt() == 1)
            << "the first run's copy is the one in place";
    }
    QSqlDatabase::removeDatabase(QStringLiteral("two_runs"));

    // Another live instance holds the folder the whole time: nothing is touched.
    const QByteArray before = FileHash(backup(store::Db::User));
    {
        QLockFile other(store::BackupLockPath());
        ASSERT_TRUE(other.tryLock());
        const store::BackupResult r = store::BackupDatabases();
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.error, store::BackupBusyText());
        EXPECT_EQ(FileHash(backup(store::Db::User)), before);
        EXPECT_FALSE(QFile::exists(backup(store::Db::User, ".new")));
    }

    // The lock of a run that was killed (its process is gone) is taken over.
    const qint64 deadPid = testsupport::DeadProcessId();
    ASSERT_GT(deadPid, 0);
    {
        QFile stale(store::BackupLockPath());
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
        stale.write(testsupport::LockFileOf(deadPid));
    }
    const store::BackupResult after = store::BackupDatabases();
    EXPECT_TRUE(after.ok) << after.error.toStdString();
    EXPECT_TRUE(allSound());
    store::SetBackupLockWait(store::kBackupLockWait);
}

// The backup's attempt at the lock decides and never waits: whatever the longest wait
// a window allows, a backup that finds another instance's backup holding the lock
// says so at once and touches nothing; the window waits, trying again (never a sleep
// on the program's own thread). Once the other has ended, the next attempt makes it.
TEST_F(DataSafety, ABackupFindingTheLockHeldSaysSoAtOnce) {
    ASSERT_TRUE(store::BackupDatabases().ok);
    store::SetBackupLockWait(std::chrono::seconds(4));
    const QString backup = QDir(store::BackupFolder()).filePath(QLatin1String(store::kUserDbFile));
    const QByteArray before = FileHash(backup);
    {
        testsupport::LockHolder other(store::BackupLockPath());
        ASSERT_TRUE(other.holding());
        QElapsedTimer clock;
        clock.start();
        const store::BackupResult r = store::BackupDatabases();
        EXPECT_LT(clock.elapsed(), 1000) << "the attempt waited for the other";
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.error, store::BackupBusyText());
        EXPECT_EQ(FileHash(backup), before);
    }
    // The holder made its lock file a moment ago and left it empty: aged, it is a dead
    // holder's file, not one a live maker is about to lock.
    {
        QFile left(store::BackupLockPath());
        ASSERT_TRUE(left.open(QIODevice::ReadWrite));
        ASSERT_TRUE(left.setFileTime(QFileInfo(left).lastModified().addSecs(-10), QFileDevice::FileModificationTime));
    }
    const store::BackupResult after = store::BackupDatabases();
    EXPECT_TRUE(after.ok) << after.error.toStdString();
    store::SetBackupLockWait(store::kBackupLockWait);
}

}  // namespace
