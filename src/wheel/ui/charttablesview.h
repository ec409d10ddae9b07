#pragma once
// The chart grids beside the wheel: flxStar(0) degrees and flxStar(1) signs of the
// factors by ring, and the declination list lvwDeclination. They show the cells of
// wheel::ChartTables and are refilled after every redraw.
//
// The grids keep one size: every row is shown without scrolling, the column headings
// name the rings, and a column is re-fitted only when the widest text in it changes,
// so a refresh never moves the window's layout.
#include "wheel/charttables.h"

#include <QFont>
#include <QHash>
#include <QWidget>
#include <array>

class QTableWidget;
class QTreeWidget;

namespace wheel {

class ChartTablesView : public QWidget {
    Q_OBJECT
public:
    explicit ChartTablesView(const ChartTables& tables, QWidget* parent = nullptr);
    // Copies the cells of the tables into the grids.
    void Refresh();

    std::array<QTableWidget*, 2> flxStar{};
    QTreeWidget* lvwDeclination = nullptr;

    // How many times a refresh had to widen a column since the grids were laid out.
    int ColumnFits() const { return columnFits_; }

private:
    void setFlex(int index);
    // Measures column c of a grid when its texts changed and widens it when its widest
    // text no longer fits; true when the column was widened.
    bool fitColumn(int index, int c);
    void fixGridSize(int index);
    const ChartTables& tables_;
    // The widest text (pixels) of each column as last fitted.
    std::array<std::array<int, 7>, 2> contentWidth_{};
    int columnFits_ = 0;
    // Measured widths (pixels) of value texts, by grid.
    std::array<QHash<QString, int>, 2> textWidths_;
    std::array<QFont, 2> textFonts_;
};

// The heading of grid column c (0..6): the ring word over the value columns, empty
// over the names and the motion flags.
QString GridHeading(int column);

}  // namespace wheel
