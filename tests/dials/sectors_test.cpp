/*
 * Draws the sector lines, orb lines, pointer head and house dials onto a recording canvas and
 * compares the recorded operations and label states with hand-worked values. Each test builds a
 * Dial, adjusts its state, calls DrawDialSectors or RenumberHouseLabels, and then filters the
 * recorded operations by kind, colour, end points or radius. Colour is the main key: the axis
 * colour, the numbered slots and a few fixed colours separate one group of lines from another.
 * Expected points go through the same rounding to whole pixels as the drawing, so they can be
 * compared exactly, while angles and radii read back from pixels need a tolerance.
 */
#include "dials/sectors.h"

#include "dials/dialmodes.h"
#include "engine/angles.h"
#include "engine/texts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace dials;
using wheel::DrawOp;
using wheel::OpKind;
using wheel::Pt;

namespace {

// Slot colours that no fixed colour of the sector tables uses, so a line's colour
// tells which table entry drew it.
constexpr Rgb kAxis = 0x0000AA;
// The second hex digit is the slot number, so an operation coloured 0x140000 was drawn with slot
// 4. Keep the values distinct from each other and from the fixed colours below, because the
// helpers tell lines apart by colour alone.
constexpr Rgb kSlot[9] = {0x100000, 0x110000, 0x120000, 0x130000, 0x140000, 0x150000, 0x160000, 0x170000, 0x180000};
constexpr Rgb kRose = 0xFF8080, kDarkGrey = 0x404040, kLightBlue = 0x8080FF, kSilver = 0xC0C0C0;

// A dial state ready for drawing, with mode, harmonic factor, size, radii, colours and ticked
// bands all set. The ring radii stay the same whatever the side, so in small pictures points may
// fall outside the picture or at negative coordinates; only the offsets from the ring matter to
// these tests.
struct Dial {
    HarmonicDialState s;
    explicit Dial(int mode, int side = 1000, const char* mask = "0111") {
        s.mode = mode;
        // The factor belongs to the mode. A test that changes the mode afterwards must set the
        // factor as well, as arc() does.
        s.HarmonicFactor = HarmonicTable(1, mode);
        s.DialSide = side;
        s.canvas.side = side;
        // Inner radii of the four bands by check index (v2, R, v1, T), as on a
        // 1000-pixel dial (B = 275, w = 51.75).
        s.DialRingRadius = {275, 327, 379, 430};
        s.AxisColour = kAxis;
        std::copy(std::begin(kSlot), std::end(kSlot), s.DialColours.begin());
        setMask(mask);
    }
    // Keeps the text mask and the four check flags in step. Character i belongs to band i, so
    // "0101" ticks R (1) and T (3). The mask needs at least four characters, since the loop reads
    // exactly four.
    void setMask(const char* mask) {
        s.RingMask = QString::fromLatin1(mask);
        for (int i = 0; i < 4; ++i) s.CheckCircle[size_t(i)] = mask[i] == '1';
    }
    // An arc dial of the given arc (degrees): one arc a turn.
    void arc(double degrees) {
        s.mode = kModeArcFirst;
        s.ArcDialOn = true;
        // The factor is the number of arcs in a full turn: an arc of 40 degrees gives 9, one of
        // 0.6 degrees gives 600. This replaces the factor the constructor took from the table.
        s.HarmonicFactor = 360.0 / degrees;
    }
    // The centre is not rounded: a side of 701 gives 350.5. Tests that look for lines starting at
    // the centre compare with this exact value.
    double c() const { return s.DialSide / 2.0; }
};

// The dial point (W/2 − r sin a, W/2 − r cos a), rounded half to even.
Pt At(const Dial& d, double angle, double r) {
    // Angle 0 is straight up and angles grow anticlockwise: on a 1000-pixel dial, angle 90 at
    // radius 430 is (70, 500). Half to even matters on odd sides: at angle 0 with side 701, x is
    // 350.5 and becomes 350, where rounding away from zero would give 351.
    return {engine::RoundHalfEvenToDouble(d.c() - r * engine::SinDeg(angle)),
            engine::RoundHalfEvenToDouble(d.c() - r * engine::CosDeg(angle))};
}

// Inverse of At, up to pixel rounding. Passing the x offset first to atan2 puts 0 at the top and
// 90 on the left; negative results are moved up a turn so that the answer lies in 0 to 360.
double AngleOf(const Dial& d, Pt p) {
    const double a = std::atan2(d.c() - p.x, d.c() - p.y) * 180.0 / M_PI;
    return a < 0 ? a + 360 : a;
}
double RadiusOf(const Dial& d, Pt p) { return std::hypot(p.x - d.c(), p.y - d.c()); }

// Angles (sorted) of the far ends of the lines of one colour drawn from the centre.
std::vector<double> SpokesFromCentre(const Dial& d, Rgb colour, bool dotted = false) {
    std::vector<double> out;
    for (const DrawOp& op : d.s.canvas.ops)
        if (op.kind == OpKind::Line && op.colour == colour && op.dotted == dotted && op.a == Pt{d.c(), d.c()})
            out.push_back(AngleOf(d, op.b));
    // Drawing order is dropped here, so the callers check which lines exist and not the sequence
    // in which they were drawn.
    std::sort(out.begin(), out.end());
    return out;
}

// Compares two angle lists in ascending order. Wanted angles may be written outside one turn, such
// as -9 or 430, and are folded before sorting: 720 is added first because fmod keeps the sign of a
// negative operand. The got list must already be sorted and lie within one turn.
void ExpectAngles(std::vector<double> got, std::vector<double> want, const std::string& what) {
    for (double& a : want) a = std::fmod(a + 720, 360);
    std::sort(want.begin(), want.end());
    // Stops this helper on a count mismatch, so the loop below can't index past the end of the
    // shorter list. The calling test still goes on with its next check.
    ASSERT_EQ(got.size(), want.size()) << what;
    // A pixel on a 430-pixel radius is under 0.14 degrees.
    for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 0.15) << what << " #" << i;
}

