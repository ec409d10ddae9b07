// The chart moments against Debian's swetest (a separate program, asked by Julian
// day in universal time): at a found return the body stands on its natal
// longitude, at a lunation the Moon on its phase angle from the Sun (20
// arc-seconds short, as the search compares it), at a season the Sun on its
// cardinal point. And the searches that cannot find a true moment say so.
#include "engine/chartmoments.h"
#include "engine/chartstate.h"
#include "engine/chartview.h"
#include "engine/ephemeris.h"
#include "swetest_longitude.h"

#include <gtest/gtest.h>

#include <QDate>

#include <cmath>
#include <tuple>

using namespace engine;
using enginetest::ArcDiff;
using enginetest::HaveSwetest;
using enginetest::SwetestLongitude;

namespace {

const MomentPlace kBangkok{13.75, 100.5, 7};

double Jd(const SearchMoment& m, double zone = kBangkok.Zone) {
    return JulianDayFromSerial(m.Serial, m.Hour, m.Minute, m.Second, zone);
}

struct Birth {
    QDate date;
    int hour;
};

}  // namespace

TEST(ChartMoments, SolarAndLunarReturnsPutTheBodyBackOnItsNatalLongitude) {
    if (!HaveSwetest()) GTEST_SKIP() << "swetest not installed";
    // A summer birth, one just before the spring equinox (the return crosses 0
    // degrees Aries) and one whose natal Moon lies below 20 degrees.
    const Birth births[] = {{QDate(1975, 6, 14), 10}, {QDate(1961, 3, 20), 6}, {QDate(1990, 3, 21), 18}};
    for (const Birth& b : births) {
        ChartState state;
        const int32_t serial = PickerSerial(b.date);
        const double natalJd = JulianDayFromSerial(serial, b.hour, 0, 0, kBangkok.Zone);
        const Angle sun = CalcBodyLongitude(state, SU, serial, b.hour, 0, 0, kBangkok.Latitude, kBangkok.Longitude,
                                            kBangkok.Zone);
        const Angle moon = CalcBodyLongitude(state, MO, serial, b.hour, 0, 0, kBangkok.Latitude, kBangkok.Longitude,
                                             kBangkok.Zone);
        const int32_t birthday2024 = PickerSerial(QDate(2024, b.date.month(), b.date.day()));

        const MomentSearch solar = SearchSolarReturn(state, birthday2024 - 3, sun, kBangkok);
        ASSERT_TRUE(solar.Stopped && solar.OnTarget) << b.date.toString().toStdString();
        EXPECT_EQ(PickerDate(solar.At.Serial).year(), 2024);
        EXPECT_LE(std::fabs(ArcDiff(SwetestLongitude(0, Jd(solar.At)), SwetestLongitude(0, natalJd))), 1.0)
            << "solar return of " << b.date.toString().toStdString();

        const MomentSearch lunar = SearchLunarReturn(state, birthday2024, moon, kBangkok);
        ASSERT_TRUE(lunar.Stopped && lunar.OnTarget) << b.date.toString().toStdString();
        EXPECT_LE(lunar.At.Serial - birthday2024, 28);
        EXPECT_LE(std::fabs(ArcDiff(SwetestLongitude(1, Jd(lunar.At)), SwetestLongitude(1, natalJd))), 1.0)
            << "lunar return of " << b.date.toString().toStdString();
    }
}

TEST(ChartMoments, LunationsStandTwentyArcSecondsShortOfTheirPhase) {
    if (!HaveSwetest()) GTEST_SKIP() << "swetest not installed";
    ChartState state;
    const int32_t start = PickerSerial(QDate(2024, 4, 1));
    for (int phase : {0, 4, 2, 7}) {
        const MomentSearch r = SearchLunation(state, start, phase, kBangkok);
        ASSERT_TRUE(r.Stopped && r.OnTarget) << phase;
        EXPECT_LE(r.At.Serial - start, 31);
        const double jd = Jd(r.At);
        const double elongation = ArcDiff(SwetestLongitude(1, jd), SwetestLongitude(0, jd));
        const double want = phase <= 4 ? phase * 162000.0 : phase * 162000.0 - 1296000.0;
        // The Moon moves half an arc-second a second: the first second at which it
        // is no more than 20" short lies within that of -20".
        EXPECT_NEAR(elongation - want, -20.0, 1.0) << "phase " << phase;
    }
    // The total solar eclipse of 8 April 2024 is marked; the new moon of
    // 8 May 2024 is not. The full moon of 25 March 2024 (penumbral eclipse) is.
    auto caption = [&](int32_t from, int phase) {
        const MomentSearch r = SearchLunation(state, from, phase, kBangkok);
        return EclipseMark(r.Sun, r.Node, phase == 0 ? 45000 : 43200);
    };
    EXPECT_EQ(caption(start, 0), QStringLiteral("คราส"));
    EXPECT_EQ(caption(PickerSerial(QDate(2024, 4, 20)), 0), QString());
    EXPECT_EQ(caption(PickerSerial(QDate(2024, 3, 15)), 4), QStringLiteral("คราส"));
}

