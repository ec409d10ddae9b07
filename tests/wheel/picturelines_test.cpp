// The picture of a clicked list row on the wheel: lines between the row's factors
// and the searched point, circles on the right glyphs, the picture point mark, the
// chord of a pair and the hit annotation in the other chart.
#include "wheel/picturelines.h"

#include "engine/aspects.h"
#include "platform/encoding.h"

#include <gtest/gtest.h>

using namespace wheel;
using engine::Angle;

namespace {

constexpr Angle kDeg = 3600;
// Ring radii of the picture (radix 119, transit 199) with the transit ring shown.
constexpr double kRadix = 119, kTransit = 199;

struct Scene {
    engine::ChartState chart;
    engine::ChartView view;
    WheelState w;
    Scene() {
        engine::InitAspectTables(chart);
        view.imgStarR.fill(true);
        // Radix: SU 10, MO 100, MA 55, MC 200 degrees; transit SU 40, MC 250.
        auto& r = chart.ChartPositions[0];
        r[engine::SU] = 10 * kDeg;
        r[engine::MO] = 100 * kDeg;
        r[engine::MA] = 55 * kDeg;
        r[engine::MC] = 200 * kDeg;
        chart.ChartPositions[1][engine::SU] = 40 * kDeg;
        chart.ChartPositions[1][engine::MC] = 250 * kDeg;
        chart.MirrorPositions[0][engine::SU] = 350 * kDeg;
        chart.MirrorPositions[0][engine::MO] = 260 * kDeg;
        // Every glyph of the three rings and their reflections has its own place.
        for (int set : {SetR, SetT, SetV, SetRM, SetTM, SetVM})
            for (int i = 0; i < 23; ++i) {
                Item* g = GlyphItem(w, set, i);
                g->left = 10 * set + i;
                g->top = 100 + 10 * set + i;
            }
        view.DTPicker = {40000, 45000};
    }
    WheelContext c() { return {chart, view, w}; }
    Pt at(Angle p, double r) const { return WheelPoint(p / 3600.0, r); }
    // Circle n stands 5 units left of and above the glyph.
    void expectCircleOn(int n, int set, int i, const char* what) {
        const Item* g = GlyphItem(w, set, i);
        EXPECT_TRUE(w.imgCircle[size_t(n)].visible) << what;
        EXPECT_EQ(w.imgCircle[size_t(n)].left, g->left - 5) << what;
        EXPECT_EQ(w.imgCircle[size_t(n)].top, g->top - 5) << what;
    }
    void expectLine(const LineItem& l, Pt a, Pt b, const char* what) {
        EXPECT_TRUE(l.visible) << what;
        EXPECT_EQ(l.a, a) << what;
        EXPECT_EQ(l.b, b) << what;
    }
};

PictureRowView PairRow(int a, int b, const char* marker = "0") {
    PictureRowView row;
    row.a = a;
    row.b = b;
    row.single = a == b;
    row.marker = QString::fromLatin1(marker);
    row.libda = 55 * kDeg;
    row.hasLibda = true;
    row.harmo = 2;
    return row;
}

PicturePointView FactorPoint(int factor, int ring = 0) {
    PicturePointView p;
    p.mode = 0;
    p.pointRing = ring;
    p.selected = {factor, factor, factor};
    p.request = {0, factor, factor, factor, 0, ring};
    return p;
}

}  // namespace

TEST(PictureLines, PairRowJoinsItsFactorsAndThePointAndMarksTheirGlyphs) {
    Scene s;
    const PicturePointView point = FactorPoint(engine::MA);
    s.w.LineStar[4].visible = true;   // left from an earlier row
    DrawPictureOfRow(s.c(), PairRow(engine::SU, engine::MO), point);
    const Pt su = s.at(10 * kDeg, kRadix), mo = s.at(100 * kDeg, kRadix), ma = s.at(55 * kDeg, kRadix);
    s.expectLine(s.w.LineStar[0], su, mo, "line 0 between A and B");
    s.expectLine(s.w.LineStar[1], su, ma, "line 1 from A to the point's factor");
    s.expectLine(s.w.LineStar[2], mo, ma, "line 2 from B to the point's factor");
    s.expectLine(s.w.LineStar[6], su, mo, "chord 6 of the pair on its ring");
    for (int n : {3, 4, 5}) EXPECT_FALSE(s.w.LineStar[size_t(n)].visible) << n;
    s.expectCircleOn(0, SetR, engine::SU, "circle 0 on the radix SU");
    s.expectCircleOn(1, SetR, engine::MO, "circle 1 on the radix MO");
    const Item& mark = s.w.imgCircle[2];
    EXPECT_TRUE(mark.visible);
    EXPECT_EQ(mark.centre(), ma) << "the picture point mark at the row's longitude";
    EXPECT_FALSE(s.w.imgCircle[3].visible) << "no annotation without the transit ring";
}

