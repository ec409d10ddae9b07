#include "wheel/ui/picturerowdrop.h"
#include "engine/digits.h"

namespace wheel {

namespace {

// A whole number cell; `fallback` when it is empty or no number.
int Number(const std::vector<QString>& row, int cell, int fallback) {
    if (cell < 0 || cell >= int(row.size())) return fallback;
    bool ok = false;
    const int v = engine::AsciiDigits(row[size_t(cell)].trimmed()).toInt(&ok);
    return ok ? v : fallback;
}

}  // namespace

std::optional<formula::DragItem> PictureRowDragItem(const shellui::ControlRef& source) {
    // The lists of the tool windows: revAzideve, and the filtered list revAzideveFilter.
    if (source.control != u"revAzideve" && source.control != u"revAzideveFilter") return std::nullopt;
    const std::vector<std::vector<QString>> rows = shell::RowCellsOf(source);
    if (rows.size() != 1 || rows.front().size() < size_t(kRowCells)) return std::nullopt;
    const std::vector<QString>& row = rows.front();
    constexpr int kUnread = -999;
    const int kind = Number(row, kRowCellKind, kUnread);
    const int from = Number(row, kRowCellSource, kUnread);
    const bool sensitive = kind >= 20 && kind <= 23 && from == 2;
    const bool abcd = kind == 200 && from == 2;
    const bool circuit = kind == -1 && from == 1;
    if (!sensitive && !abcd && !circuit) return std::nullopt;

    formula::DragItem item;
    item.control = source.control;
    item.index = source.index;
    item.kind = kind;
    // Factors beyond the chart's (user points, progressed points from 100 up) and
    // texts such as "-" compose nothing: the formula rules refuse them.
    for (int cell : {0, 1, 2, 3, 7}) item.picture[size_t(cell)] = Number(row, cell, -1);
    // An A/B//C/D row takes its ring letter from the ring it was scanned in.
    if (abcd && (item.picture[3] < 0 || item.picture[3] > 3)) return std::nullopt;
    return item;
}

}  // namespace wheel
