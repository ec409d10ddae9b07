#pragma once
// The point hit list as the dial sees it: the rows and the request that the dial
// re-plot and the dial toolbar read, and the personal-point menu of the list's
// label box (mnuPersonal), which sets the personal factor of the next request.
namespace shellui {
class divAdudozu;
}

namespace searchui {

class HitListPanel;

// Fills the dial controls' hooks and the panel's PersonalPointChosen. Once per panel.
void AttachDialHits(shellui::divAdudozu& main, HitListPanel& panel);

// mnuPersonal(index) chosen: items 0..5 stand for the factors AR, MC, AS, SU, MO, NO;
// other indices do nothing.
void PersonalPointChosen(HitListPanel& panel, int index);

}  // namespace searchui
