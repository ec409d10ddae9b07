/*
 * Moves dates and clock times by steps and derives ages and slider ranges from them. There are two
 * parallel paths: one works on QDate within the pickers' range, the other on TypedMoment, which
 * goes through Julian day numbers so that it can cross the 1582 calendar change. Both step
 * functions build the result in a local copy and assign it to the caller's variable only after the
 * last test, so a refused step changes nothing. The slider and age functions build on these steps,
 * and no state is kept between calls.
 */
#include "shell/stepping.h"

#include "engine/aspects.h"
#include "engine/calendar.h"
#include "engine/timetext.h"
#include "shell/chartdate.h"
#include "shell/chartyears.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace shell {

namespace {
const QDate kFirstPickerDate(1601, 1, 1);
const QDate kLastPickerDate(9999, 12, 31);

// Validity is tested first, so an invalid QDate from earlier arithmetic is refused here too.
bool InPickerRange(const QDate& d) { return d.isValid() && d >= kFirstPickerDate && d <= kLastPickerDate; }
}  // namespace

int StepMultiplier(int ring, int modifierCode) {
    // The code is matched whole, so Shift with Ctrl (3) falls to the default and gives a zero
    // step.
    switch (modifierCode) {
    case 0: return 1;
    case kShiftCode: return 5;
    case kCtrlCode: return 10;
    case kAltCode: return ring == 1 ? 4 : 0;
    default: return 0;
    }
}

bool StepDate(QDate& date, int unit, int count) {
    if (!date.isValid()) return false;
    QDate out;
    switch (unit) {
    case StepLabelDay:
        out = date.addDays(count);
        break;
    case StepLabelMonth:
        // Day 1 of the target month, then the day number counted on from it.
        out = QDate(date.year(), date.month(), 1).addMonths(count).addDays(date.day() - 1);
        break;
    case StepLabelYear: {
        int day = date.day();
        // The change to 28 applies even when the target is a leap year: 29 February 2004 less 4
        // years is 28 February 2000.
        if (date.month() == 2 && day == 29 && count < 0) day = 28;
        const int year = date.year() + count;
        // Tested before any QDate is built from the year, since QDate has no year 0; the narrower
        // picker range is applied at the end.
        if (year < 1 || year > 9999) return false;
        day = std::min(day, QDate(year, date.month(), 1).daysInMonth());
        out = QDate(year, date.month(), day);
        break;
    }
    default:
        return false;
    }
    if (!InPickerRange(out)) return false;
    date = out;
    return true;
}

namespace {
// The first day of the Gregorian calendar, 15 October 1582.
constexpr long long kFirstGregorianDay = 2299161;

// The day of a Julian day number in the calendar of that day.
void TypedDay(long long jdn, int& year, int& month, int& day) {
    // Day 2299160 comes out as 4 October 1582 and day 2299161 as 15 October.
    DateFromJulianDayNumber(jdn, jdn >= kFirstGregorianDay, year, month, day);
}

long long TypedDayNumber(int year, int month, int day) {
    return JulianDayNumber(year, month, day, IsGregorianDate(year, month, day));
}

// The last day of a month (31 for October 1582, whose 5th to 14th were left out).
int TypedLastDay(int year, int month) {
    // The last day is found as the day before the next month's first, so the leap rule follows the
    // calendar in force: February 1500 has 29 days.
    const int next = month == 12 ? 1 : month + 1;
    const int nextYear = month == 12 ? year + 1 : year;
    int y = 0, m = 0, d = 0;
    TypedDay(TypedDayNumber(nextYear, next, 1) - 1, y, m, d);
    return d;
}
}  // namespace

