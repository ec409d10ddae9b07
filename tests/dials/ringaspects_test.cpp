// The harmonic dial's aspect figures: the class and orb of a ring pair, the chords
// on the aspect circle by mode and switch, the conjunction circles of the arc dials,
// the hit list's lines and circles, and the highlight of a picked glyph.
#include "dials/dialmodes.h"
#include "dials/geometry.h"
#include "dials/refresh.h"
#include "dials/ringaspects.h"
#include "engine/aspects.h"
#include "engine/texts.h"
#include "platform/encoding.h"

#include <gtest/gtest.h>

#include <vector>

using namespace dials;
using engine::Angle;
using wheel::DrawOp;
using wheel::OpKind;

namespace {

constexpr Angle Deg(double d) { return Angle(d * 3600); }

// Aspect colour k is 0x100 + k so that every figure tells its class.
constexpr Rgb AspectColour(int k) { return Rgb(0x100 + k); }

// A 360-degree dial of 748 pixels (centre 374) on bands of base 100 and width 50,
// the rings R, v1 and T ticked, every glyph hidden until a case shows it.
struct Dial {
    engine::ChartState chart;
    engine::ChartView view;
    DialSource src;
    HarmonicDialState s;

    Dial() {
        engine::InitAspectTables(chart);
        src.chart = &chart;
        src.view = &view;
        s.DialSide = 748;
        s.canvas.side = 748;
        s.HarmonicFactor = 1;
        s.RingBand = {100, 50};
        s.CheckCircle = {false, true, true, true};
        for (int k = 0; k < 22; ++k) s.DialAspectColours[size_t(k)] = AspectColour(k);
        for (int k = 0; k < 9; ++k) s.DialColours[size_t(k)] = Rgb(0x900 + k);
        s.PictureBackground = 0xFFFFFF;
        for (auto& ring : s.glyphs) ring[0].points = 14;
    }
    // Factor f of a chart ring at a longitude, its glyph shown at the same angle.
    void Put(int ring, int f, double degrees) {
        s.DialCharts[size_t(ring)][size_t(f)] = Deg(degrees);
        s.RingAngles[size_t(ring)][size_t(f)] = Deg(degrees);
        s.glyphs[size_t(ring)][size_t(f)].visible = true;
    }
    std::vector<DrawOp> Ops(OpKind kind) const {
        std::vector<DrawOp> out;
        for (const DrawOp& op : s.canvas.ops)
            if (op.kind == kind) out.push_back(op);
        return out;
    }
    // The classes of the chords drawn, in drawing order.
    std::vector<int> ChordClasses() const {
        std::vector<int> out;
        for (const DrawOp& op : Ops(OpKind::Line)) out.push_back(int(op.colour) - 0x100);
        return out;
    }
};

QString Glyph(int code) { return QString(platform::GlyphChar(code)); }

}  // namespace

