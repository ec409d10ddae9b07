#pragma once
// The options window frmOption ("ตั้งค่าตัวเลือก"): tab 0 the orbs and the option
// controls, tab 1 the category editor, tab 2 the nine user-point rows with the
// formula set editor and the special-point set name txtFormula(9); the buttons
// cmdCommand(0..3) (OK, Close, Reset, OK && Close).
//
// It reads the stored values on every opening and writes them on OK through the
// settings layer (shell/options.h, shell/optionsform.h). It changes no chart
// itself: the clicks that need a recomputation raise the option-change flags on
// the main window's PendingPicks, which its next activation applies.
#include "shell/dragpayload.h"
#include "shell/handback.h"
#include "shell/optionsform.h"
#include "shell/ui/controlarray.h"
#include "shell/ui/optionservices.h"
#include "shell/ui/toolwindow.h"

#include <QString>
#include <array>
#include <functional>
#include <map>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTreeWidget;

namespace shellui {

class CategoryEditor;

class frmOption : public ToolWindow {
    Q_OBJECT
public:
    explicit frmOption(const ToolContext& context);
    void Load() override;

    // Fills the orb boxes, the option controls and the user-point rows from the
    // stored values. Called by the load and after Reset.
    void ShowOptions();
    void SetupOptionLists();

    // --- handlers
    void cmdCommand_Click(int index);
    void cmdDefaultAtlas_Click();
    void txtOrb_LostFocus(int index);
    void txtFormula_Change(int index);   // 0..9
    void optFontSize_Click(int index);
    void OptLunarArc_Click(int index);
    void CheckPersession_Click();
    void CheckMeridianProgress_Click();
    void CheckMPperYear_Click();

    // --- controls
    QTabWidget* SSTab1 = nullptr;
    ControlArray<QPushButton, 4> cmdCommand;
    ControlArray<QLineEdit, shell::kOrbBoxCount> txtOrb;
    ControlArray<QLineEdit, shell::kOrbBoxCount> txtOrbLibda;   // hidden twins, whole arc-seconds
    QCheckBox* chkOrbSingle = nullptr;
    QCheckBox* chkBackupData = nullptr;
    std::map<QString, QCheckBox*> optionBoxes;   // by objectName (shell::OptionBoxes())
    ControlArray<QRadioButton, 2> optHouseWolrd;
    ControlArray<QRadioButton, 5> optFontSize;
    ControlArray<QRadioButton, 2> optAxisType;
    ControlArray<QRadioButton, 3> optSolarAngle;
    ControlArray<QRadioButton, 2> OptLunarArc;
    ControlArray<QRadioButton, 2> optHouseStar;
    QPushButton* cmdDefaultAtlas = nullptr;
    CategoryEditor* categories = nullptr;
    OptionFormulaPage formulas;
    QLineEdit* txtFormula9 = nullptr;   // txtFormula(9): the special-point set name

    QCheckBox* box(const char* name) const;

    // The rows as OK reads them.
    shell::UserPointRows Rows() const;
    // lblFormula's drag: the set's name, and its nine formula texts as cells.
    shell::ControlPayload lblFormulaDragPayload() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // What the options window needs of the wheel (none: tab 2 holds plain rows).
    OptionWindowServices* services_ = nullptr;
    QWidget* buildOptionsTab();
    QWidget* buildFormulaTab();
    void buildPlainRows(QWidget* page);
    void ok();
    void reset();
    // Switches button `index` of a group on; its click handling runs when that
    // changes it (as setting it from code does).
    void selectButton(QRadioButton* button, const std::function<void()>& click);
    void setBox(QCheckBox* box, int value, const std::function<void()>& click = {});
    void setRows(const shell::UserPointRows& rows);
    void raiseFlag(bool shell::PendingPicks::*flag);
    int groupValue(shell::OptionGroup group) const;
    QRadioButton* groupButton(shell::OptionGroup group, int index) const;
    bool atlasPlaceDrop(int box, QEvent* event);
};

// Registers frmOption (one instance, left alone by a minimise of the main window).
void RegisterOptionToolWindow(ToolWindowRegistry& registry);

// The option FontSize on the main window's text panes (the result, detail and note
// boxes and the rich-text panes that exist).
void ApplyFontSize(QWidget& main, int pointSize);

}  // namespace shellui
