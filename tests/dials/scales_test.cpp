// The graduation of the harmonic dial: ticks and numbers per harmonic, which ring
// carries the numbers and which colour and tick set a ring takes, the guide circles
// and the pointer frame of the aspect-line views.
//
// Expected ticks are written out by hand from the graduation table: for each tick
// length a run of dial positions (first, step, count), with the counts worked out
// from the table's rule (e.g. every 0.25 on the 51.43-degree dial: 0.25 x 7 x 3600
// = 6300 arc-seconds a tick, 1296000 / 6300 = 205.7, so 205 ticks up to 51.25).
// Points are the picture's P(r, a) at the hand-computed drawn angle.
#include "dials/scales.h"

#include "dials/dialmodes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <tuple>
#include <vector>

using namespace dials;
using wheel::DrawOp;
using wheel::OpKind;
using wheel::Pt;

namespace {

// Four distinct colours, indexed like the rings' check indexes (v2, R, v1, T), so the colour of a
// drawn tick tells which entry the ring took.
constexpr Rgb kScale[4] = {0x110000, 0x220000, 0x330000, 0x440000};
constexpr Rgb kFrame = 0x00AA00;

// Ring radii, mask and ticked boxes keep their defaults unless a test sets them afterwards. The
// side is stored twice because P takes its centre from DialSide while the canvas holds its own
// copy.
HarmonicDialState Dial(int side, int mode, double h) {
    HarmonicDialState s;
    s.DialSide = side;
    s.canvas.side = side;
    s.mode = mode;
    s.HarmonicFactor = h;
    for (int k = 0; k < 4; ++k) s.ScaleColours[size_t(k)] = kScale[k];
    s.DialColours[1] = kFrame;
    return s;
}

// Angle in drawn degrees, not dial degrees: callers multiply by the harmonic and add the pointer's
// angle before calling.
Pt P(const HarmonicDialState& s, double angle, double r) { return wheel::WheelPoint(angle, r, s.DialSide / 2.0); }

using Seg = std::tuple<double, double, double, double, Rgb>;
// The order of the ends counts, since tuples compare member by member: a tick runs from its inner
// end to the ring, an arrowhead side from the tip or notch to the base. Expected segments must be
// built the same way round.
Seg SegOf(Pt a, Pt b, Rgb c) { return {a.x, a.y, b.x, b.y, c}; }

// Keeps ends and colour only; pen width and dotting are dropped, so a test that cares for them
// reads the ops itself.
std::vector<Seg> LinesOf(const wheel::Canvas& c) {
    std::vector<Seg> out;
    for (const DrawOp& op : c.ops)
        if (op.kind == OpKind::Line) out.push_back(SegOf(op.a, op.b, op.colour));
    // Sorting makes the comparison independent of drawing order and is what set_difference and
    // binary_search require. Duplicates are kept, so a line drawn twice must also be expected
    // twice.
    std::sort(out.begin(), out.end());
    return out;
}

// Missing and unexpected segments of two sorted lists, for a readable failure.
std::string Diff(const std::vector<Seg>& want, const std::vector<Seg>& got) {
    // Differences count repeats: a segment wanted twice but drawn once shows up once among the
    // missing.
    std::vector<Seg> missing, extra;
    std::set_difference(want.begin(), want.end(), got.begin(), got.end(), std::back_inserter(missing));
    std::set_difference(got.begin(), got.end(), want.begin(), want.end(), std::back_inserter(extra));
    std::string text = std::to_string(want.size()) + " wanted, " + std::to_string(got.size()) + " drawn, " +
                       std::to_string(missing.size()) + " missing, " + std::to_string(extra.size()) + " extra";
    auto show = [&](const char* what, const std::vector<Seg>& v) {
        // front() on an empty list is undefined, so a side without differences adds nothing to the
        // text.
        if (v.empty()) return;
        const auto& [x1, y1, x2, y2, c] = v.front();
        text += std::string("; first ") + what + " (" + std::to_string(x1) + "," + std::to_string(y1) + ")-(" +
                std::to_string(x2) + "," + std::to_string(y2) + ")";
    };
    show("missing", missing);
    show("extra", extra);
    return text;
}

// Indexes come out ascending, so an expected list has to be sorted before it is compared with this
// one.
std::vector<int> VisibleScaleLabels(const HarmonicDialState& s) {
    std::vector<int> out;
    for (int j = 0; j < int(s.lblScale.size()); ++j)
        if (s.lblScale[size_t(j)].visible) out.push_back(j);
    return out;
}

// ---- ticks ----------------------------------------------------------------------

struct TickRun {
    // Pixels inward from the ring radius: length 12 on radius 400 runs from 388 to 400.
    int length;
    // A negative step counts back from the end of the dial: first 22.5, step -1, count 12 gives
    // 22.5, 21.5 and so on down to 11.5.
    double first, step;   // dial degrees (or drawn arc-seconds, see TickCase::unit)
    int count;
};

struct TickCase {
    const char* name;
    int mode;
    double h;
    double pointer;       // PointerDegrees
    // The pointer folded into the dial's span, then multiplied by the harmonic: 10 degrees at H 16
    // is 160, and 370.25 at H 1 folds to 10.25.
    double rot;           // the pointer's drawn angle, by hand
    int ring;             // check index
    // One character per ring in the order v2, R, v1, T, '1' for a ring that is shown; "0111" is R,
    // v1 and T.
    const char* mask;
    // Needed where steps are rounded to whole drawn arc-seconds: 13700 / 3600 is 3.80556 degrees,
    // while half a dial degree at H 7.611 is 3.80550, and the comparison is exact.
    double unit;          // drawn degrees per unit of the runs; 0: H (runs in dial degrees)
    std::vector<TickRun> runs;
};

TEST(DrawScaleTicks, TicksPerHarmonicFromTheTable) {
    const double arc40 = 1296000.0 / 144000;          // a 40-degree arc: H 9 exactly
    // The quotient serves both as the harmonic and in the expected pointer angle of its case. A
    // shortened 7.611 in just one of the two places would move the expected points off the drawn
    // ones.
    const double arc473 = 1296000.0 / 170280;         // a 47:18 arc: H 7.611
    const double arc36 = 1296000.0 / 129600;          // a 36-degree arc: H 10
    // Two arcs of 240 degrees make a dial of 480 degrees, longer than the circle, hence a harmonic
    // below 1: 480 one-degree ticks, each 0.75 drawn degrees apart, fill the 360.
    const double arc240x2 = 1296000.0 / (864000 * 2); // two arcs of 240 degrees: H 0.75
    // Runs overlap on purpose: a longer tick is an extra line, not a replacement. On the long 22.5
    // scale the position 22.5 is the last of the 0.1 run, the last of the 0.5 run and the first of
    // the backward run, so three segments of 4, 8 and 12 pixels are expected there.
    const TickCase cases[] = {
        {"22.5 long", 3, 16, 10, 160, 1, "0111", 0,
         {{4, 0.1, 0.1, 225}, {8, 0.5, 1, 23}, {12, 0, 1, 12}, {12, 22.5, -1, 12}}},
        {"22.5 short", 3, 16, 10, 160, 2, "0111", 0,
         {{3, 0.1, 0.1, 225}, {6, 0.5, 1, 23}, {10, 0, 1, 12}, {10, 22.5, -1, 12}}},
        // 36000 mod 40500 = 36000 arc-seconds, x 32 / 3600 = 320 degrees; every 0.1 is
        // 11520 arc-seconds: 112 ticks.
        {"11.25", 4, 32, 10, 320, 1, "0111", 0,
         {{4, 0.1, 0.1, 112}, {8, 0.5, 1, 11}, {12, 0, 1, 6}, {12, 11.25, -1, 6}}},
        {"51.43: nothing on the pointer", 11, 7, 10, 70, 1, "0111", 0,
         {{2, 0.25, 0.25, 205}, {6, 0.5, 0.5, 102}, {10, 1, 1, 51}, {15, 5, 5, 10}}},
        {"72, T alone (long)", 10, 5, 10, 50, 3, "0001", 0,
         {{4, 0.5, 1, 72}, {8, 0, 1, 73}, {12, 5, 5, 14}}},
        {"40, v2 of four", 12, 9, 10, 90, 0, "1111", 0,
         {{2, 0.25, 0.25, 160}, {6, 0.5, 0.5, 80}, {10, 1, 1, 40}, {15, 5, 5, 8}}},
        {"arc dial at H 9, v1 (short)", 13, arc40, 10, 90, 2, "0111", 0,
         {{2, 0.25, 0.25, 160}, {3, 0.5, 0.5, 80}, {6, 1, 1, 40}, {10, 5, 5, 8}}},
        // Steps round(0.5 H 3600) = 13700, round(H 3600) = 27400, round(5 H 3600) = 136998
        // arc-seconds: 94, 47 and 9 ticks within the circle.
        {"arc dial at H 7.61", 13, arc473, 10, 10 * arc473, 1, "0111", 1.0 / 3600,
         {{4, 13700, 13700, 94}, {10, 27400, 27400, 47}, {14, 136998, 136998, 9}}},
        {"arc dial at H 24 is the 15-degree scale", 13, 1296000.0 / 54000, 10, 240, 1, "0111", 0,
         {{4, 0.1, 0.1, 150}, {8, 0.5, 1, 15}, {12, 0, 1, 16}}},
        {"arc dial at H 10", 13, arc36, 10, 100, 2, "0111", 0,
         {{4, 0.125, 0.125, 288}, {4, 0.25, 0.25, 144}, {10, 0.5, 0.5, 72}, {14, 1, 1, 36}}},
        {"double arc at H 0.75", 15, arc240x2, 10, 7.5, 1, "0111", 0,
         {{4, 1, 1, 480}, {10, 5, 5, 96}}},
        // 370:15 folds to 36900 arc-seconds: 10.25 degrees.
        {"360, same for every ring", 0, 1, 370.25, 10.25, 2, "0111", 0,
         {{3, 0, 1, 361}, {7, 5, 10, 36}, {10, 0, 10, 37}, {14, 30, 30, 11}}},
        {"Koch house dial is the 360 scale", kModeKoch, 1, 10, 10, 1, "0111", 0,
         {{3, 0, 1, 361}, {7, 5, 10, 36}, {10, 0, 10, 37}, {14, 30, 30, 11}}},
        {"90, T short", 1, 4, 10, 40, 3, "0111", 0,
         {{3, 0.5, 1, 90}, {6, 0, 1, 91}, {8, 5, 5, 18}}},
        {"90, R long", 1, 4, 10, 40, 1, "0111", 0,
         {{3, 0.5, 1, 90}, {8, 0, 1, 91}, {15, 5, 5, 18}}},
        {"30", 8, 12, 10, 120, 1, "0111", 0,
         {{4, 0.1, 0.1, 300}, {8, 0.5, 1, 30}, {12, 0, 1, 31}}},
        // 36000 mod 20250 = 15750 arc-seconds, x 64 / 3600 = 280 degrees.
        {"5.625", 5, 64, 10, 280, 1, "0111", 0,
         {{6, 0.1, 0.1, 56}, {10, 0.5, 0.5, 11}, {15, 1, 1, 5}}},
    };
    const int radius = 400;
    for (const TickCase& c : cases) {
        HarmonicDialState s = Dial(1000, c.mode, c.h);
        // Set before drawing, because the mask decides which rings count as shown and so whether
        // this ring gets the long or the short ticks.
        s.RingMask = QString::fromLatin1(c.mask);
        DrawScaleTicks(s, c.pointer, radius, c.ring);

        // Holds for these cases only because T appears with masks "0001" and "0111". With R shown
        // but v1 not, T takes the colour entry of v1, so a case with mask "0101" could not use its
        // own ring index here.
        const Rgb colour = kScale[c.ring];
        // Zero stands for the harmonic itself, which turns dial degrees into drawn degrees.
        const double unit = c.unit == 0 ? c.h : c.unit;
        std::vector<Seg> want;
        for (const TickRun& r : c.runs)
            for (int i = 0; i < r.count; ++i) {
                // Computed from i rather than by adding steps up, so rounding errors don't
                // accumulate. First 0.1 tick at H 16 with the pointer at 160: 160 + 0.1 x 16 =
                // 161.6 degrees.
                const double a = c.rot + (r.first + i * r.step) * unit;
                want.push_back(SegOf(P(s, a, radius - r.length), P(s, a, radius), colour));
            }
        std::sort(want.begin(), want.end());
        const std::vector<Seg> got = LinesOf(s.canvas);
        // LinesOf skips other kinds of op, so a stray circle or dot would go unnoticed without
        // this count.
        EXPECT_EQ(got.size(), s.canvas.ops.size()) << c.name << ": only lines";
        EXPECT_TRUE(got == want) << c.name << ": " << Diff(want, got);
    }
}

// In these cases the long set falls to the first ring shown in the mask, and T borrows the colour
// of v1 when R is shown without it.
TEST(DrawScaleTicks, ColourAndTickSetByRingAndMask) {
    // On the 90-degree dial the five-degree ticks are 15 pixels long on the long set
    // and 8 on the short one.
    struct Case {
        int ring;
        const char* mask;
        // Index into ScaleColours, which can differ from the ring: ring 3 under "0101" takes entry
        // 2.
        int colourEntry;
        int fiveLength;
    } cases[] = {
        {3, "0101", 2, 8}, {3, "1101", 2, 8}, {3, "0111", 3, 8}, {3, "0001", 3, 15},
        {0, "1111", 0, 15}, {1, "0111", 1, 15}, {2, "0111", 2, 8},  {3, "1111", 3, 8},
    };
    for (const Case& c : cases) {
        HarmonicDialState s = Dial(1000, 1, 4);
        s.RingMask = QString::fromLatin1(c.mask);
        DrawScaleTicks(s, 0, 400, c.ring);
        // Without this, the colour loop below would pass on an empty canvas.
        ASSERT_FALSE(s.canvas.ops.empty());
        for (const DrawOp& op : s.canvas.ops) ASSERT_EQ(op.colour, kScale[c.colourEntry]) << c.ring << " " << c.mask;
        // The pointer is at 0, so the fifth dial degree stands at 5 x 4 = 20 drawn degrees.
        const Seg five = SegOf(P(s, 20, 400 - c.fiveLength), P(s, 20, 400), kScale[c.colourEntry]);
        const std::vector<Seg> got = LinesOf(s.canvas);
        EXPECT_TRUE(std::binary_search(got.begin(), got.end(), five)) << c.ring << " " << c.mask;
    }
}

// The Thai dial drops ticks and numbers by its mode alone, whereas the aspect key acts by scale:
// the same flag empties the 360-degree dial and leaves the ticks of the 90-degree one.
TEST(DrawScaleTicks, ThaiDialAndAspectKeyLeaveTheScaleOut) {
    HarmonicDialState thai = Dial(748, kModeThai, 1);
    DrawScaleTicks(thai, 0, 300, 1);
    EXPECT_TRUE(thai.canvas.ops.empty());
    EXPECT_TRUE(VisibleScaleLabels(thai).empty());

    // Under the ring-pair aspects only the 360-degree scale gives way.
    HarmonicDialState d360 = Dial(748, 0, 1);
    d360.AspectKeyActive = true;
    DrawScaleTicks(d360, 0, 300, 1);
    EXPECT_TRUE(d360.canvas.ops.empty());
    HarmonicDialState d90 = Dial(748, 1, 4);
    d90.AspectKeyActive = true;
    DrawScaleTicks(d90, 0, 300, 1);
    EXPECT_FALSE(d90.canvas.ops.empty());
}

TEST(DrawScaleTicks, NothingWithoutASpanOrRing) {
    // A factor of 0 gives no finite span to divide the circle into, so the call has to return
    // without drawing.
    HarmonicDialState s = Dial(748, 13, 0);   // an arc dial without an arc
    DrawScaleTicks(s, 0, 300, 1);
    // With a usable factor restored, only the ring index can stop the next two calls: 4 and -1 lie
    // just outside the check indexes 0 to 3. All three calls share one state, so the final check
    // covers them together.
    s.HarmonicFactor = 4;
    DrawScaleTicks(s, 0, 300, 4);
    DrawScaleTicks(s, 0, 300, -1);
    EXPECT_TRUE(s.canvas.ops.empty());
    EXPECT_TRUE(VisibleScaleLabels(s).empty());
}

// ---- numbers --------------------------------------------------------------------

struct NumberRun {
    // Index into lblScale, not the number shown; the gaps between runs matter, since labels
    // outside them must stay hidden.
    int firstLabel, count;
    // Captions step separately from positions because many dials count up to the middle and back.
    // On the 90-degree dial the second run reads 45, 40 down to 5 while its positions go from 45
    // up to 85.
    int firstCaption, captionStep;
    double firstD, stepD;
};

struct NumberCase {
    const char* name;
    int mode;
    double h;
    double rot;           // by hand, for a pointer of 10 degrees
    // Pixels from the ring radius inward to the label's centre.
    int offset;
    double dx, dy;        // the 360-degree dial's extra pixel right and two down
    std::vector<NumberRun> runs;
};

TEST(DrawScaleTicks, NumbersPerHarmonic) {
    // Runs may share a label or leave one out. On the 90-degree dial label 9 ends the first run
    // and starts the second, both times as 45 at position 45. On the 11.25 dial the runs use
    // labels 0 to 4 and 6 to 10, so label 5 must stay hidden.
    const NumberCase cases[] = {
        {"360 (MC house dial)", kModeMcHouse, 1, 10, 22, 1, 2, {{1, 11, 30, 30, 30, 30}}},
        {"90", 1, 4, 40, 24, 0, 0, {{1, 9, 5, 5, 5, 5}, {9, 9, 45, -5, 45, 5}}},
        {"45", 2, 8, 80, 22, 0, 0, {{1, 4, 5, 5, 5, 5}, {5, 4, 5, 5, 40, -5}}},
        {"22.5", 3, 16, 160, 20, 0, 0, {{0, 11, 1, 1, 1, 1}, {11, 11, 1, 1, 21.5, -1}}},
        {"11.25", 4, 32, 320, 20, 0, 0, {{0, 5, 1, 1, 1, 1}, {6, 5, 1, 1, 10.25, -1}}},
        {"120", 6, 3, 30, 20, 0, 0, {{1, 12, 5, 5, 5, 5}, {12, 12, 60, -5, 60, 5}}},
        {"60", 7, 6, 60, 20, 0, 0, {{1, 6, 5, 5, 5, 5}, {6, 6, 30, -5, 30, 5}}},
        {"30", 8, 12, 120, 20, 0, 0, {{1, 15, 1, 1, 1, 1}, {15, 15, 15, -1, 15, 1}}},
        {"72: a 0 on the pointer", 10, 5, 50, 20, 0, 0, {{1, 7, 5, 5, 5, 5}, {8, 8, 0, 5, 72, -5}}},
        {"51.43", 11, 7, 70, 22, 0, 0, {{1, 10, 5, 5, 5, 5}}},
        {"arc dial at H 9: a 0 on the pointer", 13, 1296000.0 / 144000, 90, 20, 0, 0,
         {{1, 4, 5, 5, 5, 5}, {8, 5, 0, 5, 40, -5}}},
        {"5.625: none", 5, 64, 280, 0, 0, 0, {}},
        {"arc dial at H 7.61: none", 13, 1296000.0 / 170280, 10 * 1296000.0 / 170280, 0, 0, 0, {}},
        {"arc dial at H 24: none", 13, 24, 240, 0, 0, 0, {}},
    };
    const int radius = 300;
    for (const NumberCase& c : cases) {
        // A new state per case, so that labels shown by the previous scale can't count as visible
        // here.
        HarmonicDialState s = Dial(748, c.mode, c.h);
        // Under this mask R is the ring that carries the numbers, and R is the ring drawn below.
        s.RingMask = QStringLiteral("0111");
        DrawScaleTicks(s, 10, radius, 1);
        std::vector<int> wantVisible;
        for (const NumberRun& r : c.runs)
            for (int i = 0; i < r.count; ++i) {
                const int j = r.firstLabel + i;
                wantVisible.push_back(j);
                const DialLabel& label = s.lblScale[size_t(j)];
                // First label of the 90-degree dial: 40 + 5 x 4 = 60 drawn degrees, on radius 300
                // - 24 = 276.
                const Pt p = P(s, c.rot + (r.firstD + i * r.stepD) * c.h, radius - c.offset);
                EXPECT_EQ(label.text, QString::number(r.firstCaption + i * r.captionStep)) << c.name << " " << j;
                EXPECT_EQ(label.x, p.x + c.dx) << c.name << " " << j;
                EXPECT_EQ(label.y, p.y + c.dy) << c.name << " " << j;
                EXPECT_EQ(label.anchor, DialLabel::Anchor::Centre) << c.name;
                EXPECT_EQ(label.face, DialLabel::Face::Scale) << c.name;
                EXPECT_EQ(label.colour, 0x808080u) << c.name;
            }
        // unique removes only neighbouring repeats, so the sort comes first; it is also needed to
        // match the ascending list of visible labels. Where a case has no runs the list stays
        // empty and no label may be visible.
        std::sort(wantVisible.begin(), wantVisible.end());
        wantVisible.erase(std::unique(wantVisible.begin(), wantVisible.end()), wantVisible.end());
        EXPECT_EQ(VisibleScaleLabels(s), wantVisible) << c.name;
    }
}

// In the cases here v2 carries the numbers only when all four rings are shown and T only when it
// stands alone; otherwise they belong to R, and are absent if R is not shown.
TEST(DrawScaleTicks, NumbersStandOnOneRingByMask) {
    // -1: no ring shown is numbered (the radix ring carries them but is not shown).
    struct Case {
        const char* mask;
        int numbered;
    } cases[] = {{"1111", 0}, {"0001", 3}, {"0111", 1}, {"0101", 1}, {"1101", 1}, {"0011", -1}, {"1010", -1}};
    for (const Case& c : cases) {
        int numbered = -1;
        for (int ring = 0; ring < 4; ++ring) {
            // Only rings in the mask are drawn, as -1 in the table speaks of shown rings alone.
            if (c.mask[ring] != '1') continue;
            // The rings would otherwise share one set of labels, and numbers left from an earlier
            // ring would be credited to the next.
            HarmonicDialState s = Dial(748, 1, 4);
            s.RingMask = QString::fromLatin1(c.mask);
            DrawScaleTicks(s, 0, 300, ring);
            if (!VisibleScaleLabels(s).empty()) {
                // A second numbered ring finds the index of the first here instead of -1 and
                // fails.
                EXPECT_EQ(numbered, -1) << c.mask << ": numbered twice";
                numbered = ring;
            }
        }
        EXPECT_EQ(numbered, c.numbered) << c.mask;
    }
}

// ---- guide circles --------------------------------------------------------------

TEST(DrawRingCircles, InsideTheInnermostShownRing) {
    struct Case {
        const char* name;
        int mode;
        double h;
        std::array<bool, 4> ticked;   // v2, R, v1, T
        // Either flag alone suppresses the guide circles.
        bool aspectKey, plainFrame;
        // In drawing order. The first lies 6 pixels inside the chosen ring, the second of the
        // 90-degree dial 12: for R at 700 that is 694 and 688.
        std::vector<double> radii;
    } cases[] = {
        {"R first", 2, 8, {false, true, true, true}, false, false, {694}},
        {"v2 first", 2, 8, {true, true, true, true}, false, false, {594}},
        {"v1 first", 2, 8, {false, false, true, true}, false, false, {794}},
        {"T alone", 2, 8, {false, false, false, true}, false, false, {894}},
        {"none: T serves", 2, 8, {false, false, false, false}, false, false, {894}},
        {"90: two circles", 1, 4, {false, true, true, true}, false, false, {694, 688}},
        {"Thai dial keeps its circle", kModeThai, 1, {false, true, false, false}, false, false, {694}},
        {"ring-pair aspects", 0, 1, {false, true, true, true}, true, false, {}},
        {"plain frame", 1, 4, {false, true, true, true}, false, true, {}},
    };
    for (const auto& c : cases) {
        HarmonicDialState s = Dial(2000, c.mode, c.h);
        // Four different radii, so the radius of a circle tells which ring was chosen.
        s.DialRingRadius = {600, 700, 800, 900};
        s.CheckCircle = c.ticked;
        s.AspectKeyActive = c.aspectKey;
        s.PlainFrameActive = c.plainFrame;
        // An uneven pointer angle that appears in no expected value: the circles are concentric
        // and don't depend on it.
        DrawRingCircles(s, 123.4);
        // Stops the case on a wrong count, because the loop below indexes the ops by the expected
        // radii.
        ASSERT_EQ(s.canvas.ops.size(), c.radii.size()) << c.name;
        for (size_t i = 0; i < c.radii.size(); ++i) {
            const DrawOp& op = s.canvas.ops[i];
            EXPECT_EQ(op.kind, OpKind::Circle) << c.name;
            EXPECT_EQ(op.radius, c.radii[i]) << c.name;
            EXPECT_EQ(op.a, (Pt{1000, 1000})) << c.name;
            // The colour is entry 0 whichever ring the circle belongs to.
            EXPECT_EQ(op.colour, kScale[0]) << c.name;
        }
    }
}

// ---- the pointer frame ----------------------------------------------------------

// The frame's lines by hand: arrowhead, axis and cross about t on radius r.
std::vector<Seg> FrameLines(const HarmonicDialState& s, double t, double r, double a, double f) {
    const Pt c{s.DialSide / 2.0, s.DialSide / 2.0};
    // The base corners lie a degrees to either side and f pixels inside the ring, the notch 6
    // pixels further out than the base. With r 120 and f 24: tip at 120, notch at 102, corners at
    // 96.
    const Pt tip = P(s, t, r), notch = P(s, t, r - f + 6), b1 = P(s, t + a, r - f), b2 = P(s, t - a, r - f);
    std::vector<Seg> v = {SegOf(tip, b1, kFrame), SegOf(tip, b2, kFrame), SegOf(notch, b1, kFrame),
                          SegOf(notch, b2, kFrame), SegOf(c, P(s, t, r), kFrame), SegOf(c, P(s, t + 180, r), kFrame)};
    // At right angles to the axis, each side gets a mark f pixels long at the ring and a 12-pixel
    // stub from the centre. These four lines and the six above make ten.
    for (double q : {t + 90, t + 270}) {
        v.push_back(SegOf(P(s, q, r - f), P(s, q, r), kFrame));
        v.push_back(SegOf(c, P(s, q, 12), kFrame));
    }
    std::sort(v.begin(), v.end());
    return v;
}

TEST(DrawPlainDialFrame, ArrowheadByPictureHeightAndRings) {
    struct Case {
        int side;
        std::array<bool, 4> ticked;   // v2, R, v1, T
        int ring;                     // check index carrying the frame
        // a is the arrowhead's half width in degrees, f its length in pixels. Cases sit on both
        // sides of a size limit: with v1 and T ticked, side 376 gives 2 and 20, side 375 gives 3
        // and 16. With no ring ticked the frame stands on T.
        double a, f;
    } cases[] = {
        {748, {false, true, true, true}, 1, 2, 24},   {748, {false, true, false, false}, 1, 2, 26},
        {748, {true, true, true, true}, 0, 3, 22},    {701, {false, false, true, true}, 2, 2, 24},
        {748, {false, false, false, true}, 3, 2, 26}, {700, {false, true, true, false}, 1, 3, 22},
        {700, {false, true, false, false}, 1, 2, 22}, {600, {true, false, false, false}, 0, 3, 16},
        {501, {false, false, false, false}, 3, 2, 22}, {500, {false, true, false, true}, 1, 3, 18},
        {450, {false, true, false, false}, 1, 2, 22}, {376, {false, false, true, true}, 2, 2, 20},
        {375, {false, false, true, true}, 2, 3, 16},  {375, {false, true, false, false}, 1, 2, 20},
        {375, {false, true, true, true}, 1, 3, 18},   {300, {false, false, false, true}, 3, 2, 18},
        {300, {true, false, false, false}, 0, 4, 18},
    };
    for (const auto& c : cases) {
        // The 90-degree dial, pointer at 100 degrees: 360000 mod 324000 = 36000, t = 40.
        HarmonicDialState s = Dial(c.side, 1, 4);
        s.DialRingRadius = {100, 120, 140, 160};
        s.CheckCircle = c.ticked;
        // A width left over from earlier drawing; the frame must set its own, as the check for pen
        // 1 on each op shows.
        s.canvas.Pen(3);
        DrawPlainDialFrame(s, 100);
        const std::vector<Seg> want = FrameLines(s, 40, s.DialRingRadius[size_t(c.ring)], c.a, c.f);
        const std::vector<Seg> got = LinesOf(s.canvas);
        EXPECT_TRUE(got == want) << c.side << " ring " << c.ring << ": " << Diff(want, got);
        // Ten lines and the small circle at the centre.
        ASSERT_EQ(s.canvas.ops.size(), 11u) << c.side;
        int circles = 0;
        for (const DrawOp& op : s.canvas.ops) {
            EXPECT_EQ(op.pen, 1) << c.side;
            if (op.kind == OpKind::Circle) {
                ++circles;
                EXPECT_EQ(op.radius, 6);
                EXPECT_EQ(op.a, (Pt{c.side / 2.0, c.side / 2.0}));
            }
        }
        EXPECT_EQ(circles, 1) << c.side;
    }
}

TEST(DrawPlainDialFrame, TwelveDotsOnlyOnThe360Scale) {
    struct Case {
        int mode;
        double h;
        double t;   // pointer at 100 degrees, by hand
        bool dots;
    } cases[] = {{0, 1, 100, true}, {kModePlacidus, 1, 100, true}, {kModeThai, 1, 100, true},
                 {1, 4, 40, false},  {2, 8, 80, false},           {3, 16, 160, false}};
    for (const Case& c : cases) {
        HarmonicDialState s = Dial(748, c.mode, c.h);
        s.DialRingRadius = {250, 300, 320, 340};
        // Shown beforehand so that the checks below prove the frame hides them.
        for (DialLabel& l : s.lblZodiac) l.visible = true;
        for (DialLabel& l : s.lblHouse) l.visible = true;
        DrawPlainDialFrame(s, 100);

        for (const DialLabel& l : s.lblZodiac) EXPECT_FALSE(l.visible);
        // Starts at 1, so nothing is asked of entry 0.
        for (size_t k = 1; k < s.lblHouse.size(); ++k) EXPECT_FALSE(s.lblHouse[k].visible);

        std::vector<std::pair<Pt, Rgb>> want;
        if (c.dots) {
            // With t at 100 the silver dots stand at 145, 235, 325 and 415 degrees, midway between
            // the arms of the cross. The eight grey ones follow at 22.5 degrees to either side of
            // them. Radius 296 is 4 pixels inside the 300 set above.
            for (int k = 0; k < 4; ++k) want.push_back({P(s, c.t + 45 + 90 * k, 296), 0xC0C0C0});
            for (int k = 0; k < 8; ++k) want.push_back({P(s, c.t + 22.5 + 45 * k, 296), 0x808080});
        }
        std::vector<std::pair<Pt, Rgb>> dots, rings;
        // A point is drawn twice, as a dot and as a ring of radius 2, and both lists must match
        // the same expectation. They are not sorted, so the drawing order counts too: silver
        // first, then grey.
        for (const DrawOp& op : s.canvas.ops) {
            if (op.kind == OpKind::Dot) {
                EXPECT_EQ(op.pen, 4);
                dots.push_back({op.a, op.colour});
            }
            // The radius keeps out the frame's centre circle, which has radius 6.
            if (op.kind == OpKind::Circle && op.radius == 2) {
                EXPECT_EQ(op.pen, 4);
                rings.push_back({op.a, op.colour});
            }
        }
        EXPECT_EQ(dots, want) << c.mode;
        EXPECT_EQ(rings, want) << c.mode;
        // The dots are drawn 4 wide, so the width has to be put back for whatever is drawn next.
        EXPECT_EQ(s.canvas.pen, 1) << c.mode;
    }
}

}  // namespace