TEST(ChartMoments, ANewMoonsMinuteIsTheFirstWholeMinuteThatReadsIt) {
    // Two new moons at which the rounded pair meets one second before a minute
    // point and falls back at the point itself, when the Sun's rounded value ticks
    // up (swetest -ut -true, the Bangkok clock 7 hours ahead, halves to even):
    //   2 October 2130   17:30:59 Moon + 20 - Sun = 0, 17:31:00 -1, 17:31:01 0
    //                    (the unrounded Moon + 20 passes the Sun at 17:31:00.58)
    //   1 July 2250      01:51:59 0, 01:52:00 -1, 01:52:01 0 (unrounded 01:52:00.70)
    // Stepping reads 17:31:00 short, stops the minutes at 17:32:00 and the seconds
    // of minute 31 at :01. The Sun of the comparison: 680678.561 and 356028.560.
    ChartState state;
    struct Case {
        QDate day;
        int h, m, s;
        Angle sun;
    } cases[] = {{QDate(2130, 10, 2), 17, 31, 1, 680679}, {QDate(2250, 7, 1), 1, 52, 1, 356029}};
    for (const Case& c : cases) {
        const MomentSearch r = SearchLunation(state, PickerSerial(c.day) - 10, 0, kBangkok);
        ASSERT_TRUE(r.Stopped && r.OnTarget) << c.day.toString().toStdString();
        EXPECT_EQ(r.At.Serial, PickerSerial(c.day));
        EXPECT_EQ(std::make_tuple(r.At.Hour, r.At.Minute, r.At.Second), std::make_tuple(c.h, c.m, c.s))
            << c.day.toString().toStdString();
        EXPECT_EQ(r.Sun, c.sun) << c.day.toString().toStdString();
    }
}

TEST(ChartMoments, SeasonsPutTheSunOnTheCardinalPoints) {
    if (!HaveSwetest()) GTEST_SKIP() << "swetest not installed";
    ChartState state;
    static constexpr int kCorrection[4] = {1, -10, -2, 7};
    for (int year : {2024, 1987})
        for (int p = 0; p <= 3; ++p) {
            const int32_t start = PickerSerial(QDate(year, 3 + 3 * p, 18));
            const MomentSearch r = SearchSeason(state, start, p, Angle(p * 324000), kCorrection[p], kBangkok);
            ASSERT_TRUE(r.Stopped && r.OnTarget) << year << " " << p;
            const double sun = SwetestLongitude(0, Jd(r.At));
            // Ten seconds of correction move the Sun by less than half an arc-second.
            EXPECT_LE(std::fabs(ArcDiff(sun, p * 90.0)), 1.0) << year << " season " << p;
        }
}

