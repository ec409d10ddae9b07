#include "engine/angles.h"
#include "engine/ephemeris.h"

#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>
#include <swephexp.h>

#include <cmath>
#include <memory>
#include <functional>
#include <tuple>

using namespace engine;

namespace {

constexpr double kBangkokLat = 13.75, kBangkokLon = 100.5;
// Date serials: days since 30 December 1899.
constexpr int32_t kSerial2000Jan1 = 36526;

TEST(EphemerisTime, LocalClockToUniversalJulianDay) {
    struct Case {
        int32_t serial;
        int hour, minute, second;
        double zone;
        double expectJd;
        const char* what;
    } cases[] = {
        {kSerial2000Jan1, 12, 0, 0, 0, 2451545.0, "noon UT"},
        // 03:00 at +7 is 20:00 UT of the day before.
        {kSerial2000Jan1 + 1, 3, 0, 0, 7, 2451545.0 + 8.0 / 24, "borrow a day"},
        // 22:00 at -5 is passed as hour 27, read as 03:00 of the next day.
        {kSerial2000Jan1, 22, 0, 0, -5, 2451545.0 + 15.0 / 24, "hour past 24"},
        {kSerial2000Jan1, 12, 30, -90, 0, 2451545.0 + (30 * 60 - 90) / 86400.0, "negative second summed"},
        {kSerial2000Jan1, 5, 30, 0, 5.5, 2451544.5, "half-hour zone to midnight"},
        {-36522, 12, 0, 0, 0, 2378497.0, "1 January 1800"},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(JulianDayFromSerial(c.serial, c.hour, c.minute, c.second, c.zone), c.expectJd, 1e-9)
            << c.what;
    }
}

TEST(EphemerisTime, TypedDatesAcrossTheReformAndMonthEnds) {
    struct Case {
        int y, m, d, hour;
        double zone;
        double expectJd;
        int16_t gregorian;
        const char* what;
    } cases[] = {
        {1582, 10, 4, 12, 0, 2299160.0, 0, "last Julian day"},
        // Gregorian 5 October 1582 is Julian 25 September: nine days earlier.
        {1582, 10, 5, 12, 0, 2299151.0, 1, "Gregorian before its adoption"},
        {1582, 10, 15, 12, 0, 2299161.0, 1, "first Gregorian day"},
        {2001, 2, 30, 12, 0, 2451971.0, 1, "30 February counts on to 2 March"},
        {2000, 1, 2, 3, 7, 2451545.0 + 8.0 / 24, 1, "borrow a day"},
        {2000, 1, 1, 22, -5, 2451545.0 + 15.0 / 24, 1, "carry a day"},
        {1000, 7, 1, 12, 0, 2086490.0, 0, "medieval Julian date (leap year 1000)"},
    };
    for (const auto& c : cases) {
        ChartState s;
        s.GregorianFlag = 7;
        EXPECT_NEAR(JulianDayFromDate(s, c.y, c.m, c.d, c.hour, 0, 0, c.zone), c.expectJd, 1e-9) << c.what;
        EXPECT_EQ(s.GregorianFlag, c.gregorian) << c.what;
    }
    // The always-Gregorian form reads 4 October 1582 as Gregorian and leaves the flag.
    ChartState s;
    s.GregorianFlag = 7;
    EXPECT_NEAR(JulianDayGregorian(1582, 10, 4, 12, 0, 0, 0), 2299150.0, 1e-9);
    EXPECT_NEAR(JulianDayGregorian(2000, 1, 2, 3, 0, 0, 7), 2451545.0 + 8.0 / 24, 1e-9);
    EXPECT_EQ(s.GregorianFlag, 7);
}

// The typed dates as date serials (days from 30 December 1899) and back: the same
// calendars as the typed chart, days outside their month counted on.
TEST(EphemerisTime, TypedDateSerialsAndTheirDates) {
    struct Case {
        int y, m, d;
        int32_t serial;
        int backY, backM, backD;
        const char* what;
    } cases[] = {
        {2000, 1, 1, 36526, 2000, 1, 1, "a Gregorian date"},
        {2000, 1, 32, 36557, 2000, 2, 1, "day 32 of January"},
        {1582, 10, 15, 2299160 - 2415018, 1582, 10, 15, "first Gregorian day"},
        {1582, 10, 4, 2299159 - 2415018, 1582, 10, 4, "last Julian day"},
        // 1000 is a Julian leap year: day 0 of March is 29 February.
        {1000, 3, -1, 2086365 - 2415018, 1000, 2, 28, "day -1 of March"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TypedDateSerial(c.y, c.m, c.d), c.serial) << c.what;
        int y = 0, m = 0, d = 0;
        TypedDateOfSerial(c.serial, y, m, d);
        EXPECT_EQ(std::make_tuple(y, m, d), std::make_tuple(c.backY, c.backM, c.backD)) << c.what;
    }
}

TEST(EphemerisSidereal, AyanamsaIsSubtractedWithWrap) {
    struct Case { Angle value, ayanamsa, expect; } cases[] = {
        {30 * 3600, 24 * 3600, 6 * 3600},
        {10 * 3600, 24 * 3600, 346 * 3600},
        {24 * 3600, 24 * 3600, 0},
        // A negative ayanamsa (before about 285 AD) is not reduced afterwards.
        {1295000, -3600, 1298600},
    };
    for (const auto& c : cases) EXPECT_EQ(LessAyanamsa(c.value, c.ayanamsa), c.expect) << c.value;
}

TEST(EphemerisSidereal, EveryFactorIsTheTropicalLessTheAyanamsa) {
    // Before about 285 AD the Lahiri ayanamsa is below zero; the library hands it
    // over as its complement in 0..360 degrees, so positions stay on the circle.
    struct Case { int year; bool pastFullCircle; } cases[] = {{1985, false}, {2150, false}, {100, true}};
    for (const auto& c : cases) {
        ChartState tropical, sidereal;
        sidereal.Persession = 1;
        CalcChartPositionsYMD(tropical, 0, c.year, 6, 15, 10, 0, 0, kBangkokLat, kBangkokLon, 7);
        CalcChartPositionsYMD(sidereal, 0, c.year, 6, 15, 10, 0, 0, kBangkokLat, kBangkokLon, 7);
        const Angle ay = sidereal.Ayanamsa;
        EXPECT_EQ(ay > 350 * 3600, c.pastFullCircle) << c.year;
        EXPECT_GE(ay, 0) << c.year;
        EXPECT_EQ(CalcAyanamsaYMD(tropical, c.year, 6, 15, 10, 0, 0, 7), ay) << c.year;
        for (int f = MC; f <= Vx; ++f) {
            Angle expect = LessAyanamsa(tropical.ChartPositions[0][f], ay);
            if (f != MC && f != AS && f != Vx && expect == 0) expect = kFullCircle;
            EXPECT_EQ(sidereal.ChartPositions[0][f], expect) << c.year << " factor " << f;
        }
        // The one-body function applies the same subtraction.
        for (int f : {int(SU), int(PL), int(PO)}) {
            const Angle one = CalcBodyLongitudeYMD(sidereal, f, c.year, 6, 15, 10, 0, 0, kBangkokLat, kBangkokLon, 7);
            EXPECT_EQ(one, sidereal.ChartPositions[0][f]) << c.year << " one body " << f;
        }
    }
}

TEST(EphemerisBody, FactorsOutsideTheTableComputeTheSun) {
    ChartState s;
    const Angle sun = CalcBodyLongitude(s, SU, kSerial2000Jan1, 12, 0, 0, kBangkokLat, kBangkokLon, 7);
    for (int body : {0, 23, 99, -1, 32767}) {
        EXPECT_EQ(CalcBodyLongitude(s, body, kSerial2000Jan1, 12, 0, 0, kBangkokLat, kBangkokLon, 7), sun)
            << body;
    }
}

TEST(EphemerisBody, HouseFactorsAreFlooredWhereTheRingRounds) {
    // Over a day of hours the MC's fraction of an arc-second falls on both sides
    // of one half: the one-body value is the floor, the ring's the rounding.
    int differs = 0;
    for (int hour = 0; hour < 24; ++hour) {
        ChartState s;
        CalcChartPositions(s, 0, kSerial2000Jan1, hour, 17, 23, kBangkokLat, kBangkokLon, 7);
        for (int f : {int(MC), int(AS), int(Vx)}) {
            const Angle one = CalcBodyLongitude(s, f, kSerial2000Jan1, hour, 17, 23, kBangkokLat, kBangkokLon, 7);
            const Angle ring = s.ChartPositions[0][f];
            EXPECT_TRUE(one == ring || one == ring - 1) << hour << " factor " << f;
            differs += one != ring;
        }
    }
    EXPECT_GT(differs, 0);
}

TEST(EphemerisRing, MotionMarksFollowTheDirectionOfMotion) {
    // Two hours' motion from the positions themselves, compared with the marks:
    // planets moving backwards are "R"; the node is "D" only when moving forward.
    int nodeForward = 0, mercuryBack = 0;
    for (int day = 0; day < 400; day += 3) {
        ChartState s;
        CalcChartPositions(s, 0, kSerial2000Jan1 + day, 11, 0, 0, 0, 0, 0);
        CalcChartPositions(s, 1, kSerial2000Jan1 + day, 12, 0, 0, 0, 0, 0);
        CalcChartPositions(s, 2, kSerial2000Jan1 + day, 13, 0, 0, 0, 0, 0);
        for (int f = SU; f <= PO; ++f) {
            int64_t d = int64_t(s.ChartPositions[2][f]) - s.ChartPositions[0][f];
            if (d > kHalfCircle) d -= kFullCircle;
            if (d < -kHalfCircle) d += kFullCircle;
            if (std::llabs(d) < 3) continue;  // near a station
            const QString& mark = s.MotionFlags[1][f];
            if (f == NO) {
                EXPECT_EQ(mark, d > 0 ? QStringLiteral("D") : QString()) << day;
                nodeForward += d > 0;
            } else {
                EXPECT_EQ(mark, d < 0 ? QStringLiteral("R") : QString()) << day << " factor " << f;
                if (f == ME) mercuryBack += d < 0;
            }
        }
        for (int f : {int(MC), int(AS), int(Vx)}) EXPECT_TRUE(s.MotionFlags[1][f].isEmpty());
    }
    EXPECT_GT(nodeForward, 0);
    EXPECT_GT(mercuryBack, 0);
}

TEST(EphemerisRing, RangesVertexAndTypedDateJulianDay) {
    ChartState s;
    s.ChartPositions[0][AR] = 4242;
    CalcChartPositions(s, 0, kSerial2000Jan1, 12, 0, 0, kBangkokLat, kBangkokLon, 7);
    EXPECT_EQ(s.ChartPositions[0][AR], 4242) << "factor 0 is never written";
    for (int f = SU; f <= PO; ++f) {
        EXPECT_GE(s.ChartPositions[0][f], 1) << f;
        EXPECT_LE(s.ChartPositions[0][f], kFullCircle) << f;
    }
    EXPECT_EQ(s.LocalAxes[0][5], s.ChartPositions[0][Vx]);

    // The second directed ring gets no Vertex from the date-serial form.
    s.ChartPositions[3][Vx] = 777;
    CalcChartPositions(s, 3, kSerial2000Jan1, 12, 0, 0, kBangkokLat, kBangkokLon, 7);
    EXPECT_EQ(s.ChartPositions[3][Vx], 777);
    EXPECT_EQ(s.ChartPositions[3][SU], s.ChartPositions[0][SU]);

    // The typed-date form gives the same ring, records the Julian day for rings 0
    // and 1, and also stores the Vertex as a position.
    ChartState t;
    t.ChartPositions[1][Vx] = 777;
    CalcChartPositionsYMD(t, 1, 2000, 1, 1, 12, 0, 0, kBangkokLat, kBangkokLon, 7);
    EXPECT_NEAR(t.ChartJulianDay[1], 2451544.5 + 5.0 / 24, 1e-9);
    for (int f = MC; f <= Vx; ++f) EXPECT_EQ(t.ChartPositions[1][f], s.ChartPositions[0][f]) << f;
    EXPECT_EQ(t.LocalAxes[1][5], s.ChartPositions[0][Vx]);
}

// The second of a day (UT, summed past 24 h) near which the Sun's longitude,
// as the one-body function gives it, comes to 0 degrees; found by stepping on
// its mean motion of about 0.041 arc-seconds a second.
int SunNearZero(int32_t serial, bool sidereal) {
    int second = 43200;
    for (int i = 0; i < 8; ++i) {
        ChartState s;
        s.Persession = sidereal;
        int64_t d = int64_t(CalcBodyLongitude(s, SU, serial, 0, 0, second, 0, 0, 0)) % kFullCircle;
        if (d > kHalfCircle) d -= kFullCircle;
        if (d < -kHalfCircle) d += kFullCircle;
        second -= int(std::lround(double(d) / 0.0411));
    }
    return second;
}

TEST(EphemerisRing, ZeroDegreesReadAsFullCircleOnlyForPlanets) {
    // The equinox of 20 March 2000 (tropical) and the Sun on the ayanamsa in April
    // 2000 (sidereal): the ring reads a planet at 0 as 1296000 after the sidereal
    // step, the one-body function before it, so its sidereal value stays 0.
    struct Case { int32_t serial; int sidereal; Angle oneBody, ring; } cases[] = {
        {kSerial2000Jan1 + 79, 0, kFullCircle, kFullCircle},
        {kSerial2000Jan1 + 103, 1, 0, kFullCircle},
    };
    for (const auto& c : cases) {
        ChartState probe;
        probe.Persession = c.sidereal;
        const int start = SunNearZero(c.serial, c.sidereal);
        int found = 0;
        for (int second = start - 90; second <= start + 90 && !found; ++second) {
            if (CalcBodyLongitude(probe, SU, c.serial, 0, 0, second, 0, 0, 0) != c.oneBody) continue;
            found = 1;
            CalcChartPositions(probe, 0, c.serial, 0, 0, second, 0, 0, 0);
            EXPECT_EQ(probe.ChartPositions[0][SU], c.ring) << "sidereal " << c.sidereal;
        }
        EXPECT_TRUE(found) << "sidereal " << c.sidereal << " near second " << start;
    }

    // An MC a fifth of an arc-second past 0 degrees stays 0 in both forms: house
    // factors are never read as 1296000.
    const double jd = JulianDayFromSerial(kSerial2000Jan1, 12, 0, 0, 0);
    double longitude = std::fmod(-swe_sidtime(jd) * 15.0 + 0.00005, 360.0);
    if (longitude < -180) longitude += 360;
    ChartState s;
    CalcChartPositions(s, 0, kSerial2000Jan1, 12, 0, 0, 0, longitude, 0);
    EXPECT_EQ(s.ChartPositions[0][MC], 0);
    EXPECT_EQ(CalcBodyLongitude(s, MC, kSerial2000Jan1, 12, 0, 0, 0, longitude, 0), 0);
}

TEST(EphemerisRing, RingsOutsideTheTablesChangeNothing) {
    ChartState s;
    s.ChartPositions[0][SU] = 5;
    for (int ring : {-1, kRingCount, 100}) {
        CalcChartPositions(s, ring, kSerial2000Jan1, 12, 0, 0, 0, 0, 0);
        CalcChartPositionsYMD(s, ring, 2000, 1, 1, 12, 0, 0, 0, 0, 0);
        CalcChartDeclinations(s, ring, kSerial2000Jan1, 12, 0, 0, 0, 0, 0);
        CalcChartDeclinationsYMD(s, ring, 2000, 1, 1, 12, 0, 0, 0, 0, 0);
        CalcDeclinations(s, ring, kSerial2000Jan1, 12, 0, 0, 0, 0, 0);
    }
    EXPECT_EQ(s.ChartPositions[0][SU], 5);
}

TEST(EphemerisDeclination, SignedAndNeverSidereal) {
    // 21 June and 21 December 2000: the Sun near +23 26' and -23 26'.
    struct Case { int32_t serial; int sign; } cases[] = {{kSerial2000Jan1 + 172, 1}, {kSerial2000Jan1 + 355, -1}};
    for (const auto& c : cases) {
        ChartState s;
        s.Persession = 1;
        CalcChartDeclinations(s, 0, c.serial, 12, 0, 0, 0, 0, 0);
        CalcDeclinations(s, 0, c.serial, 12, 0, 0, 0, 0, 0);
        EXPECT_NEAR(s.Declinations[0][SU], c.sign * 84360, 120) << c.serial;
        for (int f = SU; f <= NO; ++f) EXPECT_EQ(s.LuminaryDeclinations[0][f], s.Declinations[0][f]) << f;
        for (int f = ME; f <= PO; ++f) EXPECT_LT(std::abs(s.Declinations[0][f]), 45 * 3600) << f;
        ChartState t;
        CalcChartDeclinationsYMD(t, 0, 2000, 1, 1 + c.serial - kSerial2000Jan1, 12, 0, 0, 0, 0, 0);
        EXPECT_EQ(t.Declinations[0], s.Declinations[0]);
    }
}

TEST(EphemerisCost, LibraryCallsPerRequest) {
    ChartState s;
    struct Case { const char* what; std::function<void()> run; uint64_t calls; } cases[] = {
        {"planet", [&] { CalcBodyLongitude(s, MA, kSerial2000Jan1, 1, 2, 3, 0, 0, 0); }, 1},
        {"MC", [&] { CalcBodyLongitude(s, MC, kSerial2000Jan1, 1, 2, 3, 0, 0, 0); }, 1},
        {"typed planet", [&] { CalcBodyLongitudeYMD(s, PO, 1700, 1, 1, 1, 2, 3, 0, 0, 0); }, 1},
        {"ring", [&] { CalcChartPositions(s, 0, kSerial2000Jan1, 1, 2, 3, 0, 0, 0); }, 20},
        {"second directed ring", [&] { CalcChartPositions(s, 3, kSerial2000Jan1, 1, 2, 3, 0, 0, 0); }, 20},
    };
    for (int sidereal = 0; sidereal <= 1; ++sidereal) {
        s.Persession = sidereal;
        for (const auto& c : cases) {
            ResetEphemerisCallCount();
            c.run();
            EXPECT_EQ(EphemerisCallCount(), c.calls) << c.what << " sidereal " << sidereal;
        }
    }
}

}  // namespace

