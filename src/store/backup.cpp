#include "backup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QStorageInfo>

#include <sqlite3.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include <utility>

#include "database.h"
#include "platform/failuretext.h"
#include "platform/filereading.h"
#include "platform/leftovers.h"
#include "platform/programlock.h"

namespace store {

namespace {
// How long a copy waits for a lock held by another process before it gives up.
constexpr int kBusyRetries = 30;
constexpr int kBusySleepMs = 50;

QString LivePath(Db which) { return which == Db::User ? UserDbPath() : ReferenceDbPath(); }
QString FileName(Db which) { return QLatin1String(which == Db::User ? kUserDbFile : kReferenceDbFile); }

BackupResult Fail(const QString& why) { return BackupResult{false, why}; }

std::function<bool(Db)>& PlacedHook() {
    static std::function<bool(Db)> hook;
    return hook;
}

std::chrono::milliseconds& LockWait() {
    static std::chrono::milliseconds wait = kBackupLockWait;
    return wait;
}

// Why the BackUp folder's lock could not be made: the system's error of the failed
// making (`failed`); a full disk is the usual cause.
QString LockFailureWords(int failed, QLockFile::LockError error, const QString& folder) {
    switch (failed) {
    case ENOSPC: case EDQUOT: case EFBIG: case EACCES: case EPERM: case EROFS: case EIO:
        return QString::fromLocal8Bit(std::strerror(failed));
    default: break;
    }
    const QStorageInfo disk(folder);
    if (disk.isValid() && disk.bytesAvailable() < 4096) return QString::fromLocal8Bit(std::strerror(ENOSPC));
    return QString::fromLocal8Bit(std::strerror(error == QLockFile::PermissionError ? EACCES : EIO));
}

struct RawDb {
    sqlite3* db = nullptr;
    ~RawDb() {
        if (db) sqlite3_close_v2(db);
    }
};

// `shown` is the file the user is told of, when the work file is not it.
bool OpenRaw(const QString& path, int flags, RawDb& out, QString& why, const QString& shown = {}) {
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &out.db, flags, nullptr) != SQLITE_OK) {
        why = platform::FailureText({}, QString::fromUtf8(out.db ? sqlite3_errmsg(out.db) : "unable to open database file"),
                                    shown.isEmpty() ? path : shown);
        return false;
    }
    sqlite3_busy_timeout(out.db, kBusyRetries * kBusySleepMs);
    return true;
}

// Copies a live connection's database to a new file; false with the reason, which
// names `shown` (the file the copy is for) when it is given.
bool CopyLiveToFile(Db which, const QString& target, QString& why, const QString& shown = {}) {
    sqlite3* live = static_cast<sqlite3*>(SqliteHandle(Connection(which)));
    if (!live) {
        why = FileName(which) + QStringLiteral(": database not open");
        return false;
    }
    QFile::remove(target);
    {
        RawDb dest;
        if (!OpenRaw(target, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, dest, why, shown)) return false;
        const int rc = CopyDatabase(dest.db, live);
        if (rc == SQLITE_OK) return true;
        why = platform::FailureText({}, SqliteFailureWords(dest.db, rc), shown.isEmpty() ? target : shown);
    }
    QFile::remove(target);
    return false;
}

// Copies a database file into the live connection's database.
bool CopyFileToLive(const QString& source, Db which, QString& why) {
    sqlite3* live = static_cast<sqlite3*>(SqliteHandle(Connection(which)));
    if (!live) {
        why = FileName(which) + QStringLiteral(": database not open");
        return false;
    }
    RawDb src;
    if (!OpenRaw(source, SQLITE_OPEN_READONLY, src, why)) return false;
    const int rc = CopyDatabase(live, src.db);
    if (rc == SQLITE_OK) return true;
    why = FileName(which) + QStringLiteral(": ") + QString::fromUtf8(sqlite3_errstr(rc));
    return false;
}

