#pragma once
// The random interpretation reader: a reference picture drawn at random, placed on the wheel.
#include "analysis/randomreader.h"
#include "shell/ui/toolwindow.h"

#include <QPointer>
#include <QTimer>
#include <array>
#include <optional>

class QAction;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;
class QToolBar;

namespace shellui {
class ToolWindowRegistry;
}

namespace analysisui {

class frmRandomMean : public shellui::ToolWindow {
    Q_OBJECT
public:
    explicit frmRandomMean(const shellui::ToolContext& context);

    void Load() override;

    // A record drawn at random, shown while the window is visible (the timer's tick).
    void ShowRandomMeaning();
    // Shows record `cid` in txtResult (and its formula in txtFormula); a picture is
    // evaluated at once while auto-evaluate is on.
    void ShowMeaning(int32_t cid);
    // Evaluates txtFormula into the manual point and hands it to the main window.
    void EvalRandomFormula();

    void ToolbarNow_ButtonClick(int button);
    void cmdOK_Click();
    void Timer1_Timer();

    int RingChoice() const { return ringChoice_; }
    bool AutoEvaluate() const { return autoEvaluate_; }

    QTextEdit* txtResult = nullptr;
    QLineEdit* txtFormula = nullptr;
    QToolBar* ToolbarNow = nullptr;
    std::array<QAction*, 10> ToolbarNowButtons{};   // 1..9; 3 and 8 are separators
    QTimer Timer1;
    QLabel* lblCalculate = nullptr;
    QLineEdit* txtCalculate = nullptr;
    QPushButton* cmdOK = nullptr;

    // Where the records come from and the draw over their ids (tests put their own).
    analysis::FormulaRecordSource source;
    std::optional<analysis::RandomFormulaDraw> draw;

protected:
    void QueryUnload() override;

private:
    void placeWindows();

    int ringChoice_ = 0;
    bool autoEvaluate_ = false;
};

// Registers the window under its name constant.
void RegisterRandomMeanWindow(shellui::ToolWindowRegistry& registry);

}  // namespace analysisui
