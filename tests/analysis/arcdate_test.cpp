// The daily arc table's dates: the solar arc of the window's date and the day on
// which each row's arc is reached, against Debian's swetest (the progressed Sun
// less the natal Sun), and the rows that get no date.
#include "analysis/arcdate.h"

#include "../engine/swetest_longitude.h"
#include "engine/aspects.h"
#include "engine/chartview.h"
#include "engine/datesearch.h"
#include "engine/ephemeris.h"
#include "engine/nametables.h"
#include "engine/texts.h"

#include <gtest/gtest.h>
#include <swephexp.h>

#include <QDate>

#include <cmath>
#include <cstdio>
#include <vector>

using namespace engine;
using analysis::ArcRowDate;

namespace {

// Birth 10 May 1980 08:30 at Bangkok (13.75 N, 100.5167 E, zone 7); day serial
// 29351 (days since 30 December 1899).
constexpr int32_t kBirthSerial = 29351;
constexpr double kBangkokLat = 13.75, kBangkokLong = 100.5167;

// Universal-time Julian day of a local moment, by the ephemeris library's own calendar.
double JdUt(QDate date, int h, int m, int s, double zone) {
    return swe_julday(date.year(), date.month(), date.day(), h + m / 60.0 + s / 3600.0 - zone, SE_GREG_CAL);
}

// A natal chart by hand: the birth clock time and place, the transit place as
// given, and the natal Sun from swetest rounded to whole arc-seconds.
ChartState Natal(int hour, int minute, double transitLat, double transitLong, double transitZone) {
    ChartState s;
    s.ChartHour = {int16_t(hour), 0};
    s.ChartMinute = {int16_t(minute), 0};
    s.ChartSecond = {0, 0};
    s.ChartPlaceLatitude = {kBangkokLat, transitLat};
    s.ChartPlaceLongitude = {kBangkokLong, transitLong};
    s.ChartTimeZone = {7.0, transitZone};
    const double natal = enginetest::SwetestLongitude(0, JdUt(QDate(1980, 5, 10), hour, minute, 0, 7.0));
    s.ChartPositions[0][SU] = Angle(std::lround(natal * 3600.0)) % kFullCircle;
    return s;
}

// swetest's progressed Sun less the state's natal Sun, arc-seconds 0..1296000.
double OracleArc(const ChartState& s, double jdUt) {
    double arc = enginetest::SwetestLongitude(0, jdUt) * 3600.0 - s.ChartPositions[0][SU];
    return arc < 0 ? arc + kFullCircle : arc;
}

}  // namespace

