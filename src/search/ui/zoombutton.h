#pragma once
// Button 6 "Zoom Midpoint" of the hit list's Toolbar2: it shows the box
// CheckZoomMidpoint ("Auto Update Zoom Midpoint") and opens the midpoint zoom
// window with the hit list's factors. The opening itself belongs to the zoom
// window's side: the button runs the command "ShowMidpointZoom" where one is
// registered, else shows frmMidpointZoom where that window is registered; with
// neither there, only the box shows.
namespace shellui {
class divAdudozu;
}

namespace searchui {

// Adds the button after the listing buttons 4 and 5 (once per window).
void AttachZoomButton(shellui::divAdudozu& main);
void Toolbar2_ZoomClick(shellui::divAdudozu& main);

}  // namespace searchui
