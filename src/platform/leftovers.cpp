#include "platform/leftovers.h"

#include "platform/datafolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <atomic>
#include <cerrno>
#include <cstring>

#ifdef Q_OS_UNIX
#include <csignal>
#include <cstdio>
#include <unistd.h>
#endif

namespace platform {

namespace {

const QString kLockSuffix = QStringLiteral(".lock");
constexpr int kTempLetters = 6;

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
// time and counter keep a later process of the same pid from reusing a name. A
// note's own work files carry its name before the first dot. Any other file in the
// folder is none of ours and stays.
bool IsNoteName(const QString& name) {
    static const QRegularExpression shape(QStringLiteral("^[0-9]+-[0-9]+-[0-9]+$"));
    return shape.match(name).hasMatch();
}

qint64 PidOfNote(const QString& name) { return name.section(QLatin1Char('-'), 0, 0).toLongLong(); }

QString SystemError() { return QString::fromLocal8Bit(std::strerror(errno)); }

// Where the bytes for `target` go: the file a link points to (the link stays, as
// the user made it), else the name itself.
QString WrittenPath(const QString& target) {
    const QFileInfo info(target);
    if (!info.isSymLink()) return info.absoluteFilePath();
    const QString resolved = info.canonicalFilePath();
    return resolved.isEmpty() ? info.symLinkTarget() : resolved;
}

QString RandomLetters(int count) {
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    QString out;
    for (int i = 0; i < count; ++i) out += QLatin1Char(letters[QRandomGenerator::global()->bounded(52)]);
    return out;
}

bool Taken(const QString& path) {
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

bool MovePath(const QString& from, const QString& to) {
#ifdef Q_OS_UNIX
    return ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
#else
    QFile::remove(to);
    return QFile::rename(from, to);
#endif
}

// The note's own work files ("<note>.*"), in the notes' folder.
QStringList OwnFilesOf(const QDir& folder, const QString& noteName) {
    QStringList out;
    const QString prefix = noteName + QLatin1Char('.');
    for (const QFileInfo& entry : folder.entryInfoList(QDir::Files | QDir::Hidden | QDir::System))
        if (entry.fileName().startsWith(prefix)) out << entry.filePath();
    return out;
}

}  // namespace

bool IsSaveFileTemp(const QString& fileName, const QString& targetName) {
    if (targetName.isEmpty() || fileName.size() != targetName.size() + 1 + kTempLetters) return false;
    if (!fileName.startsWith(targetName) || fileName[targetName.size()] != QLatin1Char('.')) return false;
    for (qsizetype i = targetName.size() + 1; i < fileName.size(); ++i) {
        const char16_t c = fileName[i].unicode();
        if (!((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'))) return false;
    }
    return true;
}

LeftoverSweep RemoveWriteLeftovers(const QString& target) {
    LeftoverSweep sweep;
    const QFileInfo info(target);
    if (info.fileName().isEmpty()) return sweep;
    const QString lockPath = info.absoluteDir().filePath(info.fileName() + kLockSuffix);
    if (!QFileInfo(lockPath).isFile()) return sweep;
    // QLockFile takes over a lock only when its process is gone; with no stale time,
    // a live holder keeps it however long it has held it, and a file that is no lock
    // of ours is never taken for one. Taken, it is given back at once, which removes
    // the file.
    QLockFile lock(lockPath);
    lock.setStaleLockTime(std::chrono::milliseconds::zero());
    if (lock.tryLock(std::chrono::milliseconds::zero())) {
        lock.unlock();
        sweep.removed << lockPath;
    } else {
        sweep.pending = true;
    }
    return sweep;
}

QString PendingWritesFolder() { return DataPath(QStringLiteral("PendingWrites")); }

PendingWrite::PendingWrite(const QString& target) : target_(QFileInfo(target).absoluteFilePath()) {
    static std::atomic<quint64> counter{0};
    const QDir folder(PendingWritesFolder());
    const QString note = folder.filePath(QStringLiteral("%1-%2-%3")
                                             .arg(QCoreApplication::applicationPid())
                                             .arg(QDateTime::currentMSecsSinceEpoch())
                                             .arg(counter.fetch_add(1)));
    // Another write may remove the folder, left empty, between its making and the
    // note's: then it is made again.
    for (int attempt = 0; attempt < 3 && note_.isEmpty(); ++attempt) {
        if (!QDir().mkpath(folder.path())) return;
        QFile file(note);
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) continue;
        file.close();
        note_ = note;
    }
    if (!note_.isEmpty() && !writeNote(target_.toUtf8())) {
        QFile::remove(note_);
        note_.clear();
    }
}

PendingWrite::~PendingWrite() {
    if (note_.isEmpty()) return;
    const QDir folder = QFileInfo(note_).absoluteDir();
    for (const QString& own : OwnFilesOf(folder, QFileInfo(note_).fileName())) QFile::remove(own);
    QFile::remove(note_);
    // Only an empty folder goes; another note keeps it.
    QDir().rmdir(folder.path());
}

bool PendingWrite::writeNote(const QByteArray& text) {
    QFile file(note_);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    const bool ok = file.write(text) == text.size() && file.flush();
    file.close();
    return ok;
}

bool PendingWrite::record(const QString& temp) {
    if (note_.isEmpty()) return false;
    return writeNote(target_.toUtf8() + '\n' + QFileInfo(temp).absoluteFilePath().toUtf8());
}

QString PendingWrite::ownFile(const QString& suffix) const { return note_.isEmpty() ? QString() : note_ + suffix; }

SaveFile::SaveFile(const QString& target) : target_(WrittenPath(target)), note_(target_) {}

SaveFile::~SaveFile() {
    if (file_.isOpen()) cancel();
}

bool SaveFile::open(QIODevice::OpenMode extra) {
    error_.clear();
    const QFileInfo target(target_);
    if (target.isDir()) {
        error_ = QStringLiteral("Is a directory");
        return false;
    }
    for (int attempt = 0; attempt < 64; ++attempt) {
        const QString temp = target_ + QLatin1Char('.') + RandomLetters(kTempLetters);
        if (Taken(temp)) continue;
        // The name is in the note before the file exists: a write killed at any
        // point leaves no file the note does not name.
        note_.record(temp);
        file_.setFileName(temp);
        if (file_.open(QIODevice::WriteOnly | QIODevice::NewOnly | extra)) {
            if (target.exists()) file_.setPermissions(target.permissions());
            return true;
        }
        if (!Taken(temp)) {
            error_ = file_.errorString();
            return false;
        }
    }
    error_ = QStringLiteral("cannot make a temporary file beside ") + QDir::toNativeSeparators(target_);
    return false;
}

bool SaveFile::commit() {
    if (!file_.isOpen()) {
        if (error_.isEmpty()) error_ = QStringLiteral("the file is not open");
        return false;
    }
    const QString temp = file_.fileName();
    bool ok = file_.error() == QFileDevice::NoError && file_.flush();
    if (!ok) error_ = file_.errorString();
#ifdef Q_OS_UNIX
    if (ok && ::fsync(file_.handle()) != 0) {
        ok = false;
        error_ = SystemError();
    }
#endif
    file_.close();
    if (ok && file_.error() != QFileDevice::NoError) {
        ok = false;
        error_ = file_.errorString();
    }
    if (ok && !MovePath(temp, target_)) {
        ok = false;
        error_ = SystemError();
    }
    if (!ok) QFile::remove(temp);
    return ok;
}

void SaveFile::cancel() {
    if (!file_.isOpen()) return;
    file_.close();
    QFile::remove(file_.fileName());
}

QString SaveFile::errorString() const { return error_.isEmpty() ? file_.errorString() : error_; }

bool ReplaceFileWith(const QString& source, const QString& target, QString* error) {
    const QString destination = WrittenPath(target);
    if (MovePath(source, destination)) return true;
    const int why = errno;
    const auto fail = [&](const QString& reason) {
        if (error) *error = reason;
        return false;
    };
    if (why != EXDEV) {
        errno = why;
        return fail(SystemError());
    }
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) return fail(in.errorString());
    SaveFile out(destination);
    if (!out.open()) return fail(out.errorString());
    const QByteArray bytes = in.readAll();
    if (out.device().write(bytes) != bytes.size() || !out.commit()) return fail(out.errorString());
    in.close();
    QFile::remove(source);
    return true;
}

LeftoverSweep SweepPendingWrites() {
    LeftoverSweep sweep;
    const QDir folder(PendingWritesFolder());
    if (!folder.exists()) return sweep;
    const QFileInfoList entries = folder.entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QFileInfo& note : entries) {
        if (!IsNoteName(note.fileName())) continue;  // a work file goes with its note
        if (ProcessRunning(PidOfNote(note.fileName()))) {
            sweep.pending = true;
            continue;
        }
        QFile file(note.filePath());
        if (!file.open(QIODevice::ReadOnly)) {
            sweep.pending = true;
            continue;
        }
        const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
        file.close();
        bool keep = false;
        // The one file the note names, and only where a write of the noted target
        // would have made it: a note that says anything else removes nothing.
        if (lines.size() == 2) {
            const QFileInfo target(lines[0]);
            const QFileInfo temp(lines[1]);
            if (target.isAbsolute() && temp.absolutePath() == target.absolutePath() &&
                IsSaveFileTemp(temp.fileName(), target.fileName()) && Taken(temp.filePath())) {
                if (QFile::remove(temp.filePath())) sweep.removed << temp.filePath();
                else keep = true;
            }
        }
        for (const QString& own : OwnFilesOf(folder, note.fileName()))
            if (QFile::remove(own)) sweep.removed << own;
        if (keep) sweep.pending = true;
        else QFile::remove(note.filePath());
    }
    // Work files whose note went first (a process killed in its last step).
    for (const QFileInfo& entry : folder.entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
        const QString noteName = entry.fileName().section(QLatin1Char('.'), 0, 0);
        if (noteName == entry.fileName() || !IsNoteName(noteName) || Taken(folder.filePath(noteName))) continue;
        if (ProcessRunning(PidOfNote(noteName))) continue;
        if (QFile::remove(entry.filePath())) sweep.removed << entry.filePath();
    }
    QDir().rmdir(folder.path());
    return sweep;
}

}  // namespace platform
