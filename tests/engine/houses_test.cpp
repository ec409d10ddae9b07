/*
 * Checks how house cusps, house starts, place angles and local axes are written into a ChartState,
 * comparing them with hand arithmetic or with the same quantity reached by another call. Angles
 * are whole arc seconds, so expected values add kFullCircle before taking the remainder, which
 * keeps a difference below zero on the circle. The ring number is the first index of the tables,
 * and the last argument of the cusp calls carries the focused factor for the equal system "E".
 * Order matters where calls share a state: positions, the ayanamsa and the options must be in
 * place before the call or comparison that reads them.
 */
#include "engine/angles.h"
#include "engine/chartview.h"
#include "engine/ephemeris.h"
#include "engine/houses.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

constexpr int32_t kSerial = 36526;  // 1 January 2000
constexpr double kLat = 13.75, kLon = 100.5, kZone = 7;
// In arc seconds, so 7500 is 2 degrees 5 minutes. It must equal the AspectOrbs[22] of a fresh
// ChartState, or the start checks fail.
constexpr Angle kOrb = 7500;        // default house-start orb

// Degrees to arc seconds, dropping any fraction of a second: Deg(10) is 36000.
Angle Deg(double d) { return Angle(d * 3600); }

// The focused factor's position goes on its anchor cusp and the other cusps follow at 30 degree
// steps. HouseWorld decides the anchor of AR (7 for 2, 1 for 0), and DefaultHouseStar moves ME
// from cusp 1 to cusp 4.
TEST(HouseCuspsEqual, AnchorsOfTheFocusedFactor) {
    struct Case {
        int factor, houseWorld, defaultHouseStar;
        Angle position;
        int anchor;
    } cases[] = {
        {SU, 2, 0, Deg(10), 4},  {AR, 2, 0, 0, 7},       {AR, 0, 0, 0, 1},
        {NO, 2, 0, Deg(100), 1}, {MC, 2, 0, Deg(250), 10}, {MO, 2, 0, Deg(3), 10},
        {ME, 2, 0, Deg(77), 1},  {ME, 2, 1, Deg(77), 4},   {PO, 2, 1, Deg(359), 4},
    };
    for (const auto& c : cases) {
        ChartState s;
        s.HouseWorld = c.houseWorld;
        s.DefaultHouseStar = c.defaultHouseStar;
        s.ChartPositions[0][c.factor] = c.position;
        // The factor is passed with 100 added, yet the cusps are expected from the position stored
        // in ring 0.
        CalcChartHouseCusps(s, 0, kSerial, 12, 0, 0, kLat, kLon, kZone, QStringLiteral("E"), c.factor + 100);
        for (int i = 0; i < 12; ++i) {
            // Counts on from the anchor and wraps 12 to 1. With anchor 4, i = 8 gives house 12 and
            // i = 9 gives (3 + 9) % 12 + 1 = 1.
            const int house = (c.anchor - 1 + i) % 12 + 1;
            EXPECT_EQ(s.HouseCusps[0][house], (c.position + i * kSign) % kFullCircle)
                << "factor " << c.factor << " house " << house;
        }
        EXPECT_EQ(s.HouseCusps[0][13], s.HouseCusps[0][1]);
        for (int i = 1; i <= 13; ++i)
            EXPECT_EQ(s.HouseStarts[0][i], (s.HouseCusps[0][i] - kOrb + kFullCircle) % kFullCircle) << i;
    }
    // The worked example: the Sun at 10 degrees, with a user's house-start orb.
    ChartState s;
    // AspectOrbs[22] is the margin by which a house starts before its cusp. At 600 arc seconds,
    // house 4 with its cusp at 36000 starts at 35400.
    s.AspectOrbs[22] = 600;
    s.ChartPositions[0][SU] = Deg(10);
    FillHouseStarCusps(s, 0, SU);
    EXPECT_EQ(s.HouseCusps[0][5], Deg(40));
    EXPECT_EQ(s.HouseCusps[0][12], Deg(250));
    EXPECT_EQ(s.HouseCusps[0][1], Deg(280));
    EXPECT_EQ(s.HouseCusps[0][3], Deg(340));
    EXPECT_EQ(s.HouseStarts[0][4], Deg(10) - 600);
    // The Aries point on cusp 7 puts cusp 1 at 180 degrees.
    FillHouseStarCusps(s, 0, AR);
    EXPECT_EQ(s.HouseCusps[0][1], Deg(180));
    // A cusp closer to 0 degrees than the margin starts just below 360 degrees.
    s.AspectOrbs[22] = 60;
    // The Moon sits on cusp 10, so that start is 30 - 60 + 1296000 = 1295970.
    s.ChartPositions[0][MO] = 30;
    FillHouseStarCusps(s, 0, MO);
    EXPECT_EQ(s.HouseStarts[0][10], 1295970);
}

