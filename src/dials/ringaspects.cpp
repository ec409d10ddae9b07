#include "dials/ringaspects.h"

#include "dials/geometry.h"
#include "dials/spread.h"
#include "engine/angles.h"
#include "engine/aspects.h"
#include "platform/encoding.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

namespace dials {

namespace {

using engine::RoundHalfEven;

constexpr Rgb kGreyLine = 0x808080;     // list lines of the 22.5-degree class
constexpr Rgb kSilverRing = 0xC0C0C0;   // glyph circles of the 22.5-degree class
constexpr int k2230Class = 9;

bool ValidRing(int ring) { return ring >= 0 && ring < kDialRings; }
bool ValidFactor(int f) { return f >= 0 && f < kDialFactors; }
bool ValidAspect(int k) { return k >= 0 && k < 22; }

// RB(k): the radius k band widths out from the base radius.
int BandRadius(const HarmonicDialState& s, double k) { return RoundHalfEven(s.RingBand[0] + k * s.RingBand[1]); }

wheel::Pt At(const HarmonicDialState& s, double angleDegrees, double r) {
    return wheel::WheelPoint(angleDegrees, r, s.DialSide / 2.0);
}

// Tri-state condition on a ring box: either, clear or ticked.
enum Box : signed char { Any = -1, Clear = 0, Ticked = 1 };
bool Matches(Box want, bool ticked) { return want == Any || (want == Ticked) == ticked; }

// The aspect circle of the ring-pair chords by the ring boxes R, v1 and T; the first
// matching row of the radius ring's group gives the radius in band widths.
struct ChordRadiusRow {
    bool radixRing;   // the row applies to radius ring 0
    Box r, v1, t;
    double bands;
};
constexpr ChordRadiusRow kChordRadius[] = {
    {false, Clear, Clear, Any, 3},    {false, Any, Ticked, Ticked, 2}, {false, Any, Ticked, Any, 1.5},
    {false, Any, Any, Any, 1},        {true, Any, Clear, Clear, 3},    {true, Ticked, Ticked, Ticked, 1},
    {true, Ticked, Ticked, Any, 1.2}, {true, Any, Ticked, Clear, 2},   {true, Ticked, Any, Ticked, 1.4},
    {true, Any, Any, Any, 1},
};

// The ring of the list lines and circles of the radix ring, by the same boxes.
struct LineRadiusRow {
    Box r, v1, t;
    int bands;
};
constexpr LineRadiusRow kRadixLineRadius[] = {
    {Ticked, Ticked, Ticked, 1}, {Any, Clear, Clear, 3}, {Any, Ticked, Clear, 2}, {Ticked, Any, Ticked, 2},
    {Any, Any, Any, 1},
};

int ChordRadius(const HarmonicDialState& s, int radiusRing) {
    const bool r = s.CheckCircle[1], v1 = s.CheckCircle[2], t = s.CheckCircle[3];
    for (const ChordRadiusRow& row : kChordRadius)
        if (row.radixRing == (radiusRing == 0) && Matches(row.r, r) && Matches(row.v1, v1) && Matches(row.t, t))
            return RoundHalfEven(s.RingBand[0] + row.bands * s.RingBand[1]);
    return BandRadius(s, 1);
}

int LineRadius(const HarmonicDialState& s, int posi) {
    if (posi == 1) return BandRadius(s, 3);
    if (posi == 2) return BandRadius(s, 2);
    if (posi != 0) return 0;
    const bool r = s.CheckCircle[1], v1 = s.CheckCircle[2], t = s.CheckCircle[3];
    for (const LineRadiusRow& row : kRadixLineRadius)
        if (Matches(row.r, r) && Matches(row.v1, v1) && Matches(row.t, t)) return BandRadius(s, row.bands);
    return BandRadius(s, 1);
}

// The glyphs of the radix and the transit ring take part only while they are shown;
// the directed rings are not tested.
bool GlyphTakesPart(const HarmonicDialState& s, int ring, int f) {
    return ring > 1 || s.glyphs[size_t(ring)][size_t(f)].visible;
}
bool PairExcluded(const HarmonicDialState& s, int ringA, int j, int ringB, int i) {
    if (ringA == ringB && i == j) return true;
    return !GlyphTakesPart(s, ringA, j) || !GlyphTakesPart(s, ringB, i);
}

int ClampLastFactor(int lastFactor) { return std::min(lastFactor, kDialFactors - 1); }

// An orb above 3630 arc-seconds is used as 3690 while the capped-orb box is ticked.
Angle CapOrb(Angle orb, bool orb60) { return orb60 && orb > 3630 ? 3690 : orb; }

// Where glyph f of a chart ring is centred for its circles, and the circle size of
// that ring's glyph family.
struct GlyphMark {
    wheel::Pt centre;
    int size = 0;
};
GlyphMark MarkOfGlyph(const HarmonicDialState& s, int f, int ring) {
    const DialLabel& g = s.glyphs[size_t(ring)][size_t(f)];
    GlyphMark m;
    m.centre.x = RoundHalfEven(g.x - 1);
    m.centre.y = RoundHalfEven(ring == 1 ? g.y : g.y - 1);
    m.size = RoundHalfEven(s.glyphs[size_t(ring)][0].points / 2 + 4);
    return m;
}

// Whether the drawing since the last clear holds the operation (the latest first).
bool AlreadyDrawn(const wheel::Canvas& canvas, const wheel::DrawOp& op) {
    for (auto it = canvas.ops.rbegin(); it != canvas.ops.rend(); ++it)
        if (*it == op) return true;
    return false;
}

bool ToInt(const QString& text, int& value) {
    const QStringView t = QStringView(text).trimmed();
    // A sign and up to nine digits (every number a list row holds) read here; anything
    // else as QString reads it.
    qsizetype i = t.size() > 0 && (t[0] == u'-' || t[0] == u'+') ? 1 : 0;
    if (t.size() > i && t.size() - i <= 9) {
        int v = 0;
        for (; i < t.size() && t[i] >= u'0' && t[i] <= u'9'; ++i) v = v * 10 + (t[i].unicode() - u'0');
        if (i == t.size()) {
            value = t[0] == u'-' ? -v : v;
            return true;
        }
    }
    bool ok = false;
    value = t.toInt(&ok);
    return ok;
}


// The record's text read as a number, as the pick handlers wrote it.
bool RecordNumber(const QString& text, double& value) {
    bool ok = false;
    value = text.trimmed().toDouble(&ok);
    return ok;
}

}  // namespace

bool ReadListRowWholes(const wheel::DialHitRow& row, ListRowNumbers& n) {
    return ToInt(row.ring, n.chart) && ToInt(row.aspect, n.k) && ToInt(row.a, n.a) && ToInt(row.b, n.b);
}

std::optional<ListRowNumbers> ReadListRow(const wheel::DialHitRow& row) {
    ListRowNumbers n;
    if (!ReadListRowWholes(row, n) || !wheel::ParseDialOrb(row.orb, n.orb)) return std::nullopt;
    return n;
}

bool IsCrossRingMarker(const QString& c) {
    if (c.size() != 1) return false;
    const char16_t m = c[0].unicode();
    return m == u'-' || m == u'+' || m == u'*';
}

RingAspectOrbs RingAspectOrbsOf(const engine::ChartState& options, bool chkOrb2230, bool CheckOrb60) {
    RingAspectOrbs o;
    o.AspectOrbs = options.AspectOrbs;
    for (size_t k = 0; k < o.AspectAngles.size(); ++k) o.AspectAngles[k] = options.AspectAngleTable[k];
    o.OrbFactor = options.OrbFactor;
    o.OrbPercent = options.OrbPercent;
    o.OrbSingle2230 = options.OrbSingle2230;
    o.module2230 = chkOrb2230;
    o.orb60 = CheckOrb60;
    return o;
}

RingAspectHit HardRingAspect(const engine::ChartState& options, bool module2230, bool orb60, int ringA, int j,
                             int ringB, int i, Angle a, Angle b) {
    return HardRingAspect(RingAspectOrbsOf(options, module2230, orb60), false, ringA, j, ringB, i, a, b);
}

RingAspectHit HardRingAspect(const RingAspectOrbs& options, bool mcAsOnAnyRing, int ringA, int j, int ringB, int i,
                             Angle a, Angle b) {
    RingAspectHit hit;
    const Angle M = options.module2230 ? engine::kModule2230 : engine::kModule45;
    const Angle m = engine::ModuleDistance(a, b, M);
    hit.aspectClass = engine::AspectClass(a, b, M);
    if (!ValidAspect(hit.aspectClass)) return hit;
    const auto& orbs = options.AspectOrbs;

    const bool mcOrAs = i == 1 || i == 2 || j == 1 || j == 2;
    const bool widened = mcOrAs && (mcAsOnAnyRing || (ringA <= 1 && ringB <= 1));
    const double x = widened ? 1 + options.OrbPercent / 100.0 : 1;
    const double classOrb = orbs[size_t(hit.aspectClass)] * x;
    Angle d;
    if (orbs[23] <= 30 || ringA == ringB || (ringA < 2 && ringB < 2)) {
        d = RoundHalfEven(classOrb);
    } else {
        d = orbs[23];
        const bool transitDirected = (ringA == 1 && ringB == 2) || (ringA == 2 && ringB == 1);
        if (transitDirected && classOrb > orbs[23]) d = RoundHalfEven(classOrb);
    }
    if (options.OrbSingle2230 == 1 && hit.aspectClass == k2230Class) d = RoundHalfEven(orbs[1] * x);
    hit.orb = CapOrb(d, options.orb60);
    hit.hit = engine::ModuleHit(m, M, hit.orb);
    return hit;
}

namespace {

bool ScanFits(const RingPairScan& scan) {
    return scan.lastFactor >= 0 && size_t(scan.lastFactor) < scan.A.size() && size_t(scan.lastFactor) < scan.B.size();
}

}  // namespace

void ForEachHardRingAspect(const RingAspectOrbs& orbs, const RingPairScan& scan, const RingAspectVisit& visit) {
    if (!ScanFits(scan)) return;
    const int last = scan.lastFactor;
    for (int i = 0; i <= last; ++i)
        for (int j = std::max(scan.firstA, 0); j <= last; ++j) {
            if (scan.ringA == scan.ringB && i == j) continue;
            const RingAspectHit h = HardRingAspect(orbs, scan.mcAsOnAnyRing, scan.ringA, j, scan.ringB, i,
                                                   scan.A[size_t(j)], scan.B[size_t(i)]);
            if (h.hit) visit(i, j, h.aspectClass);
        }
}

void ForEachZodiacalRingAspect(const RingAspectOrbs& orbs, const RingPairScan& scan, const RingAspectVisit& visit) {
    if (!ScanFits(scan)) return;
    const int last = scan.lastFactor;
    for (int k = 10; k <= 21; ++k) {
        const int64_t b = engine::RoundHalfEven64(orbs.AspectAngles[size_t(k)] * 3600);
        const int64_t o = CapOrb(RoundHalfEven(double(orbs.AspectOrbs[size_t(k)]) * orbs.OrbFactor), orbs.orb60);
        for (int i = 0; i <= last; ++i)
            for (int j = 0; j <= last; ++j) {
                if (scan.ringA == scan.ringB && i == j) continue;
                // No folding: the table holds each angle and its complement to 360.
                const int64_t h = std::llabs(int64_t(scan.A[size_t(j)]) - scan.B[size_t(i)]);
                if (h >= b - o && h <= b + o) visit(i, j, k);
            }
    }
}

namespace {

// The harmonic dial's ring pair: tested on the true positions, factor 0 of ring A
// only on the directed ring.
RingPairScan HarmonicScan(const HarmonicDialState& s, int ringA, int last, int ringB) {
    RingPairScan scan;
    scan.ringA = ringA;
    scan.ringB = ringB;
    scan.lastFactor = last;
    scan.firstA = ringA == 2 ? 0 : 1;
    scan.A = s.DialCharts[size_t(ringA)];
    scan.B = s.DialCharts[size_t(ringB)];
    return scan;
}

}  // namespace

void DrawRingAspects(HarmonicDialState& s, const DialSource& src, int ringA, int lastFactor, int ringB, int kind) {
    (void)kind;
    if (!src.chart || !ValidRing(ringA) || !ValidRing(ringB)) return;
    const int last = ClampLastFactor(lastFactor);
    if (s.RingAspectMode == 2 || s.RingAspectMode == 3) FindRingAspects(s, src, ringA, last, ringB);
    if (s.RingAspectMode != 1 && s.RingAspectMode != 2) return;

    ForEachHardRingAspect(RingAspectOrbsOf(*src.chart, src.chkOrb2230, src.CheckOrb60),
                          HarmonicScan(s, ringA, last, ringB), [&](int i, int j, int cls) {
                              if (PairExcluded(s, ringA, j, ringB, i)) return;
                              if (s.AspectSwitchedOff[size_t(cls)] != 0) return;
                              DrawAspectChord(s, ringB, s.RingAngles[size_t(ringB)][size_t(i)],
                                              s.RingAngles[size_t(ringA)][size_t(j)], ringB, cls);
                          });
}

void FindRingAspects(HarmonicDialState& s, const DialSource& src, int ringA, int lastFactor, int ringB) {
    if (!src.chart || !ValidRing(ringA) || !ValidRing(ringB)) return;
    const int last = ClampLastFactor(lastFactor);
    ForEachZodiacalRingAspect(RingAspectOrbsOf(*src.chart, src.chkOrb2230, src.CheckOrb60),
                              HarmonicScan(s, ringA, last, ringB), [&](int i, int j, int k) {
                                  if (PairExcluded(s, ringA, j, ringB, i)) return;
                                  if (s.AspectSwitchedOff[size_t(k)] != 0) return;
                                  DrawAspectChord(s, ringB, s.RingAngles[size_t(ringB)][size_t(i)],
                                                  s.RingAngles[size_t(ringA)][size_t(j)], ringB, k);
                              });
}

void DrawAspectChord(HarmonicDialState& s, int radiusRing, Angle angleA, Angle angleB, int markRing, int aspectClass) {
    ChordFrame frame;
    frame.centre = s.DialSide / 2.0;
    frame.radius = ChordRadius(s, radiusRing);
    frame.circle = s.DialColours[2];
    frame.colours = &s.DialAspectColours;
    frame.background = s.PictureBackground;
    DrawChordFigure(s.canvas, frame, wheel::DialAngleDeg(angleA, s.HarmonicFactor),
                    wheel::DialAngleDeg(angleB, s.HarmonicFactor), angleA, angleB, markRing, aspectClass);
}

void DrawChordFigure(wheel::Canvas& canvas, const ChordFrame& frame, double alpha, double beta, Angle angleA,
                     Angle angleB, int markRing, int aspectClass) {
    if (!ValidAspect(aspectClass) || !frame.colours) return;
    const Rgb colour = (*frame.colours)[size_t(aspectClass)];
    auto at = [&](double angle, double r) { return wheel::WheelPoint(angle, r, frame.centre); };

    int r = frame.radius;
    canvas.Pen(1);
    // Every chord draws its aspect circle; the circle is the same for the chords of
    // one ring pair, so it goes into the drawing once (a second copy over the first
    // would only thicken its antialiased edge and cost a full circle to paint).
    const wheel::DrawOp circle{wheel::OpKind::Circle, {frame.centre, frame.centre}, {}, double(r),
                               frame.circle, 1, canvas.dotted, {}};
    if (!AlreadyDrawn(canvas, circle)) canvas.ops.push_back(circle);
    const bool conjunction = aspectClass == 0 || aspectClass == 8;
    if (conjunction) {
        canvas.Circle(at(alpha, r), markRing == 1 ? 5 : 4, colour);
        canvas.Pen(3);
        canvas.Dot(at(alpha, r), colour);
        canvas.Pen(1);
    } else {
        r -= 1;   // the chord lies one pixel inside the circle
    }
    const wheel::Pt pa = at(alpha, r), pb = at(beta, r);
    canvas.Pen(aspectClass == 2 || aspectClass == 4 || aspectClass == 6 ? 2 : 1);
    canvas.Line(pa, pb, colour);
    canvas.Pen(1);
    if (conjunction) return;

    QString glyph;
    if (aspectClass == k2230Class) {
        int64_t d = int64_t(angleA) - angleB;
        if (d < 0) d += kCircle;
        const int64_t w = (d + 40501) / 81000;
        if (w < 2 || w > 6) return;
        // w 2 and 3 give 236, 4 gives 237, 5 and 6 give 238.
        glyph = platform::GlyphChar(RoundHalfEven(w / 2.0 + 235));
    } else {
        glyph = engine::Aspects().AspectGlyphs[size_t(aspectClass)];
    }
    const wheel::Pt mid{(pa.x + pb.x) / 2, (pa.y + pb.y) / 2};
    canvas.Pen(12);
    canvas.Dot(mid, frame.background);   // a clear spot under the glyph
    canvas.Pen(1);
    canvas.Text({mid.x - 4, mid.y - 6}, glyph, colour);
}

void DrawArcDialAspects(HarmonicDialState& s, const DialSource& src, int ringA, int lastFactor, int ringB) {
    if (!src.chart || !ValidRing(ringA) || !ValidRing(ringB)) return;
    const int last = ClampLastFactor(lastFactor);
    const Angle twiceOrb = 2 * std::clamp<Angle>(src.chart->AspectOrbs[0], 0, kCircle);
    const auto& A = s.DialCharts[size_t(ringA)];
    const auto& B = s.DialCharts[size_t(ringB)];
    for (int i = 0; i <= last; ++i)
        for (int j = 0; j <= last; ++j) {
            const Angle a = A[size_t(j)], b = B[size_t(i)];
            // A pair across 0 Aries has class 8 (its full distance is near 360): it
            // is a conjunction as well.
            const int cls = engine::AspectClass(a, b, engine::kModule45);
            if (cls != 0 && cls != 8) continue;
            const Angle g = engine::ModuleDistance(a, b, engine::kModule45);
            if (g > twiceOrb && g < engine::kModule45 - twiceOrb) continue;
            if (PairExcluded(s, ringA, j, ringB, i)) continue;
            PlotCircleStar(s, i, ringA, 1);
            PlotCircleStar(s, j, ringA, 1);
        }
}

std::optional<ListRowNumbers> ListLineOf(const HarmonicDialState& s, const wheel::DialHitRow& row,
                                         const formula::HitRequest& request, int mode) {
    if (row.a == row.b) return std::nullopt;
    const std::optional<ListRowNumbers> l = ReadListRow(row);
    if (!l || l->chart == 3) return std::nullopt;
    if (mode == 0) {
        int third = 0;
        if (!ToInt(row.c, third) || third != 0 || l->k % 2 != 0) return std::nullopt;
    } else if (mode == 1) {
        if (IsCrossRingMarker(row.c)) return std::nullopt;
        const bool odd = l->k % 2 != 0;
        const double h = s.HarmonicFactor;
        if (odd && !(l->k < 9 || (l->k == 9 && (h == 4 || h == 8 || h == 16)))) return std::nullopt;
    } else {
        return std::nullopt;
    }
    // A list made for one factor leaves out that factor's own relations on its ring.
    if (request.mode == 0 && (request.a == l->a || request.a == l->b) && request.ring == l->chart) return std::nullopt;
    if (l->chart < 0 || l->chart > 2 || !ValidFactor(l->a) || !ValidFactor(l->b) || !ValidAspect(l->k))
        return std::nullopt;
    if (!s.glyphs[size_t(l->chart)][size_t(l->a)].visible) return std::nullopt;
    return l;
}

void DrawAspectLines(HarmonicDialState& s, const DialSource& src, int mode) {
    // The list describes the main window's charts: the dial must show the same ones.
    if (!ChartsMatchMain(s, src)) return;
    const std::vector<wheel::DialHitRow> rows = src.hitRows ? src.hitRows() : std::vector<wheel::DialHitRow>{};

    for (auto row = rows.rbegin(); row != rows.rend(); ++row)
        if (const std::optional<ListRowNumbers> l = ListLineOf(s, *row, src.hitRequest, mode))
            PlotLineStar(s, 0, s.RingAngles[size_t(l->chart)][size_t(l->a)],
                         s.RingAngles[size_t(l->chart)][size_t(l->b)], l->chart, l->k, l->orb);

    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        int a = 0, chart = 0, k = 0;
        if (row->a != row->b || !ToInt(row->a, a) || a < 0 || a >= 22) continue;
        if (!ToInt(row->ring, chart) || chart < 0 || chart > 3) continue;
        const bool reflected = row->c == QLatin1String("-");
        if (reflected) k = 21;
        else if (!ToInt(row->aspect, k)) continue;
        if (!s.glyphs[size_t(chart)][size_t(a)].visible) continue;
        PlotCircleStar(s, a, chart, k);
    }