TEST(RingAspects, ClassAndOrbOfARingPair) {
    enum { R = 0, T = 1, V = 2 };
    struct Case {
        const char* what;
        bool module2230, orb60;
        int ringA, j, ringB, i;
        double a, b;
        int orbs1, orbs2, orbs23;   // AspectOrbs 1, 2 and 23 (defaults 3900, 5700, 3900)
        int cls, orb;
        bool hit;
    };
    const Case cases[] = {
        {"radix pair 45 30' apart", false, false, R, 3, R, 4, 10, 55.5, 3900, 5700, 3900, 1, 3900, true},
        {"capped: 5700 acts as 3690", false, true, R, 3, R, 4, 10, 101.05, 3900, 5700, 3900, 2, 3690, false},
        {"uncapped the same pair hits", false, false, R, 3, R, 4, 10, 101.05, 3900, 5700, 3900, 2, 5700, true},
        {"capped: 3630 stays", false, true, R, 3, R, 4, 10, 56, 3630, 5700, 3900, 1, 3630, true},
        {"radix MC, transit Sun 91 apart", false, false, R, 1, T, 3, 100, 191, 3900, 5700, 3900, 2, 7125, true},
        {"MC widening not across to v1", false, false, R, 1, V, 3, 100, 191, 3900, 5700, 30, 2, 5700, true},
        {"radix-directed: the pair orb", false, false, R, 3, V, 4, 10, 100, 3900, 5700, 3900, 2, 3900, true},
        {"radix-directed, pair orb 4500", false, false, R, 3, V, 4, 10, 100, 3900, 5700, 4500, 2, 4500, true},
        {"orb 30: the class orbs", false, false, R, 3, V, 4, 10, 100, 3900, 5700, 30, 2, 5700, true},
        {"transit-directed: class orb above", false, false, T, 3, V, 4, 10, 100, 3900, 5700, 4500, 2, 5700, true},
        {"transit-directed: pair orb above", false, false, T, 3, V, 4, 10, 55, 3900, 5700, 4500, 1, 4500, true},
        {"one ring: the class orb", false, false, V, 3, V, 4, 10, 100, 3900, 5700, 4500, 2, 5700, true},
        {"22.5: odd multiple, 45-degree orb", true, false, R, 3, V, 4, 10, 32.5, 3000, 5700, 3900, 9, 3000, true},
        {"22.5: 90 degrees is class 2", true, false, R, 3, R, 4, 10, 100, 3900, 5700, 3900, 2, 5700, true},
        {"45 module: outside the orb", false, false, R, 3, R, 4, 10, 57, 3900, 5700, 3900, 1, 3900, false},
        {"opposition across 0", false, false, R, 3, R, 4, 359.5, 180, 3900, 5700, 3900, 4, 7500, true},
    };
    for (const Case& c : cases) {
        engine::ChartState options;
        engine::InitAspectTables(options);
        options.AspectOrbs[1] = c.orbs1;
        options.AspectOrbs[2] = c.orbs2;
        options.AspectOrbs[23] = c.orbs23;
        const RingAspectHit h =
            HardRingAspect(options, c.module2230, c.orb60, c.ringA, c.j, c.ringB, c.i, Deg(c.a), Deg(c.b));
        EXPECT_EQ(h.aspectClass, c.cls) << c.what;
        EXPECT_EQ(h.orb, c.orb) << c.what;
        EXPECT_EQ(h.hit, c.hit) << c.what;
    }
}

TEST(RingAspects, ChordOfAClassWithItsGlyph) {
    Dial d;
    // Radius ring 0 with R, v1 and T ticked: RB(1) = 150, the chord at 149.
    DrawAspectChord(d.s, 0, Deg(0), Deg(90), 0, 1);
    const auto circles = d.Ops(OpKind::Circle);
    ASSERT_EQ(circles.size(), 1u);
    EXPECT_EQ(circles[0].a, (wheel::Pt{374, 374}));
    EXPECT_EQ(circles[0].radius, 150);
    EXPECT_EQ(circles[0].colour, d.s.DialColours[2]);
    const auto lines = d.Ops(OpKind::Line);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].a, (wheel::Pt{374, 225}));
    EXPECT_EQ(lines[0].b, (wheel::Pt{225, 374}));
    EXPECT_EQ(lines[0].pen, 1);
    EXPECT_EQ(lines[0].colour, AspectColour(1));
    const auto dots = d.Ops(OpKind::Dot);
    ASSERT_EQ(dots.size(), 1u);
    EXPECT_EQ(dots[0].a, (wheel::Pt{299.5, 299.5}));
    EXPECT_EQ(dots[0].pen, 12);
    EXPECT_EQ(dots[0].colour, d.s.PictureBackground);
    const auto texts = d.Ops(OpKind::Text);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].a, (wheel::Pt{295.5, 293.5}));
    EXPECT_EQ(texts[0].text, engine::Aspects().AspectGlyphs[1]);
    EXPECT_EQ(texts[0].colour, AspectColour(1));

    // The next chord of the pair stands on the same circle, drawn once.
    DrawAspectChord(d.s, 0, Deg(10), Deg(55), 0, 1);
    EXPECT_EQ(d.Ops(OpKind::Circle).size(), 1u);
    EXPECT_EQ(d.Ops(OpKind::Line).size(), 2u);

    // A square is drawn two wide.
    Dial sq;
    DrawAspectChord(sq.s, 0, Deg(0), Deg(90), 0, 2);
    EXPECT_EQ(sq.Ops(OpKind::Line).at(0).pen, 2);
    EXPECT_EQ(sq.s.canvas.pen, 1) << "the width is back to 1";
}