// Lines of one colour whose ends lie at radii r1 and r2 (either order), within a pixel.
int LinesBetween(const Dial& d, Rgb colour, double r1, double r2) {
    // Rounding moves each coordinate by up to half a pixel, which can shift a radius by about
    // 0.71, hence the tolerance of one pixel. Radii that are to be told apart must therefore
    // differ by clearly more than that. A line counts once, whichever end was drawn first.
    int n = 0;
    for (const DrawOp& op : d.s.canvas.ops) {
        if (op.kind != OpKind::Line || op.colour != colour) continue;
        const double a = RadiusOf(d, op.a), b = RadiusOf(d, op.b);
        const bool match = (std::abs(a - r1) <= 1 && std::abs(b - r2) <= 1) || (std::abs(a - r2) <= 1 && std::abs(b - r1) <= 1);
        n += match;
    }
    return n;
}

int Count(const Dial& d, OpKind kind, Rgb colour) {
    return int(std::count_if(d.s.canvas.ops.begin(), d.s.canvas.ops.end(),
                             [&](const DrawOp& op) { return op.kind == kind && op.colour == colour; }));
}

int DottedCount(const Dial& d) {
    return int(std::count_if(d.s.canvas.ops.begin(), d.s.canvas.ops.end(), [](const DrawOp& op) { return op.dotted; }));
}

QStringList HouseCaptions(const HarmonicDialState& s) {
    QStringList out;
    // House labels are indexed by house number 1 to 12; entry 0 is skipped.
    for (int k = 1; k <= 12; ++k) out << s.lblHouse[size_t(k)].text;
    return out;
}

// The label's anchor for a label centred on the dial point (r, a): one pixel right,
// two down.
Pt LabelAt(const Dial& d, double angle, double r) {
    const Pt p = At(d, angle, r);
    return {p.x + 1, p.y + 2};
}

}  // namespace

// The orb lines stand one chart degree either side of the pointer, scaled by the factor. For H4
// the pointer at 100 lands on 400 mod 360 = 40, so the first pair is 36 and 44 and the repeats
// follow every 90 degrees. For H96 the orb is a quarter degree: the pointer at 1 lands on 96, and
// 96 ± 24 gives 72 and 120.
TEST(DialSectors, OrbLinesOneChartDegreeAboutThePointer) {
    struct Case {
        const char* what;
        int mode;
        double arcDegrees;   // > 0: an arc dial of that arc
        double pointer;
        std::vector<double> lines;
    };
    // One seventh of the circle is 1296000 / 7 arcseconds, taken as 185143 after rounding. That
    // makes the pointer's place about 59.9997 degrees and not exactly 60.
    const double p7 = 30857 * 7 / 3600.0;   // 60 degrees on the 7th harmonic: 216000 mod 185143, times 7
    const Case cases[] = {
        {"H4: four repeats, +-4", 1, 0, 100, {36, 44, 126, 134, 216, 224, 306, 314}},
        {"H7: span 185143", 11, 0, 60, {p7 - 7, p7 + 7, p7 + 83, p7 + 97, p7 + 173, p7 + 187, p7 + 263, p7 + 277}},
        {"H8: two repeats", 2, 0, 10, {72, 88, 252, 268}},
        {"H9: two repeats", 12, 0, 0, {-9, 9, 171, 189}},
        {"H64: a quarter degree", 5, 0, 0, {-16, 16, 164, 196}},
        {"H96: a quarter degree", 9, 0, 1, {72, 120, 252, 300}},
        {"H1: none", 0, 0, 33, {}},
        {"arc 40 (H9): four repeats", 13, 40, 0, {-9, 9, 81, 99, 171, 189, 261, 279}},
        {"arc 30 (H12): two repeats", 13, 30, 0, {-12, 12, 168, 192}},
    };
    for (const Case& c : cases) {
        // The table factor is set first and an arc case then overrides it, so the arc call has to
        // come after construction.
        Dial d(c.mode);
        if (c.arcDegrees > 0) d.arc(c.arcDegrees);
        DrawDialSectors(d.s, c.pointer);
        ExpectAngles(SpokesFromCentre(d, kSlot[0]), c.lines, c.what);
    }
}

