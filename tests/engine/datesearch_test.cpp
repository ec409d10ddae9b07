// The date searches against Debian's swetest (a separate program, asked by
// Julian day in universal time) and against the stepping they stand for.
#include "bangkok_birth.h"
#include "engine/chartstate.h"
#include "engine/chartview.h"
#include "engine/datesearch.h"
#include "engine/ephemeris.h"
#include "engine/meridian.h"
#include "swetest_longitude.h"

#include <gtest/gtest.h>

#include <QDate>

#include <cmath>
#include <optional>

using namespace engine;
using enginetest::ArcDiff;
using enginetest::SwetestLongitude;

namespace {

constexpr double kLat = testsupport::kBangkokLatitude, kLon = testsupport::kBangkokLongitude, kZone = testsupport::kBangkokZone;

double JdOf(int32_t serial, int h, int m, int s, double zone = kZone) {
    return JulianDayFromSerial(serial, h, m, s, zone);
}

TEST(SolarArcToDays, ProgressedSunMinusNatalSunMatchesSwetest) {
    // Small arcs (from the birth moment, from the next hour), the day search, and
    // a natal Sun late in Pisces so the progressed Sun crosses 0 degrees Aries;
    // births close to the end of a month and of a year.
    struct Case {
        QDate date;
        int h, m, s;
        const char* arc;
    } cases[] = {
        {QDate(1975, 6, 14), 12, 34, 56, "0:04:59"},  {QDate(1975, 6, 14), 12, 34, 56, "0:05:00"},
        {QDate(1975, 6, 14), 12, 34, 56, "1:00:00"},  {QDate(1975, 6, 14), 12, 34, 56, "1:00:01"},
        {QDate(1975, 6, 14), 12, 34, 56, "37:21:09"}, {QDate(1961, 3, 19), 6, 10, 0, "4:30:00"},
        {QDate(1999, 12, 31), 23, 0, 5, "12:00:00"},  {QDate(1988, 1, 31), 22, 59, 59, "90:00:00"},
        {QDate(1600, 2, 20), 9, 0, 0, "25:15:15"},
    };
    for (const auto& c : cases) {
        ChartState state;
        const BirthMoment b = testsupport::BangkokBirth(state, c.date, c.h, c.m, c.s);
        Angle arc = 0;
        int deg = 0;
        ASSERT_TRUE(ParseArcText(QString::fromLatin1(c.arc), arc, deg));
        const auto days = SolarArcToDays(state, b, QString::fromLatin1(c.arc));
        ASSERT_TRUE(days.has_value()) << c.arc;
        const double jdBirth = JdOf(b.Serial, c.h, c.m, c.s);
        const double natal = SwetestLongitude(0, jdBirth);
        const double progressed = SwetestLongitude(0, jdBirth + *days / kArcDaysPerDay);
        double travel = ArcDiff(progressed, natal);
        if (travel < 0) travel += 1296000;
        // Whole days of life are about 4 arc-seconds of progressed travel.
        EXPECT_NEAR(travel, arc, 6.0) << c.date.toString().toStdString() << " " << c.arc << " days " << *days;
    }
}

TEST(SolarArcToDays, RejectsTextsThatAreNotThreeNumbers) {
    ChartState state;
    const BirthMoment b = testsupport::BangkokBirth(state, QDate(1975, 6, 14), 12, 0, 0);
    for (const char* text : {"", "12", "12:30", "a:b:c", "1:2:3:4", "12:xx:00"})
        EXPECT_FALSE(SolarArcToDays(state, b, QString::fromLatin1(text)).has_value()) << text;
}

TEST(SolarArcToDays, BirthJustAfterMidnightStaysAfterBirth) {
    // The day search for an arc just above one degree would start stepping hours
    // before the birth moment; the travel before birth counts as not reached.
    ChartState state;
    const BirthMoment b = testsupport::BangkokBirth(state, QDate(2001, 1, 3), 0, 5, 0);  // Sun near perihelion, fastest
    const auto days = SolarArcToDays(state, b, QStringLiteral("1:00:01"));
    ASSERT_TRUE(days.has_value());
    EXPECT_GE(*days, 350);
    EXPECT_LE(*days, 370);
}

TEST(SolarArcToDays, InconsistentNatalSunStillEndsBounded) {
    // A natal Sun that does not belong to the birth moment must not hang the search.
    ChartState state;
    BirthMoment b = testsupport::BangkokBirth(state, QDate(1975, 6, 14), 12, 0, 0);
    b.NatalSun = (b.NatalSun + 648000) % kFullCircle;
    const auto days = SolarArcToDays(state, b, QStringLiteral("10:00:00"));
    if (days) {
        EXPECT_GE(*days, 0);
    }
}

// The true ingress lies inside the minute before the found one: the body is
// below the sign's start a minute earlier and in the sign at the found minute.
void ExpectIngressBracketedBySwetest(int body, int sweBody, int32_t start, int sign) {
    ChartState state;
    const auto found = SearchSignIngress(state, start, sign, body, kLat, kLon, kZone);
    ASSERT_TRUE(found.has_value()) << "body " << body << " sign " << sign;
    const double jd = JdOf(found->Serial, found->Hour, found->Minute, 0);
    const double boundary = sign * 30.0;
    const double before = ArcDiff(SwetestLongitude(sweBody, jd - 60.0 / 86400), boundary);
    const double at = ArcDiff(SwetestLongitude(sweBody, jd), boundary);
    EXPECT_LT(before, 0.5) << "body " << body << " sign " << sign;
    EXPECT_GE(at, -0.5) << "body " << body << " sign " << sign;
    EXPECT_LT(at, 60.5) << "body " << body << " sign " << sign;
    // The engine's own position at the found minute agrees with swetest (to the
    // whole arc-second it keeps; before 1800 both fall back to the analytical
    // ephemeris, which leaves a little more room).
    const Angle own = CalcBodyLongitude(state, body, found->Serial, found->Hour, found->Minute, 0, kLat, kLon, kZone);
    EXPECT_NEAR(ArcDiff(own / 3600.0, SwetestLongitude(sweBody, jd)), 0.0, 2.0) << "body " << body;
}

TEST(SearchSignIngress, MomentsAgreeWithSwetest) {
    struct Case {
        int body, sweBody;
        QDate start;
        int sign;
    } cases[] = {
        {SU, 0, QDate(2024, 7, 1), 4},    // Leo
        {MO, 1, QDate(2024, 3, 30), 0},   // Moon crosses 0 degrees Aries
        {MO, 1, QDate(2023, 12, 31), 6},  // across the year's end
        {MO, 1, QDate(1582, 10, 1), 11},  // the days of the calendar reform (serials stay continuous)
        {MA, 4, QDate(2024, 1, 30), 11},  // across the month's end
        {ME, 2, QDate(2024, 3, 20), 1},   // Mercury turns retrograde at the end of Aries first
        {JU, 5, QDate(2023, 1, 1), 1},
        {PL, 9, QDate(2023, 1, 1), 10},   // Pluto enters Aquarius, goes back, enters again
    };
    for (const auto& c : cases) ExpectIngressBracketedBySwetest(c.body, c.sweBody, PickerSerial(c.start), c.sign);
}

TEST(SearchSignIngress, RetrogradeStationFindsTheFirstEntry) {
    // Mercury enters Aries, stations retrograde and re-enters Pisces, then comes
    // back into Aries: from a start in Pisces before the first entry the first entry
    // is found, and from a start between stations the later one.
    ChartState state;
    auto entry = [&](QDate from) {
        return SearchSignIngress(state, PickerSerial(from), 0, ME, kLat, kLon, kZone);
    };
    const auto first = entry(QDate(2025, 3, 1));
    const auto again = entry(QDate(2025, 3, 31));
    ASSERT_TRUE(first && again);
    EXPECT_LT(first->Serial, PickerSerial(QDate(2025, 3, 31)));
    EXPECT_GT(again->Serial, PickerSerial(QDate(2025, 3, 31)));
    for (const auto* m : {&*first, &*again}) {
        const Angle lon = CalcBodyLongitude(state, ME, m->Serial, m->Hour, m->Minute, 0, kLat, kLon, kZone);
        EXPECT_EQ(lon / 60, 0) << m->Serial;
    }
}

TEST(SearchSignIngress, OtherFactorsGiveTheStartAtMidnight) {
    ChartState state;
    const int32_t start = PickerSerial(QDate(2024, 5, 5));
    for (int body : {int(AR), int(MC), int(AS), int(NO), int(CU), int(PO), int(Vx)}) {
        const auto m = SearchSignIngress(state, start, 3, body, kLat, kLon, kZone);
        ASSERT_TRUE(m.has_value());
        EXPECT_EQ(m->Serial, start);
        EXPECT_EQ(m->Hour + m->Minute + m->Second, 0);
    }
    EXPECT_FALSE(SearchSignIngress(state, start, 12, SU, kLat, kLon, kZone).has_value());
    EXPECT_FALSE(SearchSignIngress(state, start, -1, SU, kLat, kLon, kZone).has_value());
}

struct IngressFixture : ::testing::Test {
    ChartState state;
    ChartView view;
    void SetUp() override {
        view.DTPicker[0] = PickerSerial(QDate(1975, 6, 14));
        view.DTPicker[1] = PickerSerial(QDate(2024, 7, 1));
        view.txtTime[1] = QStringLiteral("12:00:00");
        state.ChartPlaceLatitude[1] = kLat;
        state.ChartPlaceLongitude[1] = kLon;
        state.ChartTimeZone[1] = kZone;
        for (int f = 1; f < kFactorCount; ++f)
            state.ChartPositions[1][f] =
                CalcBodyLongitude(state, f, view.DTPicker[1], 12, 0, 0, kLat, kLon, kZone) % kFullCircle;
    }
};

TEST_F(IngressFixture, FindsTheTransitMomentAndNamesTheIngress) {
    const int sign = (state.ChartPositions[1][MA] / kSign + 1) % 12;
    const ChartView before = view;
    const IngressFound found = FindSignIngress(state, view, sign, MA);
    ASSERT_TRUE(found.Moment.Found);
    EXPECT_EQ(found.Season, -1);
    EXPECT_GT(found.Moment.Serial, PickerSerial(QDate(2024, 7, 1)));
    EXPECT_TRUE(found.Moment.Time.endsWith(QStringLiteral(":0")));
    EXPECT_TRUE(found.Caption.contains(QStringLiteral("ยกเข้า")));
    // The search reports; the transit chart stays where it was.
    EXPECT_EQ(view.DTPicker[1], before.DTPicker[1]);
    EXPECT_EQ(view.txtTime[1], before.txtTime[1]);
}

TEST_F(IngressFixture, NothingWhenAlreadyInTheSignOrOutOfRange) {
    for (const auto& [sign, body] : {std::pair{int(state.ChartPositions[1][MA] / kSign), int(MA)},
                                     std::pair{12, int(MA)}, std::pair{2, 40}}) {
        const IngressFound found = FindSignIngress(state, view, sign, body);
        EXPECT_FALSE(found.Moment.Found) << sign << " " << body;
        EXPECT_EQ(found.Season, -1);
    }
}

TEST_F(IngressFixture, TropicalSunIntoCardinalSignShowsTheSeasonChart) {
    IngressFound found = FindSignIngress(state, view, 6, SU);  // Libra
    EXPECT_EQ(found.Season, 2);
    EXPECT_FALSE(found.Moment.Found);
    state.Persession = 1;  // sidereal: searched like any other sign
    found = FindSignIngress(state, view, 6, SU);
    EXPECT_EQ(found.Season, -1);
    EXPECT_TRUE(found.Moment.Found);
}

TEST_F(IngressFixture, OtherFactorSetsMidnightOfTheTransitDate) {
    const IngressFound found = FindSignIngress(state, view, (state.ChartPositions[1][PO] / kSign + 1) % 12, PO);
    ASSERT_TRUE(found.Moment.Found);
    EXPECT_EQ(found.Moment.Serial, PickerSerial(QDate(2024, 7, 1)));
    EXPECT_EQ(found.Moment.Time, QStringLiteral("0:0:0"));
}

TEST(FindDayPlanetAtPoint, YearOfTheDirectedContact) {
    struct Case {
        QDate birth;
        int body;
        double arcDegrees;  // target = natal body + arc
        int minYears, maxYears;
    } cases[] = {
        {QDate(1975, 6, 14), MA, 0.0, -1, -1},    // the natal position itself: the year before birth
        {QDate(1975, 6, 14), MA, 30.0, 29, 31},
        {QDate(1961, 3, 18), VE, 45.0, 44, 47},   // natal Sun near 360: the arc crosses 0 degrees Aries
        {QDate(1975, 6, 14), SA, 359.0, 363, 366},
    };
    for (const auto& c : cases) {
        ChartState state;
        ChartView view;
        view.DTPicker[0] = PickerSerial(c.birth);
        view.DTPicker[1] = PickerSerial(QDate(2024, 8, 9));
        view.cboPlace[0] = 0;
        view.PlaceTable.push_back(PlaceRow{QString(), QString(), kLat, QString(), kLon, QStringLiteral("X")});
        state.ChartHour[0] = 10;
        state.ChartTimeZone[0] = kZone;
        for (int f : {int(SU), c.body})
            state.ChartPositions[0][f] =
                CalcBodyLongitude(state, f, view.DTPicker[0], 10, 0, 0, kLat, kLon, kZone) % kFullCircle;
        const Angle target = Angle((state.ChartPositions[0][c.body] + std::lround(c.arcDegrees * 3600)) % kFullCircle);
        const FoundMoment found = FindDayPlanetAtPoint(state, view, c.body, target);
        ASSERT_TRUE(found.Found) << c.arcDegrees;
        EXPECT_TRUE(found.Time.isEmpty()) << "the time box stays";
        const QDate moved = PickerDate(found.Serial);
        EXPECT_GE(moved.year() - c.birth.year(), c.minYears) << c.arcDegrees;
        EXPECT_LE(moved.year() - c.birth.year(), c.maxYears) << c.arcDegrees;
        EXPECT_EQ(moved.month(), 8);
        EXPECT_EQ(moved.day(), 9);
    }
}

TEST(FindSunCulmination, MeridianPassesTheSunAtTheReturnedSecond) {
    struct Case {
        double longitude, zone;
        QDate date;
    } cases[] = {
        {100.5, 7, QDate(2024, 2, 11)},  // noon about 12:32
        {100.5, 7, QDate(2024, 3, 20)},  // the Sun enters Aries that day
        {100.5, 7, QDate(2023, 11, 3)},
        {-0.12, 0, QDate(2024, 9, 22)},
    };
    for (const auto& c : cases) {
        ChartState state;
        state.ChartPlaceLatitude[1] = kLat;
        state.ChartPlaceLongitude[1] = c.longitude;
        state.ChartTimeZone[1] = c.zone;
        const QString text = FindSunCulmination(state, c.date.day(), c.date.month(), c.date.year() + 543);
        const QStringList parts = text.split(QLatin1Char(':'));
        ASSERT_EQ(parts.size(), 3) << text.toStdString();
        const int h = parts[0].toInt(), m = parts[1].toInt(), s = parts[2].toInt();
        const int32_t serial = PickerSerial(c.date);
        auto passed = [&](int sec) {
            const Angle mc = CalcBodyLongitude(state, MC, serial, h, m, sec, kLat, c.longitude, c.zone);
            const Angle su = CalcBodyLongitude(state, SU, serial, h, m, sec, kLat, c.longitude, c.zone);
            return mc >= su || (mc / kSign == 0 && su / kSign == 11);
        };
        EXPECT_TRUE(passed(s - 1)) << text.toStdString();
        EXPECT_FALSE(passed(s - 2)) << text.toStdString();
        // The Sun-on-meridian routine differs only on the day the Sun enters Aries
        // with the MC still in Pisces at 11:01: its second scan drops the waiting rule.
        const QString solar = CalMeridianSolar(state, c.date.day(), c.date.month(), c.date.year() + 543, 1);
        if (c.date == QDate(2024, 3, 20)) EXPECT_NE(text, solar);
        else EXPECT_EQ(text, solar);
    }
}

TEST(FindSunCulmination, NoonOutsideTheWindowGivesTheWindowsEdge) {
    // Far east of the zone's meridian the Sun culminates before 11:00, far west
    // after 15:01: both searches end at the edge of their window and return it.
    ChartState state;
    state.ChartPlaceLatitude[1] = 35.0;
    state.ChartTimeZone[1] = 7;
    struct Case { double longitude; const char* expect; } cases[] = {
        {140.0, "11:0:1"},
        {30.0, "15:2:2"},
    };
    for (const auto& c : cases) {
        state.ChartPlaceLongitude[1] = c.longitude;
        EXPECT_EQ(FindSunCulmination(state, 1, 11, 2567), QLatin1String(c.expect)) << c.longitude;
        EXPECT_EQ(CalMeridianSolar(state, 1, 11, 2567, 1), QLatin1String(c.expect)) << c.longitude;
    }
}

}  // namespace

