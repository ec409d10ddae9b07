#include "platform/datafolder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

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
const char* const kDatabaseCompanions[] = {"-journal", "-wal", "-shm"};

// The folder a path lies in, its links followed, and the name in it where the bytes
// would land (a link to a file followed to that file).
struct Landing {
    QString folder;
    QString name;
};

Landing LandingOf(const QString& path) {
    QFileInfo info(path);
    // A chain of links ends at a file, or at a name not made yet.
    for (int hops = 0; hops < 32 && info.isSymLink(); ++hops) info = QFileInfo(info.symLinkTarget());
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    return {folder.isEmpty() ? QDir::cleanPath(info.absolutePath()) : folder, info.fileName()};
}
}  // namespace

QStringList ProgramFilePaths() {
    QStringList out;
    for (const char* name : kProgramFiles) out << DataPath(QLatin1String(name));
    return out;
}

bool ReplacesProgramFile(const QString& path) {
    if (path.isEmpty()) return false;
    const Landing landing = LandingOf(path);
    const QString dataFolder = QFileInfo(DataFolder()).canonicalFilePath();
    if (landing.folder != (dataFolder.isEmpty() ? DataFolder() : dataFolder)) return false;
    for (const char* own : kProgramFiles) {
        const QString name = QLatin1String(own);
        if (landing.name.compare(name, Qt::CaseInsensitive) == 0) return true;
        if (!name.endsWith(QLatin1String(".db"))) continue;
        for (const char* companion : kDatabaseCompanions)
            if (landing.name.compare(name + QLatin1String(companion), Qt::CaseInsensitive) == 0) return true;
    }
    return false;
}
}
