/*
 * Checks the direction calculations that turn a birth chart and a transit moment into two directed
 * rings. A fixture computes the birth chart into ring 0 and the transit chart into ring 1; running
 * a mode then fills rings 2 and 3, whose factor 0 holds the arc itself, and writes the captions
 * into the view. The tests often change the state between those two steps, because a run works
 * from the positions it finds there. Angles are whole arc-seconds, 1296000 to the circle. Expected
 * values come from swetest, from figures worked out by hand, or from simple positions planted in
 * the rings.
 */
#include "engine/directions.h"

#include "engine/chartring.h"
#include "engine/ringcaptions.h"
#include "engine/ephemeris.h"
#include "engine/texts.h"
#include "engine/timetext.h"
#include "platform/encoding.h"
#include "shell/ringcaptions.h"
#include "swetest_longitude.h"

#include <gtest/gtest.h>
#include <swephexp.h>

#include <cmath>

using namespace engine;

namespace {

const QDate kBirth(1980, 5, 10);

// Holds the state and view of one case, with both charts already computed when the constructor
// returns. Tests may then overwrite positions, dates or captions and call run as often as they
// need, since nothing here computes the charts again.
struct Directed {
    ChartState state;
    ChartView view;
    // Birth 10 May 1980 08:30 and a transit moment, both at Bangkok (zone 7).
    explicit Directed(QDate transit = QDate(2010, 8, 20), QString transitTime = QStringLiteral("14:00:00")) {
        // Row 0 is a blank entry and Bangkok is row 1, while both place choices below are 0. The
        // tests expect Bangkok's latitude, longitude and zone, so choice 0 has to go with row 1.
        view.PlaceTable = {PlaceRow{}, PlaceRow{QStringLiteral("13N45"), QStringLiteral("100E31"), 13.75,
                                                QStringLiteral("7"), 100.5167, QStringLiteral("Bangkok")}};
        view.cboPlace = {0, 0};
        view.DTPicker = {PickerSerial(kBirth), PickerSerial(transit)};
        view.txtTime = {QStringLiteral("08:30:00"), transitTime, {}, {}};
        view.imgStarR.fill(true);
        // Both charts must exist before a direction is run, as the directed rings are derived from
        // the radix and transit positions.
        CalcChart(state, view, 0);
        CalcChart(state, view, 1);
    }
    // Computes the directions and writes their captions as the main window does.
    RingChanges run(int mode) {
        // The mode is read from the state, so it has to be set before the calculation. Rings 0 and
        // 1 are left as the test prepared them.
        state.DirectionMode = mode;
        RingChanges changes = CalcDirection(state, view);
        shell::ShowRingCaptions(state, view, changes);
        return changes;
    }
    // Fractional days of life between the two moments.
    double ageDays() const {
        // The clock difference is signed, so a transit earlier in the day shortens the age. For
        // the default moments it is 11059 days plus 5:30, or 19800 / 86400, giving 11059.229 days.
        return double(view.DTPicker[1] - view.DTPicker[0]) +
               ((state.ChartHour[1] - state.ChartHour[0]) * 3600 + (state.ChartMinute[1] - state.ChartMinute[0]) * 60 +
                (state.ChartSecond[1] - state.ChartSecond[0])) / 86400.0;
    }
};

// The body's longitude by swetest at a Julian day in universal time, in arc-seconds.
double SwetestLongitude(int body, double jdUt) { return enginetest::SwetestLongitude(body, jdUt) * 3600.0; }

// 08:30 in zone 7 is 01:30 universal time, hence 8.5 - 7.0 = 1.5 hours and Julian day
// 2444369.5625.
double BirthJdUt() { return swe_julday(1980, 5, 10, 8.5 - 7.0, SE_GREG_CAL); }

}  // namespace