// Each list holds the wanted angles of one line group, told apart by colour and dotted style; an
// empty list demands that the group is absent. In the 360 case the pointer at 10 gives axes from
// 10, solid lines from 10 + 45 = 55 and dotted ones from 10 + 22.5 = 32.5. For H4 the pointer
// lands on 40, so the rose lines stand at 40 + 120 and 40 + 240.
TEST(DialSectors, AxesAndSectorLinesByHarmonic) {
    struct Case {
        const char* what;
        int mode;
        double arcDegrees;
        double pointer;
        std::vector<double> axes, solid2, dotted3, dottedGrey, rose;
    };
    const Case cases[] = {
        {"360", 0, 0, 10, {10, 100, 190, 280}, {55, 145, 235, 325}, {32.5, 77.5, 122.5, 167.5, 212.5, 257.5, 302.5, 347.5}, {}, {}},
        {"H3", 6, 0, 0, {0, 90, 180, 270}, {}, {}, {45, 135, 225, 315}, {}},
        {"H4", 1, 0, 100, {40, 130, 220, 310}, {}, {}, {}, {160, 280}},
        {"H12", 8, 0, 0, {0, 90, 180, 270}, {}, {}, {}, {120, 240}},
        {"H96", 9, 0, 0, {0, 90, 180, 270}, {}, {}, {}, {120, 240}},
        {"H5", 10, 0, 0, {0, 90, 180, 270}, {}, {}, {}, {}},
        // An arc dial whose factor is 600 draws like any other.
        {"arc 0:36 (H600)", 13, 0.6, 0, {0, 90, 180, 270}, {}, {}, {}, {}},
    };
    for (const Case& c : cases) {
        Dial d(c.mode);
        if (c.arcDegrees > 0) d.arc(c.arcDegrees);
        DrawDialSectors(d.s, c.pointer);
        ExpectAngles(SpokesFromCentre(d, kAxis), c.axes, std::string(c.what) + " axes");
        ExpectAngles(SpokesFromCentre(d, kSlot[2]), c.solid2, std::string(c.what) + " 45");
        ExpectAngles(SpokesFromCentre(d, kSlot[3], true), c.dotted3, std::string(c.what) + " 22.5");
        ExpectAngles(SpokesFromCentre(d, kDarkGrey, true), c.dottedGrey, std::string(c.what) + " grey");
        ExpectAngles(SpokesFromCentre(d, kRose), c.rose, std::string(c.what) + " rose");
        EXPECT_FALSE(d.s.canvas.dotted) << c.what << ": the line style is solid again";
    }
}

// The highest ticked band index sets the length: "1100" ends at band 1 with radius 327, while
// "0101" reaches band 3 with radius 430 although bands 0 and 2 are off.
TEST(DialSectors, SectorLinesReachTheOutermostTickedRing) {
    struct Case { const char* mask; int ring; } cases[] = {
        {"1111", 3}, {"1110", 2}, {"1100", 1}, {"1000", 0}, {"0101", 3},
    };
    for (const Case& c : cases) {
        Dial d(1, 1000, c.mask);
        DrawDialSectors(d.s, 0);
        // Counting the axes keeps the test from passing when none are drawn. The start point has
        // to be checked too, because the pointer head uses the same colour but does not start at
        // the centre.
        int axes = 0;
        for (const DrawOp& op : d.s.canvas.ops)
            if (op.colour == kAxis && op.a == Pt{d.c(), d.c()}) {
                EXPECT_NEAR(RadiusOf(d, op.b), d.s.DialRingRadius[size_t(c.ring)], 1) << c.mask;
                ++axes;
            }
        EXPECT_EQ(axes, 4) << c.mask;
    }
}

