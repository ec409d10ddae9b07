// The dial's modes and ring positions: folding in every mode, the arc dials, the
// lock, the lunar-arc ring, the mode combo, the ring and option boxes, and the
// degree and arc boxes. Expected values are worked out by hand from the mode table
// (span in degrees x 3600, the harmonic), rounding halves to even.
#include "dials/dialmodes.h"
#include "dials/positions.h"
#include "engine/texts.h"

#include <gtest/gtest.h>

#include <memory>

using namespace dials;

namespace {

// A hand-made main chart and view the dial reads.
struct Main {
    engine::ChartState chart;
    engine::ChartView view;
    // The source holds pointers to this object's chart and view, so Main must outlive it. Edits to
    // chart or view made after the call are seen through it, while the picker dates and time texts
    // are set anew at each call.
    DialSource Source() {
        DialSource src;
        src.chart = &chart;
        src.view = &view;
        src.pickerDates = {45365, 45366};
        src.timeTexts = {QStringLiteral("10:00:00"), QStringLiteral("12:00:00")};
        return src;
    }
};

// The mode is written straight into the state, so ChangeMode's arc check, ring unticking and
// pointer turn don't run. Tests that need those effects call ChangeMode themselves.
std::unique_ptr<HarmonicDialState> NewDial(int mode) {
    auto s = std::make_unique<HarmonicDialState>();
    InitHarmonicTable(*s);
    s->mode = mode;
    return s;
}

// The folded value is the position modulo the mode's span, and the angle is that remainder times
// the harmonic. In mode 1 the span is 324000: 1000001 - 3 x 324000 = 28001, and 28001 x 4 =
// 112004. In mode 11 the span is 1296000 / 7 rounded to 185143, which leaves 74286 and gives
// 520002.
TEST(DialFolding, EveryHarmonicAndHouseModeFoldsIntoItsSpan) {
    // A position of 1000001 arc-seconds on the radix Sun.
    struct Case { int mode; double harmonic; Angle folded, angle; } cases[] = {
        {0, 1, 1000001, 1000001},   {1, 4, 28001, 112004},     {2, 8, 28001, 224008},
        {3, 16, 28001, 448016},     {4, 32, 28001, 896032},    {5, 64, 7751, 496064},
        {6, 3, 136001, 408003},     {7, 6, 136001, 816006},    {8, 12, 28001, 336012},
        {9, 96, 1001, 96096},       {10, 5, 222401, 1112005},  {11, 7, 74286, 520002},
        {12, 9, 136001, 1224009},   {16, 1, 1000001, 1000001}, {17, 1, 1000001, 1000001},
        {18, 1, 1000001, 1000001},  {19, 1, 1000001, 1000001}, {20, 1, 1000001, 1000001},
    };
    // Each case gets a fresh chart and dial, because a fold can outlive a redraw and would
    // otherwise leak from one mode into the next.
    for (const Case& c : cases) {
        Main m;
        m.chart.Persession = 1;   // the Thai dial takes sidereal positions unchanged
        m.chart.ChartPositions[0][engine::SU] = 1000001;
        auto s = NewDial(c.mode);
        PrepareRingPositions(*s, m.Source());
        EXPECT_EQ(s->HarmonicFactor, c.harmonic) << "mode " << c.mode;
        EXPECT_EQ(s->RingFolded[0][engine::SU], c.folded) << "mode " << c.mode;
        EXPECT_EQ(s->RingAngles[0][engine::SU], c.angle) << "mode " << c.mode;
    }
}

// Seven rounded spans make 1296001, one second more than the circle. Taken modulo 185143, a stored
// 1296000 would leave 185142 and land at the far end of the dial, so it has to become 0 before the
// fold. The DialCharts check shows that this happens in the dial's own copy of the positions.
TEST(DialFolding, SeventhHarmonicSpanAndAFullCircleThatReadsAsZero) {
    Main m;
    m.chart.ChartPositions[0][engine::SU] = 185142;    // one second under the span 185143
    m.chart.ChartPositions[0][engine::MO] = 185143;
    m.chart.ChartPositions[0][engine::ME] = 1296000;   // stored full circle: 0, not 185142
    auto s = NewDial(11);
    PrepareRingPositions(*s, m.Source());
    // The last second under the span gives 185142 x 7 = 1295994, so the angle stays below a full
    // circle.
    EXPECT_EQ(s->RingAngles[0][engine::SU], 1295994);
    EXPECT_EQ(s->RingFolded[0][engine::MO], 0);
    EXPECT_EQ(s->DialCharts[0][engine::ME], 0);
    EXPECT_EQ(s->RingFolded[0][engine::ME], 0);
}

// The span comes from the arc and the harmonic is the circle divided by that span. For 30 degrees
// in mode 13, 1296000 / 108000 = 12 and 250000 modulo 108000 = 34000, drawn at 408000. Two arcs of
// 200 degrees pass the circle and are reduced to 144000, which gives harmonic 9, remainder 106000
// and angle 954000.
TEST(DialFolding, ArcDialsTurnOnceInOneHalfOrTwoArcs) {
    struct Case { int mode; Angle arc; double harmonic; Angle folded, angle; int directionMode = 0; } cases[] = {
        {13, 108000, 12, 34000, 408000},    // 30 degrees: fold modulo 108000
        {14, 108000, 24, 34000, 816000},    // half an arc: 54000
        {15, 108000, 6, 34000, 204000},     // two arcs: 216000
        {15, 720000, 9, 106000, 954000},    // 2 x 200 degrees - 360: 144000
        {14, 108001, 24, 34000, 816000},    // 54000.5 rounds to the even 54000
        {13, 108000, 12, 34000, 408000, 3}, // progressions too: one arc a turn
    };
    for (const Case& c : cases) {
        Main m;
        m.chart.DirectionMode = c.directionMode;
        m.chart.ChartPositions[0][engine::SU] = 250000;
        // Three whole arcs further on, so in mode 13 with a 30-degree arc this position folds onto
        // the same 34000 as the Sun of ring 0.
        m.chart.ChartPositions[1][engine::SU] = 250000 + 108000 * 3;
        // Slot 0 of ring 2 carries the arc itself, not a body's position. It is the one value of
        // that ring an arc dial still copies.
        m.chart.ChartPositions[2][0] = c.arc;
        // A marker value: if ring 2 were copied as on other dials, 777 would show up in
        // DialCharts.
        m.chart.ChartPositions[2][engine::SU] = 777;
        auto s = NewDial(1);
        // All four boxes start ticked, so the check after the redraw shows that exactly v2 and v1
        // were cleared. The order is v2, R, v1, T.
        s->CheckCircle = {true, true, true, true};
        // The text only gets the arc dial accepted. The fold takes the chart's arc, which is why
        // the same "30:00" serves the rows with 200 degrees and 108001 seconds.
        ASSERT_TRUE(ChangeMode(*s, c.mode, QStringLiteral("30:00")).accepted);
        PrepareRingPositions(*s, m.Source());
        const std::string what = "mode " + std::to_string(c.mode) + " arc " + std::to_string(c.arc) +
                                 " direction mode " + std::to_string(c.directionMode);
        EXPECT_TRUE(s->ArcDialOn) << what;
        EXPECT_EQ(s->HarmonicFactor, c.harmonic) << what;
        EXPECT_EQ(s->RingFolded[0][engine::SU], c.folded) << what;
        EXPECT_EQ(s->RingAngles[0][engine::SU], c.angle) << what;
        EXPECT_EQ(s->DialCharts[2][0], c.arc) << what;
        EXPECT_EQ(s->DialCharts[2][engine::SU], 0) << what << ": the directed rings are not read";
        EXPECT_EQ(s->CheckCircle, (std::array<bool, 4>{false, true, false, true})) << what;
    }
}

TEST(DialFolding, AnArcDialWithoutArcKeepsThePreviousFold) {
    Main m;
    m.chart.ChartPositions[0][engine::SU] = 1000001;
    auto s = NewDial(1);
    PrepareRingPositions(*s, m.Source());
    ASSERT_EQ(s->RingAngles[0][engine::SU], 112004);
    // "12" passes the check for a positive arc but is not stored as the dial's arc, so the redraw
    // still finds 0.
    ASSERT_TRUE(ChangeMode(*s, 13, QStringLiteral("12")).accepted);
    PrepareRingPositions(*s, m.Source());   // no typed arc, and the chart's arc is 0
    EXPECT_EQ(s->ArcDialArc, 0);
    // A zero arc gives no span to divide the circle by. The factor 4 and the angles of the earlier
    // redraw therefore stay as they were, although the mode is now 13.
    EXPECT_EQ(s->HarmonicFactor, 4);
    EXPECT_EQ(s->RingFolded[0][engine::SU], 28001);
    EXPECT_EQ(s->RingAngles[0][engine::SU], 112004);
}

TEST(DialFolding, LeavingAnArcDialGivesBackTheRingsOfBeforeIt) {
    Main m;
    m.chart.ChartPositions[2][0] = 108000;
    auto s = NewDial(1);
    s->CheckCircle = {true, true, true, false};   // v2, R, v1 ticked, T clear
    ASSERT_TRUE(ChangeMode(*s, 13, QStringLiteral("30")).accepted);
    PrepareRingPositions(*s, m.Source());
    // The ticks must be saved once, on entering the arc dial. If this redraw saved them again, it
    // would store the already reduced set and v2 and v1 would not come back below.
    PrepareRingPositions(*s, m.Source());        // a second redraw on the arc dial
    EXPECT_EQ(s->CheckCircle, (std::array<bool, 4>{false, true, false, false}));
    ASSERT_TRUE(ChangeMode(*s, 2, QString()).accepted);
    PrepareRingPositions(*s, m.Source());
    EXPECT_EQ(s->CheckCircle, (std::array<bool, 4>{true, true, true, false}));
    // Giving the ticks back empties the saved mask, so a later redraw has nothing old to restore.
    EXPECT_TRUE(s->SavedRingMask.isEmpty());
}

// The chart's arc is not set here, so the harmonic 12 can only come from the 30 degrees typed in
// the box. With the pin set, the redraw itself switches the mode from 1 to an arc dial.
TEST(DialFolding, AnArcTypedOnAnotherDialBringsBackTheArcDialInUse) {
    Main m;
    m.chart.ChartPositions[0][engine::SU] = 250000;
    auto s = NewDial(1);
    ASSERT_TRUE(ChangeMode(*s, 15, QStringLiteral("30")).accepted);
    ASSERT_TRUE(ChangeMode(*s, 1, QString()).accepted);
    QString text = QStringLiteral("30");
    ASSERT_EQ(ArcBoxEnter(*s, &text), ArcEntry::Redraw);
    s->ArcDialPinned = true;   // what the window does around the redraw
    PrepareRingPositions(*s, m.Source());
    // Leaving the double-arc dial reset the kind: the one-arc dial comes back.
    EXPECT_EQ(s->mode, 13);
    EXPECT_EQ(s->HarmonicFactor, 12);
    EXPECT_EQ(s->RingAngles[0][engine::SU], 408000);
}

TEST(DialFolding, LunarArcMakesTheSecondDirectedRingTheRadixMovedBack) {
    Main m;
    m.chart.DirectionMode = 2;
    m.chart.ChartPositions[0][engine::SU] = 100000;
    m.chart.ChartPositions[2][0] = 200000;
    m.chart.ChartPositions[3][engine::SU] = 5;    // whatever the engine holds in ring 3
    auto s = NewDial(0);
    PrepareRingPositions(*s, m.Source());
    // 100000 - 200000 is negative, so a full circle is added: -100000 + 1296000 = 1196000. Mode 0
    // has harmonic 1, and the angle equals the position.
    EXPECT_EQ(s->DialCharts[3][engine::SU], 1196000);
    EXPECT_EQ(s->RingAngles[3][engine::SU], 1196000);
}

TEST(DialLock, ALockedDialRefoldsItsOwnChartsAndKeepsWhatItCaptured) {
    Main m;
    m.chart.ChartPositions[0][engine::SU] = 1000001;
    m.chart.ProgressedMC = 4242;
    m.view.lblShow[0] = QStringLiteral("Radix A");
    m.view.cboPlace = {1, 2};
    auto s = NewDial(1);
    PrepareRingPositions(*s, m.Source());
    ASSERT_EQ(s->lblShow[0].text, QStringLiteral("Radix A"));

    // From here on, chart, captions, places and dates all change, so whatever the locked dial read
    // again would show up as a different value below.
    s->ChartLocked = true;
    m.chart.ChartPositions[0][engine::SU] = 5;
    m.chart.ProgressedMC = 1;
    m.view.lblShow[0] = QStringLiteral("Radix B");
    m.view.cboPlace = {7, 8};
    DialSource src = m.Source();
    src.pickerDates = {1, 2};
    // The lock holds back the input, not the fold: the captured 1000001 is folded again with the
    // new mode's harmonic, 28001 x 8 = 224008.
    s->mode = 2;
    PrepareRingPositions(*s, src);
    EXPECT_EQ(s->DialCharts[0][engine::SU], 1000001);
    EXPECT_EQ(s->RingAngles[0][engine::SU], 224008);   // refolded on the 45-degree dial
    EXPECT_EQ(s->ProPointPositions[1], 4242);
    EXPECT_EQ(s->ChartDateValues, (std::array<int32_t, 2>{45365, 45366}));
    EXPECT_EQ(s->ChartPlaceIndexes, (std::array<int, 2>{1, 2}));
    EXPECT_EQ(s->lblShow[0].text, QStringLiteral("Radix A"));
}

// A label that holds only spaces, or nothing, counts as blanked. The redraw fills it with a fixed
// run of spaces instead of the new caption. The text is still captured in ChartTitleTexts and
// AgeArcTexts, so blanking affects the label alone.
TEST(DialHeader, CaptionsFollowTheMainWindowAndABlankedLabelStaysBlank) {
    Main m;
    m.view.lblShow = {QStringLiteral("Natal"), QStringLiteral("Transit")};
    m.view.lblShowData = {QStringLiteral("data 0"), QStringLiteral("data 1")};
    m.view.lblAge = QStringLiteral("age 40");
    m.view.lblSolarArc = QStringLiteral("arc 39:12");
    m.chart.LocalAxes[1][2] = 777;
    auto s = NewDial(1);
    s->lblShow[1].text = QStringLiteral("   ");     // blanked by a click
    s->lblAge.text.clear();
    PrepareRingPositions(*s, m.Source());
    EXPECT_EQ(s->lblShow[0].text, QStringLiteral("Natal"));
    EXPECT_EQ(s->lblShow[1].text, QString(21, QLatin1Char(' ')));
    EXPECT_EQ(s->lblShowData[1].text, QStringLiteral("data 1"));
    EXPECT_EQ(s->lblAge.text, QString(20, QLatin1Char(' ')));
    EXPECT_EQ(s->lblSolarArc.text, QStringLiteral("arc 39:12"));
    EXPECT_EQ(s->ChartTitleTexts[1], QStringLiteral("Transit"));
    EXPECT_EQ(s->ChartDataTexts[0], QStringLiteral("data 0"));
    EXPECT_EQ(s->AgeArcTexts, (std::array<QString, 2>{QStringLiteral("age 40"), QStringLiteral("arc 39:12")}));
    // The second local axis of chart 1 is expected in slot 8 of the extra points.
    EXPECT_EQ(s->ProPointPositions[8], 777);
    EXPECT_EQ(s->ChartTimeTexts[1], QStringLiteral("12:00:00"));
}

// A ring and factor of -1 mean that the pointer isn't turned. The transit box moves the turn to
// ring 1 for modes 17 and 18, while 16 and 20 stay on ring 0 even with it ticked.
TEST(DialModeChange, ArcDialsNeedAPositiveArcAndHouseDialsTurnThePointer) {
    struct Case {
        int mode;
        const char* arcText;
        bool transitHouses;
        bool accepted;
        int ring, factor;
    } cases[] = {
        {13, "30:00", false, true, -1, -1}, {15, "1", false, true, -1, -1},
        {14, "0:30", false, false, -1, -1}, {13, "", false, false, -1, -1},
        {13, "-5", false, false, -1, -1},   {13, "abc", false, false, -1, -1},
        {16, "", true, true, 0, 2},         {17, "", false, true, 0, 1},
        {17, "", true, true, 1, 1},         {18, "", true, true, 1, 2},
        {19, "", false, true, 0, 2},        {20, "", true, true, 0, 0},
        {3, "", false, true, -1, -1},       {21, "", false, false, -1, -1},
        {-1, "", false, false, -1, -1},
    };
    for (const Case& c : cases) {
        // The dial starts in mode 2, which no row asks for, so a refused change can be told from
        // an accepted one by the mode alone.
        auto s = NewDial(2);
        s->ArcDialPinned = true;
        s->CheckHouseRadix = c.transitHouses;
        s->glyphs[1][2].visible = true;
        s->ReplayKey = 52;
        const ModeChange r = ChangeMode(*s, c.mode, QString::fromUtf8(c.arcText));
        const std::string what = "mode " + std::to_string(c.mode) + " arc '" + c.arcText + "'";
        EXPECT_EQ(r.accepted, c.accepted) << what;
        EXPECT_EQ(s->mode, c.accepted ? c.mode : 2) << what;
        EXPECT_EQ(r.turnRing, c.ring) << what;
        EXPECT_EQ(r.turnFactor, c.factor) << what;
        // Going to a dial that isn't an arc dial drops the pin; otherwise the next redraw could
        // switch back to the arc dial.
        if (c.accepted && !IsArcDialMode(c.mode)) {
            EXPECT_FALSE(s->ArcDialPinned) << what;
        }
        if (c.accepted && IsArcDialMode(c.mode)) {
            EXPECT_EQ(s->ArcDialKind, c.mode - 13) << what;
        }
    }
}

TEST(DialModeChange, TheThaiDialUnticksBothDirectedRings) {
    auto s = NewDial(1);
    s->CheckCircle = {true, true, true, true};
    ASSERT_TRUE(ChangeMode(*s, 20, QString()).accepted);
    // The mask lists v2, R, v1, T, so "0101" leaves the radix and transit rings.
    EXPECT_EQ(s->RingMask, QStringLiteral("0101"));
}

// The boxes are given as they stand after the click, and the index is the box clicked. When none
// is left ticked, clicking R off brings in T, and clicking any other off brings in R, so the dial
// always keeps a ring. With another ring still ticked, only the mask is rebuilt.
TEST(DialRingBoxes, TheLastRingUntickedComesBackAsROrT) {
    struct Case { std::array<bool, 4> boxes; int index; const char* mask; std::array<bool, 4> after; } cases[] = {
        {{false, false, false, false}, 1, "0001", {false, false, false, true}},   // R was the last
        {{false, false, false, false}, 3, "0100", {false, true, false, false}},   // T
        {{false, false, false, false}, 0, "0100", {false, true, false, false}},   // v2
        {{false, false, false, false}, 2, "0100", {false, true, false, false}},   // v1
        {{true, false, true, false}, 1, "1010", {true, false, true, false}},
        {{false, true, true, true}, 0, "0111", {false, true, true, true}},
    };
    for (const Case& c : cases) {
        auto s = NewDial(1);
        s->CheckCircle = c.boxes;
        RingCheckMouseUp(*s, c.index);
        EXPECT_EQ(s->RingMask, QString::fromLatin1(c.mask)) << "index " << c.index;
        EXPECT_EQ(s->CheckCircle, c.after) << "index " << c.index;
    }
    auto s = NewDial(1);
    // Index 4 is past the last box. The nonsense mask would be overwritten by a rebuild, so its
    // survival shows that the call did nothing.
    s->RingMask = QStringLiteral("x");
    RingCheckMouseUp(*s, 4);
    EXPECT_EQ(s->RingMask, QStringLiteral("x"));
}

TEST(DialOptionBoxes, McAsSuAndTheHypotheticalPlanets) {
    auto s = NewDial(1);
    for (auto& ring : s->glyphs)
        for (auto& g : ring) g.visible = true;
    // Unticking hides factors 1, 2 and 4 on all four rings. Visibility and GlyphHidden must change
    // together, since a redraw reads the hidden flags to decide what to show.
    s->chkMcAsSu = false;
    ChkMcAsSuClick(*s);
    for (int ring = 0; ring < 4; ++ring) {
        EXPECT_FALSE(s->glyphs[ring][1].visible || s->glyphs[ring][2].visible || s->glyphs[ring][4].visible);
        EXPECT_EQ(s->GlyphHidden[ring][1] + s->GlyphHidden[ring][2] + s->GlyphHidden[ring][4], 3);
        EXPECT_TRUE(s->glyphs[ring][3].visible) << "the Sun stays";
        EXPECT_EQ(s->GlyphHidden[ring][3], 0);
    }
    s->chkMcAsSu = true;
    ChkMcAsSuClick(*s);
    EXPECT_TRUE(s->glyphs[3][4].visible);
    EXPECT_EQ(s->GlyphHidden[3][4], 0);

    // Without the active box the last factor is 13 whatever the vertex setting. With it the range
    // runs to 21, and the vertex adds factor 22.
    struct Case { bool active, vertex; int last; } cases[] = {{false, true, 13}, {true, false, 21}, {true, true, 22}};
    for (const Case& c : cases) {
        s->CheckActiveStar = c.active;
        s->VertexShown = c.vertex;
        CheckActiveStarClick(*s);
        EXPECT_EQ(s->LastFactor, c.last);
    }
}

// Whole degrees are reduced into 0 to 359 and a negative value wraps, so "-10" is 350 degrees,
// 1260000. A third part is ignored: "1:2:3" reads as 1:02, 3720 seconds. A colon with nothing
// after it is refused, not read as zero minutes.
TEST(DialDegreeText, DegreesAndMinutesReducedIntoTheCircle) {
    struct Case { const char* text; std::optional<Angle> value; } cases[] = {
        {"12:30", 45000},   {"100", 360000},        {"370", 36000},     {"-10", 1260000},
        {"0", 0},           {"360:00", 0},          {"1:2:3", 3720},    {" 45 ", 162000},
        {"+", std::nullopt}, {"::", std::nullopt},  {"12:", std::nullopt}, {"", std::nullopt},
        {"1,5", std::nullopt}, {"x1", std::nullopt},
        // Far past 64 bits: 99..9 (20 digits) is 279 modulo 360.
        {"99999999999999999999", 1004400}, {"-99999999999999999999", 291600},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseDialDegreeText(QString::fromLatin1(c.text)), c.value) << c.text;

    QString typed;
    // Keys pass through the filter one at a time, as in typing. The full stop becomes a colon, and
    // a key without a result adds nothing.
    for (QChar k : QStringLiteral("12.30")) {
        if (auto ch = FilterDialDegreeKey(k)) typed += *ch;
    }
    EXPECT_EQ(typed, QStringLiteral("12:30"));
    // The filter is looser than the parser: a comma may be typed, but "1,5" is then refused as a
    // whole.
    struct Key { char key; std::optional<QChar> out; } keys[] = {
        {' ', QLatin1Char(':')}, {'/', QLatin1Char(':')}, {'+', QLatin1Char('+')}, {',', QLatin1Char(',')},
        {'-', QLatin1Char('-')}, {'9', QLatin1Char('9')}, {':', QLatin1Char(':')}, {'*', std::nullopt},
        {';', std::nullopt},     {'a', std::nullopt},
    };
    for (const Key& k : keys) EXPECT_EQ(FilterDialDegreeKey(QLatin1Char(k.key)), k.out) << k.key;
}

TEST(DialDegreeText, TheArcBox) {
    auto s = NewDial(1);
    s->InitialArc = 141300;   // 39:15
    s->ArcDialArc = 5;
    QString text = QStringLiteral("  ");
    // A blank entry writes the opening arc into the text, 141300 = 39 x 3600 + 15 x 60. It leaves
    // ArcDialArc at 5, which the loop below relies on.
    EXPECT_EQ(ArcBoxEnter(*s, &text), ArcEntry::PutBackInitial);
    EXPECT_EQ(text, QStringLiteral("39:15"));
    // "360" is dropped along with the zeros because it reduces to 0, and an arc of 0 gives no
    // span. The arc in use survives every refused entry.
    for (const char* bad : {"0", "0:00", "360", "abc", "12:"}) {
        text = QString::fromLatin1(bad);
        EXPECT_EQ(ArcBoxEnter(*s, &text), ArcEntry::Dropped) << bad;
        EXPECT_EQ(s->ArcDialArc, 5) << bad;
    }
    // A negative arc is not refused: it wraps to 350 degrees, is stored and asks for a redraw.
    text = QStringLiteral("-10");
    EXPECT_EQ(ArcBoxEnter(*s, &text), ArcEntry::Redraw);
    EXPECT_EQ(engine::FormatDegMin(s->ArcDialArc), QStringLiteral("350:00"));
}

}  // namespace
