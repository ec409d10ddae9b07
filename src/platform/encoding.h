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

namespace platform {
QString FromCp874(const QByteArray& bytes);
// Characters with no code-page-874 byte become '?'.
QByteArray ToCp874(const QString& text);

// Reads a whole cp874 file into lines (CRLF or LF ends); false when it cannot be opened.
bool ReadCp874Lines(const QString& path, QStringList& lines);
// Writes the lines with CRLF ends, whole: to a temporary file that then replaces the
// target, so a failure never leaves a half-written file. False on failure.
bool WriteCp874Lines(const QString& path, const QStringList& lines);
// Writes a whole text as cp874 (line ends as given), by the same safe replace.
// On failure the old file stays as it was and `error`, when given, receives the
// system's reason.
bool WriteCp874File(const QString& path, const QString& text, QString* error = nullptr);

// The glyph character of a symbol-font code (0..255).
inline QChar GlyphChar(int code) { return QChar(char16_t(0xF000 + (code & 0xFF))); }
}
