#pragma once
// The aspect figures of the harmonic dial over its glyph rings: chords between the
// factors of two rings in hard (and zodiacal) aspect on an inner circle, the main
// window's hit-list relations as lines and circles, the highlight of a picked glyph,
// and the conjunction circles of the arc dials. Everything is drawn into the canvas
// and lasts until the next redraw.
#include "dials/dialstate.h"

#include <functional>
#include <optional>
#include <span>

namespace dials {

// What the ring-pair chords read of the options and of the main window: the orbs by
// aspect index (23 the directed-ring orb), the aspect angles in degrees, the orb
// options, and the boxes chkOrb2230 (22.5-degree module) and CheckOrb60 (orbs above
// 3630 arc-seconds capped to 3690).
struct RingAspectOrbs {
    std::array<Angle, 24> AspectOrbs{};
    std::array<double, 22> AspectAngles{};
    int OrbFactor = 1;
    int OrbPercent = 25;
    int OrbSingle2230 = 1;
    bool module2230 = false;
    bool orb60 = false;
};
RingAspectOrbs RingAspectOrbsOf(const engine::ChartState& options, bool chkOrb2230, bool CheckOrb60);

// Class and orb of one pair of ring longitudes for the ring-pair chords: the class
// (0..8 in the 45-degree module, 9 the 22.5 family in the 22.5-degree module), the
// orb in arc-seconds and whether the pair is in aspect.
struct RingAspectHit {
    int aspectClass = 0;
    Angle orb = 0;
    bool hit = false;
};
RingAspectHit HardRingAspect(const engine::ChartState& options, bool module2230, bool orb60, int ringA, int j,
                             int ringB, int i, Angle a, Angle b);
// The same with the orb factor of MC and AS (factors 1, 2) on every ring pair when
// mcAsOnAnyRing, else only between rings 0 and 1.
RingAspectHit HardRingAspect(const RingAspectOrbs& orbs, bool mcAsOnAnyRing, int ringA, int j, int ringB, int i,
                             Angle a, Angle b);

// One ring pair of the chord search, shared by the dials: the positions the aspects
// are tested on by factor (ring A's from firstA, ring B's from 0, both to lastFactor,
// which must lie inside both spans). A factor never pairs with itself on one ring.
struct RingPairScan {
    int ringA = 0, ringB = 0, lastFactor = 0, firstA = 1;
    std::span<const Angle> A, B;
    bool mcAsOnAnyRing = false;
};
// Called with the factor of ring B, the factor of ring A and the aspect class.
using RingAspectVisit = std::function<void(int i, int j, int aspectClass)>;
// Every ordered pair in a hard aspect (classes 0..9), ring B's factors outermost.
void ForEachHardRingAspect(const RingAspectOrbs& orbs, const RingPairScan& scan, const RingAspectVisit& visit);
// Every ordered pair in a zodiacal aspect 10..21 (aspect outermost, then ring B's
// factor); ring A's factors all from 0.
void ForEachZodiacalRingAspect(const RingAspectOrbs& orbs, const RingPairScan& scan, const RingAspectVisit& visit);

// How a dial draws its chords: the picture's centre, the aspect circle's radius and
// colour, the colour of chord, mark and glyph by aspect index, the picture's back
// colour under a glyph.
struct ChordFrame {
    double centre = 0;
    int radius = 0;
    Rgb circle = 0;
    const std::array<Rgb, 22>* colours = nullptr;
    Rgb background = 0xFFFFFF;
};
// One chord between the drawn angles alpha and beta (degrees) with its conjunction
// mark (radius 5 when markRing is 1, else 4) or its glyph; angleA and angleB
// (arc-seconds) choose the glyph of the 22.5-degree class. The aspect circle goes
// into the drawing once per figure.
void DrawChordFigure(wheel::Canvas& canvas, const ChordFrame& frame, double alpha, double beta, Angle angleA,
                     Angle angleB, int markRing, int aspectClass);

void DrawRingAspects(HarmonicDialState& s, const DialSource& src, int ringA, int lastFactor, int ringB, int kind);
void FindRingAspects(HarmonicDialState& s, const DialSource& src, int ringA, int lastFactor, int ringB);
void DrawAspectChord(HarmonicDialState& s, int radiusRing, Angle angleA, Angle angleB, int markRing, int aspectClass);
// The arc dials' conjunction circles of one ring (the redraw calls it per ring).
void DrawArcDialAspects(HarmonicDialState& s, const DialSource& src, int ringA, int lastFactor, int ringB);

// The numbers of a hit-list row a line is drawn from: its chart ring (sub-item 17),
// factors A and B (6, 7), aspect index (22) and orb in degrees (4); nullopt when one
// of them is no number.
struct ListRowNumbers {
    int chart = 0, a = 0, b = 0, k = 0;
    double orb = 0;
};
std::optional<ListRowNumbers> ReadListRow(const wheel::DialHitRow& row);
// Its whole numbers alone (chart, a, b, k; the orb left as it was): false when one of
// them is no number. A list of thousands of rows reads these to sort out the rows it
// draws before it reads their orbs.
bool ReadListRowWholes(const wheel::DialHitRow& row, ListRowNumbers& n);
// The third column's marks of the cross-ring midpoint rows: "-", "+", "*".
bool IsCrossRingMarker(const QString& c);

// Keys 5, 6, 7: mode 2 circles only, 0 midpoint lines of 90 degrees and up, 1 of 45.
// Nothing unless the dial shows the main window's charts.
void DrawAspectLines(HarmonicDialState& s, const DialSource& src, int mode);
// The numbers of a hit-list row that mode draws as a line, nullopt for any other row.
// DrawAspectLines draws the rows it accepts (from the last row to the first).
std::optional<ListRowNumbers> ListLineOf(const HarmonicDialState& s, const wheel::DialHitRow& row,
                                         const formula::HitRequest& request, int mode);

void PlotLineStar(HarmonicDialState& s, int idx, Angle St1, Angle St2, int Posi, int LineColor, double Orbit);
void PlotCircleStar(HarmonicDialState& s, int imgIdx, int imgTemp, int LineColor);
void PlotCircleStarOne(HarmonicDialState& s, int imgIdx, int imgTemp, int LineColor);

}  // namespace dials
