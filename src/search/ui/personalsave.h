#pragma once
// Saving personal formulas from the main window: the hit list's point (the menu
// command SavePersonal) and the ticked rows of the formula list (the search tab's
// work SavePersonalMulti).
namespace shellui {
class divAdudozu;
}

namespace searchui {

class FormulaSearchPage;

void SavePersonal(shellui::divAdudozu& main);
void SavePersonalMulti(FormulaSearchPage& page, shellui::divAdudozu& main);

// Registers both: the page's work and the menu command.
void BindPersonalSave(FormulaSearchPage& page, shellui::divAdudozu& main);

}  // namespace searchui
