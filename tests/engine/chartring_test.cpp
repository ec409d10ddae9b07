/*
 * Checks how one chart ring is computed and captioned, with ring 0 as the birth chart and ring 1
 * as the transit chart. The tests fill a ChartView with form input, run ApplyChartPlace,
 * MidpointPass or CalcChart on it together with a ChartState, and compare both objects afterwards,
 * because a computation also rewrites boxes and flags in the view. Caption tests go through
 * Chart::show, which hands the RingChanges from CalcChart to ShowRingCaptions. Positions are in
 * arc-seconds, so a full circle is 1296000. Values such as 777 or 4242 are planted beforehand so
 * that an unwanted write shows up.
 */
#include "engine/chartring.h"
#include "shell/ringcaptions.h"

#include "engine/nametables.h"
#include "engine/timetext.h"

#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include <cmath>
#include <random>

using namespace engine;

namespace {

// Two built-in places: Bangkok and a row whose zone column is not 7.
std::vector<PlaceRow> TestPlaces() {
    // Row 0 is blank because a place index i reads row i + 1, so index 0 is Bangkok and index -1
    // lands on the blank row. In each row the zone text stands between latitude and longitude. Tak
    // comes after Tokyo here but before it by name, and the prefix test depends on that.
    return {PlaceRow{},
            PlaceRow{QStringLiteral("13N45"), QStringLiteral("100E31"), 13.75, QStringLiteral("7"), 100.5167,
                     QStringLiteral("Bangkok")},
            PlaceRow{QStringLiteral("35N41"), QStringLiteral("139E41"), 35.68, QStringLiteral("9"), 139.68,
                     QStringLiteral("Tokyo")},
            PlaceRow{QStringLiteral("16N53"), QStringLiteral("99E07"), 16.88, QStringLiteral("7"), 99.12,
                     QStringLiteral("Tak")}};
}

// Both rings start from the same readable input, noon on 1 January 2000 in Bangkok, so a test only
// sets what it varies. Changing these defaults shifts the expected captions and the swetest
// comparison.
struct Chart {
    ChartState state;
    ChartView view;
    Chart() {
        view.PlaceTable = TestPlaces();
        for (int ring : {0, 1}) {
            view.cboPlace[ring] = 0;
            view.cboPlaceText[ring] = QStringLiteral("Bangkok");
            view.DTPicker[ring] = PickerSerial(QDate(2000, 1, 1));
            view.txtTime[ring] = QStringLiteral("12:00:00");
        }
    }
    // Computes the ring and writes its captions as the main window does.
    RingChanges show(int ring) {
        // The computation has to come first: the captions are built from its results and from the
        // changes it returns. A place picked while writing the captions therefore counts only from
        // the next call on.
        RingChanges changes = CalcChart(state, view, ring);
        shell::ShowRingCaptions(state, view, changes);
        return changes;
    }
};

}  // namespace