// The progressed moment of each case was worked by hand: y = days / 365.242199074,
// n = floor(y), t = round((y - n) * 86400) + birth clock, one day carried past
// midnight; the Sun is asked of swetest at that local moment in the zone the arc
// is to be taken in.
TEST(CalcArcForDate, ProgressedSunLessNatalSunAtTheTransitPlaceBySwetest) {
    if (!enginetest::HaveSwetest()) GTEST_SKIP() << "no swetest";
    struct Case {
        const char* name;
        int birthHour, birthMinute;
        double transitLat, transitLong, transitZone;
        QDate date;
        QDate progressedDay;   // birth date + n
        int h, m, s;           // progressed clock
        double zone;           // the zone the arc must be taken in
    } cases[] = {
        // 11,059 days, y = 30.27853853699799: n 30, 24066 s + 8:30 = 15:11:06
        {"transit at Bangkok", 8, 30, kBangkokLat, kBangkokLong, 7, QDate(2010, 8, 20), QDate(1980, 6, 9), 15, 11, 6, 7},
        {"transit in London, its own zone", 8, 30, 51.5, -0.1, 0, QDate(2010, 8, 20), QDate(1980, 6, 9), 15, 11, 6, 0},
        {"no transit place: the natal zone", 8, 30, 0, 0, 0, QDate(2010, 8, 20), QDate(1980, 6, 9), 15, 11, 6, 7},
        {"transit on the equator is a place", 8, 30, 0, 9.0, 0, QDate(2010, 8, 20), QDate(1980, 6, 9), 15, 11, 6, 0},
        // born 23:30: 24066 + 84600 = 108666 > 86399, so n 31 and 6:11:06
        {"birth clock carries a day", 23, 30, kBangkokLat, kBangkokLong, 7, QDate(2010, 8, 20), QDate(1980, 6, 10), 6,
         11, 6, 7},
        // -1,000 days, y = -2.7379092627722206: n -3, 22645 s + 8:30 = 14:47:25
        {"before birth", 8, 30, kBangkokLat, kBangkokLong, 7, QDate(1977, 8, 14), QDate(1980, 5, 7), 14, 47, 25, 7},
        // the birth date itself: the birth moment, arc 0
        {"the birth date", 8, 30, kBangkokLat, kBangkokLong, 7, QDate(1980, 5, 10), QDate(1980, 5, 10), 8, 30, 0, 7},
    };
    for (const Case& c : cases) {
        ChartState s = Natal(c.birthHour, c.birthMinute, c.transitLat, c.transitLong, c.transitZone);
        const double expect = OracleArc(s, JdUt(c.progressedDay, c.h, c.m, c.s, c.zone));
        const Angle got = analysis::CalcArcForDate(s, kBirthSerial, PickerSerial(c.date));
        EXPECT_GE(got, 0) << c.name;
        EXPECT_LT(got, kFullCircle) << c.name;
        double diff = std::fabs(got - expect);
        diff = std::min(diff, kFullCircle - diff);   // 0 and 1296000 are one arc
        EXPECT_LE(diff, 1.0) << c.name << ": " << got << " against " << expect;
        // The transit place is read, never filled in from the natal one.
        EXPECT_EQ(s.ChartPlaceLatitude[1], c.transitLat) << c.name;
        EXPECT_EQ(s.ChartPlaceLongitude[1], c.transitLong) << c.name;
        EXPECT_EQ(s.ChartTimeZone[1], c.transitZone) << c.name;
    }
}

// Each row's date is the birth date plus the whole days of life at which the
// progressed Sun reaches the row's arc. Checked two ways: the progressed Sun of
// that date by swetest stands at the arc (one day of life moves it about ten
// arc-seconds: half a day before the date it has not passed the arc, half a day
// after it has, to the arc-second), and the
// day is the one the arc-by-arc day search gives for the row's D:MM:SS text,
// across more rows than one stretch of the dating.
TEST(ArcRowsToDates, DatesWhereTheProgressedSunReachesTheArc) {
    ChartState s = Natal(8, 30, kBangkokLat, kBangkokLong, 7);
    const BirthMoment birth = analysis::DailyArcBirth(s, kBirthSerial);
    const double birthJd = JdUt(QDate(1980, 5, 10), 8, 30, 0, 7.0);

    // Rising, as the arc list is sorted: the small arcs below 5' and below 1
    // degree, a 22.5-degree block, and arcs up to 333 degrees (about 340 years).
    std::vector<Angle> arcs{250, 2000, 3600, 81000, 104714, 648000, 1200000};
    const size_t oracleRows = arcs.size();
    for (Angle a = 1200500; arcs.size() < 45; a += 1777) arcs.push_back(a);

    const std::vector<ArcRowDate> dates = analysis::ArcRowsToDates(s, birth, arcs);
    ASSERT_EQ(dates.size(), arcs.size());
    for (size_t i = 0; i < arcs.size(); ++i) {
        const ArcRowDate& d = dates[i];
        ASSERT_TRUE(d.Found) << arcs[i];
        const std::optional<int32_t> days = SolarArcToDays(s, birth, FormatDegMinSec(arcs[i]));
        ASSERT_TRUE(days.has_value()) << arcs[i];
        EXPECT_EQ(d.Serial, kBirthSerial + *days) << arcs[i];
        const QDate date = PickerDate(d.Serial);
        EXPECT_EQ(d.Day, date.day()) << arcs[i];
        EXPECT_EQ(d.Month, date.month()) << arcs[i];
        EXPECT_EQ(d.Year, date.year()) << arcs[i];
        if (i >= oracleRows || !enginetest::HaveSwetest()) continue;
        // The whole day is the rounded days of life: half a day either side brackets the arc.
        const double life = d.Serial - kBirthSerial;
        const double before = OracleArc(s, birthJd + (life - 0.5) / 365.242199074);
        const double after = OracleArc(s, birthJd + (life + 0.5) / 365.242199074);
        EXPECT_LE(before, arcs[i] + 0.6) << arcs[i] << " dated " << d.Text.toStdString();
        EXPECT_GE(after, arcs[i] - 0.6) << arcs[i] << " dated " << d.Text.toStdString();
    }
    // swetest put the arc of 20 August 2010 (whole days) at 104714.14 arc-seconds.
    EXPECT_NEAR(dates[4].Serial, PickerSerial(QDate(2010, 8, 20)), 1);
}

