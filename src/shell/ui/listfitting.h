#pragma once
// Lists fitted to their text: rows as high as a Thai line, columns as wide as their
// header and cells, and the grid of glyph rows of the list windows.
#include <utility>
#include <vector>

class QTableView;
class QTreeView;

namespace shellui {

// Gives a list of uniform rows (every row as tall as its first) rows as tall as a line
// of Thai with marks above and below asks: a first row in Latin letters would
// otherwise make every row as low as the Latin line, and the Thai rows under it would
// lose their upper and lower marks at the row's edges and at the list's frame.
void FitUniformRowsToThai(QTreeView* list);

// Widens each shown column of a list whose header or shown cells need more room
// than the column has, so that no text is cut; a column is never narrowed.
void FitColumnsToText(QTreeView* list);
// The same for a list whose other rows all fit already: only the given runs of rows
// (first and last row of each) and the header are measured. A list whose columns may
// be narrower than its other rows (a column the user narrowed, rows changed
// elsewhere) needs FitColumnsToText; so does a list of more rows than its header
// measures (QHeaderView::resizeContentsPrecision), which FitColumnsToText measures
// only near the rows in view, and a tree whose first column is indented. Without
// measureHeader the header is left out: its captions, font and style are those the
// columns were last fitted to.
void FitColumnsToRows(QTreeView* list, const std::vector<std::pair<int, int>>& runs, bool measureHeader = true);

// A list window's grid of glyph rows: the symbol font at 9 points, whole rows chosen one
// at a time, nothing edited, no grid lines, no row header, rows as high as the glyphs'
// line and columns as narrow as their widths say (the header's default minimum would
// widen the first one and push the last value under the scroll bar).
void SetUpGlyphList(QTableView* list);

}  // namespace shellui
