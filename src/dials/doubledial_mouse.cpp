#include "dials/doubledial_mouse.h"

#include "dials/doubledial_face.h"
#include "dials/pointer.h"
#include "engine/angles.h"
#include "engine/texts.h"

namespace dials::doubledial {

namespace {

constexpr int kLeft = 1, kRight = 2, kMiddle = 4;
constexpr int kShift = 1, kCtrl = 2;

// The orb window: the box mark with a silver centre line and a second box out to
// 2.05 dial degrees, its points on whole pixels.
constexpr BoxMarkProfile kOrbWindow{0xC0C0C0, {1.1, 2.05}, 2, true};

// 360 taken off once from 360 on, added once below 0.
double Wrap(double a) {
    if (a >= 360) a -= 360;
    if (a < 0) a += 360;
    return a;
}

double Side(const DoubleDialRecord& d) { return d.fit.DialSide; }

// The screen angle of a picture point about the centre.
double MouseAngle(const DoubleDialRecord& d, double x, double y) {
    float fx = float(x), fy = float(y);
    return engine::AngleOfPoint(fx, fy, float(Side(d) / 2));
}

// The point at radius r and screen angle a, each coordinate rounded half to even.
wheel::Pt At(double side, double a, double r) {
    const double c = side / 2;
    return {engine::RoundHalfEvenToDouble(c - r * engine::SinDeg(a)),
            engine::RoundHalfEvenToDouble(c - r * engine::CosDeg(a))};
}

wheel::DrawOp LegOp(wheel::Pt a, wheel::Pt b) {
    wheel::DrawOp op;
    op.kind = wheel::OpKind::Line;
    op.a = a;
    op.b = b;
    op.colour = kLegColour;
    return op;
}

// A radius from the centre out to the legs' reach at screen angle a.
wheel::DrawOp RadialLeg(const DoubleDialRecord& d, double a) {
    const double side = Side(d);
    return LegOp({side / 2, side / 2}, At(side, a, side / 2 - d.layout.LegMargin));
}

wheel::DrawOp DiameterLegOp(const DoubleDialRecord& d, double a) {
    const LegLine l = DiameterLeg(Side(d), a);
    return LegOp({l.x1, l.y1}, {l.x2, l.y2});
}

// The press's four legs at one and two dial degrees either side of the mouse.
void OpenFourLegs(DoubleDialRecord& d, double m) {
    const double h = d.HarmonicFactor;
    d.FourLegDrag = true;
    d.LineLegShown = {true, true, true, true};
    d.LegMouseAngle = m;
    const double angles[4] = {Wrap(m + h), Wrap(m - h), Wrap(m + 2 * h), Wrap(m - 2 * h)};
    for (size_t i = 0; i < 4; ++i) d.LineLeg[i] = RadialLeg(d, angles[i]);
    d.LegAngleA = angles[2];
    d.LegAngleB = angles[3];
}

// The move's four legs: one dial degree either side of the mouse's axis, on both
// ends of the diameter.
void MoveFourLegs(DoubleDialRecord& d, double m) {
    const double h = d.HarmonicFactor;
    d.LegMouseAngle = m;
    d.LegAngleA = Wrap(m + h);
    d.LegAngleB = Wrap(m - h);
    d.LineLeg[0] = RadialLeg(d, d.LegAngleA);
    d.LineLeg[1] = RadialLeg(d, d.LegAngleB);
    d.LineLeg[2] = RadialLeg(d, Wrap(d.LegAngleA + 180));
    d.LineLeg[3] = RadialLeg(d, Wrap(d.LegAngleB + 180));
}

// The two legs: diameters symmetric about the pointer, each turned from it by m.
void PlaceTwoLegs(DoubleDialRecord& d, double m) {
    const double t = DialScreenTurn(d.PointerDegrees, d.HarmonicFactor);
    d.LegMouseAngle = m;
    d.LegAngleA = Wrap(t + m);
    d.LegAngleB = Wrap(t - m);
    d.LineLeg[0] = DiameterLegOp(d, d.LegAngleA);
    d.LineLeg[1] = DiameterLegOp(d, d.LegAngleB);
}

// With the charts locked the arc follows the mouse: DialArc and the pointer at the
// mouse's dial angle.
MouseEffects ArcToMouse(DoubleDialRecord& d, double m) {
    d.DragAngle = m / d.HarmonicFactor;
    d.LiveDialAngle = d.DragAngle;
    const Angle arc = engine::RoundHalfEven(d.DragAngle * 3600);
    d.DialArc = arc;
    d.PointerSeconds = arc;
    d.PointerDegrees = d.DragAngle;
    MouseEffects e;
    e.refresh = true;
    return e;
}

bool Usable(const DoubleDialRecord& d) { return d.HarmonicFactor > 0 && Side(d) > 0; }

MouseEffects Overlay() {
    MouseEffects e;
    e.overlay = true;
    return e;
}

}  // namespace

MouseEffects DialMouseDown(DoubleDialRecord& d, int button, int shift, double x, double y) {
    d.DialPressActive = true;
    d.PointerDragArmed = true;
    if (!Usable(d)) return {};
    const double h = d.HarmonicFactor;
    const double m = MouseAngle(d, x, y);

    if (button == kRight && shift == 0) {
        if (h == 1) return {};
        OpenFourLegs(d, m);
        return Overlay();
    }
    if (shift == kCtrl && (h == 4 || h == 8 || h == 16)) {
        d.LegMouseAngle = m;
        d.OrbWindows.side = Side(d);
        DrawBoxMark(d.OrbWindows, kOrbWindow, button, m, h, d.layout.DialRingRadius[0], Side(d));
        return Overlay();
    }
    d.PressDialAngle = m / h;
    if (button == kLeft && shift == 0) {
        d.DragAngle = d.LiveDialAngle = m / h;
        return {};
    }
    if (button == kLeft && shift == kShift) {
        if (d.Locked) {
            d.DragAngle = d.LiveDialAngle = m / h;
            return {};
        }
        d.ShapeCircleShown[0] = true;
        d.ShapeCircleCentre[0] = {x, y};
        return Overlay();
    }
    if (button == kRight && shift == kShift) {
        d.ShapeCircleShown[1] = true;
        d.ShapeCircleCentre[1] = {x, y};
        return Overlay();
    }
    if (button == kMiddle && shift == kShift) {
        d.LineLegShown = {};
        return Overlay();
    }
    if (button == kMiddle) {
        d.TwoLegDrag = true;
        d.LineLegShown[0] = d.LineLegShown[1] = true;
        PlaceTwoLegs(d, m);
        return Overlay();
    }
    return {};
}

MouseEffects DialMouseMove(DoubleDialRecord& d, int buttons, int shift, double x, double y) {
    if ((buttons & kLeft) == 0) d.DialPressActive = false;
    if (!Usable(d)) return {};
    const double m = MouseAngle(d, x, y);

    if (shift == kShift && buttons == kLeft) {
        if (d.Locked) return d.CheckCircle[2] ? ArcToMouse(d, m) : MouseEffects{};
        d.ShapeCircleCentre[0] = {x, y};
        return Overlay();
    }
    if (shift == kShift && buttons == kRight) {
        d.ShapeCircleCentre[1] = {x, y};
        return Overlay();
    }
    MouseEffects e;
    // The live turn: the drawn dial follows the mouse, the pointer keeps its value.
    if (shift == 0 && buttons == kLeft && d.PointerDragArmed) {
        d.DragAngle = d.LiveDialAngle = m / d.HarmonicFactor;
        e.fastRedraw = true;
    }
    if (d.FourLegDrag && d.LineLegShown[2]) {
        MoveFourLegs(d, m);
        e.overlay = true;
    } else if (d.TwoLegDrag && d.LineLegShown[0]) {
        PlaceTwoLegs(d, m);
        e.overlay = true;
    }
    return e;
}

MouseEffects DialMouseUp(DoubleDialRecord& d, int button, int shift, double x, double y) {
    MouseEffects e;
    if (Usable(d) && d.Locked && button == kLeft && shift == kShift && d.CheckCircle[2])
        e = ArcToMouse(d, MouseAngle(d, x, y));
    d.TwoLegDrag = false;
    d.FourLegDrag = false;
    // The press ends with its left button, so a glyph passed over later does not
    // take the pointer.
    if (button == kLeft) d.DialPressActive = false;
    return e;
}

std::optional<DegreePick> DialDblClick(DoubleDialRecord& d) {
    if (!Usable(d)) return std::nullopt;
    d.PointerDegrees = d.PressDialAngle;
    d.PointerSeconds = engine::RoundHalfEven(d.PointerDegrees * 3600);
    d.lblLastAngleText = engine::FormatDegMin(d.PointerSeconds);
    DegreePick pick;
    pick.position = d.PointerSeconds;
    pick.caption = d.lblLastAngleText;
    pick.pointRecord = {QStringLiteral("5"), QStringLiteral("23"), QStringLiteral("-1"), QStringLiteral("0"),
                        engine::FormatDegMin(engine::RoundHalfEven(d.PointerDegrees * 3600))};
    return pick;
}

bool LegKeyStep(DoubleDialRecord& d, int keyCode, int shift) {
    if (!d.LineLegShown[0] || shift != 0 || Side(d) <= 0) return false;
    StepLegAngles(d.LegAngleA, d.LegAngleB, keyCode);
    d.LineLeg[0] = DiameterLegOp(d, d.LegAngleA);
    d.LineLeg[1] = DiameterLegOp(d, d.LegAngleB);
    return true;
}

wheel::Pt ShapeCircleTopLeft(const DoubleDialRecord& d, int i) {
    if (i < 0 || i > 1) return {};
    const double half = d.layout.ShapeCircleSize / 2;
    const wheel::Pt c = d.ShapeCircleCentre[size_t(i)];
    return {c.x - half, c.y - half};
}

}  // namespace dials::doubledial
