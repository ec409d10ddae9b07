// The double dial's aspect figures: the ring-13 aspects drawn on the 360-degree ring
// in place of its scale (the orb widened for MC and AS on this ring, factor 0 only on
// the ring-B side, every aspect found drawn), the picture lines of the hit list
// between the outer chart's and the mirrored ring's glyphs (the row filter by chart,
// marker and aspect index per dial size, the orb's line style, a locked other date)
// and key 6. Points are worked by hand: x = 375 - r sin a, y = 375 - r cos a.
#include "dials/doubledial_aspects.h"
#include "dials/doubledial_entry.h"
#include "dials/doubledial_refresh.h"
#include "engine/aspects.h"
#include "engine/chartstate.h"
#include "engine/chartview.h"
#include "platform/encoding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

using namespace dials::doubledial;
using wheel::DrawOp;
using wheel::OpKind;
using wheel::Rgb;

namespace {

constexpr Angle D(double degrees) { return static_cast<Angle>(std::lround(degrees * 3600)); }

// Chord colour k is 0x100 + k, so that every line tells its class.
constexpr Rgb ChordColour(int k) { return Rgb(0x100 + k); }

wheel::Pt Spot(double a, double r) {
    const double rad = a * std::numbers::pi / 180;
    return {std::nearbyint(375 - r * std::sin(rad)), std::nearbyint(375 - r * std::cos(rad))};
}

// A 750-pixel double dial at "8 = 45" with the 360-degree ring and its aspects
// (options 14, 15), factors 0..3. The outer natal chart: AR 0, AS 27 degrees, MC and
// SU where a case puts them; AS stands in no aspect to the others.
struct RingDial {
    std::unique_ptr<engine::ChartState> chart = std::make_unique<engine::ChartState>();
    engine::ChartView view;
    DoubleDialRecord d;

    RingDial(double mc, double su, bool aspects = true) {
        engine::InitAspectTables(*chart);
        chart->ChartPositions[0][2] = D(27);
        chart->ChartPositions[0][1] = D(mc);
        chart->ChartPositions[0][3] = D(su);
        OpenDoubleDial(d);
        d.CheckCircle[14] = true;
        d.CheckCircle[15] = aspects;
        d.LastFactor = 3;
        d.fit.DialSide = 750;
        LayoutDialRings(d);
        d.DialReady = true;
    }
    void Refresh() {
        RefreshDial(d, *chart, view);
        // Distinct colours after the scheme, then the background alone again.
        for (int k = 0; k < 22; ++k) d.colours.AspectChordColours[size_t(k)] = ChordColour(k);
        d.canvas.Clear();
        DrawDialBackground(d);
    }
    int Radius() const { return d.layout.DialRingRadius[9]; }
    std::vector<DrawOp> Chords() const {
        std::vector<DrawOp> out;
        for (const DrawOp& op : d.canvas.ops)
            if (op.kind == OpKind::Line && op.colour >= ChordColour(0) && op.colour <= ChordColour(21))
                out.push_back(op);
        return out;
    }
    std::vector<int> ChordClasses() const {
        std::vector<int> out;
        for (const DrawOp& op : Chords()) out.push_back(int(op.colour - ChordColour(0)));
        return out;
    }
};

}  // namespace

TEST(DoubleDialRingAspects, ChordsOfRing13ByOrbAndClass) {
    // MC 10, SU 101.75: 91.75 degrees, 1.75 (6300") from the square; class 2 with the
    // orb 5700 x 1.25 = 7125" on any ring, missed with the plain 5700". 120.5 degrees
    // is a trine within 7500". AR-MC half a degree apart: a conjunction found only
    // with AR as the ring-B factor.
    struct Case {
        double mc, su;
        int orbPercent;
        std::vector<int> classes;
    } cases[] = {
        {10, 101.75, 25, {2, 2}},
        {10, 101.75, 0, {}},
        {10, 130.5, 25, {12, 12}},
        {0.5, 101.75, 25, {0}},
    };
    for (const Case& c : cases) {
        RingDial dial(c.mc, c.su);
        dial.chart->OrbPercent = c.orbPercent;
        dial.Refresh();
        EXPECT_EQ(dial.ChordClasses(), c.classes) << c.mc << " / " << c.su << " at " << c.orbPercent;
    }
}

