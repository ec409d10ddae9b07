/*
 * Moves wheel glyphs to their places and draws the ticks and leader lines that tie them to their
 * longitudes. A ring glyph sits at its slot's angle, while its tick marks the factor's own dial
 * angle, and a leader joins the two. Items are centred first and strokes then go onto the shared
 * picStar; hidden glyphs get no stroke, so the view flags must be settled before drawing. Point
 * glyphs use no slots: a selector or ring picks the radius and MovePoint turns the arc-second
 * position into a dial angle. MovePoint also records that radius in WheelState, where later
 * placements may fall back on it.
 */
#include "wheel/glyphplace.h"

#include "engine/angles.h"
#include "engine/chartview.h"

#include <initializer_list>

namespace wheel {

namespace {
using engine::Angle;

constexpr Rgb kRadixLine = 0xF90000;
constexpr Rgb kTransitLine = 0x0000FF;
constexpr Rgb kDirectedLine = 0x008000;
constexpr Rgb kMirrorLine = 0xC0C0C0;
// The three star colours must stay distinct, because FormulaStarRing recovers the ring from the
// colour alone. kStarRadix has the same value as kDirectedLine, so a directed line colour handed
// to that function would read as ring 0.
constexpr Rgb kStarRadix = 0x008000;
constexpr Rgb kStarTransit = 0x404040;
constexpr Rgb kStarDirected = 0xFF8000;

int SetOfRing(int ring) {
    switch (ring) {
    case 0: return SetR;
    case 1: return SetT;
    case 2: return SetV;
    case 3: return SetV2;
    default: return -1;
    }
}
// Ring 3 has no reflected set, so it yields -1 here although SetOfRing accepts it.
int MirrorSetOfRing(int ring) {
    switch (ring) {
    case 0: return SetRM;
    case 1: return SetTM;
    case 2: return SetVM;
    default: return -1;
    }
}

double H(const WheelContext& c) { return c.chart.DialHarmonic; }

// The table holds arc-seconds already on the dial, so callers divide by 3600 and do not apply the
// harmonic again: 324000 gives 90 degrees. The 0 returned for a bad index is also a valid angle
// and cannot serve as an error test.
Angle DialAngleCell(const engine::ChartState& chart, int ring, int f) {
    if (!engine::ValidRing(ring) || !engine::ValidFactor(f)) return 0;
    return chart.DialAngles[size_t(ring)][size_t(f)];
}

// A point glyph centred on its longitude (no extra unit, unlike the ring glyphs).
void MovePoint(WheelContext c, int set, int i, double radius, Angle position) {
    // Without an item the function leaves LastPointRadius alone, so a bad index cannot change the
    // fallback radius. Visibility is left as it was; ShowAndMove is the variant that also turns
    // the glyph on.
    Item* item = GlyphItem(c.w, set, i);
    if (!item) return;
    c.w.LastPointRadius = radius;
    CentreItem(*item, WheelPoint(DialAngleDeg(position, H(c)), radius));
}

void ShowAndMove(WheelContext c, int set, int i, double radius, Angle position) {
    if (!GlyphItem(c.w, set, i)) return;
    SetGlyphShown(c.view, c.w, set, i, true);
    MovePoint(c, set, i, radius, position);
}

// The radius of a placer's selector value; a value outside its table keeps the
// radius of the previous placement.
double KindRadius(const WheelState& w, int kind, std::initializer_list<double> radii) {
    // With {166, 246, 206}, kind 1 gives 246, while kind 3 or -1 gives LastPointRadius. The
    // fallback is read before the caller's own MovePoint overwrites it.
    return (kind >= 0 && size_t(kind) < radii.size()) ? radii.begin()[kind] : w.LastPointRadius;
}

bool SlotOk(int ring, int k) { return ring >= 0 && ring <= 3 && k >= 0 && k <= 21; }
}  // namespace

// The stroke radii are derived from lineBase. For ring 1, lineBase 230 puts the tick at 200 to 205
// and the leader from 205 to 213, just inside the glyph centre at 221. RingRadiusOffset shifts
// ring 0 alone, so both of its radii must carry it.
RingGeometry RingGlyphGeometry(const WheelState& w, int ring) {
    const double off = w.RingRadiusOffset;
    switch (ring) {
    case 0: return {141 + off, 150 + off, kRadixLine};
    case 1: return {221, 230, kTransitLine};
    case 2: return {181, 190, kDirectedLine};
    case 3: return {w.SecondDirectedAfterDirected ? 104.0 : 105.0, 150, kDirectedLine};
    default: return {};
    }
}

// Reflected glyphs are centred one unit inside lineBase, further out than the ring's own glyphs,
// so their leader can run to lineBase - 10: for ring 1 from 205 to 220, with the glyph at 229.
RingGeometry MirrorGlyphGeometry(const WheelState& w, int ring) {
    const double off = w.RingRadiusOffset;
    switch (ring) {
    case 0: return {149 + off, 150 + off, kMirrorLine};
    case 1: return {229, 230, kMirrorLine};
    case 2: return {189, 190, kMirrorLine};
    default: return {};
    }
}

// Slot angles are degrees on the drawn wheel and are passed to WheelPoint without conversion. The
// slot tables must be filled for this ring beforehand, since both the glyph centres and the leader
// ends are read from them.
void MoveRingGlyphs(WheelContext c, int ring) {
    const int set = SetOfRing(ring);
    if (set < 0) return;
    const RingGeometry g = RingGlyphGeometry(c.w, ring);
    for (int k = 0; k <= 21; ++k) {
        Item* item = GlyphItem(c.w, set, c.w.Slots.factor[size_t(ring)][size_t(k)]);
        if (!item) continue;
        CentreItem(*item, WheelPoint(c.w.Slots.angle[size_t(ring)][size_t(k)], g.glyphCentre), 1, 0);
    }
    // Moving ring 2 takes the second-directed labels along. This has to precede the redraw, which
    // draws their leaders as part of ring 2.
    if (ring == 2 && c.w.SecondDirectedInset > 0) MoveSecondDirectedLabels(c);
    RedrawAllGlyphRings(c);
}

// Draws the tick and leader of one slot, and nothing when the glyph is hidden. Slot 0 is left out
// on rings 0 and 1 but drawn on rings 2 and 3.
void DrawGlyphLeader(WheelContext c, int ring, int k) {
    if (!SlotOk(ring, k)) return;
    if (k == 0 && ring < 2) return;
    const int set = SetOfRing(ring);
    const int f = c.w.Slots.factor[size_t(ring)][size_t(k)];
    // While the arc dial is active the directed glyph is switched off here, ahead of the
    // visibility test, so drawing ring 2 also changes the view flags and leaves no leader behind.
    if (ring == 2 && c.w.ArcDialActive) SetGlyphShown(c.view, c.w, SetV, f, false);
    if (!GlyphShown(c.view, c.w, set, f)) return;
    const RingGeometry g = RingGlyphGeometry(c.w, ring);
    // The true angle, as opposed to the slot angle: the tick stays here even when the slot has
    // moved the glyph aside, and the leader's slant shows the difference.
    const double truth = DialAngleCell(c.chart, ring, f) / 3600.0;
    Canvas& pic = c.w.picStar;
    pic.Radial(truth, g.lineBase - 30, g.lineBase - 25, g.colour);
    // The cross tick marks the place on the neighbouring ring's circle while that
    // ring shows the same factor.
    if (ring == 0 && GlyphShown(c.view, c.w, SetV, f)) pic.Radial(truth, 153, 161, g.colour);
    // The transit tick at 120 begins where a radix tick begins with no offset (150 - 30), so the
    // same factor can be compared across the two rings.
    if (ring == 1 && GlyphShown(c.view, c.w, SetR, f)) pic.Radial(truth, 120, 127, g.colour);
    if (ring == 2 && GlyphShown(c.view, c.w, SetT, f)) pic.Radial(truth, 193, 201, g.colour);
    pic.Line(WheelPoint(truth, g.lineBase - 25),
             WheelPoint(c.w.Slots.angle[size_t(ring)][size_t(k)], g.lineBase - 17), g.colour);
}

void PlaceGlyphs(WheelContext c, int ring) {
    if (ring < 0 || ring > 3) return;
    for (int k = 0; k <= 21; ++k) DrawGlyphLeader(c, ring, k);
    Canvas& pic = c.w.picStar;
    // The grey helper circles belong to dials with a harmonic above 1 and a hidden radix ring.
    // Transit alone gets the circle at 200; a shown directed ring gets 200 and 160, whether or not
    // transit is shown.
    if (H(c) > 1) {
        const bool r0 = engine::RingShown(c.view, 0), v0 = engine::RingShown(c.view, 2), t0 = engine::RingShown(c.view, 1);
        if (!r0 && !v0 && t0) {
            pic.CentreCircle(200, kMirrorLine);
        } else if (!r0 && v0) {
            pic.CentreCircle(200, kMirrorLine);
            pic.CentreCircle(160, kMirrorLine);
        }
    }
    // The vertex points of rings 0 to 2 are handled whichever ring was asked for, so a call for
    // ring 1 may also move glyphs 18 and 20.
    for (int r = 0; r <= 2; ++r)
        if (GlyphShown(c.view, c.w, SetO, 18 + r)) PlaceVertexPoint(c, r);
    if (ring == 2 && c.w.SecondDirectedInset > 0) DrawSecondDirectedLeaders(c);
}

// Slots run from 1 here, so slot 0 of the reflected tables is not read.
void MoveMirrorGlyphs(WheelContext c, int ring) {
    const int set = MirrorSetOfRing(ring);
    if (set < 0) return;
    const RingGeometry g = MirrorGlyphGeometry(c.w, ring);
    for (int k = 1; k <= 21; ++k) {
        const int f = c.w.MirrorSlots.factor[size_t(ring)][size_t(k)];
        // A radix reflection may not outlive its radix glyph. The flag is cleared before
        // PlaceMirrorGlyphs runs, which reads it to decide on the leader.
        if (ring == 0 && !GlyphShown(c.view, c.w, SetR, f)) SetGlyphShown(c.view, c.w, SetRM, f, false);
        if (Item* item = GlyphItem(c.w, set, f))
            CentreItem(*item, WheelPoint(c.w.MirrorSlots.angle[size_t(ring)][size_t(k)], g.glyphCentre), 1, 0);
    }
    PlaceMirrorGlyphs(c, ring);
}

void PlaceMirrorGlyphs(WheelContext c, int ring) {
    if (ring < 0 || ring > 2) return;
    if (c.w.WheelRotation == 1) return;
    // One glyph stands for its whole reflected ring: factor 3 for radix, factor 1 for transit and
    // directed. If it is hidden, no leader of that ring is drawn, even where other reflected
    // glyphs are shown.
    if (ring == 0 && !GlyphShown(c.view, c.w, SetRM, 3)) return;
    if (ring == 1 && !GlyphShown(c.view, c.w, SetTM, 1)) return;
    if (ring == 2 && !GlyphShown(c.view, c.w, SetVM, 1)) return;
    const RingGeometry g = MirrorGlyphGeometry(c.w, ring);
    Canvas& pic = c.w.picStar;
    // The canvas is shared, so a dotted mode left on by other drawing would carry over into these
    // strokes. It stays off afterwards.
    pic.dotted = false;
    for (int k = 1; k <= 21; ++k) {
        const int f = c.w.MirrorSlots.factor[size_t(ring)][size_t(k)];
        bool pass = false;
        if (ring == 0) pass = GlyphShown(c.view, c.w, SetRM, f) && GlyphShown(c.view, c.w, SetR, f);
        if (ring == 1) pass = GlyphShown(c.view, c.w, SetTM, f);
        if (ring == 2) {
            if (c.w.ArcDialActive) SetGlyphShown(c.view, c.w, SetVM, f, false);
            pass = GlyphShown(c.view, c.w, SetVM, f);
        }
        // MirrorDialAngles is indexed directly below, without the checks DialAngleCell makes, so
        // the factor has to be validated here.
        if (!pass || !engine::ValidFactor(f)) continue;
        const double truth = c.chart.MirrorDialAngles[size_t(ring)][size_t(f)] / 3600.0;
        pic.Radial(truth, g.lineBase - 30, g.lineBase - 25, g.colour);
        pic.Line(WheelPoint(truth, g.lineBase - 25),
                 WheelPoint(c.w.MirrorSlots.angle[size_t(ring)][size_t(k)], g.lineBase - 10), g.colour);
    }
}

// Centres the ring 3 glyphs at a fixed 104, whatever RingGlyphGeometry gives for that ring.
void MoveSecondDirectedLabels(WheelContext c) {
    for (int k = 0; k <= 21; ++k) {
        if (Item* item = GlyphItem(c.w, SetV2, c.w.Slots.factor[3][size_t(k)]))
            CentreItem(*item, WheelPoint(c.w.Slots.angle[3][size_t(k)], 104), 1, 0);
    }
}

// Marks the true angle with three short strokes, around radii 200, 160 and 117, so a
// second-directed factor can be read against the inner ring circles. The leader then runs inwards
// from 116 to the slot angle at 110, just outside the label centred at 104.
void DrawSecondDirectedLeaders(WheelContext c) {
    Canvas& pic = c.w.picStar;
    for (int k = 0; k <= 21; ++k) {
        const int f = c.w.Slots.factor[3][size_t(k)];
        if (!GlyphShown(c.view, c.w, SetV2, f)) continue;
        const double a = DialAngleCell(c.chart, 3, f) / 3600.0;
        pic.Radial(a, 195, 202, colour::DarkGrey);
        pic.Radial(a, 157, 163, colour::DarkGrey);
        pic.Radial(a, 120, 115, colour::DarkGrey);
        pic.Line(WheelPoint(a, 116), WheelPoint(c.w.Slots.angle[3][size_t(k)], 110), colour::DarkGrey);
    }
}

QString AyanamsaPointLabel(int ring) {
    static const char* const rings[3] = {"r", "t", "v"};
    return ring >= 0 && ring <= 2 ? QStringLiteral("AY") + QLatin1String(rings[ring]) : QString();
}

// Returns arc-seconds not yet on the dial, unlike DialAngleCell, so the harmonic must still be
// applied. A ring outside 0..2 gives 0.
Angle VertexGlyphPosition(const engine::ChartState& chart, int ring) {
    if (ring < 0 || ring > 2) return 0;
    return chart.DefaultAries == 1 ? chart.AyanamsaPoints[size_t(ring)] : chart.LocalAxes[size_t(ring)][5];
}

// SetO is shared between several kinds of point, and rings 0 to 2 own its entries 18 to 20. The
// radii are fixed by ring, and LastPointRadius is not touched because MovePoint is not used. On
// ring 1 the ray runs from 200 to 223 and the glyph is centred at 232.
void PlaceVertexPoint(WheelContext c, int ring) {
    if (ring < 0 || ring > 2) return;
    const int index = 18 + ring;
    if (!GlyphShown(c.view, c.w, SetO, index)) return;
    const Angle position = VertexGlyphPosition(c.chart, ring);
    const double off = c.w.RingRadiusOffset;
    const double centre[3] = {152 + off, 232, 192};
    const double inner[3] = {120 + off, 200, 160};
    const double outer[3] = {143 + off, 223, 183};
    const int r = index - 18;
    const double a = DialAngleDeg(position, H(c));
    CentreItem(*GlyphItem(c.w, SetO, index), WheelPoint(a, centre[r]));
    c.w.picStar.Radial(a, inner[r], outer[r], colour::Magenta);
}

void DrawRingLeaders(WheelContext c, int ring) {
    if (ring != 1 && ring != 2) return;
    // The strokes are eight units long: 159 to 167 for ring 1 and 119 to 127 for ring 2. They mark
    // the true angle and have no link to the slot.
    const double R = ring == 1 ? 199 : 159;
    const Rgb col = ring == 1 ? kTransitLine : kDirectedLine;
    for (int k = 0; k <= 21; ++k) {
        const int f = c.w.Slots.factor[size_t(ring)][size_t(k)];
        if (!GlyphShown(c.view, c.w, SetV, f)) continue;
        c.w.picStar.Radial(DialAngleCell(c.chart, ring, f) / 3600.0, R - 40, R - 32, col);
    }
}

// The leader ends at the glyph's centre as computed from its present left, top and size, so the
// glyph must be moved before this is called.
void DrawLeaderLine(WheelContext c, int ring, const Item& glyph, Angle position) {
    if (ring < 0 || ring > 2) return;
    const double base[3] = {150, 230, 190};
    const Rgb col[3] = {kRadixLine, kTransitLine, kDirectedLine};
    const double R = base[ring];
    const double a = DialAngleDeg(position, H(c));
    c.w.picStar.Radial(a, R - 30, R - 25, col[ring]);
    const Pt centre{engine::RoundHalfEvenToDouble(glyph.left + glyph.width / 2),
                    engine::RoundHalfEvenToDouble(glyph.top + glyph.height / 2)};
    c.w.picStar.Line(WheelPoint(a, R - 25), centre, col[ring]);
}

void RedrawAllGlyphRings(WheelContext c) {
    // Ring 3 needs no pass of its own, because PlaceGlyphs draws the second-directed leaders along
    // with ring 2.
    for (int ring = 0; ring <= 2; ++ring) {
        PlaceGlyphs(c, ring);
        PlaceMirrorGlyphs(c, ring);
    }
}

// ---------------------------------------------------------------- point glyphs

void PlaceFormulaPointR(WheelContext c, int kind, Angle position, int i) {
    // Only kind 0 follows RingRadiusOffset; kinds 1 and 2 have fixed radii.
    const double r = KindRadius(c.w, kind, {125.0 + c.w.RingRadiusOffset, 205, 165});
    ShowAndMove(c, SetUra, i, r, position);
}

void PlaceFormulaPointT(WheelContext c, int kind, Angle position, int i) {
    const double r = KindRadius(c.w, kind, {205, 285, 245, 200, 200});
    if (!GlyphItem(c.w, SetUraT, i)) return;
    // A daily arc under one arc-minute has nothing to show.
    SetGlyphShown(c.view, c.w, SetUraT, i, !(i == 3 && position / 60 == 0));
    // Glyph 3 is moved even when it was just hidden, so its place and LastPointRadius stay
    // current. At 59 arc-seconds it is hidden, at 60 it is shown.
    MovePoint(c, SetUraT, i, r, position);
}

void PlaceFormulaPointV(WheelContext c, int kind, Angle position, int i) {
    const double r = KindRadius(c.w, kind, {166, 246, 206});
    if (!GlyphItem(c.w, SetUraV, i)) return;
    ShowAndMove(c, SetUraV, i, r, position);
    // The second-directed twin exists for kind 0 and results 0 to 2; this test also keeps the
    // index within SecondDirectedFormulaPos.
    if (kind != 0 || i < 0 || i > 2) return;
    if (c.w.SecondDirectedInset != 0) SetGlyphShown(c.view, c.w, SetUraV2, i, true);
    // Takes twice the directed ring's factor 0 position off the point. Adding two full circles
    // (2592000) keeps the dividend from going negative for positions within one circle: 36000 with
    // a factor 0 of 108000 gives 2412000, which reduces to 1116000, or 310 degrees.
    const int64_t second =
        (int64_t(position) - 2 * int64_t(c.chart.ChartPositions[2][0]) + 2592000) % 1296000;
    c.w.SecondDirectedFormulaPos[size_t(i)] = Angle(second);
    // The twin's place is stored and moved even with a zero inset; only its showing depends on the
    // inset. If the twin has an item, LastPointRadius ends at 112, not at the radius of the main
    // point.
    MovePoint(c, SetUraV2, i, 112, Angle(second));
}

void PlaceFormulaPointVR(WheelContext c, int kind, Angle position, int i) {
    const double r = KindRadius(c.w, kind, {154, 194, 159});
    ShowAndMove(c, SetUraVR, i, r, position);
}

void PlaceMirrorFormulaPoint(WheelContext c, int ring, Angle position, int i) {
    const double off = c.w.RingRadiusOffset;
    if (ring == 0) ShowAndMove(c, SetUraM, i, 125 + off, position);
    if (ring == 1) ShowAndMove(c, SetUraTM, i, 205, position);
    if (ring == 2) ShowAndMove(c, SetUraVM, i, 165, position);
}

void PlaceManualPoint(WheelContext c, Angle position) {
    const int kind = c.w.FormulaKind;
    // The kind comes from the wheel state, not from the caller. Kinds other than 0, 1 and 4 share
    // the radius 160.
    const double r = kind == 0 ? 120.0 + c.w.RingRadiusOffset : kind == 1 ? 200.0 : kind == 4 ? 124.0 : 160.0;
    ShowAndMove(c, SetManual, 0, r, position);
}

void PlaceUserPoint(WheelContext c, Angle position, int i) {
    if (i < 0 || i > 8) return;
    const int ring = c.w.UserPointRings[size_t(i)];
    // Here ring value 1 means radius 160 and higher values 200, whereas PlaceSpecialPoint puts
    // ring 1 on the outer radius. The two numberings must not be mixed.
    const double r = ring == 0 ? 120.0 + c.w.RingRadiusOffset : ring == 1 ? 160.0 : 200.0;
    // With the layer off, the glyph still moves but its visibility is left as it was.
    if (c.w.UserPointLayer) SetGlyphShown(c.view, c.w, SetO, i, true);
    MovePoint(c, SetO, i, r, position);
}

void PlaceLocalAxisPoint(WheelContext c, Angle position, int index) {
    if (index < 10 || index > 17) return;
    // Indices 10 to 13 go on the inner radius, which follows the offset, and 14 to 17 on 207.
    MovePoint(c, SetO, index, index < 14 ? 112.0 + c.w.RingRadiusOffset : 207.0, position);
}

void PlaceSpecialPoint(WheelContext c, int i, Angle position, int ring) {
    Item* item = GlyphItem(c.w, SetSpacial, i);
    if (!item) return;
    // The colour doubles as the record of the ring, which FormulaStarRing reads back.
    item->colour = ring == 0 ? kStarRadix : ring == 1 ? kStarTransit : kStarDirected;
    MovePoint(c, SetSpacial, i, ring == 0 ? 124.0 + c.w.RingRadiusOffset : ring == 1 ? 204.0 : 164.0, position);
}

void PlaceSpecialStarLabel(WheelContext c, Angle position, int i) {
    if (i < 0 || i > 8) return;
    // Position 0 means there is no label to show, so the glyph is hidden and not moved.
    if (position == 0) {
        SetGlyphShown(c.view, c.w, SetStarLabel, i, false);
        return;
    }
    const int ring = c.w.SpecialPointRings[size_t(i)];
    ShowAndMove(c, SetStarLabel, i, ring == 0 ? 118.0 + c.w.RingRadiusOffset : ring == 1 ? 158.0 : 198.0,
                position);
}

void PlaceFreestylePoint(WheelContext c, int ring, Angle position, int i) {
    if (i < 0 || i > 17 || !GlyphShown(c.view, c.w, SetFreestyle, i)) return;
    const double off = c.w.RingRadiusOffset;
    double r = KindRadius(c.w, ring, {112 + off, 195, 155});
    // Ring value 9 selects a radius stored per point. A stored 150 is used as it is, 10 or less
    // falls back to 112 plus the offset, and anything above 240 becomes 205.
    if (ring == 9) {
        const int stored = c.w.FreestyleRadius[size_t(i)];
        r = stored <= 10 ? 112 + off : stored > 240 ? 205 : stored;
    }
    MovePoint(c, SetFreestyle, i, r, position);
}

void PlaceAnalysisMarker(WheelContext c, Angle position) { ShowAndMove(c, SetAnalysis, 0, 160, position); }

void HideFormulaPoints(WheelContext c, int set, bool formulaBoxVisible) {
    auto hide = [&](int s, int n) {
        for (int k = 0; k < n; ++k) SetGlyphShown(c.view, c.w, s, k, false);
    };
    switch (set) {
    case 0: hide(SetUra, 3); hide(SetUraM, 2); break;
    case 1: hide(SetUraV, 3); hide(SetUraVM, 2); break;
    case 2: hide(SetUraVR, 3); break;
    case 3: hide(SetUraT, 3); hide(SetUraTM, 2); break;
    // An unknown set hides no formula glyphs, but the manual point and the analysis marker below
    // are still dealt with.
    default: break;
    }
    if (!formulaBoxVisible) SetGlyphShown(c.view, c.w, SetManual, 0, false);
    SetGlyphShown(c.view, c.w, SetAnalysis, 0, false);
}

namespace {
// The bound `to` is inclusive and is cut at the array's size, so a range may be longer than the
// flags it clears.
template <size_t N>
void HideFlags(std::array<bool, N>& flags, int from, int to) {
    for (int i = from; i <= to && i < int(N); ++i) flags[size_t(i)] = false;
}

void HideSet(WheelContext c, int set, int from, int to) {
    for (int i = from; i <= to; ++i) SetGlyphShown(c.view, c.w, set, i, false);
}

// The result glyphs of the composers and their text labels.
void HideResultGlyphs(WheelContext c, bool secondDirected) {
    for (int set : {SetUra, SetUraV, SetUraT, SetUraVR}) HideSet(c, set, 0, 2);
    if (secondDirected) HideSet(c, SetUraV2, 0, 2);
    HideFlags(c.view.lblShowStarUraR, 0, 2);
    HideFlags(c.view.lblShowStarUraT, 0, 2);
    HideFlags(c.view.lblShowStarUraV, 0, 2);
}

// The reflected formula glyphs and the cross-ring labels, k = 0 and 1.
void HideReflectedFormulaGlyphs(WheelContext c) {
    for (int set : {SetUraM, SetUraVM, SetUraTM}) HideSet(c, set, 0, 1);
    HideFlags(c.view.lblShowStarUraVR, 0, 1);
}
}  // namespace

void HideFormulaGlyphs(WheelContext c, FormulaResetOwners* owners) {
    // Without owners, a local object whose hooks do nothing takes their place, so the steps below
    // need no null checks.
    FormulaResetOwners none;
    FormulaResetOwners& o = owners ? *owners : none;
    c.view.lblShowStarManual = false;
    HideReflectedFormulaGlyphs(c);
    o.ClearPressSources();
    // The second-directed labels stay: only the full reset hides them.
    HideResultGlyphs(c, false);
    o.ClearFactorRows();
}

void ResetFormulaPoints(WheelContext c, FormulaResetOwners* owners) {
    FormulaResetOwners none;
    FormulaResetOwners& o = owners ? *owners : none;
    c.view.lblShowStarManual = false;
    HideFlags(c.view.lblShowStarAnalysis, 0, 27);
    HideSet(c, SetNewmoon, 0, 12);
    HideReflectedFormulaGlyphs(c);
    o.ClearPressSources();
    if (c.w.FocusPoint[1] > 2) o.RefocusRadixAries();
    HideResultGlyphs(c, true);
    o.ClearFactorRows();
    // The composer state is zeroed after the factor rows are cleared and before the radix point is
    // composed again, so the two hooks that follow start from the reset state.
    c.view.ComposerState = 0;
    o.ShowRadixFormulaPoint();
    o.ClickHouseWorldAxis();
    // Re-composing the radix point may have shown result glyphs again.
    for (int set : {SetUra, SetUraV, SetUraV2, SetUraT, SetUraVR}) HideSet(c, set, 0, 2);
    HideSet(c, SetSpacial, 0, 7);
}

int FormulaStarRing(Rgb colour) {
    if (colour == kStarRadix) return 0;
    if (colour == kStarTransit) return 1;
    if (colour == kStarDirected) return 2;
    return -1;
}

}  // namespace wheel
