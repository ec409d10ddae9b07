/*
 * Puts marks on the chart picture in two ways: some routines set the position, colour and
 * visibility of existing line, label and circle items in the wheel state, others paint straight
 * onto the picStar canvas. Arc-second positions become picture points through a ring radius. The
 * aspect search compares one factor with a ring, and each hit goes through the ring connector to
 * the line and its sign, after which the search writes the tooltip. Hits take their line slot from
 * the shared PlotCounter, which carries over between calls. The canvas pen is shared too, so the
 * painting routines set it back to 1.
 */
#include "wheel/plot.h"

#include "engine/angles.h"
#include "engine/aspects.h"
#include "engine/chartview.h"
#include "engine/nametables.h"
#include "engine/texts.h"
#include "platform/encoding.h"

#include <cmath>

namespace wheel {

namespace {
using engine::Angle;

// An aspect number outside the table gives colour value 0 instead of reading past its end.
Rgb AspectColour(int aspect) {
    const auto& t = engine::Aspects().AspectLineColours;
    return (aspect >= 0 && aspect < int(t.size())) ? FromColourNumber(t[size_t(aspect)]) : 0;
}
QString AspectGlyph(int aspect) {
    const auto& t = engine::Aspects().AspectGlyphs;
    return (aspect >= 0 && aspect < int(t.size())) ? t[size_t(aspect)] : QString();
}
Pt At(Angle p, double r) { return WheelPoint(p / 3600.0, r); }

// Bounds-checked access to the fixed control arrays: a negative or too large index gives nullptr,
// which callers take as a reason to skip the mark. It shares its name with the point helper above;
// the argument types pick the right one.
template <size_t N, typename T>
T* At(std::array<T, N>& a, int i) {
    return (i >= 0 && size_t(i) < N) ? &a[size_t(i)] : nullptr;
}

// Only rings 0 and 1 have their glyph visibility looked up; for other rings the factor counts as
// shown, so the aspect searches do not filter it.
bool RingGlyphShown(WheelContext c, int ring, int f) {
    if (ring == 0) return GlyphShown(c.view, c.w, SetR, f);
    if (ring == 1) return GlyphShown(c.view, c.w, SetT, f);
    return true;
}

// A negative distance that formats as 0:00 loses its minus sign, so the tooltip does not read
// "-0:00".
QString SignedDistanceText(Angle e, bool negative) {
    const QString t = engine::FormatDegMin(e);
    return (negative && t != QStringLiteral("0:00")) ? u'-' + t : t;
}

// Whole values print without a fraction: 45.0 gives "45", while 22.5 stays "22.5".
QString PlainNumber(double v) {
    return v == std::floor(v) ? QString::number(int64_t(v)) : QString::number(v);
}
}  // namespace

double PlotRingRadius(const WheelState& w, int ring) {
    if (ring < 0 || ring > 3) return 0;
    return engine::Names().RingRadius[size_t(ring)] + w.RingRadiusOffset;
}

// Size is rounded first and its half then truncated, so the centre falls on whole units. With left
// 100 and width 21, the half is 10 and x becomes 100 + 10 - 1 = 109.
Pt PlotGlyphCentre(const Item& g) {
    const double hw = std::trunc(engine::RoundHalfEvenToDouble(g.width) / 2);
    const double hh = std::trunc(engine::RoundHalfEvenToDouble(g.height) / 2);
    return {engine::RoundHalfEvenToDouble(g.left + hw - 1), engine::RoundHalfEvenToDouble(g.top + hh - 1)};
}

// Codes 10 to 12 are the counterparts of rings 0 to 2, which is why HighlightGlyph can reach them
// by adding 10. Code 3 has no such counterpart.
const Item* PlotGlyph(const WheelState& w, int body, int ringCode) {
    switch (ringCode) {
    case 0: return GlyphItem(w, SetR, body);
    case 1: return GlyphItem(w, SetT, body);
    case 2: return GlyphItem(w, SetV, body);
    case 3: return GlyphItem(w, SetV2, body);
    case 10: return GlyphItem(w, SetRM, body);
    case 11: return GlyphItem(w, SetTM, body);
    case 12: return GlyphItem(w, SetVM, body);
    default: return nullptr;
    }
}

void DrawPictureLineOnRing(WheelContext c, int line, Angle a, Angle b, int ring) {
    // The ends are placed at the unfolded angle, which would not match a dial folded by a harmonic
    // above 1, so the line item is left untouched there.
    if (c.chart.DialHarmonic > 1) return;
    LineItem* l = At(c.w.LineStar, line);
    if (!l) return;
    const double r = PlotRingRadius(c.w, ring);
    l->visible = true;
    l->a = At(a, r);
    l->b = At(b, r);
}

void DrawPictureLine(WheelContext c, int line, Angle a, Angle b) { DrawPictureLineOnRing(c, line, a, b, 0); }

void DrawPictureFigure(WheelContext c, const PictureFigure& figure) {
    for (const PictureFigure::Line& l : figure.lines) DrawPictureLine(c, l.line, l.a, l.b);
    // Hiding comes after drawing, so with this flag set a figure line numbered 3 to 12 would not
    // stay visible.
    if (figure.hideLines3To12)
        for (int l = 3; l <= 12; ++l) c.w.LineStar[size_t(l)].visible = false;
    if (const Item* glyph = GlyphItem(c.w, figure.markSet, figure.markGlyph)) {
        Item& circle = c.w.imgCircle[0];
        circle.visible = true;
        circle.left = glyph->left - 5;
        circle.top = glyph->top - 5;
    }
}

void DrawAspectChords(WheelContext c, const AspectChords& figure) {
    // Chords are painted first; the circle and the ring leaders then go over them.
    for (const AspectChords::Chord& chord : figure.chords) PaintAspectChordGlyph(c, chord.a, chord.b, chord.ring, chord.aspect);
    if (figure.greyCentreCircle) {
        c.w.picStar.Pen(1);
        c.w.picStar.CentreCircle(160, FromColourNumber(8421504));
    }
    if (figure.ringLeaders >= 0) DrawRingLeaders(c, figure.ringLeaders);
}

void DrawAspectLine(WheelContext c, int line, Angle a, Angle b, int ring, int aspect) {
    if (c.chart.DialHarmonic > 1) return;
    LineItem* l = At(c.w.LineAspect, line);
    if (!l) return;
    const double r = PlotRingRadius(c.w, ring);
    l->visible = true;
    l->colour = AspectColour(aspect);
    l->width = 2;
    l->a = At(a, r);
    l->b = At(b, r);
    // Aspects 0 and 8 get the line alone, without a sign at its middle.
    if (aspect == 0 || aspect == 8) return;
    Item* sign = At(c.w.lblAspectSign, line);
    if (!sign) return;
    sign->visible = true;
    sign->bold = true;
    sign->colour = l->colour;
    sign->caption = AspectGlyph(aspect);
    sign->left = (l->a.x + l->b.x) / 2 - sign->width / 2;
    sign->top = (l->a.y + l->b.y) / 2 - sign->height / 2;
    // Clears the text of an earlier hit in this slot. The searches write their own tooltip after
    // this call, so that order must be kept.
    sign->toolTip.clear();
}

void DrawAspectLineRings(WheelContext c, int line, Angle a, Angle b, int ring, int aspect) {
    if (c.chart.DialHarmonic > 1) return;
    const auto& rr = engine::Names().RingRadius;
    const bool r0 = engine::RingShown(c.view, 0), t0 = engine::RingShown(c.view, 1), v0 = engine::RingShown(c.view, 2);
    // Slot 20 lies beyond the slots 0 to 19 used for hits. It holds a single radial connector at
    // position a, overwritten by each call; during one search a is the fixed factor's position, so
    // the repeats agree.
    LineItem& conn = c.w.LineAspect[20];
    auto connect = [&](double r1, double r2, Rgb col, double width) {
        conn.visible = true;
        conn.a = At(a, r1);
        conn.b = At(a, r2);
        conn.colour = col;
        conn.width = width;
    };
    // The first matching pair wins: with all three rings shown, only rings 0 and 1 are joined.
    if (r0 && t0)
        connect(rr[0], rr[1], colour::Grey, 1);
    else if (r0 && v0)
        connect(rr[0], rr[2], colour::Grey, 1);
    else if (t0 && v0)
        connect(rr[1], rr[2], AspectColour(4), 2);
    DrawAspectLine(c, line, a, b, ring, aspect);
}

void MarkPicturePointOnRing(WheelContext c, Angle p, int marker, int ring) {
    const double H = c.chart.DialHarmonic;
    // Unlike the picture lines, a marker is folded onto the harmonic dial and so works above
    // harmonic 1, up to 16.
    if (H > 16) return;
    Item* m = At(c.w.imgCircle, marker);
    if (!m) return;
    m->visible = true;
    CentreItem(*m, WheelPoint(DialAngleDeg(p, H), PlotRingRadius(c.w, ring)));
}

void MarkPicturePoint(WheelContext c, Angle p, int marker) { MarkPicturePointOnRing(c, p, marker, 0); }

void PlaceLunationGlyph(WheelContext c, Angle p, int glyph) {
    Item* g = GlyphItem(c.w, SetNewmoon, glyph);
    // Only moves a glyph that is already visible; showing it is up to the caller.
    if (!g || !g->visible) return;
    CentreItem(*g, WheelPoint(DialAngleDeg(p, c.chart.DialHarmonic), 232));
}

void HighlightGlyph(WheelContext c, int body, int ring, int marker, bool mirror) {
    if (c.chart.DialHarmonic > 1) return;
    Item* m = At(c.w.imgCircle, marker);
    if (!m) return;
    // The marker is shown before the ring and glyph are checked, so with a ring outside 0..2 or a
    // missing glyph it appears where it last stood.
    m->visible = true;
    if (ring < 0 || ring > 2) return;
    const Item* g = PlotGlyph(c.w, body, mirror ? ring + 10 : ring);
    if (!g) return;
    m->left = g->left - 5;
    m->top = g->top - 5;
}

void HideMarkers(WheelContext c) {
    for (int i = 0; i <= 5; ++i) c.w.imgCircle[size_t(i)].visible = false;
    for (int i = 6; i <= 12; ++i) c.w.LineStar[size_t(i)].visible = false;
}

void PaintAspectChord(WheelContext c, Angle a, Angle b, int ring, int aspect, double orb) {
    Canvas& pic = c.w.picStar;
    // Chords with an orb within about one unit of exact, on either side, are drawn with the
    // thicker pen.
    pic.Pen((orb > -1.01 && orb < 1.01) ? 2 : 1);
    const double r = PlotRingRadius(c.w, ring);
    pic.Line(At(a, r), At(b, r), aspect == 9 ? FromColourNumber(4635135) : AspectColour(aspect));
    // Dotted style and pen width are canvas state, so both are reset to keep them from reaching
    // whatever is painted next.
    pic.dotted = false;
    pic.Pen(1);
}

void PaintAspectChordGlyph(WheelContext c, Angle a, Angle b, int ring, int aspect) {
    Canvas& pic = c.w.picStar;
    const Rgb col = AspectColour(aspect);
    const bool conjunction = aspect == 0 || aspect == 8;
    double r = PlotRingRadius(c.w, ring);
    // A conjunction's ends nearly coincide, so a small circle with a centre dot marks the place,
    // one unit further out than the ring.
    if (conjunction) {
        r += 1;
        pic.Circle(At(a, r), ring == 1 ? 4 : 3, col);
        pic.Dot(At(a, r), col);
    }
    pic.Pen((aspect == 2 || aspect == 4 || aspect == 6) ? 2 : 1);
    const Pt pa = At(a, r), pb = At(b, r);
    pic.Line(pa, pb, col);
    pic.Pen(1);
    if (conjunction) return;
    QString glyph;
    if (aspect == 9) {
        // The separation is measured from b to a and brought into 0..1295999, so swapping the ends
        // can change the sign chosen. For 243000, k = (243000 + 40501) / 81000 = 3. When k is
        // outside 2..6 the chord, already painted, stays without a sign.
        const int64_t d = ((int64_t(a) - b) % 1296000 + 1296000) % 1296000;
        const int k = int((d + 40501) / 81000);
        if (k < 2 || k > 6) return;
        // The half lands on the code itself: k = 3 and 5 give 236 and 238.
        glyph = platform::GlyphChar(engine::RoundHalfEven(235 + k / 2.0));
    } else {
        glyph = AspectGlyph(aspect);
    }
    const Pt mid{(pa.x + pb.x) / 2, (pa.y + pb.y) / 2};
    // A wide white dot blanks the chord at its middle so the sign drawn next is readable.
    pic.Pen(12);
    pic.Dot(mid, colour::White);
    pic.Pen(1);
    pic.Text({mid.x - 4, mid.y - 6}, glyph, col);
}

void MarkGlyph(WheelContext c, int body, int ringCode, int aspect) {
    const Item* g = PlotGlyph(c.w, body, ringCode);
    const Pt centre = g ? PlotGlyphCentre(*g) : Pt{0, 0};
    Canvas& pic = c.w.picStar;
    if (ringCode == 3) {
        pic.Pen(8);
        pic.Circle(centre, 4, FromColourNumber(14737632));
        pic.Pen(1);
        pic.Circle(centre, 8, aspect == 9 ? FromColourNumber(4210816) : AspectColour(aspect));
        return;
    }
    // The wide stroke, 10 across on radius 6, makes a backing out to radius 11, where the thin
    // aspect-coloured circle then edges it. The backing must come first or it would cover that
    // edge.
    pic.Pen(10);
    pic.Circle(centre, 6, ringCode > 9 ? colour::White : FromColourNumber(14737632));
    pic.Pen(1);
    pic.Circle(centre, 11, aspect == 9 ? FromColourNumber(4635135) : AspectColour(aspect));
}

void CircleGlyph(WheelContext c, int body, int ringCode, int aspect) {
    const Item* g = PlotGlyph(c.w, body, ringCode == 3 ? -1 : ringCode);
    const Pt centre = g ? PlotGlyphCentre(*g) : Pt{0, 0};
    c.w.picStar.Pen(1);
    c.w.picStar.Circle(centre, 10, AspectColour(aspect));
}

void CircleImage(WheelContext c, const Item& image, int n) {
    const auto& t = engine::Aspects().MarkColours;
    // Colour numbers start at -10, which is entry 0 of the table; a number outside it gives colour
    // value 0.
    const int i = n + 10;
    const Rgb col = (i >= 0 && i < int(t.size())) ? FromColourNumber(t[size_t(i)]) : 0;
    c.w.picStar.Pen(2);
    c.w.picStar.Circle(PlotGlyphCentre(image), 10, col);
    c.w.picStar.Pen(1);
}

void DrawWheelAspects(WheelContext c, int ringA, int last, int ringB, int f) {
    if (!engine::ValidRing(ringA) || !engine::ValidRing(ringB) || !engine::ValidFactor(f)) return;
    const auto& chart = c.chart;
    const auto& names = engine::Names();
    // Both positions are reduced by this modulus, so separations that are multiples of it compare
    // as zero and one test finds them all.
    const Angle m = c.w.chkOrb2230 ? engine::kModule2230 : engine::kModule45;
    const Angle PB = chart.ChartPositions[size_t(ringB)][size_t(f)];
    for (int j = 0; j <= last && j < engine::kFactorCount; ++j) {
        const Angle PA = chart.ChartPositions[size_t(ringA)][size_t(j)];
        const Angle lA = PA % m, lB = PB % m;
        const Angle b = std::abs(lA - lB);
        const int cls = engine::AspectClass(PA, PB, m);
        if (cls < 0 || cls >= int(chart.AspectOrbs.size())) continue;
        // Factors 1 and 2 on rings 0 and 1 widen the orb by OrbPercent: 50 gives a weight of 1.5.
        const bool personal = ringA <= 1 && ringB <= 1 && (f == 1 || f == 2 || j == 1 || j == 2);
        const double w = personal ? 1 + chart.OrbPercent / 100.0 : 1;
        double o;
        const bool directedPair = ringA != ringB && (ringA >= 2 || ringB >= 2);
        // When entry 23 exceeds 30 it replaces the class orb for pairs of different rings that
        // involve ring 2 or higher. Rings 1 and 2 together keep the weighted class orb if that is
        // wider: with entry 23 at 60, a class orb of 120 and weight 1.5, the orb is 180.
        if (chart.AspectOrbs[23] > 30 && directedPair) {
            o = chart.AspectOrbs[23];
            const bool transitDirected = (ringA == 1 && ringB == 2) || (ringA == 2 && ringB == 1);
            if (transitDirected && chart.AspectOrbs[size_t(cls)] * w > o) o = chart.AspectOrbs[size_t(cls)] * w;
        } else {
            o = engine::RoundHalfEven(chart.AspectOrbs[size_t(cls)] * w);
        }
        if (chart.OrbSingle2230 == 1 && cls == 9) o = chart.AspectOrbs[1] * w;
        if (c.w.CheckOrb60 && o > 3630) o = 3690;
        // The second test catches pairs lying on either side of the fold. If m were 162000,
        // residues 161900 and 100 differ by 161800 but are really 200 apart, which an orb of 300
        // accepts.
        if (!(b <= o || (m - o <= b && b <= m + o))) continue;
        if (f == j && ringA == ringB) continue;
        if (!RingGlyphShown(c, ringA, j) || !RingGlyphShown(c, ringB, f)) continue;

        // After slot 19 the counter stands at 20 and wraps here to 0, so further hits reuse the
        // earliest slots and replace their lines.
        c.w.PlotCounter = c.w.PlotCounter % 20;
        const int slot = c.w.PlotCounter;
        DrawAspectLineRings(c, slot, PB, PA, ringA, cls);
        Angle e;
        bool negative;
        if (b <= o) {
            e = b;
            negative = lA - lB < 0;
        } else {
            e = std::abs(b - m);
            negative = (lA - m) - lB < 0;
        }
        // Classes 0 to 9 use table entries 30 to 39; higher classes share entry 39.
        const double angle = chart.AspectAngleTable[size_t(std::min(cls + 30, 39))];
        c.w.lblAspectSign[size_t(slot)].toolTip =
            engine::FactorCode(names, f) + engine::RingLetter(names, ringB) + u'=' + engine::FactorCode(names, j) +
            engine::RingLetter(names, ringA) + u'[' + PlainNumber(angle) + u'|' + SignedDistanceText(e, negative) + u']';
        ++c.w.PlotCounter;
    }
    // Runs last because it continues from the same PlotCounter and takes only the slots left over.
    if (c.w.CheckAspectSoft) DrawWheelSoftAspects(c, ringA, last, ringB, f);
}

void DrawWheelSoftAspects(WheelContext c, int ringA, int last, int ringB, int f) {
    if (!engine::ValidRing(ringA) || !engine::ValidRing(ringB) || !engine::ValidFactor(f)) return;
    const auto& chart = c.chart;
    const auto& names = engine::Names();
    const Angle PB = chart.ChartPositions[size_t(ringB)][size_t(f)];
    for (int a = 10; a <= 21; ++a) {
        const double alpha = engine::RoundHalfEven(chart.AspectAngleTable[size_t(a)] * 3600);
        const double o = double(chart.AspectOrbs[size_t(a)]) * chart.OrbFactor;
        for (int j = 0; j <= last && j < engine::kFactorCount; ++j) {
            const Angle PA = chart.ChartPositions[size_t(ringA)][size_t(j)];
            // The difference is not folded here, so a separation above 180 degrees matches only a
            // table angle of that size.
            const double d = std::abs(double(PA) - PB);
            if (d < alpha - o || d > alpha + o) continue;
            if (f == j && ringA == ringB) continue;
            if (!RingGlyphShown(c, ringA, j) || !RingGlyphShown(c, ringB, f)) continue;
            // Here the counter does not wrap: once it reaches 20, further soft hits are dropped
            // and do not overwrite lines already placed.
            if (c.w.PlotCounter >= 20) continue;
            const int slot = c.w.PlotCounter;
            DrawAspectLineRings(c, slot, PB, PA, ringA, a);
            const Angle e = Angle(std::abs(d - alpha));
            const bool negative = PA - alpha - PB < 0;
            double shown = chart.AspectAngleTable[size_t(a)];
            // Angles above 180 are shown as the shorter way round: 225 reads 135.
            if (shown > 180) shown = 360 - shown;
            c.w.lblAspectSign[size_t(slot)].toolTip =
                engine::FactorCode(names, f) + engine::RingLetter(names, ringB) + u'=' +
                engine::FactorCode(names, j) + engine::RingLetter(names, ringA) + u'[' + PlainNumber(shown) + u'|' +
                SignedDistanceText(e, negative) + u']';
            ++c.w.PlotCounter;
        }
    }
}

}  // namespace wheel
