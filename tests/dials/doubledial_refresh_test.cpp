// The double dial's redraws on a 750-pixel picture at "8 = 45": which glyph rings a
// set of options shows and where their labels stand, the background per option, the
// colour schemes, the readouts, the lock, the fast redraw of a drag and the extra
// points. Places are worked by hand from the ring layout's worked rows (radii of the
// standard picture) and x = 375 - r sin a, y = 375 - r cos a.
#include "dials/doubledial_refresh.h"

#include "engine/chartstate.h"
#include "engine/chartview.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <memory>
#include <numbers>
#include <set>
#include <vector>

using namespace dials::doubledial;
using wheel::OpKind;

namespace {

constexpr Angle D(double degrees) { return static_cast<Angle>(std::lround(degrees * 3600)); }

// The point at screen angle a on radius r about the centre of the 750 picture.
struct Spot {
    double x, y;
};
Spot PointSpot(double a, int r) {
    const double rad = a * std::numbers::pi / 180;
    return {std::nearbyint(375 - r * std::sin(rad)), std::nearbyint(375 - r * std::cos(rad))};
}
// A glyph label stands one pixel right of its slot's point.
Spot GlyphSpot(double a, int r) {
    const Spot p = PointSpot(a, r);
    return {p.x + 1, p.y};
}

// Natal factor i at 47 i degrees and transit at 47 i + 1: on the 45-degree dial they
// draw 16 i (+8) degrees apart, and on the whole circle at least 15 apart, so no ring
// is crowded and every glyph stands on its own angle.
struct Fixture {
    std::unique_ptr<engine::ChartState> chart = std::make_unique<engine::ChartState>();
    engine::ChartView view;
    DoubleDialRecord d;
    explicit Fixture(std::initializer_list<int> options = {}) {
        for (int i = 0; i < kFactors; ++i) {
            chart->ChartPositions[0][size_t(i)] = D(std::fmod(47.0 * i, 360));
            chart->ChartPositions[1][size_t(i)] = D(std::fmod(47.0 * i + 1, 360));
        }
        chart->ChartPositions[2][0] = D(30);   // the directing arc
        view.DTPicker = {100, 200};
        view.txtTime = {QStringLiteral("06:00"), QStringLiteral("12:00")};
        view.cboPlace = {3, 3};
        OpenDoubleDial(d);
        for (int o : options) d.CheckCircle[size_t(o)] = true;
        d.PointerSeconds = D(10);
        d.PointerDegrees = 10;
        d.fit.DialSide = 750;
        LayoutDialRings(d);
        d.DialReady = true;
    }
    void Refresh() { RefreshDial(d, *chart, view); }
    std::set<int> RingsShown() const {
        std::set<int> rings;
        for (int r = 0; r < kDialRingCount; ++r)
            for (const dials::DialLabel& g : d.glyphs[size_t(r)])
                if (g.visible) rings.insert(r);
        return rings;
    }
};

struct CircleOp {
    double radius, pen;
    wheel::Rgb colour;
    bool operator==(const CircleOp&) const = default;
};
std::vector<CircleOp> Circles(const wheel::Canvas& c) {
    std::vector<CircleOp> out;
    for (const wheel::DrawOp& op : c.ops)
        if (op.kind == OpKind::Circle) out.push_back({op.radius, op.pen, op.colour});
    return out;
}

bool HasLine(const wheel::Canvas& c, wheel::Pt a, wheel::Pt b, wheel::Rgb colour) {
    for (const wheel::DrawOp& op : c.ops)
        if (op.kind == OpKind::Line && op.a == a && op.b == b && op.colour == colour) return true;
    return false;
}

}  // namespace

