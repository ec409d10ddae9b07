#pragma once
// Recalling a formula-list row's point onto the wheel: the factor, midpoint or
// picture of the row is composed in the ring the list shows and its glyph is
// double-clicked, as if the user had dragged the glyphs (through the wheel's
// hand-back services: PrimeComposer, ActivateGlyph, PlotFormulaPointPair).
namespace shellui {
class divAdudozu;
}

namespace searchui {

class FormulaSearchPage;

// kind 0 a single factor A, 1 the midpoint A/B, 2 the picture A+B-C; ring 0
// radix, 1 transit, 2 directed. Any other ring only stores the request.
void RecallPoint(shellui::divAdudozu& main, int kind, int a, int b, int c, int ring);

// Fills the page's RecallPoint and HideManualPoint.
void BindPointRecall(FormulaSearchPage& page, shellui::divAdudozu& main);

}  // namespace searchui