// The head's tip sits on the innermost ticked band, the opposite choice to the sector lines, and
// its shape depends on the picture height and the ticked bands. half is the wings' angle either
// side of the pointer in degrees; wing and notch are radial offsets, negative towards the centre.
// Rows at 701 and 700, 501 and 500, and 376 and 375 stand on both sides of the height steps.
TEST(DialSectors, PointerHeadByPictureHeightAndRings) {
    struct Case { int side; const char* mask; int circle, half, wing, notch; };
    const Case cases[] = {
        {1000, "1111", 0, 2, -22, -16}, {1000, "0111", 1, 2, -24, -18}, {1000, "0100", 1, 2, -32, -22},
        {701, "0010", 2, 2, -24, -18},  {701, "0001", 3, 2, -26, -20},
        {700, "1101", 0, 3, -16, -10},  {700, "1010", 0, 2, -16, -10}, {700, "0101", 1, 3, -22, -16},
        {600, "0100", 1, 2, -22, -16},  {501, "0010", 2, 2, -20, -14},  {501, "0001", 3, 2, -22, -16},
        {500, "1100", 0, 4, -18, -12},  {500, "1010", 0, 3, -18, -12}, {500, "0110", 1, 3, -18, -12},
        {376, "0100", 1, 2, -22, -16},  {376, "0010", 2, 2, -20, -14},  {376, "0001", 3, 2, -22, -16},
        {375, "1000", 0, 4, -18, -12},  {375, "0100", 1, 2, -20, -14},  {375, "0010", 2, 3, -16, -10},
        {375, "0001", 3, 2, -18, -12},
    };
    for (const Case& c : cases) {
        Dial d(2, c.side, c.mask);   // H8: no orb or sector lines in the axis colour but the axes
        d.s.canvas.Pen(3);           // whatever pen the scales left, the head ends at one pixel
        DrawDialSectors(d.s, 5);     // P = 40
        const double r = d.s.DialRingRadius[size_t(c.circle)];
        // For side 1000 and mask "0111" the tip is at radius 327, the wings at 303 on angles 42
        // and 38, and the notch at 309 on angle 40.
        const Pt tip = At(d, 40, r), notch = At(d, 40, r + c.notch);
        const Pt wing1 = At(d, 40 + c.half, r + c.wing), wing2 = At(d, 40 - c.half, r + c.wing);
        std::vector<std::pair<Pt, Pt>> head;
        for (const DrawOp& op : d.s.canvas.ops)
            if (op.kind == OpKind::Line && op.colour == kAxis && !(op.a == Pt{d.c(), d.c()})) head.push_back({op.a, op.b});
        // The comparison covers order and direction as well: two lines from the tip, then two from
        // the notch, each ending on a wing.
        const std::vector<std::pair<Pt, Pt>> want = {{tip, wing1}, {tip, wing2}, {notch, wing1}, {notch, wing2}};
        EXPECT_EQ(head, want) << c.side << " " << c.mask;
        EXPECT_EQ(d.s.canvas.pen, 1) << c.side << " " << c.mask;
    }
}

// With either key view active the call must return without touching the canvas or the labels.
TEST(DialSectors, KeyViewsDrawNeitherSectorsNorHouses) {
    for (int mode : {1, 16, 18, 20})
        for (int key = 0; key < 2; ++key) {
            Dial d(mode);
            (key == 0 ? d.s.AspectKeyActive : d.s.PlainFrameActive) = true;
            // Visible for mode 1 and hidden for the others, so the test notices a call that
            // wrongly hides a label as well as one that wrongly shows it.
            d.s.lblHouse[3].visible = mode == 1;
            DrawDialSectors(d.s, 0);
            EXPECT_TRUE(d.s.canvas.ops.empty()) << mode << " key " << key;
            EXPECT_EQ(d.s.lblHouse[3].visible, mode == 1) << mode << " key " << key;
            EXPECT_FALSE(d.s.lblZodiac[0].visible) << mode << " key " << key;
        }
}