TEST(PictureLines, MidpointPointsDrawTheirOwnMidpointLast) {
    Scene s;
    // The point is the radix midpoint MA/MC; the row's pair SU/MO falls on it.
    PicturePointView point = FactorPoint(engine::MA);
    point.mode = 1;
    point.selected = {engine::MA, engine::MC, engine::MC};
    DrawPictureOfRow(s.c(), PairRow(engine::SU, engine::MO), point);
    const Pt su = s.at(10 * kDeg, kRadix), ma = s.at(55 * kDeg, kRadix), mc = s.at(200 * kDeg, kRadix);
    s.expectLine(s.w.LineStar[0], ma, mc, "line 0 between the point's factors, not A and B");
    s.expectLine(s.w.LineStar[1], su, ma, "line 1 from A to S0");
    s.expectLine(s.w.LineStar[2], su, mc, "line 2 from A to S1");
    s.expectLine(s.w.LineStar[3], ma, mc, "line 3 between S0 and S1");
    s.expectLine(s.w.LineStar[4], s.at(100 * kDeg, kRadix), ma, "MO within the 45-degree orb of MA: line 4");
    s.expectLine(s.w.LineStar[5], su, mc, "and line 5 from A to S1");
    // B 75 degrees from S0 (30 in the 45-degree module): no lines 4 and 5.
    Scene far;
    far.chart.ChartPositions[0][engine::MO] = 130 * kDeg;
    DrawPictureOfRow(far.c(), PairRow(engine::SU, engine::MO), point);
    EXPECT_FALSE(far.w.LineStar[4].visible);
    EXPECT_FALSE(far.w.LineStar[5].visible);

    // A directed midpoint takes S0 in the directed ring.
    Scene d;
    d.chart.ChartPositions[2][engine::MA] = 70 * kDeg;
    point.mode = 4;
    DrawPictureOfRow(d.c(), PairRow(engine::SU, engine::MO), point);
    d.expectLine(d.w.LineStar[0], d.at(70 * kDeg, kRadix), mc, "line 0 from the directed S0 to S1 of the point ring");
}

TEST(PictureLines, RadixSingleRowAnnotationNeedsTheOtherChartOnAnotherDate) {
    struct Case {
        const char* what;
        bool transitShown;
        int transitDate;
        const char* mark;
        bool annotated;
    } cases[] = {
        {"double mark", true, 45000, " !!", true},
        {"transit hidden", false, 45000, " !!", false},
        {"same date", true, 40000, " !!", false},
        {"no mark", true, 45000, "", false},
    };
    for (const Case& k : cases) {
        Scene s;
        s.view.imgStarT[0] = k.transitShown;
        s.view.DTPicker[1] = k.transitDate;
        s.w.LineAspect[19].visible = true;   // left from an earlier row
        PictureRowView row = PairRow(engine::SU, engine::SU);
        row.notation = QStringLiteral("x") + QString::fromLatin1(k.mark);
        DrawPictureOfRow(s.c(), row, FactorPoint(engine::MC));
        s.expectCircleOn(0, SetR, engine::SU, k.what);
        EXPECT_EQ(s.w.imgCircle[3].visible, k.annotated) << k.what;
        if (k.annotated) {
            s.expectCircleOn(3, SetT, engine::SU, k.what);
            s.expectCircleOn(4, SetT, engine::MC, k.what);
            s.expectLine(s.w.LineAspect[19], s.at(250 * kDeg, kTransit), s.at(40 * kDeg, kTransit),
                         "aspect line from the transit Q1 to the transit A");
        }
        // Only a shown, dated transit ring without a mark hides the old aspect line.
        const bool hidden = k.transitShown && k.transitDate != 40000 && !k.annotated;
        EXPECT_EQ(s.w.LineAspect[19].visible, !hidden) << k.what;
    }
}

TEST(PictureLines, ReflectedPairRingsTheReflectedGlyphs) {
    Scene s;
    DrawPictureOfRow(s.c(), PairRow(engine::SU, engine::MO, "-"), FactorPoint(engine::MA));
    s.expectCircleOn(0, SetRM, engine::SU, "circle 0 on the reflected SU");
    s.expectCircleOn(1, SetRM, engine::MO, "circle 1 on the reflected MO");
    s.expectLine(s.w.LineStar[6], s.at(350 * kDeg, kRadix), s.at(260 * kDeg, kRadix),
                 "chord 6 between the reflected longitudes");
}

