#include "test_support.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QSysInfo>

#include <csignal>
#include <grp.h>
#include <ctime>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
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

const QList<DeviceAtName>& DevicesAtName() {
    static const QList<DeviceAtName> devices = {
        {"a device node",
         [](const QString& path) {
             return ::mknod(QFile::encodeName(path).constData(), S_IFCHR | 0666, makedev(1, 3)) == 0;
         }},
        {"a link to /dev/null", [](const QString& path) { return QFile::link(QStringLiteral("/dev/null"), path); }},
    };
    return devices;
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

LockGrabber::LockGrabber(const QString& path, int holdMs, bool now) {
    const QFileInfo info(path);
    const QByteArray name = QFile::encodeName(info.absoluteFilePath());
    const QByteArray folder = QFile::encodeName(info.absolutePath());
    const QByteArray leaf = QFile::encodeName(info.fileName());
    int ready[2];
    int said[2];
    if (::pipe(ready) != 0) return;
    if (::pipe2(said, O_CLOEXEC) != 0) {
        ::close(ready[0]);
        ::close(ready[1]);
        return;
    }
    const pid_t child = ::fork();
    if (child == 0) {
        // Only calls that are safe after a fork of a threaded process.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        ::close(ready[0]);
        ::close(said[0]);
        const int watch = ::inotify_init1(IN_CLOEXEC);
        const bool watching = watch >= 0 && ::inotify_add_watch(watch, folder.constData(), IN_DELETE | IN_MOVED_FROM) >= 0;
        const char ok = watching ? 1 : 0;
        if (::write(ready[1], &ok, 1) != 1 || !ok) ::_exit(1);
        // Waits for the lock's name to be removed.
        const auto removed = [&] {
            alignas(struct inotify_event) char events[4096];
            for (;;) {
                const ssize_t n = ::read(watch, events, sizeof events);
                if (n <= 0) return false;
                for (ssize_t at = 0; at < n;) {
                    const auto* e = reinterpret_cast<const struct inotify_event*>(events + at);
                    if (e->len > 0 && std::strcmp(e->name, leaf.constData()) == 0) return true;
                    at += ssize_t(sizeof(struct inotify_event) + e->len);
                }
            }
        };
        if (!now && !removed()) ::_exit(1);
        int fd = -1;
        for (;;) {
            fd = ::open(name.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
            if (fd >= 0) break;
            if (errno != EEXIST || !removed()) ::_exit(1);
        }
        struct flock record {};
        record.l_type = F_WRLCK;
        record.l_whence = SEEK_SET;
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::fcntl(fd, F_SETLK, &record) != 0) ::_exit(1);
        const char content[] = "1\nvelmar\nanother-instance\n";
        if (::write(fd, content, sizeof content - 1) < 0) ::_exit(1);
        const char grabbedNow = 'G';
        if (::write(said[1], &grabbedNow, 1) != 1) ::_exit(1);
        struct timespec hold {holdMs / 1000, long(holdMs % 1000) * 1000000L};
        while (::nanosleep(&hold, &hold) != 0 && errno == EINTR) {
        }
        ::unlink(name.constData());
        ::close(fd);
        ::_exit(0);
    }
    ::close(ready[1]);
    ::close(said[1]);
    char ok = 0;
    if (child > 0 && ::read(ready[0], &ok, 1) == 1 && ok == 1) {
        pid_ = child;
        said_ = said[0];
        ::fcntl(said_, F_SETFL, ::fcntl(said_, F_GETFL) | O_NONBLOCK);
    } else {
        if (child > 0) {
            ::kill(child, SIGKILL);
            ::waitpid(child, nullptr, 0);
        }
        ::close(said[0]);
    }
    ::close(ready[0]);
}

LockGrabber::~LockGrabber() {
    if (said_ >= 0) ::close(said_);
    if (pid_ <= 0) return;
    ::kill(pid_t(pid_), SIGKILL);
    ::waitpid(pid_t(pid_), nullptr, 0);
}

bool LockGrabber::grabbed() {
    char c = 0;
    if (!grabbed_ && said_ >= 0 && ::read(said_, &c, 1) == 1 && c == 'G') grabbed_ = true;
    return grabbed_;
}

unsigned OtherUserId() { return ::geteuid() == 0 ? 65534u : unsigned(::geteuid()); }
bool RunAsRoot() { return ::geteuid() == 0; }

ChildTest RunChildTest(const QString& test, const QList<QPair<QString, QString>>& env, int deadlineMs,
                       bool asOtherUser) {
    ChildTest run;
    QProcess child;
    QProcessEnvironment vars = QProcessEnvironment::systemEnvironment();
    for (const auto& [name, value] : env) vars.insert(name, value);
    child.setProcessEnvironment(vars);
    child.setProcessChannelMode(QProcess::MergedChannels);
    if (asOtherUser && RunAsRoot()) {
        child.setChildProcessModifier([] {
            const gid_t group = 65534;
            if (::setgroups(1, &group) != 0 || ::setgid(group) != 0 || ::setuid(65534) != 0) ::_exit(97);
        });
    }
    QElapsedTimer clock;
    clock.start();
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + test});
    if (!child.waitForStarted(10000)) return run;
    if (child.waitForFinished(deadlineMs)) {
        run.ended = child.exitStatus() == QProcess::NormalExit;
        run.code = child.exitCode();
    } else {
        child.kill();
        child.waitForFinished();
    }
    run.ms = clock.elapsed();
    run.said = child.readAll();
    return run;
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
