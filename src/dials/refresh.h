#pragma once
// The full redraw of a harmonic dial and the steps that bring a dial up: one
// function runs the redraw's fixed order, filling the canvas and placing every
// label; it never re-enters (a redraw asked for during a redraw is the caller's to
// run once afterwards).
#include "dials/dialstate.h"

namespace dials {

// Steps 4 to 8 of the opening: the defaults, the table and mode, InitialArc, the
// default rings, RingMask and the appearance. The window then lays itself out.
void OpenHarmonicDial(HarmonicDialState& s, const DialSource& src);

// False when nothing was drawn: the dial is not ready, a redraw runs, or there is
// no chart. A redraw wipes the circle of the last glyph pick (PickCircle).
bool RefreshDial(HarmonicDialState& s, const DialSource& src);

// The redraw the main window's recomputation or new options ask for. A glyph pick's
// circle survives it while that glyph is still the point record's pick and the
// dial's charts came out as they were: the pick's own hand-back makes the main
// window recompute the same chart, and the circle is the astrologer's answer to the
// double-click. Charts that moved wipe it as any redraw does.
bool RedrawForMainChart(HarmonicDialState& s, const DialSource& src);

// The mode combo's click: ChangeMode, then (when accepted) the redraw and, on the
// house and Thai dials, the pointer turned onto their glyph. False when an arc dial
// was refused: nothing changed and the combo goes back to s.mode.
bool SelectDialMode(HarmonicDialState& s, const DialSource& src, int mode, const QString& arcText);

// The pointer turned onto a ring's glyph (or, with chartRing 4, an extra point 1..8):
// PointerSeconds, PointerDegrees, lblLastAngle, the redraw, the Equal House numbers.
void TurnPointerToGlyph(HarmonicDialState& s, const DialSource& src, int chartRing, int factor);

}  // namespace dials
