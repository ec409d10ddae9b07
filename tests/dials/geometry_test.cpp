// The dial's geometry: band radii and widths by picture size and rings shown, the
// font sizes of every label family, the glyph circle of each ring, and the chart
// keys that decide whether the transit ring is drawn. Expected values are worked
// out by hand from the size tables (B and w of the band table, then x 1.1 and x 0.9).
#include "dials/geometry.h"

#include <gtest/gtest.h>

#include <memory>

using namespace dials;

namespace {

std::unique_ptr<HarmonicDialState> Dial(int side, const char* mask, bool mirror = false) {
    auto s = std::make_unique<HarmonicDialState>();
    s->DialSide = side;
    s->RingMask = QLatin1String(mask);
    s->CheckMirror = mirror;
    s->ChartDateValues = {100, 200};   // radix and transit are different moments
    return s;
}

}  // namespace

TEST(DialGeometry, BaseRadiusAndBandWidthAtEachStepHeight) {
    // Each step is "greater than": 900, 800 ... belong to the row below.
    struct Case { int side; bool mirror; double b, w; } cases[] = {
        {1000, false, 275, 51.75},     {1000, true, 217.8, 58.5},
        {900, false, 237.6, 50.625},   {900, true, 198, 56.7},
        {800, false, 202.4, 46.8},     {800, true, 158.4, 54},
        {700, false, 169.4, 44.1},     {700, true, 115.5, 53.55},
        {600, false, 151.8, 35.1},     {600, true, 99, 45.9},      // 501..600 has the larger B of 701..800
        {520, false, 131.56, 30.42},   {520, true, 85.8, 39.78},
        {500, false, 115.5, 31.5},     {500, true, 82.5, 38.25},
        {375, false, 86.625, 23.625},  {375, true, 61.875, 28.6875},
    };
    for (const Case& c : cases) {
        auto s = Dial(c.side, "0111", c.mirror);
        ComputeDialGeometry(*s);
        EXPECT_NEAR(s->RingBand[0], c.b, 1e-9) << c.side << " mirror " << c.mirror;
        EXPECT_NEAR(s->RingBand[1], c.w, 1e-9) << c.side << " mirror " << c.mirror;
        EXPECT_EQ(s->canvas.side, c.side);
    }
}

TEST(DialGeometry, RadiiAndBandWidthForEveryRingMask) {
    // 1000 px, no reflected points: B = 275, w = 51.75; radius = round(B + m w), halves to even.
    struct Case { const char* mask; std::array<int, 4> radius; double band; } cases[] = {
        {"0111", {275, 327, 378, 430}, 51.75},   // 378.5 rounds to the even 378
        {"1111", {275, 327, 378, 430}, 51.75},
        {"0001", {275, 327, 378, 430}, 51.75},
        {"0000", {275, 327, 378, 430}, 51.75},
        {"0011", {275, 327, 378, 430}, 51.75},
        {"1011", {275, 327, 378, 430}, 51.75},
        {"1100", {275, 327, 378, 430}, 51.75},
        {"1101", {327, 378, 430, 430}, 51.75},
        {"1110", {327, 378, 430, 275}, 51.75},
        {"0100", {275, 430, 275, 275}, 51.75},   // radix alone is the outermost band
        {"0101", {238, 362, 424, 424}, 62.1},
        {"1001", {362, 424, 424, 424}, 62.1},
        {"0110", {225, 350, 412, 225}, 62.1},
        {"1010", {350, 412, 412, 225}, 62.1},
        {"0010", {384, 384, 384, 384}, 72.45},
        {"1000", {384, 384, 384, 384}, 72.45},
    };
    for (const Case& c : cases) {
        auto s = Dial(1000, c.mask);
        ComputeDialGeometry(*s);
        EXPECT_EQ(s->DialRingRadius, c.radius) << c.mask;
        EXPECT_NEAR(s->RingBand[1], c.band, 1e-9) << c.mask;
        EXPECT_NEAR(s->RingBand[0], 275, 1e-9) << c.mask;
    }
}

