/*
 * Drives the wheel's redraw and its display-layer and dial handlers without real astronomy, and
 * checks what they leave in the chart, the view, the tables and the glyph items. Most tests build
 * a fresh Road, set a few view fields, call one entry point and then read the log of computed
 * rings and the state it changed. Services are plain callbacks that a test fills in to count or
 * record calls. Within a test the steps build on one another, so counters and logs carry over
 * unless they are cleared between steps.
 */
#include "wheel/redraw.h"

#include "engine/angles.h"
#include "engine/nametables.h"
#include "engine/texts.h"
#include "platform/encoding.h"
#include "wheel/dialchoice.h"

#include "redraw_road.h"

#include <gtest/gtest.h>

using namespace wheel;
using engine::Angle;

namespace {
// Angles are whole arc seconds, so a full circle is 360 * 3600 = 1296000.
constexpr Angle kDeg = 3600;

// A chart whose "recomputation" writes fixed positions, so that the redraw road is
// seen without the ephemeris.
struct Road : testsupport::RedrawRoad {
    // Rings in the order in which their computation ran. An empty log after a redraw means that
    // the ring was left blank or the request was refused.
    std::vector<int> computed;
    // The callback keeps this pointer, so a Road must stay where it was built. The two picker days
    // differ, so by default radix and transit are not one moment and no ring goes blank for that
    // reason.
    Road() {
        view.DTPicker = {100, 200};
        testsupport::ComputeRingsWith(redraw, [this](int ring) { compute(ring); });
    }
    // Stands in for the engine's calculation of one ring. Factor f of a ring lands on f * 17 +
    // ring * 3 degrees: factor 3 of ring 0 on 51, factor 0 of ring 2 on 6. Later tests count on
    // these numbers, so changing the formula changes their expectations.
    void compute(int ring) {
        computed.push_back(ring);
        for (int f = 0; f <= 22; ++f) {
            chart.ChartPositions[size_t(ring)][size_t(f)] = (f * 17 + ring * 3) * kDeg;
            chart.DialAngles[size_t(ring)][size_t(f)] = (f * 17 + ring * 3) * kDeg;
        }
        // Like the engine, glyphs are shown only when the ring was not shown yet.
        if (view.RingGlyphsShown[size_t(ring)]) return;
        // Reached only on the first computation since the flag was cleared. Blanking a ring must
        // therefore clear its flag, or the glyphs would stay hidden when the ring is computed
        // again.
        view.RingGlyphsShown[size_t(ring)] = true;
        (ring == 0 ? view.imgStarR : ring == 1 ? view.imgStarT : view.imgStarV).fill(true);
    }
};
}  // namespace

TEST(ChartRedraw, BlankRingsAtTheSameMomentOrWithoutTransit) {
    struct Case { bool same; bool checkTransit; int ring; bool blank; };
    // Ring 0 is computed even at the same moment, while rings 1 and 2 are not. With CheckTransit
    // off, ring 1 stays blank although the moments differ.
    const Case cases[] = {{true, true, 1, true}, {true, true, 2, true}, {false, false, 1, true},
                          {false, false, 0, false}, {true, true, 0, false}, {false, true, 1, false}};
    for (const Case& c : cases) {
        Road t;
        if (c.same) t.view.DTPicker = {100, 100};
        t.view.CheckTransit = c.checkTransit;
        // Everything that blanking should remove is switched on first, so that a false or empty
        // value afterwards can only come from the redraw.
        t.view.imgStarT.fill(true);
        t.view.imgStarUraT.fill(true);
        t.view.RingGlyphsShown.fill(true);
        t.tables.flxStar[0][3][5] = QStringLiteral("x");
        t.redraw.RedrawChart(c.ring);
        EXPECT_EQ(t.computed.empty(), c.blank) << c.ring << c.same << c.checkTransit;
        if (c.blank) {
            // The second case asks for ring 2 and meets the same expectations: a blank directed
            // ring also empties this transit cell and hides the transit glyphs.
            EXPECT_TRUE(t.tables.flxStar[0][3][5].isEmpty());
            EXPECT_FALSE(t.view.imgStarT[4]);
            EXPECT_TRUE(t.view.imgStarT[22]) << "the ring mark stays";
            EXPECT_FALSE(t.view.RingGlyphsShown[size_t(c.ring)]);
        }
        // At the same moment even a radix redraw hides the transit formula glyphs.
        EXPECT_EQ(t.view.imgStarUraT[0], !c.same && !(c.blank)) << c.ring << c.same;
    }
}