// A glyph that yields no factor must leave both tables untouched instead of clearing them.
TEST(HouseCuspsEqual, NoFocusedFactorKeepsThePreviousCusps) {
    ChartState s;
    // A different value in each slot, the same in both tables, so a cleared, shifted or
    // recalculated entry shows up.
    for (int i = 1; i <= 13; ++i) s.HouseCusps[0][i] = s.HouseStarts[0][i] = 1000 + i;
    const auto before = s.HouseCusps[0];
    // One state serves all the glyphs, so a write caused by any of them also fails the later
    // rounds.
    for (int glyph : {99, 199, 299, 23, -5}) {
        CalcChartHouseCusps(s, 0, kSerial, 12, 0, 0, kLat, kLon, kZone, QStringLiteral("E"), glyph);
        EXPECT_EQ(s.HouseCusps[0], before) << glyph;
        EXPECT_EQ(s.HouseStarts[0][5], 1005) << glyph;
    }
}

TEST(HouseCuspsEqual, FocusedOnTheAscendantUsesTheLibrarysEqualHouses) {
    ChartState s;
    // Fills in the AS position that cusp 1 is compared with below.
    CalcChartPositions(s, 0, kSerial, 12, 0, 0, kLat, kLon, kZone);
    CalcChartHouseCusps(s, 0, kSerial, 12, 0, 0, kLat, kLon, kZone, QStringLiteral("E"), 2);
    EXPECT_EQ(s.HouseCusps[0][1], s.ChartPositions[0][AS]);
    for (int i = 2; i <= 12; ++i) {
        const Angle step = (s.HouseCusps[0][i] - s.HouseCusps[0][i - 1] + kFullCircle) % kFullCircle;
        // Each cusp is a whole number of arc seconds, so the step between two of them may be one
        // off an exact 30 degrees.
        EXPECT_NEAR(step, kSign, 1) << i;
    }
    EXPECT_EQ(s.HouseStarts[0][4], (s.HouseCusps[0][4] - kOrb + kFullCircle) % kFullCircle);
}

// Every system: cusp 13 repeats cusp 1 and the starts use the system's margin.
TEST(HouseCuspsLibrary, StartsUseTheSystemsMargin) {
    // Two groups of systems: the first takes its margin from AspectOrbs[22], while the second uses
    // a fixed 60 arc seconds even though the orb is 7500 in the same state.
    struct Case { const char* code; Angle margin; } cases[] = {
        {"P", kOrb}, {"K", kOrb}, {"X", kOrb}, {"O", kOrb}, {"R", kOrb}, {"C", kOrb}, {"W", kOrb},
        {"T", kOrb}, {"B", kOrb}, {"U", kOrb}, {"MC", kOrb}, {"V", 60}, {"M", 60}, {"CS", 60},
        {"TH", 60}, {"VD", 60},
    };
    for (const auto& c : cases) {
        ChartState s;
        // Stops here if the default orb changes, since the kOrb rows below would otherwise fail
        // for a reason unrelated to the house systems.
        ASSERT_EQ(s.AspectOrbs[22], kOrb);
        CalcChartHouseCusps(s, 1, kSerial, 9, 30, 0, -33.87, 151.21, 10, QString::fromLatin1(c.code), 0);
        EXPECT_EQ(s.HouseCusps[1][13], s.HouseCusps[1][1]) << c.code;
        for (int i = 1; i <= 13; ++i) {
            EXPECT_EQ(s.HouseStarts[1][i], (s.HouseCusps[1][i] - c.margin + kFullCircle) % kFullCircle)
                << c.code << " " << i;
            EXPECT_GE(s.HouseStarts[1][i], 0) << c.code;
        }
    }
}