TEST(ChartRing, PlaceOfTheRing) {
    struct Case {
        // The nine fields are name, latitude degrees, N or S, latitude minutes, longitude degrees,
        // E or W, longitude minutes, zone and daylight saving hours. In the DST case zone 1 plus 1
        // gives 2, and in the Lima case 12 degrees 3 minutes south gives -(12 + 3 / 60) = -12.05.
        const char* name; int index; std::array<const char*, 9> fields;
        double lat, lon, zone;
    };
    const std::array<const char*, 9> none{"", "", "", "", "", "", "", "", ""};
    const Case cases[] = {
        {"built-in", 0, none, 13.75, 100.5167, 7},
        {"zone column ignored", 1, none, 35.68, 139.68, 7},
        {"no selection reads the empty row", -1, none, 0, 0, 7},
        {"row past the table keeps the place", 50, none, -1, -1, 7},
        {"hand-typed, empty", 78, none, 13.75, 100 + 31 / 60.0, 7},
        {"hand-typed west south", 78, {"Lima", "12", "S", "3", "77", "W", "2", "-5", "0"}, -12.05,
         -(77 + 2 / 60.0), -5},
        {"whole degrees are rounded", 78, {"X", "13.6", "N", "0", "100.6", "E", "30", "7", "0"}, 14, 101.5, 7},
        {"hand-typed with DST", 78, {"X", "51", "N", "30", "0", "E", "7", "1", "1"}, 51.5, 7 / 60.0, 2},
        {"unreadable numbers keep the previous", 78, {"X", "a", "N", "30", "b", "E", "7", "z", "0"}, -1, -1, -3},
    };
    for (const auto& c : cases) {
        Chart t;
        // These starting values match no computed place, so finding them afterwards means the
        // value was kept. The row past the table keeps latitude and longitude but still sets the
        // zone to 7, while unreadable typed numbers keep the zone of -3 as well.
        t.state.ChartPlaceLatitude[1] = -1;
        t.state.ChartPlaceLongitude[1] = -1;
        t.state.ChartTimeZone[1] = -3;
        t.view.cboPlace[1] = c.index;
        t.view.cboPlaceText[1] = QStringLiteral("typed");
        for (int i = 0; i < 9; ++i) t.state.ChartPlaceFields[1][i] = QString::fromUtf8(c.fields[i]);
        ApplyChartPlace(t.state, t.view, 1);
        // The tolerance is tight enough to tell the two Bangkok longitudes apart: the table row
        // holds 100.5167, while the hand-typed default is 100 + 31 / 60 = 100.516667.
        EXPECT_NEAR(t.state.ChartPlaceLatitude[1], c.lat, 1e-9) << c.name;
        EXPECT_NEAR(t.state.ChartPlaceLongitude[1], c.lon, 1e-9) << c.name;
        EXPECT_DOUBLE_EQ(t.state.ChartTimeZone[1], c.zone) << c.name;
    }
    Chart t;
    // With index 78 and blank fields, the defaults are also written back into the fields. The name
    // comes from the text of the place box, and the rest spells out 13N45, 100E31, zone 7 and no
    // daylight saving.
    t.view.cboPlace[0] = 78;
    t.view.cboPlaceText[0] = QStringLiteral("บ้าน");
    ApplyChartPlace(t.state, t.view, 0);
    const QStringList expect{QStringLiteral("บ้าน"), "13", "N", "45", "100", "E", "31", "7", "0"};
    for (int i = 0; i < 9; ++i) EXPECT_EQ(t.state.ChartPlaceFields[0][i], expect[i]) << i;
}

TEST(ChartRing, MidpointPassTables) {
    ChartState state;
    ChartView view;
    // Harmonic 4 folds the circle into a dial of 1296000 / 4 = 324000 arc-seconds, or 90 degrees.
    // The Sun at 100 degrees lands at 10 on the dial, and stretching the dial back over the full
    // circle draws it at 10 * 4 = 40 degrees.
    state.DialHarmonic = 4;
    auto& pos = state.ChartPositions[0];
    pos.fill(0);
    pos[SU] = 100 * 3600;
    pos[MO] = kFullCircle;          // the ephemeris writes a planet at 0 degrees as 1296000
    pos[ME] = 350 * 3600;
    pos[VE] = 20 * 3600;
    state.MirrorPositions[0].fill(777);
    MidpointPass(state, view, 0);

    // The pass reduces the caller's own positions in place, not just its working values, so
    // 1296000 becomes 0 in the state.
    EXPECT_EQ(pos[MO], 0);
    EXPECT_EQ(state.MidpointTable[0][MO][MO], 0);
    EXPECT_EQ(state.DialPositions[0][SU], 10 * 3600);
    EXPECT_EQ(state.DialAngles[0][SU], 40 * 3600);
    // Half the plain sum of 350 and 20 is 185 degrees, on the far side of the circle. The nearer
    // midpoint lies opposite, at 5 degrees.
    EXPECT_EQ(state.MidpointTable[0][VE][ME], 5 * 3600) << "shorter arc across 0 Aries";
    for (int i = 0; i < kFactorCount; ++i) {
        EXPECT_EQ(state.MidpointTable[0][i][i], pos[i]) << i;
        EXPECT_LT(pos[i], kFullCircle);
        EXPECT_GE(pos[i], 0);
        for (int j = 0; j < kFactorCount; ++j)
            EXPECT_EQ(state.MidpointTable[0][i][j], state.MidpointTable[0][j][i]) << i << "," << j;
        EXPECT_EQ(state.MirrorPositions[0][i], 777) << "mirror off keeps the last values";
    }

    view.CheckBirthMirror[1] = true;
    MidpointPass(state, view, 0);
    // Mirrored, 100 degrees becomes 360 - 100 = 260. On the 90 degree dial that is 260 - 180 = 80,
    // drawn at 80 * 4 = 320 degrees.
    EXPECT_EQ(state.MirrorPositions[0][SU], 260 * 3600);
    EXPECT_EQ(state.MirrorDialPositions[0][SU], 80 * 3600);
    EXPECT_EQ(state.MirrorDialAngles[0][SU], 320 * 3600);

    // A harmonic that cannot fold leaves the dial tables as they were.
    state.DialHarmonic = 0;
    // A dial position of 5 differs from the 10 degrees a fold would give, so it survives only if
    // the dial step is skipped.
    state.DialPositions[0][SU] = 5;
    MidpointPass(state, view, 0);
    EXPECT_EQ(state.DialPositions[0][SU], 5);
    // No such ring: nothing changes.
    const auto midpoints = state.MidpointTable;
    const auto dial = state.DialPositions;
    MidpointPass(state, view, 9);
    EXPECT_EQ(state.MidpointTable, midpoints);
    EXPECT_EQ(state.DialPositions, dial);
}

