#include "test_support.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSysInfo>

#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {
QString DataFolder() { return qEnvironmentVariable("VELMAR_HOME"); }
QString SourcePath(const QString& relative) {
    return QDir(QString::fromUtf8(VELMAR_SOURCE_DIR)).filePath(relative);
}
QDateTime FixtureInstant() { return QDateTime(QDate(2026, 12, 17), QTime(3, 0, 0), Qt::UTC); }
QDate FixtureToday() { return FixtureInstant().addSecs(7 * 3600).date(); }
qint64 DeadProcessId() {
    QProcess gone;
    gone.start(QStringLiteral("true"), {});
    if (!gone.waitForStarted()) return -1;
    const qint64 pid = gone.processId();
    gone.waitForFinished();
    return pid;
}
QByteArray LockFileOf(qint64 pid) {
    return QByteArray::number(pid) + "\nvelmar\n" + QSysInfo::machineHostName().toUtf8() + "\n";
}

bool LeaveLockFile(const QString& path, const QByteArray& bytes, qint64 ageSeconds) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size()) return false;
    f.close();
    // Made now: the file system's own time, as a maker's is (a clock the test runner
    // shifts, as under faketime, is not the one file times are set by).
    if (ageSeconds == 0) return true;
    struct timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const struct timespec times[2] = {{now.tv_sec - time_t(ageSeconds), 0}, {now.tv_sec - time_t(ageSeconds), 0}};
    return ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0) == 0;
}

LockHolder::LockHolder(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    int ready[2];
    if (::pipe(ready) != 0) return;
    const pid_t child = ::fork();
    if (child == 0) {
        // Only calls that are safe after a fork of a threaded process; it ends with
        // whoever made it, however that one ends.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        ::close(ready[0]);
        const int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        struct flock record {};
        record.l_type = F_WRLCK;
        record.l_whence = SEEK_SET;
        const char ok = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fcntl(fd, F_SETLK, &record) == 0 ? 1 : 0;
        if (::write(ready[1], &ok, 1) != 1 || !ok) ::_exit(1);
        for (;;) ::pause();
    }
    ::close(ready[1]);
    char ok = 0;
    if (child > 0 && ::read(ready[0], &ok, 1) == 1 && ok == 1) pid_ = child;
    else if (child > 0) {
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
    }
    ::close(ready[0]);
}

LockHolder::~LockHolder() {
    if (pid_ <= 0) return;
    ::kill(pid_t(pid_), SIGKILL);
    ::waitpid(pid_t(pid_), nullptr, 0);
}

QString LinkChain(const QString& folder, const QString& stem, int length, const QString& end) {
    QString next = end;
    for (int i = length; i >= 1; --i) {
        const QString link = QDir(folder).filePath(QStringLiteral("%1-%2").arg(stem).arg(i));
        if (!QFile::link(next, link)) ADD_FAILURE() << "cannot make the link " << link.toStdString();
        next = link;
    }
    return next;
}

bool FoldsCase(const QString& folder) {
    const QString probe = QDir(folder).filePath(QStringLiteral("CaseProbe-xQ"));
    QFile made(probe);
    if (!made.open(QIODevice::WriteOnly | QIODevice::NewOnly)) ADD_FAILURE() << "cannot make " << probe.toStdString();
    made.close();
    const bool folds = QFileInfo::exists(QDir(folder).filePath(QStringLiteral("CASEPROBE-XQ")));
    QFile::remove(probe);
    return folds;
}
}