// The same state is drawn twice, because the labels outlive a drawing: the ordinary dial has to
// hide what the house dial made visible.
TEST(DialSectors, LeavingAHouseDialHidesSignsAndHouses) {
    Dial d(kModeEqualHouse);
    DrawDialSectors(d.s, 0);
    for (const DialLabel& l : d.s.lblZodiac) EXPECT_TRUE(l.visible);
    for (int k = 1; k <= 12; ++k) EXPECT_TRUE(d.s.lblHouse[size_t(k)].visible) << k;

    d.s.mode = 1;
    // Set along with the mode, since nothing here recomputes the factor from it.
    d.s.HarmonicFactor = 4;
    d.s.canvas.Clear();
    DrawDialSectors(d.s, 0);
    for (const DialLabel& l : d.s.lblZodiac) EXPECT_FALSE(l.visible);
    for (int k = 1; k <= 12; ++k) EXPECT_FALSE(d.s.lblHouse[size_t(k)].visible) << k;
}

// Here the pointer itself is the start of the houses, so cusps and labels move with it while the
// captions stay as they were. Old tips have to be cleared, or they would remain from a dial that
// shows cusp positions.
TEST(HouseDials, EqualHousesTurnWithThePointer) {
    Dial d(kModeEqualHouse);   // "0111" at 1000 px: the head on R, t = 327
    const QStringList before = {"7", "8", "9", "10", "11", "12", "1", "2", "3", "4", "5", "6"};
    for (int k = 1; k <= 12; ++k) {
        d.s.lblHouse[size_t(k)].text = before[k - 1];
        d.s.lblHouse[size_t(k)].toolTip = "old";
    }
    DrawDialSectors(d.s, 100);
    // 0.6 × 327 = 196.2, so the inner radius is 196; rout is the radius of the outermost ticked
    // band, T.
    const int t = 327, dRadius = 196, rout = 430;   // D = round(0.6 t)
    const double f = 0.78 * t;

    std::vector<double> cusps;
    // Eleven cusps, from 130 to 430, the last folding to 70. The twelfth step would be 460, which
    // is the pointer's own angle of 100, and is not wanted in the cusp colour.
    for (int k = 1; k <= 11; ++k) cusps.push_back(100 + 30 * k);
    EXPECT_EQ(LinesBetween(d, kSlot[4], dRadius, rout), 11);
    std::vector<double> got;
    for (const DrawOp& op : d.s.canvas.ops)
        if (op.kind == OpKind::Line && op.colour == kSlot[4] && std::abs(RadiusOf(d, op.b) - rout) <= 1) got.push_back(AngleOf(d, op.b));
    std::sort(got.begin(), got.end());
    ExpectAngles(got, cusps, "cusps");
    EXPECT_EQ(LinesBetween(d, kLightBlue, dRadius, rout), 4);

    for (int k = 1; k <= 12; ++k) {
        const DialLabel& l = d.s.lblHouse[size_t(k)];
        // Each caption stands half-way through its house, 15 degrees before the next cusp: house 1
        // at 115 and house 12 at 445, which is 85.
        const Pt want = LabelAt(d, 100 + 30 * k - 15, f);
        EXPECT_EQ(Pt({l.x, l.y}), want) << k;
        EXPECT_EQ(l.anchor, DialLabel::Anchor::Centre);
        EXPECT_EQ(l.face, DialLabel::Face::Text);
        EXPECT_TRUE(l.toolTip.isEmpty()) << k;
    }
    EXPECT_EQ(HouseCaptions(d.s), before) << "the captions stay as the last numbering left them";

    // The head on R (1000 px, with v1 and T): half angle 2, wings 24 inside, notch 18.
    const Pt tip = At(d, 100, t);
    int fromTip = 0;
    for (const DrawOp& op : d.s.canvas.ops) fromTip += op.colour == kAxis && op.a == tip;
    EXPECT_EQ(fromTip, 2);
    // Eight cross marks with a dotted line from the outer ring; no quadrant marks.
    EXPECT_EQ(DottedCount(d), 12);
    // The silver and slot dots come to 4 + 8 = 12, the same number as the dotted operations.
    EXPECT_EQ(Count(d, OpKind::Dot, kSilver), 4);
    EXPECT_EQ(Count(d, OpKind::Dot, kSlot[4]), 8);
    EXPECT_EQ(Count(d, OpKind::Dot, kLightBlue), 0);
}