// Compares the arc with swetest, then checks that everything carried by it moved by exactly that
// amount. V1 adds the arc in ring 2 and subtracts it in ring 3; V2 exchanges the two rings.
TEST(Directions, SolarArcIsProgressedSunLessNatalSunBySwetest) {
    if (!enginetest::HaveSwetest()) GTEST_SKIP() << "no swetest";
    Directed t;
    t.run(SolarArcV1);
    const double years = t.ageDays() / kTropicalYearDays;
    const double natal = SwetestLongitude(0, BirthJdUt());
    // A day stands for a year, so the age in years is added to the birth Julian day as days: about
    // 30.28 days after birth for an age of 30.28 years.
    const double progressed = SwetestLongitude(0, BirthJdUt() + years);
    const Angle arc = t.state.ChartPositions[2][0];
    // The engine works in whole arc-seconds and swetest in fractions, so the difference of two
    // positions needs a little tolerance. The checks after this one use the engine's own arc and
    // are exact.
    EXPECT_NEAR(arc, progressed - natal, 1.5);
    EXPECT_EQ(t.view.lblSolarArc, QStringLiteral("Solar Arc V1= ") + FormatDegMinSec(arc));
    // The backward ring stores its arc as the rest of the circle: an arc of 104716 is kept here as
    // 1191284.
    EXPECT_EQ(t.state.ChartPositions[3][0], kFullCircle - arc);
    // Starts at 1 because factor 0 holds the arc and is not a position.
    for (int k = 1; k < kFactorCount; ++k) {
        const Angle r = t.state.ChartPositions[0][k];
        EXPECT_EQ(t.state.ChartPositions[2][k], (r + arc) % kFullCircle) << k;
        // Subtraction wraps below 1, not below 0, so a factor that lands exactly on 0 is kept as
        // 1296000. The forward ring uses the remainder instead and gives 0 for the same point.
        const Angle v2 = r - arc < 1 ? r - arc + kFullCircle : r - arc;
        EXPECT_EQ(t.state.ChartPositions[3][k], v2) << k;
    }
    // Completion: houses, starts and the Vertex carried by the arc.
    for (int i = 1; i <= 12; ++i) {
        EXPECT_EQ(t.state.HouseCusps[2][i], (t.state.HouseCusps[0][i] + arc) % kFullCircle) << i;
        // A house starts one orb before its cusp. The full circle is added before the remainder is
        // taken, since a cusp near 0 degrees would otherwise give a negative start.
        EXPECT_EQ(t.state.HouseStarts[2][i],
                  (t.state.HouseCusps[2][i] - t.state.AspectOrbs[22] + kFullCircle) % kFullCircle) << i;
    }
    // Entry 13 repeats the first cusp, so the table closes on itself after house 12.
    EXPECT_EQ(t.state.HouseCusps[2][13], t.state.HouseCusps[2][1]);
    EXPECT_EQ(t.state.LocalAxes[2][5], (t.state.LocalAxes[0][5] + arc) % kFullCircle);
    // The midpoint of the Sun with itself is the Sun, so this diagonal entry shows that the
    // midpoint table was rebuilt from the new ring 2.
    EXPECT_EQ(t.state.MidpointTable[2][SU][SU], t.state.ChartPositions[2][SU]);

    // The same arc under V2 runs the other way round.
    Directed v2;
    v2.run(SolarArcV2);
    EXPECT_EQ(v2.state.ChartPositions[2][0], kFullCircle - arc);
    EXPECT_EQ(v2.state.ChartPositions[3][0], arc);
    EXPECT_EQ(v2.view.lblSolarArc, QStringLiteral("Solar Arc V2= -") + FormatDegMinSec(arc));
    EXPECT_EQ(v2.view.flxStarDirectedHeading[0], QStringLiteral("-") + FormatDegMin(arc));
    const Angle r = v2.state.ChartPositions[0][SU];
    EXPECT_EQ(v2.state.ChartPositions[2][SU], r - arc < 1 ? r - arc + kFullCircle : r - arc);
    EXPECT_EQ(v2.state.ChartPositions[3][SU], (r + arc) % kFullCircle);
}

