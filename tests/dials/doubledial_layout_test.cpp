#include "dials/doubledial_layout.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

using namespace dials::doubledial;

namespace {

OptionBoxes Ticked(std::initializer_list<int> boxes) {
    OptionBoxes o{};
    for (int b : boxes) o[size_t(b)] = true;
    return o;
}

// ---- Ring layout ----------------------------------------------------------------

struct WorkedRow {
    const char* name;
    std::initializer_list<int> boxes;
    double base, band;
    std::array<int, 9> radii;   // entries 0, 1, 2, 4, 5, 6, 7, 8, 9
    int glyphSize;              // imgStarR
    double circles;
};

// The worked rows of a 750 x 750 picture on the 45-degree dial.
TEST(DoubleDialRingLayout, WorkedRowsOfTheStandardPicture) {
    const WorkedRow rows[] = {
        {"none", {}, 154.5, 52.5, {260, 312, 260, 312, 364, 391, 365, 391, 165}, 20, 157.5},
        {"chart disc", {0}, 138.75, 52.5, {244, 296, 244, 296, 370, 396, 370, 396, 149}, 20, 157.5},
        {"arc group", {2}, 75.75, 52.5, {181, 233, 181, 233, 286, 312, 354, 380, 86}, 19, 157.5},
        {"other chart", {5}, 117.75, 52.5, {223, 275, 223, 275, 328, 354, 328, 354, 128}, 19, 157.5},
        {"disc, arc, other", {0, 2, 5}, 67.875, 44.625, {157, 202, 157, 202, 264, 287, 322, 345, 77}, 18, 133.875},
    };
    constexpr int kEntries[] = {0, 1, 2, 4, 5, 6, 7, 8, 9};
    for (const WorkedRow& row : rows) {
        SCOPED_TRACE(row.name);
        const RingLayout l = ComputeRingLayout(750, 750, Ticked(row.boxes), 8);
        EXPECT_DOUBLE_EQ(l.DialLayout[0], row.base);
        EXPECT_DOUBLE_EQ(l.DialLayout[1], row.band);
        for (size_t k = 0; k < 9; ++k) EXPECT_EQ(l.DialRingRadius[size_t(kEntries[k])], row.radii[k]) << kEntries[k];
        EXPECT_EQ(l.fonts.ring[0], row.glyphSize);
        EXPECT_DOUBLE_EQ(l.ShapeCircleSize, row.circles);
        EXPECT_EQ(l.LegMargin, 38);
    }
}

TEST(DoubleDialRingLayout, ExtraWidthsAndInset) {
    // Other chart without its mirrored ring: the inset is 0.3 band; with ring 10 none.
    EXPECT_DOUBLE_EQ(ComputeRingLayout(750, 750, Ticked({5}), 8).DialLayout[5], 15.75);
    const RingLayout mirrored = ComputeRingLayout(750, 750, Ticked({5, 11}), 8);
    EXPECT_DOUBLE_EQ(mirrored.DialLayout[5], 0);
    EXPECT_DOUBLE_EQ(mirrored.DialLayout[0], 102.0);   // 138.75 - 52.5 + 15.75 (disc off)

    // The dial ring pulls entries 0 and 2 in by 0.3 band: 154.5 + 105 - 15.75.
    const RingLayout dial = ComputeRingLayout(750, 750, Ticked({3}), 8);
    EXPECT_EQ(dial.DialRingRadius[0], 244);
    EXPECT_EQ(dial.DialRingRadius[2], 244);
    EXPECT_EQ(dial.DialRingRadius[1], 312);
    EXPECT_DOUBLE_EQ(dial.DialLayout[2], 15.75);

    // Chart disc without an arc group: entry 4 stays at b + 3w, 5..8 move out 0.4 band.
    const RingLayout disc = ComputeRingLayout(750, 750, Ticked({0}), 8);
    EXPECT_EQ(disc.DialRingRadius[4], 296);
    EXPECT_DOUBLE_EQ(disc.DialLayout[3], 21.0);
    EXPECT_DOUBLE_EQ(disc.DialLayout[4], 15.75);
    EXPECT_DOUBLE_EQ(disc.DialLayout[6], 0);

    // Boxes 8 and 10 count as the arc group as box 2 does.
    for (int box : {8, 10}) {
        const RingLayout arc = ComputeRingLayout(750, 750, Ticked({box}), 8);
        EXPECT_DOUBLE_EQ(arc.LayoutHeight, 712.5) << box;
        EXPECT_EQ(arc.GlyphSizeStep, 1) << box;
    }
}

// The percentages follow the raw picture height; the first bound exceeded holds.
TEST(DoubleDialRingLayout, PercentageRowEdges) {
    struct Case {
        int side;
        double basePercent, bandPercent;
    };
    const Case cases[] = {{861, 21, 6}, {860, 20, 6}, {801, 20, 6}, {800, 19, 7}, {756, 19, 7}, {755, 18.5, 7},
                          {749, 18.5, 7}, {748, 18, 7}, {701, 18, 7}, {700, 17, 7}, {501, 17, 7}, {500, 16, 7}};
    for (const Case& c : cases) {
        // With the chart disc the base radius is the plain percentage of the width.
        const RingLayout l = ComputeRingLayout(c.side, c.side, Ticked({0}), 8);
        EXPECT_NEAR(l.DialLayout[0], c.side * c.basePercent / 100, 1e-9) << c.side;
        EXPECT_NEAR(l.DialLayout[1], c.side * c.bandPercent / 100, 1e-9) << c.side;
    }
    // 801 has the narrower band of the two.
    EXPECT_NEAR(ComputeRingLayout(801, 801, {}, 8).DialLayout[1], 48.06, 1e-9);
    EXPECT_NEAR(ComputeRingLayout(800, 800, {}, 8).DialLayout[1], 56.0, 1e-9);
    // Both radii come from the width, not the height.
    EXPECT_NEAR(ComputeRingLayout(700, 750, Ticked({0}), 8).DialLayout[0], 700 * 18.5 / 100, 1e-9);
}

TEST(DoubleDialRingLayout, MarkerCirclesHalveOnlyOnTheSmallestHalfCircleDial) {
    for (double h : {1.0, 3.0, 4.0, 8.0, 12.0, 32.0, 48.0, 0.0})
        EXPECT_DOUBLE_EQ(ComputeRingLayout(750, 750, {}, h).ShapeCircleSize, 157.5) << h;
    const RingLayout half = ComputeRingLayout(750, 750, {}, 16);
    EXPECT_DOUBLE_EQ(half.ShapeCircleSize, 78.75);
    EXPECT_EQ(half.DialRingRadius, ComputeRingLayout(750, 750, {}, 8).DialRingRadius);
}

TEST(DoubleDialRingLayout, FontSizes) {
    // 750, no groups: S0 20, the face numbers 8; the marker family from F = 18.
    const DialFontSizes f = ComputeRingLayout(750, 750, {}, 8).fonts;
    const std::array<int, kLayoutRings> rings = {20, 20, 19, 18, 20, 21, 0, 0, 0, 22, 20, 20, 20, 16};
    EXPECT_EQ(f.ring, rings);
    EXPECT_EQ(f.lblHouse, 8);
    EXPECT_EQ(f.imgStarO, 20);
    EXPECT_EQ(f.imgStarFreestyle, 13);                 // 12.6
    EXPECT_EQ(f.imgStarUra, 14);                       // 14.4
    EXPECT_EQ(f.imgStarUraT, 14);
    EXPECT_EQ(f.imgStarUraV, 14);
    EXPECT_EQ(f.imgStarUraV2, 14);
    EXPECT_EQ(f.imgStarUraMi, 13);
    EXPECT_EQ(f.imgStarUraM, 11);                      // 10.8
    EXPECT_EQ(f.imgStarManual0, 11);
    EXPECT_EQ(f.imgStarManual, 13);
    EXPECT_EQ(f.imgStarProNear, 14);
    EXPECT_EQ(f.imgStarProFar, 13);

    // 500: S0 16 and numbers 6; below 600 the larger factors, F = 14.
    const DialFontSizes s = ComputeRingLayout(500, 500, {}, 8).fonts;
    EXPECT_EQ(s.ring[0], 16);
    EXPECT_EQ(s.lblHouse, 6);
    EXPECT_EQ(s.imgStarFreestyle, 11);                 // 11.2
    EXPECT_EQ(s.imgStarUra, 13);                       // 12.6
    EXPECT_EQ(s.imgStarUraM, 8);                       // 8.4
    EXPECT_EQ(s.imgStarManual0, 8);
    EXPECT_EQ(s.imgStarProFar, 10);                    // 9.8

    // The glyph sizes follow LayoutHeight: 801 with the arc group is 760.95 (22, 8),
    // less one step for the arc and one for the other chart.
    const RingLayout both = ComputeRingLayout(801, 801, Ticked({2, 5}), 8);
    EXPECT_EQ(both.GlyphSizeStep, 2);
    EXPECT_EQ(both.fonts.ring[0], 20);
    EXPECT_EQ(both.fonts.lblHouse, 8);
    // LayoutHeight bounds: 375 takes 12 and 6, 376 16 and 6, 801 24 and 9.
    EXPECT_EQ(ComputeRingLayout(375, 375, {}, 8).fonts.ring[0], 12);
    EXPECT_EQ(ComputeRingLayout(376, 376, {}, 8).fonts.ring[0], 16);
    EXPECT_EQ(ComputeRingLayout(801, 801, {}, 8).fonts.lblHouse, 9);
}

// ---- Spread ---------------------------------------------------------------------

TEST(DoubleDialSpread, GapRule) {
    struct Case {
        int ring;
        double height;
        std::initializer_list<int> boxes;
        int gap;
    };
    const Case cases[] = {
        {1, 750, {}, 4},   {1, 500, {}, 5},   {1, 800, {3}, 3}, {1, 751, {5}, 3}, {1, 751, {2}, 3},
        {1, 550, {3}, 6},  {1, 700, {3}, 5},  {1, 600, {3}, 5}, {0, 800, {}, 5},  {9, 550, {3}, 5},
        {13, 900, {}, 5},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RingSpreadGap(c.ring, c.height, Ticked(c.boxes)), c.gap) << c.ring << " at " << c.height;
}

// Factors 1..21 at 15 f degrees, the Aries point at 0, unless a case moves them.
struct Ring {
    std::array<int32_t, kLayoutFactors> angles{};
    Ring() {
        for (int f = 1; f < kLayoutFactors; ++f) angles[size_t(f)] = f * 15 * 3600;
    }
};

TEST(DoubleDialSpread, CrowdedGlyphsTakeTheRingsGap) {
    struct Case {
        int ring;
        double height;
        std::initializer_list<int> boxes;
        std::array<int, 3> slots;   // slots 19..21
    };
    const Case cases[] = {
        {1, 750, {}, {330, 334, 338}},
        {1, 800, {3}, {330, 333, 336}},
        {1, 550, {3}, {330, 336, 342}},
        {9, 800, {}, {330, 335, 340}},
    };
    for (const Case& c : cases) {
        Ring r;
        for (int f : {19, 20, 21}) r.angles[size_t(f)] = 330 * 3600;
        RingSpread s;
        LayoutRingGlyphs(c.ring, r.angles, 21, c.height, Ticked(c.boxes), 0, s);
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(s.order[size_t(19 + k)], 19 + k) << c.ring;
            EXPECT_EQ(s.angles[size_t(19 + k)], c.slots[size_t(k)]) << c.ring << " slot " << 19 + k;
        }
        EXPECT_EQ(s.angles[18], 270);
    }
}

