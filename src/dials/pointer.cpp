/*
 * Turns mouse presses, arrow steps and typed degrees on the dial picture into pointer moves, a
 * pair of leg lines and box marks. A press stores its dial position in MouseDownDegrees, and a
 * double-click then makes that the pointer; while the legs are shown, presses step them instead.
 * DialMouseUp ends both a leg drag and the auto-repeat. A new pointer is set first, then the dial
 * is redrawn, the point record written and the point sent to the main window.
 */
#include "dials/pointer.h"

#include "dials/dialhandback.h"
#include "dials/dialmodes.h"
#include "dials/points.h"
#include "dials/positions.h"
#include "dials/refresh.h"
#include "engine/angles.h"
#include "engine/texts.h"

#include <algorithm>
#include <cmath>

namespace dials {

namespace {

constexpr int kLeft = 1, kRight = 2, kMiddle = 4;
constexpr int kShift = 1, kCtrl = 2;
constexpr int kKeyLeft = 37, kKeyRight = 39;

// Corrects by one turn only, which is enough for the sum or difference of two angles below 360:
// 350 + 20 becomes 10, and 10 - 20 becomes 350.
double Keep360(double a) {
    if (a >= 360) a -= 360;
    if (a < 0) a += 360;
    return a;
}

double Centre(const HarmonicDialState& s) { return s.DialSide / 2.0; }

// The screen angle of a picture point about the picture's centre.
double ScreenAngle(const HarmonicDialState& s, double x, double y) {
    float fx = float(x), fy = float(y);
    return engine::AngleOfPoint(fx, fy, float(Centre(s)));
}

// The Ctrl box mark belongs to the 90, 45 and 22.5-degree dials only.
bool BoxMarkDial(double h) { return h == 4 || h == 8 || h == 16; }

// The box mark's colour by the button that drew it: the middle and any other orange.
Rgb BoxColour(int button) {
    struct Row { int button; Rgb colour; };
    static constexpr Row kRows[] = {{kLeft, 0xFF3C3C}, {kRight, 0x0080FF}, {kMiddle, 0xFFB946}};
    for (const Row& r : kRows)
        if (r.button == button) return r.colour;
    return kRows[2].colour;
}

// The arrow key with no shift state, as the key map runs it: it stores its code
// and steps the legs while they are shown.
void ArrowStep(HarmonicDialState& s, int code) {
    // Stored even when no legs are shown; it replaces the code that LastAngleMouseMove tests.
    s.ReplayKey = code;
    if (s.LineLegShown[0]) StepLegs(s, code);
}

// One leg step with auto-repeat begins: the step at once, then the timer whose
// ticks repeat it (the first tick runs here).
void StartLegRepeat(HarmonicDialState& s, DialActions& act, int button) {
    ArrowStep(s, button == kRight ? kKeyRight : kKeyLeft);
    s.RepeatTicks = 0;
    s.RepeatRight = button == kRight;
    // Must be set before the RepeatTick below, which otherwise returns without counting. That call
    // makes the count 1, so the third timer tick reaches 4 and is the first to step again; a short
    // click moves the legs only once.
    s.RepeatRunning = true;
    act.SetRepeatTimer(true);
    RepeatTick(s);
}

}  // namespace

double PointerScreenAngle(const HarmonicDialState& s) {
    return wheel::DialAngleDeg(engine::RoundHalfEven64(s.PointerDegrees * 3600.0), s.HarmonicFactor);
}

void DialMouseDown(HarmonicDialState& s, DialActions& act, int button, int shift, double x, double y) {
    const double h = s.HarmonicFactor;
    // Ctrl on a dial of another harmonic is not caught here and goes on as a press without it.
    if (shift == kCtrl && BoxMarkDial(h)) {
        DrawCtrlBoxMark(s, button, x, y);
        return;
    }
    if (shift == kShift && (button == kRight || button == kMiddle)) {
        s.LineLegShown = {false, false};
        return;
    }
    if (button == kMiddle) {
        OpenLegs(s, ScreenAngle(s, x, y));
        s.LegDragActive = true;
        return;
    }
    if (button != kLeft && button != kRight) return;
    if (s.LineLegShown[0]) {
        StartLegRepeat(s, act, button);
        return;
    }
    // A full turn of the picture covers 360 / h degrees, so a screen angle of 120 on the harmonic
    // 4 dial is 30 degrees. With h at 0 the earlier value stays.
    if (h > 0) s.MouseDownDegrees = ScreenAngle(s, x, y) / h;
}

bool DialMouseMove(HarmonicDialState& s, double x, double y) {
    // The flag is used up by the first move after a resize, and that move does not drag the legs.
    if (s.ResizeSeen) {
        s.ResizeSeen = false;
        return true;
    }
    if (s.LegDragActive && s.LineLegShown[0]) OpenLegs(s, ScreenAngle(s, x, y));
    return false;
}

void DialMouseUp(HarmonicDialState& s, DialActions& act) {
    s.LegDragActive = false;
    s.RepeatRunning = false;
    act.SetRepeatTimer(false);
}

void RepeatTick(HarmonicDialState& s) {
    if (!s.RepeatRunning) return;
    ++s.RepeatTicks;
    if (s.RepeatTicks >= 4) ArrowStep(s, s.RepeatRight ? kKeyRight : kKeyLeft);
}

void DialDblClick(HarmonicDialState& s, const DialSource& src, DialActions& act) {
    // While the legs are shown, left and right presses step them and leave MouseDownDegrees alone,
    // so it would hold an older position.
    if (s.LineLegShown[0]) return;
    if ((s.mode == kModePlacidus || s.mode == kModeKoch) && s.WorldHouses) return;
    s.PointerDegrees = s.MouseDownDegrees;
    s.PointerSeconds = engine::RoundHalfEven(s.PointerDegrees * 3600.0);
    const QString degree = engine::FormatDegMin(s.PointerSeconds);
    s.lblLastAngle.text = degree;
    s.ManualMarkerTexts[0] = degree;
    s.ManualMarkerPositions[0] = s.PointerSeconds;
    s.imgStarManual[0].visible = true;
    PlaceManualMarker(s, 0, s.PointerSeconds, 0);
    RefreshDial(s, src);
    SetPointRecord(s, QStringLiteral("5"), QStringLiteral("23"), QStringLiteral("-1"), QStringLiteral("0"),
                   engine::FormatDegMin(engine::RoundHalfEven(s.PointerDegrees * 3600.0)));
    SendPointToMain(s, src, act);
}

// The legs lie at equal angles on both sides of the pointer. With the pointer at 350 and m at 20
// they stand at 10 and 330.
void OpenLegs(HarmonicDialState& s, double m) {
    const double p = PointerScreenAngle(s);
    s.LegAngles = {Keep360(p + m), Keep360(p - m)};
    s.LineLegShown = {true, true};
}

void StepLegs(HarmonicDialState& s, int keyCode) { StepLegAngles(s.LegAngles[0], s.LegAngles[1], keyCode); }

LegLine LegLineOf(const HarmonicDialState& s, int i) {
    if (i < 0 || i > 1) return {};
    return DiameterLeg(s.DialSide, s.LegAngles[size_t(i)]);
}

void DrawCtrlBoxMark(HarmonicDialState& s, int button, double x, double y) {
    // The box reaches 1.1 times the harmonic to each side, so on the harmonic 4 dial it spans 4.4
    // screen degrees each way, or 1.1 degrees of the dial.
    static constexpr BoxMarkProfile kHarmonicBox{0x6F6F6F, {1.1, 0}, 1, false};
    DrawBoxMark(s.canvas, kHarmonicBox, button, ScreenAngle(s, x, y), s.HarmonicFactor, s.DialRingRadius[0],
                s.DialSide);
}

bool StepLegAngles(double& first, double& second, int keyCode) {
    // The first leg moves by the step, the second by its opposite.
    struct Row { int code; double step; };
    static constexpr Row kSteps[] = {{38, 5}, {40, -5}, {37, 1}, {39, -1}};
    // Opposite steps keep the pair symmetric about the same axis: from 10 and 330, code 37 gives
    // 11 and 329. For another code both angles stay as they are and the result is false.
    for (const Row& r : kSteps) {
        if (r.code != keyCode) continue;
        first = Keep360(first + r.step);
        second = Keep360(second - r.step);
        return true;
    }
    return false;
}

LegLine DiameterLeg(double side, double l) {
    const double half = side / 2;
    const double x1 = engine::RoundHalfEvenToDouble(half + half * engine::SinDeg(l));
    const double y1 = engine::RoundHalfEvenToDouble(half + half * engine::CosDeg(l));
    // The far end mirrors the rounded near end, so the line passes exactly through the centre.
    // With side 400 and l 0 it runs from (200, 400) to (200, 0).
    return {x1, y1, side - x1, side - y1};
}

void DrawBoxMark(wheel::Canvas& c, const BoxMarkProfile& p, int button, double a, double h, double radius,
                 double side) {
    const double centre = side / 2;
    const double outer = 0.98 * centre;
    const double inner = 0.9 * radius;
    const auto at = [&](double angle, double r) {
        if (!p.wholePixels) return wheel::WheelPoint(angle, r, centre);
        return wheel::Pt{engine::RoundHalfEvenToDouble(centre - r * engine::SinDeg(angle)),
                         engine::RoundHalfEvenToDouble(centre - r * engine::CosDeg(angle))};
    };
    c.Line(at(a, 0.8 * radius), at(a, outer), p.centreLine);
    const Rgb colour = BoxColour(button);
    // The clamp keeps k inside the two-element arrays whatever the profile holds.
    const int boxes = std::clamp(p.boxes, 1, 2);
    std::array<double, 2> plus{}, minus{};
    for (int k = 0; k < boxes; ++k) {
        plus[size_t(k)] = Keep360(a + p.reaches[size_t(k)] * h);
        minus[size_t(k)] = Keep360(a - p.reaches[size_t(k)] * h);
        c.Line(at(plus[size_t(k)], inner), at(plus[size_t(k)], outer), colour);
        c.Line(at(minus[size_t(k)], inner), at(minus[size_t(k)], outer), colour);
    }
    // Straight chords close the box between its two radial sides, at the inner and the outer
    // radius.
    c.Line(at(minus[0], inner), at(plus[0], inner), colour);
    c.Line(at(plus[0], outer), at(minus[0], outer), colour);
    // The second box adds a strip on each side, from the first reach out to the second, sharing
    // the first box's sides.
    if (boxes == 2) {
        c.Line(at(minus[1], inner), at(minus[0], inner), colour);
        c.Line(at(plus[1], outer), at(plus[0], outer), colour);
        c.Line(at(plus[1], inner), at(plus[0], inner), colour);
        c.Line(at(minus[0], outer), at(minus[1], outer), colour);
    }
}

std::optional<Angle> ReadDegreeBox(const QString& text) { return ParseDialDegreeText(text); }

void OngsaEnter(HarmonicDialState& s, const DialSource& src, DialActions& act) {
    const std::optional<Angle> value = ReadDegreeBox(s.txtOngsa);
    // Text that cannot be read leaves the pointer, caption and record untouched.
    if (!value) return;
    s.PointerSeconds = *value;
    s.PointerDegrees = DialDisplayPosition(s, *value, s.WorldHouses) / 3600.0;
    s.lblLastAngle.text = engine::FormatDegMin(s.PointerSeconds);
    RefreshDial(s, src);
    SetPointRecord(s, QStringLiteral("5"), QStringLiteral("23"), QStringLiteral("-1"), QStringLiteral("0"),
                   engine::FormatDegMin(engine::RoundHalfEven(s.PointerDegrees * 3600.0)));
    SendPointToMain(s, src, act);
}

void HeaderLabelMouseDown(HarmonicDialState& s, int which, int button) {
    struct Row { DialLabel* label; QString stored; int blanks; };
    Row row{};
    if (which == 0) row = {&s.lblAge, s.AgeArcTexts[0], 23};
    else if (which == 1) row = {&s.lblSolarArc, s.AgeArcTexts[1], 27};
    else if (which == 2 || which == 3) row = {&s.lblShow[size_t(which - 2)], s.ChartTitleTexts[size_t(which - 2)], 27};
    else if (which == 4 || which == 5) row = {&s.lblShowData[size_t(which - 4)], s.ChartDataTexts[size_t(which - 4)], 27};
    else return;
    // A label of blanks counts as empty once trimmed, so left presses switch between the stored
    // text and blanks.
    if (button == kLeft) row.label->text = row.label->text.trimmed().isEmpty() ? row.stored : QString(row.blanks, QLatin1Char(' '));
    // The transit labels stand right-aligned 3 pixels inside the picture's right edge.
    if (which == 3 || which == 5) {
        row.label->anchor = DialLabel::Anchor::TopRight;
        row.label->x = s.DialSide - 3;
    }
}

void LastAngleMouseMove(const HarmonicDialState& s, DialActions& act) {
    if (s.ReplayKey == 52) act.ShowAspectPanel();
}

}  // namespace dials