// The same age gives two different lunar arcs. Divided by the tropical year it moves the Moon
// about 30.28 days on from birth; divided by the synodic month, about 374.5 days. Both are
// compared with swetest.
TEST(Directions, LunarArcCountsDaysPerYearOrPerLunarMonth) {
    if (!enginetest::HaveSwetest()) GTEST_SKIP() << "no swetest";
    struct Case { int type; double period; const char* caption; };
    const Case cases[] = {{0, kTropicalYearDays, "LunarArc(สค)= "}, {1, kSynodicMonthDays, "LunarArc(จค)= "}};
    for (const auto& c : cases) {
        Directed t;
        t.state.LunarArcType = c.type;
        t.run(LunarArc);
        const double natal = SwetestLongitude(1, BirthJdUt());
        double moved = SwetestLongitude(1, BirthJdUt() + t.ageDays() / c.period) - natal;
        // Both longitudes lie within one circle, so whole revolutions drop out and a passage over
        // 0 degrees gives a negative difference. From 350 to 20 degrees is -330, which becomes 30.
        if (moved < 0) moved += kFullCircle;
        EXPECT_NEAR(t.state.ChartPositions[2][0], moved, 1.5) << c.type;
        EXPECT_TRUE(t.view.lblSolarArc.startsWith(QString::fromUtf8(c.caption))) << c.type;
    }
}

// For the arc modes the same date is enough to clear the directions, even with another time of
// day. Progression clears when the time is equal too; an hour and a half apart it still runs, and
// that share of a year shows as 0.00.
TEST(Directions, EqualMomentsClearTheDirections) {
    struct Case { int mode; const char* transitTime; bool cleared; const char* caption; };
    const Case cases[] = {
        {SolarArcV1, "08:30:00", true, ""},
        {SolarArcV2, "08:30:00", true, ""},
        {LunarArc, "08:30:00", true, ""},
        {Progression, "08:30:00", true, ""},
        {MeridianArc, "08:30:00", true, ""},
        {CompositDifference, "08:30:00", true, ""},
        {SolarArcV1, "10:00:00", true, ""},                          // another time, same date
        {LunarArc, "10:00:00", true, ""},
        {Progression, "10:00:00", false, "Progression = -0.00"},    // converse, under a day
    };
    for (const auto& c : cases) {
        Directed t(kBirth, QString::fromUtf8(c.transitTime));
        // Leftovers are planted in the arc, the caption, the cells and the headings, so that an
        // empty result proves they were cleared and not just never filled.
        t.state.ChartPositions[2][0] = 5000;
        t.view.lblSolarArc = QStringLiteral("old");
        t.view.flxStarDirectedCells[0][3][0] = QStringLiteral("x");
        t.view.flxStarDirectedHeading = {QStringLiteral("x"), QStringLiteral("y")};
        // Set to the opposite of the expected value, so the check passes when the run itself
        // writes the flag.
        t.view.DirectionsCleared = !c.cleared;   // what the chart before left
        t.run(c.mode);
        EXPECT_EQ(t.view.lblSolarArc, QString::fromUtf8(c.caption)) << c.mode << " " << c.transitTime;
        EXPECT_EQ(t.view.DirectionsCleared, c.cleared) << "the directed column follows: " << c.mode;
        if (c.cleared) {
            EXPECT_EQ(t.state.ChartPositions[2][0], 0) << c.mode;
            EXPECT_FALSE(t.view.imgStarV[SU]) << c.mode;
            EXPECT_TRUE(t.view.flxStarDirectedCells[0][3][0].isEmpty()) << c.mode;
            EXPECT_TRUE(t.view.flxStarDirectedHeading[0].isEmpty()) << "the heading row too: " << c.mode;
            EXPECT_TRUE(t.view.flxStarDirectedHeading[1].isEmpty()) << c.mode;
        }
    }
}

