#pragma once
// The program's lock files (QLockFile's: the holder's process id, name and host).
//
// A lock is judged by its holder, never by what it holds: QLockFile's holder keeps a
// lock on the open file (flock, and a record lock for a network disk) for as long as
// it lives, and the system lets it go with the process. A lock file nobody holds is
// nobody's lock, whatever it says (empty or cut short by a kill, zeros, another host's
// process, any other text) and however old, and is taken over at once. A lock held
// is kept for as long as it is held, however old, and a lock only just made (its
// maker between the file's making and its lock) is left to its maker for a second.
// Every lock the program takes goes through ProgramLock.
#include <QLockFile>
#include <QString>

#include <chrono>

namespace platform {

class ProgramLock {
public:
    explicit ProgramLock(const QString& path);
    ProgramLock(const ProgramLock&) = delete;
    ProgramLock& operator=(const ProgramLock&) = delete;

    // Takes the lock, waiting up to `wait` for a live holder to give it back. False
    // with error() set: LockFailedError while another holds it; PermissionError when
    // something that is no file stands at the name (refusal() says so); the
    // system's error of a lock that cannot be made otherwise (errno kept).
    bool tryLock(std::chrono::milliseconds wait);
    void unlock() { lock_.unlock(); }
    QLockFile::LockError error() const { return notAFile_ ? QLockFile::PermissionError : lock_.error(); }
    // Why the last tryLock failed, in Thai, naming the lock file: LockHeldText while
    // another holds it, else "ไฟล์ล็อก <file>: " and the reason (failuretext.h).
    QString refusal() const;
    QString path() const { return path_; }
    // Something that is no file stands at the name.
    bool noFileAtName() const { return notAFile_; }
    // The system's error of the last failed making of the lock (0: none known).
    int systemError() const { return errno_; }

private:
    QLockFile lock_;
    QString path_;
    bool notAFile_ = false;
    int errno_ = 0;
};

// The reason a lock was not taken while its live holder kept it: names the file.
QString LockHeldText(const QString& path);

// Removes the lock file at `path` when nobody holds it, whatever it holds, unless it
// was made this very second (its maker may be about to lock it). A folder, pipe,
// device or link at the name is never removed. True when removed.
bool RemoveUnheldLock(const QString& path);

}  // namespace platform