TEST(ChartMoments, TransitChartsFromThePanelValues) {
    ChartState state;
    ChartView view;
    state.ChartPlaceLatitude = {kBangkok.Latitude, kBangkok.Latitude};
    state.ChartPlaceLongitude = {kBangkok.Longitude, kBangkok.Longitude};
    state.ChartTimeZone = {7, 7};
    view.DTPicker = {PickerSerial(QDate(1975, 6, 14)), PickerSerial(QDate(2024, 8, 1))};
    state.ChartPositions[0][SU] = CalcBodyLongitude(state, SU, view.DTPicker[0], 10, 0, 0, 13.75, 100.5, 7);
    state.ChartPositions[1][SU] = CalcBodyLongitude(state, SU, view.DTPicker[1], 12, 0, 0, 13.75, 100.5, 7);

    // The return of the transit year; run again from the return itself, the next year's.
    const ChartMomentFound first = FindSolarReturn(state, view, 0);
    ASSERT_TRUE(first.Moment.Found);
    EXPECT_EQ(first.Caption, QStringLiteral("ดวงทินวรรษ"));
    // Within a day of the birthday, as the calendar's leap days move it.
    EXPECT_LE(std::abs(first.Moment.Serial - PickerSerial(QDate(2024, 6, 14))), 1);
    view.DTPicker[1] = first.Moment.Serial;
    state.ChartPositions[1][SU] = state.ChartPositions[0][SU];
    const ChartMomentFound next = FindSolarReturn(state, view, 0);
    ASSERT_TRUE(next.Moment.Found);
    EXPECT_EQ(PickerDate(next.Moment.Serial).year(), 2025);

    // The quarters lie a quarter, a half and three quarters of a year on.
    view.DTPicker[1] = PickerSerial(QDate(2024, 1, 5));
    state.ChartPositions[1][SU] = 1;
    const int days[] = {91, 183, 274};
    for (int kind = 0; kind < 3; ++kind) {
        const ChartMomentFound q = FindQuarterSolarReturn(state, view, kind, 0);
        ASSERT_TRUE(q.Moment.Found) << kind;
        EXPECT_NEAR(q.Moment.Serial - PickerSerial(QDate(2024, 6, 14)), days[kind], 4) << kind;
        EXPECT_EQ(q.Caption, QuarterSolarReturnCaption(kind));
    }

    // Season charts: the tropical winter solstice asked in March is the one of the
    // December before; asked again on that chart, the next year's.
    view.DTPicker[1] = PickerSerial(QDate(2024, 3, 1));
    state.ChartPositions[1][SU] = 1200000;
    const ChartMomentFound winter = FindSeasonChart(state, view, 3, 0, 0);
    ASSERT_TRUE(winter.Moment.Found);
    EXPECT_EQ(PickerDate(winter.Moment.Serial), QDate(2023, 12, 22));
    EXPECT_EQ(winter.Caption, QStringLiteral("ดวงเหมายัน"));
    view.DTPicker[1] = winter.Moment.Serial;
    state.ChartPositions[1][SU] = 972000;
    EXPECT_EQ(PickerDate(FindSeasonChart(state, view, 3, 0, 0).Moment.Serial), QDate(2024, 12, 21));
}

TEST(ChartMoments, NothingFoundInsteadOfAWrongMoment) {
    ChartState state;
    const Angle sun = CalcBodyLongitude(state, SU, PickerSerial(QDate(1975, 6, 14)), 10, 0, 0, 13.75, 100.5, 7);
    // A day pass started months after the birthday: the stepping ends on a moment
    // at which the Sun is nowhere near its natal place.
    const MomentSearch late = SearchSolarReturn(state, PickerSerial(QDate(2024, 10, 1)), sun, kBangkok);
    EXPECT_FALSE(late.Stopped && late.OnTarget);
    // The MC is past the Sun for the whole afternoon window.
    const MomentSearch afternoon = SearchAngleMeetsSun(state, PickerSerial(QDate(2024, 5, 1)), 15, MC, 0, kBangkok);
    EXPECT_FALSE(afternoon.Stopped && afternoon.OnTarget);
    // Arguments outside the tables.
    EXPECT_FALSE(SearchLunation(state, 45000, 8, kBangkok).Stopped);
    EXPECT_FALSE(SearchAngleMeetsSun(state, 45000, 11, SU, 0, kBangkok).Stopped);
    EXPECT_FALSE(SearchSeason(state, 45000, 4, 0, 0, kBangkok).Stopped);

    ChartView view;
    view.DTPicker = {PickerSerial(QDate(1975, 6, 14)), PickerSerial(QDate(2024, 10, 1))};
    EXPECT_FALSE(FindLunationPhase(state, view, 4).Moment.Found) << "4 is the full moon's own action";
    EXPECT_FALSE(FindAngleReturn(state, view, 3).Moment.Found);
    EXPECT_FALSE(FindQuarterSolarReturn(state, view, 3, 0).Moment.Found);
}

