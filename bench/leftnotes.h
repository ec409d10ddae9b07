#pragma once
// Write notes as killed runs leave them: n notes of a gone process in the notes folder
// `notes`, each naming a temporary file beside its target in `targets`, with a work
// file of its own; put on the disk before they are returned (a killed run's files are
// by the time the next start finds them).
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <unistd.h>

namespace bench {

// A process id above the system's highest: never a running process.
constexpr qint64 kGonePid = 2147483000;

inline void LeaveNotes(const QDir& notes, const QDir& targets, int n) {
    const auto touch = [](const QString& path, const QByteArray& bytes) {
        QFile f(path);
        if (f.open(QIODevice::WriteOnly)) f.write(bytes);
    };
    notes.mkpath(notes.path());
    for (int i = 0; i < n; ++i) {
        const QString target = targets.filePath(QStringLiteral("k%1.csv").arg(i));
        const QString temp = target + QStringLiteral(".AbCdEf");
        const QString note = notes.filePath(QStringLiteral("%1-1-%2").arg(kGonePid).arg(i));
        touch(temp, "half");
        touch(note, (target + u'\n' + temp).toUtf8());
        touch(note + QStringLiteral(".ini"), "work");
    }
    ::sync();
}

}  // namespace bench
