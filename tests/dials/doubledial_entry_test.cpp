// The double dial's keys, typed boxes and header labels. Expected values are worked
// by hand: -10 degrees is 350:00 (1260000"), 50 degrees on the 45-degree dial
// reduces to 5 degrees (18000"), the main chart's arc is 30 degrees (108000").
#include "dials/doubledial_entry.h"

#include "engine/chartstate.h"

#include <gtest/gtest.h>

#include <memory>

using namespace dials::doubledial;

namespace {

using Box = EntryEffects::Box;

// Degrees to arc seconds: D(30) is 108000. The cast truncates rather than rounds, which costs
// nothing for the whole degrees passed here; a fraction whose product falls just under a whole
// second would come out one second short.
constexpr Angle D(double degrees) { return static_cast<Angle>(degrees * 3600); }

// The caption is built last because it shows both the instance digit and the dial size; the tests
// compare later captions against this one.
DoubleDialRecord OpenedRecord() {
    DoubleDialRecord d;
    InitDialTables(d);   // the "8 = 45" dial, H 8
    d.InstanceDigit = QStringLiteral("1");
    d.Caption = DialCaption(d);
    return d;
}

}  // namespace

// Key 112 is F1. The flag, the suffix and the caption have to change together: the redraw builds
// the caption anew through DialCaption, so a suffix held only in the caption would be lost there.
TEST(DoubleDialEntryKeys, F1LocksAndUnlocksWithTheCaptionSuffix) {
    DoubleDialRecord d = OpenedRecord();
    const QString open = QStringLiteral("1 : จานคำนวณ 2 ชั้น (Double Layer Dial)  ::  H8 = 45 องศา ");
    ASSERT_EQ(d.Caption, open);

    const EntryEffects e = DialKeyDown(d, 112, 0);
    EXPECT_TRUE(d.Locked);
    EXPECT_EQ(d.LockedSuffix, QStringLiteral(" (Locked)"));
    EXPECT_EQ(d.Caption, open + QStringLiteral(" (Locked)"));
    EXPECT_EQ(DialCaption(d), d.Caption) << "the next redraw writes the same caption";
    EXPECT_FALSE(e.refresh) << "the lock itself does not redraw";
    EXPECT_FALSE(e.ignored);
    EXPECT_EQ(d.ReplayKey, 112);

    // Releasing removes every suffix the caption holds.
    d.Caption += QStringLiteral(" (Locked)");
    DialKeyDown(d, 112, 0);
    EXPECT_FALSE(d.Locked);
    EXPECT_TRUE(d.LockedSuffix.isEmpty());
    EXPECT_EQ(d.Caption, open);
}

// Key 50 is the 2 of the top row, and each press flips VertexShown. One record runs through all
// the steps, so their order matters: the vertex column alternates because the state carries over.
// With the vertex shown the last factor is 22 whatever the active-star box says; without it the
// box decides between 21 and 13.
TEST(DoubleDialEntryKeys, VertexKeySetsTheLastFactor) {
    DoubleDialRecord d = OpenedRecord();
    ASSERT_TRUE(d.CheckActiveStar);
    struct Step { bool activeStar; bool vertex; int lastFactor; } steps[] = {
        {true, true, 22}, {true, false, 21}, {false, true, 22}, {false, false, 13},
    };
    for (const auto& s : steps) {
        d.CheckActiveStar = s.activeStar;
        const EntryEffects e = DialKeyDown(d, 50, 0);
        EXPECT_EQ(d.VertexShown, s.vertex);
        EXPECT_EQ(d.LastFactor, s.lastFactor) << "active star " << s.activeStar << ", vertex " << s.vertex;
        EXPECT_TRUE(e.refresh);
    }
    // The fourth step left the vertex off, so this fifth press must show it again.
    DialKeyDown(d, 98, 0);   // the keypad 2
    EXPECT_TRUE(d.VertexShown);
}

