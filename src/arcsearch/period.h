#pragma once
// The period of a solar-arc search window: the start date (DTPicker(0), its typed box
// txtDate(0), the step labels lblBirth(0..2), the presets Toolbar2(1..3)), the number of
// years (txtYear) and ArcTurns, the whole 90-year periods between the birth year and the
// start year. The handlers below keep that state in a PeriodState and say, as a
// PeriodEffects, what the window does to its other controls (the hit list and its
// result box, Toolbar1 buttons 1..3, the focus, a search).
//
// Dates are QDate (Gregorian, day numbers are Julian days); only the day counts, a
// start date has no time of day. The picker holds 1 January 1601..31 December 4457;
// every step, preset and typed date that would leave that range is clamped into it.
//
// What the window calls:
//  - Load: LoadPeriod with today's date, the main window's birth and transit dates
//    (entry().RingDate(0), RingDate(1)), the number of lblArc and whether the window
//    takes step 13 (every window but frmFormulaBorn). It builds the arc table and the
//    relation list for listStart / listArcTurns, applies `effects`, then shows `state`
//    (the start of step 13 and its ArcTurns; the list keeps listArcTurns until a rebuild).
//  - DTPicker(0): Change (the user's edit) -> SetStartDate with the picker's new value;
//    Click -> OpenTypedBox; KeyPress -> PickerKeyPress; DropDown -> focus to the picker.
//  - txtDate(0): KeyPress -> TypedBoxKeyPress; KeyUp -> TypedBoxKeyUp; LostFocus ->
//    CloseTypedBox; DblClick -> focus to the picker (its LostFocus closes the box);
//    GotFocus selects the whole text.
//  - txtYear: text edited -> YearTextChanged (after storing the text in state.yearText);
//    KeyPress -> YearBoxKeyPress (Enter searches); KeyUp -> YearBoxKeyUp; LostFocus ->
//    LeaveYearBox; GotFocus selects the whole text.
//  - Toolbar2(1..3) -> ApplyPreset; lblBirth(i) MouseUp -> StepStartByLabel.
//  - A search reads SearchYearsOf(state.start, state.yearText) for the arc table.
// After each call the window writes state.start into the picker (without its Change),
// the typed box's text and visibility, txtYear's text, and applies the effects in this
// order: focus, results, Toolbar1 buttons, search.
#include "shell/chartdate.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <optional>