// A backup file that SQLite finds intact and that holds the tables of its kind.
bool CheckBackupFile(Db which, const QString& path, QString& why, const QString& shown = {}) {
    const DbCheck check = CheckDatabaseFile(which, path, false);
    if (check.ok()) return true;
    const QString name = shown.isEmpty() ? path : shown;
    // The reason in Thai, as every failure is said (a missing file, or one that is no file).
    why = name + QStringLiteral(": ") +
          platform::ReasonText(check.problem == DbProblem::NotFound ? QString::fromLocal8Bit(std::strerror(ENOENT))
                                                                    : check.detail);
    return false;
}

// Why a live database may not be copied over its backup, for the user.
QString UnsoundReason(Db which, const DbCheck& check) {
    const QString file = FileName(which);
    QString text;
    switch (check.problem) {
    case DbProblem::NotFound: text = QStringLiteral("ไม่พบฐานข้อมูล %1").arg(file); break;
    case DbProblem::NotAFile: text = QStringLiteral("ชื่อของฐานข้อมูล %1 ไม่ใช่ไฟล์ธรรมดา").arg(file); break;
    case DbProblem::Locked: text = QStringLiteral("ฐานข้อมูล %1 ถูกโปรแกรมอื่นใช้งานอยู่").arg(file); break;
    default: text = QStringLiteral("ฐานข้อมูล %1 เสียหาย จึงไม่นำไปเขียนทับข้อมูลสำรอง").arg(file); break;
    }
    if (!check.detail.isEmpty()) text += QStringLiteral(" (") + check.detail + u')';
    return text;
}
}  // namespace

int CopyDatabase(sqlite3* dest, sqlite3* src) {
    sqlite3_backup* b = sqlite3_backup_init(dest, "main", src, "main");
    if (!b) return sqlite3_errcode(dest);
    int rc = SQLITE_OK;
    for (int attempt = 0;; ++attempt) {
        rc = sqlite3_backup_step(b, -1);
        if ((rc == SQLITE_BUSY || rc == SQLITE_LOCKED) && attempt < kBusyRetries) {
            sqlite3_sleep(kBusySleepMs);
            continue;
        }
        break;
    }
    const int finish = sqlite3_backup_finish(b);
    if (rc == SQLITE_DONE) rc = finish;
    return rc;
}

QString RestoreQuestion() {
    return QStringLiteral("ต้องการกู้ฐานข้อมูล ?\r\nเป็นการนำข้อมูลที่สำรองไว้ กลับมาใช้");
}

QString BackupFolder() { return QFileInfo(UserDbPath()).absoluteDir().filePath(QStringLiteral("BackUp")); }

