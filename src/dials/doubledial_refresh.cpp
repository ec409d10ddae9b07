#include "dials/doubledial_refresh.h"

#include "dials/busyguard.h"
#include "dials/doubledial_aspects.h"
#include "dials/doubledial_glyphlegs.h"
#include "dials/doubledial_markers.h"
#include "dials/doubledial_points.h"
#include "engine/angles.h"

namespace dials::doubledial {

namespace {

using wheel::FromColourNumber;
using wheel::Rgb;

int Round(double x) { return engine::RoundHalfEven(x); }

// ---- The colour scheme (colour numbers: red in the low byte) --------------------

constexpr int32_t kBlack = 0;
constexpr int32_t kRed = 249;
constexpr int32_t kDarkRed = 206;
constexpr int32_t kBlue = 16711680;
constexpr int32_t kGreen = 32768;
constexpr int32_t kSilver = 12632256;
constexpr int32_t kGrey128 = 8421504;
constexpr int32_t kGrey64 = 4210752;
constexpr int32_t kLightGrey = 14737632;
constexpr int32_t kOrange = 5483007;
constexpr int32_t kBrightGreen = 49152;
constexpr int32_t kPink = 16744703;
constexpr int32_t kBrown = 136 + 68 * 256;          // RGB 136, 68, 0
constexpr int32_t kTmOrange = 4752639;              // imgStarTM under option 9
constexpr int32_t kRing360 = 13738915;
constexpr int32_t kUserPoint = 8388863;

// Aspect chords by AspectAngleTable index.
constexpr std::array<int32_t, 22> kAspectChordColours = {
    kGreen, kBlue, kBlack, kBlue, kRed, kBlue, kBlack, kBlue, kGreen, kSilver, kOrange,
    kBrightGreen, kGreen, kOrange, kOrange, kGreen, kBrightGreen, kOrange, kPink, kPink, kPink, kPink,
};

// One ring array's glyph colour under "จุดดำแดง" (option 9) and otherwise; the
// otherwise column of imgStarV turns black under "ขาว" (option 13).
struct GlyphColourRow {
    int ring;
    int32_t dotted, plain;
};
constexpr GlyphColourRow kGlyphColours[] = {
    {1, kBlack, kBlack},         {2, kBlack, kDarkRed},       {0, kRed, kColourArcGrey},
    {3, kRed, kColourArcGrey},   {11, kBlack, kDarkRed},      {12, kRed, kGrey128},
    {10, kTmOrange, kColourArcGrey}, {4, kColourArcGreen, kColourArcGrey}, {5, kBrown, kBrown},
    {9, kBlue, kBlue},           {13, kRing360, kRing360},
};

// The glyph colour of a ring's array: rings 3, 4 and 10 take the colour their
// options last set (the record's single source for them), the others the scheme's.
Rgb GlyphColour(const DoubleDialRecord& d, int ring) {
    switch (ring) {
    case 3: return FromColourNumber(d.imgStarV2Colour);
    case 4: return FromColourNumber(d.imgStarVMColour);
    case 10: return FromColourNumber(d.imgStarTMColour);
    default: return d.colours.RingGlyphColours[size_t(ring)];
    }
}

bool ValidSize(int k) { return k >= 0 && k < kSizeCount; }

// ---- Drawing helpers -------------------------------------------------------------

// A band: one circle stroked with a pen as wide as the band at its middle radius,
// from boundary r outwards.
void Band(wheel::Canvas& c, double r, double width, Rgb colour) {
    c.Pen(Round(width));
    c.CentreCircle(r + width / 2, colour);
    c.Pen(1);
}

PointerFrame PointerFrameOf(const DoubleDialRecord& d) {
    const auto& r = d.layout.DialRingRadius;
    const auto& cc = d.CheckCircle;
    PointerFrame f;
    f.headRadius = r[0];
    f.ringWidth = d.layout.DialLayout[1];
    f.reach1 = r[1];
    f.reach5 = r[5];
    f.reach7 = r[7];
    f.inner360 = r[9];
    f.arcRings = cc[2];
    f.otherChart = cc[5];
    f.secondOrbs = cc[13];
    f.ring360 = cc[14];
    f.ring360Inner = cc[15];
    f.pointer = d.colours.PointerColour;
    f.orbLine = d.colours.AxisLineColours;
    return f;
}

// ---- Glyph rings -----------------------------------------------------------------

void SpreadRing(DoubleDialRecord& d, int ring) {
    LayoutRingGlyphs(ring, d.RingAngles[size_t(ring)], d.LastFactor, d.layout.LayoutHeight, d.CheckCircle,
                     d.AxisType, d.spreads[size_t(ring)]);
}

void CopySpread(DoubleDialRecord& d, int ring) {
    const int base = CopyBaseRing(ring, d.CheckCircle);
    if (base < 0) return;
    CopyRingSpread(d.spreads[size_t(base)], d.RingAngles[size_t(ring)][0], d.RingAngles[size_t(base)][0],
                   d.LastFactor, d.AxisType, d.spreads[size_t(ring)]);
}

// Shows and moves the labels of one ring to their spread slots: the label of the
// slot's factor centred one pixel right of the slot's point.
void PlaceRing(DoubleDialRecord& d, int ring) {
    std::array<int, kFactors> hidden{};
    if (ring < kGlyphRingCount)
        for (int i = 0; i < kFactors; ++i) hidden[size_t(i)] = d.GlyphHidden[size_t(ring)][size_t(i)] ? 1 : 0;
    std::array<GlyphPlace, kFactors> places{};
    const int n = PlaceRingGlyphs(ring, d.spreads[size_t(ring)], d.LastFactor, hidden, d.layout, d.CheckCircle[8],
                                  int(d.fit.DialSide), places);
    const Rgb colour = GlyphColour(d, ring);
    d.colours.RingGlyphColours[size_t(ring)] = colour;
    const double points = d.layout.fonts.ring[size_t(ring)];
    for (int j = 0; j < n; ++j) {
        const GlyphPlace& p = places[size_t(j)];
        if (p.factor < 0 || p.factor >= kFactors) continue;
        DialLabel& g = d.glyphs[size_t(ring)][size_t(p.factor)];
        g.text = d.RingGlyphTexts[size_t(p.factor)];
        g.face = DialLabel::Face::Glyph;
        g.anchor = DialLabel::Anchor::Centre;
        g.x = p.x + 1;
        g.y = p.y;
        g.points = points;
        g.colour = colour;
        g.visible = p.show;
    }
    DrawGlyphLegs(d, ring);
}

void HideRingGlyphs(DoubleDialRecord& d) {
    for (auto& ring : d.glyphs)
        for (DialLabel& g : ring) g.visible = false;
    d.LineLegShown = {};
    d.ShapeCircleShown = {};
}

// Step 18: the progressed points and local axes on their marker rings.
void PlaceProPoints(DoubleDialRecord& d) {
    for (int r : {1, 2, 3, 4, 7, 8})
        if (d.ProPointVisible[size_t(r)]) PlaceProPoint(d, 5, d.ProPointPositions[size_t(r)], r);
    for (int r : {5, 6})
        if (d.ProPointVisible[size_t(r)]) PlaceProPoint(d, 4, d.ProPointPositions[size_t(r)], r);
    if (!d.LocalAxesShown) {
        for (int r = 5; r <= 8; ++r) d.ProPointVisible[size_t(r)] = false;
    } else {
        // The outer chart's place on marker ring 4, the other chart's on ring 5 while shown.
        const int outer = d.OuterChart == 1 ? 7 : 5;
        const int other = d.OuterChart == 1 ? 5 : 7;
        for (int r : {outer, outer + 1}) {
            d.ProPointVisible[size_t(r)] = true;
            PlaceProPoint(d, 4, d.ProPointPositions[size_t(r)], r);
        }
        for (int r : {other, other + 1}) {
            d.ProPointVisible[size_t(r)] = d.CheckCircle[5];
            if (d.CheckCircle[5]) PlaceProPoint(d, 5, d.ProPointPositions[size_t(r)], r);
        }
    }
    for (int r = 1; r <= 8; ++r) d.imgStarPro[size_t(r)].visible = d.ProPointVisible[size_t(r)];
}

}  // namespace

void OpenDoubleDial(DoubleDialRecord& d) {
    d.DialReady = false;
    d.fit.RefitPending = false;
    d.LastFactor = 21;
    d.ReplayKey = 0;
    // Decided: natal outside, the hypothetical planets shown, no option ticked.
    d.OptStarType = {true, false};
    d.OuterChart = 0;
    d.CheckActiveStar = true;
    d.CheckCircle = {};
    InitDialTables(d);
    d.DialArc = 0;
    for (int r = 1; r <= 8; ++r) {
        DialLabel& p = d.imgStarPro[size_t(r)];
        p.text = d.ProPointLabels[size_t(r)];
        p.face = DialLabel::Face::Text;
        p.visible = false;
    }
    SetDialColours(d);
}

void SetDialColours(DoubleDialRecord& d) {
    const bool dotted = d.CheckCircle[9];   // "จุดดำแดง"
    const bool white = d.CheckCircle[13];   // "ขาว"
    DialColours& c = d.colours;

    c.BandColours = {};
    c.BandColours[0] = FromColourNumber(dotted ? 15793642 : 16773886);
    c.BandColours[4] = FromColourNumber(16775660);
    c.BandColours[5] = FromColourNumber(15269887);

    c.AxisLineColours = {FromColourNumber(white ? kSilver : kLightGrey), FromColourNumber(kLightGrey)};
    const int32_t chart = white ? kGrey128 : (dotted ? 9882530 : 11249086);
    c.CircleColours = {};
    c.CircleColours[0] = FromColourNumber(chart);
    c.CircleColours[1] = FromColourNumber(white ? kGrey128 : kSilver);
    c.CircleColours[2] = FromColourNumber(chart);
    c.CircleColours[3] = FromColourNumber(12572159);
    c.CircleColours[4] = FromColourNumber(15718836);
    c.CircleColours[6] = c.AxisLineColours[0];
    c.PointerColour = FromColourNumber(kBlue);
    for (size_t k = 0; k < kAspectChordColours.size(); ++k)
        c.AspectChordColours[k] = FromColourNumber(kAspectChordColours[k]);

    c.RingGlyphColours = {};
    for (const GlyphColourRow& row : kGlyphColours) {
        int32_t n = dotted ? row.dotted : row.plain;
        if (row.ring == 2 && !dotted && white) n = kBlack;
        c.RingGlyphColours[size_t(row.ring)] = FromColourNumber(n);
    }
    // The arrays options 4, 6 and 7 recolour take the scheme's colour until the next click.
    d.imgStarV2Colour = dotted ? kRed : kColourArcGrey;
    d.imgStarVMColour = dotted ? kColourArcGreen : kColourArcGrey;
    d.imgStarTMColour = dotted ? kTmOrange : kColourArcGrey;
    for (int ring : {3, 4, 10}) c.RingGlyphColours[size_t(ring)] = GlyphColour(d, ring);
    c.UserPointColour = FromColourNumber(kUserPoint);
    c.Background = wheel::colour::White;
}

void LayoutDialRings(DoubleDialRecord& d) {
    // The selected size, so a size changed since the last load already counts.
    const double harmonic = ValidSize(d.cboHarmonic) ? kDialSizes[size_t(d.cboHarmonic)].harmonic : d.HarmonicFactor;
    d.layout = ComputeRingLayout(d.fit.DialSide, d.fit.DialSide, d.CheckCircle, harmonic);
}

void DrawDialBackground(DoubleDialRecord& d) {
    const auto& cc = d.CheckCircle;
    const auto& r = d.layout.DialRingRadius;
    const auto& widths = d.layout.DialLayout;
    const double w = widths[1];
    const DialColours& c = d.colours;
    wheel::Canvas& canvas = d.canvas;
    canvas.side = d.fit.DialSide;

    // 1. Outside the arc rings.
    if (cc[2] || cc[8] || cc[10]) Band(canvas, r[5], w + widths[4], c.BandColours[5]);
    // 2. The arc zone.
    if (cc[1] || cc[2] || cc[5]) {
        if (!cc[13]) Band(canvas, r[4], w + widths[3], c.BandColours[4]);
        if (cc[2] || cc[5]) canvas.CentreCircle(r[5], c.CircleColours[4]);
    }
    // 3, 4. The chart rings' band and circles; "ขาว" draws no band and grey circles.
    if (!cc[13]) Band(canvas, r[0], w + widths[2], c.BandColours[0]);
    const Rgb circles = cc[13] ? FromColourNumber(kGrey64) : c.CircleColours[0];
    canvas.CentreCircle(r[0], circles);
    canvas.CentreCircle(r[1], circles);
    // 5. The 360-degree ring with its scale, or with its factors' aspects instead.
    if (cc[14]) {
        canvas.CentreCircle(r[9], FromColourNumber(kSilver));
        if (cc[15]) DrawRingAspects(d, 13, d.LastFactor, 13, 2);
        else DrawScaleRing(canvas, 0, r[9], c.CircleColours[6], 1);
    }
    // 6, 7, 9. The texts; the window stands them along the picture's bottom edge.
    d.lblHarmonicText = HarmonicLabelText(d);
    d.Caption = DialCaption(d);
    d.lblAgeVisible = cc[2] || cc[5];
}

void RefreshDial(DoubleDialRecord& d, const engine::ChartState& chart, const engine::ChartView& view,
                 const DialSource* more) {
    if (!d.DialReady || d.RefreshBusy) return;
    const BusyGuard busy(d.RefreshBusy);
    const auto& cc = d.CheckCircle;
    const auto& slot = d.layout.DialRingRadius;
    const DialColours& colours = d.colours;

    // 1. The instance digit is the window's: it sets InstanceDigit when it opens.
    d.TextEntryActive = false;
    d.canvas.side = d.fit.DialSide;
    d.canvas.Clear();
    d.OrbWindows.Clear();

    // 2. The ring-13 aspects of the background read the options of this redraw.
    LoadDialData(d, chart, view);
    TakeAspectOrbOptions(d, chart);
    DrawDialBackground(d);
    const double h = d.HarmonicFactor;

    // 3. The outer chart and its reflection, with the rings that follow them.
    SpreadRing(d, 0);
    SpreadRing(d, 1);
    CopySpread(d, 2);
    CopySpread(d, 3);

    // 4.
    HideRingGlyphs(d);

    // 5-7.
    if (cc[0]) PlaceRing(d, 0);
    if (cc[3]) PlaceRing(d, 3);
    DrawDialTicks(d.canvas, h, d.PointerDegrees, slot[1], colours.CircleColours[0]);
    PlaceRing(d, 1);
    PlaceRing(d, 2);

    // 8. The undivided ring.
    if (cc[14]) {
        SpreadRing(d, 13);
        PlaceRing(d, 13);
    }

    // 9. The directed rings.
    if (cc[2] && !cc[8] && !cc[10]) {
        SpreadRing(d, 6);
        SpreadRing(d, 7);
        CopySpread(d, 4);
        CopySpread(d, 5);
        DrawDialTicks(d.canvas, h, d.PointerDegrees, slot[5], colours.CircleColours[4]);
        PlaceRing(d, 5);
        if (cc[12] || cc[4]) PlaceRing(d, 4);
    }

    // 10. The manual-arc rings.
    if (cc[8] || cc[10]) DrawDialTicks(d.canvas, h, d.PointerDegrees, slot[5], colours.CircleColours[4]);
    if (cc[8]) {
        CopySpread(d, 11);
        PlaceRing(d, 11);
    }
    if (cc[10]) {
        CopySpread(d, 12);
        PlaceRing(d, 12);
    }

    // 11. The other chart, now outermost.
    if (cc[5]) {
        SpreadRing(d, 8);
        SpreadRing(d, 9);
        CopySpread(d, 10);
        DrawDialTicks(d.canvas, h, d.PointerDegrees, cc[2] ? slot[7] : slot[5], colours.CircleColours[3]);
        PlaceRing(d, 9);
        if (cc[11]) PlaceRing(d, 10);
    }
    const QString age = AgeLabelText(d);
    if (!age.isEmpty()) d.lblAgeText = age;

    // 12, 13. The arc readout; with no arc ring shown the label keeps its text.
    const QString arc = SolarArcReadout(d);
    if (!arc.isEmpty()) d.lblSolarArcText = arc;

    // 14, 15. Face and pointer, at the double-clicked glyph while one holds them.
    const double angle = d.TempPointerActive ? d.TempPointerDegrees : d.PointerDegrees;
    DrawDialFace(d.canvas, d.lblHouse, h, angle, slot[2], colours.CircleColours[2], d.layout.fonts.lblHouse);
    DrawPointer(d.canvas, h, angle, PointerFrameOf(d));
    d.lblCheckCircleText = PointerInSpanText(d);

    // 16. The picture markers of the rings shown, recomputed and placed.
    RefreshMarkers(d);

    // 17. The user points. The evaluations read the options the window gave the record
    // (TakeUserPointFormulas).
    DialSource src = more ? *more : DialSource{};
    src.chart = &chart;
    src.view = &view;
    const PointEval eval = DialPointEval(d, src);
    RefreshUserPoints(d, eval);

    // 18.
    PlaceProPoints(d);

    // 19.
    RefreshStandingPoints(d, eval);
}

void PlaceProPoint(DoubleDialRecord& d, int set, Angle longitude, int index) {
    if ((set != 4 && set != 5) || index < 1 || index > 8) return;
    PlaceMarker(d, set, longitude, index);
}

void RedrawDialFast(DoubleDialRecord& d) {
    if (!d.DialReady || d.RefreshBusy) return;
    const BusyGuard busy(d.RefreshBusy);
    const auto& cc = d.CheckCircle;
    const auto& slot = d.layout.DialRingRadius;
    const double h = d.HarmonicFactor;
    const Rgb ticks = d.colours.CircleColours[3];

    d.canvas.side = d.fit.DialSide;
    d.canvas.Clear();
    d.OrbWindows.Clear();
    DrawDialBackground(d);
    // The legs stand where the last full redraw put the glyphs, of the rings it showed.
    if (cc[0]) DrawGlyphLegs(d, 0);
    if (cc[3]) DrawGlyphLegs(d, 3);
    DrawGlyphLegs(d, 1);
    DrawGlyphLegs(d, 2);
    DrawDialFace(d.canvas, d.lblHouse, h, d.LiveDialAngle, slot[2], d.colours.CircleColours[2],
                 d.layout.fonts.lblHouse);
    // The tick rings stand unturned while the dial follows the mouse.
    if (cc[2] && !cc[8] && !cc[10]) {
        DrawDialTicks(d.canvas, h, 0, slot[5], ticks);
        DrawGlyphLegs(d, 5);
        if (cc[12] || cc[4]) DrawGlyphLegs(d, 4);
    }
    if (cc[8]) DrawGlyphLegs(d, 11);
    if (cc[10]) DrawGlyphLegs(d, 12);
    if (cc[5]) {
        DrawDialTicks(d.canvas, h, 0, cc[2] ? slot[7] : slot[5], ticks);
        DrawGlyphLegs(d, 9);
        if (cc[11]) DrawGlyphLegs(d, 10);
    }
    DrawPointer(d.canvas, h, d.LiveDialAngle, PointerFrameOf(d));
    d.lblCheckCircleText = AngleInSpanText(d, d.LiveDialAngle);
}

}  // namespace dials::doubledial
