#include "midpoints/ui/midpointbirthpick.h"

#include "engine/chartstate.h"

namespace midpointsui {

using shell::MakeStep;
using shell::Op;
using shell::Plan;
using shell::Step;

namespace {

bool Ring(const QString& text, int& ring) {
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    if (!ok || v < 0 || v > 2) return false;
    ring = v;
    return true;
}

Step ManualPoint(engine::Angle pos, const QString& tip) {
    Step s = MakeStep(Op::ManualPoint);
    s.pos = {shell::PosRef::Literal, 0, 0, 0, pos};
    s.text = tip;
    return s;
}

}  // namespace

Plan PlanMidpointBirth(const MidpointBirthPick& p, const shell::PlanContext& ctx) {
    int r = 0;
    if (!Ring(p.Ring1Text, r) || !engine::ValidFactor(p.Row1) || !engine::ValidFactor(p.Row2)) return {};
    Plan plan;
    const auto& mid = ctx.chart.MidpointTable[size_t(r)];
    if (p.Ring1Text == p.Ring2Text) {
        const engine::Angle pos = mid[size_t(p.Row1)][size_t(p.Row2)];
        plan.push_back(MakeStep(Op::SetManualFactors, p.Row2, p.Row1, shell::kNoFactorCode));
        plan.push_back(ManualPoint(pos, shell::ManualTip(shell::TipForm::Midpoint, p.Row2, p.Row1, 0, pos)));
        plan.push_back(MakeStep(Op::Pair, 1, r, p.Row2, p.Row2, p.Row1, true));
        plan.push_back(MakeStep(Op::ShowManual));
    } else {
        if (!engine::ValidFactor(p.Arm)) return {};
        const engine::Angle pos = mid[size_t(p.Row1)][size_t(p.Arm)];
        plan.push_back(MakeStep(Op::SetManualFactors, p.Arm, p.Row1, shell::kNoFactorCode));
        plan.push_back(ManualPoint(pos, shell::ManualTip(shell::TipForm::Midpoint, p.Arm, p.Row1, 0, pos)));
        plan.push_back(MakeStep(Op::ManualDblClick));
        plan.push_back(MakeStep(Op::ManualMeaning));
    }
    plan.push_back(MakeStep(Op::FocusBack, 0, 0, 0, 0, 0, false, QString(shell::windows::frmMidpointBirth)));
    return plan;
}

void RegisterMidpointBirthHandBack(shell::HandBackKindTable& table) {
    table.Register<MidpointBirthPick>(&PlanMidpointBirth);
}

}  // namespace midpointsui