// The outer chart's own pair is shown in each case, and the other chart's pair joins it only with
// option 5. With natal outside and no second ring, points 5 and 6 show while 7 and 8 do not.
TEST(DoubleDialEntryKeys, LocalAxesFollowTheOuterChartAndTheSecondChartRing) {
    // imgStarPro 5, 6 are LMr, LAr (natal); 7, 8 LMt, LAt (transit).
    struct Case { bool natalOutside, secondRing; std::array<bool, 4> shown; } cases[] = {
        {true, false, {true, true, false, false}},
        {true, true, {true, true, true, true}},
        {false, true, {true, true, true, true}},
        {false, false, {false, false, true, true}},
    };
    for (const auto& c : cases) {
        DoubleDialRecord d = OpenedRecord();
        d.OptStarType = {c.natalOutside, !c.natalOutside};
        d.CheckCircle[5] = c.secondRing;
        // Starting with all points visible proves that the key also clears the pair that should be
        // hidden, rather than only setting the other one.
        d.ProPointVisible.fill(true);   // left from an earlier redraw
        const EntryEffects e = DialKeyDown(d, 51, 0);
        EXPECT_TRUE(d.LocalAxesShown);
        EXPECT_TRUE(e.refresh) << "the redraw places the points";
        for (int r = 5; r <= 8; ++r)
            EXPECT_EQ(d.ProPointVisible[r], c.shown[r - 5])
                << "point " << r << ", natal outside " << c.natalOutside << ", second ring " << c.secondRing;
        EXPECT_TRUE(d.ProPointVisible[1]) << "the progressed points are not the key's";

        // Key 99 is the keypad 3, which acts on the same switch as 51, so this second press
        // releases the axes. All four points go at once, without waiting for the redraw.
        DialKeyDown(d, 99, 0);
        EXPECT_FALSE(d.LocalAxesShown);
        for (int r = 5; r <= 8; ++r) EXPECT_FALSE(d.ProPointVisible[r]) << "released, point " << r;
    }
}

// The codes are virtual keys: 56 and 104 are the two 8 keys, 121 is F10, 116 is F5 and 123 is F12.
// Capture and redraw are only reported in the returned effects; here a capture never asks for a
// redraw as well.
TEST(DoubleDialEntryKeys, CaptureRedrawAndKeysWithoutAction) {
    DoubleDialRecord d = OpenedRecord();
    for (int key : {56, 104, 121}) {
        const EntryEffects e = DialKeyDown(d, key, 0);
        EXPECT_TRUE(e.capture) << key;
        EXPECT_FALSE(e.refresh) << key;
    }
    for (int key : {116, 123}) EXPECT_TRUE(DialKeyDown(d, key, 0).refresh) << key;

    // Key 1 (and keypad 1) asks the window for the rebuild on the other rings.
    for (int key : {49, 97}) {
        const EntryEffects e = DialKeyDown(d, key, 0);
        EXPECT_TRUE(e.rebuildMarkers && !e.ignored) << key;
        EXPECT_FALSE(e.refresh || e.capture || e.layout) << key;
    }

    // Keys 0, 4, 5, 7, any other key, and the free-style and leg keys change nothing
    // but ReplayKey.
    for (int key : {48, 96, 52, 53, 55, 65, 57, 122, 37, 38, 39, 40}) {
        // The record is shared by all these keys, so a change made by one of them would still show
        // up in the checks of the next.
        const EntryEffects e = DialKeyDown(d, key, 0);
        EXPECT_TRUE(e.ignored) << key;
        EXPECT_FALSE(e.refresh || e.capture || e.layout) << key;
        EXPECT_EQ(d.ReplayKey, key);
        EXPECT_FALSE(d.Locked || d.VertexShown || d.LocalAxesShown) << key;
        EXPECT_EQ(d.LastFactor, 21) << key;
    }
}

// The typed angle is brought into one turn before it is stored: -10 + 360 = 350 degrees, and 400 -
// 360 = 40 degrees or 144000". Seconds, degrees and label all hold the same pointer, so a change
// to one must reach the other two.
TEST(DoubleDialEntryBoxes, DegreeBoxTurnsThePointer) {
    struct Case { const char* text; Angle seconds; const char* shown; } cases[] = {
        {"-10", 1260000, "350:00"}, {"12:30", 45000, "12:30"}, {"400", 144000, "40:00"},
    };
    for (const auto& c : cases) {
        DoubleDialRecord d = OpenedRecord();
        const EntryEffects e = OngsaEnter(d, QString::fromLatin1(c.text));
        EXPECT_EQ(d.PointerSeconds, c.seconds) << c.text;
        EXPECT_DOUBLE_EQ(d.PointerDegrees, c.seconds / 3600.0) << c.text;
        EXPECT_EQ(d.lblLastAngleText, QString::fromLatin1(c.shown)) << c.text;
        EXPECT_TRUE(e.refresh) << c.text;
    }
}