// ---------------------------------------------------------------- dates beyond the files

namespace {

int32_t SerialOf(int year, int month, int day) {
    return int32_t(std::lround(swe_julday(year, month, day, 0.0, SE_GREG_CAL) - 2415018.5));
}

// swetest's output for one body from the analytic ephemeris (-emos), true positions.
QString SwetestMoshierText(int year, int body) {
    QProcess p;
    p.start(QStringLiteral("swetest"),
            {QStringLiteral("-b1.1.%1").arg(year), QStringLiteral("-ut12:00"), QStringLiteral("-p%1").arg(body),
             QStringLiteral("-fl"), QStringLiteral("-head"), QStringLiteral("-emos"), QStringLiteral("-true")});
    if (!p.waitForFinished(30000)) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Its longitude in degrees; NaN when it printed none.
double SwetestMoshier(int year, int body) {
    bool ok = false;
    const double v = SwetestMoshierText(year, body).trimmed().toDouble(&ok);
    return ok ? v : NAN;
}

}  // namespace

TEST(EphemerisBeyondFiles, AnalyticEphemerisAgreesWithSwetestWhereItCovers) {
    // The installed files end in 2400 (Moon) and bring no planet file at all; year
    // 2500 is computed from the analytic ephemeris and must match swetest -emos.
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("swetest")).isEmpty());
    ChartState s;
    const uint64_t failures = EphemerisFailureCount();
    CalcChartPositions(s, 1, SerialOf(2500, 1, 1), 12, 0, 0, kBangkokLat, kBangkokLon, 0.0);
    EXPECT_EQ(EphemerisFailureCount(), failures);
    const struct { int factor; int sweBody; } bodies[] = {
        {SU, 0}, {MO, 1}, {ME, 2}, {VE, 3}, {MA, 4}, {JU, 5}, {SA, 6}, {UR, 7}, {NE, 8}, {PL, 9},
    };
    for (const auto& b : bodies) {
        const double deg = SwetestMoshier(2500, b.sweBody);
        ASSERT_FALSE(std::isnan(deg)) << "swetest body " << b.sweBody;
        const double expect = std::fmod(std::round(deg * 3600.0), 1296000.0);
        const double got = std::fmod(double(s.ChartPositions[1][b.factor]), 1296000.0);
        EXPECT_NEAR(got, expect, 1.0) << "factor " << b.factor;
    }
}

