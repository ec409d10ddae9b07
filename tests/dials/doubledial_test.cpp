// The double dial's record: the ring table per ring, option and dial size, the lock,
// the arc readouts and the option cascade. Expected values are worked by hand from
// a small chart pair (natal Sun at 50 degrees, an arc of 30 degrees, the pointer at 10).
#include "dials/doubledial.h"

#include "engine/chartring.h"
#include "engine/chartview.h"
#include "engine/texts.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QProcess>
#include <QStandardPaths>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

using namespace dials::doubledial;

namespace {

// Turns degrees into arc seconds, the unit of the ring table: D(1) is 3600 and D(360) is 1296000.
constexpr Angle D(double degrees) { return static_cast<Angle>(degrees * 3600); }

// Owns the chart, the view and the dial record of one test. The pointer is held twice in the
// record: PointerSeconds shifts the mirrored rings, by 2P = 20 degrees here, while
// PointerInSpanText reads PointerDegrees.
struct Fixture {
    std::unique_ptr<engine::ChartState> chart = std::make_unique<engine::ChartState>();
    engine::ChartView view;
    DoubleDialRecord d;
    Fixture() {
        // Natal: factor 0 the Aries point, 3 at 50, 4 at exactly 360; transit 3 at 100.
        chart->ChartPositions[0][3] = D(50);
        chart->ChartPositions[0][4] = 1296000;
        chart->ChartPositions[1][3] = D(100);
        chart->ChartPositions[1][5] = D(200);
        chart->ChartPositions[2][0] = D(30);   // the directing arc
        view.DTPicker = {100, 200};
        view.txtTime = {QStringLiteral("06:00"), QStringLiteral("12:00")};
        view.cboPlace = {3, 3};
        view.lblShow = {QStringLiteral("natal"), QStringLiteral("transit"), {}, {}};
        InitDialTables(d);
        d.PointerSeconds = D(10);
        d.PointerDegrees = 10;
    }
    // Options, pointer and manual arc must be in the record before this call, because the ring
    // table is worked out from them here.
    void Load() { LoadDialData(d, *chart, view); }
};

// Logs each step the option code asks for and carries none of them out. A refresh is both logged
// and counted, so a test that starts afresh has to reset both.
struct Steps : DialOptionSteps {
    std::vector<std::string> calls;
    int refreshes = 0;
    void ComputeRingLayout() override { calls.push_back("layout"); }
    void RefreshDial() override { calls.push_back("refresh"); ++refreshes; }
    void SetDialColours() override { calls.push_back("colours"); }
    void PressMainToolbar2(int b) override { calls.push_back("toolbar2:" + std::to_string(b)); }
};

// Sets the box before calling the handler, which finds the new state already in the record and may
// take it back. Tests therefore read CheckCircle again afterwards.
void Tick(Fixture& f, Steps& s, int i, bool v = true) {
    f.d.CheckCircle[i] = v;
    CheckCircleClick(f.d, i, f.view, s);
}

}  // namespace