// Typed-date mode compares the typed boxes, blanks glyph 22 as well and re-enables
// the pickers' redraw once the ring is not blank.
TEST(ChartRedraw, TypedDateModeBlanksByTheTypedBoxes) {
    struct Case { const char* date3; int ring; bool blank; } cases[] = {
        {"1/1/2543", 1, true}, {"2/1/2543", 1, false}, {"1/1/2543", 0, false}, {"1/1/2543", 2, true}};
    for (const Case& c : cases) {
        Road t;
        t.view.TypedDateMode = true;
        t.view.DTPicker = {100, 100};   // the pickers play no part in typed-date mode
        // Box 2 holds the radix date and box 3 the transit date. In the second case they differ
        // while the pickers are equal, and ring 1 is still computed.
        t.view.txtDate[2] = QStringLiteral("1/1/2543");
        t.view.txtDate[3] = QString::fromLatin1(c.date3);
        t.view.imgStarT.fill(true);
        t.view.imgStarV.fill(true);
        // Starts false, so a true value at the end shows that the redraw set it.
        t.view.RecomputeOnChange = false;
        t.redraw.RedrawChart(c.ring);
        EXPECT_EQ(t.computed.empty(), c.blank) << c.date3 << " ring " << c.ring;
        EXPECT_EQ(t.view.imgStarT[22], !c.blank) << c.date3 << " ring " << c.ring;
        EXPECT_EQ(t.view.RecomputeOnChange, !c.blank) << c.date3 << " ring " << c.ring;
    }
}

// Rings 1 and 2 go blank while radix and transit are one moment (the first chart, New).
// A radix then moved away brings the transit ring back before the directed ring,
// though the transit itself did not change; nothing else would redraw it.
TEST(ChartRedraw, ARadixMovedOffTheTransitBringsBackTheBlankTransitRing) {
    // The expected lists cover only the redraws after the change. Moving the radix off gives 0, 1,
    // 2, with ring 1 added though nobody asked for it. With the transit switched off the directed
    // ring stays blank too, which leaves only 0.
    struct Case {
        const char* what;
        bool typed;
        int radixDay;          // the picker's day after the change (the transit stays at 100)
        bool transitOn;        // CheckTransit
        bool transitShownFirst;   // the transit ring was drawn again since it went blank
        std::vector<int> computed;
    } cases[] = {
        {"radix moved off", false, 50, true, false, {0, 1, 2}},
        {"radix moved off, typed dates", true, 50, true, false, {0, 1, 2}},
        {"still one moment", false, 100, true, false, {0}},
        {"transit switched off", false, 50, false, false, {0}},
        {"transit ring already back", false, 50, true, true, {0, 2}},
    };
    for (const Case& c : cases) {
        Road t;
        t.view.TypedDateMode = c.typed;
        t.view.DTPicker = {100, 100};
        // Equal boxes make one moment for the typed case; the picker cases ignore them.
        t.view.txtDate[2] = t.view.txtDate[3] = QStringLiteral("1/1/2543");
        t.view.RecomputeOnChange = true;
        t.redraw.RedrawAllRings();
        ASSERT_EQ(t.computed, std::vector<int>{0}) << c.what << ": rings 1 and 2 blank at one moment";
        ASSERT_FALSE(t.view.imgStarT[engine::SU]) << c.what;
        // Drops the ring 0 entry of the first drawing, so the comparison below sees only what the
        // change caused.
        t.computed.clear();
        t.view.CheckTransit = c.transitOn;
        if (c.typed)
            t.view.txtDate[2] = c.radixDay == 100 ? t.view.txtDate[3] : QStringLiteral("5/1/2543");
        else
            t.view.DTPicker[0] = c.radixDay;
        if (c.transitShownFirst) {
            // A transit redraw at the new moments came first and drew the ring.
            t.redraw.RedrawChart(1);
            // This redraw has logged ring 1 itself. Once that entry is gone, the list 0, 2 proves
            // that a ring already shown is not computed a second time.
            t.computed.clear();
        }
        // The panel's radix change: the radix ring, then the directed ring.
        t.redraw.RedrawChart(0);
        t.redraw.RedrawChart(2);
        EXPECT_EQ(t.computed, c.computed) << c.what;
        // A list of three is one that contains ring 1, so the sun glyph must show there, or where
        // the transit ring was drawn beforehand.
        EXPECT_EQ(t.view.imgStarT[engine::SU], c.transitShownFirst || c.computed.size() == 3) << c.what;
    }
}

