#include "platform/programlock.h"

#include "platform/failuretext.h"
#include "platform/leftovers.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace platform {

namespace {
// QLockFile makes the file, then locks it: for that moment a live maker's lock is
// held by nobody. The age is the file system's own, not the program's moment.
constexpr time_t kMakingSeconds = 1;

bool JustMade(const struct stat& st) {
    struct timespec now {};
    if (::clock_gettime(CLOCK_REALTIME, &now) != 0) return true;
    const time_t age = now.tv_sec - st.st_mtim.tv_sec;
    return age < kMakingSeconds && age > -kMakingSeconds;
}

// Whether any process holds the open file `fd` as QLockFile's holder does: its flock
// (this host), or a record lock (what another host's holder leaves on a network disk).
// Ours is taken when neither is held, and kept until the file is gone.
bool HeldByNobody(int fd) {
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) return false;
    struct flock probe {};
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
    probe.l_start = 0;
    probe.l_len = 0;
    if (::fcntl(fd, F_GETLK, &probe) != 0) return true;   // no record locks here: the flock decides
    return probe.l_type == F_UNLCK;
}

// Something that is no file stands at the name (a folder, pipe, device, link): no
// lock can be made there, and it is never removed.
bool NoFileAt(const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && !S_ISREG(st.st_mode);
}
}  // namespace

QString LockHeldText(const QString& path) {
    return QStringLiteral("ไฟล์ล็อก %1 ถูกโปรแกรมอื่นที่กำลังทำงานอยู่ใช้อยู่").arg(QDir::toNativeSeparators(path));
}

bool RemoveUnheldLock(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    // Never waits on what stands there, and never follows a link.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return false;
    bool removed = false;
    struct stat held {};
    if (::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && !JustMade(held) && HeldByNobody(fd)) {
        // Nobody holds it, and it is still the file at the name: gone while ours is held.
        struct stat there {};
        if (::lstat(name.constData(), &there) == 0 && there.st_dev == held.st_dev && there.st_ino == held.st_ino)
            removed = ::unlink(name.constData()) == 0;
    }
    ::close(fd);
    return removed;
}

ProgramLock::ProgramLock(const QString& path) : lock_(path), path_(path) {
    // Never stale by age: a held lock is a live holder's, however old.
    lock_.setStaleLockTime(std::chrono::milliseconds::zero());
}

bool ProgramLock::tryLock(std::chrono::milliseconds wait) {
    notAFile_ = false;
    errno_ = 0;
    const QDeadlineTimer deadline(wait);
    int takenOver = 0;
    for (;;) {
        // Before QLockFile looks: it reads what stands at the name, and a pipe there
        // would hold the read for ever.
        if (NoFileAt(path_)) {
            notAFile_ = true;
            return false;
        }
        errno = 0;
        if (lock_.tryLock(std::chrono::milliseconds::zero())) return true;
        errno_ = errno;
        if (lock_.error() != QLockFile::LockFailedError) return false;
        // (Bounded: an unheld lock made again and again is somebody else's doing.)
        if (takenOver < 3 && RemoveUnheldLock(path_)) {
            ++takenOver;
            continue;
        }
        const auto left = deadline.remainingTimeAsDuration();
        if (left <= std::chrono::milliseconds::zero()) return false;
        std::this_thread::sleep_for(std::min<std::chrono::nanoseconds>(left, std::chrono::milliseconds(50)));
    }
}

QString ProgramLock::refusal() const {
    QString words;
    if (notAFile_) words = kNotAFileText;
    else if (lock_.error() == QLockFile::NoError) return {};
    else if (lock_.error() == QLockFile::LockFailedError) return LockHeldText(path_);
    else if (lock_.error() == QLockFile::PermissionError) words = QString::fromLocal8Bit(std::strerror(EACCES));
    else words = QString::fromLocal8Bit(std::strerror(errno_ ? errno_ : EIO));
    return QStringLiteral("ไฟล์ล็อก %1: %2").arg(QDir::toNativeSeparators(path_), ReasonText(words));
}

}  // namespace platform
