#pragma once
// Puts the chart wheel into the main window: the chart picture fills the window's
// picStar seam, the chart grids stand beside it, and every RedrawChart of the
// window goes through the wheel's redraw road.
namespace shellui {
class divAdudozu;
}

namespace wheel {

class ChartPicture;
class ChartTablesView;

// Builds the picture and grids for the window (once; a second call does nothing)
// and draws the first wheel at face angle 180.
void AttachToMainWindow(shellui::divAdudozu& main);
// The picture and grids of a window, or nullptr when none was attached.
ChartPicture* ChartPictureOf(shellui::divAdudozu& main);
ChartTablesView* ChartTablesOf(shellui::divAdudozu& main);

}  // namespace wheel
