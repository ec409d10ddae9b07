#pragma once
// The aspect tab of the main window (tab 4 of SSTab1, "มุมสัมพันธ์ดาว"): the aspect
// table flxAspect and the list lvwAspect between the column ring (Toolbar5) and the
// row ring (Toolbar13), the soft and fifth-harmonic boxes, and the planet pattern
// frame (cmdPlanetPattern, lvwPlanetPattern, Toolbar6, CheckPattern22,
// CheckRactangle, txtPatterns). The page shows what search::FindAspectPairs and
// search::FindPlanetPatterns return.
//
// AttachAspectViews also plugs the aspect displays into the wheel: the aspect
// circle's chords (FillAspectGrid mode 2 for Toolbar12 button 10 and layer 16), the
// refresh of the page after a redraw while the tab shows, the conjunction marks and
// the aspect lines of a middle press on a glyph or point.
#include "search/aspectgrid.h"
#include "search/patterns.h"

#include <QWidget>
#include <array>

class QAction;
class QCheckBox;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QToolBar;
class QTreeWidget;

namespace shellui {
class divAdudozu;
}

namespace searchui {

class AspectPage : public QWidget {
    Q_OBJECT
public:
    AspectPage(shellui::divAdudozu& main, QWidget* parent);

    QToolBar* Toolbar5 = nullptr;
    QToolBar* Toolbar13 = nullptr;
    QToolBar* Toolbar6 = nullptr;
    std::array<QAction*, 4> Toolbar5Buttons{}, Toolbar13Buttons{}, Toolbar6Buttons{};
    QCheckBox* CheckSoftAspect = nullptr;
    QCheckBox* CheckHarmonic5th = nullptr;
    std::array<QRadioButton*, 2> OptListAspect{};
    QTableWidget* flxAspect = nullptr;
    QWidget* Frame3_3 = nullptr;          // Frame3(3): the list and the pattern frame
    QTreeWidget* lvwAspect = nullptr;
    QPushButton* cmdPlanetPattern = nullptr;
    QTreeWidget* lvwPlanetPattern = nullptr;
    QCheckBox* CheckPattern22 = nullptr;
    QCheckBox* CheckRactangle = nullptr;
    QPlainTextEdit* txtPatterns = nullptr;

    int AspectColumnRing = 0;
    int AspectRowRing = 0;
    int PatternApexRing = 0;
    search::PatternRow PatternSelection;
    bool PatternSelected = false;

    void setFlexAspect();
    void setFlexAspectHead(int starType);
    void setFlexAspectRow(int starType);
    // Mode 0 the table, 1 the list (mode 2 is the wheel's, FillAspectGridOnWheel).
    void FillAspectGrid(int columnRing, int lastFactor, int rowRing, int mode);
    void RefreshAspectViews();

    void Toolbar5_ButtonClick(int button);
    void Toolbar13_ButtonClick(int button);
    void Toolbar6_ButtonClick(int button);
    void CheckSoftAspect_Click();
    void OptListAspect_Click(int index);
    void lvwAspect_ColumnClick(int column);
    void cmdPlanetPattern_Click();
    void FindPlanetPatterns2();
    void CheckRactangle_Click();
    void lvwPlanetPattern_ItemClick(int row);
    // Focuses the apex glyph, draws the figure and shows the chart tab.
    void lvwPlanetPattern_DblClick();

private:
    search::AspectGridOptions options() const;
    bool ringShown(int ring) const;
    void showPatterns();

    shellui::divAdudozu& main_;
    std::vector<search::PatternRow> patterns_;
    Qt::SortOrder aspectOrder_ = Qt::AscendingOrder;
    Qt::SortOrder patternOrder_ = Qt::AscendingOrder;
};

// Makes the page (once), gives it to SSTab1 tab 4, registers RefreshAspectViews and
// fills the wheel's aspect hooks.
AspectPage* AttachAspectViews(shellui::divAdudozu& main);

}  // namespace searchui