TEST(DialGeometry, LabelFamilySizesByPictureHeight) {
    struct Case { int side; double marker, markerV2, extra, zodiac, scale; } cases[] = {
        {1000, 18, 17, 18, 16, 10}, {900, 16, 15, 16, 14, 10}, {800, 14, 13, 14, 13, 9},
        {700, 13, 12, 12, 11, 8},   {600, 12, 11, 11, 10, 7},  {501, 12, 11, 11, 10, 7},
        {500, 11, 10, 10, 9, 6},    {376, 11, 10, 10, 9, 6},   {375, 9, 8, 9, 8, 6},
    };
    for (const Case& c : cases) {
        auto s = Dial(c.side, "0111");
        ComputeDialGeometry(*s);
        EXPECT_EQ(s->MarkerPoints, c.marker) << c.side;
        EXPECT_EQ(s->MarkerV2Points, c.markerV2) << c.side;
        EXPECT_EQ(s->imgStarPro[1].points, c.extra) << c.side;
        EXPECT_EQ(s->imgStarPro[8].points, c.extra) << c.side;
        EXPECT_EQ(s->lblZodiac[0].points, c.zodiac) << c.side;
        EXPECT_EQ(s->lblZodiac[11].points, c.zodiac) << c.side;
        EXPECT_EQ(s->lblScale[0].points, c.scale) << c.side;
        EXPECT_EQ(s->lblScale[30].points, c.scale) << c.side;
    }
}

TEST(DialGeometry, GlyphSizesByRingMaskAndHeight) {
    constexpr double kUnset = 99;   // a size the table leaves alone stays as it was
    // Sizes by chart ring: R, T, v1, v2.
    struct Case { int side; const char* mask; bool mirror; std::array<double, 4> points; } cases[] = {
        {1000, "0111", false, {22, 24, 22, 20}},
        {900, "0111", false, {21, 23, 21, 19}},
        {800, "1111", false, {19, 21, 19, 17}},
        {700, "0111", false, {18, 20, 18, 15}},
        {600, "0111", false, {17, 19, 17, 14}},
        {521, "0001", false, {17, 19, 17, 14}},   // the marked rows step at 520, not 500
        {520, "0001", false, {15, 16, 15, 13}},
        {520, "0000", false, {14, 18, 16, 12}},   // an unmarked row keeps 501..600 down to 501
        {500, "1100", false, {14, 16, 14, 12}},
        {376, "0111", false, {15, 16, 15, 13}},
        {375, "0111", false, {10, 12, 12, 9}},
        {800, "0011", false, {18, 22, 20, 16}},
        {1000, "1101", false, {23, 24, kUnset, 20}},
        {375, "1101", false, {10, 12, kUnset, 10}},
        {800, "1110", false, {20, kUnset, 22, 18}},
        {1000, "0100", false, {24, kUnset, kUnset, kUnset}},
        {600, "0101", false, {16, 18, kUnset, kUnset}},
        {375, "1001", false, {kUnset, 14, kUnset, 12}},
        {521, "0110", false, {17, kUnset, 18, kUnset}},
        {520, "0110", false, {16, kUnset, 17, kUnset}},
        {700, "1010", false, {kUnset, kUnset, 20, 18}},
        {900, "1000", false, {kUnset, kUnset, 23, 23}},
        {1000, "0111", true, {19.8, 21.6, 19.8, 18}},
        {1000, "0100", true, {21.6, kUnset, kUnset, kUnset}},
    };
    for (const Case& c : cases) {
        auto s = Dial(c.side, c.mask, c.mirror);
        for (auto& ring : s->glyphs)
            for (DialLabel& g : ring) g.points = kUnset;
        ComputeDialGeometry(*s);
        for (size_t ring = 0; ring < 4; ++ring) {
            EXPECT_NEAR(s->glyphs[ring][0].points, c.points[ring], 1e-9) << c.side << " " << c.mask << " ring " << ring;
            EXPECT_NEAR(s->glyphs[ring][22].points, c.points[ring], 1e-9) << c.side << " " << c.mask << " ring " << ring;
        }
    }
}

