#pragma once
// Another program's connection holding a whole SQLite file for as long as it lives:
// every write, and every read that needs a shared lock, through another connection
// fails with "database is locked" meanwhile.
#include <QFile>
#include <QString>

#include <sqlite3.h>

namespace testsupport {

struct ExclusiveLock {
    sqlite3* db = nullptr;
    explicit ExclusiveLock(const QString& path) {
        sqlite3_open(QFile::encodeName(path).constData(), &db);
        sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
    }
    ~ExclusiveLock() {
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    ExclusiveLock(const ExclusiveLock&) = delete;
    ExclusiveLock& operator=(const ExclusiveLock&) = delete;
};

}  // namespace testsupport