TEST(PictureLines, HarmonicDialsKeepTheMarksUpToH16AndDrawNoLines) {
    for (double h : {4.0, 32.0}) {
        Scene s;
        s.chart.DialHarmonic = h;
        DrawPictureOfRow(s.c(), PairRow(engine::SU, engine::MO), FactorPoint(engine::MA));
        for (const LineItem& l : s.w.LineStar) EXPECT_FALSE(l.visible) << h;
        EXPECT_EQ(s.w.imgCircle[0].visible, h <= 16) << h;
        EXPECT_EQ(s.w.imgCircle[2].visible, h <= 16) << h;
    }
}

TEST(PictureLines, IndicesOutsideTheTablesSkipOnlyTheirStep) {
    Scene s;
    // A is not a chart factor, the point ring is unreadable: no line can be drawn,
    // but B still gets its circle and the picture point its mark.
    PicturePointView point = FactorPoint(engine::MA);
    point.pointRing = -1;
    DrawPictureOfRow(s.c(), PairRow(157, engine::MO), point);
    for (const LineItem& l : s.w.LineStar) EXPECT_FALSE(l.visible);
    EXPECT_EQ(s.w.imgCircle[0].left, -100) << "circle 0 has no glyph to go to";
    s.expectCircleOn(1, SetR, engine::MO, "B's circle");
    EXPECT_TRUE(s.w.imgCircle[2].visible);
    // An unknown ring draws nothing and reads nothing outside the tables.
    Scene t;
    PictureRowView row = PairRow(engine::SU, engine::MO);
    row.ring = 7;
    DrawPictureOfRow(t.c(), row, FactorPoint(engine::MA));
    for (const LineItem& l : t.w.LineStar) EXPECT_FALSE(l.visible);
    EXPECT_EQ(t.w.imgCircle[2].left, -100) << "no ring to mark the point on";
}

TEST(PictureLines, ReleaseClearsEverythingTheRowClickClearsOnlyItsOwn) {
    Scene s;
    DrawPictureOfRow(s.c(), PairRow(engine::SU, engine::MO), FactorPoint(engine::MA));
    s.w.LineAspect[3].visible = true;
    s.w.lblAspectSign[3].visible = true;
    s.w.imgCircle[7].visible = true;   // a layer button stays
    HidePictureMarks(s.c());
    EXPECT_FALSE(s.w.LineStar[0].visible);
    EXPECT_FALSE(s.w.imgCircle[0].visible);
    EXPECT_TRUE(s.w.LineAspect[3].visible) << "a row click keeps the aspect lines";
    ClearPictureDrawing(s.c());
    EXPECT_FALSE(s.w.LineAspect[3].visible);
    EXPECT_FALSE(s.w.lblAspectSign[3].visible);
    EXPECT_TRUE(s.w.imgCircle[7].visible);
}

TEST(PictureLines, TransitPairAnnotationMarksTheRadixPair) {
    Scene s;
    s.view.imgStarV[0] = true;   // the directed ring shown, on another date
    s.chart.ChartPositions[1][engine::MO] = 80 * kDeg;
    s.chart.MidpointTable[0][engine::MO][engine::SU] = 55 * kDeg;
    PictureRowView row = PairRow(engine::SU, engine::MO);
    row.ring = 1;
    row.notation = QStringLiteral("x !");
    PicturePointView point = FactorPoint(engine::MC, 1);
    DrawPictureOfRow(s.c(), row, point);
    s.expectCircleOn(0, SetT, engine::SU, "circle 0 on the transit SU");
    s.expectCircleOn(3, SetR, engine::SU, "circle 3 on the radix SU");
    s.expectCircleOn(4, SetR, engine::MO, "circle 4 on the radix MO");
    EXPECT_EQ(s.w.imgCircle[5].centre(), s.at(55 * kDeg, kRadix)) << "point mark 5 at the radix midpoint";
    s.expectLine(s.w.LineStar[9], s.at(10 * kDeg, kRadix), s.at(100 * kDeg, kRadix), "chord 9 of the radix pair");
    s.expectLine(s.w.LineAspect[19], s.at(250 * kDeg, kRadix), s.at(55 * kDeg, kRadix),
                 "aspect line from the transit Q1 to the radix midpoint, on the radix ring");
    s.expectLine(s.w.LineStar[6], s.at(40 * kDeg, kTransit), s.at(80 * kDeg, kTransit), "chord 6 on the transit ring");
}