TEST(ChartRedraw, TransitFormulaGlyphTips) {
    engine::InitNameTables(engine::MutableNames());
    formula::FormulaState points;
    // The third factor picks the form of the tip: 0 gives "a/b", any other factor here gives
    // "a+b-c". Factor 10 is SA, code 190 + 10 = 200.
    points.ComposedPointFactors[1][0] = {3, 4, 0};
    points.ComposedPointFactors[1][1] = {3, 4, 10};
    points.ComposedPointValues[1][0][2] = 45 * kDeg;
    points.ComposedPointValues[1][1][2] = 100 * kDeg;
    engine::ChartView view;
    view.lblUraTToolTip[1] = QStringLiteral("kept");
    view.imgStarUraT[0] = true;
    TransitFormulaTips(points, view);
    // Factor glyphs are the symbol font's codes 190 + factor (SU 193, MO 194, SA 200),
    // signs 178 + sign (Taurus 179, Cancer 181).
    const auto g = [](int code) { return QString(platform::GlyphChar(code)); };
    // 45 degrees is one whole sign and 15 degrees, hence 15, sign code 178 + 1 and 00 minutes.
    EXPECT_EQ(view.lblUraTToolTip[0], g(193) + u'/' + g(194) + QStringLiteral(" 45:00:00,15") + g(179) +
                                          QStringLiteral("00,0:00"));
    EXPECT_EQ(view.lblUraTToolTip[1], QStringLiteral("kept")) << "a hidden glyph keeps its tip";
    view.imgStarUraT[1] = true;
    TransitFormulaTips(points, view);
    // 100 degrees is three whole signs and 10 degrees, hence 10 and sign code 178 + 3 = 181.
    EXPECT_EQ(view.lblUraTToolTip[1], g(193) + u'+' + g(194) + u'-' + g(200) + QStringLiteral(" 100:00:00,10") +
                                          g(181) + QStringLiteral("00,10:00"));
}

TEST(ChartRedraw, DirectedRingSwitchedOffDoesNothing) {
    Road t;
    // A pressed button here means that the directed ring is off.
    t.w.Toolbar8Pressed[2] = true;
    const int clears = t.w.picStar.clears;
    t.redraw.RedrawChart(2);
    EXPECT_TRUE(t.computed.empty());
    EXPECT_EQ(t.w.picStar.clears, clears);
    // A ring number outside the chart has to be refused before the computation, which uses it
    // directly as an array index.
    t.redraw.RedrawChart(7);
    EXPECT_TRUE(t.computed.empty());
}

TEST(ChartRedraw, FillsTablesMovesGlyphsAndRepaints) {
    Road t;
    int refocused = 0;
    t.redraw.RedrawChart(0);
    // Factor 3 of ring 0 stands on 3 * 17 = 51 degrees.
    EXPECT_EQ(t.tables.flxStar[0][3][1], QStringLiteral("51:00"));
    EXPECT_GT(t.w.picStar.clears, 0) << "without a focus service the face is repainted";
    const Item* sun = GlyphItem(t.w, SetR, 3);
    const Pt p = WheelPoint(51, 141);
    // The glyph is centred on its wheel point and then moved one unit to the right.
    EXPECT_DOUBLE_EQ(sun->left, p.x - sun->width / 2 + 1);
    t.redraw.services.ActivateGlyph = [&](int, int) { ++refocused; };
    t.redraw.RedrawChart(1);
    EXPECT_EQ(refocused, 1);
}

