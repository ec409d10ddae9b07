#include "platform/programlock.h"

#include "platform/failuretext.h"
#include "platform/leftovers.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace platform {

namespace {
// A maker makes the file, then locks it: for that moment a live maker's lock is held
// by nobody. The age is the file system's own, not the program's moment.
constexpr time_t kMakingSeconds = 1;
// A lock made and gone again this many times within one attempt is somebody else's
// doing: the attempt then counts it as held.
constexpr int kRounds = 4;

// A maker locks the file before it writes its lines (as QLockFile does): only an empty
// file may be a live maker's between the two.
bool JustMade(const struct stat& st) {
    if (st.st_size != 0) return false;
    struct timespec now {};
    if (::clock_gettime(CLOCK_REALTIME, &now) != 0) return true;
    const time_t age = now.tv_sec - st.st_mtim.tv_sec;
    return age < kMakingSeconds && age > -kMakingSeconds;
}

// Takes the holder's locks on the open file `fd`: its flock (this host) and a record
// lock (what another host sees on a network disk). False while another holds either.
bool LockOpenFile(int fd) {
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) return errno != EWOULDBLOCK && errno != EINTR;
    struct flock record {};
    record.l_type = F_WRLCK;
    record.l_whence = SEEK_SET;
    if (::fcntl(fd, F_SETLK, &record) != 0 && (errno == EAGAIN || errno == EACCES)) return false;
    return true;   // a disk without record locks: the flock decides
}

// Whether any process holds the open file `fd` as a holder does: its flock (this
// host), or a record lock (what another host's holder leaves on a network disk).
// Ours is taken when neither is held, and kept until the file is closed.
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

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// What stands at a lock's name, judged where it stands, and removed when nobody holds it.
enum class LockStanding { Gone, Removed, Held, NotAFile, Unreadable, HolderUnseen, NotRemoved, Failed };

struct Judged {
    LockStanding standing = LockStanding::Gone;
    int error = 0;
    unsigned owner = 0;
};

// Judges the file at `name` (its lstat `st`, a regular file) by its holder and removes
// it when nobody holds it. Only the name itself is opened, never through a link and
// never waiting on what stands there.
Judged JudgeAndRemove(const QByteArray& name, const struct stat& st) {
    Judged j;
    j.owner = st.st_uid;
    if (JustMade(st)) return {LockStanding::Held, 0, j.owner};
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        const int failed = errno;
        if (failed == ENOENT) return {LockStanding::Gone, 0, j.owner};
        if (failed == ELOOP) return {LockStanding::NotAFile, 0, j.owner};
        if (failed != EACCES && failed != EPERM) return {LockStanding::Failed, failed, j.owner};
        // A file this user may not open (another user's): no proof of a holder. Its
        // holder, if any, stands in the system's table of locks.
        const std::optional<bool> locked = LockedInSystemTable(st.st_ino);
        if (!locked) return {LockStanding::HolderUnseen, failed, j.owner};
        if (*locked) return {LockStanding::Held, 0, j.owner};
        // Nobody holds it: removing it takes the folder's right, not the file's.
        struct stat there {};
        if (::lstat(name.constData(), &there) != 0 || !SameFile(there, st)) return {LockStanding::Gone, 0, j.owner};
        if (::unlink(name.constData()) == 0 || errno == ENOENT) return {LockStanding::Removed, 0, j.owner};
        return {LockStanding::Unreadable, errno, j.owner};
    }
    struct stat held {};
    if (::fstat(fd, &held) != 0 || !S_ISREG(held.st_mode)) {
        ::close(fd);
        return {LockStanding::NotAFile, 0, j.owner};
    }
    if (JustMade(held) || !HeldByNobody(fd)) {
        ::close(fd);
        return {LockStanding::Held, 0, j.owner};
    }
    // Nobody holds it, and it is still the file at the name: gone while ours is held.
    struct stat there {};
    Judged out{LockStanding::Gone, 0, j.owner};
    if (::lstat(name.constData(), &there) == 0 && SameFile(there, held)) {
        if (::unlink(name.constData()) == 0 || errno == ENOENT) out.standing = LockStanding::Removed;
        else out = {LockStanding::NotRemoved, errno, j.owner};
    }
    ::close(fd);
    return out;
}

