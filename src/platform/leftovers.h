#pragma once
// What a killed run leaves beside the files it was writing, and its removal at the
// next start.
//
// A file written whole goes through a temporary file "<target>.XXXXXX" (six
// letters, QSaveFile) that replaces the target at the end; the settings file is
// also guarded by "<target>.lock" (QLockFile) while it is written. A process killed
// in between leaves them behind. Exports and pictures go wherever the user chose,
// so every such write is noted for its duration in the data folder's
// "PendingWrites" folder; the next start finds the notes of processes that are
// gone and looks beside their targets.
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace platform {

// A temporary file takes this long, at most, from its last write to its rename;
// one last written earlier than this before the run began is a leftover.
constexpr qint64 kLeftoverAgeSeconds = 60;

// Whether `fileName` is the name of a temporary file of the file named `targetName`
// ("Velmar.ini.AbCdEf" of "Velmar.ini"). Names only, no folder.
bool IsSaveFileTemp(const QString& fileName, const QString& targetName);

struct LeftoverSweep {
    QStringList removed;   // full paths
    bool pending = false;  // something beside the target may still be in use: look again next start
};

// Removes, beside `target`, "<target>.lock" when the process that wrote it is gone
// (a lock of a live process stays, whatever its age) and every temporary file of
// it last written before `staleBefore`. The target itself is never touched.
LeftoverSweep RemoveWriteLeftovers(const QString& target, const QDateTime& staleBefore);

// Notes `target` as being written for the object's lifetime; put one around every
// write through a temporary file. A note that cannot be written is passed over:
// the write itself matters more than its cleaning.
class PendingWrite {
public:
    explicit PendingWrite(const QString& target);
    ~PendingWrite();
    PendingWrite(const PendingWrite&) = delete;
    PendingWrite& operator=(const PendingWrite&) = delete;

private:
    QString note_;
};

// The start's cleaning: for every note of a process that is no longer running,
// RemoveWriteLeftovers on its target; the note goes once nothing is pending there.
// Notes of running processes (another instance writing now) are left alone.
LeftoverSweep SweepPendingWrites(const QDateTime& staleBefore);

// The folder of the notes.
QString PendingWritesFolder();

}  // namespace platform
