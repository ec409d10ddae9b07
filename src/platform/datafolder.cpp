#include "platform/datafolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>

#ifdef Q_OS_UNIX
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
// Kept in step with the files' own modules (a test compares them).
const char* const kProgramFiles[] = {"Velmar.ini", "zirizazurud.db", "rezevoz.db", "UserRecentData.txt",
                                     "FormulaSpacial.txt"};
const char* const kDatabases[] = {"zirizazurud.db", "rezevoz.db"};
// What SQLite keeps beside a database, and what the program itself keeps beside
// the data folder's databases (the seed's, the restore's and the repair's files).
const char* const kDatabaseCompanions[] = {"-journal", "-wal", "-shm"};
const char* const kDatabaseKept[] = {".building", ".old", ".restore", ".before-restore"};
// Files the program writes into the data folder now and then.
const char* const kOtherOwnFiles[] = {"Velmar.ini.lock", "update.html", "TempPic.bmp"};
// What a backup writes into the BackUp folder beside the databases' copies.
const char* const kBackupKept[] = {".new", ".old"};

bool Same(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// `name` as `base` with one of the companions' suffixes, or none.
template <std::size_t N>
bool DatabaseOrCompanion(const QString& name, const QString& base, const char* const (&kept)[N]) {
    if (!name.startsWith(base, Qt::CaseInsensitive)) return false;
    const QString rest = name.mid(base.size());
    if (rest.isEmpty()) return true;
    for (const char* c : kDatabaseCompanions)
        if (Same(rest, QLatin1String(c))) return true;
    for (const char* k : kept) {
        if (!rest.startsWith(QLatin1String(k), Qt::CaseInsensitive)) continue;
        const QString after = rest.mid(qsizetype(qstrlen(k)));
        if (after.isEmpty()) return true;
        for (const char* c : kDatabaseCompanions)
            if (Same(after, QLatin1String(c))) return true;
    }
    return false;
}

bool BackupFileName(const QString& name) {
    if (Same(name, QStringLiteral("backup.lock"))) return true;
    for (const char* db : kDatabases)
        if (DatabaseOrCompanion(name, QLatin1String(db), kBackupKept)) return true;
    return false;
}

bool OwnNameItself(const QString& name) {
    for (const char* own : kProgramFiles)
        if (Same(name, QLatin1String(own))) return true;
    for (const char* own : kOtherOwnFiles)
        if (Same(name, QLatin1String(own))) return true;
    static const QRegularExpression damagedSettings(QStringLiteral("^Velmar\\.damaged[0-9]*\\.ini$"),
                                                    QRegularExpression::CaseInsensitiveOption);
    if (damagedSettings.match(name).hasMatch()) return true;
    for (const char* db : kDatabases) {
        const QString base = QLatin1String(db);
        if (DatabaseOrCompanion(name, base, kDatabaseKept)) return true;
        static const QRegularExpression damaged(QStringLiteral("^\\.damaged[0-9]*(-journal|-wal|-shm)?$"),
                                                QRegularExpression::CaseInsensitiveOption);
        if (name.startsWith(base, Qt::CaseInsensitive) && damaged.match(name.mid(base.size())).hasMatch()) return true;
    }
    return false;
}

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

QStringList ProgramFilePaths() {
    QStringList out;
    for (const char* name : kProgramFiles) out << DataPath(QLatin1String(name));
    return out;
}

bool IsProgramFileName(const QString& name) {
    return !name.isEmpty() && OwnNameItself(name);
}

QString ResolvedPath(const QString& path) {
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
        if (++links > kMostLinks || expanded.contains(state)) return {};
        expanded.insert(state);
        QByteArray target(qMax<qsizetype>(st.st_size, 255) + 1, Qt::Uninitialized);
        const ssize_t n = ::readlink(encoded.constData(), target.data(), size_t(target.size()));
        if (n < 0) return {};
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

bool ReplacesProgramFile(const QString& path) { return ReplacesProgramFileIn(path, DataFolder()); }

bool ReplacesProgramFileIn(const QString& path, const QString& programFolder) {
    if (path.isEmpty()) return false;
    const QString landing = ResolvedPath(path);
    if (landing.isEmpty()) return true;
    const QFileInfo info(landing);
    const QString folder = CanonicalFolder(info.absolutePath());
    const QString data = CanonicalFolder(programFolder);
    const QString name = info.fileName();
    if (folder.compare(data, Qt::CaseInsensitive) == 0) return IsProgramFileName(name);
    if (folder.compare(data + QStringLiteral("/BackUp"), Qt::CaseInsensitive) == 0) return BackupFileName(name);
    if (folder.compare(data + QStringLiteral("/PendingWrites"), Qt::CaseInsensitive) == 0) return true;
    return false;
}
}