TEST(EphemerisBeyondFiles, UncoveredDatesKeepThePreviousValuesAndAreReportedOnce) {
    // Year 3500 and 5000: beyond the files and beyond the analytic ephemeris
    // (swetest -emos answers "outside Moshier planet range" and prints 0).
    for (int year : {3500, 5000})
        EXPECT_TRUE(SwetestMoshierText(year, 0).contains(QLatin1String("outside Moshier"))) << year;
    int reports = 0;
    QString text;
    SetEphemerisFailureHandler([&](const QString& t) {
        ++reports;
        text = t;
    });
    ChartState s;
    CalcChartPositions(s, 0, kSerial2000Jan1, 12, 0, 0, kBangkokLat, kBangkokLon, 7.0);
    CalcChartDeclinations(s, 0, kSerial2000Jan1, 12, 0, 0, kBangkokLat, kBangkokLon, 7.0);
    const auto positions = s.ChartPositions[0];
    const auto declinations = s.Declinations[0];
    const Angle vertex = s.LocalAxes[0][5];
    const Angle sun = CalcBodyLongitude(s, SU, kSerial2000Jan1, 12, 0, 0, kBangkokLat, kBangkokLon, 7.0);

    for (int year : {3500, 5000, 9999}) {
        CalcChartPositions(s, 0, SerialOf(year, 6, 1), 12, 0, 0, kBangkokLat, kBangkokLon, 7.0);
        CalcChartDeclinations(s, 0, SerialOf(year, 6, 1), 12, 0, 0, kBangkokLat, kBangkokLon, 7.0);
        EXPECT_EQ(s.ChartPositions[0], positions) << year << ": the previous chart stays";
        EXPECT_EQ(s.Declinations[0], declinations) << year;
        EXPECT_EQ(s.LocalAxes[0][5], vertex) << year;
        EXPECT_EQ(CalcBodyLongitude(s, SU, SerialOf(year, 6, 1), 12, 0, 0, kBangkokLat, kBangkokLon, 7.0), sun)
            << year << ": the body's previous value, never 0";
    }
    EXPECT_EQ(reports, 1) << "one report for a run of uncovered steps";
    EXPECT_EQ(text, QString::fromUtf8(kEphemerisUncoveredMessage));
    EXPECT_TRUE(EphemerisFailing());

    // Back inside the covered years, then out again: a new report.
    CalcChartPositions(s, 0, kSerial2000Jan1, 12, 0, 0, kBangkokLat, kBangkokLon, 7.0);
    EXPECT_FALSE(EphemerisFailing());
    CalcChartPositionsYMD(s, 0, 4000, 1, 1, 12, 0, 0, kBangkokLat, kBangkokLon, 7.0);
    EXPECT_EQ(reports, 2);
    EXPECT_EQ(s.ChartPositions[0], positions);
    SetEphemerisFailureHandler({});
}

