#include "test_support.h"

#include <QDateTime>
#include <QDir>

namespace testsupport {
QString DataFolder() { return qEnvironmentVariable("VELMAR_HOME"); }
QString SourcePath(const QString& relative) {
    return QDir(QString::fromUtf8(VELMAR_SOURCE_DIR)).filePath(relative);
}
QDate ChartToday() { return QDateTime::currentDateTimeUtc().addSecs(7 * 3600).date(); }
}