QString UserName(unsigned uid) {
    struct passwd entry {};
    struct passwd* found = nullptr;
    char buffer[1024];
    if (::getpwuid_r(uid_t(uid), &entry, buffer, sizeof buffer, &found) == 0 && found)
        return QString::fromLocal8Bit(found->pw_name);
    return QStringLiteral("หมายเลข %1").arg(uid);
}

QString Words(int error) { return ReasonText(QString::fromLocal8Bit(std::strerror(error ? error : EIO))); }

QString LockLine(const QString& path) { return QStringLiteral("ไฟล์ล็อก %1").arg(QDir::toNativeSeparators(path)); }
}  // namespace

std::optional<bool> LockedInSystemTable(unsigned long long inode) {
    const int fd = ::open("/proc/locks", O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    QByteArray table;
    char chunk[4096];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n > 0) {
            table.append(chunk, qsizetype(n));
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(fd);
            return std::nullopt;
        }
        break;
    }
    ::close(fd);
    // "1: FLOCK  ADVISORY  WRITE 1234 fe:00:5678 0 EOF"; a waiter's line ("1: -> FLOCK
    // ...") holds nothing. The file is named by major:minor:inode.
    for (const QByteArray& line : table.split('\n')) {
        if (line.contains("->")) continue;
        for (const QByteArray& word : line.simplified().split(' ')) {
            if (word.count(':') != 2) continue;
            bool ok = false;
            const unsigned long long number = word.mid(word.lastIndexOf(':') + 1).toULongLong(&ok);
            if (ok && number == inode) return true;
        }
    }
    return false;
}

QString LockHeldText(const QString& path) {
    return QStringLiteral("ไฟล์ล็อก %1 ถูกโปรแกรมอื่นที่กำลังทำงานอยู่ใช้อยู่").arg(QDir::toNativeSeparators(path));
}

