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
// Whether a file written at `path` would replace one of them, or a database's
// journal: the name itself, any spelling of it (a file system may fold case), or a
// symbolic link to it, through linked folders too. Saves and exports the user names
// are refused then; the program's own writes do not ask.
bool ReplacesProgramFile(const QString& path);
// The reason given for such a refusal.
inline const QString kProgramFileRefusal = QStringLiteral("ไฟล์นี้เป็นไฟล์ข้อมูลของโปรแกรม Velmar เอง จึงบันทึกทับไม่ได้");
}
