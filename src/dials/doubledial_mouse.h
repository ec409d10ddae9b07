#pragma once
// The double dial's hand tools on its picture: a press chooses the tool by button
// and shift state (the pointer drag, the two marker circles, the two legs about the
// pointer, the four radial legs around the mouse, the orb windows of the 90, 45 and
// 22.5-degree dials), the move and release continue it, the double-click turns the
// pointer to the pressed place, the arrow keys turn the two legs. The legs, circles
// and orb windows are overlays held in the record (LineLeg, ShapeCircleCentre,
// OrbWindows); every full or fast redraw hides or clears them.
//
// Buttons: 1 left, 2 right, 4 middle (a move gives the sum of those held); shift:
// the sum of 1 Shift, 2 Ctrl, 4 Alt, compared whole. x and y are pixels of the
// picture (side fit.DialSide). Screen angles are degrees, 0 up, growing
// counter-clockwise; a screen angle m stands for the dial angle m / H.
#include "dials/doubledial.h"

#include <QString>

#include <array>
#include <optional>

namespace dials::doubledial {

// What a mouse handler asks of the window after it changed the record.
struct MouseEffects {
    bool refresh = false;      // RefreshDial (the arc drag)
    bool fastRedraw = false;   // RedrawDialFast at LiveDialAngle; coalesce to one per frame
    bool overlay = false;      // legs, circles or orb windows changed: repaint the picture
};

// picStar MouseDown.
MouseEffects DialMouseDown(DoubleDialRecord& d, int button, int shift, double x, double y);
// picStar MouseMove with the buttons held. The window runs its refit check first
// (ResizeSeen) and hides Frame1 unless TextEntryActive, as before.
MouseEffects DialMouseMove(DoubleDialRecord& d, int buttons, int shift, double x, double y);
// picStar MouseUp of one button: the arc set at the release, the leg drags end.
MouseEffects DialMouseUp(DoubleDialRecord& d, int button, int shift, double x, double y);

// The double-click's degree pick. The window, in this order: ClearGlyphHighlights;
// manual marker 0 shown with `caption` at `position` (PlaceManualMarker(0, position,
// 0)); RefreshDial; the point record txtStar(0..4) = `pointRecord` and
// SendPointToMain.
struct DegreePick {
    Angle position = 0;                   // arc-seconds, the new PointerSeconds
    QString caption;                      // FormatDegMin(position)
    std::array<QString, 5> pointRecord;   // "5", "23", "-1", "0", D:MM
};
// picStar DblClick: the pointer to PressDialAngle and lblLastAngleText; nullopt,
// changing nothing, before the dial has a harmonic.
std::optional<DegreePick> DialDblClick(DoubleDialRecord& d);

// The legs' part of every key but the capture keys, run by DialKeyDown: with
// LineLeg(0) shown and no shift, an arrow (37..40) turns LegAngleA and LegAngleB
// (up 5, down -5, left 1, right -1 on A, the opposite on B) and any other key leaves
// them; LineLeg(0) and (1) are then placed as full diameters at their angles, also
// when the four legs are shown (legs 2 and 3 stay). Returns whether it placed them.
bool LegKeyStep(DoubleDialRecord& d, int keyCode, int shift);

// The top-left corner (pixels) of ShapeCircle(i), i = 0..1, a circle of the ring
// layout's ShapeCircleSize centred on ShapeCircleCentre(i); (0, 0) for another i.
wheel::Pt ShapeCircleTopLeft(const DoubleDialRecord& d, int i);

// The pink of LineLeg(0..3).
constexpr wheel::Rgb kLegColour = 0xFF80FF;

}  // namespace dials::doubledial