namespace {

// The slow-body ingress stepping done one step at a time: 30-day steps to the
// sign, hours from the step before to its first degree, minutes of the hour
// before to its first arc-minute.
std::optional<SearchMoment> SteppedSlowIngress(ChartState& s, int32_t start, int sign, int body) {
    auto at = [&](int32_t serial, int h, int m) { return CalcBodyLongitude(s, body, serial, h, m, 0, kLat, kLon, kZone); };
    int j = 0;
    while (at(start + j, 0, 0) / kSign != sign) j += 30;
    int32_t day = start + j - 30;
    int h = 0;
    for (;; ++day) {
        for (h = 0; h < 24; ++h)
            if (at(day, h, 0) / 3600 == 30 * sign) break;
        if (h < 24) break;
    }
    if (h == 0) {
        h = 23;
        day -= 1;
    } else {
        h -= 1;
    }
    int64_t t = int64_t(day) * 86400 + (h + 1) * 3600;
    for (int m = 0; m <= 59; ++m)
        if (at(day, h, m) / 60 == 1800 * sign) {
            t = int64_t(day) * 86400 + h * 3600 + m * 60;
            break;
        }
    const int32_t serial = int32_t(t / 86400);
    return SearchMoment{serial, int(t % 86400 / 3600), int(t % 3600 / 60), 0};
}

TEST(SearchSignIngress, SlowBodiesFindWhatTheSteppingFinds) {
    // Direct entries, re-entries after a retrograde loop (the body leaves the sign
    // backwards and comes back), entries into Aries across 0 degrees, a
    // retrograde re-entry into the sign's last degree that leaves the hour scan
    // to wait decades for the first degree, and the same in sidereal mode.
    struct Case {
        int body;
        QDate start;
        int sign;
        bool sidereal;
    } cases[] = {
        {PL, QDate(1990, 3, 5), 8, false},   // Sagittarius 1995, back, again
        {PL, QDate(1995, 5, 1), 8, false},   // from between the two entries
        {PL, QDate(2003, 11, 20), 9, false},
        {PL, QDate(2023, 1, 1), 10, false},  // Aquarius 2023, back, again 2024
        {PL, QDate(2024, 10, 1), 10, false},
        {PL, QDate(2024, 7, 1), 11, false},  // Pisces, two decades ahead
        {NE, QDate(2024, 6, 1), 0, false},   // Aries 2025, back into Pisces, again 2026
        {NE, QDate(2025, 11, 1), 0, false},
        {NE, QDate(1998, 1, 1), 10, false},
        {SA, QDate(2024, 6, 1), 0, false},
        {SA, QDate(2025, 10, 1), 0, false},
        {SA, QDate(2025, 6, 1), 11, false},  // back into the last degree of Pisces
        {SA, QDate(2020, 1, 1), 10, false},
        {JU, QDate(2024, 1, 1), 2, false},
        {UR, QDate(2018, 1, 1), 1, false},
        {PL, QDate(2023, 1, 1), 10, true},
        {PL, QDate(1990, 3, 5), 7, true},
        {NE, QDate(2030, 1, 1), 0, true},
        {SA, QDate(2025, 10, 1), 11, true},
        {SA, QDate(2000, 1, 1), 1, true},
    };
    for (const auto& c : cases) {
        ChartState state;
        state.Persession = c.sidereal ? 1 : 0;
        const int32_t start = PickerSerial(c.start);
        const auto expect = SteppedSlowIngress(state, start, c.sign, c.body);
        const auto found = SearchSignIngress(state, start, c.sign, c.body, kLat, kLon, kZone);
        const QString where = QStringLiteral("body %1 from %2 sign %3%4")
                                  .arg(c.body)
                                  .arg(c.start.toString(Qt::ISODate))
                                  .arg(c.sign)
                                  .arg(c.sidereal ? QStringLiteral(" sidereal") : QString());
        ASSERT_TRUE(found.has_value()) << where.toStdString();
        EXPECT_EQ(found->Serial, expect->Serial) << where.toStdString();
        EXPECT_EQ(found->Hour, expect->Hour) << where.toStdString();
        EXPECT_EQ(found->Minute, expect->Minute) << where.toStdString();
    }
}

}  // namespace
