#pragma once
// The listing button of the hit list's toolbar: Toolbar2(5) writes the formula
// chains of the current point into the report pane and brings the pane forward.

namespace shellui {
class divAdudozu;
}

namespace listingsui {

// Adds Toolbar2(5) to the window's hit list (once; nothing without a hit list).
void AttachHitListListings(shellui::divAdudozu& main);
// Toolbar2(5): the eleven formula chains of the current point.
void ListPointFormulaChains(shellui::divAdudozu& main);

}  // namespace listingsui
