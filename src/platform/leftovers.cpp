#include "platform/leftovers.h"

#include "platform/datafolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>

#include <atomic>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <csignal>
#endif

namespace platform {

namespace {

const QString kLockSuffix = QStringLiteral(".lock");

// Whether the process may still be running. Unknown counts as running: a note or a
// file is only ever removed for a process known to be gone.
bool ProcessRunning(qint64 pid) {
    if (pid <= 0) return false;
#ifdef Q_OS_UNIX
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
#else
    return true;
#endif
}

// Notes are "<pid>-<msecs since the epoch>-<counter>": the pid says whose it is, the
// time and counter keep a later process of the same pid from reusing a name.
qint64 PidOfNote(const QString& name) {
    bool ok = false;
    const qint64 pid = name.section(QLatin1Char('-'), 0, 0).toLongLong(&ok);
    return ok ? pid : -1;
}

}  // namespace

bool IsSaveFileTemp(const QString& fileName, const QString& targetName) {
    constexpr int kLetters = 6;
    if (targetName.isEmpty() || fileName.size() != targetName.size() + 1 + kLetters) return false;
    if (!fileName.startsWith(targetName) || fileName[targetName.size()] != QLatin1Char('.')) return false;
    for (qsizetype i = targetName.size() + 1; i < fileName.size(); ++i) {
        const char16_t c = fileName[i].unicode();
        if (!((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'))) return false;
    }
    return true;
}

LeftoverSweep RemoveWriteLeftovers(const QString& target, const QDateTime& staleBefore) {
    LeftoverSweep sweep;
    const QFileInfo info(target);
    const QString name = info.fileName();
    if (name.isEmpty()) return sweep;
    const QDir dir = info.absoluteDir();

    const QString lockPath = dir.filePath(name + kLockSuffix);
    if (QFileInfo(lockPath).isFile()) {
        // QLockFile takes over a lock only when its process is gone; with no stale
        // time, a live holder keeps it however long it has held it. Taken, it is
        // given back at once, which removes the file.
        QLockFile lock(lockPath);
        lock.setStaleLockTime(std::chrono::milliseconds::zero());
        if (lock.tryLock(std::chrono::milliseconds::zero())) {
            lock.unlock();
            sweep.removed << lockPath;
        } else {
            sweep.pending = true;
        }
    }

    // No wildcard filter: a target's name may hold the wildcards' own characters.
    for (const QFileInfo& entry : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (!IsSaveFileTemp(entry.fileName(), name)) continue;
        // A temporary file written since is another instance's write in progress.
        if (entry.lastModified() >= staleBefore) {
            sweep.pending = true;
            continue;
        }
        if (QFile::remove(entry.filePath())) sweep.removed << entry.filePath();
        else sweep.pending = true;
    }
    return sweep;
}

QString PendingWritesFolder() { return DataPath(QStringLiteral("PendingWrites")); }

PendingWrite::PendingWrite(const QString& target) {
    static std::atomic<quint64> counter{0};
    const QDir folder(PendingWritesFolder());
    if (!QDir().mkpath(folder.path())) return;
    const QString note = folder.filePath(QStringLiteral("%1-%2-%3")
                                             .arg(QCoreApplication::applicationPid())
                                             .arg(QDateTime::currentMSecsSinceEpoch())
                                             .arg(counter.fetch_add(1)));
    QFile file(note);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return;
    const QByteArray path = QFileInfo(target).absoluteFilePath().toUtf8();
    if (file.write(path) != path.size()) {
        file.close();
        QFile::remove(note);
        return;
    }
    note_ = note;
}

PendingWrite::~PendingWrite() {
    if (note_.isEmpty()) return;
    QFile::remove(note_);
}

LeftoverSweep SweepPendingWrites(const QDateTime& staleBefore) {
    LeftoverSweep sweep;
    const QDir folder(PendingWritesFolder());
    for (const QFileInfo& note : folder.entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (ProcessRunning(PidOfNote(note.fileName()))) continue;
        QFile file(note.filePath());
        if (!file.open(QIODevice::ReadOnly)) continue;
        const QString target = QString::fromUtf8(file.readAll());
        file.close();
        LeftoverSweep one;
        if (!target.isEmpty()) one = RemoveWriteLeftovers(target, staleBefore);
        sweep.removed << one.removed;
        if (one.pending) sweep.pending = true;
        else QFile::remove(note.filePath());
    }
    return sweep;
}

}  // namespace platform