// Each option set shows its rings; factor 3 (natal 141, transit 142, pointer 10, arc
// 30) stands at its own angle on each ring's glyph circle.
TEST(DoubleDialRefresh, RingGlyphPlacesPerOptionSet) {
    struct Case {
        const char* name;
        std::initializer_list<int> options;
        std::set<int> rings;
        int ring;
        double angle;   // screen degrees of factor 3
        int radius;     // its glyph circle
    } cases[] = {
        {"outer chart", {}, {1, 2}, 1, 48, 338},                  // 141 mod 45 = 6
        {"mirrored", {}, {1, 2}, 2, 112, 283},                    // -141 + 20 = 239 -> 14
        {"reflected", {0}, {0, 1, 2}, 0, 312, 346},               // 219 -> 39; 296 + 1.2 x 20 + w/2
        {"dial ring", {3}, {1, 2, 3}, 3, 208, 261},               // 141 + 20 = 161 -> 26
        {"directed", {2}, {1, 2, 5}, 5, 288, 312},                // 171 -> 36
        {"directed mirrored", {2, 12}, {1, 2, 4, 5}, 4, 232, 332},  // 219 + 30 + 2 x 340 = 209 -> 29
        {"less the arc", {2, 4}, {1, 2, 4, 5}, 4, 168, 332},      // 141 - 30 = 111 -> 21
        {"manual reflected", {8}, {1, 2, 11}, 11, 312, 312},
        {"other chart", {5}, {1, 2, 9}, 9, 56, 354},              // 142 -> 7
        {"whole circle", {14}, {1, 2, 13}, 13, 141, 191},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f(c.options);
        f.Refresh();
        EXPECT_EQ(f.RingsShown(), c.rings);
        const dials::DialLabel& g = f.d.glyphs[size_t(c.ring)][3];
        const Spot s = GlyphSpot(c.angle, c.radius);
        EXPECT_TRUE(g.visible);
        EXPECT_EQ(g.x, s.x);
        EXPECT_EQ(g.y, s.y);
        EXPECT_EQ(g.anchor, dials::DialLabel::Anchor::Centre);
        EXPECT_EQ(g.text, f.d.RingGlyphTexts[3]);
        EXPECT_EQ(g.points, f.d.layout.fonts.ring[size_t(c.ring)]);
        // Factors 0..21 shown (LastFactor 21), the Vertex not; the Aries point of
        // rings 0 and 3 (without "v2") has no glyph.
        int shown = 0;
        for (const dials::DialLabel& l : f.d.glyphs[size_t(c.ring)]) shown += l.visible ? 1 : 0;
        EXPECT_EQ(shown, c.ring == 0 || c.ring == 3 ? 21 : 22);
        EXPECT_FALSE(f.d.glyphs[size_t(c.ring)][22].visible);
    }
}

TEST(DoubleDialRefresh, ManualArcRingAndTheVertex) {
    Fixture f({10});
    f.d.ManualArc = D(3);
    f.d.LastFactor = 22;
    f.Refresh();
    EXPECT_EQ(f.RingsShown(), (std::set<int>{1, 2, 12}));
    // 141 + 3 = 144 -> 9 -> 72 degrees; ring 12 on slot 5 (286) without ring 11.
    const Spot s = GlyphSpot(72, 312);
    EXPECT_EQ(f.d.glyphs[12][3].x, s.x);
    EXPECT_EQ(f.d.glyphs[12][3].y, s.y);
    EXPECT_TRUE(f.d.glyphs[12][22].visible);
    EXPECT_EQ(f.d.glyphs[12][22].text, QStringLiteral("V"));
}

// A hidden glyph is not shown but still holds its slot: its neighbour 2 degrees
// above is pushed to the ring's gap (4 on ring 1), and the copy onto ring 12 keeps
// that slot while showing the glyph ring 1 hides.
TEST(DoubleDialRefresh, HiddenGlyphKeepsItsSlot) {
    Fixture f({10});
    f.chart->ChartPositions[0][4] = D(141.25);   // 6.25 -> 50 degrees, 2 above factor 3
    f.d.GlyphHidden[1][3] = true;
    f.Refresh();
    EXPECT_FALSE(f.d.glyphs[1][3].visible);
    const int r1 = 259;   // slot 1 of the arc group 233 + 52.5 / 2, rounded
    EXPECT_EQ(f.d.glyphs[1][4].x, GlyphSpot(52, r1).x);
    EXPECT_EQ(f.d.glyphs[1][4].y, GlyphSpot(52, r1).y);
    EXPECT_TRUE(f.d.glyphs[12][3].visible);
    EXPECT_EQ(f.d.glyphs[12][3].x, GlyphSpot(48, 312).x);
    EXPECT_EQ(f.d.glyphs[12][4].x, GlyphSpot(52, 312).x);
    EXPECT_EQ(f.d.glyphs[12][4].y, GlyphSpot(52, 312).y);
}