TEST(ChartMoments, AnglesMeetTheirTargets) {
    ChartState state;
    const int32_t day = PickerSerial(QDate(2024, 5, 1));
    const MomentSearch noon = SearchAngleMeetsSun(state, day, 11, MC, 0, kBangkok);
    ASSERT_TRUE(noon.Stopped && noon.OnTarget);
    // Local apparent noon at 100.5 E in zone 7 on 1 May: mean noon 12:18, less the
    // equation of time of about three minutes.
    EXPECT_EQ(noon.At.Hour, 12);
    EXPECT_NEAR(noon.At.Minute, 15, 2);
    // A natal MC at 0 degrees 0' 5" Aries, the angle crossing 0 Aries: the last second before.
    const MomentSearch ret = SearchAngleReturn(state, day, MC, 5, kBangkok);
    ASSERT_TRUE(ret.Stopped && ret.OnTarget);
    const Angle before = CalcBodyLongitude(state, MC, ret.At.Serial, ret.At.Hour, ret.At.Minute, ret.At.Second, 13.75,
                                           100.5, 7);
    const Angle after = CalcBodyLongitude(state, MC, ret.At.Serial, ret.At.Hour, ret.At.Minute, ret.At.Second + 1,
                                          13.75, 100.5, 7);
    EXPECT_GT(before, 1295000);
    EXPECT_GE(after, 5);
    EXPECT_LT(after, 100);
}

TEST(ChartMoments, EveryQuarterOfTheSolarYearIsFoundForASunInAnySign) {
    // Radix and transit at one moment, as at the program's start (Bangkok clock),
    // the radix Sun rounded to the arc-second. The moments were stepped out of
    // swetest -true by bisection: the first whole second of the Bangkok clock at
    // which the Sun rounded to the arc-second stands on the target, as the passes
    // step to the second (one second allowed for the clock rounding of the oracle).
    // The solar return of a transit that already is one is the next year's.
    struct Clock {
        int y, mo, d, h, mi, s;
    };
    struct Case {
        Clock radix;
        Angle sun;
        Clock moments[4];  // first quarter, half, last quarter, solar return
    } cases[] = {
        {{2027, 1, 10, 14, 30, 0}, 1043353, {{2027, 4, 10, 4, 42, 20}, {2027, 7, 12, 15, 47, 33}, {2027, 10, 13, 16, 13, 11}, {2028, 1, 10, 20, 18, 27}}},  // Capricorn 19°49'
        {{2027, 2, 7, 6, 0, 0}, 1144553, {{2027, 5, 9, 0, 54, 49}, {2027, 8, 11, 1, 41, 14}, {2027, 11, 10, 20, 35, 3}, {2028, 2, 7, 11, 46, 59}}},  // Aquarius 17°55'
        {{2027, 3, 21, 0, 10, 0}, 1295537, {{2027, 6, 21, 17, 48, 3}, {2027, 9, 23, 9, 43, 54}, {2027, 12, 22, 6, 31, 57}, {2028, 3, 20, 6, 2, 20}}},  // Pisces 29°52'
        {{2027, 3, 30, 16, 5, 0}, 34004, {{2027, 7, 1, 18, 42, 49}, {2027, 10, 3, 3, 52, 50}, {2027, 12, 31, 15, 59, 37}, {2028, 3, 29, 21, 49, 31}}},  // Aries 9°26'
        {{2027, 4, 15, 16, 5, 0}, 90684, {{2027, 7, 18, 6, 56, 17}, {2027, 10, 19, 2, 16, 34}, {2028, 1, 16, 2, 50, 37}, {2028, 4, 14, 21, 58, 44}}},  // Aries 25°11'
        {{2027, 5, 10, 9, 0, 0}, 177209, {{2027, 8, 12, 10, 2, 49}, {2027, 11, 12, 3, 28, 36}, {2028, 2, 8, 18, 25, 42}, {2028, 5, 9, 14, 51, 41}}},  // Taurus 19°13'
        {{2027, 6, 5, 20, 0, 0}, 268809, {{2027, 9, 7, 19, 8, 57}, {2027, 12, 7, 7, 39, 58}, {2028, 3, 5, 0, 20, 51}, {2028, 6, 5, 1, 49, 33}}},  // Gemini 14°40'
        {{2027, 7, 22, 12, 0, 0}, 429146, {{2027, 10, 23, 3, 17, 27}, {2028, 1, 20, 1, 32, 11}, {2028, 4, 19, 0, 32, 29}, {2028, 7, 21, 17, 50, 6}}},  // Cancer 29°12'
        {{2027, 8, 1, 5, 0, 0}, 462542, {{2027, 11, 1, 10, 24, 34}, {2028, 1, 29, 4, 21, 51}, {2028, 4, 28, 12, 55, 12}, {2028, 7, 31, 10, 48, 5}}},  // Leo 8°29'
        {{2027, 9, 10, 18, 0, 0}, 603128, {{2027, 12, 10, 3, 25, 15}, {2028, 3, 7, 21, 3, 58}, {2028, 6, 8, 1, 44, 13}, {2028, 9, 9, 23, 54, 8}}},  // Virgo 17°32'
        {{2027, 9, 24, 0, 0, 0}, 649631, {{2027, 12, 22, 20, 14, 20}, {2028, 3, 20, 20, 5, 11}, {2028, 6, 21, 14, 16, 46}, {2028, 9, 23, 5, 43, 14}}},  // Libra 0°27'
        {{2027, 10, 25, 1, 0, 0}, 759972, {{2028, 1, 21, 22, 14, 20}, {2028, 4, 20, 23, 7, 54}, {2028, 7, 23, 17, 28, 33}, {2028, 10, 24, 6, 40, 2}}},  // Scorpio 1°06'
        {{2027, 12, 1, 22, 0, 0}, 897078, {{2028, 2, 28, 13, 15, 48}, {2028, 5, 30, 8, 31, 9}, {2028, 9, 1, 9, 14, 34}, {2028, 12, 1, 3, 43, 45}}},  // Sagittarius 9°11'
    };
    const auto second = [](const Clock& c) {
        return moments::LocalSecond(PickerSerial(QDate(c.y, c.mo, c.d)), c.h, c.mi, c.s);
    };
    for (const Case& c : cases) {
        ChartState state;
        ChartView view;
        state.ChartPlaceLatitude = {kBangkok.Latitude, kBangkok.Latitude};
        state.ChartPlaceLongitude = {kBangkok.Longitude, kBangkok.Longitude};
        state.ChartTimeZone = {kBangkok.Zone, kBangkok.Zone};
        const int32_t radixDay = PickerSerial(QDate(c.radix.y, c.radix.mo, c.radix.d));
        view.DTPicker = {radixDay, radixDay};
        state.ChartPositions[0][SU] = state.ChartPositions[1][SU] = c.sun;
        for (int kind = 0; kind < 4; ++kind) {
            const ChartMomentFound f =
                kind < 3 ? FindQuarterSolarReturn(state, view, kind, 0) : FindSolarReturn(state, view, 0);
            const std::string what = QDate(c.radix.y, c.radix.mo, c.radix.d).toString(Qt::ISODate).toStdString() +
                                     " kind " + std::to_string(kind);
            ASSERT_TRUE(f.Moment.Found) << what;
            const QStringList hms = f.Moment.Time.split(u':');
            ASSERT_EQ(hms.size(), 3) << what;
            const int64_t at =
                moments::LocalSecond(f.Moment.Serial, hms[0].toInt(), hms[1].toInt(), hms[2].toInt());
            EXPECT_LE(std::abs(at - second(c.moments[kind])), 1)
                << what << ": " << PickerDate(f.Moment.Serial).toString(Qt::ISODate).toStdString() << ' '
                << f.Moment.Time.toStdString();
        }
    }
}