// A row whose arc gives no date shows none, and the rows around it keep their own.
TEST(ArcRowsToDates, ARowWithoutADateShowsNone) {
    ChartState s = Natal(8, 30, kBangkokLat, kBangkokLong, 7);
    const BirthMoment birth = analysis::DailyArcBirth(s, kBirthSerial);
    const std::vector<Angle> arcs{81000, kFullCircle, -1, 104714};
    const std::vector<ArcRowDate> dates = analysis::ArcRowsToDates(s, birth, arcs);
    ASSERT_EQ(dates.size(), arcs.size());
    EXPECT_TRUE(dates[0].Found);
    EXPECT_EQ(dates[1], ArcRowDate{});
    EXPECT_EQ(dates[2], ArcRowDate{});
    EXPECT_TRUE(dates[3].Found);
    EXPECT_GT(dates[3].Serial, dates[0].Serial);

    // Born 1 December 3002, a few months before the ephemeris ends (late April 3003):
    // 140 degrees is reached within them, 150 degrees would need the Sun after the end.
    ChartState late = Natal(8, 30, kBangkokLat, kBangkokLong, 7);
    const int32_t lateBirth = PickerSerial(QDate(3002, 12, 1));
    late.ChartPositions[0][SU] = CalcBodyLongitude(late, SU, lateBirth, 8, 30, 0, kBangkokLat, kBangkokLong, 7);
    const std::vector<Angle> far{140 * 3600, 150 * 3600, 300 * 3600};
    const std::vector<ArcRowDate> lateDates =
        analysis::ArcRowsToDates(late, analysis::DailyArcBirth(late, lateBirth), far);
    ASSERT_EQ(lateDates.size(), far.size());
    EXPECT_TRUE(lateDates[0].Found);
    EXPECT_EQ(lateDates[1], ArcRowDate{});
    EXPECT_EQ(lateDates[2], ArcRowDate{});
}

// The dating reports after every stretch of rows and stops when told, keeping
// the rows dated so far; rows are dated the same whatever the stretches.
TEST(ArcRowsToDates, ReportsProgressAndStops) {
    ChartState s = Natal(8, 30, kBangkokLat, kBangkokLong, 7);
    const BirthMoment birth = analysis::DailyArcBirth(s, kBirthSerial);
    std::vector<Angle> arcs;
    for (Angle a = 7200; arcs.size() < 70; a += 3700) arcs.push_back(a);

    std::vector<std::pair<int, int>> told;
    const auto all = analysis::ArcRowsToDates(s, birth, arcs, [&](int done, int total) {
        told.emplace_back(done, total);
        return true;
    });
    ASSERT_EQ(all.size(), arcs.size());
    ASSERT_FALSE(told.empty());
    EXPECT_EQ(told.back(), std::make_pair(70, 70));
    for (size_t i = 1; i < told.size(); ++i) EXPECT_GT(told[i].first, told[i - 1].first);

    int calls = 0;
    const auto stopped = analysis::ArcRowsToDates(s, birth, arcs, [&](int, int) { return ++calls < 1; });
    EXPECT_EQ(calls, 1);
    ASSERT_EQ(int(stopped.size()), told.front().first);
    EXPECT_LT(stopped.size(), arcs.size());
    for (size_t i = 0; i < stopped.size(); ++i) EXPECT_EQ(stopped[i], all[i]) << arcs[i];

    // One row at a time gives the same dates as the whole list at once.
    for (size_t i = 0; i < arcs.size(); i += 9) {
        const auto one = analysis::ArcRowsToDates(s, birth, std::span<const Angle>(&arcs[i], 1));
        ASSERT_EQ(one.size(), 1u);
        EXPECT_EQ(one[0], all[i]) << arcs[i];
    }
}