TEST(RingAspects, ConjunctionChordHasARingAndDotAtItsFirstEnd) {
    for (int markRing : {0, 1}) {
        Dial d;
        DrawAspectChord(d.s, 0, Deg(90), Deg(92), markRing, 0);
        const auto circles = d.Ops(OpKind::Circle);
        ASSERT_EQ(circles.size(), 2u);
        // At 90 degrees on radius 150 (no pixel inside for a conjunction).
        EXPECT_EQ(circles[1].a, (wheel::Pt{224, 374}));
        EXPECT_EQ(circles[1].radius, markRing == 1 ? 5 : 4);
        EXPECT_EQ(circles[1].colour, AspectColour(0));
        const auto dots = d.Ops(OpKind::Dot);
        ASSERT_EQ(dots.size(), 1u);
        EXPECT_EQ(dots[0].a, (wheel::Pt{224, 374}));
        EXPECT_EQ(dots[0].pen, 3);
        EXPECT_TRUE(d.Ops(OpKind::Text).empty()) << "no glyph on a conjunction";
    }
}

TEST(RingAspects, GlyphOfThe2230ClassByDirection) {
    struct Case {
        double a, b;
        int code;   // 0: no glyph
    };
    const Case cases[] = {
        {67.5, 0, 236}, {0, 67.5, 0}, {45, 0, 236}, {90, 0, 237}, {112.5, 0, 238}, {135, 0, 238}, {22.5, 0, 0},
        {157.5, 0, 0},
    };
    for (const Case& c : cases) {
        Dial d;
        DrawAspectChord(d.s, 0, Deg(c.a), Deg(c.b), 0, 9);
        const auto texts = d.Ops(OpKind::Text);
        EXPECT_EQ(d.Ops(OpKind::Line).size(), 1u) << c.a << " - " << c.b;
        EXPECT_EQ(texts.size(), c.code == 0 ? 0u : 1u) << c.a << " - " << c.b;
        if (c.code != 0 && texts.size() == 1u) {
            EXPECT_EQ(texts[0].text, Glyph(c.code)) << c.a << " - " << c.b;
        }
    }
}

TEST(RingAspects, AspectCircleRadiusByRingBoxes) {
    struct Case {
        int radiusRing;
        bool r, v1, t;
        double radius;
    };
    // RB(k) = 100 + 50 k.
    const Case cases[] = {
        {1, false, false, true, 250}, {1, true, true, true, 200},  {2, false, true, false, 175},
        {1, true, false, true, 150},  {0, true, false, false, 250}, {0, true, true, true, 150},
        {0, true, true, false, 160},  {0, false, true, false, 200}, {0, true, false, true, 170},
        {0, false, false, true, 150},
    };
    for (const Case& c : cases) {
        Dial d;
        d.s.CheckCircle = {false, c.r, c.v1, c.t};
        DrawAspectChord(d.s, c.radiusRing, Deg(0), Deg(90), c.radiusRing, 2);
        EXPECT_EQ(d.Ops(OpKind::Circle).at(0).radius, c.radius)
            << "ring " << c.radiusRing << " R " << c.r << " v1 " << c.v1 << " T " << c.t;
    }
}

TEST(RingAspects, ModesAndSwitchesChooseTheChords) {
    // Radix 3, 4 and 5 shown at 10, 100 and 130 degrees (every other glyph hidden):
    // 3-4 a square, 4-5 a semi-sextile, 3-5 a trine; each pair found in both orders.
    struct Case {
        int mode;
        int switchedOff;   // -1 none
        std::vector<int> classes;
    };
    const Case cases[] = {
        {0, -1, {}},
        {1, -1, {2, 2}},
        {2, -1, {10, 10, 12, 12, 2, 2}},
        {3, -1, {10, 10, 12, 12}},
        {2, 12, {10, 10, 2, 2}},
        {1, 2, {}},
    };
    for (const Case& c : cases) {
        Dial d;
        d.Put(0, 3, 10);
        d.Put(0, 4, 100);
        d.Put(0, 5, 130);
        d.s.RingAspectMode = c.mode;
        if (c.switchedOff >= 0) d.s.AspectSwitchedOff[size_t(c.switchedOff)] = 1;
        DrawRingAspects(d.s, d.src, 0, 21, 0, 2);
        EXPECT_EQ(d.ChordClasses(), c.classes) << "mode " << c.mode << " off " << c.switchedOff;
    }
}