    // The legs of each ticked ring over the lines, in the order R, T, v1, v2.
    static constexpr int kLegOrder[kDialRings][2] = {{1, 0}, {3, 1}, {2, 2}, {0, 3}};   // check index, chart ring
    for (const auto& leg : kLegOrder)
        if (s.CheckCircle[size_t(leg[0])]) DrawGlyphLegs(s, leg[1]);

    double ring = 0, factor = 0, second = 0, third = 0;
    if (RecordNumber(s.txtStar[2], second) && RecordNumber(s.txtStar[3], third) && second == -1 && third == -1 &&
        RecordNumber(s.txtStar[1], factor) && RecordNumber(s.txtStar[0], ring))
        PlotCircleStarOne(s, RoundHalfEven(factor), RoundHalfEven(ring), 1);
}

void PlotLineStar(HarmonicDialState& s, int idx, Angle St1, Angle St2, int Posi, int LineColor, double Orbit) {
    (void)idx;
    if (LineColor != k2230Class && !ValidAspect(LineColor)) return;
    const double alpha = St1 / 3600.0, beta = St2 / 3600.0;
    const double a = LineRadius(s, Posi) - 1;
    wheel::Canvas& canvas = s.canvas;
    canvas.Pen(1);
    canvas.dotted = false;
    if (LineColor != k2230Class) {
        if (Orbit >= -1.01 && Orbit <= 1.01) canvas.Pen(2);
        else canvas.dotted = true;
    }
    canvas.Line(At(s, alpha, a), At(s, beta, a),
                LineColor == k2230Class ? kGreyLine : s.DialAspectColours[size_t(LineColor)]);
    canvas.dotted = false;
    canvas.Pen(1);
}

