#include "shell/stepping.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

using shell::StepDate;

TEST(Stepping, MultiplierByModifierAndRow) {
    struct Case { int ring, code, expect; } cases[] = {
        {0, 0, 1}, {1, 0, 1}, {0, 1, 5}, {1, 1, 5}, {0, 2, 10}, {1, 2, 10},
        {0, 4, 0}, {1, 4, 4}, {0, 3, 0}, {1, 3, 0}, {1, 6, 0}, {1, 7, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shell::StepMultiplier(c.ring, c.code), c.expect) << "ring " << c.ring << " code " << c.code;
}

// Every unit forward and back across the ends of days, months, years and leap days;
// the expected dates are counted on a calendar.
TEST(Stepping, DatesAcrossMonthYearAndLeapDayEnds) {
    struct Case { QDate from; int unit, count; QDate expect; } cases[] = {
        {{2024, 12, 31}, 0, 1, {2025, 1, 1}},
        {{2025, 1, 1}, 0, -1, {2024, 12, 31}},
        {{2024, 2, 28}, 0, 1, {2024, 2, 29}},
        {{2023, 2, 28}, 0, 1, {2023, 3, 1}},
        {{2024, 3, 1}, 0, -1, {2024, 2, 29}},
        {{2024, 1, 30}, 0, 5, {2024, 2, 4}},
        {{2024, 3, 5}, 0, -10, {2024, 2, 24}},
        // months keep the day and carry an overflow on
        {{2023, 1, 31}, 1, 1, {2023, 3, 3}},
        {{2024, 1, 31}, 1, 1, {2024, 3, 2}},
        {{2024, 3, 31}, 1, -1, {2024, 3, 2}},
        {{2024, 12, 15}, 1, 1, {2025, 1, 15}},
        {{2025, 1, 15}, 1, -1, {2024, 12, 15}},
        {{2024, 11, 30}, 1, 5, {2025, 4, 30}},
        {{2024, 10, 31}, 1, -10, {2023, 12, 31}},
        // years: back from 29 February lands on 28 February even in a leap year
        {{2000, 2, 29}, 2, -1, {1999, 2, 28}},
        {{2000, 2, 29}, 2, -4, {1996, 2, 28}},
        {{2000, 2, 29}, 2, 1, {2001, 2, 28}},
        {{2000, 2, 29}, 2, 4, {2004, 2, 29}},
        {{1999, 12, 31}, 2, 1, {2000, 12, 31}},
        {{2010, 6, 15}, 2, -10, {2000, 6, 15}},
    };
    for (const auto& c : cases) {
        QDate d = c.from;
        EXPECT_TRUE(StepDate(d, c.unit, c.count)) << c.from.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(d, c.expect) << c.from.toString(Qt::ISODate).toStdString() << " unit " << c.unit << " by "
                               << c.count << " gave " << d.toString(Qt::ISODate).toStdString();
    }
}

TEST(Stepping, StepsOutsideThePickersRangeAreRefused) {
    struct Case { QDate from; int unit, count; } cases[] = {
        {{9999, 12, 31}, 0, 1}, {{1601, 1, 1}, 0, -1}, {{9999, 12, 15}, 1, 1},
        {{9999, 6, 1}, 2, 1}, {{1605, 6, 1}, 2, -10}, {{2000, 1, 1}, 3, 1},
    };
    for (const auto& c : cases) {
        QDate d = c.from;
        EXPECT_FALSE(StepDate(d, c.unit, c.count)) << c.from.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(d, c.from);
    }
}

TEST(Stepping, ClockStepsRollTheDay) {
    struct Case { int seconds, unit, count, expect, dayMove; } cases[] = {
        {23 * 3600 + 30 * 60, 3, 1, 30 * 60, 1},          // 23:30 + 1 h = 00:30 next day
        {30 * 60, 3, -1, 23 * 3600 + 30 * 60, -1},
        {86399, 5, 1, 0, 1},
        {0, 5, -1, 86399, -1},
        {12 * 3600, 4, 5, 12 * 3600 + 300, 0},
        {23 * 3600 + 58 * 60, 4, 4, 2 * 60, 1},           // the four-minute animation step
        {3600, 3, 10, 11 * 3600, 0},
        {3600, 4, 0, 3600, 0},                             // a zero step
    };
    for (const auto& c : cases) {
        int move = 7;
        EXPECT_EQ(shell::StepClockSeconds(c.seconds, c.unit, c.count, move), c.expect) << c.seconds;
        EXPECT_EQ(move, c.dayMove) << c.seconds;
    }
}

TEST(Stepping, SliderCenturyRange) {
    // 29 February: a hundred years later has no 29 February, the date is 1 March.
    EXPECT_EQ(shell::SameDayYearsLater(QDate(2000, 2, 29), 100), QDate(2100, 3, 1));
    EXPECT_EQ(shell::CenturySpanDays(QDate(2000, 2, 29)), 36525);   // 2000-02-29 .. 2100-03-01
    EXPECT_EQ(shell::CenturySpanDays(QDate(2001, 1, 1)), 36524);    // 2100 is no leap year
    EXPECT_EQ(shell::CenturySpanDays(QDate(1950, 5, 10)), 36525);   // 2000 is one

    const shell::SliderRange young = shell::SliderRangeFor(QDate(1950, 5, 10), 35);
    EXPECT_EQ(young.century, 0);
    EXPECT_EQ(young.minimum, 0);
    EXPECT_EQ(young.maximum, 36525);
    const shell::SliderRange old = shell::SliderRangeFor(QDate(1900, 1, 1), 104);
    EXPECT_EQ(old.century, 1);
    EXPECT_EQ(old.minimum, 36525);
    EXPECT_EQ(old.maximum, 36525 + 36524);   // 1900 .. 2000: 24 leap days
}

TEST(Stepping, AgeTextAndPeriodRuler) {
    struct Case { int by, bm, bd, y, m, d; const char* text; } cases[] = {
        {2000, 1, 31, 2000, 3, 1, "1ด 1ว"},            // the borrowed month is March, 31 days
        {1977, 5, 10, 2012, 7, 19, "35ป 2ด 9ว"},
        {2000, 5, 10, 2000, 5, 10, ""},
        {2000, 5, 10, 2021, 5, 10, "21ป "},
        {2000, 12, 20, 2001, 1, 5, "16ว"},             // 5 - 20 + 31 (January)
        {2000, 3, 31, 2000, 5, 1, "1ด 1ว"},            // May has 31 days
    };
    for (const auto& c : cases) {
        const shell::AgeParts a = shell::AgeBetween(c.by, c.bm, c.bd, c.y, c.m, c.d);
        EXPECT_EQ(shell::AgeText(a), QString::fromUtf8(c.text)) << c.y << "-" << c.m << "-" << c.d;
    }
    EXPECT_EQ(shell::AgePeriodFactor(0), -1);
    EXPECT_EQ(shell::AgePeriodFactor(6), 4);    // Moon
    EXPECT_EQ(shell::AgePeriodFactor(21), 3);   // Sun
    EXPECT_EQ(shell::AgePeriodFactor(69), 13);  // Pluto
    EXPECT_EQ(shell::AgePeriodFactor(70), -1);
}

// A transit on or before the birth date has no age to show; the day after has one.
TEST(Stepping, NoAgeUntilAfterTheBirthDate) {
    struct Case { int y, m, d; bool shown; } cases[] = {
        {2000, 5, 10, false},   // the birth date itself
        {2000, 5, 9, false},
        {2000, 6, 1, true},
        {1999, 12, 31, false},
        {1990, 7, 20, false},   // months and days later in the year, years earlier
        {2000, 5, 11, true},
    };
    for (const auto& c : cases) {
        const auto age = shell::AgeAfterBirth(2000, 5, 10, c.y, c.m, c.d);
        EXPECT_EQ(age.has_value(), c.shown) << c.y << "-" << c.m << "-" << c.d;
    }
    EXPECT_EQ(shell::AgeText(*shell::AgeAfterBirth(2000, 5, 10, 2000, 5, 11)), QStringLiteral("1ว"));
}

TEST(Stepping, PresentMomentInAChartZone) {
    // 10:20:00 on a clock of zone +7 is 03:20:00 UTC.
    const QDateTime utc(QDate(2026, 12, 13), QTime(3, 20, 0), Qt::UTC);
    struct Case { double zone; QDate date; const char* time; } cases[] = {
        {7, {2026, 12, 13}, "10:20:00"},
        {5.5, {2026, 12, 13}, "08:50:00"},
        {-3.5, {2026, 12, 12}, "23:50:00"},
        {9, {2026, 12, 13}, "12:20:00"},
        {5.75, {2026, 12, 13}, "09:05:00"},
        {-5, {2026, 12, 12}, "22:20:00"},
        {std::nan(""), {2026, 12, 13}, "10:20:00"},
    };
    for (const auto& c : cases) {
        const shell::ZoneMoment m = shell::MomentInZone(utc, c.zone);
        EXPECT_EQ(m.date, c.date) << c.zone;
        EXPECT_EQ(m.time, QString::fromLatin1(c.time)) << c.zone;
    }
}

TEST(Stepping, AgeBoxSearchStart) {
    // Born 10 May 2520 BE (1977), age 35: ten days before the birthday of 2555 BE.
    EXPECT_EQ(shell::AgeSearchStart(QDate(1977, 5, 10), 35), QDate(2012, 4, 30));
    EXPECT_EQ(shell::AgeSearchStart(QDate(2000, 2, 29), 1), QDate(2001, 2, 19));   // from 1 March
    EXPECT_FALSE(shell::AgeSearchStart(QDate(9990, 1, 1), 100).isValid());
}

}  // namespace
