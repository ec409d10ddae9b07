#pragma once
// The chart grids beside the wheel: flxStar(0) degrees and flxStar(1) signs of the
// factors by ring, and the declination list lvwDeclination. They show the cells of
// wheel::ChartTables and are refilled after every redraw.
#include "wheel/charttables.h"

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

private:
    void setFlex(int index);
    void fitToContents(int index);
    const ChartTables& tables_;
};

}  // namespace wheel
