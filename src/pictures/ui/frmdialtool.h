#pragma once
// The dial formula tool frmDialTool: a small window on top of the main window that
// computes one point, from its formula box (a picture formula of a fixed shape, a
// degree value or a place) or from the Multi Formula row (three parts joined by two
// signs), and hands it back to the main window as the manual point
// (pictures::DialToolPick). Glyphs, user and special points and atlas places are
// dropped into its boxes from the drag's payload; Shift- and Ctrl-clicks cycle the
// operators and ring letters. Its texts live in the setting DialToolFormula (saved by
// cmdExit, not by the close box) and, while it is open, in the main window's
// FormulaState::DialToolOpenItems.
#include "formula/dialtoolitems.h"
#include "formula/toolformula.h"
#include "pictures/dialtoolbox.h"
#include "shell/dragpayload.h"
#include "shell/ui/toolwindow.h"

#include <QPointer>

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

namespace shellui {
class ToolWindowRegistry;
}  // namespace shellui

namespace picturesui {

class frmDialTool : public shellui::ToolWindow {
    Q_OBJECT
public:
    explicit frmDialTool(const shellui::ToolContext& context);

    void Load() override;

    // --- the formula box
    void cmdOK_Click();
    void txtFormula_Change();
    void txtFormula_DblClick();
    // A typed character: a comma becomes ":", Enter moves on and evaluates. True when
    // the key is taken here.
    bool txtFormula_KeyPress(QChar ch);
    void txtFormula_MouseDown(Qt::KeyboardModifiers modifiers);
    void txtFormula_DragDrop(const shell::ControlPayload& source);
    void lblCal_Click(int index);
    // Only digits, "+", ",", "-", ".", "/", ":" and the blank pass (the blank, "." and
    // "/" as ":"); Enter moves on and evaluates the formula box. True when taken here.
    bool txtCalculate_KeyPress(QChar ch);

    // --- the Multi Formula row
    void cmdCal_Click();
    void txtCal_DblClick(int i);
    void txtCal_LostFocus(int i);
    void txtCal_MouseDown(int i, Qt::KeyboardModifiers modifiers);
    void txtCal_DragDrop(int i, const shell::ControlPayload& source);
    void txtSign_DblClick(int i);
    void txtSign_LostFocus(int i);

    // --- saving and closing
    void cmdSave_Click();
    void cmdExit_Click();

    // The boxes as the setting stores them.
    formula::DialToolItems Items() const;
    // The part values (arc-seconds), 3 the Multi Formula's.
    const std::array<engine::Angle, 4>& PartValues() const { return partValues_; }

protected:
    void QueryUnload() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct PartScratch;
    void evaluatePart(int i);
    void publish(const formula::ToolPoint& point);
    void itemsChanged();
    void selectAllLater(QLineEdit* box);
    void caretToEnd(QLineEdit* box);
    int indexOf(const std::array<QLineEdit*, 3>& boxes, QObject* watched) const;

    std::array<engine::Angle, 4> partValues_{};
    bool loading_ = false;
    bool saveOnClose_ = false;

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* txtFormula = nullptr;
    QLineEdit* txtCalculate = nullptr;
    QPushButton* cmdOK = nullptr;
    QLabel* lblCalculate = nullptr;
    std::array<QLabel*, 4> lblCal{};
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdExit = nullptr;
    std::array<QLineEdit*, 3> txtCal{};
    std::array<QLineEdit*, 2> txtSign{};
    std::array<QLineEdit*, 4> txtValue{};
    QPushButton* cmdCal = nullptr;
};

// Registers the window under its name constant: one copy, closed when the main
// window is minimised.
void RegisterDialToolWindow(shellui::ToolWindowRegistry& registry);

}  // namespace picturesui