// The pass's tables and reductions are those of the plain double midpoint of every
// pair taken in the pass's order, on rings with planets at 1296000 and the mirror on.
TEST(ChartRing, MidpointPassMatchesPlainMidpoints) {
    // The fixed seed makes each run draw the same rings, so a failing round number can be
    // reproduced.
    std::mt19937 gen(77);
    // Both ends are included, so 0 is never drawn but 1296000 can be. Every third round also
    // forces about a quarter of the positions to the full circle, since a random draw would hardly
    // ever hit it.
    std::uniform_int_distribution<int32_t> any(1, kFullCircle);
    for (int round = 0; round < 200; ++round) {
        ChartState state;
        ChartView view;
        view.CheckBirthMirror[1] = round % 2 == 1;
        state.DialHarmonic = 1 + round % 16;
        state.AxisType = round % 4;
        for (int ring : {0, 1}) {
            for (Angle& p : state.ChartPositions[ring]) p = round % 3 == 0 && any(gen) % 4 == 0 ? kFullCircle : any(gen);
            // The copy must be taken before the pass runs, while the positions are still
            // unreduced. It also carries the mirror values of earlier work, so with the mirror off
            // the comparison shows that the pass left them alone.
            ChartState plain = state;
            auto& pos = plain.ChartPositions[ring];
            for (int i = 0; i < kFactorCount; ++i) {
                // Nothing but these two calls touches the copied positions, so the later
                // comparison of ChartPositions holds only if they reduce a full circle in place.
                // That makes the order matter: each point is reflected before its own row of
                // midpoints is taken.
                if (view.CheckBirthMirror[1]) plain.MirrorPositions[ring][i] = ReflectPoint(plain, pos[i], ring);
                for (int j = i; j < kFactorCount; ++j)
                    plain.MidpointTable[ring][i][j] = plain.MidpointTable[ring][j][i] =
                        RoundHalfEven(Midpoint(pos[i], pos[j]));
            }
            MidpointPass(state, view, ring);
            ASSERT_EQ(state.MidpointTable[ring], plain.MidpointTable[ring]) << round;
            ASSERT_EQ(state.ChartPositions[ring], plain.ChartPositions[ring]) << round;
            ASSERT_EQ(state.MirrorPositions[ring], plain.MirrorPositions[ring]) << round;
        }
    }
}