TEST(DoubleDialSpread, BadRingOrLastFactorLeavesTheSpread) {
    Ring r;
    RingSpread s;
    s.angles.fill(-7);
    for (int ring : {-1, 14}) LayoutRingGlyphs(ring, r.angles, 21, 750, {}, 0, s);
    for (int last : {0, 23}) LayoutRingGlyphs(0, r.angles, last, 750, {}, 0, s);
    for (int a : s.angles) EXPECT_EQ(a, -7);
}

// A reflected ring with its factor 0 at 180 degrees (AxisType 1 on the 360 dial).
TEST(DoubleDialSpread, AxisTypeOneMeasuresFromFactorZero) {
    Ring r;
    r.angles[0] = 180 * 3600;
    RingSpread zero, one;
    auto angles0 = r.angles;
    LayoutRingGlyphs(0, angles0, 21, 750, {}, 0, zero);
    // Measured from 0, the glyph at 15 degrees is held above factor 0 at 180.
    EXPECT_EQ(zero.order[1], 1);
    EXPECT_EQ(zero.angles[1], 185);

    LayoutRingGlyphs(0, r.angles, 21, 750, {}, 1, one);
    EXPECT_EQ(one.angles[0], 180);
    for (int j = 1; j <= 21; ++j) {
        const int f = one.order[size_t(j)];
        if (f == 12) continue;
        EXPECT_EQ(one.angles[size_t(j)], f * 15 % 360) << "factor " << f;   // every glyph at its true place
    }
    // Factor 12 stands at 180 with factor 0: one gap past it, in the first slot.
    EXPECT_EQ(one.order[1], 12);
    EXPECT_EQ(one.angles[1], 185);
}