TEST(DialGeometry, PointFamiliesFollowTheSecondDirectedGlyph) {
    auto s = Dial(1000, "0111", true);
    ComputeDialGeometry(*s);
    EXPECT_NEAR(s->UserPointPoints, 18, 1e-9);   // 20 x 0.9
    EXPECT_NEAR(s->FreestylePoints, 16.2, 1e-9);
    EXPECT_NEAR(s->ManualPoints, 10.8, 1e-9);

    // A mask that leaves the second directed glyphs alone keeps their size, and
    // laying out again (the mirror box lays out twice) shrinks nothing further.
    s->RingMask = QStringLiteral("0100");
    ComputeDialGeometry(*s);
    ComputeDialGeometry(*s);
    EXPECT_NEAR(s->glyphs[3][3].points, 18, 1e-9);
    EXPECT_NEAR(s->glyphs[0][3].points, 21.6, 1e-9);
    EXPECT_NEAR(s->UserPointPoints, 18, 1e-9);
    EXPECT_NEAR(s->ManualPoints, 10.8, 1e-9);
}

TEST(DialGeometry, SameMomentTwiceUnticksTheTransitRingButKeepsTheMask) {
    auto s = Dial(1000, "0111");
    s->ChartDateValues = {45000, 45000};
    s->ChartTimeTexts = {QStringLiteral("12:00"), QStringLiteral("12:00")};
    s->ChartPlaceIndexes = {3, 3};
    ComputeDialGeometry(*s);
    EXPECT_FALSE(s->CheckCircle[3]);
    EXPECT_EQ(s->RingMask, QStringLiteral("0111"));
    EXPECT_EQ(s->DialRingRadius[3], 430);

    auto other = Dial(1000, "0111");
    other->ChartDateValues = {45000, 45000};
    other->ChartPlaceIndexes = {3, 4};
    ComputeDialGeometry(*other);
    EXPECT_TRUE(other->CheckCircle[3]);
}

TEST(DialChartKeys, ChartsEqualAndChartsMatchMain) {
    HarmonicDialState s;
    s.ChartDateValues = {40000, 45000};
    s.ChartTimeTexts = {QStringLiteral("8:30"), QStringLiteral("14:05")};
    s.ChartPlaceIndexes = {0, 80};
    EXPECT_FALSE(ChartsEqual(s));

    engine::ChartView view;
    view.cboPlace = {0, 80};
    DialSource src;
    src.view = &view;
    src.pickerDates = {40000, 45000};
    src.timeTexts = {QStringLiteral("8:30"), QStringLiteral("14:05")};
    EXPECT_TRUE(ChartsMatchMain(s, src));

    struct Change { const char* what; void (*apply)(DialSource&, engine::ChartView&); } changes[] = {
        {"radix date", [](DialSource& d, engine::ChartView&) { d.pickerDates[0] += 1; }},
        {"transit date", [](DialSource& d, engine::ChartView&) { d.pickerDates[1] -= 1; }},
        {"radix time", [](DialSource& d, engine::ChartView&) { d.timeTexts[0] = QStringLiteral("8:31"); }},
        {"transit time", [](DialSource& d, engine::ChartView&) { d.timeTexts[1].clear(); }},
        {"radix place", [](DialSource&, engine::ChartView& v) { v.cboPlace[0] = 1; }},
        {"transit place", [](DialSource&, engine::ChartView& v) { v.cboPlace[1] = -1; }},
    };
    for (const Change& c : changes) {
        DialSource moved = src;
        engine::ChartView movedView = view;
        moved.view = &movedView;
        c.apply(moved, movedView);
        EXPECT_FALSE(ChartsMatchMain(s, moved)) << c.what;
    }
    src.view = nullptr;
    EXPECT_FALSE(ChartsMatchMain(s, src));

    s.ChartDateValues[1] = 40000;
    s.ChartTimeTexts[1] = QStringLiteral("8:30");
    EXPECT_FALSE(ChartsEqual(s));   // still another place
    s.ChartPlaceIndexes[1] = 0;
    EXPECT_TRUE(ChartsEqual(s));
}

