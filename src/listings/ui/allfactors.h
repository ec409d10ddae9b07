#pragma once
// ListAllFactors on the main window (Analysis items 27 and 30): every factor shown on
// the wheel asked for in turn as a composed point, its hit list written as a formula
// chain into the report pane. The result box is left alone while it runs.
namespace shellui {
class divAdudozu;
}

namespace listingsui {

// Kind 0: radix, transit and directed factors; kind 3: the radix factors with their
// two-factor relations. The wheel, the composer and the hit list end as set for the
// last factor (for kind 3 the Aries point's relations). False when the window lacks
// the hit list, the report pane or (kind 3) the relations toolbar.
bool ListAllFactors(shellui::divAdudozu& main, int kind);

}  // namespace listingsui