// A transit before birth counts backwards. The age of -1.52 years splits into -2 whole days and a
// positive 0.48 of a day, so the progressed clock time is still reached by adding to the birth
// time.
TEST(Directions, ConverseProgression) {
    // 1.52 years before birth: two days back, 0.48 of a day added to the birth time.
    const double t0 = 30600.0 - 1.52 * kTropicalYearDays * 86400.0;   // seconds from the birth date's 0:00
    // Rounds down, not towards zero: the moment lies about 554.81 days before the birth date's
    // midnight, so the offset is -555 and the rest is a positive clock time, about 04:27.
    // Truncating would leave a negative time of day.
    const int dayOffset = int(std::floor(t0 / 86400.0));
    const int secs = int(std::lround(t0 - dayOffset * 86400.0));
    Directed t(kBirth.addDays(dayOffset), ClockText(secs / 3600, secs / 60 % 60, secs % 60));
    t.run(Progression);
    EXPECT_EQ(t.view.lblSolarArc, QStringLiteral("Progression = -1.52"));
    EXPECT_EQ(t.view.flxStarDirectedHeading[0], QStringLiteral("-1.52"));
    EXPECT_EQ(t.view.flxStarDirectedHeading[1], QStringLiteral("-1.52"));
    const ProgressedMomentRecord& p = t.view.ProgressedMoment;
    EXPECT_EQ(p.Days, -2);
    // 0.48 of a day is 41472 seconds; with the 30600 of 08:30 that makes 72072, or 20:01:12. This
    // stays below 86400, so no day is carried into Days.
    EXPECT_NEAR(p.Hour * 3600 + p.Minute * 60 + p.Second, 0.48 * 86400 + 30600, 2);
    // The parts are joined without leading zeros, so one minute past eight in the evening begins
    // 20:1 and not 20:01.
    EXPECT_EQ(p.TimeText, QStringLiteral("%1:%2:%3").arg(p.Hour).arg(p.Minute).arg(p.Second));
    const Angle sun = CalcBodyLongitude(t.state, SU, PickerSerial(kBirth) - 2, p.Hour, p.Minute, p.Second, 13.75,
                                        100.5167, 7);
    // The one-body function can return 1296000 for 0 degrees, and the remainder brings that to the
    // 0 of the directed ring.
    EXPECT_EQ(t.state.ChartPositions[2][SU], sun % kFullCircle);
}

// With both settings on, the progressed MC is the radix MC moved on by the solar arc. The arc is
// made exactly 15 degrees, so 350 + 15 = 365 comes out as 5 degrees.
TEST(Directions, ProgressedMeridianFromTheSolarArc) {
    Directed t;
    t.state.DefaultCheckMPperYear = 1;
    t.state.DefaultMeridianProgress = 1;
    // This first run is needed for its progressed moment, from which the Sun's place is computed
    // below. The second run then works with the altered radix.
    t.run(Progression);
    // Make the radix Sun stand 15 degrees behind the progressed Sun and the MC at 350.
    const ProgressedMomentRecord& p = t.view.ProgressedMoment;
    const Angle progressedSun =
        CalcBodyLongitude(t.state, SU, p.DateSerial, p.Hour, p.Minute, p.Second, 13.75, 100.5167, 7);
    t.state.ChartPositions[0][SU] = (progressedSun - 15 * 3600 + kFullCircle) % kFullCircle;
    t.state.ChartPositions[0][MC] = 350 * 3600;
    t.run(Progression);
    EXPECT_EQ(t.state.ChartPositions[2][MC], 5 * 3600);
    // In this mode slot 0 of the directed ring stays 0, although the MC was moved by an arc.
    EXPECT_EQ(t.state.ChartPositions[2][0], 0);
    EXPECT_TRUE(t.view.lblSolarArc.startsWith(QStringLiteral("Progression = 30.")));
}