TEST(RingAspects, HiddenGlyphsAndFactorZeroTakeNoPart) {
    Dial d;
    d.s.RingAspectMode = 1;
    d.Put(0, 3, 10);
    d.Put(1, 4, 100);
    d.s.DialCharts[1][0] = Deg(10);   // transit Aries, hidden
    d.s.DialCharts[0][0] = Deg(100);  // radix Aries: not a factor of ring A
    d.s.glyphs[0][0].visible = true;
    DrawRingAspects(d.s, d.src, 0, 21, 1, 2);
    EXPECT_EQ(d.ChordClasses(), (std::vector<int>{2}));

    d.s.canvas.Clear();
    d.s.glyphs[1][4].visible = false;
    DrawRingAspects(d.s, d.src, 0, 21, 1, 2);
    EXPECT_TRUE(d.ChordClasses().empty());

    // Ring A directed: its factor 0 (the arc) takes part and its glyphs are not tested.
    Dial v;
    v.s.RingAspectMode = 1;
    v.Put(0, 3, 10);
    for (int f = 1; f < kDialFactors; ++f) v.s.DialCharts[2][size_t(f)] = Deg(200 + f);
    v.s.DialCharts[2][0] = Deg(100);
    DrawRingAspects(v.s, v.src, 2, 21, 0, 2);
    EXPECT_EQ(v.ChordClasses(), (std::vector<int>{2}));
}

TEST(RingAspects, ArcDialConjunctionCircles) {
    struct Case {
        const char* what;
        double a, b;
        bool circled;
    };
    // Twice the conjunction orb: 2 x 7500" = 4 10'.
    const Case cases[] = {
        {"within twice the orb", 50, 54.1, true},
        {"just outside", 50, 54.2, false},
        {"across 0 Aries", 358, 1, true},
        {"45 degrees is no conjunction", 50, 95, false},
    };
    for (const Case& c : cases) {
        Dial d;
        d.Put(0, 3, c.a);
        d.Put(0, 4, c.b);
        d.s.glyphs[0][3].x = 101;
        d.s.glyphs[0][3].y = 201;
        d.s.glyphs[0][4].x = 301;
        d.s.glyphs[0][4].y = 401;
        DrawArcDialAspects(d.s, d.src, 0, 22, 0);
        const auto circles = d.Ops(OpKind::Circle);
        if (!c.circled) {
            EXPECT_TRUE(circles.empty()) << c.what;
            continue;
        }
        // Both orders, each circling both glyphs: a disc and a ring per glyph.
        ASSERT_EQ(circles.size(), 8u) << c.what;
        EXPECT_EQ(circles[0].a, (wheel::Pt{100, 200})) << c.what;
        EXPECT_EQ(circles[1].colour, AspectColour(1)) << c.what;
    }

    // A hidden glyph is not circled.
    Dial h;
    h.Put(0, 3, 50);
    h.Put(0, 4, 51);
    h.s.glyphs[0][4].visible = false;
    DrawArcDialAspects(h.s, h.src, 0, 22, 0);
    EXPECT_TRUE(h.Ops(OpKind::Circle).empty());
}