TEST(DoubleDialSpread, CopyBases) {
    struct Case {
        int ring;
        std::initializer_list<int> boxes;
        int base;
    };
    const Case cases[] = {{2, {}, 0},  {3, {}, 1},   {4, {}, 7},  {4, {4}, 6}, {5, {}, 6},   {10, {}, 8},
                          {11, {}, 0}, {12, {}, 1},  {0, {}, -1}, {1, {}, -1}, {6, {}, -1},  {7, {}, -1},
                          {8, {}, -1}, {9, {}, -1},  {13, {}, -1}, {14, {}, -1}, {-1, {}, -1}};
    for (const Case& c : cases) EXPECT_EQ(CopyBaseRing(c.ring, Ticked(c.boxes)), c.base) << c.ring;
}

TEST(DoubleDialSpread, CopyTurnsByTheRingsFactorZero) {
    RingSpread base;
    base.order = {0, 5, 3, 7};
    base.angles = {0, 20, 355, 31};
    struct Case {
        int32_t ringFactor0, baseFactor0;
        int axisType;
        std::array<int, 4> angles;
    };
    const Case cases[] = {
        {10 * 3600, 0, 0, {10, 30, 5, 41}},                 // past 360 wraps
        {37800, 0, 0, {10, 30, 6, 42}},                     // 10.5: halves to even
        {190 * 3600, 180 * 3600, 0, {190, 210, 185, 221}},  // AxisType 0: the ring's whole offset
        {190 * 3600, 180 * 3600, 1, {10, 30, 5, 41}},       // AxisType 1: less the base's
        {170 * 3600, 180 * 3600, 1, {350, 10, 345, 21}},    // a negative turn stays in 0..359
    };
    for (const Case& c : cases) {
        RingSpread out;
        CopyRingSpread(base, c.ringFactor0, c.baseFactor0, 3, c.axisType, out);
        for (size_t j = 0; j < 4; ++j) {
            EXPECT_EQ(out.angles[j], c.angles[j]) << c.ringFactor0 << " slot " << j;
            EXPECT_EQ(out.order[j], base.order[j]);
        }
    }
}

