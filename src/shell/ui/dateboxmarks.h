#pragma once
// The marks of the boxes that take a typed date or a clock time.
#include <optional>

class QObject;
class QWidget;

namespace shellui {

// The boxes that take a typed date carry the reading they apply, and the boxes that
// take a clock time a mark, so that what holds for every such box (the keys of a Thai
// keyboard, the refusal of a date it cannot take) can be checked on every one.
enum class DateBoxKind {
    PickerRow,    // over a picker of the main window (the old Thai year, 1602..2049 Christian-era)
    TypedFrame,   // the typed-date frames: every year as written
    ToolDate,         // a tool window's date (the daily solar-arc table): ReadToolDateText
    ToolDateShort,    // the same with the short years and the year left out (the arc searches' start)
};
void MarkDateBox(QWidget* box, DateBoxKind kind);
std::optional<DateBoxKind> DateBoxKindOf(const QObject* box);
void MarkTimeBox(QWidget* box);
bool IsTimeBox(const QObject* box);

}  // namespace shellui
