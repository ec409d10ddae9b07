// The year lists against Debian's swetest (asked by Julian day in universal time):
// at every listed moment the Moon stands on its natal place, its phase, the natal
// Sun-Moon angle or the natal Ascendant, the Sun or the Moon on its sign's first
// arc-second; and over synthetic bodies whose meetings and ingresses are known by
// hand, the ones just before 0 degrees Aries. Then the year and month checks, the
// stop of a scan and the report.
#include "timing/yearlists.h"

#include "engine/chartmoments.h"
#include "engine/chartstate.h"
#include "engine/chartview.h"
#include "engine/ephemeris.h"
#include "engine/nametables.h"
#include "../engine/swetest_longitude.h"
#include "../../bench/eventtiming_lists_plain.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QProcess>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>

using namespace engine;
using namespace engine::moments;
using enginetest::ArcDiff;
using enginetest::HaveSwetest;
using enginetest::SwetestLongitude;

namespace {

constexpr int kSweSun = 0, kSweMoon = 1;

// The true node's longitude in degrees from swetest (its body letter is t).
double SwetestTrueNode(double jdUt) {
    QProcess p;
    p.start(QStringLiteral("swetest"), {QStringLiteral("-bj%1").arg(jdUt, 0, 'f', 8), QStringLiteral("-ut"),
                                        QStringLiteral("-pt"), QStringLiteral("-fl"), QStringLiteral("-head")});
    p.waitForFinished(20000);
    for (const QString& line : QString::fromLatin1(p.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        bool ok = false;
        const double v = line.trimmed().toDouble(&ok);
        if (ok) return v;
    }
    return NAN;
}

// A natal chart at Bangkok (zone 7) with no transit place: the lists must use the natal one.
ChartState NatalChart(Angle sun, Angle moon, Angle ascendant) {
    ChartState state;
    state.ChartPlaceLatitude[0] = 13.75;
    state.ChartPlaceLongitude[0] = 100.5;
    state.ChartTimeZone[0] = 7;
    state.ChartPositions[0][SU] = sun;
    state.ChartPositions[0][MO] = moon;
    state.ChartPositions[0][AS] = ascendant;
    return state;
}

double Jd(const SearchMoment& m, double zone = 7) {
    return JulianDayFromSerial(m.Serial, m.Hour, m.Minute, m.Second, zone);
}

std::string Show(const timing::ListRow& row) { return row.Text.toStdString(); }

int64_t Second(const SearchMoment& m) { return LocalSecond(m.Serial, m.Hour, m.Minute, m.Second); }

timing::ListRequest Request(int type, const QString& year = QStringLiteral("2567")) {
    timing::ListRequest r;
    r.Type = type;
    r.YearText = year;
    r.TransitSerial = PickerSerial(QDate(2024, 5, 31));
    return r;
}

// Bodies known by hand: each body's longitude in arc-seconds as a function of the
// local second, rounded to whole arc-seconds (halves to even) as the ephemeris is.
class HandBodies final : public PositionSource {
public:
    std::function<double(int64_t)> sun = [](int64_t) { return 0.0; };
    std::function<double(int64_t)> moon = [](int64_t) { return 0.0; };
    double sunRate = 0, moonRate = 0;  // arc-seconds a second

    BodyPosition position(int body, int64_t t) override {
        const double x = std::fmod((body == MO ? moon(t) : sun(t)) + 2.0 * kFullCircle, double(kFullCircle));
        BodyPosition p;
        p.degrees = x / 3600.0;
        const auto v = Angle(std::llround(std::nearbyint(x))) % kFullCircle;
        p.value = v == 0 ? kFullCircle : v;
        p.speed = (body == MO ? moonRate : sunRate) * 86400.0 / 3600.0;
        return p;
    }
};

}  // namespace

TEST(YearLists, NewAndFullMoonsMeetTheSunWithTheirEclipseMarks) {
    if (!HaveSwetest()) GTEST_SKIP() << "swetest not installed";
    struct Case {
        int type;
        double phase;       // the Moon's angle from the Sun, arc-seconds
        double limit;       // eclipse limit
    } cases[] = {{timing::NewMoonList, 0, 54900}, {timing::FullMoonList, 648000, 45000}};
    const ChartState chart = NatalChart(360000, 900000, 0);
    for (const Case& c : cases) {
        const timing::ListResult r = timing::RunYearList(chart, Request(c.type));
        ASSERT_EQ(r.Status, timing::ListStatus::Listed);
        EXPECT_EQ(r.Missing, 0);
        ASSERT_EQ(r.Rows.size(), 13u) << c.type;
        int marked = 0;
        for (const timing::ListRow& row : r.Rows) {
            const double jd = Jd(row.At);
            const double sun = SwetestLongitude(kSweSun, jd), moon = SwetestLongitude(kSweMoon, jd);
            // The Moon is compared 20 arc-seconds ahead: it stands that much short.
            EXPECT_NEAR(ArcDiff(moon, sun + c.phase / 3600.0), -20.0, 1.5) << Show(row);
            EXPECT_NEAR(ArcDiff(row.Sun / 3600.0, sun), 0, 1.0) << Show(row);
            // The mark by the circular distance of the Sun to the node axis.
            const double toNode = std::fabs(ArcDiff(sun, SwetestTrueNode(jd)));
            const bool eclipse = std::min(toNode, 648000 - toNode) <= c.limit;
            EXPECT_EQ(row.Marked, eclipse) << Show(row) << " node distance " << toNode;
            EXPECT_EQ(row.Text.startsWith(QStringLiteral("* ")), eclipse) << Show(row);
            marked += row.Marked;
        }
        EXPECT_GE(marked, 2) << "2024 has two eclipses of each kind";
    }
    // The solar eclipses of 8 April and 2 October 2024 fall on 9 April and 3 October at Bangkok.
    const timing::ListResult newMoons = timing::RunYearList(chart, Request(timing::NewMoonList));
    for (const QDate day : {QDate(2024, 4, 9), QDate(2024, 10, 3)}) {
        bool found = false;
        for (const auto& row : newMoons.Rows)
            if (row.At.Serial == PickerSerial(day)) found = row.Marked;
        EXPECT_TRUE(found) << day.toString().toStdString();
    }
}

TEST(YearLists, LunarReturnsAndLunationsAreFoundAgainFromTwentySixDaysBefore) {
    if (!HaveSwetest()) GTEST_SKIP() << "swetest not installed";
    // A natal Moon a quarter of a degree before 0 Aries (the return crosses the
    // circle's end) and one at 250 degrees. Each month's search starts the day after
    // the 31st (counted on): the last may fall in January.
    for (const Angle moon : {1295100, 900000}) {
        const ChartState chart = NatalChart(360000, moon, 0);
        const timing::ListResult returns = timing::RunYearList(chart, Request(timing::LunarReturnList));
        ASSERT_EQ(returns.Status, timing::ListStatus::Listed);
        ASSERT_GE(returns.Rows.size(), 11u) << moon;
        int32_t previous = PickerSerial(QDate(2024, 1, 1));
        for (const timing::ListRow& row : returns.Rows) {
            EXPECT_GT(row.At.Serial, previous) << Show(row);
            EXPECT_LE(row.At.Serial, PickerSerial(QDate(2025, 1, 31))) << Show(row);
            previous = row.At.Serial;
            EXPECT_NEAR(ArcDiff(SwetestLongitude(kSweMoon, Jd(row.At)), moon / 3600.0), 0, 1.5) << Show(row);
        }
    }
    // The main window's own searches, from the picked day less 26 at the same place.
    ChartState chart = NatalChart(360000, 900000, 0);
    const timing::ListResult returns = timing::RunYearList(chart, Request(timing::LunarReturnList));
    chart.ChartPlaceLatitude[1] = 13.75;
    chart.ChartPlaceLongitude[1] = 100.5;
    chart.ChartTimeZone[1] = 7;
    ChartView view;
    for (const timing::ListRow& row : returns.Rows) {
        view.DTPicker[1] = row.At.Serial - 26;
        const ChartMomentFound again = FindLunarReturn(chart, view, 0);
        ASSERT_TRUE(again.Moment.Found) << Show(row);
        EXPECT_EQ(again.Moment.Serial, row.At.Serial) << Show(row);
        EXPECT_EQ(again.Moment.Time, QStringLiteral("%1:%2:%3").arg(row.At.Hour).arg(row.At.Minute).arg(row.At.Second))
            << Show(row);
    }
    for (const int type : {timing::NewMoonList, timing::FullMoonList}) {
        const timing::ListResult lunations = timing::RunYearList(chart, Request(type));
        ASSERT_EQ(lunations.Rows.size(), 13u);
        for (const timing::ListRow& row : lunations.Rows) {
            view.DTPicker[1] = row.At.Serial - 26;
            const ChartMomentFound again =
                type == timing::NewMoonList ? FindNewMoon(chart, view) : FindFullMoon(chart, view);
            ASSERT_TRUE(again.Moment.Found) << Show(row);
            EXPECT_EQ(again.Moment.Serial, row.At.Serial) << Show(row);
        }
    }
}

TEST(YearLists, SynodicReturnsAndTheMoonOnTheAscendantStandOnTheirNatalAngle) {
    if (!HaveSwetest()) GTEST_SKIP() << "swetest not installed";
    // Natal Sun 100 degrees, Moon 250: SUr - MOr = 210 degrees. The Ascendant five
    // arc-minutes before 0 Aries.
    const ChartState chart = NatalChart(360000, 900000, 1295700);
    struct Case {
        bool moonMinusSun;
        double sign;  // of MOt - SUt in the relation
    } cases[] = {{false, -1}, {true, 1}};
    std::vector<int64_t> firsts;
    for (const Case& c : cases) {
        timing::ListRequest request = Request(timing::SynodicReturnList);
        request.MoonMinusSun = c.moonMinusSun;
        const timing::ListResult r = timing::RunYearList(chart, request);
        ASSERT_GE(r.Rows.size(), 12u);
        for (const timing::ListRow& row : r.Rows) {
            const double jd = Jd(row.At);
            const double moonLessSun = ArcDiff(SwetestLongitude(kSweMoon, jd), SwetestLongitude(kSweSun, jd));
            EXPECT_NEAR(ArcDiff(c.sign * moonLessSun / 3600.0, 210.0), 0, 2.0) << Show(row) << c.moonMinusSun;
        }
        firsts.push_back(Second(r.Rows.front().At));
    }
    EXPECT_NE(firsts[0], firsts[1]) << "the two variants differ unless the angle is 0 or 180";

    const timing::ListResult asc = timing::RunYearList(chart, Request(timing::MoonOnAscendantList));
    ASSERT_GE(asc.Rows.size(), 26u);
    for (size_t i = 0; i < asc.Rows.size(); ++i) {
        const timing::ListRow& row = asc.Rows[i];
        const double off = row.Marked ? 0 : 180;
        EXPECT_NEAR(ArcDiff(SwetestLongitude(kSweMoon, Jd(row.At)), 1295700 / 3600.0 + off), 0, 1.5) << Show(row);
        EXPECT_EQ(row.Text.left(2), row.Marked ? QStringLiteral("o ") : QStringLiteral("x "));
        EXPECT_EQ(row.SortKey.size(), 7) << Show(row);
        if (i > 0) {
            EXPECT_LT(Second(asc.Rows[i - 1].At), Second(row.At)) << "date order at " << Show(row);
            EXPECT_NE(asc.Rows[i - 1].Marked, row.Marked) << "conjunctions and oppositions alternate at " << Show(row);
        }
    }
}

TEST(YearLists, IngressesStandOnTheSignsFirstArcSecond) {
    if (!HaveSwetest()) GTEST_SKIP() << "swetest not installed";
    const ChartState chart = NatalChart(360000, 900000, 0);
    // The solar ingresses: with the adjustment every sign but Aries at its first
    // whole minute (seconds 0), Aries at 21 arc-seconds; without it each at its second.
    for (int adjust : {1, 0}) {
        timing::ListRequest request = Request(timing::SolarIngressList);
        request.AdjustSeason = adjust;
        const timing::ListResult r = timing::RunYearList(chart, request);
        ASSERT_EQ(r.Rows.size(), 12u) << adjust;
        for (size_t i = 0; i < r.Rows.size(); ++i) {
            const timing::ListRow& row = r.Rows[i];
            const int sign = (int(i) + 9) % 12;
            EXPECT_EQ(row.Sign, sign);
            EXPECT_TRUE(row.Text.startsWith(SignThaiCode(Names(), sign) + QStringLiteral("   "))) << Show(row);
            const bool wholeMinute = adjust == 1 && sign != 0;
            if (wholeMinute) EXPECT_EQ(row.At.Second, 0) << Show(row);
            const double target = sign * 30.0 + (sign == 0 && adjust == 1 ? 21 / 3600.0 : 0);
            const SearchMoment before = MomentAtSecond(Second(row.At) - (wholeMinute ? 60 : 1));
            // Reached (to the rounding of whole arc-seconds) at the moment, not a step before.
            EXPECT_GE(ArcDiff(SwetestLongitude(kSweSun, Jd(row.At)) , target), -0.6) << Show(row);
            EXPECT_LT(ArcDiff(SwetestLongitude(kSweSun, Jd(before)), target), 0.1) << Show(row);
        }
        // The row's year: Capricorn of December 2023 to Sagittarius of November 2024.
        EXPECT_EQ(r.Rows.front().At.Serial, PickerSerial(QDate(2023, 12, 22)));
        EXPECT_EQ(PickerDate(r.Rows.back().At.Serial).month(), 11);
    }

    timing::ListRequest lunar = Request(timing::LunarIngressList);
    lunar.Month = 3;
    const timing::ListResult r = timing::RunYearList(chart, lunar);
    ASSERT_GE(r.Rows.size(), 13u);
    const int32_t first = PickerSerial(QDate(2024, 3, 1));
    for (size_t i = 0; i < r.Rows.size(); ++i) {
        const timing::ListRow& row = r.Rows[i];
        EXPECT_EQ(row.At.Second, 0) << Show(row);
        EXPECT_EQ(row.Time.size(), 5) << Show(row);
        EXPECT_LE(row.At.Serial, first + 31) << Show(row);
        if (i > 0) EXPECT_EQ(row.Sign, (r.Rows[i - 1].Sign + 1) % 12) << Show(row);
        const double boundary = row.Sign * 30.0;
        EXPECT_GE(ArcDiff(SwetestLongitude(kSweMoon, Jd(row.At)), boundary), -0.6) << Show(row);
        EXPECT_LT(ArcDiff(SwetestLongitude(kSweMoon, Jd(MomentAtSecond(Second(row.At) - 60))), boundary), 0.1)
            << Show(row);
    }
}

TEST(YearLists, MeetingsAndIngressesJustBeforeZeroAriesAreFound) {
    // The Moon meets a Sun standing 10 arc-seconds before 0 Aries every 30 days,
    // first at 10 January 2024 13:45:17 (the rounded Moon reaches it at that second).
    const int64_t t0 = LocalSecond(PickerSerial(QDate(2024, 1, 10)), 13, 45, 17);
    HandBodies meet;
    meet.sun = [](int64_t) { return 1295990.0; };
    meet.moon = [t0](int64_t t) { return 1295989.6 + 0.5 * double(t - t0); };
    meet.moonRate = 0.5;
    const timing::NatalPoints same{500000, 500000, 1295990};
    const int64_t period = 30 * 86400;
    for (const auto& r : {timing::ListSynodicReturnsSunMoon(meet, same, 2024),
                          timing::ListSynodicReturnsMoonSun(meet, same, 2024)}) {
        ASSERT_EQ(r.Rows.size(), 13u);
        for (size_t k = 0; k < r.Rows.size(); ++k)
            EXPECT_EQ(Second(r.Rows[k].At), t0 + int64_t(k) * period) << Show(r.Rows[k]);
    }
    // Against a natal Ascendant there: conjunctions every 30 days, oppositions between.
    const timing::ListResult asc = timing::ListMoonOnAscendant(meet, same, 2024);
    ASSERT_EQ(asc.Rows.size(), 28u);
    for (size_t j = 0; j < asc.Rows.size(); ++j) {
        EXPECT_EQ(Second(asc.Rows[j].At), t0 + int64_t(j) * period / 2) << Show(asc.Rows[j]);
        EXPECT_EQ(asc.Rows[j].Marked, j % 2 == 0) << Show(asc.Rows[j]);
    }

    // A Sun moving one degree a day that enters Pisces on 18 February 2024 at
    // 5:00:30 (the tropical start day itself) and Aries 30 days later. Rounded to
    // whole arc-seconds it reads the boundary 12 seconds earlier (x.5 to even);
    // 21 arc-seconds of Aries it reads at 20.5 + 1/24 past, 493 seconds after.
    const int64_t tP = LocalSecond(PickerSerial(QDate(2024, 2, 18)), 5, 0, 30);
    HandBodies sun;
    sun.sun = [tP](int64_t t) { return 1188000.0 + double(t - tP) / 24.0; };
    sun.sunRate = 1.0 / 24.0;
    struct Case {
        int adjust, row;
        QDate day;
        int h, m, s;
    } cases[] = {
        {0, 2, QDate(2024, 2, 18), 5, 0, 18},  {1, 2, QDate(2024, 2, 18), 5, 1, 0},
        {0, 3, QDate(2024, 3, 19), 5, 0, 18},  {1, 3, QDate(2024, 3, 19), 5, 8, 43},
    };
    for (const Case& c : cases) {
        const timing::ListResult r = timing::ListSolarIngress(sun, 2024, c.adjust);
        ASSERT_GT(r.Rows.size(), size_t(c.row)) << c.adjust;
        const SearchMoment at = r.Rows[size_t(c.row)].At;
        EXPECT_EQ(at.Serial, PickerSerial(c.day)) << c.adjust << " row " << c.row;
        EXPECT_EQ(std::make_tuple(at.Hour, at.Minute, at.Second), std::make_tuple(c.h, c.m, c.s))
            << c.adjust << " row " << c.row;
    }
}

TEST(YearLists, AMeetingIsTheFirstSecondEvenWhereTheRoundedSunTicksBetween) {
    // Rounded to whole arc-seconds (halves to even) the Moon reaches the Sun at
    // 13:45:17 (both read 500000), falls a second behind when the Sun ticks to
    // 500001 a second later, and reads 500001 itself only at 13:45:20:
    //   second   Sun          Moon         difference
    //   :16      500000.45    499999.0     -1
    //   :17      500000.5     499999.5      0   the first second reached
    //   :18      500000.55    500000.0     -1
    //   :19      500000.6     500000.5     -1
    //   :20      500000.65    500001.0      0
    // The seconds scan stops at the first.
    const int64_t t0 = LocalSecond(PickerSerial(QDate(2024, 1, 10)), 13, 45, 17);
    HandBodies bodies;
    bodies.sun = [t0](int64_t t) { return 500000.5 + 0.05 * double(t - t0); };
    bodies.moon = [t0](int64_t t) { return 499999.5 + 0.5 * double(t - t0); };
    bodies.sunRate = 0.05;
    bodies.moonRate = 0.5;
    const timing::NatalPoints same{100000, 100000, 0};
    for (const auto& r : {timing::ListSynodicReturnsSunMoon(bodies, same, 2024),
                          timing::ListSynodicReturnsMoonSun(bodies, same, 2024)}) {
        ASSERT_FALSE(r.Rows.empty());
        EXPECT_EQ(Second(r.Rows.front().At), t0) << Show(r.Rows.front());
    }
}

TEST(YearLists, AMeetingsMinuteIsTheFirstWholeMinuteThatReadsIt) {
    // The rounded distance falls back by one where the Sun ticks up a second after
    // the rounded pair first meets. The minute scan reads whole minutes only, so
    // which second that is decides the answer:
    //   second      Sun          Moon         difference
    //   t0 - 1      500000.45    499999.08    -1
    //   t0          500000.49    499999.6      0   met
    //   t0 + 1      500000.53    500000.12    -1   fallen back
    //   t0 + 2      500000.57    500000.64     0   met for good
    // With t0 the last second of a minute, the next minute point reads -1: the scan
    // goes on a minute and the seconds of that minute stop at t0 + 2 (where the
    // unrounded Moon, 0.48" a second faster, passes the Sun: t0 + 1.85). With t0 on
    // the minute point itself, the minute scan stops there and so does the answer.
    // At 13:00, where the minute scan starts, the Moon reads 0.48 high and the Sun
    // 0.33 low, so a crossing predicted from there lands on t0 itself.
    const int32_t day = PickerSerial(QDate(2024, 1, 10));
    struct Case {
        const char* name;
        int64_t t0, expect;
    } cases[] = {
        {"met just before a minute point that has fallen back", LocalSecond(day, 13, 2, 59), LocalSecond(day, 13, 3, 1)},
        {"met on the minute point", LocalSecond(day, 13, 3, 0), LocalSecond(day, 13, 3, 0)},
    };
    for (const Case& c : cases) {
        HandBodies bodies;
        bodies.sun = [t0 = c.t0](int64_t t) { return 500000.49 + 0.04 * double(t - t0); };
        bodies.moon = [t0 = c.t0](int64_t t) { return 499999.6 + 0.52 * double(t - t0); };
        bodies.sunRate = 0.04;
        bodies.moonRate = 0.52;
        const timing::NatalPoints same{100000, 100000, 0};
        for (const auto& r : {timing::ListSynodicReturnsSunMoon(bodies, same, 2024),
                              timing::ListSynodicReturnsMoonSun(bodies, same, 2024)}) {
            ASSERT_FALSE(r.Rows.empty()) << c.name;
            EXPECT_EQ(Show(r.Rows.front()), timing::ListDateText(day).toStdString() + "  " +
                                                timing::ListClockText(MomentAtSecond(c.expect)).toStdString())
                << c.name;
        }
    }
}

TEST(YearLists, TheYearsWhereSearchAndSteppingOnceDisagreed) {
    // Moments taken from Debian's swetest (-ut -true, the Bangkok clock 7 hours
    // ahead of universal time), longitudes rounded to whole arc-seconds halves to even.
    ChartState chart = NatalChart(360000, 1295100, 1295700);
    chart.ChartPlaceLatitude[1] = 13.75;
    chart.ChartPlaceLongitude[1] = 100.5;
    chart.ChartTimeZone[1] = 7;

    // SOt-MOt with SUr - MOr = 100 degrees 15 minutes (360900 arc-seconds), 16
    // September 2060 at Bangkok: swetest by the second from 5:56:55 UT gives
    //   local      Sun        Moon        Moon + 360900 - Sun   (rounded)   unrounded
    //   12:56:59   626944     266044       0                     -0.647"
    //   12:57:00   626945     266044      -1                     -0.105"
    //   12:57:01   626945     266045       0                     +0.438"
    // and bisection puts the unrounded meeting at 12:57:00.19. The minute scan finds
    // 12:57:00 short and 12:58:00 past, the second scan of minute 57 stops at :01.
    {
        timing::ListRequest request = Request(timing::SynodicReturnList, QStringLiteral("2603"));
        const timing::ListResult r = timing::RunYearList(chart, request);
        ASSERT_EQ(r.Rows.size(), 13u);
        const int32_t day = PickerSerial(QDate(2060, 9, 16));
        const auto row = std::find_if(r.Rows.begin(), r.Rows.end(), [day](const auto& x) { return x.At.Serial == day; });
        ASSERT_NE(row, r.Rows.end());
        EXPECT_EQ(Show(*row), "16-09-2603  12:57:01");
    }

    // New moons where the rounded Moon + 20 and Sun meet a second before a minute
    // point and fall back at it: 2 October 2130 and 1 July 2250 (swetest as in the
    // engine's chart-moment tests). The list steps on to the second after the point.
    {
        struct NewMoon {
            const char* year;
            QDate day;
            const char* time;
            Angle sun;
        } newMoons[] = {{"2673", QDate(2130, 10, 2), "17:31:01", 680679}, {"2793", QDate(2250, 7, 1), "01:52:01", 356029}};
        for (const NewMoon& n : newMoons) {
            const timing::ListResult r =
                timing::RunYearList(chart, Request(timing::NewMoonList, QString::fromLatin1(n.year)));
            const int32_t day = PickerSerial(n.day);
            const auto row =
                std::find_if(r.Rows.begin(), r.Rows.end(), [day](const auto& x) { return x.At.Serial == day; });
            ASSERT_NE(row, r.Rows.end()) << n.year;
            EXPECT_EQ(row->Time.toStdString(), n.time) << n.year;
            EXPECT_EQ(row->Sun, n.sun) << n.year;
        }
    }

    // The Moon's ingresses of March 2029 and March 2068: swetest minute by minute
    // over the 31 days from the 1st at 0:00, the first whole minute in each sign. A
    // fast Moon crosses a sign in 2817 minutes (Libra to Scorpio, 29 to 31 March
    // 2029) and 2820 minutes (Pisces to Aries, 3 to 5 March 2068).
    struct Ingress {
        const char* text;
        int sign;
    };
    struct Month {
        const char* year;
        std::vector<Ingress> rows;
    } months[] = {
        {"2572",
         {{"02-03-2572  07:11", 6}, {"04-03-2572  07:02", 7}, {"06-03-2572  09:03", 8}, {"08-03-2572  14:20", 9},
          {"10-03-2572  22:50", 10}, {"13-03-2572  09:36", 11}, {"15-03-2572  21:40", 0}, {"18-03-2572  10:19", 1},
          {"20-03-2572  22:38", 2}, {"23-03-2572  08:59", 3}, {"25-03-2572  15:45", 4}, {"27-03-2572  18:30", 5},
          {"29-03-2572  18:19", 6}, {"31-03-2572  17:16", 7}}},
        {"2611",
         {{"01-03-2611  08:37", 10}, {"03-03-2611  08:24", 11}, {"05-03-2611  07:24", 0}, {"07-03-2611  07:51", 1},
          {"09-03-2611  11:39", 2}, {"11-03-2611  19:30", 3}, {"14-03-2611  06:34", 4}, {"16-03-2611  19:05", 5},
          {"19-03-2611  07:36", 6}, {"21-03-2611  19:17", 7}, {"24-03-2611  05:24", 8}, {"26-03-2611  12:59", 9},
          {"28-03-2611  17:20", 10}, {"30-03-2611  18:42", 11}}},
    };
    for (const Month& m : months) {
        timing::ListRequest request = Request(timing::LunarIngressList, QString::fromLatin1(m.year));
        request.Month = 3;
        const timing::ListResult r = timing::RunYearList(chart, request);
        ASSERT_EQ(r.Rows.size(), m.rows.size()) << m.year;
        for (size_t i = 0; i < m.rows.size(); ++i) {
            EXPECT_EQ(r.Rows[i].Sign, m.rows[i].sign) << m.year << " row " << i;
            EXPECT_EQ(Show(r.Rows[i]), (SignThaiCode(Names(), m.rows[i].sign) + QStringLiteral("   ")).toStdString() +
                                           m.rows[i].text)
                << m.year << " row " << i;
        }
    }
}

TEST(YearLists, BadYearsAndMonthsScanNothingAndAScanCanBeStopped) {
    const ChartState chart = NatalChart(360000, 900000, 0);
    for (const char* text : {"", "  ", "abc", "25 67", "2567x", "-2567", "543", "+2567", "99999999999"}) {
        ResetEphemerisCallCount();
        const timing::ListResult r = timing::RunYearList(chart, Request(timing::NewMoonList, QString::fromUtf8(text)));
        EXPECT_EQ(r.Status, timing::ListStatus::NotAYear) << '"' << text << '"';
        EXPECT_FALSE(r.Message.isEmpty()) << text;
        EXPECT_TRUE(r.Rows.empty()) << text;
        EXPECT_EQ(EphemerisCallCount(), 0u) << '"' << text << '"';
    }
    EXPECT_EQ(timing::ChristianYearOf(QStringLiteral(" 2567 ")), 2024);
    EXPECT_EQ(timing::ChristianYearOf(QStringLiteral("544")), 1);

    ResetEphemerisCallCount();
    timing::ListRequest noMonth = Request(timing::LunarIngressList);
    EXPECT_EQ(timing::RunYearList(chart, noMonth).Status, timing::ListStatus::NoMonth);
    EXPECT_EQ(EphemerisCallCount(), 0u);
    for (int t : {0, 2, 3, 4, 5, 12, 13, -1})
        EXPECT_EQ(timing::RunYearList(chart, Request(t)).Status, timing::ListStatus::NotAList) << t;

    // The progress callback stops the scan after the third search.
    std::vector<int> seen;
    const timing::ListResult stopped = timing::RunYearList(chart, Request(timing::NewMoonList), [&](int done, int total) {
        seen.push_back(done);
        EXPECT_EQ(total, 13);
        return done < 3;
    });
    EXPECT_EQ(stopped.Status, timing::ListStatus::Stopped);
    EXPECT_EQ(stopped.Rows.size(), 3u);
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
}

TEST(YearLists, TheReportWritesOneLineARowWithItsMark) {
    auto row = [](const char* text, Angle sun = -1) {
        timing::ListRow r;
        r.Text = QString::fromUtf8(text);
        r.Sun = sun;
        return r;
    };
    struct Case {
        int type;
        bool moonMinusSun;
        std::vector<timing::ListRow> rows;
        QString text;
    } cases[] = {
        {timing::NewMoonList, false, {row("* 09-04-2567  01:20:55", 19 * 3600 + 25 * 60), row(" 10-05-2567  10:21:40", 50 * 3600)},
         QStringLiteral("ดวงอมาวสี (NewMoon)\r\n09-04-2567  01:20:55  SU=19 ARI 25 *\r\n"
                        "10-05-2567  10:21:40  SU=20 TAU 00\r\n")},
        {timing::MoonOnAscendantList, false, {row("o 01-01-2567  10:00:00"), row("x 15-01-2567  11:00:00")},
         QStringLiteral("จันทร์ ทับ/เล็ง ลัคนา\r\n01-01-2567  10:00:00  ทับ\r\n15-01-2567  11:00:00  เล็ง\r\n")},
        {timing::SynodicReturnList, false, {row("02-02-2567  03:04:05")},
         QStringLiteral("Synodic Return (SUt-MOt=SUr-MOr)\r\n02-02-2567  03:04:05 \r\n")},
        {timing::SynodicReturnList, true, {}, QStringLiteral("Synodic Return (MOt-SUt=SUr-MOr)\r\n")},
        {timing::SolarIngressList, false, {row("มษ   20-03-2567  10:06")}, QStringLiteral("Solar Ingress\r\nมษ   20-03-2567  10:06 \r\n")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(listings::RenderText(timing::ReturnTextReport(c.type, c.moonMinusSun, c.rows)), c.text) << c.type;
    for (int t : {0, 2, 3, 4, 5, 12})
        EXPECT_TRUE(timing::ReturnTextReport(t, false, {row("* 09-04-2567  01:20:55")}).empty()) << t;
}

TEST(YearLists, APickAndTheYearBoxKeys) {
    timing::ListRow row;
    row.At = {45400, 13, 4, 9};
    row.Time = QStringLiteral("13:04:09");
    // The returns and lunations are searched again from 26 days before; the others set whole.
    struct PickCase {
        int type;
        bool found;
        int32_t serial;
    } picks[] = {{1, true, 45374}, {6, true, 45374}, {7, true, 45374}, {8, true, 45400}, {9, true, 45400},
                 {10, true, 45400}, {11, true, 45400}, {12, true, 45400}, {0, false, 0}, {3, false, 0}, {13, false, 0}};
    for (const PickCase& c : picks) {
        const FoundMoment f = timing::PickedMoment(c.type, row);
        EXPECT_EQ(f.Found, c.found) << c.type;
        if (!c.found) continue;
        EXPECT_EQ(f.Serial, c.serial) << c.type;
        EXPECT_EQ(f.Time, QStringLiteral("13:04:09")) << c.type;
    }

    // The send button: the rows with a Sun, glyph by row, the tip marked N or F.
    std::vector<timing::ListRow> rows(15, row);
    rows[0].Text = QStringLiteral("* 09-04-2567  01:20:55");
    rows[0].Sun = 69000;
    rows[0].Moon = 69020;
    rows[1].Sun = -1;
    for (size_t i = 2; i < rows.size(); ++i) rows[i].Sun = Angle(i);
    const auto sent = timing::SentLunations(timing::NewMoonList, rows);
    ASSERT_EQ(sent.size(), 12u);  // rows 0 and 2..12: the 13 glyphs less the row without a Sun
    EXPECT_EQ(sent[0].Glyph, 0);
    EXPECT_EQ(sent[0].Sun, 69000);
    EXPECT_EQ(sent[0].Moon, 69020);
    EXPECT_EQ(sent[0].Serial, 45400);
    EXPECT_EQ(sent[0].Time, QStringLiteral("13:04:09"));
    EXPECT_EQ(sent[0].Tip, QStringLiteral("N* 09-04-2567  01:20:55"));
    EXPECT_EQ(sent[1].Glyph, 2);
    EXPECT_EQ(sent.back().Glyph, 12);
    EXPECT_TRUE(timing::SentLunations(timing::FullMoonList, rows).front().Tip.startsWith(QLatin1Char('F')));
    EXPECT_TRUE(timing::SentLunations(timing::SynodicReturnList, rows).empty());

    struct KeyCase {
        bool up, shift, ctrl, alt;
        const char* before;
        const char* after;
    } keys[] = {
        {true, false, false, false, "2567", "2568"}, {false, false, false, false, "2567", "2566"},
        {true, true, false, false, "2567", "2572"},  {false, false, true, false, "2567", "2557"},
        {true, true, true, false, "2567", "2567"},   {true, false, false, true, "2567", "2567"},
        {false, false, true, false, "5", "1"},       {false, false, false, false, "1", "1"},
        {true, false, false, false, "", ""},         {true, false, false, false, "25x", "25x"},
    };
    for (const KeyCase& k : keys)
        EXPECT_EQ(timing::SteppedYearText(QString::fromUtf8(k.before), timing::YearKeyStep(k.up, k.shift, k.ctrl, k.alt)),
                  QString::fromUtf8(k.after))
            << k.before << " up " << k.up << " shift " << k.shift << " ctrl " << k.ctrl << " alt " << k.alt;
}

// The Moon's lists read most comparisons from kept answers and bounds on the
// bodies' motion; every list must still give, year after year, exactly the rows
// that stepping every day, hour, minute and second of the ephemeris gives
// (bench/eventtiming_lists_plain.h). Each kind over 2024 to 2113 with one memory
// kept across the years as the window keeps it, on a natal Moon just before 0 Aries
// (the lunar return's shifted rules) and the Ascendant there too; and a decade on
// a chart whose points stand mid-sign, each year also listed afresh.
class YearListsAgainstStepping : public ::testing::TestWithParam<yearlistsplain::ListKind> {};

TEST_P(YearListsAgainstStepping, EveryYearGivesThePlainSteppingsRows) {
    const yearlistsplain::ListKind& kind = GetParam();
    const MomentPlace place{13.75, 100.5, 7};
    struct Chart {
        Angle sun, moon, ascendant;
        int first, last;
        bool afresh;
    } charts[] = {{360000, 1295100, 1295700, 2024, 2113, false}, {180000, 720000, 540000, 2024, 2033, true}};
    for (const Chart& c : charts) {
        ChartState chart = NatalChart(c.sun, c.moon, c.ascendant);
        chart.ChartPlaceLatitude[1] = place.Latitude;
        chart.ChartPlaceLongitude[1] = place.Longitude;
        chart.ChartTimeZone[1] = place.Zone;
        timing::YearListMemory memory;
        for (int year = c.first; year <= c.last; ++year) {
            const timing::ListRequest request = yearlistsplain::RequestOf(kind, year, 3);
            const auto plain = yearlistsplain::PlainRows(kind, chart, place, year, 3);
            ASSERT_FALSE(plain.empty()) << kind.name << " " << year;
            EXPECT_EQ(yearlistsplain::RowsOf(timing::RunYearList(chart, request, {}, &memory)), plain)
                << kind.name << " " << year << " natal Moon " << c.moon;
            if (c.afresh)
                EXPECT_EQ(yearlistsplain::RowsOf(timing::RunYearList(chart, request)), plain)
                    << kind.name << " " << year << " afresh";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(YearLists, YearListsAgainstStepping, ::testing::ValuesIn(yearlistsplain::ListKinds()),
                         [](const ::testing::TestParamInfo<yearlistsplain::ListKind>& info) {
                             std::string name;
                             for (const char ch : std::string(info.param.name))
                                 if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
                             return name;
                         });