// ---- Placing --------------------------------------------------------------------

TEST(DoubleDialPlace, GlyphRadiusPerRing) {
    // Worked layout "none": slots 1 312, 5 364, 6 391, 7 365, 8 391, 9 165; w 52.5;
    // imgStarR 20, imgStarV 19, imgStarV3 20.
    const RingLayout l = ComputeRingLayout(750, 750, {}, 8);
    struct Case {
        int ring;
        bool check8;
        int radius;
    };
    const Case cases[] = {
        {0, false, 362},  {1, false, 338},  {2, false, 283},  {3, false, 261},  {4, false, 409},
        {5, false, 390},  {11, false, 390}, {9, false, 391},  {10, false, 417}, {12, false, 390},
        {12, true, 414},  {13, false, 191}, {6, false, -1},   {7, false, -1},   {8, false, -1},
        {14, false, -1},  {-1, false, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(RingGlyphRadius(c.ring, l, c.check8), c.radius) << c.ring;
}

TEST(DoubleDialPlace, LabelsStandOnTheirSlotsAndHiddenOnesKeepTheirPlace) {
    const RingLayout l = ComputeRingLayout(750, 750, {}, 8);
    // Factors 1 and 2 together at 100 degrees, factor 1 hidden: factor 2 still makes
    // room for it (ring 1 at 750: gap 4).
    Ring r;
    r.angles[1] = r.angles[2] = 100 * 3600;
    RingSpread s;
    LayoutRingGlyphs(1, r.angles, 21, l.LayoutHeight, {}, 0, s);
    std::vector<int> hidden(kLayoutFactors, 0);
    hidden[1] = 1;
    std::array<GlyphPlace, kLayoutFactors> places{};
    ASSERT_EQ(PlaceRingGlyphs(1, s, 21, hidden, l, false, 750, places), 22);

    auto placeOf = [&](int factor) {
        for (const GlyphPlace& p : places)
            if (p.factor == factor) return p;
        return GlyphPlace{-1, 0, 0, false};
    };
    // Radius 338 about (375, 375): 0 at the top, 90 at the left.
    EXPECT_EQ(placeOf(0).x, 375);
    EXPECT_EQ(placeOf(0).y, 37);
    EXPECT_EQ(placeOf(6).x, 37);                 // factor 6 at 90
    EXPECT_EQ(placeOf(6).y, 375);
    EXPECT_EQ(placeOf(12).y, 713);               // factor 12 at 180
    EXPECT_FALSE(placeOf(1).show);
    EXPECT_TRUE(placeOf(2).show);
    EXPECT_TRUE(placeOf(0).show);
    // Factor 1 at 100 and factor 2 at 104: x = 375 - 338 sin a, y = 375 - 338 cos a.
    EXPECT_EQ(placeOf(1).x, 42);                 // 338 sin 100 = 332.865
    EXPECT_EQ(placeOf(1).y, 434);                // 338 cos 100 = -58.693
    EXPECT_EQ(placeOf(2).x, 47);                 // 338 sin 104 = 327.959
    EXPECT_EQ(placeOf(2).y, 457);                // 338 cos 104 = -81.770

    // The copy onto ring 3 keeps the hidden glyph's slot too.
    RingSpread copy;
    CopyRingSpread(s, 0, 0, 21, 0, copy);
    EXPECT_EQ(copy.order, s.order);
    EXPECT_EQ(copy.angles, s.angles);

    // Ring 13 shows every glyph; rings without labels place nothing.
    ASSERT_EQ(PlaceRingGlyphs(13, s, 21, hidden, l, false, 750, places), 22);
    EXPECT_TRUE(placeOf(1).show);
    EXPECT_EQ(PlaceRingGlyphs(7, s, 21, hidden, l, false, 750, places), 0);
    std::array<GlyphPlace, 5> tooFew{};
    EXPECT_EQ(PlaceRingGlyphs(1, s, 21, hidden, l, false, 750, tooFew), 0);
}

}  // namespace

// ---- The window's size (twips, 15 to a pixel) -----------------------------------

namespace {

dials::DialScreen Screen(int widthPixels, int heightPixels) { return {widthPixels * 15, heightPixels * 15, 15}; }

struct FitCase {
    const char* name;
    dials::DialScreen screen;
    dials::DialFrame dial;
    dials::MainFrame main;
    int lastFitHeight;
    // after the fit
    int left, top, width, height, side, mainLeft;
    bool restored, normal, mainMoved;
};

}  // namespace

// Bottom allowance b: 600 on a screen at least 800 pixels high, else 75; caption
// allowance c: 300 with a sizable border.
TEST(DoubleDialFit, FitsBesideTheMainWindow) {
    const FitCase cases[] = {
        // Opening: the width follows the new height; (11400 - 300) / 15 = 740, less 2.
        {"opening", Screen(1280, 1024), {4800, 0, 11400, 11400}, {0, 0, 12000, false}, 0,
         4800, 0, 11100, 11400, 738, 0, false, false, false},
        // Taller than the screen: 14760 - 150 wide, 4800 beside the main window, then
        // pushed back from the right edge; the main window follows 4800 to the left
        // (not below 0), and a window taller than 14760 is topped at 5.
        {"too tall", Screen(1280, 1024), {0, 0, 15700, 16000}, {2000, 100, 12000, false}, 11400,
         4590, 5, 14610, 14910, 972, 0, false, true, true},
        // The main window minimised: 14760 wide, 4300 beside it; not moved.
        {"main minimised", Screen(1280, 1024), {0, 0, 15700, 16000}, {2000, 100, 12000, true}, 11400,
         4440, 5, 14760, 15060, 982, 2000, true, false, false},
        // A screen narrower than 1024 pixels: against its right edge.
        {"narrow screen", Screen(1000, 800), {0, 0, 12700, 13000}, {0, 200, 9000, false}, 0,
         3750, 5, 11250, 11550, 748, 0, false, false, false},
        // The bottom off the screen: lifted to the screen less b, nothing more.
        {"bottom", Screen(1280, 1024), {4800, 5000, 11100, 11400}, {0, 0, 12000, false}, 11400,
         4800, 3360, 11100, 11400, 738, 0, false, false, false},
        // An odd inner height (741) gives a picture one pixel larger: 740.
        {"odd", Screen(1280, 1024), {4800, 0, 11115, 11415}, {0, 0, 12000, false}, 11415,
         4800, 0, 11115, 11415, 740, 0, false, false, false},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(c.name);
        DialFitState st;
        st.DialSide = 750;
        st.LastFitHeight = c.lastFitHeight;
        st.RefitPending = true;
        dials::DialFrame dial = c.dial;
        dials::MainFrame main = c.main;
        const dials::LayoutEffects fx = FitDialWindow(st, dial, main, c.screen);
        EXPECT_EQ(dial.left, c.left);
        EXPECT_EQ(dial.top, c.top);
        EXPECT_EQ(dial.width, c.width);
        EXPECT_EQ(dial.height, c.height);
        EXPECT_EQ(st.DialSide, c.side);
        EXPECT_EQ(main.left, c.mainLeft);
        EXPECT_EQ(fx.restoreMainThenMinimize, c.restored);
        EXPECT_EQ(fx.dialNormalState, c.normal);
        EXPECT_EQ(fx.mainMoved, c.mainMoved);
        EXPECT_EQ(st.LastFitHeight, c.height);
        EXPECT_EQ(st.LastWindowSize, (std::array<int, 2>{c.width, c.height}));
        EXPECT_FALSE(st.RefitPending);
        EXPECT_DOUBLE_EQ(st.FitScale, c.side / 750.0);
    }
}

// A 768-pixel screen: b is 75; with a sizable border (300 / 15 = 20) the standard
// 750 does not fit (770 >= 768), without one it does.
TEST(DoubleDialFit, StandardSizeOnA768PixelScreen) {
    DialFitState st;
    st.DialSide = 600;
    dials::DialFrame bare{4800, 0, 9000, 9000, false};
    ASSERT_TRUE(SetStandardDialSize(st, bare, Screen(1366, 768)));
    EXPECT_EQ(st.DialSide, 750);
    EXPECT_EQ(bare.width, 11565);
    EXPECT_EQ(bare.height, 11565);
    EXPECT_EQ(bare.top, 1);                 // 11520 - 75 - 11565 is below 1
    EXPECT_EQ(st.LastFitHeight, 11565);
    EXPECT_DOUBLE_EQ(st.FitScale, 750 / 600.0);

    st = DialFitState{};
    st.DialSide = 600;
    st.LastFitHeight = 9300;
    dials::DialFrame framed{4800, 0, 9000, 9300, true};
    dials::MainFrame main{0, 0, 11000, false};
    ASSERT_FALSE(SetStandardDialSize(st, framed, Screen(1366, 768)));
    EXPECT_EQ(framed.height, 11595);        // the screen plus b
    EXPECT_EQ(st.DialSide, 600);            // nothing applied yet
    // The caller fits twice: width 11595 - 300; (11295) / 15 = 753, less 2, even.
    FitDialWindow(st, framed, main, Screen(1366, 768));
    FitDialWindow(st, framed, main, Screen(1366, 768));
    EXPECT_EQ(framed.width, 11295);
    EXPECT_EQ(framed.height, 11595);
    EXPECT_EQ(st.DialSide, 752);
    EXPECT_EQ(framed.top, 0);               // never above the screen's top edge

    // A large screen takes the standard size with the border too.
    st = DialFitState{};
    dials::DialFrame big{4800, 0, 9000, 9300, true};
    ASSERT_TRUE(SetStandardDialSize(st, big, Screen(1920, 1080)));
    EXPECT_EQ(st.DialSide, 750);
    EXPECT_EQ(big.height, 11865);
    EXPECT_EQ(big.top, 1);
}

// The fit's step 7 again on the client a placement cut: round(inner - 2), plus 1
// when odd; FitScale holds both changes, the fit's (750 to 742) and the cut's (742 to
// 722). The fit's bookkeeping stays: a refit waiting still waits for the fit.
TEST(DoubleDialFit, ThePictureTakesTheClientAPlacementCutItTo) {
    DialFitState st;
    st.DialSide = 742;
    st.FitScale = 742 / 750.0;
    st.RefitPending = true;
    st.LastFitHeight = 11445;
    st.LastWindowSize = {11145, 11445};
    dials::DialFrame got{9030, 300, 11145, (723 + 20) * 15};
    got.innerHeightPixels = 723;
    ASSERT_TRUE(FitPictureToWindow(st, got));
    EXPECT_EQ(st.DialSide, 722);
    EXPECT_DOUBLE_EQ(st.FitScale, 722 / 750.0);
    EXPECT_EQ(st.LastWindowSize, (std::array<int, 2>{11145, 11445}));
    EXPECT_EQ(st.LastFitHeight, 11445);
    EXPECT_TRUE(st.RefitPending);
    // The same client again changes nothing.
    EXPECT_FALSE(FitPictureToWindow(st, got));
    EXPECT_EQ(st.DialSide, 722);
}

// A height the program set ("Max", a maximise: the screen's) drives the width whatever
// height the last fit left, also one equal to it, so that a width a drag left is not
// kept. From a window dragged to 600 x 560 pixels (9000 x 8700 twips) at left 5115:
// width = height - c; wider than the screen less m, as high as that less c / 2, 4800
// right of the main window's left; a window higher than the screen less m at top 5,
// lifted to the screen less m where that passes the bottom (not above 0). 1600 x 900:
// 13200 > 12900, so 12750 wide at 4800, 13050 high at 5, the picture 850 - 2 = 848.
// 1366 x 768: 11220 is not above 11445: 11220 wide where it was, 11520 high, 5 + 11520
// passes the bottom, and 11520 - 75 - 11520 is below 0: top 0; the picture 746.
TEST(DoubleDialFit, AHeightTheProgramSetDrivesTheWidthWhateverTheLastFitLeft) {
    struct Case {
        const char* what;
        dials::DialScreen screen;
        int lastFitHeight;
        int left, top, width, height, side;
    } cases[] = {
        {"1600 x 900, last fitted at the screen's height", Screen(1600, 900), 13500, 4800, 5, 12750, 13050, 848},
        {"1600 x 900, last fitted lower", Screen(1600, 900), 8700, 4800, 5, 12750, 13050, 848},
        {"1366 x 768, last fitted at the screen's height", Screen(1366, 768), 11520, 5115, 0, 11220, 11520, 746},
        {"1366 x 768, never fitted", Screen(1366, 768), 0, 5115, 0, 11220, 11520, 746},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DialFitState st;
        st.DialSide = 598;
        st.LastFitHeight = c.lastFitHeight;
        st.RefitPending = true;
        dials::DialFrame dial{5115, 0, 9000, c.screen.height};
        dials::MainFrame main{0, 0, 13000, false};
        FitDialWindowFromHeight(st, dial, main, c.screen);
        EXPECT_EQ(dial.left, c.left);
        EXPECT_EQ(dial.top, c.top);
        EXPECT_EQ(dial.width, c.width);
        EXPECT_EQ(dial.height, c.height);
        EXPECT_EQ(st.DialSide, c.side);
        EXPECT_EQ(st.LastFitHeight, c.height);
        EXPECT_EQ(st.LastWindowSize, (std::array<int, 2>{c.width, c.height}));
        EXPECT_FALSE(st.RefitPending);
    }
}
