#pragma once
// What the dial formula tool (frmDialTool) hands back to the main window (entry 31):
// the point it computed with what made it. The main window plans it with
// PlanDialTool when it becomes active: FormulaFactors, the manual point's factor
// cells and the tool's record, the main formula box's text, the manual glyph with
// its tool tip and the point's meaning. A factor cell outside 0..25 plans nothing.
#include "formula/dialtoolitems.h"
#include "formula/toolformula.h"
#include "shell/handback.h"
#include "shell/windownames.h"

#include <QString>

#include <array>
#include <optional>

namespace pictures {

struct DialToolPick {
    static constexpr int kEntry = 31;
    static constexpr QLatin1StringView kSender = shell::windows::frmDialTool;
    engine::Angle ManualPointPosition = 0;
    // The ManualPointFactors cells the point reaches; the others keep their values.
    std::array<std::optional<int>, 4> ManualPointFactors{};
    QString lblCalculate, txtCalculate;      // the tool's result caption and angle
    QString txtFormula;                      // the main window's formula box
    std::optional<std::array<int, 5>> FormulaFactors;
    formula::ToolMade made;                  // what made the point
};

// The pick of a point the tool evaluated (a point without a value gives a pick
// whose plan is empty: see PlanDialTool). items: the tool's boxes as they stand.
DialToolPick PickOf(const formula::ToolPoint& point, const formula::DialToolItems& items);

// The tool tip of the manual glyph: the caption, a blank and the angle text, or the
// position triple for a point without factors (cells 0 and 1 none, cell 2 none or an
// operation; a cell the point does not reach counts as none).
QString DialToolTip(const DialToolPick& p);

shell::Plan PlanDialTool(const DialToolPick& p, const shell::PlanContext& ctx);

// Registers the pick under the window's name.
void RegisterDialToolHandBack(shell::HandBackKindTable& table);

}  // namespace pictures