BackupResult BackupDatabases() {
    const QDir folder(BackupFolder());
    const Db order[2] = {Db::Reference, Db::User};
    // Only sound databases replace the last backup: an emptied or damaged file copied
    // over it would destroy the one good copy the user has.
    for (Db which : order) {
        const DbCheck check = CheckOpenDatabase(which);
        if (!check.ok()) {
            QString why = UnsoundReason(which, check);
            if (QFileInfo::exists(folder.filePath(FileName(which))))
                why += QStringLiteral("\r\n") + QString::fromUtf8(kBackupKeptNote);
            return Fail(why);
        }
    }
    if (!QDir().mkpath(folder.path()))
        return Fail(platform::FailureText(QStringLiteral("สร้างโฟลเดอร์ข้อมูลสำรองไม่ได้"), QString(), folder.path()));
    // Every run writes the same "<name>.new" copies and clears them when it fails:
    // two instances at once would overwrite and remove each other's. One run holds the
    // folder at a time; another waits for it to end. Only a dead process's lock is
    // stale: a live backup of a large file is never taken over by its age. The one
    // attempt decides, never an earlier look at the lock: a wait is the window's, on a
    // timer, never a sleep here.
    platform::ProgramLock lock(BackupLockPath());
    if (const auto found = lock.attempt(); found != platform::ProgramLock::Found::Taken) {
        if (found == platform::ProgramLock::Found::Held) {
            BackupResult busy = Fail(BackupBusyText());
            busy.busy = true;
            return busy;
        }
        if (!lock.notMade()) return Fail(lock.refusal());
        // Said of the backup file the run would write first, not of the lock beside it.
        return Fail(platform::FailureText({}, LockFailureWords(lock.systemError(), lock.error(), folder.path()),
                                          folder.filePath(FileName(order[0]))));
    }
    QString why;
    for (Db which : order) {
        const QString backup = folder.filePath(FileName(which));
        const QString copy = backup + QStringLiteral(".new");
        // The copy itself is checked too before it replaces anything. A failure is said
        // of the backup it was for, not of the work file beside it.
        if (!CopyLiveToFile(which, copy, why, backup) || !CheckBackupFile(which, copy, why, backup)) {
            for (Db w : order) QFile::remove(folder.filePath(FileName(w) + QStringLiteral(".new")));
            return Fail(why);
        }
    }
    // Both copies are complete: each takes the place of its previous backup in one
    // step, so at every moment the folder holds a whole backup under the real name.
    for (Db which : order) {
        const QString target = folder.filePath(FileName(which));
        QString words;
        if (!platform::ReplaceFileWith(target + QStringLiteral(".new"), target, &words)) {
            why = platform::FailureText({}, words, target);
            for (Db w : order) QFile::remove(folder.filePath(FileName(w) + QStringLiteral(".new")));
            return Fail(why);
        }
        // A backup left half-swapped by an older version is no longer needed.
        QFile::remove(target + QStringLiteral(".old"));
        if (PlacedHook() && !PlacedHook()(which)) return Fail(QStringLiteral("stopped after ") + target);
    }
    return BackupResult{true, {}};
}

void SetBackupPlacedHook(std::function<bool(Db)> goOn) { PlacedHook() = std::move(goOn); }

void SetBackupLockWait(std::chrono::milliseconds wait) { LockWait() = wait; }

std::chrono::milliseconds BackupLockWait() { return LockWait(); }

QString BackupBusyText() {
    return QString::fromUtf8(kBackupBusyMessage) + QStringLiteral("\r\n") + platform::LockHeldText(BackupLockPath());
}

QString BackupWaitText(int seconds) {
    return QStringLiteral("โปรแกรม Velmar อีกหน้าต่างหนึ่งกำลังสำรองข้อมูลลงโฟลเดอร์เดียวกันอยู่\r\n"
                          "กำลังรอให้การสำรองนั้นเสร็จก่อน แล้วจึงสำรองข้อมูลครั้งนี้ (รอไม่เกิน %1 วินาที)")
        .arg(seconds);
}

QString BackupLockPath() { return QDir(BackupFolder()).filePath(QStringLiteral("backup.lock")); }