// When the arc comes to nothing the run writes the two arc slots and stops, leaving the directed
// factors and the caption as they were. This differs from equal dates, which clear them.
TEST(Directions, ArcUnderOneSecondKeepsTheDirectedFactors) {
    Directed t;
    t.run(SolarArcV1);
    // A copy, so the values hold whatever the next run writes to the view.
    const ProgressedMomentRecord p = t.view.ProgressedMoment;
    // Puts the radix Sun exactly on the progressed Sun, which makes the arc 0.
    t.state.ChartPositions[0][SU] =
        CalcBodyLongitude(t.state, SU, PickerSerial(kBirth) + p.Days, p.Hour, p.Minute, p.Second, 13.75, 100.5167, 7);
    t.state.ChartPositions[2][MA] = 4242;
    t.view.lblSolarArc = QStringLiteral("kept");
    t.run(SolarArcV1);
    EXPECT_EQ(t.state.ChartPositions[2][0], 0);
    // The complement of a zero arc is the full circle and is not reduced to 0.
    EXPECT_EQ(t.state.ChartPositions[3][0], kFullCircle);
    EXPECT_EQ(t.state.ChartPositions[2][MA], 4242);
    EXPECT_EQ(t.view.lblSolarArc, QStringLiteral("kept"));
}

// These modes combine the two charts directly, so a transit before birth must not matter. For the
// Sun at 350 and 20 degrees the sum is 370, or 10; the difference is 330; the midpoint is 5, on
// the shorter side and not 185. Solar Day and Lunar Hour take the arc from the Sun's or the Moon's
// own movement, 30 degrees for both here.
TEST(Directions, CompositesAndDailyArcsWhateverTheDates) {
    struct Case { int mode; Angle expectSun; Angle expectArc; const char* caption; };
    // Radix Sun 350, Moon 10; transit Sun 20, Moon 40 degrees.
    const Case cases[] = {
        {CompositSummary, 10 * 3600, 0, "Composit Summary"},
        {CompositDifference, 330 * 3600, 0, "Composit Difference"},
        {CompositMidpoint, 5 * 3600, 0, "Composit Midpoint"},
        {SolarDay, 20 * 3600, 30 * 3600, "Solar Day = 30:00:00"},
        {LunarHour, 20 * 3600, 30 * 3600, "Lunar Hour = 30:00:00"},
    };
    for (const auto& c : cases) {
        // The transit is before birth: composites 7 and 8 run the converse routine.
        Directed t(QDate(1975, 1, 1));
        auto& r = t.state.ChartPositions[0];
        auto& tr = t.state.ChartPositions[1];
        r[SU] = 350 * 3600;
        r[MO] = 10 * 3600;
        tr[SU] = 20 * 3600;
        tr[MO] = 40 * 3600;
        r[0] = tr[0] = 0;
        t.run(c.mode);
        EXPECT_EQ(t.view.lblSolarArc, QString::fromUtf8(c.caption)) << c.mode;
        EXPECT_EQ(t.state.ChartPositions[2][SU], c.expectSun) << c.mode;
        // Relies on the mode numbers: the composites are 7 to 9 and the daily arcs start at 10.
        // The zero arcs listed for the composites are fillers and are not compared. Ring 3 runs
        // backwards, 350 - 30 = 320.
        if (c.mode >= SolarDay) {
            EXPECT_EQ(t.state.ChartPositions[2][0], c.expectArc) << c.mode;
            EXPECT_EQ(t.state.ChartPositions[3][SU], 320 * 3600) << c.mode;
        }
        EXPECT_EQ(t.state.MidpointTable[2][SU][SU], t.state.ChartPositions[2][SU]) << c.mode;
    }
}

// The result is the distance from one point to the other plus whole steps of 22:30 (81000), taking
// the first that lies at least 60 arc-seconds beyond the current arc. With distance 36000, a
// current arc of 35940 still gives 36000, but 35950 is too close and gives 117000. The result may
// exceed a full circle, as the last case shows.
TEST(Directions, ArcBetweenPoints) {
    struct Case { Angle from, to, current; Angle expect; };
    const Case cases[] = {
        {100000, 100000, 0, 81000},               // 22:30:00
        {0, 36000, 108000, 117000},               // 10 degrees apart, arc 30 -> 32:30:00
        {36000, 0, 0, 45000},                     // backwards: 12:30 short of 22:30
        {0, 36000, 35950, 117000},                // within a minute of the current arc
        {0, 36000, 35940, 36000},
        {0, 0, kFullCircle, 1296000 + 81000},
    };
    for (const auto& c : cases) {
        bool found = false;
        EXPECT_EQ(ArcBetweenPoints(c.from, c.to, c.current, found), c.expect) << c.from << "->" << c.to;
        EXPECT_TRUE(found);
    }
    ChartState state;
    ChartView view;
    const QString toApply = SetArcBetweenPoints(state, view, 0, 36000);
    EXPECT_EQ(view.txtSolarArc, QStringLiteral("10:00:00"));
    EXPECT_EQ(view.ComposerState, 9);
    EXPECT_EQ(toApply, QStringLiteral("10:00:00"));
}

