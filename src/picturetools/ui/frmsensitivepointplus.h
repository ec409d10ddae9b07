#pragma once
// The multi-ring sensitive points: the sensitive-point search over every shown ring, with its filter and text report.
#include "picturetools/picturerow.h"
#include "shell/ui/rowtablemodel.h"
#include "shell/ui/toolwindow.h"

#include <QPointer>

#include <array>
#include <vector>

class QAction;
class QRadioButton;
class QTextEdit;
class QToolBar;

namespace shellui {
class ToolWindowRegistry;
}  // namespace shellui

namespace searchui {
class HitListPanel;
}

namespace picturetoolsui {

class PictureList;

// A row of the window's lists (the row model keeps a tick per row; these lists show none).
struct PlusListRow : picturetools::PictureRow {
    bool checked = false;
};

// frmSensitivePointPLus, "กรองจุดอิทธิพล": the pictures of one family on the hit list's
// point in every ring switched on here and shown on the main wheel, in one list
// (revAzideve); while Toolbar2 button 3 is pressed, the repeated pictures in a second
// list over it (revAzideveFilter) and, on button 4, their report in the main window's
// report pane. A row's click reads it into txtResult; its double-click hands it back.
class frmSensitivePointPLus : public shellui::ToolWindow {
    Q_OBJECT
public:
    explicit frmSensitivePointPLus(const shellui::ToolContext& context);

    void Load() override;

    // --- the handlers, as the controls run them
    void OptFormula_Click(int family);
    void Toolbar1_ButtonClick(int button);   // 1 radix, 2 directed, 3 transit: rescans
    void Toolbar2_ButtonClick(int button);   // 1..5
    void txtFormula_DblClick();              // the next preset orb; no rescan
    // The whole search for the family and class shown; the filter follows while
    // Toolbar2 button 3 is pressed.
    void RunPlusScan();
    void FilterPlusRows();
    // Toolbar2 button 4: sections 2, 1 and 3 into the report pane, the last body on
    // the clipboard. Nothing while the filter is off.
    void PlusTextReport();
    void LayoutSensitivePlus();

    // What the lists hold now, in their order.
    std::vector<picturetools::PictureRow> ListedRows() const;
    std::vector<picturetools::PictureRow> FilteredRows() const;
    int Family() const { return family_; }
    bool MeaningsHidden() const { return meaningsHidden_; }
    // The header boxes as the last scan wrote them (copies of the main window's, box 4
    // the row count, box 2 the filter count).
    const std::array<QString, 11>& HeaderBoxes() const { return boxes_; }
    // The hidden hand-back boxes of the row clicked last, in either list.
    const std::array<QString, 8>& txtStar() const;

    std::array<QRadioButton*, 4> OptFormula{};
    std::array<QAction*, 4> Toolbar1Buttons{};   // index 0 unused
    QToolBar* Toolbar2 = nullptr;
    std::array<QAction*, 6> Toolbar2Buttons{};   // index 0 unused
    PictureList* list = nullptr;                 // revAzideve and the shared controls
    PictureList* filterList = nullptr;           // revAzideveFilter
    QTextEdit* txtResult = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::vector<PlusListRow> scan(int harmonicClass, int orbMinutes);
    void showFiltered();
    // A row's click: SelectedPicture, the hand-back boxes, the marks on the wheel and
    // the reading.
    void rowClick(PictureList& from, const PlusListRow& row);
    void showReading(const picturetools::PictureRow& row);
    void placeFilterList();
    shellui::HitListAccess* hits() const;

    shellui::RowTableModel<PlusListRow>* model_ = nullptr;
    shellui::RowTableModel<PlusListRow>* filterModel_ = nullptr;
    int family_ = picturetools::FamilySumMinus;
    bool meaningsHidden_ = false;
    int fixedWidth_ = 0;
    int loadCorrection_ = 0;   // twips: the design height less the height at load
    std::array<QString, 11> boxes_{};
    std::vector<PlusListRow> filtered_;
    const PictureList* clickedList_ = nullptr;
};

// Registers the window under its name constant.
void RegisterSensitivePointPlusWindow(shellui::ToolWindowRegistry& registry);

}  // namespace picturetoolsui