TEST(EphemerisBeyondFiles, ThePathIsSetOnceToTheInstalledFiles) {
    InitEphemeris();
    InitEphemeris();
    char path[AS_MAXCH] = {0};
    // The library reports the files of the Moon it used for a covered date.
    ChartState s;
    CalcChartPositions(s, 0, kSerial2000Jan1, 12, 0, 0, kBangkokLat, kBangkokLon, 7.0);
    const QString expected = DefaultEphemerisPath();
    if (expected.isEmpty()) GTEST_SKIP() << "no Debian ephemeris folder";
    double start = 0, end = 0;
    int denum = 0;
    const char* moonFile = swe_get_current_file_data(1, &start, &end, &denum);
    ASSERT_NE(moonFile, nullptr);
    qstrncpy(path, moonFile, sizeof path);
    EXPECT_TRUE(QString::fromUtf8(path).startsWith(expected)) << path;
}

// A typed time zone of 2E121 hours puts the day far outside what the library
// computes: no position, the ring keeps what it had, and nothing crashes.
TEST(EphemerisRing, ADayOutsideTheLibrarysRangeComputesNothing) {
    double xx[6] = {1, 1, 1, 1, 1, 1};
    for (double jd : {5.2195427258840337e180, -1e9, 1e8, std::nan("")})
        EXPECT_FALSE(engine::ephe::CalcUt(jd, SE_SUN, SEFLG_SWIEPH, xx)) << jd;
    EXPECT_TRUE(engine::ephe::CalcUt(engine::ephe::JulDay(2793, 9, 4, 0, 1), SE_SUN, SEFLG_SWIEPH, xx));

    auto state = std::make_unique<engine::ChartState>();
    state->ChartPositions[0][3] = 4242;
    engine::CalcChartPositions(*state, 0, 326410, 0, 0, 0, 52.0, 2.0, 2e121);
    EXPECT_EQ(state->ChartPositions[0][3], 4242);
}

