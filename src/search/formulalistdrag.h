#pragma once
// What the formula list's drag handle Frame2 carries to other windows: the list's
// checked rows (every sub-item's text) and the width of every column, so that a
// target can lay out the ring columns R, V, T as the list shows them. The handle is
// the main window's ("divAdudozu"); the payload is a RowCells one (shell/dragpayload.h):
// its first row holds the column widths in twips (cell c - 1 = column c, 1..18), every
// following row one checked row in list order (cell i = sub-item i).
#include "search/formulalist.h"
#include "shell/dragpayload.h"

#include <array>
#include <optional>
#include <vector>

namespace search {

struct FormulaListDrag {
    std::array<int, kFormulaColumns> widths{};   // twips; 0 a hidden column
    std::vector<FormulaListRow> rows;            // the checked rows, ticked
};

// The handle's payload: the widths and the checked rows of `listed`, in order.
// The sender fields (window, control "Frame2") are the caller's.
void SetFormulaListDrag(shell::ControlPayload& payload, const std::array<int, kFormulaColumns>& widths,
                        const std::vector<FormulaListRow>& listed);

// The rows and widths of a payload from the main window's Frame2; nullopt for any other
// sender, for a payload without its widths row and for a width that is not a whole
// number from 0 up. Rows shorter than a list row leave the missing sub-items empty.
std::optional<FormulaListDrag> FormulaListDragOf(const shell::ControlPayload& payload);

}  // namespace search
