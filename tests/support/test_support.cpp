#include "test_support.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSysInfo>

namespace testsupport {
QString DataFolder() { return qEnvironmentVariable("VELMAR_HOME"); }
QString SourcePath(const QString& relative) {
    return QDir(QString::fromUtf8(VELMAR_SOURCE_DIR)).filePath(relative);
}
QDateTime FixtureInstant() { return QDateTime(QDate(2026, 12, 17), QTime(3, 0, 0), Qt::UTC); }
QDate FixtureToday() { return FixtureInstant().addSecs(7 * 3600).date(); }
qint64 DeadProcessId() {
    QProcess gone;
    gone.start(QStringLiteral("true"), {});
    if (!gone.waitForStarted()) return -1;
    const qint64 pid = gone.processId();
    gone.waitForFinished();
    return pid;
}
QByteArray LockFileOf(qint64 pid) {
    return QByteArray::number(pid) + "\nvelmar\n" + QSysInfo::machineHostName().toUtf8() + "\n";
}

QString LinkChain(const QString& folder, const QString& stem, int length, const QString& end) {
    QString next = end;
    for (int i = length; i >= 1; --i) {
        const QString link = QDir(folder).filePath(QStringLiteral("%1-%2").arg(stem).arg(i));
        if (!QFile::link(next, link)) ADD_FAILURE() << "cannot make the link " << link.toStdString();
        next = link;
    }
    return next;
}

bool FoldsCase(const QString& folder) {
    const QString probe = QDir(folder).filePath(QStringLiteral("CaseProbe-xQ"));
    QFile made(probe);
    if (!made.open(QIODevice::WriteOnly | QIODevice::NewOnly)) ADD_FAILURE() << "cannot make " << probe.toStdString();
    made.close();
    const bool folds = QFileInfo::exists(QDir(folder).filePath(QStringLiteral("CASEPROBE-XQ")));
    QFile::remove(probe);
    return folds;
}
}