TEST(RingAspects, GlyphCircleAndPickedHighlight) {
    Dial d;
    d.Put(0, 3, 10);
    d.Put(1, 3, 10);
    d.s.glyphs[0][3].x = 101;
    d.s.glyphs[0][3].y = 201;
    d.s.glyphs[1][3].x = 101;
    d.s.glyphs[1][3].y = 201;
    // Size c = nearest(14 / 2 + 4) = 11: radius 5.5 drawn 10 wide, a disc out to 10.5
    // (radius 0 and a pen of 21), then a ring of 11.
    PlotCircleStar(d.s, 3, 0, 4);
    PlotCircleStar(d.s, 3, 1, 9);
    auto circles = d.Ops(OpKind::Circle);
    ASSERT_EQ(circles.size(), 4u);
    EXPECT_EQ(circles[0], (DrawOp{OpKind::Circle, {100, 200}, {}, 0, d.s.DialColours[6], 21, false, {}}));
    EXPECT_EQ(circles[1], (DrawOp{OpKind::Circle, {100, 200}, {}, 11, AspectColour(4), 1, false, {}}));
    EXPECT_EQ(circles[2].a, (wheel::Pt{100, 201})) << "the transit glyph's centre is not raised";
    EXPECT_EQ(circles[3].colour, Rgb(0xC0C0C0)) << "the 22.5 class rings in silver";

    d.s.canvas.Clear();
    PlotCircleStarOne(d.s, 3, 0, 1);   // radius 5.5 drawn 11 wide: the disc of radius 11
    circles = d.Ops(OpKind::Circle);
    ASSERT_EQ(circles.size(), 2u);
    EXPECT_EQ(circles[0], (DrawOp{OpKind::Circle, {100, 200}, {}, 0, d.s.DialColours[7], 22, false, {}}));
    EXPECT_EQ(circles[1], (DrawOp{OpKind::Circle, {100, 200}, {}, 11, d.s.DialColours[8], 1, false, {}}));

    // Nothing on the Aries point of the radix or the transit, nor on a hidden glyph.
    struct Nothing {
        int idx, ring;
    };
    for (Nothing n : {Nothing{0, 0}, Nothing{0, 1}, Nothing{5, 0}, Nothing{3, 7}}) {
        Dial e;
        e.s.glyphs[0][0].visible = e.s.glyphs[1][0].visible = true;
        PlotCircleStarOne(e.s, n.idx, n.ring, 1);
        EXPECT_TRUE(e.s.canvas.ops.empty()) << n.idx << " on ring " << n.ring;
    }
}

namespace {
wheel::DialHitRow Row(const char* a, const char* b, const char* c, const char* ring, const char* aspect,
                      const char* orb = "0.30") {
    return {QString::fromLatin1(orb), QString::fromLatin1(a), QString::fromLatin1(b), QString::fromLatin1(c),
            QString::fromLatin1(ring), QString::fromLatin1(aspect)};
}
}  // namespace

TEST(RingAspects, ListLineFilter) {
    struct Case {
        const char* what;
        wheel::DialHitRow row;
        int mode;
        double harmonic;
        bool drawn;
    };
    const Case cases[] = {
        {"mode 0: midpoint, even class", Row("3", "4", "0", "0", "2"), 0, 4, true},
        {"mode 0: odd class", Row("3", "4", "0", "0", "1"), 0, 4, false},
        {"mode 0: a picture row", Row("3", "4", "5", "0", "2"), 0, 4, false},
        {"mode 0: an aspect row", Row("3", "4", "v", "0", "2"), 0, 4, false},
        {"mode 1: an aspect row", Row("3", "4", "v", "0", "2"), 1, 4, true},
        {"mode 1: 45 degrees", Row("3", "4", "0", "0", "1"), 1, 1, true},
        {"mode 1: 22.5 on the 90 dial", Row("3", "4", "0", "0", "9"), 1, 4, true},
        {"mode 1: 22.5 on the 45 dial", Row("3", "4", "0", "0", "9"), 1, 8, true},
        {"mode 1: 22.5 on the 22.5 dial", Row("3", "4", "0", "0", "9"), 1, 16, true},
        {"mode 1: 22.5 on the 360 dial", Row("3", "4", "0", "0", "9"), 1, 1, false},
        {"mode 1: 22.5 on the 180 dial", Row("3", "4", "0", "0", "9"), 1, 2, false},
        {"mode 1: odd zodiacal", Row("3", "4", "0", "0", "11"), 1, 1, false},
        {"mode 1: even zodiacal", Row("3", "4", "0", "0", "10"), 1, 1, true},
        {"mode 1: '+' row", Row("3", "4", "+", "0", "2"), 1, 4, false},
        {"mode 0: '+' row", Row("3", "4", "+", "0", "2"), 0, 4, false},
        {"mode 1: '-' row", Row("3", "4", "-", "1", "2"), 1, 4, false},
        {"mode 2: no lines", Row("3", "4", "0", "0", "2"), 2, 4, false},
        {"one factor", Row("3", "3", "0", "0", "2"), 1, 4, false},
        {"second directed ring", Row("3", "4", "0", "3", "2"), 1, 4, false},
        {"transit ring", Row("3", "4", "0", "1", "2"), 1, 4, true},
        {"factor 23", Row("23", "4", "0", "0", "2"), 1, 4, false},
        {"the Vertex", Row("22", "4", "0", "0", "2"), 1, 4, true},
        {"ring not a number", Row("3", "4", "0", "x", "2"), 1, 4, false},
        {"class not a number", Row("3", "4", "0", "0", ""), 1, 4, false},
        {"hidden glyph A", Row("6", "4", "0", "0", "2"), 1, 4, false},
    };
    for (const Case& c : cases) {
        Dial d;
        d.s.HarmonicFactor = c.harmonic;
        for (int ring = 0; ring < kDialRings; ++ring)
            for (int f = 0; f < kDialFactors; ++f) d.s.glyphs[size_t(ring)][size_t(f)].visible = f != 6;
        EXPECT_EQ(ListLineOf(d.s, c.row, wheel::NoDialHitRequest(), c.mode).has_value(), c.drawn) << c.what;
    }

    // A list made for radix factor 4 leaves out its relations on the radix ring only.
    Dial d;
    for (auto& ring : d.s.glyphs)
        for (auto& g : ring) g.visible = true;
    const formula::HitRequest forFactor{0, 4, 23, 23, 0, 0};
    EXPECT_FALSE(ListLineOf(d.s, Row("3", "4", "0", "0", "2"), forFactor, 1).has_value());
    EXPECT_FALSE(ListLineOf(d.s, Row("4", "5", "0", "0", "2"), forFactor, 1).has_value());
    EXPECT_TRUE(ListLineOf(d.s, Row("3", "4", "0", "1", "2"), forFactor, 1).has_value());
    EXPECT_TRUE(ListLineOf(d.s, Row("3", "4", "0", "0", "2"), formula::HitRequest{1, 4, 5, 23, 0, 0}, 1).has_value());
}

