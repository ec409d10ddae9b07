/*
 * Plans what the main window does for a picked row. The kind's number selects the branch and its
 * exact text then selects the drawing, so a kind can ask for hits and draw nothing. A bad factor
 * returns an empty plan, without even the focus step.
 */
#include "midpoints/ui/midpointanapick.h"

#include "midpoints/ui/pickplan.h"
#include "shell/wheelstepnames.h"

namespace midpointsui {

using shell::MakeStep;
using shell::Op;
using shell::Plan;

Plan PlanMidpointAna(const MidpointAnaPick& p, const shell::PlanContext&) {
    Plan plan;
    const std::optional<int> K = BoxNumber(p.Kind);
    // Negative numbers and text that is no number land here too and yield just the request and the
    // focus step; 3 or 5 go to the manual point.
    if (!K || *K <= 2 || *K == 4 || *K == 8) {
        const int ring = p.RingText == QLatin1String("0") ? 0 : 1;
        const auto is = [&p](const char* t) { return p.Kind == QLatin1String(t); };
        const bool two = is("0");
        const bool three = is("1") || is("2") || is("4") || is("8");
        if (two && !AllFactors({p.A, p.B})) return {};
        if (three && !AllFactors({p.A, p.B, p.C})) return {};
        plan.push_back(HitListRequestStep({BoxNumber(p.RingText), p.A, p.B, p.C}));
        if (two) plan.push_back(MakeStep(wheel::steps::kPair, 0, ring, p.A, p.B, 0, false));
        else if (three) plan.push_back(MakeStep(wheel::steps::kPair, 0, ring, p.A, p.B, p.C, true));
    } else {
        if (!ManualFactorsValid(p.ManualPointFactors)) return {};
        AppendListedManualPoint(plan, p.ManualPointPosition, p.ManualPointFactors, p.Name);
    }
    plan.push_back(MakeStep(Op::FocusBack, 0, 0, 0, 0, 0, false, shell::windows::frmMidpointAna));
    return plan;
}

void RegisterMidpointAnaHandBack(shell::HandBackKindTable& table) { table.Register<MidpointAnaPick>(&PlanMidpointAna); }

}  // namespace midpointsui
