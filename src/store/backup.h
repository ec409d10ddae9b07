#pragma once
// Backup and restore of both databases in the BackUp folder beside them.
//
// The copies are made through SQLite's online backup, so the connections stay open
// and a copy is always a consistent database. A failure never changes the live
// databases and never leaves a half-written backup in place.
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>

#include "database.h"

struct sqlite3;

namespace store {

constexpr const char* kBackupQuestion = "ต้องการสำรองฐานข้อมูล ?";
constexpr const char* kBackupDoneMessage = "สำรองข้อมูลเป็นที่เรียบร้อยแล้ว !";
constexpr const char* kRestoreDoneMessage = "กู้ข้อมูลกลับมาเรียบร้อยแล้ว !";
// The restore question: two lines, No as the default button.
QString RestoreQuestion();

struct BackupResult {
    bool ok = false;
    QString error;  // why it failed (for the window's failure report)
    // Another running instance's backup held the BackUp folder's lock when this one
    // tried it: nothing was done (error is BackupBusyText()).
    bool busy = false;
};

// Copies the whole "main" database of src into dest through SQLite's online
// backup, waiting a little for another process's lock. SQLITE_OK or the failing code.
int CopyDatabase(sqlite3* dest, sqlite3* src);

// The BackUp folder beside the user database.
QString BackupFolder();

// Said after the reason when a backup was refused and the previous one is kept.
constexpr const char* kBackupKeptNote = "ข้อมูลที่สำรองไว้ครั้งก่อนยังอยู่ครบ ไม่ได้ถูกเขียนทับ";
// Said when another running instance kept the BackUp folder for longer than a
// backup waits for it (BackupBusyText adds the lock file's line).
constexpr const char* kBackupBusyMessage =
    "โปรแกรม Velmar อีกหน้าต่างหนึ่งกำลังสำรองข้อมูลลงโฟลเดอร์เดียวกันอยู่ จึงยังไม่ได้สำรองข้อมูลครั้งนี้\r\n"
    "กรุณาสำรองข้อมูลอีกครั้งเมื่อการสำรองนั้นเสร็จ";
// How long a window's backup waits for another instance's backup to end, trying again
// on a timer (shellui::BackupShowingWait).
constexpr std::chrono::milliseconds kBackupLockWait{60000};

// Copies both live databases into the BackUp folder (created when missing),
// replacing the backups there only when both live databases pass the integrity
// check and hold their tables, and both copies are complete and pass it too.
// Otherwise the previous backups stay and error says why (Thai, for the user).
// Each copy is written as "<name>.new", flushed, and renamed over its backup in
// one step, so an interruption leaves either the old or the new backup whole; a
// "<name>.new" left beside its backup is the newer of the two. The copies are
// written while the run holds BackupLockPath. The lock is tried once and never
// waited for: its attempt decides. While another instance's backup holds it the
// result is busy (BackupBusyText) and nothing is touched; a window that waits tries
// again on a timer. The lock is judged by its holder (platform::ProgramLock): one
// nobody holds is taken over, whatever it says; one that cannot be taken and is not
// held is refused at once with what stands there.
BackupResult BackupDatabases();
// The lock file a running backup holds (a platform::ProgramLock).
QString BackupLockPath();
// The refusal while another instance's backup holds the lock: kBackupBusyMessage
// and the lock file's line.
QString BackupBusyText();
// For tests: how long a window's backup waits for another's (default kBackupLockWait).
void SetBackupLockWait(std::chrono::milliseconds wait);
std::chrono::milliseconds BackupLockWait();
// Shown while a backup waits for another instance's backup: the reason, and how
// long it may wait at most (seconds).
QString BackupWaitText(int seconds);

// For tests of an interrupted backup: called after each copy has taken its backup's
// place, with the database it belongs to; false stops the backup right there and
// leaves the files as a process killed at that moment leaves them. An empty
// function (the default) lets every backup run to its end.
void SetBackupPlacedHook(std::function<bool(Db placed)> goOn);

// Where a backup of the database may stand, newest first, in the order they are
// tried: the "<name>.new" a backup cut off before its rename leaves (a whole copy
// when it passes the checks; every backup that goes on replaces or removes it),
// the real name, then the "<name>.old" an older version's backup may leave.
QStringList BackupCandidates(Db which);
// Whether any of those files exists (sound or not).
bool AnyBackupFile(Db which);
// The newest candidate that passes the integrity check and holds the tables of its
// kind (the first in BackupCandidates' order); false with every candidate's reason
// when there is none.
bool FindSoundBackup(Db which, QString* path, QString* why);
bool BackupSound(Db which);

// Start-up repair of an unusable database file (the connections are not open yet):
// checks the backup (FindSoundBackup), copies it in place of the live file in one
// step and keeps the old file beside it under DamagedCopyPath. Nothing changes
// when no backup is sound.
BackupResult RestoreDbFile(Db which);
BackupResult RestoreUserDbFile();
// "<file>.damaged", or "<file>.damaged2", ... when that name is taken.
QString DamagedCopyPath(const QString& live);
// True when the BackUp folder holds a user database that passes the checks.
bool UserBackupSound();

// Finds a sound backup of each database (FindSoundBackup), then copies both into
// the live databases through the open connections; when the second copy fails the
// first is put back as it was.
BackupResult RestoreData();

}  // namespace store