TEST(RingAspects, ListLinesAndCirclesFromTheHitList) {
    Dial d;
    d.view.cboPlace = {2, 5};
    d.src.pickerDates = {100, 200};
    d.src.timeTexts = {QStringLiteral("6:30"), QStringLiteral("10:20")};
    d.s.ChartDateValues = {100, 200};
    d.s.ChartTimeTexts = d.src.timeTexts;
    d.s.ChartPlaceIndexes = {2, 5};
    d.s.HarmonicFactor = 4;
    d.s.CheckCircle = {false, false, false, true};   // T alone: no legs of R, v1
    d.Put(1, 3, 0);
    d.Put(1, 4, 90);
    d.Put(1, 5, 180);
    d.Put(0, 7, 30);
    d.s.glyphs[0][7].x = 51;
    d.s.glyphs[0][7].y = 61;
    std::vector<wheel::DialHitRow> rows = {
        Row("3", "4", "0", "1", "2", "1.01"),    // wide: two pixels
        Row("3", "5", "0", "1", "9", "0.10"),    // the 22.5 class: grey, one pixel
        Row("4", "5", "0", "1", "4", "-2.00"),   // dotted
        Row("7", "7", "-", "0", "3"),            // circled in colour 21
        Row("7", "7", "0", "0", "5"),            // circled in its class colour
    };
    d.src.hitRows = [&rows] { return rows; };
    DrawAspectLines(d.s, d.src, 1);

    // Transit lines on RB(3) - 1 = 249 about the centre 374, from the last row.
    const auto lines = d.Ops(OpKind::Line);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], (DrawOp{OpKind::Line, {125, 374}, {374, 623}, 0, AspectColour(4), 1, true, {}}));
    EXPECT_EQ(lines[1], (DrawOp{OpKind::Line, {374, 125}, {374, 623}, 0, Rgb(0x808080), 1, false, {}}));
    EXPECT_EQ(lines[2], (DrawOp{OpKind::Line, {374, 125}, {125, 374}, 0, AspectColour(2), 2, false, {}}));
    const auto circles = d.Ops(OpKind::Circle);
    ASSERT_EQ(circles.size(), 4u);
    EXPECT_EQ(circles[1].colour, AspectColour(5));
    EXPECT_EQ(circles[3].colour, AspectColour(21));
    EXPECT_EQ(circles[3].a, (wheel::Pt{50, 60}));

    // A single-factor pick of the radix is highlighted last.
    d.s.canvas.Clear();
    d.s.txtStar = {QStringLiteral("0"), QStringLiteral("7"), QStringLiteral("-1"), QStringLiteral("-1"), {}};
    DrawAspectLines(d.s, d.src, 2);
    const auto highlight = d.Ops(OpKind::Circle);
    EXPECT_TRUE(d.Ops(OpKind::Line).size() > 0) << "the transit legs";
    ASSERT_EQ(highlight.size(), 6u) << "two circles of the rows and two of the pick";
    EXPECT_EQ(highlight[4].colour, d.s.DialColours[7]);

    // A dial whose charts are not the main window's draws nothing.
    d.s.canvas.Clear();
    d.s.ChartTimeTexts[1] = QStringLiteral("10:21");
    DrawAspectLines(d.s, d.src, 1);
    EXPECT_TRUE(d.s.canvas.ops.empty());
}