TEST(ChartRing, PositionsAgreeWithSwetest) {
    const QString swetest = QStandardPaths::findExecutable(QStringLiteral("swetest"));
    if (swetest.isEmpty()) GTEST_SKIP() << "swetest not installed";
    Chart t;
    // The short time is completed to 12:00:00 in the box itself, and the computation uses that
    // same moment.
    t.view.txtTime[0] = QStringLiteral("12");      // 12:00 local, zone 7 = 05:00 UT
    CalcChart(t.state, t.view, 0);
    EXPECT_EQ(t.view.txtTime[0], QStringLiteral("12:00:00"));

    // swetest is asked for 05:00 universal time, which is noon at zone 7. It prints one bare
    // longitude in degrees per line, in the order of the digits after -p.
    QProcess p;
    p.start(swetest, {QStringLiteral("-b1.1.2000"), QStringLiteral("-ut5:00:00"), QStringLiteral("-p0123456789"),
                      QStringLiteral("-fl"), QStringLiteral("-head"), QStringLiteral("-true")});
    ASSERT_TRUE(p.waitForFinished(20000));
    const QStringList lines = QString::fromLatin1(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    ASSERT_GE(lines.size(), 10);
    // This list must follow swetest's body order, Sun to Pluto, because line i is compared with
    // factors[i]. Degrees are multiplied by 3600, and the match must be within one arc-second.
    const int factors[10] = {SU, MO, ME, VE, MA, JU, SA, UR, NE, PL};
    for (int i = 0; i < 10; ++i) {
        const double expect = lines[i].trimmed().toDouble() * 3600.0;
        EXPECT_NEAR(t.state.ChartPositions[0][factors[i]], expect, 1.0) << "factor " << factors[i];
    }
    EXPECT_EQ(t.state.ChartPositions[0][AR], 0);
}

TEST(ChartRing, LabelsOfARing) {
    Chart t;
    t.view.txtName = QStringLiteral("สมชาย");
    // The captions show the Buddhist year, 2000 + 543 = 2543. A built-in place is written with its
    // latitude first and its zone text last.
    t.show(0);
    // 1 January 2000 was a Saturday.
    EXPECT_EQ(t.view.lblShowData[0],
              Names().ThaiDayAbbrevs[7] + QStringLiteral(" 01/01/2543 12:00:00\nBangkok\n13N45,100E31,7"));
    EXPECT_EQ(t.view.lblShow[0], QStringLiteral("สมชาย"));
    EXPECT_FALSE(t.view.lblPersessionVisible[0]);

    // Old Thai year: the date carries its bracket and the time follows at once, cut to hh:mm.
    t.view.DTPicker[1] = PickerSerial(QDate(1930, 2, 10));
    t.view.cboPlace[1] = 78;
    t.view.cboPlaceText[1] = QStringLiteral("Home");
    t.state.Persession = 1;
    t.show(1);
    EXPECT_TRUE(t.view.lblShowData[1].contains(QStringLiteral("10/02/2472(73)12:00\nHome\n100E31,13N45,7,0")))
        << t.view.lblShowData[1].toStdString();
    EXPECT_TRUE(t.view.lblPersessionVisible[1]);
    EXPECT_TRUE(t.view.lblPersession[1].startsWith(QStringLiteral("Lahiri 22:")))
        << t.view.lblPersession[1].toStdString();

    t.view.txtName.clear();
    t.show(0);
    EXPECT_EQ(t.view.lblShow[0], QStringLiteral("ดวงกำเนิด"));
}

TEST(ChartRing, EmptyPlaceSelectionPicksByPrefix) {
    // The first match by name, letter case ignored, whatever the row order.
    struct Case { const char* typed; int index; };
    // "T" matches both Tokyo and Tak and picks Tak, the first by name, at index 2. "%" must match
    // nothing, so it is taken as a plain character and not as a wildcard.
    const Case cases[] = {{"T", 2}, {"tok", 1}, {"B", 0}, {"Z", -1}, {"%", -1}};
    for (const auto& c : cases) {
        Chart t;
        t.view.cboPlace[0] = -1;
        t.view.cboPlaceText[0] = QString::fromUtf8(c.typed);
        t.show(0);
        EXPECT_EQ(t.view.cboPlace[0], c.index) << c.typed;
    }

    Chart t;
    t.view.cboPlace[1] = -1;
    t.view.cboPlaceText[1] = QStringLiteral("Tok");
    t.show(1);
    // The first call computes with index -1, the blank row at latitude 0, and only then do the
    // captions select Tokyo. State and caption therefore disagree until the second call.
    EXPECT_EQ(t.state.ChartPlaceLatitude[1], 0) << "this computation read the empty row";
    EXPECT_EQ(t.view.cboPlace[1], 1);
    EXPECT_TRUE(t.view.lblShowData[1].endsWith(QStringLiteral("Tokyo\n35N41,139E41,9")));
    t.show(1);
    EXPECT_DOUBLE_EQ(t.state.ChartPlaceLatitude[1], 35.68) << "the next one uses the selection";
}

TEST(ChartRing, GlyphsAndFlags) {
    Chart t;
    t.view.CheckMirror = true;
    t.view.MirrorGlyphCount = 5;
    t.view.imgStarV[SU] = true;
    t.view.lblShowStarAnalysis.fill(true);
    t.view.lblShowStarUraT.fill(true);
    CalcChart(t.state, t.view, 1);
    EXPECT_TRUE(t.view.RingGlyphsShown[1]);
    EXPECT_TRUE(t.view.imgStarT[SU]);
    EXPECT_FALSE(t.view.imgStarT[CU]) << "hypothetical planets stay hidden";
    EXPECT_TRUE(t.view.imgStarT[Vx]) << "the picker form hides 14..21 only";
    EXPECT_TRUE(t.view.imgStarUraT[6]);
    EXPECT_TRUE(t.view.imgStarTM[5]);
    EXPECT_FALSE(t.view.imgStarTM[6]);
    EXPECT_TRUE(t.view.imgStarVM[SU]);
    EXPECT_FALSE(t.view.lblShowStarAnalysis[0]);
    EXPECT_FALSE(t.view.lblShowStarUraT[0]);

    // The second computation does not show the glyphs again.
    t.view.imgStarT[SU] = false;
    CalcChart(t.state, t.view, 1);
    EXPECT_FALSE(t.view.imgStarT[SU]);

    // Busy with a new chart: nothing is computed.
    t.view.ChartResetBusy = true;
    // A computation would complete this short time in the box, so an unchanged "3" shows that
    // CalcChart returned before reading it.
    t.view.txtTime[1] = QStringLiteral("3");
    CalcChart(t.state, t.view, 1);
    EXPECT_EQ(t.view.txtTime[1], QStringLiteral("3"));
    // Not a moment ring: nothing is computed.
    t.view.ChartResetBusy = false;
    const auto positions = t.state.ChartPositions;
    CalcChart(t.state, t.view, 4);
    EXPECT_EQ(t.state.ChartPositions, positions);
}

TEST(ChartRing, ComputedRingIsMarkedStale) {
    Chart t;
    for (int ring : {0, 1}) {
        const RingChanges changes = CalcChart(t.state, t.view, ring);
        EXPECT_EQ(changes.ring, ring);
        EXPECT_TRUE(changes.stale) << ring;
    }
    // Nothing computed, nothing stale.
    EXPECT_FALSE(CalcChart(t.state, t.view, 4).stale);
    // Ring 0 was reported stale above with the same input, so the different answer here comes from
    // the busy flag alone.
    t.view.ChartResetBusy = true;
    EXPECT_FALSE(CalcChart(t.state, t.view, 0).stale);
}

TEST(ChartRing, TypedDateForm) {
    Chart t;
    t.view.TypedDateMode = true;
    // In the typed form ring 1 reads boxes 3 and ring 0 reads boxes 2. The year is Buddhist: 2125
    // - 543 = 1582, and 10 October 1582 falls in the days dropped by the calendar reform, so the
    // date moves to the 15th and the box is rewritten.
    t.view.txtDate[3] = QStringLiteral("10/10/2125");
    t.view.txtTime[3] = QStringLiteral("12");
    // The caption already ends in a bracketed date, which has to be replaced along with the space
    // before it.
    t.view.lblShow[1] = QStringLiteral("ทินวรรษ (01/01/1500 JC)");
    t.view.chkTransNeptune = false;
    t.show(1);
    EXPECT_EQ(t.view.txtDate[3], QStringLiteral("15/10/2125"));
    EXPECT_EQ(t.state.ChartYear[1], 1582);
    EXPECT_EQ(t.state.ChartDay[1], 15);
    EXPECT_EQ(t.view.lblShow[1], QStringLiteral("ทินวรรษ(15/10/1582 GC)"));
    EXPECT_FALSE(t.view.imgStarT[Vx]) << "the typed form hides the Vertex too";
    // 15 October 1582 12:00 at zone 7 is JD 2299160.70833 (UT 05:00), a Friday.
    EXPECT_EQ(t.view.lblPersession[3], QStringLiteral("2299160.70833,1"));
    EXPECT_EQ(t.view.lblShowData[1], QStringLiteral("Fr 15/10/2125 12:00\nBangkok\n13N45,100E31,7"));

    // A repeated computation replaces the era instead of piling it up.
    t.view.lblShow[1] = QStringLiteral("ดวงจร");
    t.show(1);
    t.show(1);
    EXPECT_EQ(t.view.lblShow[1], QStringLiteral("ดวงจร(15/10/1582 GC)"));

    t.view.txtName.clear();
    // Buddhist year 1 is 1 - 543 = -542 in astronomical counting. As year 0 is 1 BC there, -542 is
    // captioned as 543 BC, in the Julian calendar.
    t.view.txtDate[2] = QStringLiteral("1/1/1");
    t.show(0);
    EXPECT_EQ(t.view.lblShow[0], QStringLiteral("ดวงกำเนิด (01/01/543 BC JC)"));
}

TEST(ChartRing, HouseSystemOutsideTheListKeepsTheCusps) {
    Chart t;
    // No real cusps are expected to equal 4242, so the value stays only while the house step is
    // skipped. The valid index 0 at the end shows that the same check does notice a write.
    t.state.HouseCusps[0].fill(4242);
    for (int index : {-1, 99}) {
        t.view.cboHouseSystem = index;
        CalcChart(t.state, t.view, 0);
        EXPECT_EQ(t.state.HouseCusps[0][1], 4242) << index;
        EXPECT_NE(t.state.ChartPositions[0][SU], 0) << "the rest of the ring is still computed";
    }
    t.view.cboHouseSystem = 0;
    CalcChart(t.state, t.view, 0);
    EXPECT_NE(t.state.HouseCusps[0][1], 4242);
}

TEST(ChartRing, RecomputesTheVisibleMarkersOfTheRing) {
    // Each picture is a pair of ring and marker number, listed in ascending order, and only
    // markers of the computed ring may appear. The free-style points belong to no ring, so the
    // same two are expected in each case.
    struct Case { int ring; bool typed; std::vector<std::pair<int, int>> pictures; std::vector<int> freestyle; };
    // Radix markers 0 and 2 and transit marker 1 are shown, free-style points 3 and 17.
    const Case cases[] = {
        {0, false, {{0, 0}, {0, 2}}, {3, 17}},
        {1, false, {{1, 1}}, {3, 17}},
        {1, true, {{1, 1}}, {3, 17}},   // the typed form keeps the free-style points current too
    };
    for (const auto& c : cases) {
        Chart t;
        t.view.TypedDateMode = c.typed;
        // Both typed boxes get a readable date, 1 January 2000 in Buddhist years, so the typed
        // case computes whichever ring it names.
        t.view.txtDate[2] = t.view.txtDate[3] = QStringLiteral("1/1/2543");
        t.view.imgStarUra = {true, false, true};
        t.view.imgStarUraT = {false, true, false, false, false, false, false};
        t.view.imgStarFreestyle[3] = t.view.imgStarFreestyle[17] = true;
        const RingChanges changes = CalcChart(t.state, t.view, c.ring);
        EXPECT_EQ(changes.composedPoints, c.pictures) << c.ring << " typed " << c.typed;
        EXPECT_EQ(changes.freestylePoints, c.freestyle) << c.ring << " typed " << c.typed;
    }
}