// A request made while a ring is being computed must not start a nested computation; it waits
// until the running one is done. The callback asks only from ring 0, so the queue comes to an end.
TEST(ChartRedraw, RequestsDuringARedrawAreQueued) {
    Road t;
    int depth = 0, maxDepth = 0;
    testsupport::ComputeRingsWith(t.redraw, [&](int ring) {
        ++depth;
        maxDepth = std::max(maxDepth, depth);
        t.compute(ring);
        // An event handled during the redraw asks for more rings.
        if (ring == 0) {
            t.redraw.RedrawChart(1);
            // Ring 1 is asked for twice but appears once in the final log, so waiting requests for
            // the same ring are merged.
            t.redraw.RedrawChart(1);
            t.redraw.RedrawChart(2);
        }
        --depth;
    });
    t.redraw.RedrawChart(0);
    EXPECT_EQ(maxDepth, 1);
    EXPECT_EQ(t.computed, (std::vector<int>{0, 1, 2}));
    // The outer call returns only after the queue is worked off, so nothing is pending here.
    EXPECT_FALSE(t.redraw.Busy());
}

TEST(ChartRedraw, PointGlyphsFollowTheRing) {
    Road t;
    std::vector<std::pair<int, int>> stars;
    std::vector<int> users;
    int formula = 0, specials = 0;
    t.redraw.services.PlaceFormulaStar = [&](int i, int ring) { stars.push_back({i, ring}); };
    t.redraw.services.CalcUserPoint = [&](int i) { users.push_back(i); };
    t.redraw.services.CalcSpecialPoint = [&](int) { ++specials; };
    t.redraw.services.ReevaluateFormula = [&] { ++formula; };
    // The colour of a formula star tells which ring it belongs to: the first three stand for rings
    // 0, 1 and 2. The fourth matches no ring, so its star is not placed.
    const Rgb colours[] = {0x008000, 0x404040, 0xFF8000, 0x123456};
    for (int i = 0; i < 4; ++i) {
        Item* star = GlyphItem(t.w, SetSpacial, i);
        star->visible = true;
        star->colour = colours[i];
    }
    t.redraw.RedrawChart(0);
    // A redraw of ring 0 places the stars of rings 1 and 2 as well.
    EXPECT_EQ(stars, (std::vector<std::pair<int, int>>{{0, 0}, {1, 1}, {2, 2}}));
    EXPECT_EQ(users.size(), 9u);
    EXPECT_EQ(specials, 0) << "special point layer off";
    EXPECT_EQ(formula, 0) << "empty formula box";
    t.w.SpecialPointLayer = 1;
    t.redraw.inputs.formulaBoxHasText = true;
    // Both counters were still 0 after the first redraw, so the 9 and the 1 below come from the
    // second one alone.
    t.w.glyphs[SetManual][0].visible = true;
    t.redraw.RedrawChart(0);
    EXPECT_EQ(specials, 9);
    EXPECT_EQ(formula, 1);
}

TEST(DisplayLayers, SecondDirectedLabelsAndDateFollowGroup) {
    Road t;
    // This offset stands for a hidden transit ring; with 0 the same click is accepted.
    t.w.RingRadiusOffset = 80;
    t.chart.ChartPositions[3][0] = 10 * kDeg;
    t.redraw.imgCircle_Click(9);
    EXPECT_EQ(t.w.SecondDirectedInset, 0) << "refused while the transit ring is hidden";
    EXPECT_FALSE(t.w.LayerOn[9]);
    t.w.RingRadiusOffset = 0;
    t.redraw.imgCircle_Click(9);
    EXPECT_EQ(t.w.SecondDirectedInset, 24);
    EXPECT_TRUE(GlyphShown(t.view, t.w, SetV2, 5));
    t.redraw.imgCircle_Click(9);
    EXPECT_EQ(t.w.SecondDirectedInset, 0);
    EXPECT_FALSE(GlyphShown(t.view, t.w, SetV2, 5));

    // Made visible first, so that the check at the end shows the layer clicks hiding it.
    t.w.LineAspect[3].visible = true;
    t.redraw.imgCircle_Click(15);
    EXPECT_TRUE(t.w.DateChangeFollow[2]);
    // Layers 13 and 15 exclude each other: switching 13 on releases 15 and moves the date
    // following from entry 2 to entry 1.
    t.redraw.imgCircle_Click(13);
    EXPECT_FALSE(t.w.DateChangeFollow[2]);
    EXPECT_FALSE(t.w.LayerOn[15]);
    EXPECT_TRUE(t.w.DateChangeFollow[1]);
    EXPECT_EQ(t.w.AspectCircleMode, 1);
    EXPECT_FALSE(t.w.LineAspect[3].visible);
}

