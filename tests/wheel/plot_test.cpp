/*
 * Checks the lines, markers and aspect signs that the plot routines put on the wheel, and the
 * slots they use for them. Each test fills chart positions in a Plot, calls a routine through its
 * context, and reads the line, sign and marker items or the recorded drawing back from the
 * WheelState. PlotCounter ties the aspect tests together: it is the next free line slot, kept
 * between calls, so a test can preset it to reach the wrap or the stop at twenty.
 */
#include "wheel/plot.h"

#include "engine/aspects.h"
#include "platform/encoding.h"

#include <gtest/gtest.h>

using namespace wheel;
using engine::Angle;

namespace {
constexpr Angle kDeg = 3600;

struct Plot {
    engine::ChartState chart;
    engine::ChartView view;
    WheelState w;
    Plot() {
        // The aspect tables must be filled before any aspect is searched for; the orb tests later
        // overwrite single entries of them.
        engine::InitAspectTables(chart);
        view.imgStarR.fill(true);
        view.imgStarT.fill(true);
    }
    WheelContext c() { return {chart, view, w}; }
};
}  // namespace

TEST(PlotRoutines, LinesOnlyOnTheWheelMarkersUpToH16) {
    struct Case { double h; bool line; bool marker; };
    // The two markers follow different rules: the one from MarkPicturePoint still shows at
    // harmonic 4, while the one from HighlightGlyph shows, like the lines, at harmonic 1 only
    // among these cases.
    for (Case k : {Case{1, true, true}, Case{4, false, true}, Case{32, false, false}}) {
        Plot t;
        t.chart.DialHarmonic = k.h;
        DrawPictureLine(t.c(), 2, 0, 324000);
        DrawAspectLine(t.c(), 3, 0, 324000, 0, 2);
        MarkPicturePoint(t.c(), 100000, 1);
        HighlightGlyph(t.c(), 3, 0, 2, false);
        EXPECT_EQ(t.w.LineStar[2].visible, k.line) << k.h;
        EXPECT_EQ(t.w.LineAspect[3].visible, k.line) << k.h;
        EXPECT_EQ(t.w.imgCircle[2].visible, k.line) << k.h;
        EXPECT_EQ(t.w.imgCircle[1].visible, k.marker) << k.h;
        if (k.line) {
            // The centre is (250, 250) and the radius 119, so the top point has y = 250 - 119 =
            // 131. An angle of 324000 arc-seconds is 90 degrees.
            EXPECT_EQ(t.w.LineStar[2].a, (Pt{250, 131})) << "0 at the top of the radix ring (119)";
            EXPECT_EQ(t.w.LineStar[2].b, (Pt{131, 250})) << "90 degrees at the left";
        }
        if (k.h == 4) {
            const Item& m = t.w.imgCircle[1];
            // On a dial the angle is multiplied by the harmonic: 100000 arc-seconds times 4 is
            // about 111.1 degrees.
            const Pt expect = WheelPoint(100000 * 4 / 3600.0, 119);
            EXPECT_DOUBLE_EQ(m.left + m.width / 2, expect.x);
        }
    }
}

TEST(PlotRoutines, AspectSignOnlyForNonConjunctions) {
    Plot t;
    // The old caption shows that a conjunction hides the sign without rewriting it.
    t.w.lblAspectSign[4].caption = QStringLiteral("old");
    DrawAspectLine(t.c(), 4, 0, 0, 0, 0);
    EXPECT_TRUE(t.w.LineAspect[4].visible);
    EXPECT_FALSE(t.w.lblAspectSign[4].visible);
    EXPECT_EQ(t.w.lblAspectSign[4].caption, QStringLiteral("old"));
    DrawAspectLine(t.c(), 5, 0, 90 * kDeg, 0, 2);
    EXPECT_TRUE(t.w.lblAspectSign[5].visible);
    EXPECT_TRUE(t.w.lblAspectSign[5].bold);
    EXPECT_EQ(t.w.LineAspect[5].width, 2);
    // Indices outside the arrays are skipped.
    DrawAspectLine(t.c(), 21, 0, kDeg, 0, 2);
    DrawPictureLine(t.c(), 13, 0, kDeg);
    MarkPicturePoint(t.c(), 0, 19);
    // An aspect index with no table entry still gets its line.
    DrawAspectLine(t.c(), 6, 0, kDeg, 0, 99);
    EXPECT_TRUE(t.w.LineAspect[6].visible);
}

TEST(PlotRoutines, WheelAspectFigure) {
    Plot t;
    // Sun of the directed ring at 10 degrees; radix factors square it at 100 and 280.
    t.chart.ChartPositions[2][3] = 10 * kDeg;
    // The filler factors stand 23 degrees and up to 21 minutes from the directed one, away from
    // every aspect searched for, so the two set below are the only hits.
    for (int j = 0; j <= 21; ++j) t.chart.ChartPositions[0][size_t(j)] = 33 * kDeg + j * 60;
    // 100:12 less 10:00 is 90:12, a square 12 minutes wide. The next factor is 269:55 away, 5
    // minutes short of 270, hence the minus sign in its tool tip.
    t.chart.ChartPositions[0][4] = 100 * kDeg + 12 * 60;
    t.chart.ChartPositions[0][5] = 280 * kDeg - 5 * 60;
    DrawWheelAspects(t.c(), 0, 21, 2, 3);
    EXPECT_EQ(t.w.PlotCounter, 2);
    EXPECT_TRUE(t.w.LineAspect[0].visible);
    EXPECT_TRUE(t.w.LineAspect[1].visible);
    EXPECT_TRUE(t.w.lblAspectSign[0].toolTip.endsWith(QStringLiteral("[90|0:12]"))) << t.w.lblAspectSign[0].toolTip.toStdString();
    EXPECT_TRUE(t.w.lblAspectSign[1].toolTip.endsWith(QStringLiteral("|-0:05]"))) << t.w.lblAspectSign[1].toolTip.toStdString();

    // The 21st aspect of one figure reuses line 0.
    Plot many;
    for (int j = 0; j <= 21; ++j) many.chart.ChartPositions[0][size_t(j)] = 10 * kDeg;
    many.chart.ChartPositions[2][3] = 10 * kDeg;
    many.w.PlotCounter = 19;
    DrawWheelAspects(many.c(), 0, 21, 2, 3);
    // 22 hits: slot 19, then 0..19 after the wrap, then 0 again.
    EXPECT_EQ(many.w.PlotCounter, 1);
    EXPECT_TRUE(many.w.LineAspect[19].visible);
}

