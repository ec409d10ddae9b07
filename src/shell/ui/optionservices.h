#pragma once
// What the options window uses of the main window's wheel and formula tables: its
// own part of the tool context (ToolContext::options).
#include "shell/options.h"

#include <QString>
#include <array>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTreeWidget;
class QWidget;

namespace shellui {

// The page of tab 2 as its maker hands it over: the nine rows and the set name
// that OK stores, and the list of sets the load fills.
struct OptionFormulaPage {
    QWidget* page = nullptr;
    std::array<QLineEdit*, shell::kUserPointCount> txtFormula{};
    std::array<QCheckBox*, shell::kUserPointCount> chkShow{};
    std::array<QRadioButton*, shell::kUserPointCount> OptPosition0{}, OptPosition1{}, OptPosition2{};
    QLabel* lblFormula = nullptr;
    QTreeWidget* lvwFormulaCat = nullptr;
    std::function<void(int mode)> ListFormulaSets;
};

// What the options window uses of the main window's wheel and formula tables. The
// wheel gives its services to the main window when it attaches
// (divAdudozu::SetOptionServices) and the window hands them to the options window
// as ToolContext::options; without them (NoWheel) tab 2 holds plain rows without the
// set editor and the other steps are skipped.
class OptionWindowServices {
public:
    virtual ~OptionWindowServices() = default;
    virtual OptionFormulaPage MakeFormulaPage(QWidget* parent) = 0;
    // The special points from the set of that name; from the set named in their
    // slot 9 (or the default set when it is empty); their slot 9 itself.
    virtual void LoadFormulaSet(const QString& name) = 0;
    virtual void LoadSpecialFormulaSet() = 0;
    virtual void SetSpecialPointSetName(const QString& name) = 0;
    // After OK: the stored user points into the formula tables, the cursor to 0.
    virtual void UserPointsReloaded() = 0;
    // The main window's chkOrb2230 to 0 or 1, running its handling when it changes.
    virtual void SetMinAspectBox(int value) = 0;
    // imgStarO(18..20): the ayanamsa picture when sidereal, else the Vertex.
    virtual void ShowVertexGlyphs(bool sidereal) = 0;
};

}  // namespace shellui
