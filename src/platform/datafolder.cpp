#include "platform/datafolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace platform {
QString DataFolder() {
    QString dir = qEnvironmentVariable("VELMAR_HOME");
    if (dir.isEmpty()) dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (dir.isEmpty()) dir = QDir::home().filePath(QStringLiteral(".velmar"));
    QDir().mkpath(dir);
    return QDir(dir).absolutePath();
}

QString DataPath(const QString& name) { return QDir(DataFolder()).filePath(name); }

namespace {
const OwnFile kWorkFiles[] = {OwnFile::Settings, OwnFile::UserDb, OwnFile::ReferenceDb, OwnFile::RecentList,
                              OwnFile::FreestyleFormulas};
const OwnFile kDatabases[] = {OwnFile::UserDb, OwnFile::ReferenceDb};
// What SQLite keeps beside a database, and what the program itself keeps beside
// the data folder's databases (the seed's, the restore's and the repair's files).
const char* const kDatabaseCompanions[] = {"-journal", "-wal", "-shm"};
const char* const kDatabaseKept[] = {".building", ".old", ".restore", ".before-restore"};
// What a backup writes into the BackUp folder beside the databases' copies.
const char* const kBackupKept[] = {".new", ".old"};
const QString kBackupFolder = QStringLiteral("BackUp");
const QString kPendingFolder = QStringLiteral("PendingWrites");

bool Same(const QString& a, const QString& b, Qt::CaseSensitivity cs) { return a.compare(b, cs) == 0; }

// `name` as `base` with one of the companions' suffixes, or none.
template <std::size_t N>
bool DatabaseOrCompanion(const QString& name, const QString& base, const char* const (&kept)[N],
                         Qt::CaseSensitivity cs) {
    if (!name.startsWith(base, cs)) return false;
    const QString rest = name.mid(base.size());
    if (rest.isEmpty()) return true;
    for (const char* c : kDatabaseCompanions)
        if (Same(rest, QLatin1String(c), cs)) return true;
    for (const char* k : kept) {
        if (!rest.startsWith(QLatin1String(k), cs)) continue;
        const QString after = rest.mid(qsizetype(qstrlen(k)));
        if (after.isEmpty()) return true;
        for (const char* c : kDatabaseCompanions)
            if (Same(after, QLatin1String(c), cs)) return true;
    }
    return false;
}

bool BackupFileName(const QString& name, Qt::CaseSensitivity cs) {
    if (Same(name, QStringLiteral("backup.lock"), cs)) return true;
    for (OwnFile db : kDatabases)
        if (DatabaseOrCompanion(name, QLatin1String(OwnFileName(db)), kBackupKept, cs)) return true;
    return false;
}

bool OwnNameItself(const QString& name, Qt::CaseSensitivity cs) {
    if (name.isEmpty()) return false;
    for (int f = 0; f < int(OwnFile::Count); ++f)
        if (Same(name, QLatin1String(OwnFileName(OwnFile(f))), cs)) return true;
    // The settings' lock (QLockFile beside the settings) and their damaged copies.
    if (Same(name, QLatin1String(OwnFileName(OwnFile::Settings)) + QStringLiteral(".lock"), cs)) return true;
    static const QRegularExpression damagedSettings(QStringLiteral("^Velmar\\.damaged[0-9]*\\.ini$"),
                                                    QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression damagedSettingsExact(QStringLiteral("^Velmar\\.damaged[0-9]*\\.ini$"));
    if ((cs == Qt::CaseInsensitive ? damagedSettings : damagedSettingsExact).match(name).hasMatch()) return true;
    for (OwnFile db : kDatabases) {
        const QString base = QLatin1String(OwnFileName(db));
        if (DatabaseOrCompanion(name, base, kDatabaseKept, cs)) return true;
        static const QRegularExpression damaged(QStringLiteral("^\\.damaged[0-9]*(-journal|-wal|-shm)?$"),
                                                QRegularExpression::CaseInsensitiveOption);
        static const QRegularExpression damagedExact(QStringLiteral("^\\.damaged[0-9]*(-journal|-wal|-shm)?$"));
        if (name.startsWith(base, cs) &&
            (cs == Qt::CaseInsensitive ? damaged : damagedExact).match(name.mid(base.size())).hasMatch())
            return true;
    }
    return false;
}

#ifdef Q_OS_UNIX
bool SameNode(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

bool StatOf(const QString& path, struct stat& st) { return ::stat(QFile::encodeName(path).constData(), &st) == 0; }

// What the folder open as `fd` says of case, by one of its entries (only `only`
// when given) with letters: its name with the case turned is the same file (folds:
// 1), no file (does not: 0), or another file (does not either). -1 when no entry
// tells.
int CaseSaidBy(int fd, const struct stat* only) {
    const int listed = ::openat(fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listed < 0) return -1;
    DIR* dir = ::fdopendir(listed);
    if (!dir) {
        ::close(listed);
        return -1;
    }
    int said = -1;
    int looked = 0;
    while (struct dirent* entry = ::readdir(dir)) {
        if (++looked > 4096) break;
        const QString name = QFile::decodeName(entry->d_name);
        QString turned = name;
        for (QChar& c : turned) c = c.isUpper() ? c.toLower() : c.toUpper();
        if (turned == name) continue;
        struct stat a {}, b {};
        if (::fstatat(fd, entry->d_name, &a, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (only && !SameNode(a, *only)) continue;
        if (::fstatat(fd, QFile::encodeName(turned).constData(), &b, AT_SYMLINK_NOFOLLOW) == 0) {
            said = SameNode(a, b) ? 1 : 0;
            break;
        }
        if (errno == ENOENT) {
            said = 0;
            break;
        }
    }
    ::closedir(dir);
    return said;
}

// Whether the folder open as `fd` compares names without case, as its file system
// tells by an entry of it, else by the folder's own name in its parent. A folder
// nothing tells of counts as folding: a name then judged the program's own is
// refused rather than a file overwritten.
bool FoldsCaseAt(int fd) {
    const int said = CaseSaidBy(fd, nullptr);
    if (said >= 0) return said == 1;
    struct stat self {};
    const int parent = ::openat(fd, "..", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (parent < 0 || ::fstat(fd, &self) != 0) {
        if (parent >= 0) ::close(parent);
        return true;
    }
    const int byName = CaseSaidBy(parent, &self);
    ::close(parent);
    return byName != 0;
}

// Which of the program's folders the folder open as `fd` is, by its place on the disk.
enum class OwnFolder { None, Data, Backup, Pending };
OwnFolder OwnFolderAt(int fd, const QString& programFolder) {
    struct stat folder {}, data {};
    if (::fstat(fd, &folder) != 0 || !StatOf(programFolder, data)) return OwnFolder::None;
    if (SameNode(folder, data)) return OwnFolder::Data;
    // A folder of the data folder, under a name the data folder's file system takes
    // for "BackUp" or "PendingWrites".
    struct stat parent {};
    if (::fstatat(fd, "..", &parent, 0) != 0 || !SameNode(parent, data)) return OwnFolder::None;
    struct stat own {};
    if (StatOf(QDir(programFolder).filePath(kBackupFolder), own) && SameNode(folder, own)) return OwnFolder::Backup;
    if (StatOf(QDir(programFolder).filePath(kPendingFolder), own) && SameNode(folder, own)) return OwnFolder::Pending;
    return OwnFolder::None;
}

bool ReplacesAt(int fd, const QString& name, const QString& programFolder) {
    const OwnFolder kind = OwnFolderAt(fd, programFolder);
    if (kind == OwnFolder::None) return false;
    if (kind == OwnFolder::Pending) return true;
    const Qt::CaseSensitivity cs = FoldsCaseAt(fd) ? Qt::CaseInsensitive : Qt::CaseSensitive;
    return kind == OwnFolder::Data ? OwnNameItself(name, cs) : BackupFileName(name, cs);
}
#endif

QString CanonicalFolder(const QString& path) {
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(QFileInfo(path).absoluteFilePath()) : canonical;
}

#ifdef Q_OS_UNIX
// How many links one resolution follows before it takes the chain for a loop: far
// more than any real chain, and a loop is also found at its first repeat.
constexpr int kMostLinks = 4096;
#endif
}  // namespace

QString OwnFilePath(OwnFile file) { return DataPath(QLatin1String(OwnFileName(file))); }

QStringList ProgramFilePaths() {
    QStringList out;
    for (OwnFile file : kWorkFiles) out << OwnFilePath(file);
    return out;
}

bool IsProgramFileName(const QString& name) { return OwnNameItself(name, Qt::CaseInsensitive); }

namespace {
QString ResolveOnce(const QString& path, int& why) {
    why = 0;
    if (path.isEmpty()) return {};
    const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
#ifdef Q_OS_UNIX
    // Name by name, as the system resolves a path, but with no limit on a chain's
    // length: each link's text is put in front of the names still to go.
    QStringList pending = absolute.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString done;   // resolved so far; "" is the root
    QSet<QString> expanded;
    int links = 0;
    bool missing = false;   // below a name not made yet nothing is a link
    while (!pending.isEmpty()) {
        const QString part = pending.takeFirst();
        if (part == QLatin1String(".")) continue;
        if (part == QLatin1String("..")) {
            done = done.left(qMax<qsizetype>(0, done.lastIndexOf(QLatin1Char('/'))));
            continue;
        }
        const QString next = done + QLatin1Char('/') + part;
        if (missing) {
            done = next;
            continue;
        }
        const QByteArray encoded = QFile::encodeName(next);
        struct stat st {};
        if (::lstat(encoded.constData(), &st) != 0) {
            missing = true;
            done = next;
            continue;
        }
        if (!S_ISLNK(st.st_mode)) {
            done = next;
            continue;
        }
        // A link met again with the same names still to go would resolve the same way
        // for ever.
        const QString state = next + QLatin1Char('\n') + pending.join(QLatin1Char('/'));
        if (++links > kMostLinks || expanded.contains(state)) {
            why = ELOOP;
            return {};
        }
        expanded.insert(state);
        QByteArray target(qMax<qsizetype>(st.st_size, 255) + 1, Qt::Uninitialized);
        const ssize_t n = ::readlink(encoded.constData(), target.data(), size_t(target.size()));
        if (n < 0) {
            // A link a moment ago, gone or no link now: the path changed under the walk.
            why = EAGAIN;
            return {};
        }
        target.truncate(n);
        const QString text = QFile::decodeName(target);
        if (text.startsWith(QLatin1Char('/'))) done.clear();
        pending = text.split(QLatin1Char('/'), Qt::SkipEmptyParts) + pending;
    }
    return done.isEmpty() ? QStringLiteral("/") : done;
#else
    const QString canonical = QFileInfo(absolute).canonicalFilePath();
    return canonical.isEmpty() ? absolute : canonical;
#endif
}
}  // namespace

namespace {
// Whether the system's own resolution of `path`, which follows every link, finds a
// loop: the one test of a loop that a path changing under the walk cannot fake (at
// no moment does a folder swapped for a link and back loop).
bool LoopsForTheSystem(const QString& path) {
#ifdef Q_OS_UNIX
    struct stat st {};
    return ::stat(QFile::encodeName(QFileInfo(path).absoluteFilePath()).constData(), &st) != 0 && errno == ELOOP;
#else
    Q_UNUSED(path);
    return true;
#endif
}
}  // namespace

QString ResolvedPath(const QString& path, int* why) {
    // A folder swapped while the path is walked can lose a link between its look and
    // its reading: walked again, the path says what it is. A loop is one only where
    // the system's resolution meets it too; any other failure is a path that kept
    // changing.
    int last = 0;
    for (int attempt = 0; attempt < 4; ++attempt) {
        const QString landing = ResolveOnce(path, last);
        if (!landing.isEmpty() || last == 0) {
            if (why) *why = 0;
            return landing;
        }
    }
    if (last == ELOOP && !LoopsForTheSystem(path)) last = EAGAIN;
    if (why) *why = last;
    return {};
}

QString ResolvedPath(const QString& path) { return ResolvedPath(path, nullptr); }

bool ReplacesProgramFile(const QString& path) { return ReplacesProgramFileIn(path, DataFolder()); }

bool ReplacesProgramFileIn(const QString& path, const QString& programFolder) {
    if (path.isEmpty()) return false;
    int why = 0;
    const QString landing = ResolvedPath(path, &why);
    // A loop lands nowhere that can be known: counted among the program's files. A
    // path that kept changing while it was followed is judged again where the write
    // opens its folder (ReplacesProgramFileAt), never by the moment it was caught in.
    if (landing.isEmpty()) return why == ELOOP;
    const QFileInfo info(landing);
    const QString name = info.fileName();
#ifdef Q_OS_UNIX
    // The folder the file would land in, as it stands on the disk: a path handle, as
    // a folder that may be passed but not listed is judged too.
    const int fd = ::open(QFile::encodeName(info.absolutePath()).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        const bool own = ReplacesAt(fd, name, programFolder);
        ::close(fd);
        return own;
    }
#endif
    // A folder not made yet: judged by its spelling, without case.
    const QString folder = CanonicalFolder(info.absolutePath());
    const QString data = CanonicalFolder(programFolder);
    if (folder.compare(data, Qt::CaseInsensitive) == 0) return OwnNameItself(name, Qt::CaseInsensitive);
    if (folder.compare(data + u'/' + kBackupFolder, Qt::CaseInsensitive) == 0)
        return BackupFileName(name, Qt::CaseInsensitive);
    if (folder.compare(data + u'/' + kPendingFolder, Qt::CaseInsensitive) == 0) return true;
    return false;
}

bool ReplacesProgramFileAt(int folder, const QString& name) {
#ifdef Q_OS_UNIX
    return ReplacesAt(folder, name, DataFolder());
#else
    Q_UNUSED(folder);
    return IsProgramFileName(name);
#endif
}
}