// The point's index selects the number given to the first label, and the others count on from it
// past 12 back to 1. Labels are changed without any drawing call.
TEST(HouseDials, RenumberHouseLabelsByThePointsFactor) {
    struct Case { int index; int first; } cases[] = {
        {0, 7}, {1, 10}, {4, 10}, {2, 1}, {5, 1}, {3, 4}, {6, 4}, {13, 4}, {21, 4}, {22, 1}, {30, 1},
    };
    for (const Case& c : cases) {
        Dial d(kModeEqualHouse);
        RenumberHouseLabels(d.s, c.index);
        QStringList want;
        // Subtracting 1 before the remainder and adding it back keeps the result in 1 to 12: with
        // first = 10, k = 2 gives 12 and k = 3 gives 1.
        for (int k = 0; k < 12; ++k) want << QString::number((c.first - 1 + k) % 12 + 1);
        EXPECT_EQ(HouseCaptions(d.s), want) << c.index;
    }
    Dial mc(kModeMcHouse);
    RenumberHouseLabels(mc.s, 1);
    EXPECT_EQ(HouseCaptions(mc.s), QStringList(12, QString())) << "only the Equal House dial is renumbered";
    Dial equal(kModeEqualHouse);
    RenumberHouseLabels(equal.s, -1);
    EXPECT_EQ(HouseCaptions(equal.s), QStringList(12, QString())) << "no point, no numbering";
}

// Lines are placed by DialCuspAngles, but the tips show DialHouseCusps. The two are filled with
// unrelated values, so using one in place of the other fails the test.
TEST(HouseDials, CuspsAsDrawnWithTheLibrarysValuesInTheTips) {
    // Cusps 1..12 every 30 degrees from 20, house 11 wider: 11 at 300, 12 at 350.
    const int degrees[13] = {0, 20, 50, 80, 110, 140, 170, 200, 230, 260, 290, 300, 350};
    struct Case { int mode; int houseFromTransit; std::vector<int> rose; };
    const Case cases[] = {
        {kModePlacidus, 0, {1, 10}},
        {kModeKoch, 1, {1, 10}},
        {kModePlacidus, -1, {1, 10}},   // as the house turn leaves it: the transit's houses
        {kModeMcHouse, 0, {10}},
    };
    for (const Case& c : cases) {
        Dial d(c.mode);
        d.s.HouseFromTransit = c.houseFromTransit;
        // Any nonzero value picks chart 1, including the -1 case.
        const size_t chart = c.houseFromTransit != 0 ? 1 : 0;
        // Entry 13 repeats the first cusp, closing the circle so that house 12 has an end to be
        // measured against. Cusp angles are in arcseconds: 20 degrees is stored as 72000.
        for (int i = 1; i <= 13; ++i) {
            d.s.DialCuspAngles[chart][size_t(i)] = (i == 13 ? degrees[1] : degrees[i]) * 3600;
            d.s.DialHouseCusps[chart][size_t(i)] = 1000 * i + 7;   // what the library returned
            d.s.DialCuspAngles[1 - chart][size_t(i)] = 5000 * i;   // the other chart: not drawn
        }
        DrawDialSectors(d.s, 0);
        const int dRadius = 196, rout = 430;
        const double f = 0.78 * 327;
        for (int i = 1; i <= 12; ++i) {
            const bool rose = std::find(c.rose.begin(), c.rose.end(), i) != c.rose.end();
            const Pt a = At(d, degrees[i], dRadius), b = At(d, degrees[i], rout);
            // Must come to exactly one, so a missing cusp line, a wrong colour and a line drawn
            // twice all fail.
            int found = 0;
            for (const DrawOp& op : d.s.canvas.ops) found += op.kind == OpKind::Line && op.a == a && op.b == b && op.colour == (rose ? kRose : kSlot[4]);
            EXPECT_EQ(found, 1) << c.mode << " cusp " << i;
            const DialLabel& l = d.s.lblHouse[size_t(i)];
            EXPECT_EQ(l.text, QString::number(i));
            EXPECT_EQ(l.toolTip, engine::FormatPosTripleThai(1000 * i + 7)) << c.mode << " cusp " << i;
        }
        // Half-way through each house; house 12 across 0 Aries stands at 5 degrees.
        EXPECT_EQ(Pt({d.s.lblHouse[1].x, d.s.lblHouse[1].y}), LabelAt(d, 35, f)) << c.mode;
        // House 11 runs from 300 to 350, so its middle is 325 and not 315, which shows that the
        // label follows the real width. House 12 runs from 350 to 380, with its middle at 365,
        // which is 5.
        EXPECT_EQ(Pt({d.s.lblHouse[11].x, d.s.lblHouse[11].y}), LabelAt(d, 325, f)) << c.mode;
        EXPECT_EQ(Pt({d.s.lblHouse[12].x, d.s.lblHouse[12].y}), LabelAt(d, 5, f)) << c.mode;
        // The pointer line and three quadrant marks with their lines from the outer ring.
        EXPECT_EQ(LinesBetween(d, kLightBlue, dRadius, rout), 1) << c.mode;
        EXPECT_EQ(LinesBetween(d, kLightBlue, rout, 327 - 6), 3) << c.mode;
        EXPECT_EQ(Count(d, OpKind::Dot, kLightBlue), 3) << c.mode;
    }
}