bool StepTypedMoment(TypedMoment& moment, int unit, int count) {
    TypedMoment out = moment;
    if (!IsPossibleDate(out.year, out.month, out.day) || out.seconds < 0 || out.seconds > 86399) return false;
    // The ten days the calendar left out are read as 15 October, as the typed rows read them.
    if (out.year == 1582 && out.month == 10 && out.day >= 5 && out.day <= 14) out.day = 15;
    const auto countDays = [&out](long long days) {
        // The day number is computed in full before TypedDay writes to the same fields through its
        // references.
        TypedDay(TypedDayNumber(out.year, out.month, out.day) + days, out.year, out.month, out.day);
    };
    switch (unit) {
    case StepLabelDay:
        countDays(count);
        break;
    case StepLabelMonth: {
        const long long months = (long long)out.year * 12 + (out.month - 1) + count;
        // Division rounds down, so months before year 0 stay right: January of year 0 less one
        // month is -1, giving year -1 and month 12.
        const long long year = months >= 0 ? months / 12 : -((-months + 11) / 12);
        // Checked in 64 bits before the year is narrowed to int.
        if (year < kFirstChartYear || year > kLastChartYear) return false;
        const int month = int(months - year * 12) + 1;
        const int day = out.day;
        out.year = int(year);
        out.month = month;
        out.day = 1;
        // The day number counted on from the first of the month: 31 January + 1 month
        // is 3 March (2 March in a leap year).
        countDays(day - 1);
        break;
    }
    case StepLabelYear: {
        const long long year = (long long)out.year + count;
        if (year < kFirstChartYear || year > kLastChartYear) return false;
        if (out.month == 2 && out.day == 29 && count < 0) out.day = 28;
        out.year = int(year);
        // The year must already be the target one, because the length of February depends on it.
        out.day = std::min(out.day, TypedLastDay(out.year, out.month));
        break;
    }
    case StepLabelHour:
    case StepLabelMinute:
    case StepLabelSecond: {
        int dayMove = 0;
        out.seconds = StepClockSeconds(out.seconds, unit, count, dayMove);
        // The clock helper only reports a crossing of midnight; the date moves here, so one second
        // after 23:59:59 on 4 October 1582 is 00:00:00 on 15 October.
        if (dayMove != 0) countDays(dayMove);
        break;
    }
    case StepLabelZeroSeconds:
        out.seconds -= out.seconds % 60;
        break;
    default:
        return false;
    }
    // A year step sets the day directly and can land in the gap: 10 October 1581 plus one year
    // becomes 15 October 1582. Steps counted in day numbers skip the gap by themselves.
    if (out.year == 1582 && out.month == 10 && out.day >= 5 && out.day <= 14) out.day = 15;
    // Day and time steps have no range test of their own, so the day they reach is tested here.
    if (!IsPossibleDate(out.year, out.month, out.day)) return false;
    moment = out;
    return true;
}

QString TypedMomentDateText(const TypedMoment& moment) {
    return QString::asprintf("%02d/%02d/%d", moment.day, moment.month, moment.year + kEraOffset);
}

long long TypedDaysBetween(const TypedMoment& from, const TypedMoment& to) {
    return TypedDayNumber(to.year, to.month, to.day) - TypedDayNumber(from.year, from.month, from.day);
}

int StepClockSeconds(int seconds, int unit, int count, int& dayMove) {
    dayMove = 0;
    const int size = unit == StepLabelHour ? 3600 : unit == StepLabelMinute ? 60 : unit == StepLabelSecond ? 1 : 0;
    // One correction of a day is enough only while the step is shorter than a day. 23:00 plus 5
    // hours is 100800, which becomes 14400 (04:00) with a day move of 1.
    int t = seconds + count * size;
    if (t > 86399) {
        t -= 86400;
        dayMove = 1;
    } else if (t < 0) {
        t += 86400;
        dayMove = -1;
    }
    return t;
}

QDate SameDayYearsLater(const QDate& date, int years) {
    if (!date.isValid()) return {};
    // Counting on from the first of the month avoids building a day that does not exist: 29
    // February 2000 plus one year is 1 February 2001 plus 28 days, 1 March.
    return QDate(date.year() + years, date.month(), 1).addDays(date.day() - 1);
}

int CenturySpanDays(const QDate& birth) {
    const QDate later = SameDayYearsLater(birth, 100);
    // 36525 is a hundred years of 365.25 days, used when the later date cannot be formed.
    return later.isValid() ? int(birth.daysTo(later)) : 36525;
}