// Menu items and mode numbers run in different orders, so the table pins each pair. Items 2 and 3
// share mode 2 and differ in the lunar arc type alone.
TEST(Directions, DirectionMenu) {
    struct Case { int item; int mode; int lunarType; const char* label0; const char* label1; };
    const Case cases[] = {
        {0, 0, 0, "โค้ง V1", "Solar Arc V1"},
        {1, 1, 0, "โค้ง V2", "Solar Arc V2"},
        {2, 2, 0, "  จจย(สค)", "LunarArc"},
        {3, 2, 1, "  จจย(จค)", "LunarArc"},
        {4, 6, 0, "  โค้ง MC", "MC Arc"},
        {6, 3, 0, "  โปรเกรส", "Progress"},
        {8, 9, 0, "Composit Midpoints", "Composit Midpoints"},
        {9, 7, 0, "Composit Summary", "Composit Summary"},
        {10, 8, 0, "Composit Difference", "Composit Difference"},
        {12, 10, 0, "Solar Day", "Solar Day"},
        {13, 11, 0, "Lunar Hour", "Lunar Hour"},
        {14, 12, 0, "Mc Minute", "Mc Minute"},
    };
    for (const auto& c : cases) {
        ChartState state;
        ChartView view;
        const DirectionChoice choice = SelectDirection(state, view, c.item);
        EXPECT_TRUE(choice.selected) << c.item;
        EXPECT_EQ(state.DirectionMode, c.mode) << c.item;
        EXPECT_EQ(state.LunarArcType, c.lunarType) << c.item;
        const auto labels = DirectionMenuCaptions(c.item);
        // Must stop the test here, because the captions are dereferenced on the next lines.
        ASSERT_TRUE(labels) << c.item;
        EXPECT_EQ((*labels)[0], QString::fromUtf8(c.label0)) << c.item;
        EXPECT_EQ((*labels)[1], QString::fromUtf8(c.label1)) << c.item;
        EXPECT_TRUE(view.mnuDirection[c.item]);
        EXPECT_EQ(choice.redraws, (std::vector<RingRedraw>{{1, true}, {2, false}})) << c.item;
    }
    // 5, 7 and 11 are gaps in the item numbers, -1 and 15 lie outside them. Such an item is
    // refused and the mode chosen earlier, 3 here, stays.
    for (int item : {5, 7, 11, -1, 15}) {
        ChartState state;
        ChartView view;
        state.DirectionMode = 3;
        EXPECT_FALSE(SelectDirection(state, view, item).selected) << item;
        EXPECT_EQ(state.DirectionMode, 3) << item;
        EXPECT_FALSE(DirectionMenuCaptions(item)) << item;
    }
}

TEST(Directions, HeadingOfTheSignColumn) {
    // 45 degrees 30 minutes: 15 degrees of Taurus.
    EXPECT_EQ(DirectedSignHeading(45 * 3600 + 30 * 60 + 40, false),
              QStringLiteral("15 ") + platform::GlyphChar(179) + QStringLiteral(" 30"));
    // The flag chooses between rounding and cutting off the seconds: 40 seconds past 30 minutes
    // read as 31 when rounded and as 30 when not.
    EXPECT_EQ(DirectedSignHeading(45 * 3600 + 30 * 60 + 40, true),
              QStringLiteral("15 ") + platform::GlyphChar(179) + QStringLiteral(" 31"));
}

