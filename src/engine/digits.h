#pragma once
// How the program reads a digit. A Thai keyboard writes the digits ๐..๙ (U+0E50..U+0E59),
// and a text pasted, dropped or read from a file may hold them too: every reader of a
// number (formulas, degrees, orbs, times, dates, years, counts) takes them as the digits
// 0..9 through these functions, so a number means the same in either script. Free text
// (names, meanings, searches by name) is never passed through them and keeps its digits
// as written.
#include <QChar>
#include <QString>

namespace engine {

// 0..9 for "0".."9" and for "๐".."๙"; -1 for any other character (other scripts'
// digits included: no keyboard the program serves writes them).
int DigitValue(QChar c);
inline bool IsDigit(QChar c) { return DigitValue(c) >= 0; }

// The character with a Thai digit written as its ASCII digit; any other as it is.
QChar AsciiDigit(QChar c);
// The text with every Thai digit written as its ASCII digit and every other character
// as it is: the same length, so a position in one is the same place in the other. What
// a reader of numbers does first.
QString AsciiDigits(QString text);

}  // namespace engine