TEST(ChartMoments, EveryQuarterOfTheSolarYearIsFoundForEveryBirthday) {
    // The Sun takes 88 to 94 days for a quarter of the circle and 179 to 187 for
    // half of it, depending on the season; a birth late in the day puts the return
    // later still. Each quarter return and the solar return is found for a radix on
    // every day of a year, at 0:30 and at 23:30.
    for (int32_t day = PickerSerial(QDate(2027, 1, 1)); day <= PickerSerial(QDate(2027, 12, 31)); ++day) {
        for (int hour : {0, 23}) {
            ChartState state;
            ChartView view;
            state.ChartPlaceLatitude = {kBangkok.Latitude, kBangkok.Latitude};
            state.ChartPlaceLongitude = {kBangkok.Longitude, kBangkok.Longitude};
            state.ChartTimeZone = {kBangkok.Zone, kBangkok.Zone};
            view.DTPicker = {day, day};
            state.ChartPositions[0][SU] = state.ChartPositions[1][SU] = CalcBodyLongitude(
                state, SU, day, hour, 30, 0, kBangkok.Latitude, kBangkok.Longitude, kBangkok.Zone);
            for (int kind = 0; kind < 4; ++kind) {
                const ChartMomentFound f =
                    kind < 3 ? FindQuarterSolarReturn(state, view, kind, 0) : FindSolarReturn(state, view, 0);
                EXPECT_TRUE(f.Moment.Found) << PickerDate(day).toString(Qt::ISODate).toStdString() << ' ' << hour
                                            << ":30 kind " << kind;
            }
        }
    }
}
