#pragma once
// The wheel's and the formula box's side of the main window's hand-back
// dispatcher: fills the members of shellui::HandBackServices whose operation the
// wheel library and the formula engine provide (highlights, marks, picture lines,
// the analysis marker, the formula-point reset, the Vertex glyph, the manual point
// and the formula box's text and Enter). The members for operations that are not
// built (the composer, the glyph double-clicks, the point meanings, the degree box,
// the finders, the font size) stay empty, so the dispatcher logs them as skipped.
namespace shellui {
class divAdudozu;
}

namespace wheel {

class ChartPicture;
class MainWheelLink;

// Binds the services for this window, its picture and its link; every changed
// control on the picture is repainted. Called once by AttachToMainWindow.
void BindHandBackServices(shellui::divAdudozu& main, ChartPicture& picture, MainWheelLink& link);

}  // namespace wheel