// 18000 arc seconds are 5 degrees. A "B" cusp at 3 degrees gives 10800 - 18000 + 1296000 =
// 1288800, which is 358 degrees.
TEST(HouseCuspsLibrary, ClassicalIsAlcabitusLessFiveDegreesOnTheCircle) {
    // Over a day some Alcabitus cusp falls below 5 degrees and must wrap to 355+.
    int wrapped = 0;
    for (int hour = 0; hour < 24; ++hour) {
        ChartState s;
        // Both systems go into one state, "B" in ring 0 and "CS" in ring 1, so that the loop can
        // compare them cusp by cusp.
        CalcChartHouseCusps(s, 0, kSerial, hour, 0, 0, kLat, kLon, kZone, QStringLiteral("B"), 0);
        CalcChartHouseCusps(s, 1, kSerial, hour, 0, 0, kLat, kLon, kZone, QStringLiteral("CS"), 0);
        for (int i = 1; i <= 12; ++i) {
            const Angle b = s.HouseCusps[0][i], cs = s.HouseCusps[1][i];
            EXPECT_EQ(cs, (b - 18000 + kFullCircle) % kFullCircle) << hour << " " << i;
            EXPECT_GE(cs, 0);
            wrapped += b < 18000;
        }
    }
    // Without at least one wrapped cusp the loop would pass without having tested the step past 0
    // degrees.
    EXPECT_GT(wrapped, 0);
}

TEST(HouseCuspsLibrary, BhavaCuspsAreMidpointsOfPorphyryCusps) {
    for (int hour : {0, 5, 11, 17, 23}) {
        ChartState s;
        CalcChartHouseCusps(s, 0, kSerial, hour, 0, 0, kLat, kLon, kZone, QStringLiteral("O"), 0);
        CalcChartHouseCusps(s, 1, kSerial, hour, 0, 0, kLat, kLon, kZone, QStringLiteral("VD"), 0);
        for (int i = 1; i <= 12; ++i) {
            const Angle prev = s.HouseCusps[0][i == 1 ? 12 : i - 1], cur = s.HouseCusps[0][i];
            // The forward arc is needed because a plain average fails across 0 degrees: for 350
            // and 20 degrees it gives 185, while the arc of 30 gives 20 - 15 = 5. Dividing by 2.0
            // keeps the half second of an odd arc for the rounding.
            const Angle forward = (cur - prev + kFullCircle) % kFullCircle;
            // Half way along the forward arc from the previous cusp, on the circle.
            const Angle expect = (RoundHalfEven(cur - forward / 2.0) + kFullCircle) % kFullCircle;
            EXPECT_EQ(s.HouseCusps[1][i], expect) << hour << " " << i;
        }
    }
}

TEST(HouseCuspsSampled, MeridianStepsAndThaiSigns) {
    ChartState s;
    CalcChartHouseCusps(s, 0, kSerial, 20, 10, 5, kLat, kLon, kZone, QStringLiteral("MC"), 0);
    // Cusp 10 is the MC of the moment, cusp 11 two hours less 19 seconds later,
    // and the twelfth sample (cusp 9) has wrapped into the next day.
    struct Case { int cusp; int32_t serial; int hour, second; } cases[] = {
        {10, kSerial, 20, 5}, {11, kSerial, 22, -14}, {12, kSerial + 1, 0, -33},
        {1, kSerial + 1, 2, -52}, {9, kSerial + 1, 18, 5 - 19 * 11},
    };
    // Each later cusp adds two hours and takes off 19 seconds. The seconds are passed as they
    // fall, even below zero: cusp 9 is eleven steps on, so hour 20 + 22 = 42 becomes 18 on the
    // next day, with 5 - 209 = -204 seconds.
    for (const auto& c : cases) {
        ChartState t;
        EXPECT_EQ(s.HouseCusps[0][c.cusp], CalcBodyLongitude(t, MC, c.serial, c.hour, 10, c.second, kLat, kLon, kZone))
            << c.cusp;
    }
    // The typed-date form samples the same moments.
    ChartState y;
    CalcChartHouseCuspsYMD(y, 0, 2000, 1, 1, 20, 10, 5, kLat, kLon, kZone, QStringLiteral("MC"), 0);
    EXPECT_EQ(y.HouseCusps[0], s.HouseCusps[0]);

    // Thai: whole signs from the start of the Ascendant's sign.
    for (int hour : {1, 9, 15}) {
        ChartState t;
        CalcChartHouseCusps(t, 2, kSerial, hour, 0, 0, kLat, kLon, kZone, QStringLiteral("TH"), 0);
        const Angle asc = CalcBodyLongitude(t, AS, kSerial, hour, 0, 0, kLat, kLon, kZone);
        // Together these three checks pin cusp 1 to the sign boundary at or just below the
        // Ascendant: an Ascendant at 100 degrees puts it at 90.
        EXPECT_EQ(t.HouseCusps[2][1] % kSign, 0);
        EXPECT_LE(t.HouseCusps[2][1], asc);
        EXPECT_GT(t.HouseCusps[2][1] + kSign, asc);
        for (int i = 2; i <= 12; ++i)
            EXPECT_EQ(t.HouseCusps[2][i], (t.HouseCusps[2][1] + (i - 1) * kSign) % kFullCircle);
        // Adding 1295940 is the same as taking off 60 on the circle, so a cusp 1 at 0 degrees
        // starts at 1295940.
        EXPECT_EQ(t.HouseStarts[2][1], (t.HouseCusps[2][1] + 1295940) % kFullCircle);
    }
}

