#pragma once
// The program's lock files (QLockFile's: the holder's process id, name and host).
//
// QLockFile takes over a lock whose process is gone. A lock that names no process
// (left empty, or cut short, by a run killed between the file's making and its
// writing) it takes over only by its age, and with no stale time never: every later
// run would wait for it, and fail, for ever. Every lock the program takes goes
// through ProgramLock: held while its owner lives, whatever its age, and taken over
// when its owner is gone or unknown (a lock whose making was cut off).
#include <QLockFile>
#include <QString>

#include <chrono>

namespace platform {

class ProgramLock {
public:
    // `staleAfter`: as QLockFile's stale time, for a lock naming a process of
    // another host (zero: never stale by age).
    explicit ProgramLock(const QString& path, std::chrono::milliseconds staleAfter = std::chrono::milliseconds::zero());
    ProgramLock(const ProgramLock&) = delete;
    ProgramLock& operator=(const ProgramLock&) = delete;

    // Takes the lock, waiting up to `wait` for a live holder to give it back. False
    // with error() set: LockFailedError while another holds it.
    bool tryLock(std::chrono::milliseconds wait);
    void unlock() { lock_.unlock(); }
    QLockFile::LockError error() const { return lock_.error(); }

private:
    QLockFile lock_;
    QString path_;
};

// Removes the lock file at `path` when it names no process because its making was
// cut off (empty, zeros, a process id with less than the rest) and nobody holds it:
// QLockFile's holder keeps a lock on the open file for as long as it lives, and a
// lock only just made (its process id not yet written) is left to its maker for a
// second. Any other text at the name is nobody's lock and stays. True when removed.
bool RemoveOwnerlessLock(const QString& path);

}  // namespace platform
