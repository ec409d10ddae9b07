#include "search/formulalistdrag.h"
#include "engine/digits.h"

#include "shell/windownames.h"

namespace search {

void SetFormulaListDrag(shell::ControlPayload& payload, const std::array<int, kFormulaColumns>& widths,
                        const std::vector<FormulaListRow>& listed) {
    std::vector<std::vector<QString>> rows;
    rows.reserve(listed.size() + 1);
    std::vector<QString>& widthRow = rows.emplace_back();
    for (int w : widths) widthRow.push_back(QString::number(w));
    for (const FormulaListRow& r : listed)
        if (r.checked) rows.emplace_back(r.cells.begin(), r.cells.end());
    shell::SetRowCells(payload, rows);
}

std::optional<FormulaListDrag> FormulaListDragOf(const shell::ControlPayload& payload) {
    if (!payload.Is(shell::windows::divAdudozu, "Frame2")) return std::nullopt;
    const std::vector<std::vector<QString>> rows = shell::RowCellsOf(payload);
    if (rows.empty() || rows.front().size() < size_t(kFormulaColumns)) return std::nullopt;
    FormulaListDrag out;
    for (int c = 0; c < kFormulaColumns; ++c) {
        bool ok = false;
        const int w = engine::AsciiDigits(rows.front()[size_t(c)]).toInt(&ok);
        if (!ok || w < 0) return std::nullopt;
        out.widths[size_t(c)] = w;
    }
    out.rows.reserve(rows.size() - 1);
    for (size_t r = 1; r < rows.size(); ++r) {
        FormulaListRow& row = out.rows.emplace_back();
        row.checked = true;
        for (size_t c = 0; c < rows[r].size() && c < size_t(kFormulaColumns); ++c) row.cells[c] = rows[r][c];
    }
    return out;
}

}  // namespace search