bool RemoveUnheldLock(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    // A folder, pipe, device or link is never opened here, nor removed.
    if (::lstat(name.constData(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    return JudgeAndRemove(name, st).standing == LockStanding::Removed;
}

ProgramLock::ProgramLock(const QString& path) : path_(path) {}

ProgramLock::~ProgramLock() { unlock(); }

ProgramLock::Found ProgramLock::refuse(Why why, int error) {
    why_ = why;
    errno_ = error;
    return why == Why::Held ? Found::Held : Found::Refused;
}

ProgramLock::Found ProgramLock::attempt() {
    if (fd_ >= 0) return Found::Taken;
    why_ = Why::None;
    errno_ = 0;
    owner_ = 0;
    const QByteArray name = QFile::encodeName(path_);
    if (path_.isEmpty() || path_.contains(QChar(u'\0'))) return refuse(Why::NotMade, ENOENT);
    for (int round = 0; round < kRounds; ++round) {
        struct stat st {};
        if (::lstat(name.constData(), &st) == 0) {
            // Looked at before anything opens it: a pipe or a device is never opened.
            if (!S_ISREG(st.st_mode)) return refuse(Why::NotAFile, 0);
            const Judged judged = JudgeAndRemove(name, st);
            owner_ = judged.owner;
            switch (judged.standing) {
            case LockStanding::Gone:
            case LockStanding::Removed: continue;
            case LockStanding::Held: return refuse(Why::Held, 0);
            case LockStanding::NotAFile: return refuse(Why::NotAFile, 0);
            case LockStanding::Unreadable: return refuse(Why::Unreadable, judged.error);
            case LockStanding::HolderUnseen: return refuse(Why::HolderUnseen, judged.error);
            case LockStanding::NotRemoved: return refuse(Why::NotRemoved, judged.error);
            case LockStanding::Failed: return refuse(Why::NotMade, judged.error);
            }
        } else if (errno != ENOENT) {
            return refuse(Why::NotMade, errno);
        }
        const int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC,
                              0666);
        if (fd < 0) {
            if (errno == EEXIST) continue;   // another maker was first: judged again
            return refuse(Why::NotMade, errno);
        }
        if (!LockOpenFile(fd)) {
            // Taken over by somebody in the moment between its making and its lock: theirs.
            ::close(fd);
            return refuse(Why::Held, 0);
        }
        const QByteArray content = QByteArray::number(QCoreApplication::applicationPid()) + '\n' +
                                   QFileInfo(QCoreApplication::applicationFilePath()).fileName().toUtf8() + '\n' +
                                   QSysInfo::machineHostName().toUtf8() + '\n';
        qsizetype written = 0;
        while (written < content.size()) {
            const ssize_t n = ::write(fd, content.constData() + written, size_t(content.size() - written));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            written += n;
        }
        if (written < content.size()) {
            const int failed = errno ? errno : ENOSPC;
            ::unlink(name.constData());
            ::close(fd);
            return refuse(Why::NotMade, failed);
        }
        fd_ = fd;
        return Found::Taken;
    }
    // Made and gone again on every round: somebody else is at it.
    return refuse(Why::Held, 0);
}

bool ProgramLock::tryLock(std::chrono::milliseconds wait) {
    const QDeadlineTimer deadline(wait);
    for (;;) {
        const Found found = attempt();
        if (found != Found::Held) return found == Found::Taken;
        const auto left = deadline.remainingTimeAsDuration();
        if (left <= std::chrono::milliseconds::zero()) return false;
        std::this_thread::sleep_for(std::min<std::chrono::nanoseconds>(left, std::chrono::milliseconds(50)));
    }
}

void ProgramLock::unlock() {
    if (fd_ < 0) return;
    // Removed while still held: nobody judges it unheld in between.
    const QByteArray name = QFile::encodeName(path_);
    struct stat mine {};
    struct stat there {};
    if (::fstat(fd_, &mine) == 0 && ::lstat(name.constData(), &there) == 0 && SameFile(mine, there))
        ::unlink(name.constData());
    ::close(fd_);
    fd_ = -1;
}

QLockFile::LockError ProgramLock::error() const {
    switch (why_) {
    case Why::None: return QLockFile::NoError;
    case Why::Held: return QLockFile::LockFailedError;
    case Why::NotMade: return errno_ == EACCES || errno_ == EPERM || errno_ == EROFS ? QLockFile::PermissionError
                                                                                   : QLockFile::UnknownError;
    default: return QLockFile::PermissionError;
    }
}

QString ProgramLock::refusal() const {
    const QString lock = LockLine(path_);
    switch (why_) {
    case Why::None: return {};
    case Why::Held: return LockHeldText(path_);
    case Why::NotAFile:
        return lock + QStringLiteral(": ") + ReasonText(kNotAFileText) + QStringLiteral("\r\n") +
               QStringLiteral("กรุณาย้ายหรือลบสิ่งที่อยู่ที่ชื่อนี้ออก แล้วลองอีกครั้ง");
    case Why::Unreadable:
        return QStringLiteral("%1 เป็นของผู้ใช้ %2 ซึ่งผู้ใช้นี้ไม่มีสิทธิ์เปิด ไม่มีโปรแกรมใดถือไฟล์นี้อยู่ แต่ลบออกไม่ได้: %3\r\n"
                              "กรุณาลบไฟล์นี้ในนามผู้ใช้ %2 หรือผู้ดูแลระบบ แล้วลองอีกครั้ง")
            .arg(lock, UserName(owner_), Words(errno_));
    case Why::HolderUnseen:
        return QStringLiteral("%1 เป็นของผู้ใช้ %2 ซึ่งผู้ใช้นี้ไม่มีสิทธิ์เปิด จึงบอกไม่ได้ว่ามีโปรแกรมใดถือไฟล์นี้อยู่หรือไม่\r\n"
                              "หากไม่มีโปรแกรม Velmar ของผู้ใช้ %2 ทำงานอยู่ กรุณาลบไฟล์นี้ แล้วลองอีกครั้ง")
            .arg(lock, UserName(owner_));
    case Why::NotRemoved:
        return QStringLiteral("%1 ไม่มีโปรแกรมใดถือไว้ แต่ลบออกไม่ได้: %2\r\n"
                              "กรุณาลบไฟล์นี้ หรือให้สิทธิ์เขียนโฟลเดอร์ของไฟล์นี้ แล้วลองอีกครั้ง")
            .arg(lock, Words(errno_));
    case Why::NotMade: return lock + QStringLiteral(": ") + Words(errno_);
    }
    return {};
}

}  // namespace platform