TEST(DoubleDialRingAspects, SquareChordStandsOnThe360RingUnfolded) {
    RingDial dial(10, 101.75);
    dial.Refresh();
    const int r = dial.Radius();
    ASSERT_GT(r, 0);
    const std::vector<DrawOp> chords = dial.Chords();
    ASSERT_EQ(chords.size(), 2u);
    // i = MC (ring B) first: from MC's longitude to SU's, one pixel inside the circle,
    // at their true angles (not folded into 45 degrees), two pixels wide.
    EXPECT_EQ(chords[0].a, Spot(10, r - 1));
    EXPECT_EQ(chords[0].b, Spot(101.75, r - 1));
    EXPECT_EQ(chords[0].pen, 2);
    EXPECT_EQ(chords[1].a, Spot(101.75, r - 1));

    // The aspect circle in grey on the 360 ring's radius, once; the glyph at the middle.
    int greyCircles = 0;
    for (const DrawOp& op : dial.d.canvas.ops)
        if (op.kind == OpKind::Circle && op.colour == 0x808080) {
            ++greyCircles;
            EXPECT_EQ(op.radius, r);
        }
    EXPECT_EQ(greyCircles, 1);
    int glyphs = 0;
    for (const DrawOp& op : dial.d.canvas.ops)
        if (op.kind == OpKind::Text && op.colour == ChordColour(2)) {
            ++glyphs;
            EXPECT_EQ(op.text, engine::Aspects().AspectGlyphs[2]);
        }
    EXPECT_EQ(glyphs, 2);
}

TEST(DoubleDialRingAspects, ConjunctionMarkOnRing13AndScaleWithoutOption15) {
    RingDial conj(0.5, 101.75);
    conj.Refresh();
    const int r = conj.Radius();
    int marks = 0;
    for (const DrawOp& op : conj.d.canvas.ops)
        if (op.kind == OpKind::Circle && op.colour == ChordColour(0)) {
            ++marks;
            EXPECT_EQ(op.radius, 4);   // ring 13 is not ring 1
            EXPECT_EQ(op.a, Spot(0, r));
        }
    EXPECT_EQ(marks, 1);

    // Option 14 alone: the scale, no chord and no grey aspect circle.
    RingDial scale(10, 101.75, false);
    scale.Refresh();
    EXPECT_TRUE(scale.Chords().empty());
    for (const DrawOp& op : scale.d.canvas.ops) EXPECT_NE(op.colour, Rgb(0x808080));
}

TEST(DoubleDialRingAspects, FastRedrawKeepsTheOptionsOfTheLastFullRedraw) {
    RingDial dial(10, 101.75);
    dial.Refresh();
    // The options change without a full redraw: the fast redraw still widens by 25%.
    dial.chart->OrbPercent = 0;
    dial.d.LiveDialAngle = 30;
    RedrawDialFast(dial.d);
    EXPECT_EQ(dial.ChordClasses(), (std::vector<int>{2, 2}));

    // The main window's capped-orb box: 7125" becomes 3690", under the 6300" distance.
    dial.d.CheckOrb60 = true;
    dial.d.canvas.Clear();
    DrawDialBackground(dial.d);
    EXPECT_TRUE(dial.ChordClasses().empty());
}

namespace {

// A double dial with the outer chart's glyphs (imgStarT, 12 points: circles of 10,
// discs of 5 drawn 9 wide) and the mirrored ring's (imgStarV, 10 points: circles of
// 9). Glyph f stands one pixel right of and one below the centre its circles take.
struct LineDial {
    DoubleDialRecord d;
    engine::ChartView view;

