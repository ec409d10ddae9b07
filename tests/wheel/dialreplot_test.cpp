#include "wheel/dialreplot.h"

#include "engine/aspects.h"
#include "wheel/plot.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace wheel;
using engine::Angle;

namespace {

// Rings 0..2 spread one slot per factor, factor f at 10 f degrees.
struct Dial {
    engine::ChartState chart;
    engine::ChartView view;
    WheelState w;
    Dial() {
        engine::InitAspectTables(chart);
        view.imgStarR.fill(true);
        view.imgStarT.fill(true);
        view.imgStarV.fill(true);
        for (int r = 0; r <= 3; ++r)
            for (int k = 0; k <= 21; ++k) {
                w.Slots.factor[size_t(r)][size_t(k)] = k;
                w.Slots.angle[size_t(r)][size_t(k)] = 10 * k;
            }
    }
    WheelContext c() { return {chart, view, w}; }
    // The chords: lines drawn at the radix ring's radius (119) between two slots.
    std::vector<DrawOp> chords() const {
        std::vector<DrawOp> out;
        for (const DrawOp& op : w.picStar.ops)
            if (op.kind == OpKind::Line && op.pen >= 1 && IsChordEnd(op.a) && IsChordEnd(op.b)) out.push_back(op);
        return out;
    }
    static bool IsChordEnd(Pt p) {
        const double dx = p.x - 250, dy = p.y - 250;
        return std::abs(std::sqrt(dx * dx + dy * dy) - 119) < 1;
    }
};

DialHitRow Single(int f, int ring, int k, const char* c = "") {
    return {QStringLiteral("0.10"), QString::number(f), QString::number(f), QString::fromLatin1(c),
            QString::number(ring), QString::number(k)};
}
DialHitRow Pair(int a, int b, int ring, int k, const char* orb = "0.30", const char* c = "") {
    return {QString::fromLatin1(orb), QString::number(a), QString::number(b), QString::fromLatin1(c),
            QString::number(ring), QString::number(k)};
}

}  // namespace

TEST(DialReplot, FilterHidesGlyphsWithoutHits) {
    Dial d;
    d.w.Toolbar9Pressed[8] = true;
    const std::vector<DialHitRow> rows = {Single(3, 0, 0), Pair(4, 6, 0, 0), Single(7, 1, 2), Single(8, 0, 0, "-")};
    const formula::HitRequest request{1, 9, 10, 0, 100000, 0};
    const DialMarks marks = RedrawDialStars(d.c(), rows, request, 0);

    // Radix: the single factor, both midpoint factors and the request's own pair stay;
    // a reflected single factor (C "-") does not keep its own glyph.
    for (int f = 0; f <= 21; ++f) {
        const bool keep = f == 3 || f == 4 || f == 6 || f == 9 || f == 10;
        EXPECT_EQ(d.view.imgStarR[size_t(f)], keep) << "radix " << f;
        EXPECT_EQ(d.view.imgStarT[size_t(f)], f == 7) << "transit " << f;
        EXPECT_FALSE(d.view.imgStarV[size_t(f)]) << "directed " << f;
    }
    EXPECT_TRUE(marks[0][4] && marks[0][6] && marks[0][3] && marks[1][7]);
    EXPECT_FALSE(marks[0][8]);
    // Glyph 22, the ring's own flag, is never touched by the filter.
    EXPECT_TRUE(d.view.imgStarR[22]);
}

TEST(DialReplot, SingleFactorRequestShowsItsGlyphWithALeader) {
    Dial d;
    d.w.Toolbar9Pressed[8] = true;
    d.view.imgStarR[5] = false;
    const formula::HitRequest request{0, 5, 5, 5, 90 * 3600, 0};
    RedrawDialStars(d.c(), {}, request, 2);
    EXPECT_TRUE(d.view.imgStarR[5]);
    EXPECT_FALSE(d.view.imgStarR[6]);
    // The leader ends on the point's tick at 90 degrees on the radix line (150 - 25).
    const Pt tick = WheelPoint(90, 125);
    bool leader = false;
    for (const DrawOp& op : d.w.picStar.ops) leader = leader || (op.kind == OpKind::Line && op.a == tick);
    EXPECT_TRUE(leader);
}