TEST(DoubleDialEntryBoxes, TextThatIsNoNumberChangesNothing) {
    for (const char* text : {"", "  ", "abc", "12:", "+", "1:2x"}) {
        DoubleDialRecord d = OpenedRecord();
        // Values other than zero, so that an entry wrongly read as 0 would be noticed.
        d.PointerSeconds = D(10);
        d.PointerDegrees = 10;
        d.ManualArc = D(3);
        const QString t = QString::fromLatin1(text);

        EXPECT_TRUE(OngsaEnter(d, t).ignored) << text;
        EXPECT_EQ(d.PointerSeconds, D(10)) << text;
        EXPECT_EQ(d.PointerDegrees, 10) << text;
        EXPECT_EQ(d.lblLastAngleText, QStringLiteral("0:00")) << text;

        const EntryEffects arc = SolarArcEnter(d, t);
        EXPECT_TRUE(arc.ignored) << text;
        // None differs from Hide: a rejected text leaves the box as it is, so the user can go on
        // typing.
        EXPECT_EQ(arc.txtSolarArc, Box::None) << text;
        EXPECT_EQ(d.ManualArc, D(3)) << text;

        EXPECT_TRUE(ArcEnter(t).ignored) << text;
    }
}

// The zero check comes after the reduction to one turn, which is why 360 is ignored just like 0.
TEST(DoubleDialEntryBoxes, ArcBoxRedrawsForANonZeroValue) {
    EXPECT_TRUE(ArcEnter(QStringLiteral("5")).refresh);
    EXPECT_TRUE(ArcEnter(QStringLiteral("0:30")).refresh);
    for (const char* zero : {"0", "0:00", "360"}) EXPECT_TRUE(ArcEnter(QString::fromLatin1(zero)).ignored) << zero;
}

// The size index picks the span: 0 is 360 degrees, 1 is 90 and 2 is 45. So 100:30 is 361800", less
// 324000" leaves 37800". Unlike the degree box, the text shown back has seconds.
TEST(DoubleDialEntryBoxes, ManualArcReducedToTheDialSpan) {
    struct Case { int size; const char* text; Angle arc; const char* shown; } cases[] = {
        {2, "50", 18000, "5:00:00"},        // 50 mod 45
        {1, "100:30", 37800, "10:30:00"},   // 100:30 mod 90
        {0, "-10", 1260000, "350:00:00"},
        {2, "45", 0, "0:00:00"},            // not 0 as typed: reduced only after the check
    };
    for (const auto& c : cases) {
        DoubleDialRecord d = OpenedRecord();
        d.cboHarmonic = c.size;
        const EntryEffects e = SolarArcEnter(d, QString::fromLatin1(c.text));
        EXPECT_EQ(d.ManualArc, c.arc) << c.text;
        EXPECT_TRUE(e.refresh) << c.text;
        EXPECT_EQ(e.txtSolarArc, Box::Show) << c.text;
        EXPECT_EQ(e.boxText, QString::fromLatin1(c.shown)) << c.text;
    }
    // A typed zero is turned away before anything is stored, so the earlier arc of 3 degrees
    // stays; typing 45 on this dial does store 0.
    DoubleDialRecord d = OpenedRecord();
    d.ManualArc = D(3);
    EXPECT_TRUE(SolarArcEnter(d, QStringLiteral("0:00")).ignored);
    EXPECT_EQ(d.ManualArc, D(3));
}

// The arc is read from factor 0 of the main chart's ring 2. DialArc and the pointer start at
// different values, so the test fails if either one is left behind.
TEST(DoubleDialEntryLabels, SolarArcClickPutsPointerAndArcOnTheChartsArc) {
    auto chart = std::make_unique<engine::ChartState>();
    chart->ChartPositions[2][0] = D(30);
    DoubleDialRecord d = OpenedRecord();
    d.DialArc = D(12);
    d.PointerSeconds = 445123;   // where a drag left it
    d.PointerDegrees = 445123 / 3600.0;
    const EntryEffects e = SolarArcLabelClick(d, *chart);
    EXPECT_EQ(d.DialArc, 108000);
    EXPECT_EQ(d.PointerSeconds, 108000);
    EXPECT_DOUBLE_EQ(d.PointerDegrees, 30);
    EXPECT_TRUE(e.refresh);
}

