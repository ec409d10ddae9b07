#pragma once
// Helpers shared by the test programs.
#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QtGlobal>

namespace testsupport {
// The data folder the test program runs against (a fresh temporary folder per run).
QString DataFolder();
// A file of the source tree (for fixtures under data/ or tests/).
QString SourcePath(const QString& relative);
// The present every test starts at (the test runner sets the program's clock to it
// before each test): one fixed moment, so that a chart of "now", a search from today
// and what is listed from them are the same on whatever day the tests run.
QDateTime FixtureInstant();
// Today's date where a new chart stands at that instant (zone +7).
QDate FixtureToday();
// A process id that no process has any more (-1 when no process could be started).
qint64 DeadProcessId();
// What a lock file holds when its process was killed while it held the lock
// (QLockFile's form: the process id, the program, the host).
QByteArray LockFileOf(qint64 pid);
// Puts `bytes` at `path` with its time `ageSeconds` before the present (0: the time
// the file system gives a file made now, which lock files are judged by).
bool LeaveLockFile(const QString& path, const QByteArray& bytes, qint64 ageSeconds);
// Another process holding the file at `path` as QLockFile's holder does (flock and a
// record lock on the open file), for as long as the object lives; what the file holds
// is left as it is (made empty when missing).
class LockHolder {
public:
    explicit LockHolder(const QString& path);
    ~LockHolder();
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;
    bool holding() const { return pid_ > 0; }
    qint64 pid() const { return pid_; }

private:
    qint64 pid_ = -1;
};
// A chain of `length` symbolic links in `folder` (named <stem>-1 .. <stem>-length),
// each naming the next and the last naming `end`; the first link's path.
QString LinkChain(const QString& folder, const QString& stem, int length, const QString& end);
// Whether the file system of `folder` takes names that differ only in case for one
// name: a file made there under a name of mixed case, looked for in upper case.
bool FoldsCase(const QString& folder);
}
