#pragma once
// Helpers shared by the test programs.
#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QPair>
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
// The devices a test puts at a file's name, each made by its call (false when it
// cannot be made; a device node needs root): a node as /dev/null, and a link to it.
struct DeviceAtName {
    const char* what;
    bool (*make)(const QString& path);
};
const QList<DeviceAtName>& DevicesAtName();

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
// Another instance that takes the lock at `path` the moment it is free, as a running
// backup does: at once when `now`, else the moment the file at that name is removed
// (a lock given back, or taken over by a look that then lets it go). It holds it as
// a holder does (flock and a record lock) for `holdMs`, then gives it back (the file
// removed) and ends. A process of its own, ended with the object.
class LockGrabber {
public:
    LockGrabber(const QString& path, int holdMs, bool now);
    ~LockGrabber();
    LockGrabber(const LockGrabber&) = delete;
    LockGrabber& operator=(const LockGrabber&) = delete;
    bool ready() const { return pid_ > 0; }
    // Whether it has taken the lock by now (held or given back since).
    bool grabbed();

private:
    qint64 pid_ = -1;
    int said_ = -1;   // the pipe it says 'G' on when it takes the lock
    bool grabbed_ = false;
};

// The user a child test runs as to meet files of another user: nobody (65534) when
// the tests run as root, else the user running them (who then stands in for the
// other user with a file of its own that it may not open, mode 0).
unsigned OtherUserId();
bool RunAsRoot();
// One run of a child test of this test program (--gtest_filter=`test`) with `env`
// added, as OtherUserId() when `asOtherUser`, ended by SIGKILL at `deadlineMs`: an act
// that would hang fails the test instead of holding the run.
struct ChildTest {
    bool ended = false;   // by itself before the deadline
    int code = -1;
    QByteArray said;      // its output
    qint64 ms = -1;       // how long it ran
};
ChildTest RunChildTest(const QString& test, const QList<QPair<QString, QString>>& env, int deadlineMs,
                       bool asOtherUser = false);
// A chain of `length` symbolic links in `folder` (named <stem>-1 .. <stem>-length),
// each naming the next and the last naming `end`; the first link's path.
QString LinkChain(const QString& folder, const QString& stem, int length, const QString& end);
// Whether the file system of `folder` takes names that differ only in case for one
// name: a file made there under a name of mixed case, looked for in upper case.
bool FoldsCase(const QString& folder);
}
