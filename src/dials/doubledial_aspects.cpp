#include "dials/doubledial_aspects.h"

#include "engine/angles.h"
#include "engine/aspects.h"
#include "engine/chartstate.h"
#include "engine/chartview.h"

#include <algorithm>
#include <optional>

namespace dials::doubledial {

namespace {

using wheel::FromColourNumber;
using wheel::Rgb;

constexpr Rgb kChordCircle = 0x808080;   // colour number 8421504
constexpr int32_t kLightGreyDisc = 14737632;
constexpr int32_t kOlive = 49344;        // picture lines of aspect index 9 and above
constexpr int kRing360Slot = 9;          // RadiusSlots(9): the 360-degree ring
constexpr int kOuterRing = 1;            // imgStarT
constexpr int kMirroredRing = 2;         // imgStarV
constexpr int kReflectedRing = 0;        // imgStarR
constexpr int kRing3 = 3;                // imgStarV2

int Round(double x) { return engine::RoundHalfEven(x); }
bool ValidRing(int ring) { return ring >= 0 && ring < kDialRingCount; }
bool ValidGlyph(int f) { return f >= 0 && f < kFactors; }

RingPairScan DoubleScan(const DoubleDialRecord& d, int ringA, int lastFactor, int ringB) {
    RingPairScan scan;
    scan.ringA = ringA;
    scan.ringB = ringB;
    scan.lastFactor = std::min(lastFactor, kFactors - 1);
    scan.firstA = ringA == 2 ? 0 : 1;
    scan.A = d.RingPositions[size_t(ringA)];
    scan.B = d.RingPositions[size_t(ringB)];
    scan.mcAsOnAnyRing = true;
    return scan;
}

RingAspectOrbs OrbsOf(const DoubleDialRecord& d) {
    RingAspectOrbs orbs = *d.AspectOrbOptions;
    orbs.module2230 = d.chkOrb2230;
    orbs.orb60 = d.CheckOrb60;
    return orbs;
}

// Where the circles of glyph f of a ring stand: the middle of its label one pixel up
// and left (the label stands one pixel right of its slot), and the circle size of
// the ring's glyph family.
struct GlyphMark {
    wheel::Pt centre;
    int size = 0;
};
GlyphMark MarkOf(const DoubleDialRecord& d, int ring, int f) {
    const DialLabel& g = d.glyphs[size_t(ring)][size_t(f)];
    return {{double(Round(g.x - 1)), double(Round(g.y - 1))}, Round(d.layout.fonts.ring[size_t(ring)] / 2.0 + 4)};
}

// The light-grey discs behind the glyphs of one pair, both as wide as P's family.
void Discs(wheel::Canvas& c, const GlyphMark& p, const GlyphMark& q) {
    c.dotted = false;
    c.Pen(p.size - 1);
    const int s = Round(p.size / 2.0);
    c.Circle(p.centre, s, FromColourNumber(kLightGreyDisc));
    c.Circle(q.centre, s, FromColourNumber(kLightGreyDisc));
    c.Pen(1);
}

void Rings(wheel::Canvas& c, const GlyphMark& p, const GlyphMark& q, Rgb colour) {
    c.dotted = false;
    c.Circle(p.centre, p.size, colour);
    c.Circle(q.centre, q.size, colour);
}

}  // namespace

void TakeAspectOrbOptions(DoubleDialRecord& d, const engine::ChartState& chart) {
    d.AspectOrbOptions = RingAspectOrbsOf(chart, d.chkOrb2230, d.CheckOrb60);
}

void DrawRingAspects(DoubleDialRecord& d, int ringA, int lastFactor, int ringB, int kind) {
    (void)kind;
    if (!d.AspectOrbOptions || !ValidRing(ringA) || !ValidRing(ringB)) return;
    FindRingAspects(d, ringA, lastFactor, ringB);
    ForEachHardRingAspect(OrbsOf(d), DoubleScan(d, ringA, lastFactor, ringB), [&](int i, int j, int cls) {
        DrawAspectChord(d, ringB, d.RingPositions[size_t(ringB)][size_t(i)], d.RingPositions[size_t(ringA)][size_t(j)],
                        ringB, cls);
    });
}

void FindRingAspects(DoubleDialRecord& d, int ringA, int lastFactor, int ringB) {
    if (!d.AspectOrbOptions || !ValidRing(ringA) || !ValidRing(ringB)) return;
    ForEachZodiacalRingAspect(OrbsOf(d), DoubleScan(d, ringA, lastFactor, ringB), [&](int i, int j, int k) {
        DrawAspectChord(d, ringB, d.RingPositions[size_t(ringB)][size_t(i)], d.RingPositions[size_t(ringA)][size_t(j)],
                        ringB, k);
    });
}

void DrawAspectChord(DoubleDialRecord& d, int radiusRing, Angle angleA, Angle angleB, int markRing, int aspectClass) {
    (void)radiusRing;
    ChordFrame frame;
    frame.centre = d.fit.DialSide / 2.0;
    frame.radius = d.layout.DialRingRadius[kRing360Slot];
    frame.circle = kChordCircle;
    frame.colours = &d.colours.AspectChordColours;
    frame.background = d.colours.Background;
    DrawChordFigure(d.canvas, frame, angleA / 3600.0, angleB / 3600.0, angleA, angleB, markRing, aspectClass);
}

std::optional<ListRowNumbers> PictureLineOf(const DoubleDialRecord& d, const wheel::DialHitRow& row) {
    // The orb, the dearest number to read, is read last: most rows of a busy list are
    // of another ring or aspect.
    ListRowNumbers l;
    if (!ReadListRowWholes(row, l) || l.chart != d.OuterChart || IsCrossRingMarker(row.c)) return std::nullopt;
    const double h = d.HarmonicFactor;
    const bool wideOdd = l.k >= 9 && l.k % 2 != 0 && (h == 8 || h == 16);
    if (l.k < 0 || !(l.k < 9 || wideOdd)) return std::nullopt;
    if (!ValidGlyph(l.a) || !ValidGlyph(l.b)) return std::nullopt;
    if (!d.glyphs[kOuterRing][size_t(l.a)].visible) return std::nullopt;
    if (!wheel::ParseDialOrb(row.orb, l.orb)) return std::nullopt;
    return l;
}

void DrawPictureLines(DoubleDialRecord& d, const engine::ChartView& view, const std::vector<wheel::DialHitRow>& rows) {
    // The list describes the main window's charts: the outer chart must still be theirs.
    if (!OuterChartMatchesMain(d, view)) return;
    for (auto row = rows.rbegin(); row != rows.rend(); ++row)
        if (const std::optional<ListRowNumbers> l = PictureLineOf(d, *row))
            PlotLineStarCircle(d, 0, l->a, l->b, l->k, l->orb);
}

void PlotLineStarCircle(DoubleDialRecord& d, int idx, int idx1, int idx2, int LineColor, double Orbit) {
    if (!ValidGlyph(idx1) || !ValidGlyph(idx2)) return;
    if (!d.glyphs[kOuterRing][size_t(idx1)].visible || !d.glyphs[kMirroredRing][size_t(idx2)].visible) return;
    if (LineColor < 0) return;   // no colour of the table
    Rgb colour = FromColourNumber(kOlive);
    if (LineColor < 9) colour = FromColourNumber(engine::Aspects().AspectLineColours[size_t(LineColor)]);

    // An idx of neither pair would only mark the picture's corner: nothing.
    if (idx != 0 && idx != 1) return;
    // The two pairs of end points: P - Q, then P' - Q' with the factors swapped.
    const int first = idx == 0 ? kOuterRing : kReflectedRing;
    const int second = idx == 0 ? kMirroredRing : kRing3;
    const GlyphMark p = MarkOf(d, first, idx1), q = MarkOf(d, second, idx2);
    const GlyphMark p2 = MarkOf(d, first, idx2), q2 = MarkOf(d, second, idx1);
    wheel::Canvas& c = d.canvas;
    const bool alone = idx1 == idx2;

    Discs(c, p, q);
    if (!alone) {
        c.dotted = !(Orbit >= -1.01 && Orbit <= 1.01);
        c.Line(p.centre, q.centre, colour);
    }
    Rings(c, p, q, colour);

    Discs(c, p2, q2);
    if (!alone) {
        // The second line is always solid, whatever the orb.
        c.Line(p2.centre, q2.centre, colour);
        Rings(c, p2, q2, colour);
    }
    c.dotted = false;
}

}  // namespace dials::doubledial