TEST(HouseCuspsLibrary, SiderealCuspsAndBadRings) {
    ChartState trop, sid;
    sid.Persession = 1;
    CalcChartHouseCusps(trop, 0, kSerial, 12, 0, 0, kLat, kLon, kZone, QStringLiteral("P"), 0);
    CalcChartHouseCusps(sid, 0, kSerial, 12, 0, 0, kLat, kLon, kZone, QStringLiteral("P"), 0);
    // The cusp call itself has to store the ayanamsa. Were it left at 0, the loop below would also
    // accept plain tropical cusps.
    ASSERT_GT(sid.Ayanamsa, 23 * 3600);
    for (int i = 1; i <= 13; ++i)
        EXPECT_EQ(sid.HouseCusps[0][i], (trop.HouseCusps[0][i] - sid.Ayanamsa + kFullCircle) % kFullCircle);

    ChartState s;
    for (const char* code : {"P", "E", "MC", "TH", "VD"}) {
        // The indexes just outside both ends of the ring range. Calls with them must return
        // without writing, so one state is reused throughout and compared with a fresh one at the
        // end.
        for (int ring : {-1, kRingCount}) {
            CalcChartHouseCusps(s, ring, kSerial, 12, 0, 0, kLat, kLon, kZone, QString::fromLatin1(code), 3);
            FillHouseStarCusps(s, ring, SU);
            CalcPlaceAngles(s, ring, kSerial, 12, 0, 0, kLat, kLon, kZone);
            CalcChartLocalAxes(s, ring, kLat, kLon, kZone, kSerial);
        }
    }
    EXPECT_EQ(s.HouseCusps, ChartState().HouseCusps);
}

// Slot 1 holds the MC, slot 2 the Ascendant and slot 0 their rounded midpoint, in the zodiac that
// Persession selects.
TEST(PlaceAngles, MatchTheRingsAnglesAndTheirMidpoint) {
    for (int sidereal = 0; sidereal <= 1; ++sidereal) {
        ChartState s;
        s.Persession = sidereal;
        CalcChartPositions(s, 1, kSerial, 8, 0, 0, 51.5, -0.12, 0);
        CalcPlaceAngles(s, 1, kSerial, 8, 0, 0, 51.5, -0.12, 0);
        EXPECT_EQ(s.PlaceAngles[1][1], s.ChartPositions[1][MC]);
        EXPECT_EQ(s.PlaceAngles[1][2], s.ChartPositions[1][AS]);
        Angle a = s.ChartPositions[1][AS], m = s.ChartPositions[1][MC];
        EXPECT_EQ(s.PlaceAngles[1][0], RoundHalfEven(Midpoint(a, m)));
        ChartState y;
        y.Persession = sidereal;
        // No positions were calculated in y, so a match shows that the place angles do not depend
        // on an earlier CalcChartPositions.
        CalcPlaceAnglesYMD(y, 1, 2000, 1, 1, 8, 0, 0, 51.5, -0.12, 0);
        EXPECT_EQ(y.PlaceAngles[1], s.PlaceAngles[1]);
    }
}