// The bool says whether the box is already open, so a double click on an open box closes it. The
// functions only report what the window should do with the box and the text to put in it.
TEST(DoubleDialEntryLabels, DoubleClicksOpenAndCloseThePictureBoxes) {
    DoubleDialRecord d = OpenedRecord();
    d.DialCharts[2][0] = D(30) + 15;   // the directed Aries point: the arc
    d.PointerSeconds = 1260000;

    // txtSolarArc opens only with the manual-arc ring of option 10.
    EXPECT_EQ(SolarArcLabelDblClick(d, false).txtSolarArc, Box::Hide);
    d.CheckCircle[10] = true;
    const EntryEffects open = SolarArcLabelDblClick(d, false);
    // The arc is 108015", and its 15 seconds must appear in the text; the degree box below stops
    // at minutes.
    EXPECT_EQ(open.txtSolarArc, Box::Show);
    EXPECT_EQ(open.boxText, QStringLiteral("30:00:15"));
    EXPECT_EQ(SolarArcLabelDblClick(d, true).txtSolarArc, Box::Hide);

    const EntryEffects degree = LastAngleDblClick(d, false);
    EXPECT_EQ(degree.txtOngSa2, Box::Show);
    EXPECT_EQ(degree.boxText, QStringLiteral("350:00"));
    EXPECT_EQ(LastAngleDblClick(d, true).txtOngSa2, Box::Hide);
}

// A press overwrites the label itself, so the next one has to get the words back from somewhere
// else. For the chart labels ChartTitleTexts and ChartDataTexts keep them.
TEST(DoubleDialEntryLabels, HeaderLabelsBlankAndRestore) {
    DoubleDialRecord d = OpenedRecord();
    d.CheckCircle[2] = d.CheckCircle[4] = true;
    d.lblAgeText = QStringLiteral("วงนอกดวงโค้ง v1,v2 ");
    AgeLabelPress(d);
    // The blank is 23 spaces, longer than the text it replaces, so it is not measured from that
    // text.
    EXPECT_EQ(d.lblAgeText, QString(23, QLatin1Char(' ')));
    AgeLabelPress(d);
    EXPECT_EQ(d.lblAgeText, QStringLiteral("วงนอกดวงโค้ง v1,v2 "));

    d.ChartTitleTexts = {QStringLiteral("natal"), QStringLiteral("transit")};
    d.ChartDataTexts = {QStringLiteral("natal data"), QStringLiteral("transit data")};
    d.lblShow = d.ChartTitleTexts;
    d.lblShowData = d.ChartDataTexts;
    const QString blank(27, QLatin1Char(' '));
    // The bool picks the label row, false for the titles and true for the data lines; then come
    // the chart index and the mouse button, 1 for left and 2 for right.
    ShowLabelPress(d, false, 1, 2);   // right button: the text stays
    EXPECT_EQ(d.lblShow[1], QStringLiteral("transit"));
    ShowLabelPress(d, false, 1, 1);
    ShowLabelPress(d, true, 0, 1);
    EXPECT_EQ(d.lblShow[1], blank);
    EXPECT_EQ(d.lblShowData[0], blank);
    // Blanking one label must leave its neighbour in the same row alone.
    EXPECT_EQ(d.lblShow[0], QStringLiteral("natal"));
    ShowLabelPress(d, false, 1, 1);
    ShowLabelPress(d, true, 0, 1);
    EXPECT_EQ(d.lblShow[1], QStringLiteral("transit"));
    EXPECT_EQ(d.lblShowData[0], QStringLiteral("natal data"));
}

// The two flags pass through all four combinations, and each row is the state after one more
// double click on the same record, so the rows cannot be reordered.
TEST(DoubleDialEntryLabels, CheckCircleDoubleClickCyclesTheShapes) {
    DoubleDialRecord d = OpenedRecord();
    const std::array<std::array<bool, 2>, 4> cycle{{{true, false}, {true, true}, {false, true}, {false, false}}};
    for (const auto& next : cycle) {
        CheckCircleLabelDblClick(d);
        EXPECT_EQ(d.ShapeCircleShown, next) << next[0] << next[1];
    }
}

TEST(DoubleDialEntryLabels, ResetShowsTheChartAndArcRingsAgain) {
    DoubleDialRecord d = OpenedRecord();
    // Every flag is set first, so that the rings the reset clears can be told from those it
    // leaves.
    for (auto& ring : d.GlyphHidden) ring.fill(true);
    EXPECT_TRUE(ResetClick(d).refresh);
    for (int ring = 0; ring <= 10; ++ring)
        for (int f = 0; f < kFactors; ++f) EXPECT_FALSE(d.GlyphHidden[ring][f]) << ring << "/" << f;
    // The manual-arc rings keep their flags.
    for (int ring : {11, 12}) EXPECT_TRUE(d.GlyphHidden[ring][0] && d.GlyphHidden[ring][22]) << ring;
}