TEST(PlotRoutines, OrbCapAndSoftAspectsStopAtTwenty) {
    struct Case { Angle orb; bool cap; bool hit; };
    // A distance of 3650 arc-seconds from a square: within 3700, not within the 3690 cap.
    for (Case k : {Case{3700, false, true}, Case{3700, true, true}, Case{3600, true, false}}) {
        Plot t;
        // Entry 2 is the orb of the square. The cap can only narrow an orb: 3700 is cut to 3690
        // and still admits 3650, while 3600 stays as it is and misses.
        t.chart.AspectOrbs[2] = k.orb;
        t.chart.AspectOrbs[23] = 0;
        t.w.CheckOrb60 = k.cap;
        t.chart.ChartPositions[2][3] = 0;
        for (int j = 0; j <= 21; ++j) t.chart.ChartPositions[0][size_t(j)] = 200 * kDeg;
        t.chart.ChartPositions[0][6] = 90 * kDeg + 3650;
        DrawWheelAspects(t.c(), 0, 21, 2, 3);
        EXPECT_EQ(t.w.PlotCounter, k.hit ? 1 : 0) << k.orb << " cap " << k.cap;
    }
    Plot soft;
    soft.chart.ChartPositions[2][3] = 0;
    for (int j = 0; j <= 21; ++j) soft.chart.ChartPositions[0][size_t(j)] = 120 * kDeg;
    // All 22 factors are 120 degrees away, but only slots 18 and 19 are left. The soft search
    // stops at 20, where the hard search above wraps to slot 0.
    soft.w.PlotCounter = 18;
    DrawWheelSoftAspects(soft.c(), 0, 21, 2, 3);
    EXPECT_EQ(soft.w.PlotCounter, 20);
}

TEST(PlotRoutines, ChordGlyphOfTheSemisquareFamily) {
    // The glyph code is 235 + k / 2 rounded with halves to even: 236, 236, 237,
    // 238, 238 for k = 2..6; outside that range only the line is drawn.
    struct Case { Angle a, b; int code; };
    // Here k is the difference divided by 22.5 degrees. For 67:30 it is 3, and 235 + 1.5 = 236.5
    // rounds to the even 236; for 112:30 it is 5, and 237.5 rounds to 238.
    const Case cases[] = {
        {22 * kDeg + 1800, 0, 0},   {45 * kDeg, 0, 236},  {67 * kDeg + 1800, 0, 236}, {90 * kDeg, 0, 237},
        {112 * kDeg + 1800, 0, 238}, {135 * kDeg, 0, 238}, {157 * kDeg + 1800, 0, 0},
        {0, 90 * kDeg, 0},   // reduced into the circle first: 270 degrees
    };
    for (const Case& k : cases) {
        Plot t;
        PaintAspectChordGlyph(t.c(), k.a, k.b, 0, 9);
        QString text;
        for (const DrawOp& op : t.w.picStar.ops)
            if (op.kind == OpKind::Text) text = op.text;
        EXPECT_EQ(text, k.code ? QString(platform::GlyphChar(k.code)) : QString()) << k.a << " - " << k.b;
        EXPECT_FALSE(t.w.picStar.ops.empty()) << "the line is drawn in any case";
    }
}

TEST(PlotRoutines, HighlightShowsTheMarkerAndMovesItOnlyForARing) {
    Plot t;
    Item* glyph = GlyphItem(t.w, SetTM, 4);
    glyph->left = 100;
    glyph->top = 60;
    // With the last argument true, ring 1 leads to the mirrored glyph in SetTM. The marker is put
    // 5 units left of and above it, so 100 and 60 become 95 and 55.
    HighlightGlyph(t.c(), 4, 1, 3, true);
    EXPECT_TRUE(t.w.imgCircle[3].visible);
    EXPECT_EQ(t.w.imgCircle[3].left, 95);
    EXPECT_EQ(t.w.imgCircle[3].top, 55);
    HighlightGlyph(t.c(), 4, 7, 5, false);
    EXPECT_TRUE(t.w.imgCircle[5].visible);
    EXPECT_EQ(t.w.imgCircle[5].left, Item{}.left) << "no glyph of ring 7: the marker stays where it was";
    HighlightGlyph(t.c(), 40, 0, 19, false);   // neither body nor marker exists
    int shown = 0;
    for (const Item& m : t.w.imgCircle) shown += m.visible;
    EXPECT_EQ(shown, 2) << "only the markers 3 and 5 are shown";
}
