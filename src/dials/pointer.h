#pragma once
// The mouse and keyboard of the harmonic dial's picture: the Ctrl box mark, the two
// symmetry legs (opened by the middle button, stepped by the arrows or the left and
// right buttons with an auto-repeat), the pointer turned by a double-click or by the
// degree box, the header labels' toggles, and the key map that the toolbar buttons
// share. Buttons: 1 left, 2 right, 4 middle; shift: the sum of 1 Shift, 2 Ctrl, 4 Alt,
// compared whole. Screen angles are degrees, 0 up and growing counter-clockwise.
#include "dials/dialactions.h"
#include "dials/dialstate.h"

#include <optional>

namespace dials {

// The pointer's screen angle on the current dial.
double PointerScreenAngle(const HarmonicDialState& s);

// picStar MouseDown (x, y pixels of the picture).
void DialMouseDown(HarmonicDialState& s, DialActions& act, int button, int shift, double x, double y);
// picStar MouseMove: the legs follow the mouse while the middle button holds them.
// Returns true when the move only ran the refit check (ResizeSeen).
bool DialMouseMove(HarmonicDialState& s, double x, double y);
// picStar MouseUp: the legs' drag and the auto-repeat end.
void DialMouseUp(HarmonicDialState& s, DialActions& act);
// Timer1: one auto-repeat tick; from the fourth on each tick steps the legs.
void RepeatTick(HarmonicDialState& s);
// picStar DblClick: the pointer to MouseDownDegrees, the manual marker, the hand-back.
void DialDblClick(HarmonicDialState& s, const DialSource& src, DialActions& act);

// The legs opened at the mouse's screen angle m (both diameters placed).
void OpenLegs(HarmonicDialState& s, double m);
// One leg step by arrow key code 37..40.
void StepLegs(HarmonicDialState& s, int keyCode);
// The end points of LineLeg(i) in pixels of the picture.
struct LegLine { double x1, y1, x2, y2; };
LegLine LegLineOf(const HarmonicDialState& s, int i);

// The Ctrl box mark of the 90, 45 and 22.5-degree dials at (x, y), drawn into the canvas.
void DrawCtrlBoxMark(HarmonicDialState& s, int button, double x, double y);

// ---- Shared with the double dial --------------------------------------------------

// One leg step of arrow key code 37..40 on the two leg angles (degrees): the first
// turns by the step, the second by its opposite, each kept in 0..360 (360 taken off
// or added once). Returns false, changing nothing, for any other code.
bool StepLegAngles(double& first, double& second, int keyCode);
// The full diameter through screen angle l of a picture of side w: (w/2 + w/2 sin l,
// w/2 + w/2 cos l), each rounded half to even, to w minus each.
LegLine DiameterLeg(double side, double l);

// A box mark: a centre line at the pressed screen angle and boxes reaching the given
// dial degrees on either side, in the pressing button's colour (left #FF3C3C, right
// #0080FF, any other #FFB946). The first box is joined across the centre, each further
// box to the one inside it. Radii: the centre line from 0.8 R to 0.98 side/2, the box
// sides from 0.9 R. wholePixels rounds each coordinate of a point (half to even);
// otherwise points follow wheel::WheelPoint.
struct BoxMarkProfile {
    wheel::Rgb centreLine = 0;
    std::array<double, 2> reaches{};   // dial degrees, inner box first
    int boxes = 1;                     // 1 or 2
    bool wholePixels = false;
};
void DrawBoxMark(wheel::Canvas& canvas, const BoxMarkProfile& profile, int button, double screenAngle,
                 double harmonic, double radius, double side);

// txtOngsa: the degree text read into arc-seconds 0..1295999 (64-bit; -10 gives
// 350:00); nullopt for a text that is no number ("+", "12:", two colons ...).
std::optional<Angle> ReadDegreeBox(const QString& text);
// Enter in txtOngsa with its text in s.txtOngsa: the pointer, the redraw, the hand-back.
void OngsaEnter(HarmonicDialState& s, const DialSource& src, DialActions& act);

// A header label (lblAge 0, lblSolarArc 1, lblShow(i) 2 + i, lblShowData(i) 4 + i)
// pressed: its text swapped with its blank, lblShow(1) / lblShowData(1) moved right.
void HeaderLabelMouseDown(HarmonicDialState& s, int which, int button);

// lblLastAngle (and lblCheckCircle) under the mouse: the aspect-line panel comes
// back while key 4 was the last dial key.
void LastAngleMouseMove(const HarmonicDialState& s, DialActions& act);

}  // namespace dials
