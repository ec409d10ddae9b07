#include "dials/refresh.h"

#include "dials/busyguard.h"
#include "dials/dialmodes.h"
#include "dials/extrapoints.h"
#include "dials/geometry.h"
#include "dials/markers.h"
#include "dials/points.h"
#include "dials/positions.h"
#include "dials/ringaspects.h"
#include "dials/scales.h"
#include "dials/sectors.h"
#include "dials/spread.h"
#include "engine/chartview.h"
#include "engine/nametables.h"
#include "engine/texts.h"

namespace dials {

namespace {

// Step 7g: every glyph, scale number and progressed point hidden before the rings
// that are shown place theirs again.
void HideRingLabels(HarmonicDialState& s) {
    for (auto& ring : s.glyphs)
        for (DialLabel& g : ring) g.visible = false;
    for (DialLabel& l : s.lblScale) l.visible = false;
    for (int k = 1; k <= 4; ++k) s.imgStarPro[size_t(k)].visible = false;
    s.LineLegShown = {false, false};
}

// Steps 7j to 7m for one chart ring: its glyphs on their circle, its graduation on
// its band and the legs from each glyph to its true place.
void DrawRing(HarmonicDialState& s, int chartRing) {
    const int check = CheckIndexOfRing(chartRing);
    ComputeGlyphRadius(s, chartRing);
    DrawScaleTicks(s, s.PointerDegrees, s.DialRingRadius[size_t(check)], check);
    DrawGlyphLegs(s, chartRing);
}

bool TransitGlyphsGone(const HarmonicDialState& s) {
    return !s.glyphs[1][1].visible && !s.glyphs[1][2].visible && !s.glyphs[1][3].visible;
}

}  // namespace

void OpenHarmonicDial(HarmonicDialState& s, const DialSource& src) {
    if (!src.chart || !src.view) return;
    const engine::ChartState& chart = *src.chart;

    s.DialReady = true;
    s.RefitPending = false;
    s.WorldHouses = false;
    s.LastFactor = 21;
    s.ReplayKey = 0;
    s.lblLastAngle.text = QStringLiteral("0:00");   // the pointer's caption before any pick
    for (int a = 18; a <= 21; ++a) s.AspectSwitchedOff[size_t(a)] = 1;

    InitHarmonicTable(s);
    // The extra points show their names.
    for (int k = 1; k <= 8; ++k) {
        s.imgStarPro[size_t(k)].text = s.ProPointLabels[size_t(k)];
        s.imgStarPro[size_t(k)].face = DialLabel::Face::Text;
    }
    // Selecting the first mode runs the mode change as a click would.
    SelectDialMode(s, src, kModeDefault, QString());

    s.InitialArc = chart.ChartPositions[2][0];

    // The rings start as designed (v2 clear; R, v1, T ticked), less what the main
    // chart does not show.
    if (chart.ChartPositions[2][0] == 0 && chart.DirectionMode != 3) s.CheckCircle[2] = false;
    if (!engine::RingShown(*src.view, 1)) s.CheckCircle[3] = false;
    if (!src.view->CheckTransit) s.CheckCircle = {false, true, false, false};
    s.RingMask = RingMaskOf(s);

    InitDialAppearance(s);
}

bool RefreshDial(HarmonicDialState& s, const DialSource& src) {
    if (!s.DialReady || s.RefreshBusy || !src.chart || !src.view) return false;
    const BusyGuard busy(s.RefreshBusy);
    s.PickCircle = {-1, -1};   // the circle goes with the picture
    const int directionMode = src.chart->DirectionMode;

    if (IsArcDialMode(s.mode)) s.ArcDialPinned = true;
    // The instance digit is the window's: it sets InstanceDigit when it opens.
    s.canvas.side = s.DialSide;
    s.canvas.Clear();
    const bool thai = s.mode == kModeThai;
    if (thai) {
        s.SavedLastFactor = s.LastFactor;
        s.LastFactor = 13;
    }

    // Steps 6 and 7. A transit-only dial whose transit glyphs 1..3 are all hidden
    // falls back to the radix ring once; it starts again from the positions, so the
    // house turn is applied to fresh angles and never twice.
    for (bool fallbackDone = false;;) {
        PrepareRingPositions(s, src);

        DrawDialHeader(s);
        LayoutRingGlyphs(s, 0);
        LayoutRingGlyphs(s, 1);
        if (directionMode > 2 && directionMode < 6) {
            LayoutRingGlyphs(s, 2);
        } else {
            OrderRingGlyphs(s, 2);
            OrderRingGlyphs(s, 3);
        }
        if ((s.mode == kModePlacidus || s.mode == kModeKoch) && s.WorldHouses)
            for (int ring = 0; ring < kDialRings; ++ring) TurnRingForHouses(s, ring);

        CheckHouseRadixClick(s);
        if (s.mode == kModeMcHouse) CalcHouseCusps(s, s.HouseFromTransit, QLatin1Char('X'));
        else if (s.mode == kModePlacidus) CalcHouseCusps(s, s.HouseFromTransit, QLatin1Char('P'));
        else if (s.mode == kModeKoch) CalcHouseCusps(s, s.HouseFromTransit, QLatin1Char('K'));

        HideRingLabels(s);
        if (directionMode > 2) s.CheckCircle[0] = false;
        DrawRingCircles(s, s.PointerDegrees);

        // The directed rings are drawn by the dial's own arc, so a locked dial keeps
        // drawing them by the arc it captured.
        const Angle arc = s.DialCharts[2][0];
        if (s.CheckCircle[1]) {
            DrawRing(s, 0);
            if (IsArcDialMode(s.mode)) DrawArcDialAspects(s, src, 0, 22, 0);
        }
        if (s.CheckCircle[3]) {
            DrawRing(s, 1);
            if (IsArcDialMode(s.mode)) DrawArcDialAspects(s, src, 1, 22, 1);
        }
        if (s.CheckCircle[2] && (arc > 0 || directionMode == 3)) {
            DrawRing(s, 2);
            for (int k = 1; k <= 4; ++k) PlaceMarker(s, 4, s.ProPointPositions[size_t(k)], k);
        }
        if (s.CheckCircle[0] && arc > 0) DrawRing(s, 3);

        if (fallbackDone || s.RingMask != QLatin1String("0001") || !TransitGlyphsGone(s)) break;
        s.CheckCircle[1] = true;
        s.RingMask = QStringLiteral("0100");
        fallbackDone = true;
        s.canvas.Clear();
    }

    if (thai) {
        s.LastFactor = s.SavedLastFactor;
        s.glyphs[0][0].visible = false;   // the Aries point has no place on the sidereal dial
    }
    DrawDialSectors(s, s.PointerDegrees);
    RecalcVisibleMarkers(s);
    for (int k = 5; k <= 8; ++k)
        if (s.imgStarPro[size_t(k)].visible) PlaceMarker(s, 5, s.ProPointPositions[size_t(k)], k);
    if (s.UserPointsShown) ShowUserPoints(s, src);
    for (int i = 0; i < kFreestyleSlots; ++i)
        if (s.imgStarFreestyle[size_t(i)].visible) RefreshFreestyleMarker(s, src, i);
    return true;
}

bool RedrawForMainChart(HarmonicDialState& s, const DialSource& src) {
    const std::array<int, 2> circle = s.PickCircle;
    const DialRingTable<Angle> charts = s.DialCharts;
    // The circle belongs to the last pick: a marker or a degree picked since then
    // (without a redraw) has taken its place in the point record.
    const bool stillPicked = circle[0] >= 0 && s.txtStar[0] == QString::number(circle[0]) &&
                             s.txtStar[1] == QString::number(circle[1]) && s.txtStar[2] == QLatin1String("-1") &&
                             s.txtStar[3] == QLatin1String("-1");
    if (!RefreshDial(s, src)) return false;
    if (stillPicked && s.DialCharts == charts) {
        PlotCircleStarOne(s, circle[1], circle[0], 1);
        s.PickCircle = circle;
    }
    return true;
}

bool SelectDialMode(HarmonicDialState& s, const DialSource& src, int mode, const QString& arcText) {
    const ModeChange change = ChangeMode(s, mode, arcText);
    if (!change.accepted) return false;
    RefreshDial(s, src);
    if (change.turnRing >= 0) TurnPointerToGlyph(s, src, change.turnRing, change.turnFactor);
    return true;
}

void TurnPointerToGlyph(HarmonicDialState& s, const DialSource& src, int chartRing, int factor) {
    static const char* const kPrefixes[kDialRings] = {"r ", "t ", "v ", "v2 "};
    QString name;
    if (chartRing >= 0 && chartRing < kDialRings && factor >= 0 && factor < kDialFactors) {
        s.PointerSeconds = s.DialCharts[size_t(chartRing)][size_t(factor)];
        name = QString::fromLatin1(kPrefixes[chartRing]) + engine::FactorCode(engine::Names(), factor);
    } else if (chartRing == 4 && factor >= 1 && factor <= 8) {
        s.PointerSeconds = s.ProPointPositions[size_t(factor)];
        name = s.ProPointLabels[size_t(factor)];
    } else {
        return;
    }
    s.PointerDegrees = DialDisplayPosition(s, s.PointerSeconds, s.WorldHouses) / 3600.0;
    s.lblLastAngle.text = name + QLatin1Char(' ') + engine::FormatDegMin(s.PointerSeconds);
    RefreshDial(s, src);
    RenumberHouseLabels(s, factor);
}

}  // namespace dials