TEST(DialGlyphRadius, EachRingOnItsOwnBand) {
    // Chart ring -> check index: R 1, T 3, v1 2, v2 0.
    HarmonicDialState s;
    s.DialSide = 1000;
    s.DialRingRadius = {100, 200, 300, 400};
    s.RingBand[1] = 40;
    const int expect[4] = {220, 420, 320, 120};
    for (int ring = 0; ring < 4; ++ring) {
        ComputeGlyphRadius(s, ring);
        EXPECT_EQ(s.GlyphRadius, expect[ring]) << ring;
    }
    // Reflected points push the glyphs towards the inner edge: 200 + 20 - 6.
    s.CheckMirror = true;
    ComputeGlyphRadius(s, 0);
    EXPECT_EQ(s.GlyphRadius, 214);
    // Halves go to the even neighbour: 327 + 25.875 = 352.875 -> 353; 200 + 22.5 -> 222.
    s.CheckMirror = false;
    s.DialRingRadius[1] = 327;
    s.RingBand[1] = 51.75;
    ComputeGlyphRadius(s, 0);
    EXPECT_EQ(s.GlyphRadius, 353);
    s.DialRingRadius[1] = 200;
    s.RingBand[1] = 45;
    ComputeGlyphRadius(s, 0);
    EXPECT_EQ(s.GlyphRadius, 222);

    // Outside the four rings nothing happens.
    s.GlyphRadius = 7;
    ComputeGlyphRadius(s, 4);
    ComputeGlyphRadius(s, -1);
    EXPECT_EQ(s.GlyphRadius, 7);
}

TEST(DialGlyphRadius, GlyphsPlacedFromTheSpreadAndShownUnlessHidden) {
    HarmonicDialState s;
    s.DialSide = 1000;
    s.DialRingRadius[1] = 327;
    s.RingBand[1] = 51.75;   // glyph circle 353 about (500, 500)
    s.LastFactor = 13;
    for (int g = 0; g < kDialFactors; ++g) {
        s.SpreadOrder[0][size_t(g)] = g;
        s.SpreadAngles[0][size_t(g)] = 315;
    }
    s.SpreadOrder[0][0] = 5;  s.SpreadAngles[0][0] = 0;     // top
    s.SpreadOrder[0][1] = 3;  s.SpreadAngles[0][1] = 90;    // left
    s.SpreadOrder[0][2] = 0;  s.SpreadAngles[0][2] = 180;   // bottom
    s.SpreadOrder[0][3] = 1;  s.SpreadAngles[0][3] = 270;   // right
    s.SpreadOrder[0][4] = 2;  s.SpreadAngles[0][4] = 45;    // 353 sin 45 = 249.6
    s.SpreadOrder[0][5] = 4;
    s.GlyphHidden[0][4] = 1;
    s.glyphs[0][14].x = -5;

    ComputeGlyphRadius(s, 0);
    struct Place { int factor; double x, y; } places[] = {
        {5, 501, 147}, {3, 148, 500}, {0, 501, 853}, {1, 854, 500}, {2, 251, 250},
    };
    for (const Place& p : places) {
        const DialLabel& g = s.glyphs[0][size_t(p.factor)];
        EXPECT_EQ(g.anchor, DialLabel::Anchor::Centre) << p.factor;
        EXPECT_EQ(g.x, p.x) << p.factor;
        EXPECT_EQ(g.y, p.y) << p.factor;
    }
    for (int f = 0; f <= 13; ++f) EXPECT_EQ(s.glyphs[0][size_t(f)].visible, f != 4) << f;
    EXPECT_FALSE(s.glyphs[0][14].visible);   // beyond LastFactor: neither shown nor moved
    EXPECT_EQ(s.glyphs[0][14].x, -5);
    EXPECT_FALSE(s.glyphs[1][5].visible);    // other rings untouched
    // The last slot placed: factor 13 at 315 degrees, 353 sin 45 = 249.6 right of and above the centre.
    EXPECT_EQ(s.PlotX, 750);
    EXPECT_EQ(s.PlotY, 250);
    EXPECT_EQ(s.glyphs[0][13].x, 751);
}

TEST(DialGlyphRadius, BadSpreadEntriesMoveNothing) {
    HarmonicDialState s;
    s.DialSide = 748;
    s.DialRingRadius[3] = 300;
    s.LastFactor = 40;                        // more than the ring has
    for (int g = 0; g < kDialFactors; ++g) s.SpreadOrder[1][size_t(g)] = g % 2 ? -1 : 99;
    ComputeGlyphRadius(s, 1);
    for (const DialLabel& g : s.glyphs[1]) {
        EXPECT_EQ(g.x, 0);
        EXPECT_TRUE(g.visible);
    }
}