TEST(DoubleDialRings, PositionsPerRingAndOption) {
    Fixture f;
    // Written straight into the record, not through Tick: the click handler would untick 2 when 8
    // is ticked, and the ring table is wanted with both.
    f.d.CheckCircle[2] = f.d.CheckCircle[5] = f.d.CheckCircle[10] = f.d.CheckCircle[8] = true;
    f.d.ManualArc = -D(10);
    f.Load();
    // With 2P = 20 and an arc of 30: ring 0 is 360 - 50 = 310, ring 2 is 310 + 20 = 330, and ring
    // 4 is 20 - (50 + 30) = -60, brought onto the circle as 300. Ring 10 reflects the other chart,
    // 360 - 100 = 260, and adds 20.
    struct Case { int ring, factor; double degrees; const char* why; } cases[] = {
        {1, 3, 50, "outer chart"},
        {0, 3, 310, "reflected"},
        {2, 3, 330, "reflected + 2P"},
        {3, 3, 70, "outer + 2P"},
        {5, 3, 80, "natal + arc"},
        {5, 0, 30, "directed Aries point is the arc"},
        {6, 3, 50, "base of ring 5"},
        {7, 3, 310, "base of ring 4"},
        {4, 3, 300, "2P - (x + arc)"},
        {9, 3, 100, "other chart"},
        {8, 3, 260, "other reflected"},
        {10, 3, 280, "other reflected + 2P"},
        {11, 0, 350, "reflected + negative manual arc, on the circle"},
        {12, 3, 40, "outer + negative manual arc"},
        {13, 3, 50, "360 ring"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(f.d.RingPositions[c.ring][c.factor], D(c.degrees)) << "ring " << c.ring << ": " << c.why;
    EXPECT_EQ(f.d.MirrorArcOffset, D(340));   // 10 - 30, plus 360
    EXPECT_EQ(f.d.DialCharts[3][3], D(20));   // natal less the arc
}

TEST(DoubleDialRings, AlternativeRingsByOption) {
    Fixture f;
    // Starts from no option at all, so that the five set next are the whole choice. With them
    // rings 3 and 4 both show 50 - 30 = 20, where the test above has 70 and 300.
    f.d.CheckCircle = {};
    f.d.CheckCircle[2] = f.d.CheckCircle[4] = f.d.CheckCircle[5] = f.d.CheckCircle[6] = f.d.CheckCircle[7] = true;
    f.Load();
    EXPECT_EQ(f.d.RingPositions[3][3], D(20));   // chart 0 less the arc
    EXPECT_EQ(f.d.RingPositions[4][3], D(20));
    EXPECT_EQ(f.d.RingPositions[10][3], D(260));   // unmirrored

    // Transit outside: the other chart is the natal one.
    Fixture t;
    // The second choice puts the transit chart outside, so rings 1 and 9 change places and ring 0
    // now reflects the transit Sun: 360 - 100 = 260.
    t.d.OptStarType = {false, true};
    t.d.CheckCircle[5] = true;
    t.Load();
    EXPECT_EQ(t.d.OuterChart, 1);
    EXPECT_EQ(t.d.RingPositions[1][3], D(100));
    EXPECT_EQ(t.d.RingPositions[9][3], D(50));
    EXPECT_EQ(t.d.RingPositions[0][3], D(260));
}

TEST(DoubleDialRings, ReflectionAcrossTheCancerAxis) {
    Fixture f;
    // Axis type 1 adds half a circle to the reflection. 310 + 180 = 490 comes back as 130, and
    // ring 2 adds 2P to that, giving 150.
    f.chart->AxisType = 1;
    f.Load();
    EXPECT_EQ(f.d.RingPositions[0][3], D(130));   // 310 + 180
    EXPECT_EQ(f.d.RingPositions[2][3], D(150));
}

TEST(DoubleDialRings, FoldAndDrawingAnglePerSize) {
    // The size is a position in the list, not the harmonic itself. A position is folded by the
    // dial's span and then multiplied by the harmonic to fill the circle: for "48 = 7:30", 50
    // leaves 5 after six spans of 7.5, and 5 x 48 = 240.
    struct Case { int size; int factor; double folded, angle; } cases[] = {
        {2, 3, 5, 40},       // "8 = 45": 50 is drawn at (50 - 45) x 8
        {2, 4, 0, 0},        // 1296000 folds to 0
        {0, 3, 50, 50},      // "1 = 360": unchanged
        {0, 4, 0, 0},
        {1, 3, 50, 200},     // "4 = 90"
        {3, 3, 5, 80},       // "16 = 22:30": 50 - 45
        {5, 3, 50, 150},     // "3 = 120"
        {7, 3, 5, 240},      // "48 = 7:30": 50 - 45
    };
    for (const Case& c : cases) {
        Fixture f;
        f.d.cboHarmonic = c.size;
        f.Load();
        EXPECT_EQ(f.d.RingFolded[1][c.factor], D(c.folded)) << "size " << c.size;
        EXPECT_EQ(f.d.RingAngles[1][c.factor], D(c.angle)) << "size " << c.size;
        // The 360 ring is never folded.
        EXPECT_EQ(f.d.RingAngles[13][3], D(50));
    }
}

TEST(DoubleDialRings, LockedDialKeepsItsChartsWhileThePointerMovesTheMirroredRings) {
    Fixture f;
    f.d.CheckCircle[2] = f.d.CheckCircle[3] = f.d.CheckCircle[5] = true;
    f.Load();
    // The lock is set after a first load, which has captured the charts to be kept. Every
    // main-window value changed below differs from the captured one, so a value that leaked
    // through the lock would show up in the rings or the title.
    f.d.Locked = true;
    f.chart->ChartPositions[0][3] = D(60);
    f.chart->ChartPositions[1][3] = D(120);
    f.chart->ChartPositions[2][0] = D(1);
    f.view.lblShow[0] = QStringLiteral("other");
    // The pointer belongs to the dial and is not frozen by the lock: 2P goes from 20 to 40, and
    // the mirrored rings must follow although their base positions stay.
    f.d.PointerSeconds = D(20);
    f.Load();
    EXPECT_EQ(f.d.RingPositions[1][3], D(50));
    EXPECT_EQ(f.d.RingPositions[9][3], D(100));
    EXPECT_EQ(f.d.RingPositions[5][3], D(80));
    EXPECT_EQ(f.d.lblShow[0], QStringLiteral("natal"));
    EXPECT_EQ(f.d.RingPositions[2][3], D(350));   // 310 + 40
    EXPECT_EQ(f.d.RingPositions[3][3], D(90));    // 50 + 40
    EXPECT_EQ(f.d.RingPositions[4][3], D(320));   // 40 - 80
    EXPECT_EQ(f.d.RingPositions[10][3], D(300));  // 260 + 40

    f.d.Locked = false;
    // The first load after unlocking takes the main window's positions and titles again.
    f.Load();
    EXPECT_EQ(f.d.RingPositions[1][3], D(60));
    EXPECT_EQ(f.d.lblShow[0], QStringLiteral("other"));
}

TEST(DoubleDialReadouts, ArcTexts) {
    Fixture f;
    f.d.CheckCircle[10] = true;
    // With option 10 the readout is the manual arc modulo 22.5 degrees, followed by three further
    // steps of 22.5: 3, 25.5, 48 and 70.5.
    f.d.ManualArc = D(3);
    f.Load();
    EXPECT_EQ(SolarArcReadout(f.d), QStringLiteral("SolarArc=3:00,25:30,48:00,70:30"));
    f.d.ManualArc = -D(3);   // 357 on the circle: 357 mod 22.5 = 19.5
    f.Load();
    EXPECT_EQ(SolarArcReadout(f.d), QStringLiteral("SolarArc=19:30,42:00,64:30,87:00"));

    Fixture g;
    g.d.CheckCircle[2] = true;
    g.Load();
    EXPECT_EQ(SolarArcReadout(g.d), QStringLiteral("Solar Arc = 30:00:00"));
    // There is no new load before the check: the readout looks at the options at the moment it is
    // called.
    g.d.CheckCircle[2] = false;
    EXPECT_TRUE(SolarArcReadout(g.d).isEmpty());

    // The other chart alone computes no directed ring, yet reads the dial's own arc,
    // not what ring 5 held from an earlier redraw.
    Fixture h;
    h.d.CheckCircle[5] = true;
    // A stale value of 7 degrees is planted where the directed Aries point would stand; the
    // readout must still say 30.
    h.d.RingPositions[5][0] = D(7);
    h.Load();
    EXPECT_EQ(SolarArcReadout(h.d), QStringLiteral("Solar Arc = 30:00:00"));

    g.d.PointerDegrees = 50;   // within the 45-degree span
    EXPECT_EQ(PointerInSpanText(g.d), QStringLiteral("5:00"));
}

TEST(DoubleDialCharts, MatchingTheMainWindow) {
    Fixture f;
    f.Load();
    EXPECT_FALSE(ChartsEqual(f.d));
    EXPECT_TRUE(ChartMatchesMain(f.d, f.view, 0));
    // Moves the transit chart's place alone. The chart test includes the place, so chart 1 stops
    // matching while chart 0 is unaffected.
    f.view.cboPlace[1] = 4;
    EXPECT_TRUE(ChartMatchesMain(f.d, f.view, 0));
    EXPECT_FALSE(ChartMatchesMain(f.d, f.view, 1));
    EXPECT_FALSE(ChartMatchesMain(f.d, f.view, 2));
    // The outer chart compares date and time, not the place.
    f.d.OptStarType = {false, true};
    f.Load();
    f.d.Locked = true;
    f.view.cboPlace[1] = 5;
    EXPECT_TRUE(OuterChartMatchesMain(f.d, f.view));
    f.view.txtTime[1] = QStringLiteral("13:00");
    EXPECT_FALSE(OuterChartMatchesMain(f.d, f.view));
}

TEST(DoubleDialOptions, TickingEightUnticksTwoWhichRedrawsOnceMore) {
    Fixture f;
    Steps s;
    Tick(f, s, 2);
    EXPECT_TRUE(f.d.lblSolarArcVisible);
    s.calls.clear();
    Tick(f, s, 8);
    EXPECT_FALSE(f.d.CheckCircle[2]);
    EXPECT_TRUE(f.d.CheckCircle[8]);
    EXPECT_TRUE(f.d.lblSolarArcVisible);
    // Two pairs of steps, because unticking 2 runs that box's own click inside the click of 8. The
    // arc label must still be visible once both have finished.
    EXPECT_EQ(s.calls, (std::vector<std::string>{"layout", "refresh", "layout", "refresh"}));

    // Ticking 2 then unticks 8 inside its own steps.
    Tick(f, s, 2);
    EXPECT_TRUE(f.d.CheckCircle[2]);
    EXPECT_FALSE(f.d.CheckCircle[8]);
}

TEST(DoubleDialOptions, FourAndTwelveExcludeEachOther) {
    Fixture f;
    Steps s;
    Tick(f, s, 12);
    Tick(f, s, 4);
    EXPECT_FALSE(f.d.CheckCircle[12]);
    // The colour follows box 4, also when the click of 12 is what clears that box.
    EXPECT_EQ(f.d.imgStarVMColour, kColourArcGreen);
    Tick(f, s, 12);
    EXPECT_FALSE(f.d.CheckCircle[4]);
    EXPECT_EQ(f.d.imgStarVMColour, kColourArcGrey);
}

TEST(DoubleDialOptions, SevenRefusedOnTransitOuterChart) {
    Fixture f;
    Steps s;
    Tick(f, s, 7);
    EXPECT_TRUE(f.d.CheckCircle[7]);
    EXPECT_EQ(f.d.imgStarV2Colour, kColourV2Green);

    // Switching to transit unticks 7 and presses the transit button.
    s.calls.clear();
    OptStarTypeClick(f.d, 1, f.view, s);
    EXPECT_FALSE(f.d.CheckCircle[7]);
    EXPECT_EQ(f.d.imgStarV2Colour, kColourV2Grey);
    EXPECT_EQ(s.calls.back(), "refresh");
    EXPECT_NE(std::find(s.calls.begin(), s.calls.end(), "toolbar2:3"), s.calls.end());

    s.calls.clear();
    s.refreshes = 0;
    // With transit outside the handler takes the tick back and returns without a redraw.
    Tick(f, s, 7);
    EXPECT_FALSE(f.d.CheckCircle[7]);
    EXPECT_EQ(s.refreshes, 0);
}

TEST(DoubleDialOptions, FiveRefusedWithoutASecondChart) {
    Fixture f;
    f.view.DTPicker = {100, 100};
    f.view.txtTime = {QStringLiteral("06:00"), QStringLiteral("06:00")};
    f.Load();
    Steps s;
    Tick(f, s, 5);
    EXPECT_FALSE(f.d.CheckCircle[5]);
    EXPECT_EQ(s.refreshes, 0);

    // The main window has moved on since the capture: the dial's charts are a pair.
    f.view.txtTime[1] = QStringLiteral("07:00");
    // Nothing is loaded in between, so the two captured charts are still equal. The tick is
    // accepted because the dial no longer agrees with the main window.
    Tick(f, s, 5);
    EXPECT_TRUE(f.d.CheckCircle[5]);
    EXPECT_TRUE(f.d.ProPointVisible[1] && f.d.ProPointVisible[4]);
    EXPECT_EQ(AgeLabelText(f.d), QStringLiteral("วงนอกเป็นดวงจร"));
    EXPECT_TRUE(f.d.lblSolarArcVisible);
    Tick(f, s, 5, false);
    EXPECT_FALSE(f.d.ProPointVisible[1]);
}

TEST(DoubleDialOptions, FactorsSizeAndOutOfRange) {
    Fixture f;
    Steps s;
    f.d.CheckActiveStar = false;
    CheckActiveStarClick(f.d, s);
    // LastFactor is the highest factor in use: 13 with the active stars off, 22 with them and the
    // vertex on, and 21 in the opening state.
    EXPECT_EQ(f.d.LastFactor, 13);
    f.d.CheckActiveStar = true;
    f.d.VertexShown = true;
    CheckActiveStarClick(f.d, s);
    EXPECT_EQ(f.d.LastFactor, 22);

    f.d.ReplayKey = 52;
    // Position 8 is past the end of the list, so neither the size nor the replay key may change; a
    // valid choice sets the key back to 0.
    SelectDialSize(f.d, 8, s);
    EXPECT_EQ(f.d.cboHarmonic, 2);
    EXPECT_EQ(f.d.ReplayKey, 52);
    SelectDialSize(f.d, 0, s);
    EXPECT_EQ(f.d.cboHarmonic, 0);
    EXPECT_EQ(f.d.ReplayKey, 0);

    s.calls.clear();
    CheckCircleClick(f.d, 16, f.view, s);
    SetCheckCircle(f.d, -1, true, f.view, s);
    EXPECT_TRUE(s.calls.empty());
}

TEST(DoubleDialTables, OpeningState) {
    DoubleDialRecord d;
    InitDialTables(d);
    EXPECT_EQ(d.cboHarmonicItems[d.cboHarmonic], QStringLiteral("8 = 45"));
    EXPECT_EQ(d.cboHarmonicItems[3], QStringLiteral("16 = 22:30"));
    EXPECT_EQ(d.ProPointLabels[3], QStringLiteral("SolarDay"));
    EXPECT_EQ(d.LastFactor, 21);
    EXPECT_EQ(DialSpanSeconds(d), 162000);
    EXPECT_EQ(d.RingGlyphTexts[3], QString(QChar(0xF0C1)));   // the Sun, code 193
    EXPECT_EQ(d.RingGlyphTexts[22], QStringLiteral("V"));
    d.InstanceDigit = QStringLiteral("1");
    EXPECT_EQ(DialCaption(d), QStringLiteral("1 : จานคำนวณ 2 ชั้น (Double Layer Dial)  ::  H8 = 45 องศา "));
    EXPECT_EQ(HarmonicLabelText(d), QStringLiteral("จานคำนวณ 2 ชั้น H8 = 45 องศา "));
    // The caption already ends in a space and the suffix brings its own, which is why two stand
    // before the bracket.
    d.LockedSuffix = QStringLiteral(" (Locked)");
    EXPECT_TRUE(DialCaption(d).endsWith(QStringLiteral("องศา  (Locked)")));
    // Typed degrees are reduced into the circle, -10 becoming 350, and text that is no number
    // gives an empty result.
    EXPECT_EQ(ReadDialDegrees(QStringLiteral("-10")), D(350));
    EXPECT_FALSE(ReadDialDegrees(QStringLiteral("x")).has_value());
}

// A computed chart against Debian's swetest: ring 1 holds the chart's Sun and Moon,
// ring 5 those plus the arc, ring 0 their reflections.
TEST(DoubleDialRings, ComputedChartAgreesWithSwetest) {
    // The swetest program has to be on the path; without it the test fails and is not skipped.
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("swetest")).isEmpty());
    QProcess p;
    // Planets 0 and 1 are the Sun and the Moon. The format prints the decimal longitude alone and
    // the header is switched off, so each output line is one plain number.
    p.start(QStringLiteral("swetest"), {QStringLiteral("-b17.5.1990"), QStringLiteral("-ut3:30:00"),
                                        QStringLiteral("-p01"), QStringLiteral("-fl"), QStringLiteral("-head"), QStringLiteral("-true")});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QStringList lines = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_GE(lines.size(), 2);
    const double sun = lines[0].trimmed().toDouble(), moon = lines[1].trimmed().toDouble();

    // Birth 17 May 1990 10:30 at Bangkok (zone 7): 03:30 UT.
    auto chart = std::make_unique<engine::ChartState>();
    engine::ChartView view;
    // The blank row 0 pushes Bangkok to row 1, which list position 0 must reach: 10:30 becomes
    // 03:30 UT through that row's zone 7.
    view.PlaceTable = {engine::PlaceRow{}, engine::PlaceRow{QStringLiteral("13N45"), QStringLiteral("100E31"), 13.75,
                                                            QStringLiteral("7"), 100.5167, QStringLiteral("Bangkok")}};
    view.cboPlace = {0, 0};
    view.DTPicker = {engine::PickerSerial(QDate(1990, 5, 17)), engine::PickerSerial(QDate(2020, 1, 1))};
    view.txtTime = {QStringLiteral("10:30:00"), QStringLiteral("10:30:00"), {}, {}};
    engine::CalcChart(*chart, view, 0);
    engine::CalcChart(*chart, view, 1);
    // Written after both calculations, so that the arc is exactly 30 degrees whatever they left
    // there.
    chart->ChartPositions[2][0] = D(30);

    DoubleDialRecord d;
    InitDialTables(d);
    d.CheckCircle[2] = true;
    LoadDialData(d, *chart, view);
    // Compares on the circle to within one arc second. Adding 720 keeps the argument of fmod
    // positive even when the expected value is above 360 or the two lie on either side of 0: 5
    // against 365 gives 360, hence a difference of 0.
    auto near = [](Angle got, double degrees) {
        double diff = std::fmod(got / 3600.0 - degrees + 720.0, 360.0);
        if (diff > 180) diff -= 360;
        return std::abs(diff) * 3600 <= 1.0;
    };
    struct Case { int ring, factor; double expected; } cases[] = {
        {1, 3, sun}, {1, 4, moon}, {5, 3, sun + 30}, {5, 4, moon + 30}, {0, 3, 360 - sun}, {0, 4, 360 - moon},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(near(d.RingPositions[c.ring][c.factor], c.expected))
            << "ring " << c.ring << " factor " << c.factor << ": " << d.RingPositions[c.ring][c.factor] / 3600.0
            << " against " << c.expected;
}
