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
// Every whole-file write takes this one road: the guard against the program's own
// files for a name the user gave, the noted temporary file, the flush, the rename,
// and the folder flushed so that the rename itself is on the disk.
//
// The settings file is also guarded by "<target>.lock" (platform::ProgramLock) while
// it is written; a lock nobody holds is taken over or removed, whatever it says.
#include <QDateTime>
#include <QFile>
#include <QString>
#include <QStringList>

namespace platform {

// Whether `fileName` has the shape of a temporary file of the file named
// `targetName` ("Velmar.ini.AbCdEf" of "Velmar.ini"). Names only, no folder. A noted
// name of any other shape is never removed.
bool IsSaveFileTemp(const QString& fileName, const QString& targetName);

// A note as written: the target's absolute path on the first line, and once the
// temporary file is chosen its absolute path on the second. Anything else in the
// notes' folder is no note of ours, whatever its name, and is left alone.
struct PendingNote {
    QString target;
    QString temp;   // empty before the temporary file was chosen
};
bool ReadPendingNote(const QByteArray& bytes, PendingNote& out);

struct LeftoverSweep {
    QStringList removed;   // full paths
    bool pending = false;  // something may still be in use: look again next start
};

// Removes "<target>.lock" beside `target` when nobody holds it, whatever it says (a
// lock held by a live process stays, whatever its age). Nothing else is touched.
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

// Who named the file: a name the user gave (a save, an export, a data file's copy)
// never replaces one of the program's own files (ReplacesProgramFile); the
// program's own writes of those files name them itself.
enum class NamedBy { Program, User };
// Whether a commit replaces a file standing at the target, or leaves it (another
// process put it there first) and drops its own.
enum class Placing { Replace, OnlyNew };

// A file written whole, in the manner of QSaveFile, with a temporary file whose
// name is noted before it is made. A target that is a symbolic link is written
// where the link's chain ends (ResolvedPath), the links staying; an existing
// file's permissions are kept. A name whose links run in a loop is refused.
//
// The folder written is the folder judged: open() opens the target's folder once,
// name by name without following a link (the resolved path has none; one put there
// since fails the open), each as a path handle that needs only the right to pass
// through the folder, not to list it (the flush of the last folder is skipped where
// it may not be read), judges a user's name again against that open folder
// (ReplacesProgramFileAt), and makes the temporary file, renames it and flushes the
// folder through that one handle. Nothing after the check walks the path again.
class SaveFile {
public:
    explicit SaveFile(const QString& target, NamedBy namedBy = NamedBy::Program);
    ~SaveFile();  // a write not committed is cancelled
    SaveFile(const SaveFile&) = delete;
    SaveFile& operator=(const SaveFile&) = delete;

    // Makes the temporary file, open for writing (`extra` adds e.g. Unbuffered).
    // False with the reason: a refused name (for a user's name, kProgramFileRefusal),
    // a folder, a device, pipe or socket (kNotAFileText), a folder that changed into
    // a link (kFolderChangedText), or a file that cannot be made.
    bool open(QIODevice::OpenMode extra = {});
    QFile& device() { return file_; }
    // For a writer that opens its file by name (SQLite), while the device stays open
    // and unwritten: a work file among the write note's own files, in the program's
    // folder, which commit() copies into the temporary file through the device. A
    // name in the target's folder could be taken over by a link between the writer's
    // opens. Without a note (the notes' folder cannot be written), the temporary
    // file's own name. Empty before open().
    QString writerPath();
    // The temporary file's name while open, for reading back what device() wrote;
    // empty before.
    QString temporaryPath() const { return file_.isOpen() ? temp_ : QString(); }
    // Flushes the bytes to the disk, puts the file in the target's place, and
    // flushes the folder. With Placing::OnlyNew a file already standing there stays
    // and ours is dropped: false, with *taken set.
    bool commit(Placing placing = Placing::Replace, bool* taken = nullptr);
    // Drops the temporary file; the target stays as it was.
    void cancel();
    QString errorString() const;
    // Where the bytes go (the link followed).
    QString target() const { return target_; }

private:
    void removeTemp();
    QString target_;
    QString refusal_;   // why the name cannot be written, found at construction
    NamedBy namedBy_;
    PendingWrite note_;
    QFile file_;
    QString error_;
    int folder_ = -1;   // the target's folder, opened once
    QString temp_;      // the temporary file's full name
    QString work_;      // writerPath(), once given out
};

// A pipe, a socket or another special file stands at the path: it is not replaced
// by a file.
inline const QString kNotAFileText = QStringLiteral("ชื่อนี้ไม่ใช่ไฟล์ธรรมดา จึงบันทึกลงไปไม่ได้");
// A folder on the path was changed (into a link) after the name was judged and
// before the save opened it: nothing was written.
inline const QString kFolderChangedText = QStringLiteral("โฟลเดอร์ของไฟล์นี้ถูกเปลี่ยนไประหว่างการบันทึก จึงไม่ได้บันทึก");

// How a writer treats a device at its name: written in place (a text export to
// /dev/null or a printer port), or refused like a pipe (a file that is replaced).
enum class DeviceAtName { WrittenInPlace, Refused };

// Why a save under `target` would be refused, judged before anything is asked (the
// replace question asks only where a Yes can lead to a write), empty when it may go
// on. The reason is the true one: a NUL in the name (kNulInFileNameText), links in a
// loop (the system's words for ELOOP), a path that kept changing while it was
// followed (kFolderChangedText), one of the program's own files for a user's name
// (kProgramFileRefusal), a folder (EISDIR's words), or a pipe, socket or device
// (kNotAFileText; a device only where `devices` refuses it). The write judges the
// name again where it opens it.
QString SaveRefusal(const QString& target, NamedBy namedBy, DeviceAtName devices = DeviceAtName::Refused);

// For tests only: called with the target wherever a writer has judged a name and
// is about to open it, where another process could change the path: by
// SaveFile::open() between the name's check and the opening of its folder, and by
// an export's device branch between the judgement of the device and its write.
void SetSaveFileOpenHook(void (*hook)(const QString& target));
// Calls the hook set, if any.
void SaveFileOpenHook(const QString& target);

// Puts the finished file `source` in the place of `target` (links followed) in one
// step: the source flushed, renamed, the folder flushed. Where one step cannot be
// (another file system) its bytes are written whole through a SaveFile and the
// source removed. False with the reason.
bool ReplaceFileWith(const QString& source, const QString& target, QString* error = nullptr);
// Copies the file `source` to `target` whole, on the same road (a noted temporary
// file, flushed, renamed, the folder flushed): a kill leaves no half copy that no
// start removes. False with the reason.
bool CopyFileWhole(const QString& source, const QString& target, QString* error = nullptr,
                   NamedBy namedBy = NamedBy::Program);
// Flushes a folder's entries (a rename in it) to the disk.
bool SyncFolder(const QString& folder);

// The start's cleaning: for every note of a process that is no longer running, the
// temporary file it names (with the journal files SQLite may keep beside it) and
// its own work files are removed, then the note. Notes of running processes
// (another instance writing now), and files that are no notes (ReadPendingNote),
// are left alone. The notes' folder is listed once, and goes when left empty.
LeftoverSweep SweepPendingWrites();
// The same at the system's lowest CPU priority (nice 19) for the calling thread alone,
// which keeps it for the rest of its life: a sweep beside the start then takes only
// what the start leaves of the cores. The rest of the process keeps its priority.
LeftoverSweep SweepPendingWritesAtLowPriority();

// The folder of the notes.
QString PendingWritesFolder();

}  // namespace platform