    LineDial() {
        engine::ChartState chart;
        engine::InitAspectTables(chart);
        d.layout.fonts.ring[1] = 12;
        d.layout.fonts.ring[2] = 10;
        d.HarmonicFactor = 8;
        d.OuterChart = 0;
        d.ChartDateValues = {100, 200};
        d.ChartTimeTexts = {QStringLiteral("06:00"), QStringLiteral("12:00")};
        view.DTPicker = {100, 200};
        view.txtTime = {QStringLiteral("06:00"), QStringLiteral("12:00")};
        Show(1, 3, 100, 50);
        Show(1, 4, 300, 50);
        Show(2, 3, 400, 150);
        Show(2, 4, 200, 150);
    }
    void Show(int ring, int f, double cx, double cy) {
        dials::DialLabel& g = d.glyphs[size_t(ring)][size_t(f)];
        g.x = cx + 1;
        g.y = cy + 1;
        g.visible = true;
    }
};

wheel::DialHitRow Row(const char* chart, const char* c, const char* aspect, const char* a = "3",
                      const char* b = "4", const char* orb = "0.30") {
    return {QString::fromLatin1(orb), QString::fromLatin1(a), QString::fromLatin1(b),
            QString::fromLatin1(c),   QString::fromLatin1(chart), QString::fromLatin1(aspect)};
}

std::vector<DrawOp> OpsOf(const wheel::Canvas& c, OpKind kind) {
    std::vector<DrawOp> out;
    for (const DrawOp& op : c.ops)
        if (op.kind == kind) out.push_back(op);
    return out;
}

}  // namespace

TEST(DoubleDialPictureLines, RowFilterByChartMarkerAndSize) {
    struct Case {
        wheel::DialHitRow row;
        double harmonic;
        bool drawn;
    } cases[] = {
        {Row("0", "0", "2"), 8, true},
        {Row("0", "v", "8"), 4, true},
        {Row("1", "0", "2"), 8, false},            // the other chart
        {Row("0", "-", "2"), 8, false},
        {Row("0", "+", "2"), 8, false},
        {Row("0", "*", "2"), 8, false},
        {Row("0", "0", "9"), 4, false},            // 22.5 on the 90-degree size
        {Row("0", "0", "9"), 8, true},
        {Row("0", "0", "9"), 16, true},
        {Row("0", "0", "11"), 16, true},           // odd and above 9
        {Row("0", "0", "10"), 8, false},           // even and above 9
        {Row("0", "0", "3", "3", "3"), 8, true},   // one factor
        {Row("0", "0", "2", "23"), 8, false},      // no glyph
        {Row("0", "0", "2", "4"), 8, true},
        {Row("0", "0", "2", "5"), 8, false},       // imgStarT(5) hidden
        {Row("0", "0", "x"), 8, false},
        {Row("0", "0", "2", "3", "4", "a.b"), 8, false},
        {Row("", "0", "2"), 8, false},
    };
    for (const Case& c : cases) {
        LineDial dial;
        dial.d.HarmonicFactor = c.harmonic;
        EXPECT_EQ(PictureLineOf(dial.d, c.row).has_value(), c.drawn)
            << c.row.ring.toStdString() << " " << c.row.c.toStdString() << " " << c.row.aspect.toStdString() << " "
            << c.row.a.toStdString() << "/" << c.row.b.toStdString() << " H" << c.harmonic;
    }
    // The transit outside: its rows are the ones drawn.
    LineDial transit;
    transit.d.OuterChart = 1;
    EXPECT_TRUE(PictureLineOf(transit.d, Row("1", "0", "2")).has_value());
    EXPECT_FALSE(PictureLineOf(transit.d, Row("0", "0", "2")).has_value());
}

