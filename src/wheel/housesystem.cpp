#include "wheel/housesystem.h"

#include "engine/directions.h"
#include "engine/nametables.h"

#include <QPointer>

namespace wheel {

namespace {
// Factor indices the face turn names.
constexpr int kAR = 0, kMC = 1, kAS = 2, kSU = 3, kMO = 4, kNO = 5;

double Over360(double a) { return a > 360 ? a - 360 : a; }
}  // namespace

FaceTurn HouseWheelTurn(const engine::ChartState& chart, int ring, int factor) {
    if (!engine::ValidRing(ring) || !engine::ValidFactor(factor)) return {};
    if (factor == kAR) return {chart.HouseWorld * 90.0, 4};
    const double lon = chart.ChartPositions[size_t(ring)][size_t(factor)] / 3600.0;
    switch (factor) {
    case kMC: case kMO: return {Over360(lon + 90), 1};
    case kAS: case kNO: return {lon, 0};
    default:
        if (factor != kSU && chart.DefaultHouseStar != 0) return {lon, 0};
        return {Over360(lon + 270), 3};
    }
}

void FocusHouseFactor(ChartRedraw& redraw, int ring, int factor) {
    if (ring < 0 || ring > 2 || !engine::ValidFactor(factor)) return;
    WheelContext c = redraw.context();
    const FaceTurn turn = HouseWheelTurn(c.chart, ring, factor);
    c.w.HouseListFocus = ring * 100 + factor;
    c.view.LastGlyphCode = ring * 100 + factor;
    // The focused glyph follows, so that the re-focus after the next redraw runs
    // this factor's double-click (the sets of rings 0..2 carry the ring's number).
    c.w.FocusPoint = {factor, ring};
    c.w.FocusFrameKind = turn.frameKind;
    c.w.FaceAngle = turn.angle;
}

QString HouseSystem_Click(ChartRedraw& redraw, int listIndex) {
    const QString caption = HouseSystemCaption(listIndex);
    if (caption.isEmpty()) return {};
    WheelContext c = redraw.context();
    c.view.cboHouseSystem = listIndex;
    // The Aries point (0) and the vertex code 22 stand for the houses of the world,
    // which no house system changes.
    const int factor = c.w.HouseListFocus % 100;
    if (factor == 0 || factor == 22) FocusHouseFactor(redraw, 0, kMC);
    // The cusps are computed with the system (and the focused factor) by the
    // redraw, which ends by repainting the face at FaceAngle.
    redraw.RedrawAllRings();
    return caption;
}

void AxisLabel_Click(ChartRedraw& redraw, int i) {
    if (i < 0 || i > 3) return;
    WheelContext c = redraw.context();
    c.w.FocusFrameKind = 4;
    // The face, then every ring once (the face routine's own rings would be
    // placed again right after).
    double p = (i * 90) % 360;
    DrawWheelBackground(c, p);
    redraw.RedrawAllGlyphRings();
}

void PlaceProgressedPoints(WheelContext c, const engine::RingChanges& changes) {
    for (const engine::ProgressedPoint& p : changes.progressedPoints) PlaceFormulaPointT(c, p.kind, p.value, p.glyph);
}

}  // namespace wheel
