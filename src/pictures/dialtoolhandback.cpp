#include "pictures/dialtoolhandback.h"

#include "engine/texts.h"
#include "shell/wheelstepnames.h"

namespace pictures {

using shell::MakeStep;
using shell::Op;

namespace {

constexpr int kLastManualCell = formula::kOpDifference;   // factors 0..22, 23 none, 24 and 25 operations

bool CellsValid(const DialToolPick& p) {
    for (const std::optional<int>& c : p.ManualPointFactors)
        if (c && (*c < 0 || *c > kLastManualCell)) return false;
    if (p.FormulaFactors)
        for (int c : *p.FormulaFactors)
            if (c < 0 || c > 4) return false;   // ring codes 0..3; the circle 0, 1, 2 or 4
    return true;
}

int CellOr(const std::optional<int>& c, int none) { return c ? *c : none; }

}  // namespace

DialToolPick PickOf(const formula::ToolPoint& point, const formula::DialToolItems& items) {
    DialToolPick p;
    p.ManualPointPosition = point.value.value_or(0);
    for (size_t i = 0; i < 4; ++i)
        if (point.manualFactors[i]) p.ManualPointFactors[i] = *point.manualFactors[i];
    if (point.formulaFactors) {
        std::array<int, 5> cells{};
        for (size_t i = 0; i < 5; ++i) cells[i] = (*point.formulaFactors)[i];
        p.FormulaFactors = cells;
    }
    p.lblCalculate = point.label;
    p.txtCalculate = point.angleText;
    p.txtFormula = point.mainFormula;
    p.made.source = point.source;
    p.made.mainFormula = point.mainFormula;
    p.made.angleText = point.angleText;
    p.made.items = items;
    // The box as evaluated (trimmed, a 15-character text in its "//" form).
    if (point.source != formula::ToolSource::Multi) p.made.items.formula = point.boxText;
    return p;
}

QString DialToolTip(const DialToolPick& p) {
    const int none = formula::kNoFactor;
    const auto& f = p.ManualPointFactors;
    const bool bare = CellOr(f[0], none) == none && CellOr(f[1], none) == none && CellOr(f[2], none) >= none;
    return p.lblCalculate + u' ' + (bare ? engine::FormatPosTriple(p.ManualPointPosition) : p.txtCalculate);
}

shell::Plan PlanDialTool(const DialToolPick& p, const shell::PlanContext&) {
    if (!CellsValid(p)) return {};
    shell::Plan plan;
    // The circle of the manual glyph follows FormulaFactors: it goes first.
    if (const auto& ff = p.FormulaFactors)
        plan.push_back(MakeStep(wheel::steps::kSetFormulaFactors, (*ff)[0], (*ff)[1], (*ff)[2], (*ff)[3], (*ff)[4]));
    const auto& f = p.ManualPointFactors;
    shell::Step made = MakeStep(wheel::steps::kToolPointMade, CellOr(f[0], -1), CellOr(f[1], -1), CellOr(f[2], -1),
                                CellOr(f[3], -1));
    made.text = p.made.Write();
    plan.push_back(made);
    if (!p.txtFormula.isEmpty()) plan.push_back(MakeStep(wheel::steps::kFormulaText, 0, 0, 0, 0, 0, false, p.txtFormula));
    shell::Step point = MakeStep(wheel::steps::kManualPoint);
    point.pos = {shell::PosRef::Literal, 0, 0, 0, p.ManualPointPosition};
    point.text = DialToolTip(p);
    plan.push_back(point);
    plan.push_back(MakeStep(wheel::steps::kManualMeaning));
    return plan;
}

void RegisterDialToolHandBack(shell::HandBackKindTable& table) { table.Register<DialToolPick>(&PlanDialTool); }

}  // namespace pictures
