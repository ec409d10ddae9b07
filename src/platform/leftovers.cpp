#include "platform/leftovers.h"

#include "platform/datafolder.h"
#include "platform/encoding.h"
#include "platform/filereading.h"
#include "platform/programlock.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <atomic>
#include <cerrno>
#include <cstring>

#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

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

// Where the bytes for `target` go: the file its links lead to (the links stay, as
// the user made them), else the name itself. Empty for links that run in a loop.
QString WrittenPath(const QString& target) { return ResolvedPath(target); }

// SQLite's files beside a database written as a temporary file.
const char* const kSqliteCompanions[] = {"-journal", "-wal", "-shm"};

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

// Flushes a file's content to the disk.
bool SyncFile(const QString& path) {
#ifdef Q_OS_UNIX
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
#else
    Q_UNUSED(path);
    return true;
#endif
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
    // Taken over only when nobody holds it: a live holder keeps it however long it
    // has held it. Taken, it is given back at once, which removes
    // the file.
    ProgramLock lock(lockPath);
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
    if (target.isEmpty()) return;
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
    const QString prefix = QFileInfo(note_).fileName() + QLatin1Char('.');
    for (const QString& name : folder.entryList({prefix + u'*'}, QDir::Files | QDir::Hidden | QDir::System))
        QFile::remove(folder.filePath(name));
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

namespace {
// Why `target` could not be followed to where it lands: a loop of links, or a path
// that changed under the walk.
QString UnresolvedReason(const QString& target) {
    int why = 0;
    if (ResolvedPath(target, &why).isEmpty() && why == ELOOP) return QString::fromLocal8Bit(std::strerror(ELOOP));
    return kFolderChangedText;
}

// kProgramFileRefusal where a file written at `landing` (a resolved path) would
// replace one of the program's own. The judgement takes a loop of links for one of
// them, and the loop is said as such; a path that changed since it was resolved says
// so instead.
QString ProgramFileRefusalOf(const QString& landing) {
    if (!ReplacesProgramFile(landing)) return {};
    int why = 0;
    if (ResolvedPath(landing, &why).isEmpty() && why != 0)
        return why == ELOOP ? QString::fromLocal8Bit(std::strerror(ELOOP)) : kFolderChangedText;
    return kProgramFileRefusal;
}

QString RefusalOf(const QString& target, const QString& written, NamedBy namedBy) {
    if (written.isEmpty()) return UnresolvedReason(target);
    if (namedBy == NamedBy::User) return ProgramFileRefusalOf(written);
    return {};
}

void (*g_openHook)(const QString&) = nullptr;
}  // namespace

QString SaveRefusal(const QString& target, NamedBy namedBy, DeviceAtName devices) {
    // The system takes a name only up to a NUL: every look below would see another file.
    if (target.contains(QChar(u'\0'))) return kNulInFileNameText;
    int why = 0;
    const QString landing = ResolvedPath(target, &why);
    if (landing.isEmpty())
        return why == ELOOP ? QString::fromLocal8Bit(std::strerror(ELOOP)) : kFolderChangedText;
    if (namedBy == NamedBy::User)
        if (QString own = ProgramFileRefusalOf(landing); !own.isEmpty()) return own;
    struct stat st {};
    if (::stat(QFile::encodeName(landing).constData(), &st) != 0) return {};   // a new name
    if (S_ISDIR(st.st_mode)) return QString::fromLocal8Bit(std::strerror(EISDIR));
    if (S_ISREG(st.st_mode)) return {};
    if (S_ISCHR(st.st_mode) && devices == DeviceAtName::WrittenInPlace) return {};
    return kNotAFileText;
}

namespace {

// Opens the folder `path` (absolute, no link on it) name by name from the root, each
// name as the folder it was and never through a link. The handles are paths only
// (O_PATH): passing through a folder needs its execute right alone, as the system's
// own walk does, so a folder that may be passed but not listed (a shared /home of
// mode 0711) is passed. -1 with errno set otherwise, and *changed set where a name
// on the way has become a link since the path was resolved.
int OpenFolderNoLinks(const QString& path, bool* changed) {
    *changed = false;
    int fd = ::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC);
    for (const QString& part : path.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (fd < 0) return -1;
        const QByteArray name = QFile::encodeName(part);
        const int next = ::openat(fd, name.constData(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        const int why = errno;
        // A link is refused by O_NOFOLLOW (ELOOP) or by O_DIRECTORY (ENOTDIR: a path
        // handle of a link is no folder). The path had none when it was resolved: a
        // link met here, or a folder again by the time it is looked at, is a change,
        // never a loop.
        if (next < 0 && why == ELOOP) *changed = true;
        if (next < 0 && why == ENOTDIR) {
            struct stat st {};
            if (::fstatat(fd, name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
                (S_ISLNK(st.st_mode) || S_ISDIR(st.st_mode)))
                *changed = true;
        }
        ::close(fd);
        errno = why;
        fd = next;
    }
    return fd;
}

// Flushes the entries of the folder open as the path handle `folder` (a rename in
// it) to the disk. fsync needs a handle opened for reading, which a folder that may
// be written but not listed refuses: the flush is then left to the system.
void SyncFolderAt(int folder) {
    const int readable = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (readable < 0) return;
    ::fsync(readable);
    ::close(readable);
}

// Copies the file `from` whole into `to` at its end.
bool AppendFileTo(const QString& from, QFile& to, QString& error) {
    QFile in;
    if (!OpenRegularFile(in, from, &error)) return false;
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(1 << 20);
        if (chunk.isEmpty() && in.error() != QFileDevice::NoError) {
            error = in.errorString();
            return false;
        }
        if (to.write(chunk) != chunk.size()) {
            error = to.errorString();
            return false;
        }
    }
    return true;
}
}  // namespace

void SetSaveFileOpenHook(void (*hook)(const QString& target)) { g_openHook = hook; }

void SaveFileOpenHook(const QString& target) {
    if (g_openHook) g_openHook(target);
}

SaveFile::SaveFile(const QString& target, NamedBy namedBy)
    : target_(WrittenPath(target)),
      refusal_(RefusalOf(target, target_, namedBy)),
      namedBy_(namedBy),
      // A refused name is never noted: nothing of it will be written.
      note_(refusal_.isEmpty() ? target_ : QString()) {}

SaveFile::~SaveFile() {
    if (file_.isOpen()) cancel();
    if (folder_ >= 0) ::close(folder_);
}

bool SaveFile::open(QIODevice::OpenMode extra) {
    error_.clear();
    if (!refusal_.isEmpty()) {
        error_ = refusal_;
        return false;
    }
    if (file_.isOpen()) cancel();
    SaveFileOpenHook(target_);
    const QFileInfo target(target_);
    const QString name = target.fileName();
    if (folder_ >= 0) ::close(folder_);
    bool changed = false;
    folder_ = OpenFolderNoLinks(target.absolutePath(), &changed);
    if (folder_ < 0) {
        error_ = changed ? kFolderChangedText : SystemError();
        return false;
    }
    // The name judged again in the folder now open, the one the bytes go into.
    if (namedBy_ == NamedBy::User && ReplacesProgramFileAt(folder_, name)) {
        error_ = kProgramFileRefusal;
        return false;
    }
    const QByteArray encodedName = QFile::encodeName(name);
    struct stat standing {};
    const bool exists = ::fstatat(folder_, encodedName.constData(), &standing, AT_SYMLINK_NOFOLLOW) == 0;
    if (exists && S_ISDIR(standing.st_mode)) {
        error_ = QString::fromLocal8Bit(std::strerror(EISDIR));
        return false;
    }
    // A device, a pipe or a socket is never replaced by a file: the rename would take
    // it away from every program. (A writer that writes a device in place judges it
    // before it comes here; a link put at the name since replaces only the link.)
    if (exists && !S_ISREG(standing.st_mode) && !S_ISLNK(standing.st_mode)) {
        error_ = kNotAFileText;
        return false;
    }
    for (int attempt = 0; attempt < 64; ++attempt) {
        const QString tempName = name + QLatin1Char('.') + RandomLetters(kTempLetters);
        const QString temp = target.absolutePath() + QLatin1Char('/') + tempName;
        // The name is in the note before the file exists: a write killed at any
        // point leaves no file the note does not name.
        note_.record(temp);
        const int fd = ::openat(folder_, QFile::encodeName(tempName).constData(),
                                O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            error_ = SystemError();
            return false;
        }
        if (exists && S_ISREG(standing.st_mode)) ::fchmod(fd, standing.st_mode & 07777);
        temp_ = temp;
        if (!file_.open(fd, QIODevice::WriteOnly | extra, QFileDevice::AutoCloseHandle)) {
            ::close(fd);
            error_ = file_.errorString();
            removeTemp();
            return false;
        }
        return true;
    }
    error_ = QStringLiteral("cannot make a temporary file beside ") + QDir::toNativeSeparators(target_);
    return false;
}

QString SaveFile::writerPath() {
    if (!file_.isOpen()) return {};
    if (work_.isEmpty()) {
        work_ = note_.ownFile(QStringLiteral(".work"));
        if (!work_.isEmpty()) {
            QFile made(work_);
            if (!made.open(QIODevice::WriteOnly | QIODevice::NewOnly)) work_.clear();
        }
        // No note: the writer writes the temporary file by its name.
        if (work_.isEmpty()) work_ = temp_;
    }
    return work_;
}

void SaveFile::removeTemp() {
    if (folder_ < 0 || temp_.isEmpty()) return;
    const QString tempName = QFileInfo(temp_).fileName();
    ::unlinkat(folder_, QFile::encodeName(tempName).constData(), 0);
    for (const char* companion : kSqliteCompanions)
        ::unlinkat(folder_, QFile::encodeName(tempName + QLatin1String(companion)).constData(), 0);
    if (!work_.isEmpty() && work_ != temp_) {
        QFile::remove(work_);
        for (const char* companion : kSqliteCompanions) QFile::remove(work_ + QLatin1String(companion));
    }
    temp_.clear();
    work_.clear();
}

bool SaveFile::commit(Placing placing, bool* taken) {
    if (taken) *taken = false;
    if (!file_.isOpen()) {
        if (error_.isEmpty()) error_ = QStringLiteral("the file is not open");
        return false;
    }
    bool ok = file_.error() == QFileDevice::NoError;
    if (!ok) error_ = file_.errorString();
    // A writer by name wrote the work file: its bytes go into the temporary file
    // through the handle made in the judged folder.
    if (ok && !work_.isEmpty() && work_ != temp_) ok = AppendFileTo(work_, file_, error_);
    if (ok && !file_.flush()) {
        ok = false;
        error_ = file_.errorString();
    }
    if (ok && ::fsync(file_.handle()) != 0) {
        ok = false;
        error_ = SystemError();
    }
    file_.close();
    if (ok && file_.error() != QFileDevice::NoError) {
        ok = false;
        error_ = file_.errorString();
    }
    const QByteArray from = QFile::encodeName(QFileInfo(temp_).fileName());
    const QByteArray to = QFile::encodeName(QFileInfo(target_).fileName());
    if (ok) {
        bool moved = false;
        if (placing == Placing::Replace) {
            moved = ::renameat(folder_, from.constData(), folder_, to.constData()) == 0;
        } else {
            // Only when nothing stands at the name: in one step where the file system
            // can, else by a second name made and the first removed (a name that
            // exists makes either fail with EEXIST).
#ifdef RENAME_NOREPLACE
            moved = ::renameat2(folder_, from.constData(), folder_, to.constData(), RENAME_NOREPLACE) == 0;
            if (!moved && (errno == EINVAL || errno == ENOSYS))
#endif
            {
                moved = ::linkat(folder_, from.constData(), folder_, to.constData(), 0) == 0;
                if (moved) ::unlinkat(folder_, from.constData(), 0);
            }
        }
        if (!moved) {
            ok = false;
            if (errno == EEXIST && taken) *taken = true;
            error_ = SystemError();
        }
    }
    if (!ok) {
        removeTemp();
        return false;
    }
    if (!work_.isEmpty() && work_ != temp_) QFile::remove(work_);
    temp_.clear();
    work_.clear();
    // The rename reaches the disk only with its folder.
    SyncFolderAt(folder_);
    return true;
}

void SaveFile::cancel() {
    if (!file_.isOpen()) return;
    file_.close();
    removeTemp();
}

QString SaveFile::errorString() const { return error_.isEmpty() ? file_.errorString() : error_; }

bool SyncFolder(const QString& folder) { return SyncFile(folder); }

bool CopyFileWhole(const QString& source, const QString& target, QString* error, NamedBy namedBy) {
    const auto fail = [&](const QString& reason) {
        if (error) *error = reason;
        return false;
    };
    QFile in;
    if (QString why; !OpenRegularFile(in, source, &why)) return fail(why);
    SaveFile out(target, namedBy);
    if (!out.open()) return fail(out.errorString());
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(1 << 20);
        if (chunk.isEmpty() && in.error() != QFileDevice::NoError) return fail(in.errorString());
        if (out.device().write(chunk) != chunk.size()) return fail(out.device().errorString());
    }
    if (!out.commit()) return fail(out.errorString());
    return true;
}

bool ReplaceFileWith(const QString& source, const QString& target, QString* error) {
    const auto fail = [&](const QString& reason) {
        if (error) *error = reason;
        return false;
    };
    const QString destination = WrittenPath(target);
    if (destination.isEmpty()) return fail(UnresolvedReason(target));
    // The bytes are on the disk before the name points at them.
    if (!SyncFile(source)) return fail(SystemError());
    if (MovePath(source, destination)) {
        SyncFolder(QFileInfo(destination).absolutePath());
        return true;
    }
    const int why = errno;
    if (why != EXDEV) {
        errno = why;
        return fail(SystemError());
    }
    QFile in;
    if (QString why; !OpenRegularFile(in, source, &why)) return fail(why);
    SaveFile out(destination);
    if (!out.open()) return fail(out.errorString());
    const QByteArray bytes = in.readAll();
    if (out.device().write(bytes) != bytes.size() || !out.commit()) return fail(out.errorString());
    in.close();
    QFile::remove(source);
    return true;
}

bool ReadPendingNote(const QByteArray& bytes, PendingNote& out) {
    out = {};
    // A note is a line or two of paths; a large file is something else.
    if (bytes.isEmpty() || bytes.size() > 16384 || bytes.contains('\0')) return false;
    const QString text = QString::fromUtf8(bytes);
    if (text.contains(QChar::ReplacementCharacter)) return false;
    const QStringList lines = text.split(QLatin1Char('\n'));
    if (lines.size() > 2) return false;
    const auto absolute = [](const QString& line) {
        return !line.isEmpty() && !line.contains(QLatin1Char('\r')) && QDir::isAbsolutePath(line) &&
               QDir::cleanPath(line) == line;
    };
    if (!absolute(lines[0])) return false;
    if (lines.size() == 2 && !absolute(lines[1])) return false;
    out.target = lines[0];
    if (lines.size() == 2) out.temp = lines[1];
    return true;
}

LeftoverSweep SweepPendingWrites() {
    LeftoverSweep sweep;
    const QDir folder(PendingWritesFolder());
    if (!folder.exists()) return sweep;
    // One listing: the notes, and each note's own work files ("<note>.*") by the
    // note's name. A file beside them that belongs to no note stays.
    const QStringList names = folder.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    QHash<QString, QStringList> ownFiles;
    QStringList notes;
    for (const QString& name : names) {
        if (IsNoteName(name)) notes << name;
        const qsizetype dot = name.indexOf(QLatin1Char('.'));
        if (dot > 0) ownFiles[name.left(dot)] << name;
    }
    for (const QString& name : notes) {
        if (ProcessRunning(PidOfNote(name))) {
            sweep.pending = true;
            continue;
        }
        const QString notePath = folder.filePath(name);
        QFile file;
        QString unread;
        if (!OpenRegularFile(file, notePath, &unread)) {
            // What is no file is no note of ours; a note that cannot be read now may later.
            if (unread != kNotAFileToReadText) sweep.pending = true;
            continue;
        }
        const QByteArray bytes = file.read(16385);
        file.close();
        // A note is made empty and its target written into it at once: an empty one is
        // of a write killed in between, which made nothing yet. It holds nothing to
        // replay, and goes with its own files (none can have been made).
        if (bytes.isEmpty()) {
            for (const QString& own : ownFiles.value(name))
                if (QFile::remove(folder.filePath(own))) sweep.removed << folder.filePath(own);
            if (QFile::remove(notePath)) sweep.removed << notePath;
            continue;
        }
        PendingNote note;
        const bool isNote = ReadPendingNote(bytes, note);
        // A file of a note's name that says something else is not ours, nor are the
        // files beside it.
        if (!isNote) continue;
        bool keep = false;
        // The one file the note names, and only where a write of the noted target
        // would have made it: a note that names anything else removes nothing.
        if (!note.temp.isEmpty()) {
            const QFileInfo target(note.target);
            const QFileInfo temp(note.temp);
            if (temp.absolutePath() == target.absolutePath() && IsSaveFileTemp(temp.fileName(), target.fileName())) {
                if (Taken(temp.filePath())) {
                    if (QFile::remove(temp.filePath())) sweep.removed << temp.filePath();
                    else keep = true;
                }
                for (const char* companion : kSqliteCompanions) {
                    const QString path = temp.filePath() + QLatin1String(companion);
                    if (Taken(path) && QFile::remove(path)) sweep.removed << path;
                }
            }
        }
        for (const QString& own : ownFiles.value(name))
            if (QFile::remove(folder.filePath(own))) sweep.removed << folder.filePath(own);
        if (keep) sweep.pending = true;
        else QFile::remove(notePath);
    }
    QDir().rmdir(folder.path());
    return sweep;
}

LeftoverSweep SweepPendingWritesAtLowPriority() {
#ifdef Q_OS_LINUX
    // Linux keeps a nice value per thread: the thread's own id names this thread alone.
    setpriority(PRIO_PROCESS, id_t(::syscall(SYS_gettid)), 19);
#endif
    return SweepPendingWrites();
}

}  // namespace platform
