/*
 * Plans how a picked arms row becomes the manual point, reading its longitude from the chart's
 * midpoint table at planning time. Ring and factors are checked before they index that table, and
 * both branches set the manual factors before placing the glyph.
 */
#include "midpoints/ui/midpointbirthpick.h"

#include "midpoints/ui/pickplan.h"
#include "shell/wheelstepnames.h"

namespace midpointsui {

using shell::MakeStep;
using shell::Op;
using shell::Plan;

Plan PlanMidpointBirth(const MidpointBirthPick& p, const shell::PlanContext& ctx) {
    const std::optional<int> ring = BoxNumber(p.Ring1Text);
    if (!ring || *ring < 0 || *ring > 2 || !AllFactors({p.Row1, p.Row2})) return {};
    const int r = *ring;
    Plan plan;
    const auto& mid = ctx.chart.MidpointTable[size_t(r)];
    if (p.Ring1Text == p.Ring2Text) {
        const engine::Angle pos = mid[size_t(p.Row1)][size_t(p.Row2)];
        plan.push_back(MakeStep(wheel::steps::kSetManualFactors, p.Row2, p.Row1, shell::kNoFactorCode));
        plan.push_back(ManualPointStep(pos, shell::ManualTip(shell::TipForm::Midpoint, p.Row2, p.Row1, 0, pos)));
        // With Row1 = 3 and Row2 = 5 this passes 5, 5, 3, the picture 5+5-3.
        plan.push_back(MakeStep(wheel::steps::kPair, 1, r, p.Row2, p.Row2, p.Row1, true));
        plan.push_back(MakeStep(wheel::steps::kShowManual));
    } else {
        // Arm is a table index only in this branch, so a bad Arm does not stop a row whose ring
        // texts match.
        if (!engine::ValidFactor(p.Arm)) return {};
        const engine::Angle pos = mid[size_t(p.Row1)][size_t(p.Arm)];
        plan.push_back(MakeStep(wheel::steps::kSetManualFactors, p.Arm, p.Row1, shell::kNoFactorCode));
        AppendManualEnding(plan, pos, shell::ManualTip(shell::TipForm::Midpoint, p.Arm, p.Row1, 0, pos));
    }
    plan.push_back(MakeStep(Op::FocusBack, 0, 0, 0, 0, 0, false, QString(shell::windows::frmMidpointBirth)));
    return plan;
}

void RegisterMidpointBirthHandBack(shell::HandBackKindTable& table) {
    table.Register<MidpointBirthPick>(&PlanMidpointBirth);
}

}  // namespace midpointsui