TEST(DisplayLayers, ReflectedAndHypotheticalGlyphs) {
    Road t;
    // Only the ring mark, glyph 22, is set, and that is enough for the transit ring to count as
    // shown and get its reflected glyphs.
    t.view.imgStarT[22] = true;
    t.redraw.checkBirthPoint_Click(true);
    EXPECT_TRUE(GlyphShown(t.view, t.w, SetRM, 5));
    EXPECT_FALSE(GlyphShown(t.view, t.w, SetRM, 6));
    EXPECT_TRUE(t.view.imgStarTM[3]);
    EXPECT_FALSE(t.view.imgStarVM[3]) << "directed ring off";
    EXPECT_EQ(t.view.MirrorGlyphCount, 5);

    Road h;
    // The first computation shows all radix glyphs, so the hidden glyph 15 below is the work of
    // the click.
    h.redraw.RedrawChart(0);
    h.redraw.chkTransNeptune_Click(false);
    EXPECT_FALSE(h.view.imgStarR[15]);
    EXPECT_TRUE(h.view.imgStarR[22]) << "the vertex stays";
}

TEST(DisplayLayers, AspectCircleLayerOffResetsTheAspectBoxes) {
    Road t;
    int drawn = 0;
    // Counts only calls for circle 10; the comparison adds 1 or 0.
    t.redraw.services.AspectCircleLayer = [&](int index) { drawn += index == 10; };
    // Boxes 0 to 8 start as the opposite of what the reset should leave, so a reset that skipped
    // one of them would show.
    t.w.chkAspect.fill(false);
    t.w.chkAspect[8] = true;
    t.redraw.imgCircle_Click(16);
    EXPECT_TRUE(t.w.PicTemp3Visible);
    EXPECT_EQ(drawn, 1);
    t.redraw.imgCircle_Click(16);
    EXPECT_FALSE(t.w.PicTemp3Visible);
    EXPECT_EQ(drawn, 1) << "switching off draws no circle";
    for (int k = 0; k <= 9; ++k) EXPECT_EQ(t.w.chkAspect[size_t(k)], k <= 7) << k;
    for (int k = 18; k <= 21; ++k) EXPECT_EQ(t.w.AspectAngleHidden[size_t(k)], 1) << k;
    EXPECT_EQ(t.w.AspectAngleHidden[17], 0);
}

TEST(DisplayLayers, DoubleClickParksFreestylePoints) {
    Road t;
    std::vector<int> cleared;
    int loads = 0;
    t.redraw.services.ClearFreestyleText = [&](int i) { cleared.push_back(i); };
    t.redraw.services.LoadSpecialFormulaSet = [&] { ++loads; };
    t.w.FreestyleRadius.fill(150);
    t.redraw.imgCircle_DblClick(7);
    EXPECT_EQ(loads, 1);
    EXPECT_TRUE(cleared.empty());
    t.redraw.imgCircle_DblClick(10);
    EXPECT_EQ(cleared.size(), 18u);
    // The ends of both parking rows: points 0 to 8 share top 428 and points 9 to 17 share 415.
    for (int i : {0, 8, 9, 17}) {
        const Item* g = GlyphItem(t.w, SetFreestyle, i);
        EXPECT_EQ(g->left, 487) << i;
        EXPECT_EQ(g->top, i <= 8 ? 428 : 415) << i;
        EXPECT_EQ(g->colour, 0xE0E0E0u) << i;
        EXPECT_TRUE(t.view.imgStarFreestyle[size_t(i)]) << i;
        EXPECT_EQ(t.w.FreestyleRadius[size_t(i)], 0) << i;
    }
    t.redraw.imgCircle_DblClick(-3);   // no such layer button: nothing
    t.redraw.imgCircle_DblClick(40);
    EXPECT_EQ(loads, 1);
}

