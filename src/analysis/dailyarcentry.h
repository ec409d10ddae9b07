#pragma once
// The daily solar-arc table's small rules that are not computation of arcs: the
// typed date box, the orb box, the header sorts of its two lists and what a row
// hands back. Plain values in, plain values out; the window applies them.
#include "analysis/arcdate.h"
#include "analysis/arcrow.h"
#include "shell/chartdate.h"
#include "shell/handback.h"

#include <QChar>
#include <QDate>
#include <QString>

#include <optional>

namespace analysis {

// ---------------------------------------------------------------- the typed date box

// A character typed in txtDate(0): Backspace, "-", "/", the digits (a Thai keyboard's
// too) and the era marks "+" and "B" pass; ".", ":" and a blank pass as "/"; Enter (13)
// and Ctrl+Z (26) are the caller's to act on; everything else is dropped.
enum class DailyArcDateKey { Pass, Drop, Enter, CtrlZ };
struct DailyArcDateKeyResult {
    DailyArcDateKey action = DailyArcDateKey::Drop;
    QChar ch;
};
DailyArcDateKeyResult FilterDailyArcDateKey(QChar ch);

// The picker's days (1 January 1601 to 31 December 9999).
inline QDate FirstDailyArcDate() { return QDate(1601, 1, 1); }
inline QDate LastDailyArcDate() { return QDate(9999, 12, 31); }
// The typed box's text read as day/month/year ("-" reads as "/"), the year Buddhist-era
// unless "+" ends it: the common-era date, or why the box cannot take it (no such day,
// outside the picker's days). A date before the birth is read as it is: the window's
// date change makes it the birth date.
shell::ToolDateRead ReadDailyArcDate(const QString& text);

// A key released in txtDate(0) (Qt key codes): with Shift alone Left/Right step the
// year by -1/+1 and Up/Down the month by +1/-1; otherwise Up/Down step the day by +1/-1
// and Left/Right step nothing. `changes` says whether the date change runs after it.
struct DailyArcKeyStep {
    bool changes = false;
    int unit = 0;    // shell::StepLabel: day, month or year
    int count = 0;   // 0: no step
};
DailyArcKeyStep DailyArcDateKeyUp(int key, bool shiftAlone);

// ---------------------------------------------------------------- the orb box

// The orb box's number as the box's rules read it: its leading digits, 0 for none.
int DailyArcOrbValue(const QString& text);
// A character typed in txtOrb: Backspace, the digits and ":" pass, Enter (13) is the
// caller's (it shows the date list and is swallowed), the rest are dropped.
enum class DailyArcOrbKey { Pass, Drop, Enter };
DailyArcOrbKey FilterDailyArcOrbKey(QChar ch);
// A key released in txtOrb (Qt key codes): Up adds `step` and caps the sum at 15 (so 20
// and Up gives 15), Down takes it off and raises a negative result to 0; other keys
// leave the text.
QString DailyArcOrbKeyUp(const QString& text, int key, int step);
// Leaving the box: above 30 becomes "30", below 0 "0"; otherwise the text stays.
QString DailyArcOrbLeave(const QString& text);
// The double-click's cycle 1, 5, 10, 15, 30, 0; any other text becomes "1".
QString DailyArcOrbCycle(const QString& text);
// A release on lblChkOrb: the left button takes 1 off (0 or less is "0"), any other
// adds 1 (30 or more is "30").
QString DailyArcOrbLabelStep(const QString& text, bool leftButton);

// ---------------------------------------------------------------- the header sorts

// Columns are the lists' 1-based columns (column k holds cell k - 1).
// The arc list always sorts rising: "Formula" (3) by the key (column 2), "Arc" (4) by
// the seven-digit arc (column 6), "Date" (5) by the third factor's text (column 12);
// any other column by itself.
int ArcListSortColumn(int clicked);

// The date list remembers the column clicked last (4 after each computation, whose
// dating leaves the list rising by arc) and whether it stands falling.
struct DateListSort {
    int lastColumn = 4;
    bool descending = false;
};
// A header click: falling when the same column was clicked last and the list stands
// rising, otherwise rising; "Formula" (3) sorts by the key (column 2), "Arc" (4) and
// "Date" (5) by the seven-digit arc (column 6), any other column by itself. Returns the
// column sorted by; `sort` records the click.
int ClickDateListColumn(DateListSort& sort, int clicked);

// ---------------------------------------------------------------- the hand-back

// A date-list row is handed back as analysis::DailyArcPickOf (analysis/analysishandback.h).

// An arc-list row handed back as an arc: its D:MM:SS arc, kind 7.
shell::ArcRowPick DailyArcRowPickOf(const ArcHit& hit);
constexpr int kDailyArcRowKind = 7;

}  // namespace analysis
