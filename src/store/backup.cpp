#include "backup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include "database.h"

namespace store {

namespace {
// How long a copy waits for a lock held by another process before it gives up.
constexpr int kBusyRetries = 30;
constexpr int kBusySleepMs = 50;

QString LivePath(Db which) { return which == Db::User ? UserDbPath() : ReferenceDbPath(); }
QString FileName(Db which) { return QLatin1String(which == Db::User ? kUserDbFile : kReferenceDbFile); }

BackupResult Fail(const QString& why) { return BackupResult{false, why}; }

// Copies the whole "main" database of src into dest. SQLITE_OK or the failing code.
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

struct RawDb {
    sqlite3* db = nullptr;
    ~RawDb() {
        if (db) sqlite3_close_v2(db);
    }
};

bool OpenRaw(const QString& path, int flags, RawDb& out, QString& why) {
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &out.db, flags, nullptr) != SQLITE_OK) {
        why = path + QStringLiteral(": ") + QString::fromUtf8(out.db ? sqlite3_errmsg(out.db) : "cannot open");
        return false;
    }
    sqlite3_busy_timeout(out.db, kBusyRetries * kBusySleepMs);
    return true;
}

// Copies a live connection's database to a new file; false with the reason.
bool CopyLiveToFile(Db which, const QString& target, QString& why) {
    sqlite3* live = static_cast<sqlite3*>(SqliteHandle(Connection(which)));
    if (!live) {
        why = FileName(which) + QStringLiteral(": database not open");
        return false;
    }
    QFile::remove(target);
    {
        RawDb dest;
        if (!OpenRaw(target, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, dest, why)) return false;
        const int rc = CopyDatabase(dest.db, live);
        if (rc == SQLITE_OK) return true;
        why = FileName(which) + QStringLiteral(": ") + QString::fromUtf8(sqlite3_errstr(rc));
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
bool CheckBackupFile(Db which, const QString& path, QString& why) {
    if (!QFileInfo(path).isFile()) {
        why = path + QStringLiteral(": missing");
        return false;
    }
    RawDb db;
    if (!OpenRaw(path, SQLITE_OPEN_READONLY, db, why)) return false;
    auto firstText = [&](const char* sql, QString& value) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db.db, sql, -1, &st, nullptr) != SQLITE_OK) {
            value = QString::fromUtf8(sqlite3_errmsg(db.db));
            return false;
        }
        const int rc = sqlite3_step(st);
        if (rc == SQLITE_ROW) value = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        else value = QString::fromUtf8(sqlite3_errmsg(db.db));
        sqlite3_finalize(st);
        return rc == SQLITE_ROW;
    };
    QString value;
    if (!firstText("PRAGMA integrity_check", value) || value != QLatin1String("ok")) {
        why = path + QStringLiteral(": ") + value;
        return false;
    }
    const char* probe = which == Db::User ? "SELECT count(*) FROM sqlite_master WHERE type='table' AND name='Person'"
                                          : "SELECT count(*) FROM sqlite_master WHERE type='table' AND name='SabianSymbols'";
    if (!firstText(probe, value) || value != QLatin1String("1")) {
        why = path + QStringLiteral(": not a backup of ") + FileName(which);
        return false;
    }
    return true;
}
}  // namespace

QString RestoreQuestion() {
    return QStringLiteral("ต้องการกู้ฐานข้อมูล ?\r\nเป็นการนำข้อมูลที่สำรองไว้ กลับมาใช้");
}

QString BackupFolder() { return QFileInfo(UserDbPath()).absoluteDir().filePath(QStringLiteral("BackUp")); }

BackupResult BackupDatabases() {
    const QDir folder(BackupFolder());
    if (!QDir().mkpath(folder.path())) return Fail(QStringLiteral("cannot create ") + folder.path());
    const Db order[2] = {Db::Reference, Db::User};
    QString why;
    for (Db which : order) {
        if (!CopyLiveToFile(which, folder.filePath(FileName(which) + QStringLiteral(".new")), why)) {
            for (Db w : order) QFile::remove(folder.filePath(FileName(w) + QStringLiteral(".new")));
            return Fail(why);
        }
    }
    // Both copies are complete: put them in place of the previous backups, keeping
    // the previous ones until both have moved.
    for (Db which : order) {
        const QString target = folder.filePath(FileName(which));
        QFile::remove(target + QStringLiteral(".old"));
        if (QFileInfo::exists(target) && !QFile::rename(target, target + QStringLiteral(".old"))) {
            why = QStringLiteral("cannot replace ") + target;
        } else if (!QFile::rename(target + QStringLiteral(".new"), target)) {
            why = QStringLiteral("cannot write ") + target;
        }
        if (!why.isEmpty()) {
            for (Db w : order) {
                const QString t = folder.filePath(FileName(w));
                if (QFileInfo::exists(t + QStringLiteral(".old"))) {
                    QFile::remove(t);
                    QFile::rename(t + QStringLiteral(".old"), t);
                }
                QFile::remove(t + QStringLiteral(".new"));
            }
            return Fail(why);
        }
    }
    for (Db which : order) QFile::remove(folder.filePath(FileName(which) + QStringLiteral(".old")));
    return BackupResult{true, {}};
}

BackupResult RestoreData() {
    const QDir folder(BackupFolder());
    QString why;
    for (Db which : {Db::User, Db::Reference})
        if (!CheckBackupFile(which, folder.filePath(FileName(which)), why)) return Fail(why);
    if (!IsOpen(Db::User) || !IsOpen(Db::Reference)) return Fail(QStringLiteral("database not open"));

    // The user database goes first; its present content is kept aside so that a
    // failure with the reference database can put it back.
    const QString keep = LivePath(Db::User) + QStringLiteral(".before-restore");
    if (!CopyLiveToFile(Db::User, keep, why)) return Fail(why);
    if (!CopyFileToLive(folder.filePath(FileName(Db::User)), Db::User, why)) {
        QFile::remove(keep);
        return Fail(why);
    }
    if (!CopyFileToLive(folder.filePath(FileName(Db::Reference)), Db::Reference, why)) {
        QString ignored;
        CopyFileToLive(keep, Db::User, ignored);
        QFile::remove(keep);
        return Fail(why);
    }
    QFile::remove(keep);
    return BackupResult{true, {}};
}

}  // namespace store
