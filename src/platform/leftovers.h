#pragma once
// What a killed run leaves behind, and its removal at the next start.
//
// A file written whole goes through a temporary file "<target>.XXXXXX" (six
// letters) beside it, which replaces the target at the end (SaveFile). Before that
// file is made, its name is noted in the data folder's "PendingWrites" folder
// together with the target; the note goes when the write ends. A process killed in
// between leaves the note and the temporary file, and the next start removes
// exactly the file its note names, once the process is known to be gone. Nothing is
// ever removed by the look of its name alone: a user's "Velmar.ini.backup" or
// "k.csv.before" beside a target is the user's file.
//
// The settings file is also guarded by "<target>.lock" (QLockFile) while it is
// written; a lock whose process is gone is taken over or removed.
#include <QDateTime>
#include <QFile>
#include <QString>
#include <QStringList>

namespace platform {

// Whether `fileName` has the shape of a temporary file of the file named
// `targetName` ("Velmar.ini.AbCdEf" of "Velmar.ini"). Names only, no folder. A noted
// name of any other shape is never removed.
bool IsSaveFileTemp(const QString& fileName, const QString& targetName);

struct LeftoverSweep {
    QStringList removed;   // full paths
    bool pending = false;  // something may still be in use: look again next start
};

// Removes "<target>.lock" beside `target` when the process that wrote it is gone (a
// lock of a live process stays, whatever its age). Nothing else is touched.
LeftoverSweep RemoveWriteLeftovers(const QString& target);

// Notes `target` as being written for the object's lifetime. A note that cannot be
// written is passed over: the write itself matters more than its cleaning. The
// note's folder goes with the last note.
class PendingWrite {
public:
    explicit PendingWrite(const QString& target);
    ~PendingWrite();
    PendingWrite(const PendingWrite&) = delete;
    PendingWrite& operator=(const PendingWrite&) = delete;

    bool noted() const { return !note_.isEmpty(); }
    // Puts the temporary file's full path into the note; called before the file is
    // made, so that no killed write leaves a file its note does not name. False
    // when the note could not be written.
    bool record(const QString& temp);
    // A work file of the note's own, in the notes' folder ("<note><suffix>"): it,
    // and whatever its own writing leaves beside it ("<note><suffix>.*"), goes with
    // the note, and with a killed process's note at the next start. Empty when
    // there is no note.
    QString ownFile(const QString& suffix) const;

private:
    bool writeNote(const QByteArray& text);
    QString target_;
    QString note_;
};

// A file written whole, in the manner of QSaveFile, with a temporary file whose
// name is noted before it is made. A target that is a symbolic link is written
// where the link points, the link staying; an existing file's permissions are kept.
class SaveFile {
public:
    explicit SaveFile(const QString& target);
    ~SaveFile();  // a write not committed is cancelled
    SaveFile(const SaveFile&) = delete;
    SaveFile& operator=(const SaveFile&) = delete;

    // Makes the temporary file, open for writing (`extra` adds e.g. Unbuffered).
    bool open(QIODevice::OpenMode extra = {});
    QFile& device() { return file_; }
    // Flushes the bytes to the disk and puts the file in the target's place.
    bool commit();
    // Drops the temporary file; the target stays as it was.
    void cancel();
    QString errorString() const;
    // Where the bytes go (the link followed).
    QString target() const { return target_; }

private:
    QString target_;
    PendingWrite note_;
    QFile file_;
    QString error_;
};

// Puts the file `source` in the place of `target` (a link followed) in one step;
// where one step cannot be (another file system) its bytes are written whole
// through a SaveFile and the source removed. False with the reason.
bool ReplaceFileWith(const QString& source, const QString& target, QString* error = nullptr);

// The start's cleaning: for every note of a process that is no longer running, the
// temporary file it names and its own work files are removed, then the note.
// Notes of running processes (another instance writing now) are left alone. The
// notes' folder goes when it is left empty.
LeftoverSweep SweepPendingWrites();

// The folder of the notes.
QString PendingWritesFolder();

}  // namespace platform
