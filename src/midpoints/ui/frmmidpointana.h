#pragma once
// The same-as window `frmMidpointAna`: a small window on top of the formula
// listing that groups the listing's pictures repeating on two or more rings (or,
// for a special list, on one factor triple) within an orb in one dial modulus.
// frmMidpoint's cmdCloseCircuit opens and closes it; closing the listing closes it.
//
// The window is thin: RunSameAsAnalysis (midpoints/sameas.h) takes the copy of
// the listing's rows and groups it, ClickSameAsRow (midpoints/sameastexts.h) gives
// a clicked row's text, hand-back fields and wheel marks; a double-click posts the
// MidpointAnaPick (midpointanapick.h). lblChkOrb(0) drags the group rows.
#include "midpoints/picturetexts.h"
#include "midpoints/sameas.h"
#include "midpoints/sameastexts.h"
#include "shell/dragpayload.h"
#include "shell/ui/controlarray.h"
#include "shell/ui/rowtablemodel.h"
#include "shell/ui/toolwindow.h"

#include <QPointer>

class QAction;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QTableView;
class QToolBar;

namespace shellui {
class ToolWindowRegistry;
}

namespace midpointsui {

class frmMidpoint;

using SameAsModel = shellui::RowTableModel<midpoints::SameAsRow>;

// The seventeen columns of lvwFilter: column c shows sub-item c - 1.
shellui::RowColumns<midpoints::SameAsRow> SameAsListColumns();

// The drag of lblChkOrb(0): every group row as its item text and sub-items 1..16
// (kSameAsDragCells cells a row, cell i = sub-item i), in the list's order.
inline constexpr int kSameAsDragCells = 17;
shell::ControlPayload SameAsRowsDrag(const QWidget* window, const std::vector<midpoints::SameAsRow>& rows);

class frmMidpointAna : public shellui::ToolWindow {
    Q_OBJECT
public:
    explicit frmMidpointAna(const shellui::ToolContext& context);
    ~frmMidpointAna() override;

    void Load() override;

    SameAsModel* filterModel() const { return model_; }
    const midpoints::SameAsCopy& copy() const { return copy_; }
    const midpoints::SameAsFields& fields() const { return fields_; }

    // A new copy of the listing's rows, grouped with the variant of its list.
    void RunSameAsAnalysis();

protected:
    void QueryUnload() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    midpoints::MeaningLookups lookups_;
    midpoints::SameAsCopy copy_;
    midpoints::SameAsSort sort_;
    midpoints::SameAsFields fields_;

    QToolBar* Toolbar1 = nullptr;
    shellui::ControlArray<QAction, 3> Toolbar1Buttons;   // 1 "Refresh", 2 "Copy & Paste"
    shellui::ControlArray<QRadioButton, 5> OptionHarmo;
    shellui::ControlArray<QLabel, 5> Label8;
    shellui::ControlArray<QLabel, 1> lblChkOrb;
    QLineEdit* txtFormula = nullptr;
    QTableView* lvwFilter = nullptr;
    SameAsModel* model_ = nullptr;
    QPlainTextEdit* txtResult = nullptr;

    void buildControls();
    frmMidpoint* listing() const;
    int optionIndex() const;
    void showGroups(std::vector<midpoints::SameAsRow> rows);

    void Toolbar1_ButtonClick(int button);
    void txtFormula_Enter();
    void lvwFilter_ColumnClick(int column);   // 1-based
    void lvwFilter_ItemClick(int row);
    void lvwFilter_MouseUp();
    void lvwFilter_DblClick(int row);
    void StartRowsDrag();
};

// Registers the window (one instance, left alone by a minimised main window) and
// the plan of its pick with the hand-back table.
void RegisterFrmMidpointAna(shellui::ToolWindowRegistry& registry);

}  // namespace midpointsui