TEST(RingAspects, ArcDialRedrawCirclesConjunctions) {
    // A full redraw on the arc dial circles the radix conjunction of Sun and Moon;
    // the same chart on the 90-degree dial circles nothing.
    engine::ChartState chart;
    engine::InitAspectTables(chart);
    engine::ChartView view;
    for (int f = 0; f < engine::kFactorCount; ++f) {
        const Angle radix = f == 0 ? 0 : Deg(f * 15.5 + 1);
        chart.ChartPositions[0][f] = radix;
        chart.ChartPositions[1][f] = (radix + Deg(100)) % kCircle;
        chart.ChartPositions[2][f] = (radix + Deg(30)) % kCircle;
        chart.ChartPositions[3][f] = (radix + Deg(200)) % kCircle;
    }
    chart.ChartPositions[2][0] = Deg(30);
    chart.ChartPositions[0][4] = chart.ChartPositions[0][3] + Deg(1);
    view.imgStarT.fill(true);
    view.CheckTransit = true;
    DialSource src;
    src.chart = &chart;
    src.view = &view;
    const auto circledColours = [&](int mode) {
        HarmonicDialState s;
        OpenHarmonicDial(s, src);
        ComputeDialGeometry(s);
        EXPECT_TRUE(SelectDialMode(s, src, mode, QStringLiteral("30")));
        int n = 0;
        for (const DrawOp& op : s.canvas.ops)
            if (op.kind == OpKind::Circle && op.colour == s.DialAspectColours[1] && op.pen == 1) ++n;
        return n;
    };
    EXPECT_EQ(circledColours(kModeArcFirst), 4) << "both glyphs, both orders";
    EXPECT_EQ(circledColours(kModeDefault), 0);
}

// A list row's whole numbers read as QString reads them (trimmed, a sign, digits),
// whatever the reading takes as its short way: every text in the ring column read
// the same, the row refused where QString refuses the text.
TEST(RingAspects, ListRowNumbersReadAsQStringReadsThem) {
    const char16_t* const texts[] = {
        u"0", u"12", u" 12 ", u"\t7\n", u"+5", u"-3", u"007", u"-0", u"123456789", u"-123456789",
        u"2147483647", u"-2147483648", u"2147483648", u"99999999999", u"1.5", u"", u" ", u"-", u"+",
        u"12a", u"1 2", u"--1", u"+-1", u"\u0663", u"1\u0663", u"\uFF11",
    };
    for (const char16_t* t : texts) {
        const QString text = QString::fromUtf16(t);
        bool ok = false;
        const int expected = text.trimmed().toInt(&ok);
        wheel::DialHitRow row{QStringLiteral("0.30"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("0"),
                              text, QStringLiteral("2")};
        ListRowNumbers n;
        EXPECT_EQ(ReadListRowWholes(row, n), ok) << text.toStdString();
        const std::optional<ListRowNumbers> whole = ReadListRow(row);
        EXPECT_EQ(whole.has_value(), ok) << text.toStdString();
        if (!ok) continue;
        EXPECT_EQ(n.chart, expected) << text.toStdString();
        EXPECT_EQ(whole->chart, expected) << text.toStdString();
        EXPECT_EQ(whole->a, 3);
        EXPECT_EQ(whole->k, 2);
        EXPECT_DOUBLE_EQ(whole->orb, 0.30);
    }
    // The cross-ring marks are the one-character texts alone.
    for (const char* c : {"-", "+", "*"}) EXPECT_TRUE(IsCrossRingMarker(QString::fromLatin1(c))) << c;
    for (const char* c : {"", "0", "v", "--", "+ ", " -"}) EXPECT_FALSE(IsCrossRingMarker(QString::fromLatin1(c))) << c;
}
