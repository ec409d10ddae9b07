#pragma once
// The lunation glyphs imgStarNewmoon(0..12) on the main window's picture: what the
// transit-tools window sends (MainWheelLink::SendLunations) and the glyphs' press,
// Ctrl with the left button, which turns the transit chart to the glyph's moment.
// The rules are wheel/lunations.h's.

namespace shellui {
class divAdudozu;
}

namespace wheel {

class ChartPicture;
struct ControlMouse;

// Ctrl with the left button on lunation glyph m.index: the transit date and time
// become the glyph's, the transit picker's change handling recomputes the transit
// chart, and its heading reads the new or full moon. Any other press, or a glyph
// without a sent row, does nothing.
void imgStarNewmoon_MouseDown(shellui::divAdudozu& main, ChartPicture& picture, const ControlMouse& m);

// Connects the picture's presses of the lunation glyphs (once per window).
void AttachLunationGlyphs(shellui::divAdudozu& main, ChartPicture& picture);

}  // namespace wheel
