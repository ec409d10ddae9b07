#pragma once
// Date and time stepping of the two chart moments, the age between them, the day
// slider's century range and the present moment in a chart's zone. Plain calendar
// arithmetic; the data-entry panel applies the results to its controls.
//
// Step units (the label index of the step labels lblBirth / lblJorn): 0 day,
// 1 month, 2 year, 3 hour, 4 minute, 5 second; 6 sets the seconds to zero.
#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>

namespace shell {

enum StepLabel : int { StepLabelDay = 0, StepLabelMonth, StepLabelYear, StepLabelHour, StepLabelMinute,
                       StepLabelSecond, StepLabelZeroSeconds };

// Modifier codes of a mouse event: 1 Shift, 2 Ctrl, 4 Alt, added together.
constexpr int kShiftCode = 1;
constexpr int kCtrlCode = 2;
constexpr int kAltCode = 4;

// Units per step for a modifier code: none 1, Shift 5, Ctrl 10; Alt 4 on the transit
// row (ring 1) and 0 on the natal row; any other combination 0 (a zero step).
int StepMultiplier(int ring, int modifierCode);

// The date `count` units of day, month or year away (count may be negative).
// Months keep the day number and carry an overflow into the next month (31 January
// + 1 month is 3 March, 2 March in a leap year). Years: going back from 29 February
// the day first becomes 28; going forward it stays 29 when the target year has it,
// else 28. False, `date` untouched, when the result lies outside the date pickers'
// range (1 January 1601 to 31 December 9999) or the unit is not a date unit.
bool StepDate(QDate& date, int unit, int count);

// A moment of the typed-date rows: Christian-era year (astronomical: 0 is 1 BC),
// month and day in the calendar of its day (Julian up to 4 October 1582, Gregorian
// from 15 October), and the seconds of its local day.
struct TypedMoment {
    int year = 0;
    int month = 1;
    int day = 1;
    int seconds = 0;
};
// The typed moment `count` units of a step label away (day, month, year, hour, minute,
// second; the zero-seconds label drops the seconds of the minute). Days are counted
// through the calendar change (4 October 1582 + 1 day is 15 October); months and years
// follow StepDate's rules in the calendar of the day reached; a time step across
// midnight moves the day. False, `moment` untouched, for another unit, a moment that
// names no day, or a result outside the years the chart holds.
bool StepTypedMoment(TypedMoment& moment, int unit, int count);
// The typed row's text of its day: two-digit day and month, the Buddhist-era year.
QString TypedMomentDateText(const TypedMoment& moment);
// Whole days from one typed day to another, counted through the calendar change
// (4 October 1582 to 15 October 1582 is one day); the times are not counted.
long long TypedDaysBetween(const TypedMoment& from, const TypedMoment& to);

// Seconds of the day moved by `count` hours, minutes or seconds; `dayMove` gets -1,
// 0 or 1 for a step across midnight (a step never moves more than ten hours, so one
// day at most). Units other than hour, minute and second leave the seconds as they are.
int StepClockSeconds(int seconds, int unit, int count, int& dayMove);

// The date with the same day and month `years` later, built as the calendar builds
// a date from its parts: 29 February into a year without it is 1 March.
QDate SameDayYearsLater(const QDate& date, int years);

// Days of the day slider's hundred years from the birth date (36524..36525, or a
// day more for 29 February birthdays landing on 1 March).
int CenturySpanDays(const QDate& birth);

// The day slider's range for an age of `ageYears`: the century c = years / 100
// (0..5 counted by the arc label) starts at c * 36525 and spans CenturySpanDays.
struct SliderRange {
    int century = 0;       // the arc label's value is century * 100
    int minimum = 0;
    int maximum = 0;
};
SliderRange SliderRangeFor(const QDate& birth, int ageYears);
// The same for two typed moments: the century of their age; the range runs from the
// days to the birthday that begins the century to the days to the one that ends it,
// counted in the calendars of those days.
SliderRange TypedSliderRange(const TypedMoment& birth, const TypedMoment& transit);

// Years, months and days between two dates, as the age label shows them: the plain
// differences of the parts, a day shortfall borrowing the length of the later date's
// month, a month shortfall borrowing a year.
struct AgeParts {
    int years = 0;
    int months = 0;
    int days = 0;
};
// Dates as Christian-era year, month and day (the later one second).
AgeParts AgeBetween(int birthYear, int birthMonth, int birthDay, int year, int month, int day);
// The age line's parts, or none when the later date is not after the birth: a
// transit before the birth has no age to show, and counting it as one would borrow
// months and days into a text that reads like a life already lived.
std::optional<AgeParts> AgeAfterBirth(int birthYear, int birthMonth, int birthDay, int year, int month, int day);
// "35ป 2ด 9ว": the parts above 0 with their marks; empty for no part above 0.
QString AgeText(const AgeParts& age);
// The factor ruling the seven-year period of an age (AgePeriodRulers by years / 7),
// or -1 when none is shown (no whole year, or 70 years and more).
int AgePeriodFactor(int years);

// The present moment as a clock in a chart's zone (hours east, fractions allowed;
// clamped to a day either way, and +7 for a zone that is no number): the instant
// `utcNow` moved by the zone, to the whole second.
struct ZoneMoment {
    QDate date;
    QString time;   // hh:mm:ss
};
ZoneMoment MomentInZone(const QDateTime& utcNow, double zoneHours);

// The transit date `years` after birth less ten days: where the age box starts its
// search for that year's solar return. Invalid for a date the pickers cannot hold.
QDate AgeSearchStart(const QDate& birth, int years);

}  // namespace shell
