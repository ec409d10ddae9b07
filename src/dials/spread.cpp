#include "dials/spread.h"

#include "dials/dialmodes.h"
#include "engine/angles.h"
#include "wheel/glyphlayout.h"

#include <algorithm>
#include <cstdint>

namespace dials {

namespace {

bool ValidRing(int chartRing) { return chartRing >= 0 && chartRing < kDialRings; }
bool ValidLastFactor(int n) { return n >= 0 && n < kDialFactors; }

// The least gap in degrees between neighbouring glyphs of a ring: 4 on the transit
// ring, 5 on the others, one less on a picture taller than 820 pixels and on the
// radix ring two less above 840.
double DialSpreadGap(int side, int chartRing) {
    const double base = chartRing == 1 ? 4 : 5;
    if (side > 840 && chartRing == 0) return base - 2;
    if (side > 820) return base - 1;
    return base;
}

// Leg sizes by the picture's height: the own tick, the leader's end and the
// neighbour ticks (pixels beyond the ring circle). The first row whose bound the
// height exceeds holds; the last row takes the rest.
struct LegSizes {
    int above;
    int ownTick, legEnd, neighbourTick;
};
constexpr LegSizes kLegSizes[] = {
    {700, 5, 13, 9}, {600, 5, 12, 8}, {500, 5, 12, 7}, {375, 4, 11, 6}, {300, 3, 10, 5}, {-1, 2, 8, 3},
};

const LegSizes& LegSizesFor(int side) {
    for (const LegSizes& row : kLegSizes)
        if (side > row.above) return row;
    return kLegSizes[std::size(kLegSizes) - 1];
}

// The ticks a ring's factor draws on the circles of the other rings shown, at the
// factor's true angle. The masks are RingMask values (check index order v2, R, v1, T).
enum class MaskRule { NoneOf, OneOf, EndsIn11 };
enum class ThaiRule { Any, Only, Never };
struct NeighbourTick {
    int chartRing;
    MaskRule rule;
    const char* masks[6];
    ThaiRule thai;
    bool orFirstAndThird;          // drawn also when v2 and v1 are both shown
    int fromCircle, fromTicks;     // from DialRingRadius(fromCircle) + fromTicks * a
    int toCircle, toTicks;
    bool dotted;
};
constexpr NeighbourTick kNeighbourTicks[] = {
    {0, MaskRule::NoneOf, {"0100", "1100"}, ThaiRule::Never, false, 2, 0, 2, -1, false},
    {1, MaskRule::NoneOf, {"1101", "0101", "1001", "0001", "1011", "0011"}, ThaiRule::Any, false, 1, 1, 1, 0, false},
    {1, MaskRule::OneOf, {"0101"}, ThaiRule::Only, false, 3, 0, 1, 0, true},
    {1, MaskRule::OneOf, {"1101"}, ThaiRule::Any, false, 0, 1, 0, 0, false},
    {2, MaskRule::NoneOf, {"0110", "1110", "0010", "1010", "0011", "0111"}, ThaiRule::Any, true, 0, 0, 0, 1, false},
    {2, MaskRule::EndsIn11, {}, ThaiRule::Any, false, 3, 0, 3, -1, false},
    {3, MaskRule::NoneOf, {"1000", "1011"}, ThaiRule::Any, false, 1, 0, 1, -1, false},
};

bool MaskListed(const NeighbourTick& row, const QString& mask) {
    for (const char* m : row.masks)
        if (m && mask == QLatin1String(m)) return true;
    return false;
}

bool TickApplies(const NeighbourTick& row, const QString& mask, bool thai) {
    if ((row.thai == ThaiRule::Only && !thai) || (row.thai == ThaiRule::Never && thai)) return false;
    if (row.orFirstAndThird && mask.size() == 4 && mask[0] == QLatin1Char('1') && mask[2] == QLatin1Char('1'))
        return true;
    switch (row.rule) {
        case MaskRule::NoneOf: return !MaskListed(row, mask);
        case MaskRule::OneOf: return MaskListed(row, mask);
        case MaskRule::EndsIn11: return mask.endsWith(QLatin1String("11"));
    }
    return false;
}

// Ring masks that make the house dials take their houses from the transit chart
// (transit shown, radix not) or from the radix (radix shown, transit not).
constexpr const char* kTransitHouseMasks[] = {"0001", "0011", "1011", "1001"};
constexpr const char* kRadixHouseMasks[] = {"0100", "0110", "1110", "1100"};

bool MaskIn(const QString& mask, const auto& list) {
    return std::any_of(std::begin(list), std::end(list), [&](const char* m) { return mask == QLatin1String(m); });
}

// True-position marks of one ring drawn on another ring's circle: their colour by
// the ring marked (black past the third) and their length by the picture's height.
constexpr Rgb kMarkColours[] = {0xFFFF00, 0xFF8000, 0xFF80FF};

int MarkLength(int side) {
    if (side > 500) return 8;
    if (side > 375) return 7;
    if (side > 300) return 6;
    return 5;
}

}  // namespace

void LayoutRingGlyphs(HarmonicDialState& s, int chartRing) {
    const int n = s.LastFactor;
    if (!ValidRing(chartRing) || !ValidLastFactor(n)) return;
    // The element after the last factor starts at 0 on every layout: the first pass
    // that reaches the top pushes it above the highest glyph and runs once more. With
    // n + 1 passes the ring always settles, so the shared routine's stopping rule and
    // its pull-back from the top give the dial's slots.
    std::array<double, kDialFactors + 1> work{};
    const size_t r = size_t(chartRing);
    wheel::SpreadGlyphs(wheel::DialSpreadProfile(n, DialSpreadGap(s.DialSide, chartRing)), s.RingAngles[r], work,
                        s.SpreadOrder[r], s.SpreadAngles[r]);
}

void OrderRingGlyphs(HarmonicDialState& s, int chartRing) {
    const int n = s.LastFactor;
    if ((chartRing != 2 && chartRing != 3) || !ValidLastFactor(n)) return;
    const double arc = s.RingAngles[2][0] / 3600.0;
    const size_t r = size_t(chartRing);
    for (size_t j = 0; j <= size_t(n); ++j) {
        int angle;
        if (chartRing == 2) {
            angle = engine::RoundHalfEven(s.SpreadAngles[0][j] + arc);
            if (angle > 360) angle -= 360;
        } else {
            angle = engine::RoundHalfEven(s.SpreadAngles[0][j] - arc);
            if (angle < 0) angle += 360;
        }
        s.SpreadAngles[r][j] = angle;
        s.SpreadOrder[r][j] = s.SpreadOrder[0][j];
    }
}

void TurnRingForHouses(HarmonicDialState& s, int chartRing) {
    const int n = s.LastFactor;
    if (!ValidRing(chartRing) || !ValidLastFactor(n)) return;

    // Whose houses: the transit chart's when only the transit of the two is shown, the
    // radix's when only the radix is; the box follows and runs its click handling.
    bool known = false, transit = false;
    if (MaskIn(s.RingMask, kTransitHouseMasks)) {
        s.HouseFromTransit = -1;
        known = transit = true;
    } else if (MaskIn(s.RingMask, kRadixHouseMasks)) {
        s.HouseFromTransit = 0;
        known = true;
    }
    if (known && s.CheckHouseRadix != transit) {
        s.CheckHouseRadix = transit;
        CheckHouseRadixClick(s);
    }

    const Angle as = s.DialCharts[s.HouseFromTransit != 0 ? 1 : 0][2];
    int turn = engine::RoundHalfEven(450.0 - as / 3600.0);
    if (turn > 360) turn -= 360;
    const int spreadTurn = engine::Mod(turn, 360);
    const int64_t angleTurn = engine::Mod<int64_t>(1620000 - int64_t(as), kCircle);
    const size_t r = size_t(chartRing);
    for (size_t i = 0; i <= size_t(n); ++i) {
        s.SpreadAngles[r][i] += spreadTurn;
        int64_t a = s.RingAngles[r][i] + angleTurn;
        if (a > kCircle) a -= kCircle;
        s.RingAngles[r][i] = Angle(a);
    }
}

void DrawGlyphLegs(HarmonicDialState& s, int chartRing) {
    const int n = s.LastFactor;
    if (!ValidRing(chartRing) || !ValidLastFactor(n)) return;
    const LegSizes& size = LegSizesFor(s.DialSide);
    const double centre = s.DialSide / 2.0;
    const auto radius = [&](int circle) { return double(s.DialRingRadius[size_t(circle)]); };
    const double own = radius(CheckIndexOfRing(chartRing));
    const bool thai = s.mode == kModeThai;
    const size_t r = size_t(chartRing);

    // The Aries point has no place on the sidereal dial: no radix label 0, no leg.
    int first = 0;
    if (thai && chartRing == 0) {
        s.glyphs[0][0].visible = false;
        first = 1;
    }
    wheel::Canvas& canvas = s.canvas;
    for (int j = first; j <= n; ++j) {
        const int f = s.SpreadOrder[r][size_t(j)];
        if (f < 0 || f >= kDialFactors || s.GlyphHidden[r][size_t(f)] == 1) continue;
        const double trueAngle = s.RingAngles[r][size_t(f)] / 3600.0;
        const double slotAngle = s.SpreadAngles[r][size_t(j)];
        const Rgb colour = s.glyphs[r][size_t(f)].colour;
        const auto at = [&](double angle, double rad) { return wheel::WheelPoint(angle, rad, centre); };

        canvas.Line(at(trueAngle, own), at(trueAngle, own + size.ownTick), colour);
        for (const NeighbourTick& row : kNeighbourTicks) {
            if (row.chartRing != chartRing || !TickApplies(row, s.RingMask, thai)) continue;
            const double from = radius(row.fromCircle) + row.fromTicks * size.neighbourTick;
            const double to = radius(row.toCircle) + row.toTicks * size.neighbourTick;
            const bool dotted = canvas.dotted;
            canvas.dotted = row.dotted;
            canvas.Line(at(trueAngle, from), at(trueAngle, to), colour);
            canvas.dotted = dotted;
        }
        canvas.Line(at(trueAngle, own + size.ownTick), at(slotAngle, own + size.legEnd), colour);
    }
}

void MarkRingPositions(HarmonicDialState& s, int chartRing, int circle) {
    const int n = s.LastFactor;
    if (!ValidRing(chartRing) || !ValidLastFactor(n)) return;
    // Circle 0 is the radix circle, 1 the transit's, 2 the first directed's.
    constexpr int kCheckIndexOfCircle[] = {1, 3, 2};
    if (circle >= 0 && circle < int(std::size(kCheckIndexOfCircle)))
        s.MarkRadius = s.DialRingRadius[size_t(kCheckIndexOfCircle[circle])];
    const Rgb colour = chartRing < int(std::size(kMarkColours)) ? kMarkColours[chartRing] : wheel::colour::Black;
    const int length = MarkLength(s.DialSide);
    const double centre = s.DialSide / 2.0;
    const size_t r = size_t(chartRing);
    for (int j = 1; j <= n; ++j) {
        const int f = s.SpreadOrder[r][size_t(j)];
        if (f < 0 || f >= kDialFactors || s.GlyphHidden[r][size_t(f)] == 1) continue;
        const double angle = s.RingAngles[r][size_t(f)] / 3600.0;
        s.canvas.Line(wheel::WheelPoint(angle, s.MarkRadius, centre),
                      wheel::WheelPoint(angle, s.MarkRadius + length, centre), colour);
    }
}

}  // namespace dials