TEST(DoubleDialPictureLines, FirstLineDottedBeyondTheOrbSecondAlwaysSolid) {
    const Rgb black = 0;                       // AspectLineColours(2): 0
    const Rgb red = 0xF90000;                  // AspectLineColours(4): 249
    const Rgb olive = 0xC0C000;                // 49344: red 192, green 192
    struct Case {
        int colour;
        double orb;
        Rgb rgb;
        bool firstDotted;
    } cases[] = {
        {2, 0.30, black, false}, {2, 1.01, black, false}, {2, -1.01, black, false},
        {4, 1.30, red, true},    {2, -1.02, black, true}, {9, 0.10, olive, false},
    };
    for (const Case& c : cases) {
        LineDial dial;
        PlotLineStarCircle(dial.d, 0, 3, 4, c.colour, c.orb);
        const std::vector<DrawOp> lines = OpsOf(dial.d.canvas, OpKind::Line);
        ASSERT_EQ(lines.size(), 2u) << c.orb;
        // T(3) - V(4), then T(4) - V(3).
        EXPECT_EQ(lines[0].a, (wheel::Pt{100, 50}));
        EXPECT_EQ(lines[0].b, (wheel::Pt{200, 150}));
        EXPECT_EQ(lines[1].a, (wheel::Pt{300, 50}));
        EXPECT_EQ(lines[1].b, (wheel::Pt{400, 150}));
        EXPECT_EQ(lines[0].dotted, c.firstDotted) << c.orb;
        EXPECT_FALSE(lines[1].dotted) << c.orb;
        EXPECT_EQ(lines[0].colour, c.rgb) << c.colour;
        EXPECT_EQ(lines[1].colour, c.rgb) << c.colour;
        EXPECT_FALSE(dial.d.canvas.dotted);
    }
}

TEST(DoubleDialPictureLines, DiscsAndCirclesAtBothPairs) {
    LineDial dial;
    PlotLineStarCircle(dial.d, 0, 3, 4, 2, 0.5);
    struct C {
        double x, y, r, pen;
        Rgb colour;
    };
    const Rgb disc = 0xE0E0E0;
    const std::vector<C> expect = {
        {100, 50, 5, 9, disc}, {200, 150, 5, 9, disc}, {100, 50, 10, 1, 0}, {200, 150, 9, 1, 0},
        {300, 50, 5, 9, disc}, {400, 150, 5, 9, disc}, {300, 50, 10, 1, 0}, {400, 150, 9, 1, 0},
    };
    const std::vector<DrawOp> circles = OpsOf(dial.d.canvas, OpKind::Circle);
    ASSERT_EQ(circles.size(), expect.size());
    for (size_t k = 0; k < expect.size(); ++k) {
        EXPECT_EQ(circles[k].a, (wheel::Pt{expect[k].x, expect[k].y})) << k;
        EXPECT_EQ(circles[k].radius, expect[k].r) << k;
        EXPECT_EQ(circles[k].pen, expect[k].pen) << k;
        EXPECT_EQ(circles[k].colour, expect[k].colour) << k;
    }

    // One factor: circles at its outer and mirrored glyphs, no line.
    LineDial one;
    PlotLineStarCircle(one.d, 0, 3, 3, 2, 0.5);
    EXPECT_TRUE(OpsOf(one.d.canvas, OpKind::Line).empty());
    bool outer = false, mirrored = false;
    for (const DrawOp& op : OpsOf(one.d.canvas, OpKind::Circle)) {
        if (op.colour != 0) continue;
        outer = outer || (op.a == wheel::Pt{100, 50} && op.radius == 10);
        mirrored = mirrored || (op.a == wheel::Pt{400, 150} && op.radius == 9);
    }
    EXPECT_TRUE(outer && mirrored);

    // Nothing unless imgStarT(idx1) and imgStarV(idx2) are shown, nor for a bad index.
    LineDial hidden;
    hidden.d.glyphs[2][4].visible = false;
    PlotLineStarCircle(hidden.d, 0, 3, 4, 2, 0.5);
    PlotLineStarCircle(hidden.d, 0, 3, 23, 2, 0.5);
    PlotLineStarCircle(hidden.d, 0, -1, 3, 2, 0.5);
    EXPECT_TRUE(hidden.d.canvas.ops.empty());
}