void PlotCircleStar(HarmonicDialState& s, int imgIdx, int imgTemp, int LineColor) {
    if (!ValidRing(imgTemp) || !ValidFactor(imgIdx)) return;
    const GlyphMark m = MarkOfGlyph(s, imgIdx, imgTemp);
    wheel::Canvas& canvas = s.canvas;
    // A filled disc behind the glyph, then the ring around it. The disc is a circle
    // of radius c / 2 drawn c - 1 wide: it covers the glyph out to c - 1/2, and is
    // painted as the filled disc of that radius.
    canvas.Pen(2 * m.size - 1);
    canvas.Circle(m.centre, 0, s.DialColours[6]);
    canvas.Pen(1);
    // A colour index outside the table draws no ring (the disc stays).
    if (LineColor == k2230Class) canvas.Circle(m.centre, m.size, kSilverRing);
    else if (ValidAspect(LineColor)) canvas.Circle(m.centre, m.size, s.DialAspectColours[size_t(LineColor)]);
}

void PlotCircleStarOne(HarmonicDialState& s, int imgIdx, int imgTemp, int LineColor) {
    (void)LineColor;
    if (!ValidRing(imgTemp) || !ValidFactor(imgIdx)) return;
    if (imgIdx == 0 && imgTemp <= 1) return;   // the Aries point of the radix and the transit
    if (!s.glyphs[size_t(imgTemp)][size_t(imgIdx)].visible) return;
    const GlyphMark m = MarkOfGlyph(s, imgIdx, imgTemp);
    wheel::Canvas& canvas = s.canvas;
    // A circle of radius c / 2 drawn c wide: the filled disc of radius c.
    canvas.Pen(2 * m.size);
    canvas.Circle(m.centre, 0, s.DialColours[7]);
    canvas.Pen(1);
    canvas.Circle(m.centre, m.size, s.DialColours[8]);
    canvas.Pen(1);
    DrawGlyphLegs(s, imgTemp);
}

}  // namespace dials
