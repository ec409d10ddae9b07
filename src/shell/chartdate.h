#pragma once
// Date and time texts of the main window's data-entry panel: Buddhist-era dates
// (BE = Gregorian year + 543) with the old Thai year rule for January to March of
// early years, the typed-date parsers of the picker rows and of the typed-date
// frames, and the arrow-key time stepping. Pure text and calendar logic; the
// window applies the results to its controls.
#include <QChar>
#include <QDate>
#include <QString>

namespace engine {
struct ChartState;
}

namespace shell {

constexpr int kEraOffset = 543;

// Day "/" month "/" BE, no leading zeros (the text the change handling writes).
QString PlainDateText(const QDate& date);
// The text the typed box opens with: BE - 1 for January to March when BE <= 2484.
QString TypedDateText(const QDate& date);
// The old-year input rule: a January-to-March date whose BE is at most 2483 was
// typed with the previous Thai year; moves it one year on and returns true.
bool ApplyOldYearInput(QDate& date);

// Enter in a picker row's date box: a day alone gets "/month/BE" of today, a
// day/month gets "/BE" of today; longer texts are returned unchanged.
QString CompleteDateOnEnter(const QString& text, const QDate& today);

// Key filter of the date boxes. Accept: the (possibly translated) character goes
// into the box; Drop: swallowed; Enter and CtrlZ: swallowed, the caller acts.
enum class DateKey { Accept, Drop, Enter, CtrlZ };
struct DateKeyResult {
    DateKey action = DateKey::Drop;
    QChar ch;
};
// Every box takes the digits, "+" to ":" and the era mark B or b; typedBox: the
// boxes of the typed-date frames (2, 3), which also take = g G j J.
DateKeyResult FilterDateKey(bool typedBox, QChar ch);

// How an unmarked four-digit year that names a date in either era was read. The
// picker rows read 1602..2049 (the pickers' own span of Christian years) as
// Christian-era and every other year as Buddhist-era; the typed frames read every
// unmarked year as Buddhist-era. Only years up to 2144 are in doubt: a later one is
// Buddhist-era in both, and a marked one ("B", "+", "-") says its own era.
struct YearReading {
    int typed = 0;            // the year as typed; 0 when it was not in doubt
    bool christian = false;   // read as a Christian-era year
};
// The note that tells the user how the year was read and how to type the other
// era; empty when the year was not in doubt.
QString YearReadingNote(const YearReading& reading);

// Leaving a picker row's date box: the one reading of its text. Day, day/month or
// day/month/year with "/" between (the parts not typed are `current`'s); a year
// marked "B" is Buddhist and one marked "+" or "-" Christian, as typed; an unmarked
// four-digit year 1602 to 2049 is Christian, one or two digits are a Buddhist year of
// the 2500s and every other year is Buddhist. A Buddhist year up to 2144 or after 10542 goes to the
// typed-date frames; the pickers read the old Thai year (January to March of a
// Buddhist year up to 2483 is a Christian year later). `possible` is false for a
// text that names no day (a part that is no whole number, more than three parts, a
// month outside 1..12, a day the month does not have): the caller refuses it.
// Picker: the picker takes `date` and runs its change handling; TypedFrame: `text`
// goes to the typed box of the ring and the typed-date frames are switched on.
struct PickerDateParse {
    enum Kind { Picker, TypedFrame } kind = Picker;
    QString text;     // TypedFrame: the text for the frame (Buddhist year); Picker: the
                      // day/month/year form that reads back to `date`
    QDate date;       // Picker only: the day the picker takes
    bool possible = false;
    YearReading year;
};
PickerDateParse ParsePickerDateText(const QString& text, const QDate& current);

// Whether day/month/year (Christian era, astronomical: 0 is 1 BC) names a day that
// the chart's date fields hold (years -32768..32767): the Julian calendar up to 4
// October 1582 and the Gregorian from 15 October (the ten days between count as 15
// October, as the typed-date frames read them), or the Gregorian throughout.
bool IsPossibleDate(int year, int month, int day, bool gregorian = false);
// Whether a typed day/month/year names no day in any year it could be read as: a month
// outside 1..12, or a day the month does not have (31 April, 29 February of a common
// year). A year outside the chart's range is a matter of range, not of the day: it is
// read at the nearest year the chart holds.
bool NamesNoDay(int year, int month, int day);

// Calendar conversion of the typed-date frames (any era; BE years may be 543 or
// less, that is year 0 or before in astronomical numbering).
// Julian day number (at noon) of a Gregorian or Julian calendar date.
long long JulianDayNumber(int year, int month, int day, bool gregorian);
void DateFromJulianDayNumber(long long jdn, bool gregorian, int& year, int& month, int& day);
// Julian before 15 October 1582, Gregorian from then on.
bool IsGregorianDate(int year, int month, int day);

// Leaving a typed-date frame's box (index 2 or 3). Converts by the final marker
// ("=", "J", "G", "+", "-", "B", "/"); ToPicker: a birth date (box 2) that fits
// the pickers again: `text` goes to the picker row's box 0.
// `possible` is false when the text names no day in the calendar its mark reads
// it in (IsPossibleDate; three parts are needed).
struct TypedDateParse {
    enum Kind { Stay, ToPicker } kind = Stay;
    QString text;
    bool parseParts = false;   // true: the caller reads the text into the ring's date
    bool possible = false;
    YearReading year;
};
TypedDateParse ConvertTypedDateText(const QString& text, int boxIndex);

// Splits day/month/year (blanks and a trailing calendar letter tolerated). Every
// part must be a whole number of at most 9999999 in size: a longer one makes the
// text no date, so the calendar arithmetic on the parts never overflows.
bool SplitDateText(const QString& text, int& day, int& month, int& year);

// Shift+arrow and arrow stepping of a typed box's date (BE year), as in the
// frames: Shift changes year or month without correcting the day, plain Up and
// Down move one day through the Julian day. Key codes 37..40. False: no change.
bool StepTypedDate(const QString& text, int key, bool shift, bool gregorian, QString& out);
// Arrow stepping of a picker date (Shift: year / month; plain: day).
bool StepPickerDate(QDate& date, int key, bool shift);

// A typed date a tool window's date box cannot take, and why: it names no day (the box
// keeps its date, in silence), or it lies outside the box's range (the user is told, so
// that no refusal passes for a date taken). None: the box takes it. A date before the
// birth is taken: the box's change handling makes it the birth date, as a step does.
enum class DateRefusal { None, NoDay, OutOfRange };

// The typed box of a tool window's date picker (the daily solar-arc table, the
// solar-arc searches): day/month/year with "/" or "-" between, the year Buddhist-era,
// or Christian-era when "+" ends the text ("B" at the end says Buddhist-era, as in the
// main window). `shortYears`: a year of one or two digits is one of the 2500s, and a
// text without a year takes `current`'s. The date, or why it cannot be the box's:
// not a day, or outside first..last.
struct ToolDateRead {
    QDate date;
    DateRefusal refusal = DateRefusal::NoDay;
};
ToolDateRead ReadToolDateText(const QString& text, const QDate& current, bool shortYears, const QDate& first,
                              const QDate& last);

// Seconds of the day of a time box's text (engine::ReadTimeBoxText without the
// next-day hour 24); -1 when the text is no clock time.
int TimeTextSeconds(const QString& text);
// hh:mm:ss with two-digit parts; seconds outside a day are taken modulo 86400.
QString TimeTextFromSeconds(int seconds);
// The arrow keys of a time box: seconds to add (0 when the key does nothing).
int TimeStepSeconds(int key, bool shift);

// The moment a typed-date frame's row shows (ring 0 or 1: its date and time box texts),
// read as the typed ring's computation reads them, whether or not the frame's OK has
// computed it since: the Julian day (UT, in the ring's time zone) and the day when it
// lies in the Gregorian calendar (an invalid date before 15 October 1582).
struct TypedRowMoment {
    double julianDay = 0;
    QDate date;
};
TypedRowMoment TypedRowMomentOf(const engine::ChartState& state, int ring, const QString& dateText,
                                const QString& timeText);

// Why the typed rows stay open: the ring (0 birth, 1 transit) stands on a day its date
// picker cannot hold, shown as its typed row's text.
QString TypedRowsStayText(int ring, const QString& dateText);

// Day serial of the date pickers: whole days since 30 December 1899.
int32_t DaySerial(const QDate& date);
QDate DateFromSerial(int32_t serial);

}  // namespace shell
