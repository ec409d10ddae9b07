#pragma once
// Code page 874 (windows-874, the superset of TIS-620) for the text files the
// program exchanges with the outside. Inside, all text is QString.
//
// Symbol glyphs are private-use characters U+F000 + code; they are written to a
// file as the byte `code`, and a byte read back stays ordinary text (a file does
// not say which font it was shown in).
#include <QByteArray>
#include <QString>
#include <QStringList>

#include "platform/leftovers.h"

namespace platform {
QString FromCp874(const QByteArray& bytes);
// Characters with no code-page-874 byte become '?'.
QByteArray ToCp874(const QString& text);

// Where the first character stands that a cp874 file cannot give back as it was
// (it would be written as "?"; a symbol glyph would come back as plain text), or -1.
qsizetype FirstOutsideCp874(QStringView text);
// The message for a text box that refuses such a character: the character (a
// surrogate pair whole) and that the file cannot hold it.
QString OutsideCp874Message(QStringView text, qsizetype at);

// Reads a whole cp874 file into lines (CRLF or LF ends); false when it cannot be read,
// with the reason in `why` (kNotAFileToReadText for a pipe, socket, device or folder,
// the system's words otherwise).
bool ReadCp874Lines(const QString& path, QStringList& lines, QString* why = nullptr);
// Writes the lines with CRLF ends, whole: to a temporary file that then replaces the
// target, so a failure never leaves a half-written file. False on failure, with the
// reason in `error` when given (as WriteCp874File).
bool WriteCp874Lines(const QString& path, const QStringList& lines, QString* error = nullptr,
                     NamedBy namedBy = NamedBy::Program, DeviceAtName devices = DeviceAtName::Refused);
// Writes a whole text as cp874 (line ends as given), by the same safe replace.
// On failure the old file stays as it was and `error`, when given, receives the
// reason: the system's ("No space left on device"), or one of the refusals below.
// A device at the path (/dev/null, a printer port) is written in place, never replaced
// by a file, only where the writer takes one (DeviceAtName::WrittenInPlace: a text
// export); anywhere else (the program's pages and formula files) it is refused as a
// pipe is (kNotAFileText). A name the user gave (NamedBy::User) is refused where it
// would replace one of the program's own files (kProgramFileRefusal).
bool WriteCp874File(const QString& path, const QString& text, QString* error = nullptr,
                    NamedBy namedBy = NamedBy::Program, DeviceAtName devices = DeviceAtName::Refused);

// Why no file can be written under this name (it holds a NUL, where the system
// would cut it), or empty.
QString FileNameRefusal(const QString& path);
inline const QString kNulInFileNameText = QStringLiteral("ชื่อไฟล์มีอักขระ NUL ซึ่งใช้ในชื่อไฟล์ไม่ได้");

// The glyph character of a symbol-font code (0..255).
inline QChar GlyphChar(int code) { return QChar(char16_t(0xF000 + (code & 0xFF))); }
}