TEST(LocalAxes, MeridianFollowsTheLongitude) {
    // At either reference moment the sidereal time at Greenwich is near zero,
    // so the local meridian lies near the MC of a right ascension equal to the
    // longitude: 0 degrees at Greenwich, 90 and 270 at the quarter longitudes.
    struct Case { double longitude; Angle expect; } cases[] = {{0, 0}, {90, Deg(90)}, {-90, Deg(270)}};
    for (int option : {1, 0}) {
        for (const auto& c : cases) {
            ChartState s;
            s.DefaultLocalMeridian = option;
            CalcChartLocalAxes(s, 0, 40, c.longitude, 0, kSerial);
            Angle diff = (s.LocalAxes[0][1] - c.expect + kFullCircle) % kFullCircle;
            // Turns the difference into a signed one, so that a meridian just short of 360 degrees
            // counts as near 0: 1295640 becomes -360, within the half degree allowed.
            if (diff > kHalfCircle) diff -= kFullCircle;
            EXPECT_LT(std::abs(diff), 1800) << option << " " << c.longitude;
            // Slots 3 and 4 mirror slots 1 and 2 about 0 degrees, so 90 degrees gives 270. There
            // is no remainder here: an axis at exactly 0 mirrors to the full circle.
            EXPECT_EQ(s.LocalAxes[0][3], kFullCircle - s.LocalAxes[0][1]);
            EXPECT_EQ(s.LocalAxes[0][4], kFullCircle - s.LocalAxes[0][2]);
            Angle la = s.LocalAxes[0][2], lm = s.LocalAxes[0][1];
            EXPECT_EQ(s.LocalAxes[0][0], RoundHalfEven(Midpoint(la, lm)));
        }
    }
    // Sidereal mode takes the ayanamsa of the ring's chart moment.
    ChartState t, s;
    s.Persession = 1;
    // The stored hour of the ring feeds the ayanamsa alone. The tropical state t leaves it unset,
    // and its axes still differ from those of s by just the ayanamsa.
    s.ChartHour[1] = 12;
    CalcChartLocalAxes(t, 1, kLat, kLon, kZone, kSerial);
    CalcChartLocalAxes(s, 1, kLat, kLon, kZone, kSerial);
    EXPECT_EQ(s.Ayanamsa, CalcAyanamsa(kSerial, 12, 0, 0, 0, 0, 7));
    EXPECT_EQ(s.LocalAxes[1][1], LessAyanamsa(t.LocalAxes[1][1], s.Ayanamsa));
    EXPECT_EQ(s.LocalAxes[1][2], LessAyanamsa(t.LocalAxes[1][2], s.Ayanamsa));
}

TEST(LocalAxes, PlaceTextsInEveryForm) {
    // Pairs of spellings that must name one place. Minutes count away from zero, so -13:30 is
    // -13.5, while -0:30 reads as 0.5. A tolerance of 1 covers decimals cut short, such as 31 / 60
    // written as .5166667.
    struct Case { const char* a; const char* b; int tolerance; } same[] = {
        {"13N45 100E31 7", "13.75 100.5166667 7", 1},
        {"13:45 100:30", "13.75 100.5", 0},
        {"13:45 100:30", "13N45 100E30", 0},
        {"-13:30 100:30", "-13.5 100.5", 0},
        {"-0:30 100:30", "0.5 100.5", 0},
        {"13:45 -100:30 -7", "13N45 100W30 -7", 0},
        {"34s36, 58w23, -3", "-34.6 -58.3833333 -3", 1},
        {"13:45:00 100:30:00", "13:45 100:30", 0},
        {"13.75", "13.75 0 0", 0},  // a decimal text without its longitude reads 0 there
    };
    for (int option : {1, 0}) {
        ChartState s;
        s.DefaultLocalMeridian = option;
        for (const auto& c : same) {
            for (int kind : {0, 1}) {
                // Fresh copies for each kind, because the call rewrites the text it is given. Kind
                // 0 asks for the local meridian and kind 1 for the local Ascendant.
                QString a = QString::fromLatin1(c.a), b = QString::fromLatin1(c.b);
                const Angle va = CalcLocalPointFromText(s, kind, a), vb = CalcLocalPointFromText(s, kind, b);
                // 0 is also the answer for an unreadable text, so two failed readings would
                // otherwise pass as equal.
                EXPECT_NE(va, 0) << c.a;
                EXPECT_NEAR(va, vb, c.tolerance) << option << " " << c.a << " / " << c.b << " kind " << kind;
            }
        }
    }
    // Without a zone the 1865 moment uses longitude / 15 (6.7 hours here). A text
    // holding "." anywhere reads in the decimal form.
    ChartState s;
    s.DefaultLocalMeridian = 0;
    // 100.5 / 15 = 6.7. The place beside that zone has to be decimal too, since the point in 6.7
    // switches the whole text to the decimal form.
    QString noZone = QStringLiteral("13:45 100:30"), zone = QStringLiteral("13.75 100.5 6.7"),
            other = QStringLiteral("13:45 100:30 7");
    EXPECT_EQ(CalcLocalPointFromText(s, 0, noZone), CalcLocalPointFromText(s, 0, zone));
    EXPECT_NE(CalcLocalPointFromText(s, 0, noZone), CalcLocalPointFromText(s, 0, other));
}