TEST(DialReplot, ChordsByModeAndDial) {
    // Aspect class k: 2 (90 degrees) is drawn in both modes; 1 (45) only in mode 1;
    // 9 (22.5) only in mode 1 on the 90, 45 and 22.5-degree dials.
    struct Case { int k; int mode; double harmonic; bool chord; };
    const Case cases[] = {{2, 0, 1, true}, {1, 0, 1, false}, {1, 1, 1, true},
                          {9, 1, 1, false}, {9, 1, 4, true},  {9, 0, 4, false}, {11, 1, 1, false}};
    for (const Case& k : cases) {
        Dial d;
        d.chart.DialHarmonic = k.harmonic;
        RedrawDialStars(d.c(), {Pair(0, 9, 0, k.k)}, {}, k.mode);
        const auto chords = d.chords();
        ASSERT_EQ(chords.size(), k.chord ? 1u : 0u) << "k " << k.k << " mode " << k.mode << " H " << k.harmonic;
        if (!k.chord) continue;
        // Slots at 0 and 90 degrees on the radix ring (radius 119).
        EXPECT_EQ(chords[0].a, (Pt{250, 131}));
        EXPECT_EQ(chords[0].b, (Pt{131, 250}));
        EXPECT_EQ(chords[0].pen, 2) << "an orb under 1 degree 01 draws wide";
    }
}

TEST(DialReplot, RowsThatDrawNoChord) {
    Dial d;
    d.w.Toolbar9Pressed[8] = true;
    d.view.imgStarR[1] = false;   // A's glyph hidden: no chord, yet both take part
    const std::vector<DialHitRow> rows = {
        Pair(1, 2, 0, 0),                 // A hidden
        Pair(3, 4, 0, 0, "0.30", "-"),    // a reflected pair
        Pair(5, 12, 0, 0),                // the single request's own factor as B
        Pair(6, 7, 3, 0),                 // second directed ring
        Pair(13, 14, 0, 0, "x"),          // an orb that is no number still draws, thin
        Pair(15, 99, 0, 0),               // a code with no glyph
        {QStringLiteral("0.1"), QStringLiteral("a"), QStringLiteral("2"), {}, QStringLiteral("0"), QStringLiteral("0")},
    };
    const formula::HitRequest request{0, 12, 12, 12, 0, 0};
    const DialMarks marks = RedrawDialStars(d.c(), rows, request, 1);
    const auto chords = d.chords();
    ASSERT_EQ(chords.size(), 1u);
    EXPECT_EQ(chords[0].pen, 1);
    EXPECT_TRUE(marks[0][1] && marks[0][2]) << "a hidden A still takes part";
    EXPECT_TRUE(d.view.imgStarR[2]);
    EXPECT_FALSE(marks[0][3] || marks[0][4] || marks[0][5]);
    EXPECT_TRUE(marks[0][15]) << "the factor with a glyph is marked, the code beyond 21 is not";
}

TEST(DialReplot, MarksAroundSingleFactors) {
    Dial d;
    d.view.imgStarTM.fill(true);
    RedrawDialStars(d.c(), {Single(3, 0, 2), Single(4, 1, 5, "-"), Pair(5, 6, 0, 0)}, {}, 2);
    // Two marks of two circles each; the reflected transit factor in its aspect colour.
    std::vector<DrawOp> circles;
    for (const DrawOp& op : d.w.picStar.ops)
        if (op.kind == OpKind::Circle && (op.radius == 6 || op.radius == 11)) circles.push_back(op);
    ASSERT_EQ(circles.size(), 4u);
    const Rgb aspect5 = FromColourNumber(engine::Aspects().AspectLineColours[5]);
    EXPECT_EQ(circles[0].colour, colour::White) << "the reflected glyph's ring is white";
    EXPECT_EQ(circles[1].colour, aspect5);
    EXPECT_TRUE(d.chords().empty()) << "mode 2 never draws a chord";
}

