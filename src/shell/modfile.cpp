/*
 * Wraps file and folder operations so that a failure becomes a false result plus a short message,
 * and turns file facts into display text. Messages and the overwrite question pass through two
 * program-wide handlers that the setters install. Without them, messages go to qWarning and the
 * question counts as answered no. The attribute setters and the text functions report nothing
 * through the handlers.
 */
#include "shell/modfile.h"

#include "platform/leftovers.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtGlobal>

namespace shell {

namespace {
// A static inside a function is built on first use, so a handler can be installed even while other
// globals are still being initialised.
std::function<void(const QString&)>& MessageHandler() {
    static std::function<void(const QString&)> handler;
    return handler;
}
std::function<bool(const QString&)>& QuestionHandler() {
    static std::function<bool(const QString&)> handler;
    return handler;
}

void Report(const char* text) {
    const QString message = QString::fromLatin1(text);
    if (MessageHandler())
        MessageHandler()(message);
    else
        qWarning("%s", text);
}

// No handler means no, so ConfirmOverwrite keeps the existing file when nobody can be asked.
bool AskYesNo(const QString& text) { return QuestionHandler() ? QuestionHandler()(text) : false; }

constexpr QFileDevice::Permissions kWriteBits =
    QFileDevice::WriteOwner | QFileDevice::WriteUser | QFileDevice::WriteGroup | QFileDevice::WriteOther;

bool CopyWhole(const QString& source, const QString& target) { return platform::CopyFileWhole(source, target); }
}  // namespace

// Installing an empty function brings back the qWarning output.
void SetFileMessageHandler(std::function<void(const QString&)> handler) { MessageHandler() = std::move(handler); }
void SetFileQuestionHandler(std::function<bool(const QString&)> askYesNo) { QuestionHandler() = std::move(askYesNo); }

// Adds the owner's write bits to the present ones and leaves the rest alone; group and other write
// rights taken by SetReadOnlyAttr are not given back.
void SetNormalAttr(const QString& path) {
    QFile f(path);
    if (f.exists()) f.setPermissions(f.permissions() | QFileDevice::WriteOwner | QFileDevice::WriteUser);
}

void SetReadOnlyAttr(const QString& path) {
    QFile f(path);
    if (f.exists()) f.setPermissions(f.permissions() & ~kWriteBits);
}

int FileAttributes(const QString& path) {
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists()) return -1;
    int attrs = AttrNormal;
    if (info.isDir()) attrs |= AttrDirectory;
    // The permission bits, not an access check: the owner's rights are what the
    // read-only setter changes, whoever runs the program.
    if (!(info.permissions() & QFileDevice::WriteOwner)) attrs |= AttrReadOnly;
    if (info.fileName().startsWith(u'.')) attrs |= AttrHidden;
    return attrs;
}

// Only a value equal to one constant gets a name. A combination, such as a hidden directory, falls
// through to its decimal number.
QString AttrName(int attributes) {
    switch (attributes) {
    case AttrNormal: return QStringLiteral("Normal");
    case AttrReadOnly: return QStringLiteral("ReadOnly");
    case AttrHidden: return QStringLiteral("Hidden");
    case AttrSystem: return QStringLiteral("System");
    case AttrVolume: return QStringLiteral("Volume");
    case AttrDirectory: return QStringLiteral("Directory");
    case AttrArchive: return QStringLiteral("Archive");
    case AttrAlias: return QStringLiteral("Alias");
    default: return QString::number(attributes);
    }
}

QString FileAttrText(const QString& path) {
    const int attrs = FileAttributes(path);
    return attrs < 0 ? QStringLiteral("Unknown") : AttrName(attrs);
}

QString FileDateText(const QString& path) {
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists()) return QString();
    return info.lastModified().toString(QStringLiteral("d/M/yyyy HH:mm:ss"));
}

bool FileExists(const QString& path) { return !path.isEmpty() && QFileInfo(path).isFile(); }

// True means the caller may go on to write: no file was there, or the user agreed and the old one
// is already deleted. A failed delete gives false.
bool ConfirmOverwrite(const QString& path) {
    if (!FileExists(path)) return true;
    if (!AskYesNo(QStringLiteral("Overwrite File?"))) return false;
    return DeleteFileChecked(path);
}

bool MakeFolderChecked(const QString& path) {
    // mkdir makes one level only, so the parent must exist. A path already present counts as an
    // error.
    if (path.isEmpty() || QFileInfo::exists(path) || !QDir().mkdir(path)) {
        Report("Error creating Directory");
        return false;
    }
    return true;
}

bool RemoveFolderChecked(const QString& path) {
    // Like the system call it stands for: only an empty folder is removed.
    if (path.isEmpty() || !QFileInfo(path).isDir() || !QDir().rmdir(path)) {
        Report("Error removing Directory");
        return false;
    }
    return true;
}

bool CopyFileChecked(const QString& source, const QString& target) {
    // Source and target are compared before copying, so a file is not copied onto itself.
    if (source.isEmpty() || target.isEmpty() || QFileInfo(source) == QFileInfo(target) || !CopyWhole(source, target)) {
        Report("Error copying File");
        return false;
    }
    return true;
}

bool DeleteFileChecked(const QString& path) {
    const QFileInfo info(path);
    const QString pattern = info.fileName();
    bool ok = !pattern.isEmpty();
    if (ok && (pattern.contains(u'*') || pattern.contains(u'?'))) {
        QDir dir = info.dir();
        const QStringList names = dir.entryList({pattern}, QDir::Files | QDir::Hidden | QDir::System);
        // A pattern that matches no file is a failure, as a missing single file is.
        ok = !names.isEmpty();
        // The removal stands before && so that one failure does not stop the rest: if the second
        // of three fails, the third is still removed and the result is false.
        for (const QString& name : names) ok = QFile::remove(dir.filePath(name)) && ok;
    } else if (ok) {
        ok = info.isFile() && QFile::remove(path);
    }
    if (!ok) Report("Error deleting File");
    return ok;
}

bool MoveFileChecked(const QString& source, const QString& target) {
    // The source is removed only after the copy has succeeded, so a failed copy leaves it in
    // place.
    if (source.isEmpty() || target.isEmpty() || QFileInfo(source) == QFileInfo(target) ||
        !CopyWhole(source, target) || !QFile::remove(source)) {
        Report("Error moving File");
        return false;
    }
    return true;
}

// Division drops the remainder: 1023 gives "1023B", 2047 gives "1KB" and 1048575 gives "1023KB".
QString SizeText(int64_t bytes) {
    if (bytes < 1024) return QString::number(bytes) + u'B';
    if (bytes < 1048576) return QString::number(bytes / 1024) + QStringLiteral("KB");
    return QString::number(bytes / 1048576) + QStringLiteral("MB");
}

QString FileSizeText(const QString& path) {
    const QFileInfo info(path);
    if (!FileExists(path)) return QStringLiteral("0B");
    return SizeText(info.size());
}

QString FileExtension(const QString& name) {
    const qsizetype n = name.size();
    // Looks back from the end for a dot followed by one to four characters, nearest first:
    // "a.tar.gz" gives "gz" and "a.html" gives "html", but "a.sqlite" gives "Unknown".
    for (qsizetype after = 1; after <= 4; ++after) {
        const qsizetype dot = n - 1 - after;
        if (dot >= 0 && name[dot] == u'.') return name.mid(dot + 1);
    }
    return QStringLiteral("Unknown");
}

}  // namespace shell
