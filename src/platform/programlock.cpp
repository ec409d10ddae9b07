#include "platform/programlock.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QList>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace platform {

namespace {
// QLockFile makes the file and writes its process id right after: for that moment a
// live maker's lock is empty. The age is the file system's own, not the program's moment.
constexpr time_t kMakingSeconds = 1;

// What a lock file holds when its making was cut off: nothing (killed between the
// file's making and its writing), zeros (the disk lost the write), or the start of a
// lock (its process id, then less than the name and the host). Any other text is
// nobody's lock, and not ours to remove.
bool CutOff(int fd) {
    char bytes[4096];
    const ssize_t n = ::pread(fd, bytes, sizeof bytes, 0);
    if (n < 0 || n == ssize_t(sizeof bytes)) return false;
    const QByteArray text(bytes, qsizetype(n));
    if (text.count('\0') == text.size()) return true;
    const QList<QByteArray> lines = text.split('\n');
    if (lines.size() > 3) return false;   // pid, program and host, each ended: a whole lock
    const QByteArray& pid = lines.first();
    if (pid.isEmpty()) return false;
    for (char c : pid)
        if (c < '0' || c > '9') return false;
    return true;
}

bool JustMade(const struct stat& st) {
    struct timespec now {};
    if (::clock_gettime(CLOCK_REALTIME, &now) != 0) return true;
    const time_t age = now.tv_sec - st.st_mtim.tv_sec;
    return age < kMakingSeconds && age > -kMakingSeconds;
}
}  // namespace

bool RemoveOwnerlessLock(const QString& path) {
    {
        // A lock naming its process is QLockFile's to judge (gone: taken over; alive: kept).
        const QLockFile named(path);
        qint64 pid = 0;
        QString host, app;
        if (named.getLockInfo(&pid, &host, &app)) return false;
    }
    const QByteArray name = QFile::encodeName(path);
    // Never waits on what stands there, and never follows a link.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return false;
    bool removed = false;
    struct stat held {};
    if (::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && !JustMade(held) && CutOff(fd) &&
        ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        // Nobody holds it, and it is still the file at the name: gone while ours is held.
        struct stat there {};
        if (::lstat(name.constData(), &there) == 0 && there.st_dev == held.st_dev && there.st_ino == held.st_ino)
            removed = ::unlink(name.constData()) == 0;
    }
    ::close(fd);
    return removed;
}

ProgramLock::ProgramLock(const QString& path, std::chrono::milliseconds staleAfter) : lock_(path), path_(path) {
    lock_.setStaleLockTime(staleAfter);
}

bool ProgramLock::tryLock(std::chrono::milliseconds wait) {
    const QDeadlineTimer deadline(wait);
    int takenOver = 0;
    for (;;) {
        if (lock_.tryLock(std::chrono::milliseconds::zero())) return true;
        if (lock_.error() != QLockFile::LockFailedError) return false;
        // (Bounded: an ownerless lock made again and again is somebody else's doing.)
        if (takenOver < 3 && RemoveOwnerlessLock(path_)) {
            ++takenOver;
            continue;
        }
        const auto left = deadline.remainingTimeAsDuration();
        if (left <= std::chrono::milliseconds::zero()) return false;
        std::this_thread::sleep_for(std::min<std::chrono::nanoseconds>(left, std::chrono::milliseconds(50)));
    }
}

}  // namespace platform