SliderRange SliderRangeFor(const QDate& birth, int ageYears) {
    SliderRange r;
    // A negative age counts as the first century; an age of 135 gives century 1 and a minimum of
    // 36525.
    r.century = std::max(0, ageYears / 100);
    r.minimum = r.century * 36525;
    r.maximum = r.minimum + CenturySpanDays(birth);
    return r;
}

SliderRange TypedSliderRange(const TypedMoment& birth, const TypedMoment& transit) {
    const auto age = AgeAfterBirth(birth.year, birth.month, birth.day, transit.year, transit.month, transit.day);
    SliderRange r;
    // A transit on or before the birth day has no age and uses the first century.
    r.century = std::max(0, age ? age->years / 100 : 0);
    // The days to the birthday that starts the century and to the next one, counted in
    // the calendars of those days (a century across 1582 is ten days shorter).
    const auto daysToYears = [&birth](int years, long long fallback) {
        TypedMoment later = birth;
        // The step fails when the birthday lies past the years the chart holds; the fallback then
        // keeps the range a nominal century long.
        return StepTypedMoment(later, StepLabelYear, years) ? TypedDaysBetween(birth, later) : fallback;
    };
    const long long low = daysToYears(r.century * 100, r.century * 36525LL);
    r.minimum = int(low);
    r.maximum = int(daysToYears(r.century * 100 + 100, low + 36525));
    return r;
}

AgeParts AgeBetween(int birthYear, int birthMonth, int birthDay, int year, int month, int day) {
    AgeParts a;
    a.years = year - birthYear;
    a.months = month - birthMonth;
    a.days = day - birthDay;
    if (a.days < 0) {
        a.months -= 1;
        // The month length is looked up with the Buddhist-era year, hence the offset. From 31
        // January 2000 to 1 March 2001 the days go from -30 to 1 and the months from 2 to 1.
        a.days += engine::DaysInMonth(month, year + kEraOffset);
    }
    if (a.months < 0) {
        a.years -= 1;
        a.months += 12;
    }
    return a;
}

std::optional<AgeParts> AgeAfterBirth(int birthYear, int birthMonth, int birthDay, int year, int month, int day) {
    // The tuples compare year first, then month, then day, so the same day also gives none.
    if (std::tie(year, month, day) <= std::tie(birthYear, birthMonth, birthDay)) return std::nullopt;
    return AgeBetween(birthYear, birthMonth, birthDay, year, month, day);
}

QString AgeText(const AgeParts& age) {
    QString text;
    if (age.years > 0) text += QString::number(age.years) + QStringLiteral("ป ");
    if (age.months > 0) text += QString::number(age.months) + QStringLiteral("ด ");
    if (age.days > 0) text += QString::number(age.days) + QStringLiteral("ว");
    return text;
}

int AgePeriodFactor(int years) {
    // Age 69 gives index 9, the last one allowed.
    if (years <= 0 || years / 7 > 9) return -1;
    return engine::Aspects().AgePeriodRulers[size_t(years / 7)];
}

ZoneMoment MomentInZone(const QDateTime& utcNow, double zoneHours) {
    const QDateTime utc = utcNow.toUTC();
    // A zone that is no number (a mistyped place) counts as the computer's own +7;
    // no zone lies more than a day away.
    if (!std::isfinite(zoneHours)) zoneHours = 7.0;
    zoneHours = std::clamp(zoneHours, -24.0, 24.0);
    // Zones run to the quarter hour; whole seconds keep the clock exact.
    const qint64 shift = qint64(std::llround(zoneHours * 3600.0));
    // The shifted value is still marked as UTC, so its date and time read as the zone's clock
    // without the computer's own zone entering.
    const QDateTime local = utc.addSecs(shift);
    const QTime t = local.time();
    return {local.date(), engine::ClockText(t.hour(), t.minute(), t.second())};
}

QDate AgeSearchStart(const QDate& birth, int years) {
    // An invalid date stays invalid through addDays, so the range test below covers it.
    const QDate d = SameDayYearsLater(birth, years).addDays(-10);
    return InPickerRange(d) ? d : QDate();
}

}  // namespace shell