// Bands and circles of the background: pen as wide as the band, at its middle radius.
TEST(DoubleDialRefresh, BackgroundPerOption) {
    constexpr wheel::Rgb kChartBand = 0xFEF2FF, kChartCircle = 0xBEA5AB, kGrey64 = 0x404040;
    constexpr wheel::Rgb kOuterBand = 0xFFFFE8, kArcBand = 0xECF9FF, kArcCircle = 0xB4D9EF;
    struct Case {
        const char* name;
        std::initializer_list<int> options;
        std::vector<CircleOp> circles;
        bool age;
    } cases[] = {
        // w 52.5: a 52-pixel pen (52.5 to even) at 260 + 26.25.
        {"none", {}, {{286.25, 52, kChartBand}, {260, 1, kChartCircle}, {312, 1, kChartCircle}}, false},
        {"white", {13}, {{260, 1, kGrey64}, {312, 1, kGrey64}}, false},
        // Arc group: outside band 52.5 + 15.75 from 286; arc zone from 233; circle at 286.
        {"arc",
         {2},
         {{320.125, 68, kOuterBand},
          {259.25, 52, kArcBand},
          {286, 1, kArcCircle},
          {207.25, 52, kChartBand},
          {181, 1, kChartCircle},
          {233, 1, kChartCircle}},
         true},
        {"arc, white", {2, 13}, {{320.125, 68, kOuterBand}, {286, 1, kArcCircle}, {181, 1, kGrey64}, {233, 1, kGrey64}},
         true},
        // Option 1 alone: the arc zone's band but no circle and no outer band.
        {"band only", {1}, {{338.25, 52, kArcBand}, {286.25, 52, kChartBand}, {260, 1, kChartCircle}, {312, 1, kChartCircle}},
         false},
        {"manual arc", {8},
         {{320.125, 68, kOuterBand}, {207.25, 52, kChartBand}, {181, 1, kChartCircle}, {233, 1, kChartCircle}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f(c.options);
        f.d.canvas.Clear();
        DrawDialBackground(f.d);
        EXPECT_EQ(Circles(f.d.canvas), c.circles);
        EXPECT_EQ(f.d.lblAgeVisible, c.age);
        EXPECT_EQ(f.d.canvas.pen, 1);
    }

    // The 360 ring: a silver circle at slot 9 with the heavier scale (three circles,
    // 361 + 37 + 37 + 12 ticks in the scale colour); with option 15 the circle alone.
    Fixture scale({14});
    scale.d.canvas.Clear();
    DrawDialBackground(scale.d);
    const auto circles = Circles(scale.d.canvas);
    ASSERT_EQ(circles.size(), 7u);
    EXPECT_EQ(circles[3], (CircleOp{165, 1, 0xC0C0C0}));
    EXPECT_EQ(circles[4], (CircleOp{158, 1, 0xE0E0E0}));
    EXPECT_EQ(circles[6], (CircleOp{145, 1, 0xE0E0E0}));
    int ticks = 0;
    for (const wheel::DrawOp& op : scale.d.canvas.ops) ticks += op.kind == OpKind::Line ? 1 : 0;
    EXPECT_EQ(ticks, 447);

    Fixture aspects({14, 15});
    aspects.d.canvas.Clear();
    DrawDialBackground(aspects.d);
    EXPECT_EQ(Circles(aspects.d.canvas).size(), 4u);
    for (const wheel::DrawOp& op : aspects.d.canvas.ops) EXPECT_NE(op.kind, OpKind::Line);
}

TEST(DoubleDialRefresh, ColourSchemes) {
    struct Case {
        bool dotted, white;
        wheel::Rgb chartBand, chartCircle, silver, face, axis0;
        wheel::Rgb ringR, ringV, ringVM, ringTM, ringV4;
    } cases[] = {
        {false, false, 0xFEF2FF, 0xBEA5AB, 0xC0C0C0, 0xBEA5AB, 0xE0E0E0, 0x92AFA3, 0xCE0000, 0x92AFA3, 0x92AFA3, 0x808080},
        {true, false, 0xEAFDF0, 0xA2CB96, 0xC0C0C0, 0xA2CB96, 0xE0E0E0, 0xF90000, 0x000000, 0x00BB5E, 0xFF8448, 0xF90000},
        {false, true, 0xFEF2FF, 0x808080, 0x808080, 0x808080, 0xC0C0C0, 0x92AFA3, 0x000000, 0x92AFA3, 0x92AFA3, 0x808080},
        {true, true, 0xEAFDF0, 0x808080, 0x808080, 0x808080, 0xC0C0C0, 0xF90000, 0x000000, 0x00BB5E, 0xFF8448, 0xF90000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "dotted " << c.dotted << " white " << c.white);
        DoubleDialRecord d;
        d.CheckCircle[9] = c.dotted;
        d.CheckCircle[13] = c.white;
        SetDialColours(d);
        const DialColours& k = d.colours;
        EXPECT_EQ(k.BandColours[0], c.chartBand);
        EXPECT_EQ(k.BandColours[4], 0xECF9FFu);
        EXPECT_EQ(k.BandColours[5], 0xFFFFE8u);
        EXPECT_EQ(k.CircleColours[0], c.chartCircle);
        EXPECT_EQ(k.CircleColours[1], c.silver);
        EXPECT_EQ(k.CircleColours[2], c.face);
        EXPECT_EQ(k.CircleColours[3], 0xFFD5BFu);
        EXPECT_EQ(k.CircleColours[4], 0xB4D9EFu);
        EXPECT_EQ(k.CircleColours[6], c.axis0);
        EXPECT_EQ(k.AxisLineColours[0], c.axis0);
        EXPECT_EQ(k.AxisLineColours[1], 0xE0E0E0u);
        EXPECT_EQ(k.PointerColour, 0x0000FFu);
        EXPECT_EQ(k.RingGlyphColours[0], c.ringR);
        EXPECT_EQ(k.RingGlyphColours[1], 0x000000u);
        EXPECT_EQ(k.RingGlyphColours[2], c.ringV);
        EXPECT_EQ(k.RingGlyphColours[4], c.ringVM);
        EXPECT_EQ(k.RingGlyphColours[5], 0x884400u);
        EXPECT_EQ(k.RingGlyphColours[9], 0x0000FFu);
        EXPECT_EQ(k.RingGlyphColours[10], c.ringTM);
        EXPECT_EQ(k.RingGlyphColours[12], c.ringV4);
        EXPECT_EQ(k.RingGlyphColours[13], 0xA3A3D1u);
        EXPECT_EQ(k.UserPointColour, 0xFF0080u);
    }
    DoubleDialRecord d;
    SetDialColours(d);
    const auto& chords = d.colours.AspectChordColours;
    EXPECT_EQ(chords[0], 0x008000u);
    EXPECT_EQ(chords[4], 0xF90000u);
    EXPECT_EQ(chords[10], 0xFFA953u);
    EXPECT_EQ(chords[11], 0x00C000u);
    EXPECT_EQ(chords[21], 0xFF80FFu);
}

// An option's colour holds on the glyphs until the next scheme replaces it.
TEST(DoubleDialRefresh, OptionColourLastsUntilTheNextScheme) {
    Fixture f({2, 4});
    f.d.imgStarVMColour = kColourArcGreen;   // what ticking option 4 leaves
    f.Refresh();
    EXPECT_EQ(f.d.glyphs[4][3].colour, 0x00BB5Eu);
    SetDialColours(f.d);
    f.Refresh();
    EXPECT_EQ(f.d.glyphs[4][3].colour, 0x92AFA3u);
    EXPECT_EQ(f.d.glyphs[1][3].colour, 0x000000u);
    EXPECT_EQ(f.d.glyphs[2][3].colour, 0xCE0000u);
}

TEST(DoubleDialRefresh, Readouts) {
    struct Case {
        const char* name;
        std::initializer_list<int> options;
        bool transitOutside;
        const char* solarArc;   // nullptr: the label keeps its text
        const char* age;        // nullptr: the label keeps its text
    } cases[] = {
        {"none", {}, false, nullptr, nullptr},
        {"arc", {2}, false, "Solar Arc = 30:00:00", "วงนอกดวงโค้ง v1"},
        {"arc v2", {2, 4}, false, "Solar Arc = 30:00:00", "วงนอกดวงโค้ง v1,v2 "},
        // The other chart stands outermost, over the arc rings' caption.
        {"other chart", {2, 5}, false, "Solar Arc = 30:00:00", "วงนอกเป็นดวงจร"},
        {"natal other", {2, 5}, true, "Solar Arc = 30:00:00", "วงนอกเป็นดวงกำเนิด"},
        {"manual arc", {10}, false, "SolarArc=3:00,25:30,48:00,70:30", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f(c.options);
        f.d.OptStarType = {!c.transitOutside, c.transitOutside};
        f.d.ManualArc = D(3);
        f.d.lblSolarArcText = QStringLiteral("before");
        f.d.lblAgeText = QStringLiteral("age before");
        f.d.InstanceDigit = QStringLiteral("2");
        f.d.PointerDegrees = 50.5;
        f.Refresh();
        EXPECT_EQ(f.d.lblSolarArcText, c.solarArc ? QString::fromUtf8(c.solarArc) : QStringLiteral("before"));
        EXPECT_EQ(f.d.lblAgeText, c.age ? QString::fromUtf8(c.age) : QStringLiteral("age before"));
        EXPECT_EQ(f.d.lblCheckCircleText, QStringLiteral("5:30"));
        EXPECT_EQ(f.d.lblHarmonicText, QStringLiteral("จานคำนวณ 2 ชั้น H8 = 45 องศา "));
        EXPECT_EQ(f.d.Caption, QStringLiteral("2 : จานคำนวณ 2 ชั้น (Double Layer Dial)  ::  H8 = 45 องศา "));
    }
    Fixture locked;
    locked.d.InstanceDigit = QStringLiteral("1");
    locked.d.Locked = true;
    locked.d.LockedSuffix = QStringLiteral(" (Locked)");
    locked.d.cboHarmonic = 0;
    locked.Refresh();
    EXPECT_EQ(locked.d.Caption, QStringLiteral("1 : จานคำนวณ 2 ชั้น (Double Layer Dial)  ::  H1 = 360 องศา  (Locked)"));
}

// Locked, the dial keeps its charts when the main chart moves on; turning the
// pointer still moves the rings mirrored about it (2, 3, 4, 10), not the others.
TEST(DoubleDialRefresh, LockedDialKeepsRingsWhileThePointerMovesTheMirroredOnes) {
    Fixture f({2, 3, 5, 11, 12});
    f.Refresh();
    const auto before = f.d.glyphs;
    f.d.Locked = true;
    for (int i = 0; i < kFactors; ++i) {
        f.chart->ChartPositions[0][size_t(i)] += D(3);
        f.chart->ChartPositions[1][size_t(i)] += D(3);
    }
    f.chart->ChartPositions[2][0] = D(40);
    f.view.DTPicker = {101, 201};
    f.d.PointerSeconds = D(12);
    f.d.PointerDegrees = 12;
    f.Refresh();
    for (int ring : {1, 5, 9}) {
        EXPECT_EQ(f.d.glyphs[size_t(ring)][3].x, before[size_t(ring)][3].x) << ring;
        EXPECT_EQ(f.d.glyphs[size_t(ring)][3].y, before[size_t(ring)][3].y) << ring;
    }
    for (int ring : {2, 3, 4, 10}) {
        EXPECT_TRUE(f.d.glyphs[size_t(ring)][3].visible) << ring;
        EXPECT_NE(f.d.glyphs[size_t(ring)][3].y, before[size_t(ring)][3].y) << ring;
    }
    // Ring 2 moved by twice the pointer's 2 degrees: 112 + 32 = 144 on the drawn
    // circle. Its radius: b = 138.75 - 78.75 - 52.5 + 15.75 = 23.25, slot 1
    // round(23.25 + 157.5) = 181, round(181 - 1.05 x 52.5) + 26.25 -> 152.
    EXPECT_EQ(f.d.glyphs[2][3].x, GlyphSpot(144, 152).x);
    EXPECT_EQ(f.d.glyphs[2][3].y, GlyphSpot(144, 152).y);
}

// A drag's redraw turns face and pointer to LiveDialAngle and leaves every glyph.
TEST(DoubleDialRefresh, FastRedrawMovesNoLabelAndDrawsAtTheLiveAngle) {
    Fixture f({2});
    f.Refresh();
    const auto glyphs = f.d.glyphs;
    const auto faceBefore = f.d.lblHouse;
    const int clears = f.d.canvas.clears;
    f.d.LiveDialAngle = 12.5;   // 100 degrees on the drawn circle
    RedrawDialFast(f.d);
    EXPECT_EQ(f.d.canvas.clears, clears + 1);
    for (int r = 0; r < kDialRingCount; ++r)
        for (int i = 0; i < kFactors; ++i) {
            const dials::DialLabel& a = glyphs[size_t(r)][size_t(i)];
            const dials::DialLabel& b = f.d.glyphs[size_t(r)][size_t(i)];
            EXPECT_TRUE(a.x == b.x && a.y == b.y && a.visible == b.visible) << r << "/" << i;
        }
    EXPECT_NE(f.d.lblHouse, faceBefore);
    EXPECT_EQ(f.d.lblCheckCircleText, QStringLiteral("12:30"));

    // The pointer's first axis from the centre to slot 5 (286, the arc rings' reach).
    const wheel::Rgb blue = 0x0000FF;
    const wheel::Pt centre{375, 375};
    EXPECT_TRUE(HasLine(f.d.canvas, centre, wheel::WheelPoint(100, 286, 375), blue));
    EXPECT_FALSE(HasLine(f.d.canvas, centre, wheel::WheelPoint(80, 286, 375), blue));   // the pointer's own 10
    // The arc tick ring unturned in the second chart's colour; none in the arc colour.
    EXPECT_TRUE(HasLine(f.d.canvas, wheel::WheelPoint(40, 286 - 12, 375), wheel::WheelPoint(40, 286, 375), 0xFFD5BF));
    for (const wheel::DrawOp& op : f.d.canvas.ops)
        if (op.kind == OpKind::Line) {
            EXPECT_NE(op.colour, 0xB4D9EFu);
        }

    // The full redraw draws at the pointer, or at the held glyph's angle.
    f.Refresh();
    EXPECT_TRUE(HasLine(f.d.canvas, centre, wheel::WheelPoint(80, 286, 375), blue));
    f.d.TempPointerActive = true;
    f.d.TempPointerDegrees = 12.5;
    f.Refresh();
    EXPECT_TRUE(HasLine(f.d.canvas, centre, wheel::WheelPoint(100, 286, 375), blue));
    EXPECT_FALSE(HasLine(f.d.canvas, centre, wheel::WheelPoint(80, 286, 375), blue));
    EXPECT_EQ(f.d.lblCheckCircleText, QStringLiteral("10:00"));   // the pointer itself
}

TEST(DoubleDialRefresh, NoRedrawWhileOneRunsOrBeforeTheDialIsReady) {
    Fixture f;
    f.Refresh();
    EXPECT_FALSE(f.d.RefreshBusy);
    const int clears = f.d.canvas.clears;
    const size_t ops = f.d.canvas.ops.size();
    f.d.RefreshBusy = true;
    f.Refresh();
    RedrawDialFast(f.d);
    EXPECT_EQ(f.d.canvas.clears, clears);
    EXPECT_EQ(f.d.canvas.ops.size(), ops);
    f.d.RefreshBusy = false;
    f.d.DialReady = false;
    f.Refresh();
    EXPECT_EQ(f.d.canvas.clears, clears);
}

TEST(DoubleDialRefresh, OpeningState) {
    DoubleDialRecord d;
    d.CheckCircle[5] = true;
    d.OptStarType = {false, true};
    d.DialArc = 99;
    d.LastFactor = 13;
    d.DialReady = true;
    OpenDoubleDial(d);
    EXPECT_FALSE(d.DialReady);
    EXPECT_EQ(d.LastFactor, 21);
    EXPECT_EQ(d.DialArc, 0);
    EXPECT_EQ(d.CheckCircle, (std::array<bool, kOptionCount>{}));
    EXPECT_TRUE(d.OptStarType[0]);
    EXPECT_TRUE(d.CheckActiveStar);
    EXPECT_EQ(d.cboHarmonic, 2);
    EXPECT_EQ(d.colours.PointerColour, 0x0000FFu);
    EXPECT_EQ(d.imgStarPro[3].text, QStringLiteral("SolarDay"));
}

// Extra points: set 4 just outside slot 1 (312 + font / 2), set 5 on slot 7 (365),
// folded into the dial; the local axes by which chart stands outside.
TEST(DoubleDialRefresh, ExtraPoints) {
    Fixture f;
    f.d.HarmonicFactor = 8;
    // imgStarPro(5..8) take 0.7 x 18 = 12.6 -> 13 points: 312 + 6.5 = 318.5 -> 318.
    PlaceProPoint(f.d, 4, D(50), 5);
    EXPECT_EQ(f.d.imgStarPro[5].x, PointSpot(40, 318).x);
    EXPECT_EQ(f.d.imgStarPro[5].y, PointSpot(40, 318).y);
    EXPECT_EQ(f.d.imgStarPro[5].text, QStringLiteral("LMr"));
    EXPECT_FALSE(f.d.imgStarPro[5].visible);   // placing changes no visibility
    PlaceProPoint(f.d, 5, D(50), 1);
    EXPECT_EQ(f.d.imgStarPro[1].x, PointSpot(40, 365).x);
    EXPECT_EQ(f.d.imgStarPro[1].y, PointSpot(40, 365).y);
    const auto before = f.d.imgStarPro;
    PlaceProPoint(f.d, 3, D(100), 1);
    PlaceProPoint(f.d, 4, D(100), 0);
    PlaceProPoint(f.d, 5, D(100), 9);
    EXPECT_EQ(f.d.imgStarPro[1].x, before[1].x);
    EXPECT_EQ(f.d.imgStarPro[1].y, before[1].y);

    // Local axes: radix meridian 3 (24 drawn), transit meridian 4 (32 drawn). With the
    // other chart shown slot 1 is 275 and the far points take 0.7 x 17 = 11.9 -> 12
    // points (281); slot 7 is 328.
    struct Case {
        const char* name;
        bool axes, transitOutside, other;
        std::array<bool, 9> visible;   // 1..8
        int outer;                     // the outer chart's meridian, just outside ring 1
        double outerAngle;
        int outerRadius;
        int inner;                     // the other chart's meridian on slot 7 (0 none)
        double innerAngle;
        int innerRadius;
    } cases[] = {
        {"axes off", false, false, true, {false, true, true, true, true, false, false, false, false}, 0, 0, 0, 0, 0, 0},
        {"natal outside", true, false, false, {false, false, false, false, false, true, true, false, false}, 5, 24, 318,
         0, 0, 0},
        {"natal, other shown", true, false, true, {false, true, true, true, true, true, true, true, true}, 5, 24, 281, 7,
         32, 328},
        {"transit outside", true, true, false, {false, false, false, false, false, false, false, true, true}, 7, 32, 318,
         0, 0, 0},
        {"transit, other shown", true, true, true, {false, true, true, true, true, true, true, true, true}, 7, 32, 281, 5,
         24, 328},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture g;
        g.chart->LocalAxes[0][1] = D(3);
        g.chart->LocalAxes[0][2] = D(93);
        g.chart->LocalAxes[1][1] = D(4);
        g.chart->LocalAxes[1][2] = D(94);
        g.d.LocalAxesShown = c.axes;
        g.d.OptStarType = {!c.transitOutside, c.transitOutside};
        g.d.CheckCircle[5] = c.other;
        LayoutDialRings(g.d);
        g.Refresh();
        for (int r = 1; r <= 8; ++r) EXPECT_EQ(g.d.imgStarPro[size_t(r)].visible, c.visible[size_t(r)]) << r;
        if (c.outer > 0) {
            const Spot s = PointSpot(c.outerAngle, c.outerRadius);
            EXPECT_EQ(g.d.imgStarPro[size_t(c.outer)].x, s.x);
            EXPECT_EQ(g.d.imgStarPro[size_t(c.outer)].y, s.y);
        }
        if (c.inner > 0) {
            const Spot s = PointSpot(c.innerAngle, c.innerRadius);
            EXPECT_EQ(g.d.imgStarPro[size_t(c.inner)].x, s.x);
            EXPECT_EQ(g.d.imgStarPro[size_t(c.inner)].y, s.y);
        }
    }
}

// Reflected across the Cancer axis (AxisType 1) factor 0 of the reflected rings
// stands at 180 on the 360 dial; spread and copies measured from each ring's factor
// 0 keep every label at its true place.
TEST(DoubleDialRefresh, CancerAxisLabelsStandAtTheirTruePlaces) {
    Fixture f({0});
    f.chart->AxisType = 1;
    f.d.cboHarmonic = 0;
    f.Refresh();
    // Ring 0: -141 + 180 = 39 on slot 1 296 + 1.2 x 20 + 26.25 -> 346; ring 2: 39 + 2 x 10
    // on round(296 - 1.05 x 52.5) + 26.25 -> 267.
    EXPECT_EQ(f.d.glyphs[0][3].x, GlyphSpot(39, 346).x);
    EXPECT_EQ(f.d.glyphs[0][3].y, GlyphSpot(39, 346).y);
    EXPECT_EQ(f.d.glyphs[2][3].x, GlyphSpot(59, 267).x);
    EXPECT_EQ(f.d.glyphs[2][3].y, GlyphSpot(59, 267).y);
    EXPECT_EQ(f.d.glyphs[0][0].x, GlyphSpot(180, 346).x);
    EXPECT_EQ(f.d.glyphs[0][0].y, GlyphSpot(180, 346).y);
}

// The tick rings of the full redraw, turned with the pointer (10 on the 45-degree
// dial: the five-degree ticks, 12 long, at 80 + 40 k): the chart ring's on slot 1,
// the arc rings' on slot 5, the other chart's on slot 7 beside the arc rings and
// on slot 5 without them.
TEST(DoubleDialRefresh, TickRingsPerOption) {
    constexpr wheel::Rgb kChart = 0xBEA5AB, kArc = 0xB4D9EF, kOther = 0xFFD5BF;
    struct Tick {
        int radius;
        wheel::Rgb colour;
        bool drawn;
    };
    struct Case {
        const char* name;
        std::initializer_list<int> options;
        std::vector<Tick> ticks;
    } cases[] = {
        {"none", {}, {{312, kChart, true}, {364, kArc, false}, {364, kOther, false}}},
        {"arc", {2}, {{233, kChart, true}, {286, kArc, true}, {286, kOther, false}}},
        {"manual arc", {8}, {{233, kChart, true}, {286, kArc, true}}},
        {"other chart", {5}, {{275, kChart, true}, {328, kOther, true}, {328, kArc, false}}},
        // b = 138.75 - 78.75 - 52.5 + 15.75 + 15.75 = 39: slots 1 196, 5 249, 7 317.
        {"arc and other", {2, 5}, {{196, kChart, true}, {249, kArc, true}, {317, kOther, true}, {249, kOther, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f(c.options);
        f.Refresh();
        for (const Tick& t : c.ticks) {
            const bool drawn = HasLine(f.d.canvas, wheel::WheelPoint(120, t.radius - 12, 375),
                                       wheel::WheelPoint(120, t.radius, 375), t.colour);
            EXPECT_EQ(drawn, t.drawn) << t.radius << " " << std::hex << t.colour;
        }
    }
}

// The layout takes the picture's side and the size selected now, before any load
// has taken its harmonic: the marker circles halve on the 22.5-degree dial.
TEST(DoubleDialRefresh, LayoutFollowsTheSideAndTheSelectedSize) {
    DoubleDialRecord d;
    OpenDoubleDial(d);
    d.fit.DialSide = 750;
    d.CheckCircle[0] = true;
    LayoutDialRings(d);
    EXPECT_EQ(d.layout.DialRingRadius[1], 296);
    EXPECT_DOUBLE_EQ(d.layout.ShapeCircleSize, 157.5);
    d.cboHarmonic = 3;   // "16 = 22:30"
    LayoutDialRings(d);
    EXPECT_DOUBLE_EQ(d.layout.ShapeCircleSize, 78.75);
}