TEST(LocalAxes, UnreadablePlaceTextsAndKinds) {
    ChartState s;
    // Covers a wrong letter, missing minutes, a missing longitude, empty and blank texts, and
    // well-formed places whose kind is neither 0 nor 1.
    struct Case { const char* text; int kind; } cases[] = {
        {"13X45 100E31", 0}, {"13:45 100", 1}, {"13:45", 0}, {"13N45", 1}, {"", 0},
        {"   ", 1}, {"13N45 100Q31", 0}, {"13N45 100E31 7", 2}, {"13.75 100.5", -1},
    };
    for (const auto& c : cases) {
        QString t = QString::fromLatin1(c.text);
        EXPECT_EQ(CalcLocalPointFromText(s, c.kind, t), 0) << c.text;
        // The strict form tells an unreadable text from a place at 0 degrees.
        EXPECT_EQ(LocalPointOfPlaceText(s, c.kind, QString::fromLatin1(c.text)), std::nullopt) << c.text;
    }
    // The caller's text comes back upper-cased with blanks for commas.
    QString t = QStringLiteral("13n45,100e31");
    EXPECT_NE(CalcLocalPointFromText(s, 1, t), 0);
    EXPECT_EQ(LocalPointOfPlaceText(s, 1, QStringLiteral("13n45,100e31")), CalcLocalPointFromText(s, 1, t));
    EXPECT_EQ(t, QStringLiteral("13N45 100E31"));
}

// With an empty text the place comes from the stored setting: the part before its first comma,
// trimmed and upper-cased, which is also written back to the text. In a typed text, by contrast,
// commas turn into blanks. A setting without a place gives 0 and leaves the text empty.
TEST(LocalAxes, EmptyTextFallsBackToTheDialToolPlace) {
    ChartState s;
    QString direct = QStringLiteral("13N45 100E31 7");
    const Angle expect = CalcLocalPointFromText(s, 1, direct);
    struct Case { const char* stored; Angle expect; const char* text; } cases[] = {
        {" 13n45 100e31 7 , SOt/JUt, x", expect, "13N45 100E31 7"},
        {"Error", 0, ""},
        {"", 0, ""},
    };
    for (const auto& c : cases) {
        QString t;
        const QString stored = QString::fromLatin1(c.stored);
        EXPECT_EQ(CalcLocalPointFromText(s, 1, t, [&] { return stored; }), c.expect) << c.stored;
        EXPECT_EQ(t, QString::fromLatin1(c.text)) << c.stored;
    }
    // A non-empty text never consults the setting.
    QString t = QStringLiteral("13.75 100.5");
    // The setting is passed as a function so that it can stay unread; the flag records whether it
    // was called.
    bool asked = false;
    CalcLocalPointFromText(s, 0, t, [&] { asked = true; return QStringLiteral("1N1 1E1"); });
    EXPECT_FALSE(asked);
}