// In typed mode the typed texts decide: the pickers are still thirty years apart, yet two equal
// typed dates clear the directions. The years are of the Buddhist Era, 2523 being 1980.
TEST(Directions, TypedDatesEqualClear) {
    Directed t;
    t.view.TypedDateMode = true;
    t.view.txtDate[2] = t.view.txtDate[3] = QStringLiteral("10/05/2523");
    t.state.ChartPositions[2][0] = 77;
    t.run(SolarArcV1);
    EXPECT_EQ(t.state.ChartPositions[2][0], 0);
    EXPECT_TRUE(t.view.lblSolarArc.isEmpty());
}

TEST(Directions, ProgressedPointsPlacedOnlyAfterBirth) {
    struct Placed { int kind; Angle value; int glyph; };
    struct Case { QDate transit; bool placed; };
    const Case cases[] = {{QDate(2010, 8, 20), true}, {QDate(1975, 1, 1), false}};
    for (const auto& c : cases) {
        Directed t(c.transit);
        std::vector<Placed> placed;
        // The loop binds to a data member of the returned object, which keeps that temporary alive
        // until the loop ends. The values are copied out for the checks below.
        for (const ProgressedPoint& p : t.run(Progression).progressedPoints) placed.push_back({p.kind, p.value, p.glyph});
        if (!c.placed) {
            EXPECT_TRUE(placed.empty());
            continue;
        }
        ASSERT_EQ(placed.size(), 4u);
        // The order of the points is checked as well as their values. The last number of the first
        // and fourth entries, 3 and 5, is also the index of their tooltip tested below.
        const Placed expect[] = {{3, t.state.SolarDayArc, 3}, {0, t.state.ProgressedMC, 6},
                                 {0, t.state.ProgressedAS, 4}, {4, t.state.ProgressedMoon, 5}};
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(placed[i].kind, expect[i].kind) << i;
            EXPECT_EQ(placed[i].value, expect[i].value) << i;
            EXPECT_EQ(placed[i].glyph, expect[i].glyph) << i;
        }
        EXPECT_GE(t.state.ProgressedAS, 0);
        EXPECT_LT(t.state.ProgressedAS, kFullCircle);
        EXPECT_TRUE(t.view.lblUraTToolTip[3].startsWith(QStringLiteral("SolarDay ")));
        EXPECT_TRUE(t.view.lblUraTToolTip[5].startsWith(QStringLiteral("pMO ")));
    }
}