// Date-list cells 4 and 8..11 of a day serial (serials counted by hand from 30
// December 1899: 1 January 1900 is 2, 5 March 2025 is 45721); a date that cannot
// be split into day, month and year is no date.
TEST(ArcRowDateOf, CellsOfADaySerial) {
    struct Case {
        int32_t serial;
        bool found;
        int day, month, year;
        const char* text;
    } cases[] = {
        {45721, true, 5, 3, 2025, "05/03/2568"},
        {2, true, 1, 1, 1900, "01/01/2443"},
        {29351, true, 10, 5, 1980, "10/05/2523"},
        {-1, true, 29, 12, 1899, "29/12/2442"},
        {2958465, true, 31, 12, 9999, "31/12/10542"},
        {2958466, false, 0, 0, 0, ""},
        {-657434, true, 1, 1, 100, "01/01/643"},
        {-657435, false, 0, 0, 0, ""},
    };
    for (const Case& c : cases) {
        const ArcRowDate d = analysis::ArcRowDateOf(c.serial);
        EXPECT_EQ(d.Found, c.found) << c.serial;
        EXPECT_EQ(d.Serial, c.found ? c.serial : 0) << c.serial;
        EXPECT_EQ(d.Day, c.day) << c.serial;
        EXPECT_EQ(d.Month, c.month) << c.serial;
        EXPECT_EQ(d.Year, c.year) << c.serial;
        EXPECT_EQ(d.Text, QString::fromLatin1(c.text)) << c.serial;
    }
}

// The "Formula" cell's colour by the personal points (0..5) among the factors: a
// two-factor row (C = 23) counts A and B, any other row A, B and C.
TEST(ArcRowFormulaColour, PersonalPointsAmongTheFactors) {
    using analysis::ArcFormulaColour;
    struct Case {
        int a, b, c;
        ArcFormulaColour expect;
    } cases[] = {
        {3, 4, 23, ArcFormulaColour::Red},       {0, 9, 23, ArcFormulaColour::Blue},
        {9, 5, 23, ArcFormulaColour::Blue},      {6, 9, 23, ArcFormulaColour::Unchanged},
        {0, 5, 3, ArcFormulaColour::Red},        {1, 2, 6, ArcFormulaColour::Blue},
        {6, 2, 4, ArcFormulaColour::Blue},       {6, 7, 5, ArcFormulaColour::Magenta},
        {0, 7, 8, ArcFormulaColour::Magenta},    {6, 7, 21, ArcFormulaColour::Unchanged},
        {22, 6, 7, ArcFormulaColour::Unchanged},
    };
    for (const Case& c : cases)
        EXPECT_EQ(analysis::ArcRowFormulaColour(c.a, c.b, c.c), c.expect) << c.a << " " << c.b << " " << c.c;
}

namespace {
// An arc row as the scan writes it: code 1 for the Sun and the Moon, its exact arc
// v in another 22.5-degree block than the shown arc v' (29:05:14), class 45 degrees.
analysis::ArcHit SunMoonRow() {
    analysis::ArcHit h;
    h.code = 1;
    h.a = SU;
    h.b = MO;
    h.exact = 23714;
    h.shown = 104714;
    h.classIndex = 2;
    return h;
}
}  // namespace

