#pragma once
// The important-day finder's year box (txtYear): which typed keys it takes, the
// arrow steps, and what it says when its text is no year. The box's other rules
// (the default year, the birth-year bound, leaving it) are in importantdays.h.
#include <QChar>
#include <QString>

namespace timing {

// A typed character: Enter runs the scan (and is swallowed), Backspace and the
// digits 0..9 go into the box, everything else is dropped.
enum class YearKey { Pass, Drop, Enter };
YearKey FilterImportantYearKey(QChar ch);

// The box after an arrow key's release: Up (Qt::Key_Up) adds `step`, Down subtracts
// it, and a result of 0 or less becomes 1; a text that is no number counts as 0.
// Other keys leave the text as it is. `step` is 1, Shift 5, Ctrl 10, 0 with any other
// modifier (shell::StepMultiplier of the natal row).
QString ImportantYearKeyUp(const QString& yearText, int key, int step);

// What the window says for a year box that holds no year; nothing was scanned.
QString ImportantDayNoYearMessage();

}  // namespace timing
