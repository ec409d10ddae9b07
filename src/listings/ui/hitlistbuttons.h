#pragma once
// The listings behind buttons of other pages: the hit list's Toolbar2(4) writes the
// point's meanings and Toolbar2(5) the formula chains of the current point into the report pane; the search tab's
// reading buttons (its work "ListCheckedFormulas") write the ticked formulas' reading.

namespace shellui {
class divAdudozu;
}

namespace listingsui {

// Adds Toolbar2(4) and (5) to the window's hit list (once; nothing without a hit list) and
// gives the search tab, when there is one, its work "ListCheckedFormulas".
void AttachHitListListings(shellui::divAdudozu& main);
// The ticked rows of lvwData read into the report pane (mode 0 detailed, 1 summary,
// 2 and 3 natal), under solar arc V1, the former method in force again afterwards;
// with CheckRahu(10) also tmpHtml.html in the program's browser. No ticked row: nothing changes.
void ListCheckedFormulas(shellui::divAdudozu& main, int mode);
// Toolbar2(4): the current point's meaning listing, replacing the pane's text.
void ListPointMeaningsFull(shellui::divAdudozu& main);
// Toolbar2(5): the eleven formula chains of the current point.
void ListPointFormulaChains(shellui::divAdudozu& main);

}  // namespace listingsui