// With world houses on, Placidus and Koch turn the signs by 90 - 100 = -10, which is 350. The
// Equal, MC and Thai dials keep a turn of 0 even with the flag set.
TEST(HouseDials, SignsTurnToTheAscendantOnlyOnWorldHouses) {
    struct Case { int mode; bool world; double turn; };
    // The house chart's Ascendant at 100 degrees goes to 90: the signs turn by 350.
    const Case cases[] = {
        {kModePlacidus, true, 350}, {kModeKoch, true, 350}, {kModePlacidus, false, 0},
        {kModeEqualHouse, true, 0}, {kModeMcHouse, true, 0}, {kModeThai, true, 0},
    };
    for (const Case& c : cases) {
        Dial d(c.mode);
        d.s.WorldHouses = c.world;
        d.s.DialCharts[0][2] = 100 * 3600;
        DrawDialSectors(d.s, 0);
        const double t = 327;
        std::vector<double> spokes, want;
        // These spokes end at the centre instead of starting there, so SpokesFromCentre would not
        // find them and the angle is taken from the first point.
        for (const DrawOp& op : d.s.canvas.ops)
            if (op.kind == OpKind::Line && op.colour == kSlot[4] && op.b == Pt{d.c(), d.c()}) spokes.push_back(AngleOf(d, op.a));
        std::sort(spokes.begin(), spokes.end());
        for (int k = 0; k < 12; ++k) want.push_back(c.turn + 30 * k);
        ExpectAngles(spokes, want, "spokes mode " + std::to_string(c.mode));
        for (int k = 1; k <= 12; ++k) {
            const DialLabel& z = d.s.lblZodiac[size_t(k - 1)];
            // Signs are stored from 0 but counted from 1 here. With a turn of 350 the first one
            // stands at 350 + 15 = 365, folded to 5.
            EXPECT_EQ(Pt({z.x, z.y}), LabelAt(d, std::fmod(c.turn + 30 * k - 15, 360), 0.4 * t)) << c.mode << " sign " << k;
            EXPECT_EQ(z.face, DialLabel::Face::Glyph);
        }
    }
}

