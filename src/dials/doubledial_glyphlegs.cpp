/*
 * Draws the lines that join spread glyphs to their true places. LegRingOf turns a ring number into
 * a shape, radii and a first entry, using the layout and the option flags; DrawGlyphLegs then
 * walks the ring's spread order and draws that shape for each entry it keeps. The layout, the ring
 * angles and the spreads have to be up to date before the call, since nothing is computed anew
 * here.
 */
#include "dials/doubledial_glyphlegs.h"

#include "engine/angles.h"

namespace dials::doubledial {

namespace {

int Round(double x) { return engine::RoundHalfEven(x); }

enum class Shape { Outward, InwardWithInnerFoot, InwardShort };

// One ring's legs: its shape, base radius Rb and inner start s (pixels).
struct LegRing {
    Shape shape = Shape::Outward;
    int base = 0, start = 0;
    int first = 0;        // the first spread entry with a leg
    int trim = 0;         // e: ring 4's legs end 5 pixels short
    bool valid = false;
};

LegRing LegRingOf(const DoubleDialRecord& d, int ring) {
    const auto& r = d.layout.DialRingRadius;
    const auto& cc = d.CheckCircle;
    const auto& fonts = d.layout.fonts.ring;
    LegRing l;
    l.valid = true;
    switch (ring) {
    // Base and start differ, so the foot bridges the gap: with r[1] = 300 and fonts[0] = 20 it
    // runs from 300 to 323 plus the foot length.
    case 0: l.base = r[1] + fonts[0] + 3; l.start = r[1]; l.first = 1; break;
    case 1: l.base = l.start = r[1]; break;
    case 2: l.shape = Shape::InwardWithInnerFoot; l.base = l.start = r[1]; break;
    case 3:
        l.shape = Shape::InwardShort;
        l.base = l.start = r[1];
        l.first = cc[7] ? 0 : 1;
        break;
    case 4: l.base = r[6]; l.start = r[5]; l.trim = -5; break;
    case 5: case 11: l.base = l.start = r[5]; break;
    case 9: l.base = l.start = r[7]; break;
    case 10: l.base = r[8]; l.start = r[7]; break;
    case 12: l.base = r[5] + (cc[8] ? fonts[11] : 0); l.start = r[5]; break;
    case 13: l.base = l.start = r[9]; break;
    default: l.valid = false;
    }
    return l;
}

}  // namespace

GlyphLegLengths GlyphLegLengthsFor(int h) {
    struct Row { int above; GlyphLegLengths lengths; };
    static constexpr Row kRows[] = {
        {800, {7, 15, 9}}, {700, {6, 15, 9}}, {600, {6, 14, 8}}, {500, {6, 12, 7}},
        {375, {4, 11, 6}}, {300, {3, 10, 5}},
    };
    // Rows go from tall to short and the test is strict: 801 takes the first row, 800 the second,
    // and 300 falls through to the smallest lengths.
    for (const Row& row : kRows)
        if (h > row.above) return row.lengths;
    return {2, 8, 3};
}

void DrawGlyphLegs(DoubleDialRecord& d, int ring) {
    const LegRing leg = LegRingOf(d, ring);
    if (!leg.valid || d.LastFactor < 0 || d.LastFactor >= kFactors) return;
    // The Aries point of ring 0 (and of ring 3 without "v2") shows no glyph.
    if (leg.first == 1) d.glyphs[size_t(ring)][0].visible = false;

    const double side = d.fit.DialSide;
    const double c = side / 2;
    // Subtracting the sine puts growing angles to the left of the top: with c = 400, angle 90 and
    // radius 300 give the point (100, 400).
    const auto at = [c](double a, double r) {
        return wheel::Pt{engine::RoundHalfEvenToDouble(c - r * engine::SinDeg(a)),
                         engine::RoundHalfEvenToDouble(c - r * engine::CosDeg(a))};
    };
    const GlyphLegLengths len = GlyphLegLengthsFor(d.fit.DialSide);
    const auto& r = d.layout.DialRingRadius;
    const double band = d.layout.DialLayout[1];
    const wheel::Rgb colour = d.glyphs[size_t(ring)][1].colour;
    const RingSpread& spread = d.spreads[size_t(ring)];
    wheel::Canvas& canvas = d.canvas;
    const auto line = [&](double a1, double r1, double a2, double r2) { canvas.Line(at(a1, r1), at(a2, r2), colour); };

    for (int k = leg.first; k <= d.LastFactor; ++k) {
        // k is a place in the spread order and f the factor standing there: the true angle is
        // looked up by f, the glyph angle by k. Mixing them up would tie legs to other factors.
        const int f = spread.order[size_t(k)];
        if (f < 0 || f >= kFactors) continue;
        if (ring < kGlyphRingCount && d.GlyphHidden[size_t(ring)][size_t(f)]) continue;
        const double trueAngle = d.RingAngles[size_t(ring)][size_t(f)] / 3600.0;
        const double glyphAngle = spread.angles[size_t(k)];
        switch (leg.shape) {
        case Shape::Outward: {
            // At height 801 with base 300 and no trim, the foot ends at 307 and the slanted leg at
            // 317.
            const int footEnd = leg.base + len.foot + leg.trim;
            line(trueAngle, leg.start, trueAngle, footEnd);
            line(trueAngle, footEnd, glyphAngle, leg.base + len.leg + 2 + leg.trim);
            // Ring 1's true places marked on the arc boundary.
            if (ring == 1 && (d.CheckCircle[8] || d.CheckCircle[10]))
                line(trueAngle, r[5], trueAngle, r[5] - len.arcMark - 3);
            break;
        }
        case Shape::InwardWithInnerFoot:
            line(trueAngle, r[1] - len.foot, trueAngle, r[1]);
            line(trueAngle, r[0], trueAngle, r[0] + len.foot + (d.CheckCircle[3] ? 5 : 2));
            line(trueAngle, r[1] - len.foot, glyphAngle, r[1] - len.leg - 2);
            break;
        case Shape::InwardShort: {
            // These two scale with the band, not the picture height: a band of 40 gives a foot of
            // 24 and a tip of 8.
            const int foot = Round(0.6 * band), tip = Round(0.2 * band);
            line(trueAngle, r[1], trueAngle, r[1] - foot);
            line(trueAngle, r[1] - foot, glyphAngle, r[1] - foot - tip);
            break;
        }
        }
    }
}

}  // namespace dials::doubledial
