#include "test_support.h"

#include <QDir>

namespace testsupport {
QString DataFolder() { return qEnvironmentVariable("VELMAR_HOME"); }
QString SourcePath(const QString& relative) {
    return QDir(QString::fromUtf8(VELMAR_SOURCE_DIR)).filePath(relative);
}
}
