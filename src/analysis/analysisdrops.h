#pragma once
// What the analysis windows take from a drop, read from the drag's payload alone
// (shell/dragpayload.h): the sender's window and control, its kind, text and cells.
// Nothing here reads a window; every index is checked, and a payload these windows
// do not take gives no value (the drop does nothing).
#include "analysis/memoformula.h"
#include "search/formulalistdrag.h"
#include "shell/dragpayload.h"

#include <QStringList>
#include <optional>
#include <vector>

namespace analysis {

// A drop on the pair glyph imgStar(i) of the pair analysis:
//   divAdudozu imgStarR/T/V(f)        one factor, f, for glyph i alone; no new analysis
//   divAdudozu imgStarUra/UraT/UraV   both factors of the dragged picture point (its
//                                     DragGlyph pair, the payload's Factors cells), then
//                                     a new analysis
struct PairGlyphDrop {
    bool bothFactors = false;   // false: `factor` for the glyph dropped on
    int factor = -1;
    int a = -1, b = -1;         // bothFactors
};
std::optional<PairGlyphDrop> PairGlyphDropOf(const shell::ControlPayload& payload);

// The formula texts of a formula set dragged from the options window's lblFormula
// (kind FormulaSet, cells the nine boxes txtFormula(0..8) in order; at most nine are
// read). nullopt for any other sender.
std::optional<QStringList> OptionSetFormulasOf(const shell::ControlPayload& payload);

// The factors of the formula list's checked rows (Code1..Code3, -1 where a cell is no
// whole number), for the formula table's drop of Frame2.
std::vector<MainListRow> MainListRowsOf(const search::FormulaListDrag& drag);

// The data list after a drop of Frame2: the widths of its meaning column and of
// R, V, T from the list's R (column 11) and T (column 13), and the copied rows'
// texts, sub-items 1..17 (cell 0 left empty).
struct DataListDrop {
    DataListWidths widths;
    std::vector<std::vector<QString>> rows;
};
DataListDrop DataListDropOf(const search::FormulaListDrag& drag);

}  // namespace analysis