// The date list's row of an arc row: its cells by position, the colour of its
// factors, dated by the shown arc v' (not the exact v), and a row without a date
// that keeps no date cells and cannot be handed back.
TEST(ArcRowsToDates, DateListRowsOfArcRows) {
    ChartState s = Natal(8, 30, kBangkokLat, kBangkokLong, 7);
    const BirthMoment birth = analysis::DailyArcBirth(s, kBirthSerial);
    analysis::ArcHit midpoints = SunMoonRow();
    midpoints.code = 18;
    midpoints.a = 6;
    midpoints.b = 9;
    midpoints.c = 0;
    midpoints.p = 1;
    const std::vector<analysis::ArcHit> hits{SunMoonRow(), midpoints};

    const std::vector<analysis::ArcDateRow> rows = analysis::ArcRowsToDates(s, birth, hits);
    ASSERT_EQ(rows.size(), 2u);
    const analysis::ArcDateRow& r = rows[0];
    // swetest put the arc of 20 August 2010 at 104714.14 arc-seconds; v (6:35:14)
    // would date the row in 1986.
    ASSERT_TRUE(r.CanHandBack());
    EXPECT_NEAR(r.date.Serial, PickerSerial(QDate(2010, 8, 20)), 1);
    const QDate d = PickerDate(r.date.Serial);
    const NameTables& n = Names();
    const QString glyphs = FactorGlyph(n, SU) + n.RingGlyphs[0] + "/" + FactorGlyph(n, MO) + n.RingGlyphs[0] + " " +
                           Aspects().AspectGlyphs22[2] + FactorGlyph(n, MO) + n.RingGlyphs[2];
    const QString expect[18] = {QString(),
                                "103040",
                                glyphs,
                                "29:05",
                                d.toString("dd/MM/") + QString::number(d.year() + 543),
                                "0104714",
                                "29:05:14",
                                "104714",
                                QString::number(r.date.Serial),
                                QString::number(d.day()),
                                QString::number(d.month()),
                                "2010",
                                "3",
                                "4",
                                "23",
                                "1",
                                QString(),
                                "SUr/MOr=MOv[45]"};
    for (int k = 0; k < 18; ++k) EXPECT_EQ(r.cells[k], expect[k]) << "cell " << k;
    EXPECT_EQ(r.colour, analysis::ArcFormulaColour::Red);   // SU and MO, a two-factor row

    // Code 18 with ME/JU against AR/MC: C is P1 = AR, so one personal of three.
    EXPECT_EQ(rows[1].date, r.date);
    EXPECT_EQ(rows[1].colour, analysis::ArcFormulaColour::Magenta);
    EXPECT_EQ(rows[1].cells[14], "0");
    EXPECT_EQ(rows[1].cells[16], "1");

    const analysis::ArcDateRow none = analysis::ArcDateRowOf(SunMoonRow(), ArcRowDate{});
    EXPECT_FALSE(none.CanHandBack());
    for (int k : {4, 8, 9, 10, 11}) EXPECT_TRUE(none.cells[k].isEmpty()) << "cell " << k;
    EXPECT_EQ(none.cells[6], "29:05:14");
    EXPECT_EQ(none.cells[17], "SUr/MOr=MOv[45]");
}

// A day's table holds arcs close together (around S and the 22.5-degree blocks
// beside it). Dated a stretch at a time for the progress bar, they share the
// samples of the progressed Sun: no more ephemeris calls than one batch of all,
// and far fewer than dating them one by one.
TEST(ArcRowsToDates, StretchesShareTheSamplesOfTheProgressedSun) {
    ChartState s = Natal(8, 30, kBangkokLat, kBangkokLong, 7);
    const BirthMoment birth = analysis::DailyArcBirth(s, kBirthSerial);
    std::vector<Angle> arcs;
    for (Angle block : {23714, 104714, 185714})
        for (Angle off = -30; off <= 30; off += 1) arcs.push_back(block + off * 3);

    ResetEphemerisCallCount();
    const auto stretched = analysis::ArcRowsToDates(s, birth, arcs, [](int, int) { return true; });
    const uint64_t stretchedCalls = EphemerisCallCount();
    ResetEphemerisCallCount();
    const auto batch = SolarArcsToDays(s, birth, arcs);
    const uint64_t batchCalls = EphemerisCallCount();
    ResetEphemerisCallCount();
    for (Angle a : arcs) SolarArcToDays(s, birth, FormatDegMinSec(a));
    const uint64_t singleCalls = EphemerisCallCount();

    ASSERT_EQ(stretched.size(), batch.size());
    for (size_t i = 0; i < arcs.size(); ++i) EXPECT_EQ(stretched[i].Serial, kBirthSerial + batch[i].value_or(0)) << arcs[i];
    std::printf("%zu arcs: %llu calls in stretches, %llu in one batch, %llu one by one\n", arcs.size(),
                (unsigned long long)stretchedCalls, (unsigned long long)batchCalls, (unsigned long long)singleCalls);
    EXPECT_LE(stretchedCalls, batchCalls + batchCalls / 10);
    EXPECT_LT(stretchedCalls * 10, singleCalls);
}
