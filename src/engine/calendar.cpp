#include "engine/calendar.h"

#include "engine/nametables.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {
QString TwoDigits(int n) { return n < 10 ? QStringLiteral("0%1").arg(n) : QString::number(n); }

int64_t FloorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}
}  // namespace

QString EraYearText(int year) {
    if (year <= 0) return QString::number(1 - int64_t(year)) + QStringLiteral(" BC");
    return QString::number(year);
}

QString FormatDateEra(int year, int month, int day) {
    const QString dayMonth = TwoDigits(day) + QLatin1Char('/') + TwoDigits(month) + QLatin1Char('/');
    if (year <= 0) return QLatin1Char('(') + dayMonth + EraYearText(year) + QStringLiteral(" JC)");
    const bool gregorian =
        year > 1582 || (year == 1582 && (month > 10 || (month == 10 && day > 14)));
    return QLatin1Char('(') + dayMonth + QString::number(year) +
           (gregorian ? QStringLiteral(" GC)") : QStringLiteral(" JC)"));
}

QString WeekdayAbbrev(double julianDayUt, double zone) {
    const double local = std::floor(julianDayUt + zone / 24.0 + 0.5);
    if (!std::isfinite(local)) return QString();
    // Day numbers before the epoch are negative, and a day number too large for a
    // whole-number type still names a weekday: the remainder is taken in doubles.
    double index = std::fmod(std::fmod(local, 7.0) + 6.0, 7.0);
    if (index < 0) index += 7.0;
    return Names().EnglishDayAbbrevs[static_cast<size_t>(index) % 7];
}

int DaysInMonth(int month, int yearBE) {
    switch (month) {
    case 1: case 3: case 5: case 7: case 8: case 10: case 12: return 31;
    case 4: case 6: case 9: case 11: return 30;
    case 2: {
        const int64_t y = int64_t(yearBE) - 543;
        return (y % 4 == 0 && (y % 100 != 0 || y % 400 == 0)) ? 29 : 28;
    }
    default: return 0;
    }
}

QString JDNToDateText(int32_t julianDayNumber) {
    int64_t l = int64_t(julianDayNumber) + 68569;
    const int64_t k = FloorDiv(4 * l, 146097);
    l = l - FloorDiv(146097 * k + 3, 4);
    const int64_t i = FloorDiv(4000 * (l + 1), 1461001);
    l = l - FloorDiv(1461 * i, 4) + 31;
    const int64_t j = FloorDiv(80 * l, 2447);
    const int64_t day = l - FloorDiv(2447 * j, 80);
    l = FloorDiv(j, 11);
    const int64_t month = j + 2 - 12 * l;
    const int64_t year = 100 * (k - 49) + i + l;
    return TwoDigits(int(day)) + QLatin1Char('/') + TwoDigits(int(month)) + QLatin1Char('/') +
           QString::number(year).right(4);
}

int32_t DateToJDN(int day, int month, int year) {
    const int64_t a = 12 * int64_t(year) + month + 57597;
    // The floor of the quotient, which gives the exact Julian-calendar day number.
    const int64_t b = FloorDiv(2 * (a % 12) + 7 + 365 * a, 12);
    const int64_t jdn = b + day + FloorDiv(a, 48) - 32083;
    // Years of some five million and more have no day number in 32 bits: the
    // nearest one stands for them rather than a wrapped one.
    return static_cast<int32_t>(std::clamp<int64_t>(jdn, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

}  // namespace engine