TEST(DisplayLayers, OldYearPickerDates) {
    // Dates from January to March go back one year, up to 1941 (1941 + 543 = 2484 BE). A date that
    // would not exist a year earlier, or an invalid one, stays as it is and reports false.
    struct Case { QDate in; QDate out; bool moved; } cases[] = {
        {QDate(1937, 2, 15), QDate(1936, 2, 15), true},    // 15 Feb 2480 BE -> 2479
        {QDate(1937, 4, 15), QDate(1937, 4, 15), false},   // April stays
        {QDate(1941, 3, 31), QDate(1940, 3, 31), true},    // 2484 BE still moves
        {QDate(1942, 1, 10), QDate(1942, 1, 10), false},   // 2485 BE stays
        {QDate(1936, 2, 29), QDate(1936, 2, 29), false},   // no 29 February a year back
        {QDate(), QDate(), false},
    };
    for (const Case& c : cases) {
        // The function changes its argument in place, so each case works on a copy.
        QDate d = c.in;
        EXPECT_EQ(OldYearPickerDate(d), c.moved) << c.in.toString().toStdString();
        EXPECT_EQ(d, c.out) << c.in.toString().toStdString();
    }
    // CheckMirror is a display option: it never moves a picker, also while a
    // loaded person's early-year dates are pending.
    Road t;
    // The first date is one that the year rule above would move, so an unwanted correction would
    // show.
    const std::array<int32_t, 2> pickers = {engine::PickerSerial(QDate(1937, 2, 15)), engine::PickerSerial(QDate(1990, 2, 1))};
    t.view.DTPicker = {pickers[0], pickers[1]};
    for (bool on : {true, false}) t.redraw.CheckMirror_Click(on);
    EXPECT_EQ(t.view.DTPicker[0], pickers[0]);
    EXPECT_EQ(t.view.DTPicker[1], pickers[1]);
}

TEST(DisplayLayers, AspectClassBoxes) {
    // The boxes are given as they stand after the click. Unchecking 14 or 16 checks the other, and
    // checking 14 clears 16. Box 3 clears both, while box 5 leaves them alone.
    struct Case { int index; bool b14, b16; bool e14, e16; } cases[] = {
        {3, true, true, false, false},
        {14, false, false, false, true},   // 14 just unchecked: 16 takes over
        {14, true, true, true, false},
        {16, false, false, true, false},
        {16, true, false, true, false},    // other boxes: untouched
        {5, true, true, true, true},
    };
    for (const Case& c : cases) {
        std::array<bool, 17> box{};
        box[14] = c.b14;
        box[16] = c.b16;
        CheckRahu_MouseUp(box, c.index);
        EXPECT_EQ(box[14], c.e14) << c.index;
        EXPECT_EQ(box[16], c.e16) << c.index;
    }
    // Out of range: nothing (box 14 unchecked would hand over to 16).
    std::array<bool, 17> box{};
    CheckRahu_MouseUp(box, 99);
    CheckRahu_MouseUp(box, -1);
    EXPECT_EQ(box, (std::array<bool, 17>{}));
}

