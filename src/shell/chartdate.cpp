#include "shell/chartdate.h"
#include "shell/chartyears.h"

#include "engine/chartstate.h"
#include "engine/chartview.h"
#include "engine/digits.h"
#include "engine/ephemeris.h"
#include "engine/texts.h"
#include "engine/timetext.h"

#include <QStringList>

#include <algorithm>

namespace shell {

namespace {

QString Dmy(int d, int m, int y) {
    return QString::number(d) + u'/' + QString::number(m) + u'/' + QString::number(y);
}

// A date part as typed: a whole number of at most kMaxDatePart in size. Longer
// numbers (a year of 2147483647, say) count as no number, so that no sum or
// difference of the date arithmetic below can overflow.
constexpr int kMaxDatePart = 9999999;

bool ReadInt(const QString& part, int& out) {
    bool ok = false;
    const qlonglong v = engine::AsciiDigits(part.trimmed()).toLongLong(&ok);
    if (!ok || v < -kMaxDatePart || v > kMaxDatePart) return false;
    out = int(v);
    return true;
}

bool FourDigits(const QString& part) {
    const QString t = part.trimmed();
    if (t.size() != 4) return false;
    for (QChar c : t)
        if (!engine::IsDigit(c)) return false;
    return true;
}

// Floor division, so that the calendar formulas hold for years before 1 AD too.
long long FloorDiv(long long a, long long b) {
    long long q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

}  // namespace

QString PlainDateText(const QDate& date) {
    if (!date.isValid()) return {};
    return Dmy(date.day(), date.month(), date.year() + kEraOffset);
}

QString TypedDateText(const QDate& date) {
    if (!date.isValid()) return {};
    int be = date.year() + kEraOffset;
    if (date.month() <= 3 && be <= 2484) --be;
    return Dmy(date.day(), date.month(), be);
}

bool ApplyOldYearInput(QDate& date) {
    if (!date.isValid() || date.month() > 3 || date.year() + kEraOffset > 2483) return false;
    const QDate next(date.year() + 1, date.month(), date.day());
    if (!next.isValid()) return false;   // 29 February of a leap year has no twin
    date = next;
    return true;
}

QString CompleteDateOnEnter(const QString& text, const QDate& today) {
    const int n = int(text.size());
    const QString be = QString::number(today.year() + kEraOffset);
    if (n >= 1 && n <= 2) return text + u'/' + QString::number(today.month()) + u'/' + be;
    if (n >= 3 && n <= 5) return text + u'/' + be;
    return text;
}

DateKeyResult FilterDateKey(bool typedBox, QChar ch) {
    ch = engine::AsciiDigit(ch);
    const ushort code = ch.unicode();
    if (code == 26) return {DateKey::CtrlZ, ch};
    if (code == 13) return {DateKey::Enter, ch};
    if (code == 8) return {DateKey::Accept, ch};
    // "B" after the year marks it Buddhist-era, in every date box.
    if (ch == u'B' || ch == u'b') return {DateKey::Accept, ch};
    if (typedBox) {
        if (ch == u'=' || ch == u'g' || ch == u'G' || ch == u'j' || ch == u'J') return {DateKey::Accept, ch};
        if (ch == u'.' || ch == u':') return {DateKey::Accept, QChar(u'/')};
        if ((code >= 43 && code <= 58) || ch == u' ') return {DateKey::Accept, ch};
        return {DateKey::Drop, ch};
    }
    if (ch == u'.' || ch == u':' || ch == u' ') return {DateKey::Accept, QChar(u'/')};
    if (code >= 43 && code <= 58) return {DateKey::Accept, ch};
    return {DateKey::Drop, ch};
}

bool SplitDateText(const QString& text, int& day, int& month, int& year) {
    QString t = text.trimmed();
    while (!t.isEmpty() && t.back().isLetter()) t.chop(1);
    const QStringList parts = t.trimmed().split(u'/');
    if (parts.size() != 3) return false;
    int d = 0, m = 0, y = 0;
    if (!ReadInt(parts[0], d) || !ReadInt(parts[1], m) || !ReadInt(parts[2], y)) return false;
    day = d;
    month = m;
    year = y;
    return true;
}

namespace {

constexpr int kFirstDoubtfulYear = 1000;
constexpr int kLastDoubtfulYear = 2144;
constexpr int kFirstPickerChristianYear = 1602;
constexpr int kLastPickerChristianYear = 2049;
// The last Buddhist year only the typed-date frames take, and the pickers' last.
constexpr int kLastTypedOnlyYear = 2144;
constexpr int kLastPickerYear = 9999 + kEraOffset;

// The unmarked year part of day/month/year when it has four digits in doubt.
int DoubtfulYear(const QString& unmarked) {
    const QStringList parts = unmarked.split(u'/');
    int year = 0;
    if (parts.size() != 3 || !FourDigits(parts[2]) || !ReadInt(parts[2], year)) return 0;
    return year >= kFirstDoubtfulYear && year <= kLastDoubtfulYear ? year : 0;
}

}  // namespace

QString YearReadingNote(const YearReading& reading) {
    if (reading.typed == 0) return QString();
    const QString year = QString::number(reading.typed);
    if (reading.christian)
        return QStringLiteral("ปี %1 อ่านเป็น ค.ศ. (พ.ศ. %2) ถ้าหมายถึง พ.ศ. %1 ให้พิมพ์ B ต่อท้ายปี")
            .arg(year, QString::number(reading.typed + kEraOffset));
    return QStringLiteral("ปี %1 อ่านเป็น พ.ศ. (ค.ศ. %2) ถ้าหมายถึง ค.ศ. %1 ให้พิมพ์ + ต่อท้ายปี")
        .arg(year, QString::number(reading.typed - kEraOffset));
}

PickerDateParse ParsePickerDateText(const QString& text, const QDate& current) {
    PickerDateParse out;
    QString s = text.trimmed();
    if (const int year = DoubtfulYear(s)) {
        out.year.typed = year;
        out.year.christian = year >= kFirstPickerChristianYear && year <= kLastPickerChristianYear;
    }
    // The era marks: a final "/" is dropped, "B" says Buddhist era, then "+" or "-"
    // says Christian era. A marked year is taken as typed, whatever its digits.
    enum class Era { Unmarked, Buddhist, Christian } era = Era::Unmarked;
    if (!s.isEmpty() && (s.back() == u'/' || s.back() == u'B' || s.back() == u'b')) {
        if (s.back() != u'/') era = Era::Buddhist;
        s.chop(1);
    }
    if (!s.isEmpty() && (s.back() == u'+' || s.back() == u'-')) {
        era = Era::Christian;
        s.chop(1);
    }
    out.text = s;
    // Nothing typed: the picker keeps its day.
    if (s.trimmed().isEmpty()) {
        out.date = current;
        out.possible = current.isValid();
        return out;
    }
    // Day, day/month or day/month/year; the parts not typed are the picker's.
    const QStringList parts = s.split(u'/');
    int d = current.isValid() ? current.day() : 1;
    int m = current.isValid() ? current.month() : 1;
    int be = current.isValid() ? current.year() + kEraOffset : 2500;
    bool christian = false;   // the year was typed in the Christian era
    if (parts.size() > 3 || !ReadInt(parts[0], d) || (parts.size() >= 2 && !ReadInt(parts[1], m))) return out;
    if (parts.size() == 3) {
        const QString yt = parts[2].trimmed();
        int y = 0;
        if (!ReadInt(yt, y)) return out;
        const bool digitsOnly = std::all_of(yt.begin(), yt.end(), [](QChar c) { return engine::IsDigit(c); });
        if (era == Era::Christian) {
            christian = true;
            be = y + kEraOffset;
        } else if (era == Era::Unmarked && FourDigits(yt) && y >= kFirstPickerChristianYear &&
                   y <= kLastPickerChristianYear) {
            christian = true;
            be = y + kEraOffset;
        } else if (era == Era::Unmarked && digitsOnly && yt.size() <= 2) {
            // A one- or two-digit year is the short form of a Buddhist-era year of the
            // 2500s ("7/3/56" is 7 March 2556), the way Thai dates are written by hand.
            be = 2500 + y;
        } else {
            be = y;
        }
    }
    // The pickers hold Buddhist years 2145 to 10542 (AD 1602 to 9999); the typed-date
    // frames take the rest, and read every year as Buddhist without the old Thai year.
    if (be <= kLastTypedOnlyYear || be > kLastPickerYear) {
        out.kind = PickerDateParse::TypedFrame;
        out.text = christian || parts.size() < 3 ? Dmy(d, m, be) : s;
        out.possible = IsPossibleDate(be - kEraOffset, m, d);
        return out;
    }
    // A Buddhist year typed with the old Thai year (January to March up to 2483)
    // is one Christian year later; the text keeps that form, so that it reads back
    // to the same day.
    int ad = be - kEraOffset;
    if (!christian && m >= 1 && m <= 3 && be <= 2483) ++ad;
    if (christian && m >= 1 && m <= 3 && ad <= 1940) --be;
    out.text = Dmy(d, m, be);
    out.date = QDate(ad, m, d);
    out.possible = out.date.isValid();
    return out;
}

bool IsPossibleDate(int year, int month, int day, bool gregorian) {
    if (year < kFirstChartYear || year > kLastChartYear || month < 1 || month > 12 || day < 1 || day > 31)
        return false;
    if (!gregorian && year == 1582 && month == 10 && day >= 5 && day <= 14) return true;
    const bool calendar = gregorian || IsGregorianDate(year, month, day);
    int y = 0, m = 0, d = 0;
    DateFromJulianDayNumber(JulianDayNumber(year, month, day, calendar), calendar, y, m, d);
    return y == year && m == month && d == day;
}

bool NamesNoDay(int year, int month, int day) {
    return !IsPossibleDate(std::clamp(year, kFirstChartYear, kLastChartYear), month, day);
}

long long JulianDayNumber(int year, int month, int day, bool gregorian) {
    const long long a = FloorDiv(14 - (long long)month, 12);
    const long long y = (long long)year + 4800 - a;
    const long long m = month + 12 * a - 3;
    long long jdn = day + FloorDiv(153 * m + 2, 5) + 365 * y + FloorDiv(y, 4);
    if (gregorian)
        jdn += -FloorDiv(y, 100) + FloorDiv(y, 400) - 32045;
    else
        jdn -= 32083;
    return jdn;
}

void DateFromJulianDayNumber(long long jdn, bool gregorian, int& year, int& month, int& day) {
    long long f = jdn + 1401;
    if (gregorian) f += FloorDiv(FloorDiv(4 * jdn + 274277, 146097) * 3, 4) - 38;
    const long long e = 4 * f + 3;
    const long long g = FloorDiv(e - 1461 * FloorDiv(e, 1461), 4);
    const long long h = 5 * g + 2;
    day = int(FloorDiv(h - 153 * FloorDiv(h, 153), 5) + 1);
    month = int((FloorDiv(h, 153) + 2) % 12 + 1);
    year = int(FloorDiv(e, 1461) - 4716 + FloorDiv(14 - month, 12));
}

bool IsGregorianDate(int year, int month, int day) {
    if (year != 1582) return year > 1582;
    if (month != 10) return month > 10;
    return day >= 15;
}

TypedDateParse ConvertTypedDateText(const QString& text, int boxIndex) {
    QString s = text.trimmed();
    TypedDateParse out;
    // Only a year that stays in this frame is in doubt; one that goes back to the
    // pickers is read, and noted, there.
    if (const int year = DoubtfulYear(s); year != 0 && !(boxIndex == 2 && year >= 2144)) out.year.typed = year;
    if (!s.isEmpty() && (s.back() == u'/' || s.back() == u'B' || s.back() == u'b')) s.chop(1);
    {
        // The day the text names, read in the calendar its final mark gives: "=" and
        // "G" a Gregorian date, "J" and an unmarked date by the calendar of its day,
        // "+" and "-" a Christian year.
        QString dateText = s;
        const QChar mark = s.isEmpty() ? QChar() : s.back().toUpper();
        const bool marked = mark == u'=' || mark == u'G' || mark == u'J' || mark == u'+' || mark == u'-';
        if (marked) dateText.chop(1);
        int d = 0, m = 0, y = 0;
        if (SplitDateText(dateText, d, m, y)) {
            const int ad = mark == u'+' || mark == u'-' ? y : y - kEraOffset;
            out.possible = IsPossibleDate(ad, m, d, mark == u'=' || mark == u'G');
        }
    }
    auto convert = [&](bool fromGregorian, bool toGregorian, const QString& suffix) {
        int d = 0, m = 0, be = 0;
        if (!SplitDateText(s, d, m, be)) return false;
        const int ad = be - kEraOffset;
        const bool fromCal = fromGregorian;
        const long long jdn = JulianDayNumber(ad, m, d, fromCal);
        int y2 = 0, m2 = 0, d2 = 0;
        DateFromJulianDayNumber(jdn, toGregorian, y2, m2, d2);
        s = Dmy(d2, m2, y2 + kEraOffset) + suffix;
        return true;
    };
    if (!s.isEmpty() && s.back() == u'=') {
        s.chop(1);
        convert(true, false, QString());
    }
    // A date that cannot be converted (not three numbers, or parts too large) is
    // read like an unmarked one, so the ring keeps what it cannot take.
    if (!s.isEmpty() && (s.back() == u'J' || s.back() == u'j')) {
        s.chop(1);
        int d = 0, m = 0, be = 0;
        out.parseParts = !(SplitDateText(s, d, m, be) &&
                           convert(IsGregorianDate(be - kEraOffset, m, d), true, QStringLiteral(" G")));
        out.text = s;
        return out;
    }
    if (!s.isEmpty() && (s.back() == u'G' || s.back() == u'g')) {
        s.chop(1);
        out.parseParts = !convert(true, false, QStringLiteral(" J"));
        out.text = s;
        return out;
    }
    {
        int d = 0, m = 0, be = 0;
        // Only a year the pickers can hold goes back to them (BE 2144 to AD 9999);
        // a later one stays here, where the ring keeps what it cannot take.
        if (boxIndex == 2 && SplitDateText(s, d, m, be) && be >= 2144 && be <= 9999 + kEraOffset) {
            out.kind = TypedDateParse::ToPicker;
            out.text = s;
            return out;
        }
    }
    if (!s.isEmpty() && (s.back() == u'+' || s.back() == u'-')) {
        s.chop(1);
        int d = 0, m = 0, ad = 0;
        if (SplitDateText(s, d, m, ad)) s = Dmy(d, m, ad + kEraOffset);
    }
    out.text = s;
    out.parseParts = true;
    return out;
}

bool StepTypedDate(const QString& text, int key, bool shift, bool gregorian, QString& out) {
    int d = 0, m = 0, be = 0;
    if (key < 37 || key > 40 || !SplitDateText(text, d, m, be)) return false;
    if (shift) {
        switch (key) {
        case 37: --be; break;
        case 39: ++be; break;
        case 38:
            if (++m == 13) { m = 1; ++be; }
            break;
        case 40:
            if (--m == 0) { m = 12; --be; }
            break;
        }
    } else {
        if (key == 37 || key == 39) return false;
        const long long jdn = JulianDayNumber(be - kEraOffset, m, d, gregorian) + (key == 38 ? 1 : -1);
        int y = 0;
        DateFromJulianDayNumber(jdn, gregorian, y, m, d);
        be = y + kEraOffset;
    }
    out = engine::TwoDigits(d) + u'/' + engine::TwoDigits(m) + u'/' + QString::number(be);
    return true;
}

bool StepPickerDate(QDate& date, int key, bool shift) {
    if (key < 37 || key > 40 || !date.isValid()) return false;
    if (shift) {
        switch (key) {
        case 37: date = date.addYears(-1); break;
        case 39: date = date.addYears(1); break;
        case 38: date = date.addMonths(1); break;
        case 40: date = date.addMonths(-1); break;
        }
    } else if (key == 38) {
        date = date.addDays(1);
    } else if (key == 40) {
        date = date.addDays(-1);
    }
    return true;
}

ToolDateRead ReadToolDateText(const QString& text, const QDate& current, bool shortYears, const QDate& first,
                              const QDate& last) {
    ToolDateRead out;
    QString t = text.trimmed();
    bool christian = false;
    if (!t.isEmpty() && (t.back() == u'B' || t.back() == u'b')) t.chop(1);
    else if (!t.isEmpty() && t.back() == u'+') {
        christian = true;
        t.chop(1);
    }
    t.replace(u'-', u'/');
    QStringList parts = t.split(u'/');
    if (parts.size() == 2 && shortYears && current.isValid()) parts << QString::number(current.year() + kEraOffset);
    if (parts.size() != 3) return out;
    int d = 0, m = 0, y = 0;
    if (!ReadInt(parts[0], d) || !ReadInt(parts[1], m) || !ReadInt(parts[2], y)) return out;
    const QString yearText = parts[2].trimmed();
    if (christian) {
        // the year as typed
    } else if (shortYears && yearText.size() <= 2) {
        y = 2500 + y - kEraOffset;
    } else {
        y -= kEraOffset;
    }
    if (NamesNoDay(y, m, d)) return out;
    out.date = QDate(y, m, d);
    if (!out.date.isValid() || out.date < first || out.date > last) {
        out.refusal = DateRefusal::OutOfRange;
        return out;
    }
    out.refusal = DateRefusal::None;
    return out;
}

int TimeTextSeconds(const QString& text) {
    int seconds = 0;
    bool nextDay = false;
    if (!engine::ReadTimeBoxText(text, false, seconds, nextDay)) return -1;
    return seconds;
}

QString TimeTextFromSeconds(int seconds) {
    seconds = ((seconds % 86400) + 86400) % 86400;
    return engine::ClockText(seconds / 3600, (seconds / 60) % 60, seconds % 60);
}

int TimeStepSeconds(int key, bool shift) {
    if (!shift) return key == 38 ? 60 : key == 40 ? -60 : 0;
    switch (key) {
    case 38: return 3600;
    case 40: return -3600;
    case 37: return 1;
    case 39: return -1;
    default: return 0;
    }
}

TypedRowMoment TypedRowMomentOf(const engine::ChartState& state, int ring, const QString& dateText,
                                const QString& timeText) {
    TypedRowMoment out;
    if (ring != 0 && ring != 1) return out;
    engine::ChartState read = state;
    engine::ChartView view;
    view.txtDate[size_t(ring + 2)] = dateText;
    view.txtTime[size_t(ring + 2)] = timeText;
    engine::ParseDateText(read, view, ring);
    engine::NormalizePlaceTimeText(read, view, ring);
    const size_t r = size_t(ring);
    const int y = read.ChartYear[r], m = read.ChartMonth[r], d = read.ChartDay[r];
    out.julianDay = engine::JulianDayFromDate(read, y, m, d, read.ChartHour[r], read.ChartMinute[r],
                                              read.ChartSecond[r], read.ChartTimeZone[r]);
    if (read.GregorianFlag == 1) out.date = QDate(y, m, d);
    return out;
}

QString TypedRowsStayText(int ring, const QString& dateText) {
    return QStringLiteral("ยังปิดช่องพิมพ์วันที่ไม่ได้ : ") +
           (ring == 0 ? QStringLiteral("ดวงกำเนิด") : QStringLiteral("ดวงจร")) + QStringLiteral(" อยู่ที่วันที่ ") +
           dateText.trimmed() +
           QStringLiteral(" ซึ่งปฏิทินรับไม่ได้\r\nปฏิทินรับวันที่ 1/1/2144 ถึง 31/12/10542 (ปฏิทินเกรกอเรียน) "
                          "พิมพ์วันที่ในช่วงนี้ในช่องพิมพ์วันที่ก่อน");
}

int32_t DaySerial(const QDate& date) { return engine::PickerSerial(date); }

QDate DateFromSerial(int32_t serial) { return engine::PickerDate(serial); }

}  // namespace shell
