#include "wheel/picturemouse.h"

#include "engine/angles.h"
#include "engine/chartring.h"
#include "engine/chartview.h"
#include "engine/texts.h"
#include "wheel/faces.h"
#include "wheel/glyphlayout.h"
#include "wheel/plot.h"

#include <cmath>

namespace wheel {

namespace {

using engine::Angle;
using engine::kFullCircle;

constexpr int kLeft = 1, kRight = 2;
constexpr int kShift = 1;

bool InSquare(double x, double y, double lo, double hi) { return x >= lo && x <= hi && y >= lo && y <= hi; }

double Keep360(double a) {
    if (a >= 360) a -= 360;
    if (a < 0) a += 360;
    return a;
}

Angle Reduce(int64_t a) {
    a %= kFullCircle;
    return Angle(a < 0 ? a + kFullCircle : a);
}

// The legs' ends at their angles; their visibility is left as it is.
void PlaceLegs(WheelState& w, const PictureMouseState& s) {
    for (int i = 0; i < 2; ++i) {
        const double t = s.LegAngles[size_t(i)];
        const double x = engine::RoundHalfEvenToDouble(250 + 250 * engine::SinDeg(t));
        const double y = engine::RoundHalfEvenToDouble(250 + 250 * engine::CosDeg(t));
        LineItem& leg = w.LineLeg[size_t(i)];
        leg.a = {x, y};
        leg.b = {500 - x, 500 - y};
        leg.colour = FromColourNumber(8421504);
        leg.width = 1;
    }
}

// Both legs symmetric about the dial pointer, through the mouse angle.
void LegsThrough(WheelContext c, PictureMouseState& s, double x, double y) {
    const double p = DialPointer(c.w.FaceAngle, c.chart.DialHarmonic);
    const double e = std::fabs(p - PictureAngle(x, y));
    s.LegAngles = {Keep360(p + e), Keep360(p - e)};
    DrawLegs(c.w, s);
}

void HideLegs(WheelState& w) {
    for (LineItem& leg : w.LineLeg) leg.visible = false;
}

// The directed glyphs spread again from the turned positions, as the directed
// ring's layout does after a recomputation.
void RespreadDirected(WheelContext c) {
    const int mode = c.chart.DirectionMode;
    if (mode == 3 || mode == 4 || mode == 5) {
        LayoutRingGlyphs(c.chart, c.w, 2);
    } else {
        LayoutDirectedRing(c.chart, c.w);
        if (c.view.CheckMirror) LayoutDirectedMirrors(c.chart, c.w);
    }
    MoveRingGlyphs(c, 2);
    if (c.view.CheckMirror) MoveMirrorGlyphs(c, 2);
}

}  // namespace

double DialPointer(double r, double harmonic) { return DrawnFaceAngle(r, harmonic); }

double PictureAngle(double x, double y) {
    float fx = float(x), fy = float(y);
    return engine::AngleOfPoint(fx, fy, 250);
}

void DrawLegs(WheelState& w, const PictureMouseState& s) {
    PlaceLegs(w, s);
    for (LineItem& leg : w.LineLeg) leg.visible = true;
}

void picStar_MouseDown(WheelContext c, PictureMouseState& s, int button, int shift, double x, double y,
                       PictureMouseHooks& hooks) {
    if (button == kLeft) {
        if (!InSquare(x, y, 50, 450)) return;
        s.DialDragActive = true;
        s.hasLastPoint = true;
        s.LastMousePoint = {x, y};
        s.PressPointer = DialPointer(c.w.FaceAngle, c.chart.DialHarmonic);
        s.PointerAngle = s.PressPointer;
        s.DragStartAngle = PictureAngle(x, y);
        s.DragTurn = 0;
        hooks.SetWheelPressPending(true);
        c.view.ComposerState = 9;
        s.customPointer = true;
        c.w.lblAngleO[2] = QStringLiteral("0.00");
        c.w.lblAngleO2Visible = true;
        if (shift == kShift) {
            s.ArcAtPress = c.chart.ChartPositions[2][0];
            s.ArcDragActive = true;
        }
        return;
    }
    if (button == kRight) {
        hooks.PopupMenu();
        return;
    }
    LegsThrough(c, s, x, y);
}

void picStar_MouseMove(WheelContext c, ChartTables& tables, PictureMouseState& s, int buttons, int shift, double x,
                       double y, PictureMouseHooks& hooks) {
    hooks.StopToolTipTimer();
    if (s.hasLastPoint && s.LastMousePoint.x == x && s.LastMousePoint.y == y) return;
    if (buttons > 2) {
        LegsThrough(c, s, x, y);
        return;
    }
    if (!InSquare(x, y, 25, 475)) {
        s.customPointer = false;
        return;
    }
    s.hasLastPoint = true;
    s.LastMousePoint = {x, y};
    if (s.DialDragActive) {
        const double a = PictureAngle(x, y);
        if (a == s.PressPointer) return;
        s.DragTurn = (a == 0 ? 360 : a) - s.DragStartAngle;
        c.w.lblAngleO[2] = QString::number(s.DragTurn, 'f', 2);
        s.PointerAngle = s.PressPointer + (a - s.DragStartAngle);
        if (s.PointerAngle > 360) s.PointerAngle -= 360;
        ShowMouseAngle(c, s.PointerAngle);
    }
    if (!s.customPointer) hooks.SetWheelPressPending(false);
    hooks.HidePointToolTips();
    if (!c.w.MidpointLineRedraw) HideMarkers(c);
    if (shift == kShift && s.ArcDragActive && (buttons & kLeft)) {
        RotateDialArc(c, tables, s);
        hooks.PositionsChanged();
    }
}

void picStar_MouseUp(WheelContext c, PictureMouseState& s, int button, int shift, double x, double y,
                     PictureMouseHooks& hooks) {
    const bool dragged = s.DialDragActive;
    s.DialDragActive = false;
    // Only the left button's drag turns the wheel; a right release ends the legs, and
    // the middle one leaves them standing.
    if (button == kLeft && dragged && InSquare(x, y, 50, 450)) {
        c.w.FocusFrameKind = 0;
        c.w.picStar.Clear();
        const double a = PictureAngle(x, y);
        const double harmonic = c.chart.DialHarmonic > 0 ? c.chart.DialHarmonic : 1;
        if (engine::RoundHalfEvenToDouble(a) == engine::RoundHalfEvenToDouble(s.DragStartAngle)) {
            RotateAndRedrawWheel(c, a / harmonic);
            if (shift == kShift)
                hooks.EnterFormula(engine::FormatDegMin(engine::RoundHalfEven(a * 3600)));
        } else {
            s.PointerAngle = s.PressPointer + (a - s.DragStartAngle);
            if (s.PointerAngle > 360) s.PointerAngle -= 360;
            RotateAndRedrawWheel(c, s.PointerAngle / harmonic);
        }
        RedrawAllGlyphRings(c);
        s.customPointer = false;
        hooks.FocusSliderDay();
        c.w.lblAngleO2Visible = false;
        HideLegs(c.w);
    } else if (button == kLeft || button == kRight) {
        s.customPointer = false;
        if (button == kRight || dragged) HideLegs(c.w);
        c.w.lblAngleO2Visible = false;
    }
    s.ArcDragActive = false;
}

void picStar_Click(WheelContext c, PictureMouseHooks& hooks) {
    for (LineItem& l : c.w.LineAspect) l.visible = false;
    for (Item& sign : c.w.lblAspectSign) sign.visible = false;
    hooks.FocusSliderDay();
}

void picStar_KeyDown(WheelContext c, PictureMouseState& s, int key, int shift, PictureMouseHooks& hooks) {
    if (shift != 0) {
        const int season = key == 38 ? 0 : key == 37 ? 1 : key == 40 ? 2 : key == 39 ? 3 : -1;
        if (season >= 0) hooks.ShowSeasonChart(season);
        return;
    }
    double open = 0;
    switch (key) {
    case 38: open = 5; break;
    case 40: open = -5; break;
    case 37: open = 1; break;
    case 39: open = -1; break;
    default: break;
    }
    s.LegAngles[0] = Keep360(s.LegAngles[0] + open);
    s.LegAngles[1] = Keep360(s.LegAngles[1] - open);
    PlaceLegs(c.w, s);
}

void picStar_KeyPress(WheelContext c, int code, PictureMouseHooks& hooks) {
    switch (code) {
    case 13: hooks.ShowNewMoon(); break;
    case 14: hooks.ShowFullMoon(); break;
    case 15:
        hooks.DirectionMenu(c.chart.DirectionMode == 0 ? 1 : 0);
        break;
    case 16:
        hooks.DirectionMenu(3);
        break;
    case 17: hooks.ShowSolarReturn(); break;
    case 23: hooks.ShowLunarReturn(); break;
    default: break;
    }
}

void mnuPopUp_Click(WheelContext c, PictureMouseState& s, int index, PictureMouseHooks& hooks) {
    switch (index) {
    case 0: {
        const double p = DialPointer(c.w.FaceAngle, c.chart.DialHarmonic);
        s.LegAngles = {Keep360(p + 45), Keep360(p - 45)};
        DrawLegs(c.w, s);
        break;
    }
    case 2:
    case 3:
        hooks.DirectionMenu(index - 2);
        break;
    case 5:
    case 6:
    case 7:
        hooks.TransitMenu(index == 5 ? 0 : index == 6 ? 4 : 9);
        break;
    case 9:
        hooks.ShowDailyArc();
        break;
    case 10:
        hooks.ShowFormulaListing();
        break;
    default: break;
    }
}

QString TurnedArcCaption(Angle arc) { return QStringLiteral("หมุนจานคำนวณ ") + engine::FormatDegMin(arc); }

void RotateDialArc(WheelContext c, ChartTables& tables, PictureMouseState& s) {
    engine::ChartState& chart = c.chart;
    const Angle arc = Reduce(int64_t(engine::RoundHalfEven(s.DragTurn * 3600)) + s.ArcAtPress);
    auto& directed = chart.ChartPositions[2];
    directed[0] = arc;
    engine::FoldDialCell(chart, 2, 0);
    for (int f = 1; f <= 21; ++f) {
        directed[size_t(f)] = Reduce(int64_t(chart.ChartPositions[0][size_t(f)]) + arc);
        engine::FoldDialCell(chart, 2, f);
        tables.flxStar[0][size_t(f)][3].clear();
        tables.flxStar[1][size_t(f)][3].clear();
    }
    tables.flxStar[0][0][3] = engine::FormatDegMin(arc);
    tables.flxStar[1][0][3] = engine::FormatSignGlyphPos(arc);
    c.view.lblSolarArc = TurnedArcCaption(arc);
    const bool mirror = c.view.CheckMirror || c.view.CheckBirthMirror[1];
    for (int g = 0; g <= 21; ++g) {
        if (mirror) {
            const Angle axis = chart.AxisType * 324000;
            chart.MirrorPositions[2][size_t(g)] = chart.DirectionMode == 3
                                                      ? engine::PicturePoint(axis, axis, directed[size_t(g)])
                                                      : engine::ReflectPoint(chart, chart.MirrorPositions[0][size_t(g)], 2);
            engine::FoldMirrorDialCell(chart, 2, g);
        }
        for (int f = 0; f <= 21; ++f) {
            Angle a = directed[size_t(g)], b = directed[size_t(f)];
            chart.MidpointTable[2][size_t(f)][size_t(g)] = engine::RoundHalfEven(engine::Midpoint(a, b));
        }
    }
    // A blank transit ring (same moment, or switched off) keeps its empty column.
    if (engine::RingShown(c.view, 1)) FillStarGrid(chart, tables, 1, 1);
    RespreadDirected(c);
}

QString PersonalPointLabel(const QString& label, const QString& code) {
    const QString prefix = code + QLatin1Char('=');
    if (label.contains(QLatin1Char('='))) return prefix + label.mid(3);
    return prefix + label;
}

}  // namespace wheel
