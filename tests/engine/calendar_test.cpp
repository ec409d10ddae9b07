#include "engine/calendar.h"

#include <gtest/gtest.h>

#include <limits>

using namespace engine;

namespace {

TEST(CalendarEra, DateTextsAroundTheReformAndYearZero) {
    struct Case { int y, m, d; const char* expect; } cases[] = {
        {1582, 10, 15, "(15/10/1582 GC)"}, {1582, 10, 14, "(14/10/1582 JC)"},
        {1582, 11, 1, "(01/11/1582 GC)"},  {1582, 9, 30, "(30/09/1582 JC)"},
        {1583, 1, 1, "(01/01/1583 GC)"},   {1, 1, 1, "(01/01/1 JC)"},
        {0, 3, 21, "(21/03/1 BC JC)"},     {-43, 3, 15, "(15/03/44 BC JC)"},
        {2024, 12, 31, "(31/12/2024 GC)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatDateEra(c.y, c.m, c.d), QString::fromLatin1(c.expect)) << c.expect;
}

TEST(CalendarWeekday, LocalCivilDateOfTheMoment) {
    struct Case { double jd, zone; const char* expect; } cases[] = {
        {2451545.0, 7, "Sa"},            // 19:00 local, Saturday 1 January 2000
        {2451545.25, 7, "Su"},           // 01:00 local, Sunday 2 January
        {2451545.0, -13, "Fr"},          // 23:00 local on Friday 31 December 1999
        {2451544.5 - 7.0 / 24 + 0.5 / 24, 7, "Sa"},  // 00:30 local on the 1st
        {2299160.5, 0, "Fr"},            // 15 October 1582 (Gregorian) was a Friday
        {-10.0, 0, "Fr"},                // day numbers below zero still name a weekday
        {1e300, 0, "Tu"},                // beyond every whole-number type: no overflow
    };
    for (const auto& c : cases)
        EXPECT_EQ(WeekdayAbbrev(c.jd, c.zone), QString::fromLatin1(c.expect)) << c.jd << " " << c.zone;
}

TEST(CalendarMonth, DaysInMonthOfABuddhistEraYear) {
    struct Case { int month, yearBE, expect; } cases[] = {
        {2, 2543, 29}, {2, 2443, 28}, {2, 2547, 29}, {2, 2546, 28}, {2, 2143, 29},
        {2, 1543, 28},  // AD 1000: the Gregorian rule even before the reform
        {1, 2500, 31}, {4, 2500, 30}, {12, 2500, 31}, {13, 2543, 0}, {0, 2543, 0}, {-1, 2543, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(DaysInMonth(c.month, c.yearBE), c.expect) << c.month << "/" << c.yearBE;
}

TEST(CalendarDayNumbers, GregorianTextsAndJulianDayNumbers) {
    struct Text { int32_t jdn; const char* expect; } texts[] = {
        {2451545, "01/01/2000"}, {2299161, "15/10/1582"}, {2378497, "01/01/1800"},
        {2460311, "01/01/2024"}, {1721426, "01/01/1"},
    };
    for (const auto& c : texts) EXPECT_EQ(JDNToDateText(c.jdn), QString::fromLatin1(c.expect)) << c.jdn;

    // Julian-calendar day numbers, including the months where a rounded quotient
    // would count one day too many.
    struct Jdn { int d, m, y; int32_t expect; } numbers[] = {
        {4, 10, 1582, 2299160}, {1, 1, 2000, 2451558}, {19, 12, 1999, 2451545},
        {1, 3, 1000, 2086368}, {29, 2, 1000, 2086367}, {1, 1, 1, 1721424},
    };
    for (const auto& c : numbers) EXPECT_EQ(DateToJDN(c.d, c.m, c.y), c.expect) << c.d << "/" << c.m << "/" << c.y;
    // In 1582 the Julian calendar runs ten days behind the Gregorian.
    EXPECT_EQ(JDNToDateText(DateToJDN(5, 10, 1582)), QStringLiteral("15/10/1582"));
}

// The extreme whole numbers a typed date can carry: no wrapped results.
TEST(CalendarExtremes, LimitsOfTheWholeNumbers) {
    constexpr int kMin = std::numeric_limits<int>::min();
    constexpr int kMax = std::numeric_limits<int>::max();
    EXPECT_EQ(FormatDateEra(kMin, 1, 1), QStringLiteral("(01/01/2147483649 BC JC)"));
    EXPECT_EQ(FormatDateEra(kMax, 1, 1), QStringLiteral("(01/01/2147483647 GC)"));
    // AD 2147483104 (BE 2147483647) is divisible by 4, not by 100: a leap year.
    EXPECT_EQ(DaysInMonth(2, kMax), 29);
    // AD -2147484191 is odd.
    EXPECT_EQ(DaysInMonth(2, kMin), 28);
    EXPECT_EQ(DateToJDN(1, 1, kMax), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(DateToJDN(1, 1, kMin), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(DateToJDN(kMax, kMax, 2000), std::numeric_limits<int32_t>::max());
    // The last day number: 2147483647 - 1721426 days after 1 January AD 1.
    EXPECT_FALSE(JDNToDateText(std::numeric_limits<int32_t>::max()).isEmpty());
    EXPECT_FALSE(JDNToDateText(std::numeric_limits<int32_t>::min()).isEmpty());
}

}  // namespace
