#pragma once
// The program's lock files (in QLockFile's form: the holder's process id, name and
// host, and a flock and a record lock on the open file for as long as it lives).
//
// A lock is judged by its holder, as each attempt finds it, never by what it holds
// nor by an earlier look: the system lets a holder's lock go with the process. A lock
// file nobody holds is nobody's lock, whatever it says (empty or cut short by a kill,
// zeros, another host's process, any other text) and however old, and is taken over
// at once; that holds too for a lock this user may not open (another user's, left by
// a run as root): its holder, if any, is read from the system's table of locks, and
// a file that cannot be opened is no proof of one. A lock held is kept for as long as
// it is held, however old, and a lock only just made and still empty (its maker
// between the file's making and its lock) is left to its maker for a second. What cannot be taken and is
// not held (no file at the name, a lock that cannot be removed, a holder that cannot
// be seen) is refused at once, in Thai, naming the file and what the user can do.
//
// Every lock the program takes goes through ProgramLock. The lock is made here, not by
// QLockFile: its road for a lock of a dead process opens "<lock>.rmlock" by name,
// where a pipe or /dev/zero holds it for ever. Nothing here opens anything but the
// lock's own name, never following a link and never waiting on what stands there.
#include <QLockFile>
#include <QString>

#include <chrono>
#include <optional>

namespace platform {

class ProgramLock {
public:
    // What one attempt found.
    enum class Found { Taken, Held, Refused };

    explicit ProgramLock(const QString& path);
    ~ProgramLock();
    ProgramLock(const ProgramLock&) = delete;
    ProgramLock& operator=(const ProgramLock&) = delete;

    // One attempt, which never waits: Taken, Held while a live holder (seen) keeps it,
    // Refused when it cannot be taken and waiting would not change that (refusal()).
    Found attempt();
    // Attempts until taken, refused, or `wait` has passed while a holder keeps it.
    // It sleeps between attempts: a window never calls it with a wait (it retries
    // attempt() on a timer instead).
    bool tryLock(std::chrono::milliseconds wait);
    void unlock();
    bool isLocked() const { return fd_ >= 0; }
    // LockFailedError while another holds it; PermissionError when something that is
    // no file stands at the name or a lock file stays that cannot be taken over;
    // UnknownError for a lock that cannot be made otherwise (systemError()).
    QLockFile::LockError error() const;
    // Why the last attempt failed, in Thai, naming the lock file: LockHeldText while
    // another holds it, else "ไฟล์ล็อก <file>: " and the reason, and what to do.
    QString refusal() const;
    QString path() const { return path_; }
    // Something that is no file stands at the name.
    bool noFileAtName() const { return why_ == Why::NotAFile; }
    // No lock file could be made (a folder that cannot be written, a full disk):
    // systemError() says why.
    bool notMade() const { return why_ == Why::NotMade; }
    // The system's error of the last failed making or removal (0: none known).
    int systemError() const { return errno_; }

private:
    enum class Why { None, Held, NotAFile, Unreadable, HolderUnseen, NotRemoved, NotMade };
    Found refuse(Why why, int error);
    QString path_;
    int fd_ = -1;
    Why why_ = Why::None;
    int errno_ = 0;
    unsigned owner_ = 0;   // the owner of a lock file this user may not open
};

// The reason a lock was not taken while its live holder kept it: names the file.
QString LockHeldText(const QString& path);

// Removes the lock file at `path` when nobody holds it, whatever it holds, unless it
// was made this very second and is still empty (its maker may be about to lock it). A folder, pipe,
// device or link at the name is never removed, and never opened. True when removed.
bool RemoveUnheldLock(const QString& path);

// Whether a process holds a flock or a record lock on the file of inode `inode`, by
// the system's table of locks (/proc/locks), for a file that cannot be opened. Any
// lock on that inode number counts, on whatever disk. nullopt when the table cannot
// be read.
std::optional<bool> LockedInSystemTable(unsigned long long inode);

}  // namespace platform
