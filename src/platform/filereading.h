#pragma once
// Every read of a file by its name (a user's file, a page, a note, the settings, a
// backup) opens what stands at the name once, without waiting, and reads it only when
// it is a regular file. A pipe with no writer would keep a plain open waiting for
// ever (and a terminal or /dev/zero would never end): such a name is refused, judged
// on the opened handle itself. A look at the name before the open (StandingAt) only
// spares opening what is plainly no file (a device's open may act on the device); it
// never lets anything through that the handle refuses.
//
// The one rule for the program's own files in the data folder (its pages, the
// free-style formulas, the recent list, the capture picture, the settings): only a
// regular file is read or replaced. A pipe, socket or device at such a name is said to
// be no file (kNotAFileToReadText, kNotAFileText); only a name the user gave may be a
// device written in place (an export to a printer port).
#include <QByteArray>
#include <QFile>
#include <QString>

#include <optional>

namespace platform {

// What stands at a name (links followed).
enum class Standing { Nothing, RegularFile, Folder, Special /* pipe, socket, device */, Unknown };
// From a mode of stat or fstat.
Standing StandingOfMode(unsigned mode);
// By a look at the name that opens nothing (Unknown when it cannot be looked at).
Standing StandingAt(const QString& path);

// Opens `path` (links followed) read-only into `file` when it is a regular file. False
// with the reason in `why`: kNotAFileToReadText for a pipe, socket, device or folder,
// the system's words otherwise.
bool OpenRegularFile(QFile& file, const QString& path, QString* why = nullptr);
// The whole content of the regular file at `path`, or nothing (the reason in `why`).
std::optional<QByteArray> ReadRegularFile(const QString& path, QString* why = nullptr);

// A pipe, a socket, a device or a folder stands at a name read as a file.
inline const QString kNotAFileToReadText = QStringLiteral("ชื่อนี้ไม่ใช่ไฟล์ธรรมดา จึงอ่านไม่ได้");

}  // namespace platform