// A whole sign makes one house, counted from the sign holding the Ascendant of the chart chosen by
// HouseFromTransit. The labels stay on the fixed signs and only the captions move: with s as the
// rising sign, sign i reads (i - s + 12) mod 12 + 1. At 359 degrees s is 11, so Aries (i = 0)
// reads 2.
TEST(HouseDials, ThaiDialWholeSignHousesFromTheAscendant) {
    struct Case { int houseFromTransit; Angle radixAsc, transitAsc; int sign; QStringList captions; };
    const Case cases[] = {
        // Taurus rising: Taurus is house 1, Aries 12.
        {0, 40 * 3600, 0, 1, {"12", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"}},
        // The transit's Ascendant at a stored 360 reads as 0 Aries.
        {1, 40 * 3600, 1296000, 0, {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"}},
        {0, 359 * 3600, 0, 11, {"2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "1"}},
    };
    for (const Case& c : cases) {
        // Mask "0101" leaves v1 off, so t is still 327 while the outer radius is 430.
        Dial d(kModeThai, 1000, "0101");   // R and T: the head row of R with T, t = 327
        d.s.HouseFromTransit = c.houseFromTransit;
        d.s.DialCharts[0][2] = c.radixAsc;
        d.s.DialCharts[1][2] = c.transitAsc;
        // Leftover tips must be cleared by the drawing, as this dial shows none.
        for (int k = 1; k <= 12; ++k) d.s.lblHouse[size_t(k)].toolTip = "old";
        DrawDialSectors(d.s, 0);
        EXPECT_EQ(d.s.ThaiAscendantSign, c.sign);
        EXPECT_EQ(HouseCaptions(d.s), c.captions) << c.radixAsc;
        const double t = 327;
        for (int i = 1; i <= 12; ++i) {
            const DialLabel& l = d.s.lblHouse[size_t(i)];
            EXPECT_EQ(Pt({l.x, l.y}), LabelAt(d, 30 * i - 15, 0.7 * t)) << i;
            EXPECT_TRUE(l.toolTip.isEmpty()) << i;
        }

        // No pointer head and no dotted lines from the cross marks.
        EXPECT_EQ(Count(d, OpKind::Line, kAxis), 0);
        EXPECT_EQ(DottedCount(d), 0);
        EXPECT_EQ(Count(d, OpKind::Dot, kSilver) + Count(d, OpKind::Dot, kSlot[4]), 12);
        // The fixed zodiac, the degree ticks, the navamsa and the nakshatra.
        EXPECT_EQ(LinesBetween(d, kSlot[5], t - 32, 196), 12);
        EXPECT_EQ(LinesBetween(d, kSlot[4], t - 22, 430), 12);
        // Exact counts, so that a tick missing or doubled is noticed. 359, 35 and 107 are each one
        // short of a full round of 360, 36 and 108, whereas the 27 nakshatra lines make a full
        // round. The groups share a colour and are separated only by the radii of their two ends.
        EXPECT_EQ(LinesBetween(d, kSlot[4], t - 3, t), 359);
        EXPECT_EQ(LinesBetween(d, kSlot[4], t - 5, t), 36);
        EXPECT_EQ(LinesBetween(d, kSlot[4], t - 8, t), 36);
        EXPECT_EQ(LinesBetween(d, kSlot[4], t - 22, t - 6), 35);
        EXPECT_EQ(LinesBetween(d, kSlot[4], t - 22, t - 14), 107);
        EXPECT_EQ(LinesBetween(d, kSlot[4], t - 22, t - 32), 27);
        // t is a whole number held as a double, so the radii 313, 305 and 295 can be compared
        // exactly.
        for (double r : {t - 14, t - 22, t - 32}) {
            int circles = 0;
            for (const DrawOp& op : d.s.canvas.ops) circles += op.kind == OpKind::Circle && op.radius == r && op.colour == kSlot[4];
            EXPECT_EQ(circles, 1) << r;
        }
        // The pointer line and the quadrant marks.
        EXPECT_EQ(LinesBetween(d, kLightBlue, 196, 430), 1);
        EXPECT_EQ(Count(d, OpKind::Dot, kLightBlue), 3);
    }
}

// House dials follow their own height steps: the rows change over between 701 and 700, 496 and
// 495, and 376 and 375, where the ordinary dials have a step at 500. The tip again sits on the
// innermost ticked band.
TEST(HouseDials, HeadAndInnerDiscByPictureHeight) {
    struct Case { int side; const char* mask; int circle, half, wing; };
    const Case cases[] = {
        {1000, "1111", 0, 3, -22}, {1000, "0100", 1, 2, -26}, {701, "0001", 3, 2, -26},
        {700, "0100", 1, 2, -22},  {496, "0111", 1, 2, -22},  {496, "0010", 2, 2, -20},
        {495, "1010", 0, 4, -18},  {495, "0100", 1, 2, -22},  {376, "0001", 3, 2, -22},
        {375, "0100", 1, 2, -20},  {375, "0010", 2, 3, -16},  {375, "0001", 3, 2, -18},
    };
    for (const Case& c : cases) {
        Dial d(kModeMcHouse, c.side, c.mask);
        DrawDialSectors(d.s, 0);
        const double t = d.s.DialRingRadius[size_t(c.circle)];
        // On this dial the notch is 6 pixels outside the wings in every row: a wing offset of -22
        // puts the notch at -16.
        const Pt tip = At(d, 0, t), notch = At(d, 0, t + c.wing + 6);
        const Pt wing1 = At(d, c.half, t + c.wing), wing2 = At(d, -c.half, t + c.wing);
        std::vector<std::pair<Pt, Pt>> head;
        for (const DrawOp& op : d.s.canvas.ops)
            if (op.kind == OpKind::Line && op.colour == kAxis) head.push_back({op.a, op.b});
        const std::vector<std::pair<Pt, Pt>> want = {{tip, wing1}, {tip, wing2}, {notch, wing1}, {notch, wing2}};
        EXPECT_EQ(head, want) << c.side << " " << c.mask;

        // The inner disc of radius D = round(0.6 t) under a rim.
        const double disc = std::round(0.6 * t);   // 0.6 t never ends in .5 for these radii
        bool filled = false, rim = false;
        for (const DrawOp& op : d.s.canvas.ops) {
            // The disc is recognised by its pen, as wide as its diameter: for t = 327, D is 196
            // and the pen 392. The rim is a separate circle of radius D with a one-pixel pen in
            // another colour.
            filled |= op.kind == OpKind::Circle && op.colour == kSlot[5] && op.pen == 2 * disc;
            rim |= op.kind == OpKind::Circle && op.colour == kSlot[4] && op.radius == disc && op.pen == 1;
        }
        EXPECT_TRUE(filled && rim) << c.side << " " << c.mask;
    }
}
