#pragma once
// The temporary formula table: a scratch pad of formula texts with their values
// beside the main window, kept in UserFormula.txt, and the data list of rows taken
// from the main window's formula list.
#include "analysis/memoformula.h"
#include "formula/formulastate.h"
#include "shell/dragpayload.h"
#include "shell/ui/toolwindow.h"

#include <QPointer>
#include <array>
#include <functional>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace shellui {
class ToolWindowRegistry;
}

namespace analysisui {

class frmMemoFormula : public shellui::ToolWindow {
    Q_OBJECT
public:
    explicit frmMemoFormula(const shellui::ToolContext& context);

    void Load() override;

    // Controls, by their names.
    QToolBar* Toolbar2 = nullptr;
    std::array<QAction*, 8> Toolbar2Buttons{};   // 1..7
    QWidget* Frame1 = nullptr;
    QLineEdit* txtFormula = nullptr;
    std::array<QPushButton*, 6> cmdEdit{};
    QCheckBox* CheckLvwFormula = nullptr;
    QCheckBox* CheckLM = nullptr;
    QTreeWidget* lvwFormula = nullptr;
    QTreeWidget* lvwData = nullptr;
    QTextEdit* txtResult = nullptr;
    QLabel* lblCount = nullptr;
    std::array<QLineEdit*, 4> txtStar{};         // the pick boxes, hidden

    // Handlers.
    void Toolbar2_ButtonClick(int button);
    void cmdEdit_Click(int index);
    void CheckLvwFormula_Click();
    void lvwFormula_ItemClick(int row);
    void lvwFormula_DblClick();
    void lvwFormula_ColumnClick(int column);
    void lvwData_ItemClick(int row);
    void lvwData_DblClick();
    // The marks of a pressed data row stay on the main wheel while the button is held.
    void lvwData_MouseUp();
    void lvwData_ColumnClick(int column);
    // The drops, told by the drag's payload: the main formula list's handle Frame2
    // (its checked rows) onto the data list as copies, onto the table as formulas of
    // the pressed ring; the options window's lblFormula (its nine formulas) onto the table.
    void lvwData_DragDrop(const shell::ControlPayload& source);
    void lvwFormula_DragDrop(const shell::ControlPayload& source);
    // "L" with a chosen file; an empty name ends the load.
    void LoadUserFormulaFile(const QString& path);

    // The open dialog of "L"; tests answer it here.
    std::function<QString()> AskOpenFile;
    // The formula table's hidden-mode code: DefaultFormulaRVT equal to it shows button 6.
    static constexpr int kHiddenModeCode = 917;

protected:
    void QueryUnload() override;

private:
    int ringOfButtons() const;
    void acceptListDrops();
    void readTable();
    void showTable();
    void showMessages(const QStringList& messages);
    void setCount(int n);
    QString cell(QTreeWidget* list, int row, int column) const;
    analysis::FormulaValue evaluateNow(const QString& text);
    // The data row's marks on the main wheel (frmmemoformula_marks.cpp).
    void AttachDataRowMarks();
    void ShowDataRowMarks(int row);

    formula::FormulaServices services_;
    analysis::MemoFormulaTable table_;
    // The formula of the last clicked table row: the key of Edit and Delete, kept
    // apart from the pick boxes, which a recognised formula fills with factors.
    QString clickedFormula_;
    int formulaSortColumn_ = -1, dataSortColumn_ = -1;
    Qt::SortOrder formulaOrder_ = Qt::AscendingOrder, dataOrder_ = Qt::AscendingOrder;
};

// Registers the window under its name constant.
void RegisterMemoFormulaWindow(shellui::ToolWindowRegistry& registry);

}  // namespace analysisui
