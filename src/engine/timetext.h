#pragma once
// The chart moments of the main window as text: the clock text of the time boxes,
// the typed Buddhist-era dates of the typed-date frames, and comparing the two
// rings. These change the view's boxes and the ring's clock and date fields only;
// recomputing the charts and showing the long date again (LongThaiDate) is the
// caller's business. Stepping a ring's moment is the data-entry panel's
// (shell/stepping.h).
//
// Rings: 0 natal, 1 transit. A ring outside 0..1 changes nothing.
#include "engine/chartstate.h"
#include "engine/chartview.h"

#include <QDate>
#include <QString>

namespace engine {

// Hour, minute and second joined by ":", each at least two digits.
QString ClockText(int hour, int minute, int second);
// Reads "h:m" or "h:m:s" (hour 0..23, minute and second 0..59, one or two digits
// each). False, and the outputs untouched, for any other text.
bool ReadClockTime(const QString& text, int& hour, int& minute, int& second);

// Reads a time box as typed: "h", "h:m" or "h:m:s" with one or two digits a
// part (one leading and one trailing ":" and blanks around are ignored), hour
// 0..23, minute and second 0..59; an empty box is midnight. A bare hour 24 is
// midnight of the next day (seconds 0, nextDay true) when hour24 is allowed.
// False, and the outputs untouched, for anything else: letters, an hour of 76, a
// minute of 60, a number of many digits.
bool ReadTimeBoxText(const QString& text, bool hour24, int& seconds, bool& nextDay);

// The long Thai date of the date-entry panel: day, Thai month name, Buddhist-era
// year; January to March of Buddhist-era 2483 and earlier show the old Thai year
// (Christian + 542) followed by the true year's last two digits in brackets.
QString LongThaiDate(const QDate& date);

// Normalises view.txtTime[ring] and stores its clock into the ring's ChartHour,
// ChartMinute, ChartSecond. A bare hour 24 is midnight of the next day (the
// picker moves on). A text that is not a clock time keeps the previous fields and
// the box is rewritten from them. True when the picker moved on (its long date is
// to be shown again).
bool NormalizeTimeText(ChartState& state, ChartView& view, int ring);
// The same for the typed-date box txtTime[ring + 2], without the day roll-over.
void NormalizePlaceTimeText(ChartState& state, ChartView& view, int ring);

// Reads the typed date txtDate[ring + 2] (day/month/Buddhist-era year) into the
// ring's ChartYear (Christian era), ChartMonth, ChartDay and rewrites the box.
// A trailing "G" converts a Gregorian date into the Julian calendar in the box
// only; a trailing "J" is dropped. 5..14 October 1582 become 15 October.
void ParseDateText(ChartState& state, ChartView& view, int ring);

// True when both pickers, both time texts (exactly) and both place indices agree.
bool IsSameMoment(const ChartView& view);

// Turns the clock time of ring view.PlaceTargetRing from that ring's zone into
// zone +7, rolling the picker by a day where needed.
void ConvertPlaceTime(const ChartState& state, ChartView& view);

// Moves the ring's picker to date when it lies in the picker's range
// (1 January 1601 to 31 December 9999); false, picker untouched, otherwise.
bool SetPickerDate(ChartView& view, int ring, const QDate& date);

}  // namespace engine
