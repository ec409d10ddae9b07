// Arbitrary bytes as a write note in the data folder's PendingWrites folder, left
// by a process that is gone: the note reader takes it or leaves it, and the
// start's sweep removes nothing but the temporary file a note names (and SQLite's
// files beside it), the note's own work files and an empty note, which names
// nothing to replay. A user's file beside the notes and the target itself always stay.
#include "fuzz_support.h"

#include "platform/leftovers.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 16384) return 0;
    const QDir home(fuzzsupport::Home());
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    platform::PendingNote note;
    const bool isNote = platform::ReadPendingNote(bytes, note);
    if (isNote && (note.target.isEmpty() || !QDir::isAbsolutePath(note.target))) std::abort();

    // A note of a process that no longer runs (a pid above the system's limit), the
    // user's file that looks like one, and a file the program may write.
    QDir notes(platform::PendingWritesFolder());
    notes.mkpath(notes.path());
    const QString noteName = QStringLiteral("2147483000-1-0");
    const QString userFile = notes.filePath(QStringLiteral("2147483000-01-05.jpg"));
    const QString target = home.filePath(QStringLiteral("k.csv"));
    for (const QString& path : {notes.filePath(noteName), userFile, target}) {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly)) std::abort();
        f.write(path == userFile || path == target ? QByteArray("mine") : bytes);
    }
    const platform::LeftoverSweep sweep = platform::SweepPendingWrites();
    const QString notePath = notes.filePath(noteName);
    for (const QString& removed : sweep.removed) {
        if (bytes.isEmpty() && removed == notePath) continue;
        const bool named = isNote && !note.temp.isEmpty() &&
                           (removed == note.temp || removed == note.temp + QStringLiteral("-journal") ||
                            removed == note.temp + QStringLiteral("-wal") || removed == note.temp + QStringLiteral("-shm"));
        if (!named) std::abort();
    }
    if (!QFile::exists(userFile) || !QFile::exists(target)) std::abort();
    if (!isNote && !bytes.isEmpty() && !QFile::exists(notePath)) std::abort();
    notes.removeRecursively();
    return 0;
}