TEST(DisplayLayers, NatalReflectionsDirected) {
    Road t;
    t.redraw.RedrawChart(0);
    // Set after the redraw, so these arcs are in place when the clicks work out the directed
    // reflections.
    t.chart.ChartPositions[2][0] = 10 * kDeg;                 // the arc
    t.chart.ChartPositions[3][0] = 350 * kDeg;                // 360 degrees less the arc
    int hits = 0;
    t.redraw.services.RerunPointHits = [&] { ++hits; };
    t.redraw.CheckBirthMirror_Click(0, true);
    EXPECT_EQ(hits, 1) << "any box re-runs the hit list";
    t.redraw.CheckBirthMirror_Click(1, true);
    EXPECT_EQ(hits, 2);
    // Radix factors 1, 3 and 21 at 17, 51 and 357 degrees reflect about the
    // Aries point to 343, 309 and 3; the directed reflections lie the arc further
    // on, the second-directed ones 350 degrees further.
    const auto& m = t.chart.MirrorPositions;
    struct Case { int factor, radix, directed, second; } cases[] = {
        {1, 343, 353, 333}, {3, 309, 319, 299}, {21, 3, 13, 353}};
    for (const Case& c : cases) {
        EXPECT_EQ(m[0][size_t(c.factor)], c.radix * kDeg) << c.factor;
        EXPECT_EQ(m[2][size_t(c.factor)], c.directed * kDeg) << c.factor;
        // Sums wrap at a full circle: factor 1 reflects to 360 - 17 = 343, and 343 + 350 = 693
        // becomes 333.
        EXPECT_EQ(m[3][size_t(c.factor)], c.second * kDeg) << c.factor;
        EXPECT_EQ(t.chart.MirrorDialPositions[2][size_t(c.factor)], c.directed * kDeg) << c.factor;
    }
    t.redraw.CheckBirthMirror_Click(5, true);   // no such box
    EXPECT_EQ(hits, 2);
}

TEST(DialChoice, ArcDialMarksConjunctionsAndVertexToolbar) {
    Road t;
    t.redraw.RedrawAllRings();
    std::vector<std::pair<int, int>> marks;
    t.redraw.services.MarkConjunctions = [&](int ring, int last) { marks.push_back({ring, last}); };
    DialMenuState menu;
    ASSERT_NE(t.chart.ChartPositions[2][0], 0);
    EXPECT_TRUE(ChooseMainDial(t.redraw, menu, 21));
    EXPECT_EQ(marks, (std::vector<std::pair<int, int>>{{0, 21}, {1, 21}}));
    marks.clear();
    EXPECT_TRUE(ChooseMainDial(t.redraw, menu, 4));
    EXPECT_TRUE(marks.empty()) << "a harmonic dial marks nothing";

    // A half-circle arc doubles to 0: the harmonic stays, the rest of the choice runs.
    testsupport::ComputeRingsWith(t.redraw, [](int) {});
    // The computation was replaced by an empty one so that a redraw cannot overwrite this arc.
    // Doubled, it is 1296000, a full circle, which wraps to 0 and gives no usable harmonic.
    t.chart.ChartPositions[2][0] = 648000;
    EXPECT_TRUE(ChooseMainDial(t.redraw, menu, 23));
    // Still the 4 left by the earlier choice of item 4, while the mode, the menu mark and the
    // caption below already belong to item 23.
    EXPECT_DOUBLE_EQ(t.chart.DialHarmonic, 4);
    EXPECT_EQ(t.w.DialMode, 103);
    EXPECT_TRUE(t.w.ArcDialActive);
    EXPECT_EQ(menu.checkedItem, 23);
    EXPECT_EQ(menu.chartTabCaption, QStringLiteral("จาน 2 เท่าโค้ง"));

    // Showing the transit ring with the vertex button down places the vertices.
    Road v;
    v.redraw.RedrawAllRings();
    v.w.Toolbar9Pressed[4] = true;
    v.w.Toolbar9Pressed[3] = true;
    // Glyph 18 takes its angle from this axis, as the position check at 90 degrees shows.
    v.chart.LocalAxes[0][5] = 90 * kDeg;
    ShowTransitRing(v.redraw, true, true);
    EXPECT_TRUE(GlyphShown(v.view, v.w, SetO, 18));
    EXPECT_TRUE(GlyphShown(v.view, v.w, SetO, 15));
    const Pt at = WheelPoint(90, 152);
    // Centred exactly, without the one-unit shift that the factor glyphs have.
    EXPECT_DOUBLE_EQ(GlyphItem(v.w, SetO, 18)->left, at.x - GlyphItem(v.w, SetO, 18)->width / 2);
}