BackupResult RestoreDbFile(Db which) {
    QString backup, why;
    if (!FindSoundBackup(which, &backup, &why)) return Fail(why);
    const QString live = LivePath(which);
    // The copy is made under a noted temporary name beside the live file and takes
    // its place in one step: a kill at any point leaves the live name whole and no
    // copy that no start removes.
    platform::SaveFile copy(live);
    QFile in;
    QString unread;
    if (!copy.open() || !platform::OpenRegularFile(in, backup, &unread))
        return Fail(platform::FailureText(QStringLiteral("คัดลอกข้อมูลสำรองไม่สำเร็จ"),
                                          copy.errorString().isEmpty() ? unread : copy.errorString(), live));
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(1 << 20);
        if ((chunk.isEmpty() && in.error() != QFileDevice::NoError) || copy.device().write(chunk) != chunk.size()) {
            const QString words = in.error() != QFileDevice::NoError ? in.errorString() : copy.device().errorString();
            copy.cancel();
            return Fail(platform::FailureText(QStringLiteral("คัดลอกข้อมูลสำรองไม่สำเร็จ"), words, live));
        }
    }
    if (!copy.device().flush() || !CheckBackupFile(which, copy.temporaryPath(), why)) {
        copy.cancel();
        return Fail(why.isEmpty() ? platform::FailureText(QStringLiteral("คัดลอกข้อมูลสำรองไม่สำเร็จ"),
                                                          copy.device().errorString(), live)
                                  : why);
    }
    // The unusable file is kept aside, never deleted: it may still hold rows that a
    // repair tool can save. It is copied, so the live name always names a file until
    // the restored one replaces it in one step.
    if (QFileInfo::exists(live)) {
        const QString aside = DamagedCopyPath(live);
        if (!platform::CopyFileWhole(live, aside)) {
            copy.cancel();
            return Fail(QStringLiteral("cannot keep ") + live + QStringLiteral(" as ") + aside);
        }
        // A journal left beside the old file belongs to it: SQLite would otherwise
        // play it back into the restored one.
        for (const char* suffix : {"-journal", "-wal", "-shm"}) {
            const QString companion = live + QLatin1String(suffix);
            if (QFileInfo::exists(companion)) QFile::rename(companion, aside + QLatin1String(suffix));
        }
    }
    if (!copy.commit()) return Fail(platform::FailureText(QStringLiteral("คัดลอกข้อมูลสำรองไม่สำเร็จ"), copy.errorString(), live));
    return BackupResult{true, {}};
}

BackupResult RestoreUserDbFile() { return RestoreDbFile(Db::User); }

QString DamagedCopyPath(const QString& live) {
    QString aside = live + QStringLiteral(".damaged");
    for (int n = 2; QFileInfo::exists(aside); ++n) aside = live + QStringLiteral(".damaged") + QString::number(n);
    return aside;
}

bool UserBackupSound() { return BackupSound(Db::User); }

bool BackupSound(Db which) { return FindSoundBackup(which, nullptr, nullptr); }

QStringList BackupCandidates(Db which) {
    const QString target = QDir(BackupFolder()).filePath(FileName(which));
    return {target + QStringLiteral(".new"), target, target + QStringLiteral(".old")};
}

bool AnyBackupFile(Db which) {
    for (const QString& path : BackupCandidates(which))
        if (QFileInfo(path).isFile()) return true;
    return false;
}

bool FindSoundBackup(Db which, QString* path, QString* why) {
    QStringList reasons;
    for (const QString& candidate : BackupCandidates(which)) {
        QString reason;
        if (CheckBackupFile(which, candidate, reason)) {
            if (path) *path = candidate;
            return true;
        }
        // A leftover that is not there says nothing; the real name's absence does.
        if (candidate == BackupCandidates(which).at(1) || QFileInfo::exists(candidate)) reasons << reason;
    }
    if (why) *why = reasons.join(QStringLiteral("\r\n"));
    return false;
}

BackupResult RestoreData() {
    QString why;
    QString source[2];  // user, reference: the real backups or those an interrupted backup left
    if (!FindSoundBackup(Db::User, &source[0], &why) || !FindSoundBackup(Db::Reference, &source[1], &why))
        return Fail(why);
    if (!IsOpen(Db::User) || !IsOpen(Db::Reference)) return Fail(QStringLiteral("database not open"));

    // The user database goes first; its present content is kept aside so that a
    // failure with the reference database can put it back.
    // The kept copy is a noted temporary file that is never put in place: it goes when
    // the restore ends, and with a killed restore at the next start.
    platform::SaveFile kept(LivePath(Db::User) + QStringLiteral(".before-restore"));
    if (!kept.open()) return Fail(platform::FailureText({}, kept.errorString(), LivePath(Db::User)));
    const QString keep = kept.writerPath();
    if (!CopyLiveToFile(Db::User, keep, why)) return Fail(why);
    if (!CopyFileToLive(source[0], Db::User, why)) return Fail(why);
    if (!CopyFileToLive(source[1], Db::Reference, why)) {
        QString ignored;
        CopyFileToLive(keep, Db::User, ignored);
        return Fail(why);
    }
    return BackupResult{true, {}};
}

}  // namespace store