TEST(LocalAxes, AtlasPlaceAnglesMatchThePlaceText) {
    for (int option : {1, 0}) {
        ChartState s;
        s.DefaultLocalMeridian = option;
        s.Persession = 1;  // both in the chart's zodiac
        // 24 degrees in arc seconds, set by hand because both routes subtract the ayanamsa already
        // stored in the state.
        s.Ayanamsa = 86400;
        struct Case { int lonD; const char* ew; int lonM; int latD; const char* ns; int latM; double zone; const char* text; } cases[] = {
            {100, "E", 31, 13, "N", 45, 7, "13N45 100E31 7"},
            {58, "W", 23, 34, "S", 36, -3, "34S36 58W23 -3"},
        };
        for (const auto& c : cases) {
            // Longitude comes before latitude here, the reverse of the order in the text. Slots 0
            // and 1 of the result match kinds 0 and 1 of the text form.
            CalcLocalAscMeridian(s, c.lonD, QString::fromLatin1(c.ew), c.lonM, c.latD, QString::fromLatin1(c.ns), c.latM, c.zone);
            QString t = QString::fromLatin1(c.text);
            EXPECT_EQ(s.AtlasPlaceAngles[0], CalcLocalPointFromText(s, 0, t)) << c.text;
            EXPECT_EQ(s.AtlasPlaceAngles[1], CalcLocalPointFromText(s, 1, t)) << c.text;
        }
    }
}

TEST(LocalAxes, PlaceAxesInTheChartsZodiac) {
    // LM and LA of a place at the 2005 reference moment (swetest, Placidus, 16:34:53
    // UT on 11 January 2005), and in sidereal mode the same less the chart's
    // ayanamsa (24 degrees 20'34" here): the 10E place's LM wraps past 0 degrees.
    constexpr Angle kAyanamsa = 24 * 3600 + 1234;
    // The sidereal columns are the tropical ones less 87634. For 10E the meridian gives 39172 -
    // 87634 + 1296000 = 1247538.
    struct Case {
        const char* text;
        int lonD; const char* ew; int lonM; int latD; const char* ns; int latM; double zone;
        Angle lm, la, siderealLm, siderealLa;
    } cases[] = {
        {"13N45 100E30 7", 100, "E", 30, 13, "N", 45, 7, 358749, 685208, 271115, 597574},
        {"50N0 10E0 1", 10, "E", 0, 50, "N", 0, 1, 39172, 441898, 1247538, 354264},
        {"34S36 58W23 -3", 58, "W", 23, 34, "S", 36, -3, 1078055, 95073, 990421, 7439},
    };
    for (int persession : {0, 1}) {
        ChartState s;
        s.Persession = persession;
        // Set in the tropical round too, where it must have no effect on the results.
        s.Ayanamsa = kAyanamsa;
        for (const auto& c : cases) {
            const Angle lm = persession ? c.siderealLm : c.lm, la = persession ? c.siderealLa : c.la;
            QString t = QString::fromLatin1(c.text);
            EXPECT_NEAR(CalcLocalPointFromText(s, 0, t), lm, 1) << c.text << " sidereal " << persession;
            EXPECT_NEAR(CalcLocalPointFromText(s, 1, t), la, 1) << c.text << " sidereal " << persession;
            CalcLocalAscMeridian(s, c.lonD, QString::fromLatin1(c.ew), c.lonM, c.latD,
                                 QString::fromLatin1(c.ns), c.latM, c.zone);
            EXPECT_NEAR(s.AtlasPlaceAngles[0], lm, 1) << c.text << " sidereal " << persession;
            EXPECT_NEAR(s.AtlasPlaceAngles[1], la, 1) << c.text << " sidereal " << persession;
        }
    }
    // The chart's own place written as a text gives its LMr and LAr.
    ChartState s;
    s.Persession = 1;
    s.ChartHour[0] = 10;
    // Has to run before the text calls: it stores the ayanamsa of this chart's date and hour,
    // which they then subtract. That is why the results match exactly.
    CalcChartLocalAxes(s, 0, 13.75, 100.5, 7, PickerSerial(QDate(1975, 6, 14)));
    QString t = QStringLiteral("13.75 100.5 7");
    EXPECT_EQ(CalcLocalPointFromText(s, 0, t), s.LocalAxes[0][1]);
    EXPECT_EQ(CalcLocalPointFromText(s, 1, t), s.LocalAxes[0][2]);
}

}  // namespace