// The solar arc of a date against swetest, the progressed Sun taken by the
// day-for-a-year rule: birth 10 May 1980 08:30 at Bangkok (zone 7), Julian day UT
// 2444369.5625; the progressed moment is the birth moment moved on by the age in
// years as days, its seconds rounded (worked out by hand beside each case). The
// Sun's longitudes were asked once of swetest and are pinned here:
//   swetest -bj2444369.56250000 -ut -p0 -fl -head -true [-sid1]   natal Sun
//   swetest -bj<progressed JD> -ut -p0 -fl -head -true [-sid1]    progressed Sun
// Arc = progressed - natal in arc-seconds, plus 1296000 when negative.
TEST(SolarArcAt, ProgressedSunLessNatalSunInEveryDateModeBySwetest) {
    // The moment column is the age in days added to 08:30. For 30.278538 years the fraction is
    // 24066 seconds, and with 30600 that makes 15:11:06 on day 30. For -5.193643 the split is -6
    // and 0.806357, whose time passes midnight and carries to day -5, 03:51:09.
    struct Case {
        const char* name;
        int mode;            // 0 whole days to a date, 1 pickers, 2 typed dates
        bool sidereal;
        QDate date;
        QString time;
        ProgressedClock moment;
        double arc;          // swetest, arc-seconds
    } cases[] = {
        // 11,059 days: 30.27853853699799 years; JD 2444399.84104167
        {"whole days", 0, false, QDate(2010, 8, 20), {}, {30, 15, 11, 6}, 104714.140},
        {"whole days, sidereal", 0, true, QDate(2010, 8, 20), {}, {30, 15, 11, 6}, 104709.867},
        // 7,173 days: 19.64176105112791 years; JD 2444389.20425926
        {"whole days, another date", 0, false, QDate(1999, 12, 31), {}, {19, 23, 54, 8}, 68055.900},
        // 11,059 days 5:30: 30.279165974537374 years; JD 2444399.84166667
        {"pickers", 1, false, QDate(2010, 8, 20), QStringLiteral("14:00:00"), {30, 15, 12, 0}, 104716.292},
        // before birth, -5.193642752149979 years (a day carried back): JD 2444364.36885417
        {"pickers, before birth", 1, false, QDate(1975, 3, 1), QStringLiteral("10:00:00"), {-5, 3, 51, 9},
         1277911.327},
        // typed 15/01/2030 06:00, 49.68455419264595 years; JD 2444419.24704861
        {"typed dates", 2, false, QDate(2030, 1, 15), QStringLiteral("06:00:00"), {50, 0, 55, 45}, 171403.541},
    };
    for (const Case& c : cases) {
        // In mode 0 the fixture keeps its 2010 transit whatever the case's date, so the 1999 case
        // shows that the date passed to SolarArcAt is the one used.
        Directed t(c.mode == 0 ? QDate(2010, 8, 20) : c.date, c.time.isEmpty() ? QStringLiteral("14:00:00") : c.time);
        if (c.sidereal) {
            t.state.Persession = 1;
            // The radix has to be computed again after the switch to sidereal; a tropical natal
            // Sun taken from a sidereal progressed Sun would put the whole ayanamsa into the arc.
            CalcChart(t.state, t.view, 0);
        }
        if (c.mode == 2) {
            t.view.TypedDateMode = true;
            t.view.txtDate[2] = QStringLiteral("10/05/2523");
            t.view.txtDate[3] = QStringLiteral("15/01/2573");
            // The numeric fields are filled by hand to match the typed texts, 2523 and 2573 being
            // 1980 and 2030. The radix from the constructor still fits, as the typed birth is the
            // same moment.
            t.state.ChartYear = {1980, 2030};
            t.state.ChartMonth = {5, 1};
            t.state.ChartDay = {10, 15};
            t.state.ChartHour = {8, 6};
            t.state.ChartMinute = {30, 0};
            t.state.ChartSecond = {0, 0};
        }
        const SolarArc got = c.mode == 0 ? SolarArcAt(t.state, RadixBirthMoment(t.state, t.view), PickerSerial(c.date))
                                         : SolarArcAt(t.state, t.view);
        EXPECT_NEAR(got.arc, c.arc, c.sidereal ? 2.0 : 1.0) << c.name;
        EXPECT_EQ(got.moment.days, c.moment.days) << c.name;
        // Compared as seconds of the day, so one check covers hour, minute and second together.
        EXPECT_EQ(got.moment.hour * 3600 + got.moment.minute * 60 + got.moment.second,
                  c.moment.hour * 3600 + c.moment.minute * 60 + c.moment.second)
            << c.name;
        // The modes take their transit from the view, including its 14:00, so they would not give
        // the whole-day arc: 104716 against 104714.
        if (c.mode == 0) continue;

        // The direction methods built on the solar arc carry the same arc.
        if (c.date > kBirth) {
            t.run(SolarArcV1);
            EXPECT_EQ(t.state.ChartPositions[2][0], got.arc) << c.name;
            t.run(SolarArcV2);
            EXPECT_EQ(t.state.ChartPositions[2][0], kFullCircle - got.arc) << c.name;
            EXPECT_EQ(t.state.ChartPositions[3][0], got.arc) << c.name;
        }
        t.state.DefaultCheckMPperYear = 1;
        t.run(Progression);
        // Holds before birth too, where the arc is stored as its complement: 1277911 stands for
        // 18089 backwards, so an MC at 36000 would come to 17911.
        EXPECT_EQ(t.state.ChartPositions[2][MC], (got.arc + t.state.ChartPositions[0][MC]) % kFullCircle) << c.name;
    }
}