// Inside a kept-answers scope a moment asked again is answered from what the thread
// kept: each answer must still be the library's own for its arguments, whatever was
// asked in between (another flag set at the same moment, another place for the
// houses, a moment the library cannot compute).
TEST(KeptAnswers, MomentsAskedAgainAnswerAsTheLibraryDoes) {
    const double moments[] = {2451545.0, 2451545.0 + 0.37, 2460310.75};
    const int bodies[] = {SE_SUN, SE_MOON, SE_MARS, SE_TRUE_NODE};
    const int32_t flagSets[] = {SEFLG_SWIEPH | SEFLG_TRUEPOS | SEFLG_SPEED, SEFLG_EQUATORIAL};
    const double places[][2] = {{13.75, 100.5}, {-33.9, 18.4}};
    const engine::ephe::KeptAnswers keep;
    for (int pass = 0; pass < 2; ++pass) {
        for (double jd : moments) {
            for (int body : bodies) {
                for (int32_t flags : flagSets) {
                    double kept[6] = {}, library[6] = {};
                    const bool ok = engine::ephe::CalcUt(jd, body, flags, kept);
                    char err[AS_MAXCH] = {0};
                    const bool libraryOk = swe_calc_ut(jd, body, flags, library, err) >= 0;
                    EXPECT_EQ(ok, libraryOk);
                    for (int i = 0; i < 6; ++i)
                        EXPECT_EQ(kept[i], library[i]) << "pass " << pass << " jd " << jd << " body " << body
                                                       << " flags " << flags << " [" << i << "]";
                    // The same in terrestrial time, with the days of the file read.
                    double keptDays[2] = {}, libraryDays[2] = {};
                    const int32_t used = engine::ephe::Calc(jd, body, flags, kept, keptDays);
                    const int32_t libraryUsed = swe_calc(jd, body, flags, library, err);
                    int denum = 0;
                    if (!swe_get_current_file_data(0, &libraryDays[0], &libraryDays[1], &denum))
                        libraryDays[0] = libraryDays[1] = 0;
                    EXPECT_EQ(used, libraryUsed);
                    for (int i = 0; i < 6; ++i) EXPECT_EQ(kept[i], library[i]) << "TT jd " << jd << " [" << i << "]";
                    EXPECT_EQ(keptDays[0], libraryDays[0]);
                    EXPECT_EQ(keptDays[1], libraryDays[1]);
                }
            }
            for (const auto& place : places) {
                double cusps[13], ascmc[10], libraryCusps[13], libraryAscmc[10];
                engine::ephe::Houses(jd, place[0], place[1], 'P', cusps, ascmc);
                swe_houses(jd, place[0], place[1], 'P', libraryCusps, libraryAscmc);
                for (int i = 1; i <= 12; ++i) EXPECT_EQ(cusps[i], libraryCusps[i]) << jd << " cusp " << i;
                for (int i = 0; i < 4; ++i) EXPECT_EQ(ascmc[i], libraryAscmc[i]) << jd << " angle " << i;
            }
            char err[AS_MAXCH] = {0};
            EXPECT_EQ(engine::ephe::DeltaT(jd, SEFLG_SWIEPH), swe_deltat_ex(jd, SEFLG_SWIEPH, err));
            double xx[6];
            EXPECT_FALSE(engine::ephe::CalcUt(1e8, SE_SUN, SEFLG_SWIEPH, xx));
            EXPECT_LT(engine::ephe::Calc(1e8, SE_SUN, SEFLG_SWIEPH, xx), 0);
        }
    }
}