// The re-plot's commands recorded: whether the focus was re-activated on the
// chart-wheel face with the midpoint lines held (read from `w`), the selections and
// the aspect grid's ring pair.
struct ReplotRecorder : DialReplotHooks {
    const WheelState* w = nullptr;
    bool chartFace = false;
    int selected = 0;
    std::pair<int, int> pair{-1, -1};
    void ActivateGlyph(int, int) override { chartFace = w && w->UseChartWheelFace && w->MidpointLineRedraw; }
    void SelectGlyph(int, int) override { ++selected; }
    void FillAspectGrid(int first, int last, int second, int mode) override {
        EXPECT_EQ(last, 21);
        EXPECT_EQ(mode, 2);
        pair = {first, second};
    }
    void PressNatalRingButton() override {}
};

TEST(DialReplot, DateRefreshViews) {
    // View 0 under the filter: the rings outside the hit list's ring buttons go, the
    // focus is re-activated on the chart-wheel face, the flags come back.
    Dial d;
    d.w.Toolbar9Pressed[8] = true;
    d.w.Toolbar2Pressed = {false, true, false, false};
    ReplotRecorder hooks;
    hooks.w = &d.w;
    RefreshDialAfterDateChange(d.c(), {Single(3, 1, 0)}, {}, 0, hooks);
    EXPECT_TRUE(hooks.chartFace);
    EXPECT_EQ(hooks.selected, 1);
    EXPECT_FALSE(d.w.UseChartWheelFace || d.w.MidpointLineRedraw);
    EXPECT_FALSE(d.view.imgStarT[3]) << "the transit ring is not chosen on the ring buttons";
    EXPECT_FALSE(d.view.imgStarV[4]);

    // View 1 with the directed ring alone: the natal ring button goes down, the
    // aspect circle of the pair (2, 2) is drawn, the formula points 0..2 go.
    Dial e;
    e.view.imgStarR.fill(false);
    e.view.imgStarT.fill(false);
    e.view.imgStarUra.fill(true);
    e.w.AspectCircleModeSaved = 2;
    ReplotRecorder circle;
    RefreshDialAfterDateChange(e.c(), {}, {}, 1, circle);
    EXPECT_EQ(circle.pair, (std::pair<int, int>{2, 2}));
    EXPECT_TRUE(e.w.Toolbar8Pressed[1]);
    EXPECT_FALSE(e.w.Line1_6);
    EXPECT_EQ(e.w.AspectCircleMode, 2);
    EXPECT_FALSE(e.view.imgStarUra[0]);
    // Other views do nothing.
    Dial f;
    RefreshDialAfterDateChange(f.c(), {Single(3, 0, 0)}, {}, 2, circle);
    EXPECT_TRUE(f.w.picStar.ops.empty());
}

// The orb column read as QString reads a number, whatever the reading takes as its
// short way for the list's own form: the same double (sign of zero included), and
// refused where QString refuses the text.
TEST(DialReplot, OrbReadAsQStringReadsIt) {
    const char* const texts[] = {
        "-0.35", "0.30", "2.05", "12.5", "3", " -1.05 ", "+2.25", "-0", "-0.00", "0.1", "0.7", "179.99",
        "123456789012345", "1234567890.12345", "1234567890123456", "0.1234567890123456", "1e3", ".5", "5.",
        "", " ", "-", "+", "1.2.3", "1,5", "--1", "1 .5", "inf", "nan", "0x10",
    };
    for (const char* t : texts) {
        const QString text = QString::fromLatin1(t);
        bool ok = false;
        const double expected = text.trimmed().toDouble(&ok);
        double orb = 42;
        EXPECT_EQ(wheel::ParseDialOrb(text, orb), ok) << t;
        if (!ok) {
            EXPECT_EQ(orb, 42) << t;
            continue;
        }
        if (std::isnan(expected)) {
            EXPECT_TRUE(std::isnan(orb)) << t;
            continue;
        }
        EXPECT_EQ(orb, expected) << t;
        EXPECT_EQ(std::signbit(orb), std::signbit(expected)) << t;
    }
}
