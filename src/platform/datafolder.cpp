#include "platform/datafolder.h"

#include <QDir>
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
}