namespace arcsearch {

// The picker's range.
QDate FirstStartDate();  // 1 January 1601
QDate LastStartDate();   // 31 December 4457
// date moved into the range; an invalid date stays invalid.
QDate ClampStartDate(const QDate& date);

// (year of start - year of birth) / 90, truncated: only the year numbers count.
int PeriodArcTurns(const QDate& start, const QDate& birth);

// The typed box's form of a date: "d/m/y", the year in the Buddhist era (+543), no
// leading zeros.
QString StartDateText(const QDate& date);
// Reads the typed box: day, month, year with "/" or "-" between them. A year of three
// or more digits is a Buddhist-era year, one of one or two digits is 25yy (Buddhist
// 2500..2599), one ending in "+" a Christian-era year; no year at all is the year of
// `current`. The date, or why the box cannot take it: no such day, or outside the
// picker's range. A date before the birth is read as it is: the change steps clamp it.
shell::ToolDateRead ReadStartDateText(const QString& text, const QDate& current);

// The month rule: the date built from year, month and day with carrying (a month
// outside 1..12 carries into the year, a day beyond the month's length into the next
// month): 31 January + 1 month is 3 March, 31 May - 1 month is 1 May.
QDate AddMonthsCarrying(const QDate& date, int months);
// The year field alone moved; 29 February into a year without it is 28 February.
QDate AddYearsKeepingDay(const QDate& date, int years);

// Units per step of a key or mouse modifier code (1 Shift, 2 Ctrl, 4 Alt, summed):
// none 1, Shift alone 5, Ctrl alone 10, anything else 0.
int PeriodStepSize(int shiftCode);

// What the window holds of the period.
struct PeriodState {
    QDate start;                   // DTPicker(0)
    bool typedBoxVisible = false;  // txtDate(0)
    QString typedText;             // txtDate(0)'s text
    QString yearText = QStringLiteral("1");  // txtYear
    int arcTurns = 0;              // of start; the relation list keeps its own
};

enum class PeriodFocus : uint8_t { Stay, Picker, TypedBox, YearBox };
enum class ResultsView : uint8_t { Keep, Hide, Show };  // lvwFilter and txtResult

// What a handler asks of the window's other controls; an empty optional leaves the
// control as it is. Setting a button never runs its click handling.
struct PeriodEffects {
    ResultsView results = ResultsView::Keep;
    std::optional<bool> filterPressed;   // Toolbar1 button 2
    std::optional<bool> refreshEnabled;  // Toolbar1 button 1
    std::optional<bool> sendEnabled;     // Toolbar1 button 3
    PeriodFocus focus = PeriodFocus::Stay;
    bool search = false;                 // run the hit search now
    bool selectTypedText = false;        // the typed box's whole text selected
    // The typed text could not be the start: out of range is said with its reason; a text
    // that names no day leaves the start in silence.
    shell::DateRefusal refusal = shell::DateRefusal::None;
    // Later effects win field by field.
    PeriodEffects& operator+=(const PeriodEffects& later);
};

// The picker's change steps: a start before the birth date becomes the birth date;
// the typed box's text follows the start; the results are hidden, Toolbar1 button 2
// released; ArcTurns computed afresh. (A birth after the picker's last date leaves the
// start at the last date.)
PeriodEffects ChangeSteps(PeriodState& state, const QDate& birth);
// The start set (by the user's picker edit or a step): clamped, then the change steps.
// An invalid date changes nothing and runs nothing.
PeriodEffects SetStartDate(PeriodState& state, const QDate& date, const QDate& birth);

// A Click on the picker (and Ctrl+Z in it): the typed box shown with the start date,
// its whole text selected, the focus in it; ArcTurns computed afresh.
PeriodEffects OpenTypedBox(PeriodState& state, const QDate& birth);
// Character codes in and out (0 drops the character): 8 Backspace, 13 Enter,
// 26 Ctrl+Z, 32 blank. In the picker: Ctrl+Z opens the typed box; Enter is dropped
// and moves the focus to txtYear.
PeriodEffects PickerKeyPress(PeriodState& state, int& code, const QDate& birth);
// In the typed box: Ctrl+Z moves the focus to the picker, Backspace passes, Enter
// moves it to txtYear; a Thai keyboard's digits are digits; then blank, "-" .. ":" and
// the era marks "+" and "B" pass (blank, "." and ":" as "/"), the rest are dropped
// (Ctrl+Z and Enter with them).
PeriodEffects TypedBoxKeyPress(PeriodState& state, int& code);
// Key codes 37 Left, 38 Up, 39 Right, 40 Down. Shift alone: Left/Right a year back or
// on, Up/Down a month by the month rule; otherwise Up/Down a day, Left/Right nothing.
// Each of the four then runs the change steps (the box shows the start again).
PeriodEffects TypedBoxKeyUp(PeriodState& state, int key, int shiftCode, const QDate& birth);
// LostFocus of the typed box: a text that reads as a date the box takes
// (ReadStartDateText) becomes the start; the change steps run either way; the box is
// emptied and hidden. A date before the birth becomes the birth date (the change
// steps); a text that names no day leaves the start as it was, and one out of range asks
// for the warning with its reason.
PeriodEffects CloseTypedBox(PeriodState& state, const QDate& birth);

// The number in txtYear as a search and the steps read it: the leading decimal digits
// (saturating); a text with none (empty, ":") reads as 1.
int ReadYearCount(const QString& yearText);
// Any change of txtYear's text: results hidden, button 2 released.
PeriodEffects YearTextChanged(PeriodState& state);
// Enter is dropped and searches: results shown, button 2 pressed, search with the
// number as typed (98 searches 99 years). Backspace and "0".."9", ":" pass; the rest
// are dropped.
PeriodEffects YearBoxKeyPress(PeriodState& state, int& code);
// Up/Down step the number by PeriodStepSize (Down never below 1, no upper bound here);
// a text that changes hides the results as YearTextChanged. Other keys do nothing.
PeriodEffects YearBoxKeyUp(PeriodState& state, int key, int shiftCode);
// LostFocus: above 90 becomes "90", below 1 or no number "1"; a number in 1..90 stays
// as typed.
PeriodEffects LeaveYearBox(PeriodState& state);

// The years a search covers from `start` (the arc table ends on the same day and month
// years + 1 later): ReadYearCount of the text, lowered so the end does not pass the
// picker's last date; -1 when not even a year fits (the period is the start day alone).
struct SearchYears {
    int years = 1;
    QDate end;  // (year + years + 1, month, day), 29 February rolling into 1 March
    int days = 0;
};
SearchYears SearchYearsOf(const QDate& start, const QString& yearText);

// Toolbar2(button), 1..3: 1 today a year back, 2 the birth date, 3 the transit date a
// year back; then ArcTurns, button 1 enabled, 2 released, 3 disabled, results hidden.
// Another button does nothing.
PeriodEffects ApplyPreset(PeriodState& state, int button, const QDate& today, const QDate& birth,
                          const QDate& transit);
// MouseUp on lblBirth(index) (0 days, 1 months by the month rule, 2 years) with mouse
// button 1 (left: back) or another (forward), by PeriodStepSize(shiftCode); then button
// 2 released, 3 disabled, results hidden. Another index does nothing.
PeriodEffects StepStartByLabel(PeriodState& state, int index, int mouseButton, int shiftCode,
                               const QDate& birth);

// Load steps 8 to 13.
struct PeriodLoadInputs {
    QDate today;
    QDate birth;    // the main window's DTPicker(0)
    QDate transit;  // its DTPicker(1)
    int arcLabel = 0;  // the number of the main window's lblArc (age in whole centuries x 100)
    bool halfYearBeforeTransit = true;  // step 13 (frmFormulaBorn leaves it out)
};
struct LoadedPeriod {
    PeriodState state;     // after step 13: its start and ArcTurns
    QDate listStart;       // the start of step 9, for which step 11 builds table and list
    int listArcTurns = 0;  // step 10: the relation list is built with it
    PeriodEffects effects; // step 12 and the change steps
};
LoadedPeriod LoadPeriod(const PeriodLoadInputs& in);

}  // namespace arcsearch
