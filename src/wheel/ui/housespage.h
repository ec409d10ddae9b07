#pragma once
// The houses tab of the main window: the house list lvwHouses of the focused ring
// with its heading, the ruler options chkHouseRuler(0..2), the house text pane
// rtfHouse with its toolbar ToolbarHouse, and the house labels lblHouseText(0) and
// (1). A page of tabWheelTables, shown by its own tab there or by SSTab2 tab 3;
// whichever way it shows, it lists the focused ring's houses as they stand. Rows
// and texts come from wheel/houselist.h.
#include "wheel/houselist.h"
#include "wheel/ui/glyphevents.h"

#include <QTextEdit>
#include <QWidget>
#include <array>

class QAction;
class QCheckBox;
class QLabel;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace shellui {
class divAdudozu;
}

namespace wheel {

class ChartPicture;
class FocusControls;

// rtfHouse: takes the drag payload of our glyphs.
class HouseTextPane : public QTextEdit {
    Q_OBJECT
public:
    explicit HouseTextPane(QWidget* parent);
    std::function<void(const ControlRef&)> dropped;

protected:
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dropEvent(QDropEvent* e) override;
};

class HousesPage : public QWidget {
    Q_OBJECT
public:
    HousesPage(shellui::divAdudozu& main, ChartPicture& picture, FocusControls& focus, QWidget* parent);

    QTreeWidget* lvwHouses = nullptr;
    HouseTextPane* rtfHouse = nullptr;
    QToolBar* ToolbarHouse = nullptr;
    std::array<QAction*, 5> ToolbarHouseButtons{};   // 1..4
    std::array<QCheckBox*, 3> chkHouseRuler{};
    std::array<QLabel*, 6> txtHeadListView{};          // 1..5
    std::array<QLabel*, 2> lblHouseText{};             // (0), (1); (2) is the report page's

    // The list as last filled (rows, heading, RuledHouseNames).
    HouseList list;
    // The ring the list shows (txtHeadListView(5) as a number).
    int listedRing = 0;

    // Rebuilds the list for HouseListFocus. The heading, the listed ring and the
    // rows' data are always current; the tree's rows are made while the page shows
    // (a hidden page makes them when it next shows).
    void FillHouseList();
    void lvwHouses_ItemClick(int row);
    void ToolbarHouse_ButtonClick(int button);
    void chkHouseRuler_Click(int index);
    void txtHeadListView_Click(int index);
    void rtfHouse_DragDrop(const ControlRef& source);
    // A drop on lblHouseText(index): index 2 (the sign label) writes the sign meaning.
    void lblHouseText_DragDrop(int index, const ControlRef& source);
    void WriteAllHousesReport();
    void WriteFactorsInHousesReport();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void build();
    // The list as high as its twelve rows, so that it takes the page's height before
    // the text box does.
    void fitListToRows();
    HouseList buildList() const;
    void showList();
    // After a redraw: a shown page lists again when the chart moved its houses.
    void followChart();
    void writeHouseText(const QString& text);
    bool transitShown() const;
    class QTextEdit* reportPane() const;

    shellui::divAdudozu& main_;
    ChartPicture& picture_;
    FocusControls& focus_;
    QLabel* signLabel_ = nullptr;
    bool rowsOwed_ = true;   // the tree does not show `list` yet
};

// The factor glyph a drop carries: its ring (0 radix, 1 transit, 2 directed) and
// factor, or false for anything else (another window, a point, a bad index).
bool DroppedFactor(const ControlRef& source, int* ring, int* factor);

}  // namespace wheel
