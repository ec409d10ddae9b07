#pragma once
// How the program says that something could not be done, the same in every window:
//
//   <what could not be done>
//   <the reason in Thai> (<the system's or SQLite's own words>)
//   ไฟล์: <the file the reason is about>
//
// The Thai reason comes first so that the user reads it in the program's language;
// the original words stay in brackets for whoever helps the user. A reason with no
// Thai line known is said as "ไม่สามารถเขียนไฟล์ได้" with the words after it.
#include <QString>

namespace platform {

// The Thai line for the system's or SQLite's words (a full disk, a file too large,
// no permission, a read-only disk, a folder missing, links in a loop, a locked or
// unopenable database); empty when none fits. Words already Thai are their own
// reason.
QString ThaiReasonOf(const QString& words);
// "<Thai reason> (<words>)"; the Thai line alone when the words are empty or are it.
QString ReasonText(const QString& words);
// The whole frame: what, the reason (ReasonText of `words`), the file, each line
// left out when empty (a window that puts its own first line above a store's
// report gets the reason and the file from an empty `what`).
QString FailureText(const QString& what, const QString& words, const QString& file);
// The file line alone ("ไฟล์: " and the path in the system's spelling).
QString FileLine(const QString& file);

}  // namespace platform
