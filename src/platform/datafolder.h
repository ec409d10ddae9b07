#pragma once
// The user's data folder: what the program calls its "program folder". Databases,
// text files, HTML pages and the BackUp folder all live here.
#include <QString>
#include <QStringList>

namespace platform {
// $VELMAR_HOME when set, else Qt's AppDataLocation. Created when missing.
QString DataFolder();
// A file or folder inside the data folder.
QString DataPath(const QString& name);

// The data folder's files the program keeps for itself: the settings (Velmar.ini),
// the two databases, the recent list (UserRecentData.txt) and the formula boxes
// (FormulaSpacial.txt). Full paths.
QStringList ProgramFilePaths();
// Whether `name`, a bare file name in the data folder, is one the program owns: the
// files above; the databases' journals (-journal, -wal, -shm) and the files the
// program keeps beside them (.building, .old, .restore, .before-restore, .damaged,
// .damaged2, ...); the settings' lock and their damaged copy (Velmar.damaged.ini,
// numbered too); the pages and pictures it writes there (update.html, TempPic.bmp).
// A temporary file's name ("<name>." and six letters) is not among them: a write
// never takes a name that stands, and the user's "Velmar.ini.backup" is the user's.
// Compared without case, as a file system that folds case would. The one list.
bool IsProgramFileName(const QString& name);

// Where the bytes of a file written at `path` land: the absolute path with every
// symbolic link on the way followed, the last name's chain of links however long
// (the system stops at 40; a save and its guard must see the same file). A name
// not made yet stays as it is written. Empty when the links run in a loop.
QString ResolvedPath(const QString& path);

// Whether a file written at `path` would replace one the program owns: a name of
// IsProgramFileName in the data folder, anything in its BackUp folder that a backup
// writes (the two databases, their journals and .new/.old copies, backup.lock) or
// in its PendingWrites folder, under any spelling or through links (ResolvedPath).
// A name whose links run in a loop counts too: where it lands cannot be known.
// Saves and exports the user names are refused then; the program's own writes do
// not ask.
bool ReplacesProgramFile(const QString& path);
// The same for a program folder elsewhere (the databases' folder, where a test or
// a caller keeps them outside the data folder).
bool ReplacesProgramFileIn(const QString& path, const QString& folder);
// The reason given for such a refusal.
inline const QString kProgramFileRefusal = QStringLiteral("ไฟล์นี้เป็นไฟล์ข้อมูลของโปรแกรม Velmar เอง จึงบันทึกทับไม่ได้");
}