TEST(DoubleDialPictureLines, ReflectedPairWithRing3AndNoOtherPair) {
    // idx 1: imgStarR (8 points: circles of 8) with imgStarV2 (14 points: 11), still
    // only while imgStarT(idx1) and imgStarV(idx2) are shown.
    LineDial dial;
    dial.d.layout.fonts.ring[0] = 8;
    dial.d.layout.fonts.ring[3] = 14;
    dial.Show(0, 3, 10, 20);
    dial.Show(0, 4, 30, 40);
    dial.Show(3, 3, 50, 60);
    dial.Show(3, 4, 70, 80);
    PlotLineStarCircle(dial.d, 1, 3, 4, 2, 0.5);
    const std::vector<DrawOp> lines = OpsOf(dial.d.canvas, OpKind::Line);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].a, (wheel::Pt{10, 20}));
    EXPECT_EQ(lines[0].b, (wheel::Pt{70, 80}));
    EXPECT_EQ(lines[1].a, (wheel::Pt{30, 40}));
    EXPECT_EQ(lines[1].b, (wheel::Pt{50, 60}));
    const std::vector<DrawOp> circles = OpsOf(dial.d.canvas, OpKind::Circle);
    ASSERT_EQ(circles.size(), 8u);
    EXPECT_EQ(circles[0].radius, 4);   // nearest(8 / 2) from P's family, drawn 7 wide
    EXPECT_EQ(circles[0].pen, 7);
    EXPECT_EQ(circles[2].radius, 8);
    EXPECT_EQ(circles[3].radius, 11);

    LineDial other;
    PlotLineStarCircle(other.d, 2, 3, 4, 2, 0.5);
    EXPECT_TRUE(other.d.canvas.ops.empty());
}

TEST(DoubleDialPictureLines, ListFromLastRowAndOnlyWhileTheOuterChartIsMain) {
    const std::vector<wheel::DialHitRow> rows = {Row("0", "0", "2", "3", "4"), Row("0", "0", "4", "4", "3"),
                                                 Row("1", "0", "2", "3", "4")};
    LineDial dial;
    DrawPictureLines(dial.d, dial.view, rows);
    const std::vector<DrawOp> lines = OpsOf(dial.d.canvas, OpKind::Line);
    ASSERT_EQ(lines.size(), 4u);   // the transit row is not drawn
    EXPECT_EQ(lines[0].colour, Rgb(0xF90000));   // the last listed row (class 4) first
    EXPECT_EQ(lines[0].a, (wheel::Pt{300, 50}));
    EXPECT_EQ(lines[2].colour, Rgb(0));

    // Locked to an outer chart of another date, or another time: nothing.
    LineDial locked;
    locked.d.Locked = true;
    locked.view.DTPicker[0] = 101;
    DrawPictureLines(locked.d, locked.view, rows);
    EXPECT_TRUE(locked.d.canvas.ops.empty());
    LineDial later;
    later.view.txtTime[0] = QStringLiteral("06:01");
    DrawPictureLines(later.d, later.view, rows);
    EXPECT_TRUE(later.d.canvas.ops.empty());
    // Only the outer chart counts: the other chart's new time keeps the lines.
    LineDial other;
    other.view.txtTime[1] = QStringLiteral("13:00");
    DrawPictureLines(other.d, other.view, rows);
    EXPECT_EQ(OpsOf(other.d.canvas, OpKind::Line).size(), 4u);
}

TEST(DoubleDialPictureLines, Key6RedrawsThenDrawsOnTheLineSizes) {
    for (double h : {4.0, 8.0, 16.0}) {
        for (int key : {54, 102, 117}) {
            DoubleDialRecord d;
            d.HarmonicFactor = h;
            const EntryEffects e = DialKeyDown(d, key, 0);
            EXPECT_TRUE(e.refresh && e.pictureLines) << key << " H" << h;
        }
    }
    for (double h : {1.0, 32.0, 3.0}) {
        DoubleDialRecord d;
        d.HarmonicFactor = h;
        const EntryEffects e = DialKeyDown(d, 54, 0);
        EXPECT_FALSE(e.refresh || e.pictureLines) << h;
    }
}
