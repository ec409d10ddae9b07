/*
 * Turns a picked listing row into either one wheel picture or the manual-point steps. Kinds are
 * compared as exact text, so one with a stray space counts as a manual-point row. The ring is
 * checked for pictures only.
 */
#include "midpoints/ui/midpointpick.h"

#include "midpoints/ui/pickplan.h"
#include "shell/wheelstepnames.h"

namespace midpointsui {

using shell::MakeStep;
using shell::Op;
using shell::Plan;
using shell::Step;

namespace {

bool Wheel(int ring) { return ring >= 0 && ring <= 2; }

// PlotFormulaPointPair(kind, ring, x, y, z) with the focus back on the wheel.
Step Pair(int kind, int ring, int x, int y, int z) { return MakeStep(wheel::steps::kPair, kind, ring, x, y, z, true); }

}  // namespace

Plan PlanMidpoint(const MidpointPick& p, const shell::PlanContext&) {
    const QString& k = p.Kind;
    const auto is = [&k](const char* t) { return k == QLatin1String(t); };
    const int R = p.Ring;
    if (is("0") || is("31") || is("1") || is("30") || is("2") || is("4") || is("8")) {
        if (!Wheel(R)) return {};
        if (is("0") || is("31")) {
            // A midpoint row has no third factor (the listing sends 23 there).
            if (!AllFactors({p.A, p.B})) return {};
            return {Pair(0, R, p.A, p.B, 0)};
        }
        if (is("1") || is("30")) {
            if (!AllFactors({p.A, p.B, p.C})) return {};
            return {Pair(1, R, p.A, p.B, p.C)};
        }
        if (!AllFactors({p.A, p.B})) return {};
        // The last three kinds differ in where factor 0 or a second A goes: A = 3, B = 5 gives
        // 3+5-0 for "2", 0+3-5 for "4" and 3+3-5 for "8".
        if (is("2")) return {Pair(1, R, p.A, p.B, 0)};
        if (is("4")) return {Pair(1, R, 0, p.A, p.B)};
        return {Pair(1, R, p.A, p.A, p.B)};  // "8"
    }
    if (!ManualFactorsValid(p.ManualPointFactors)) return {};
    Plan plan;
    // With the pick's default factors the tip reads "Manual" and the position, and Name is not
    // used.
    AppendListedManualPoint(plan, p.ManualPointPosition, p.ManualPointFactors, p.Name);
    return plan;
}

void RegisterMidpointHandBack(shell::HandBackKindTable& table) { table.Register<MidpointPick>(&PlanMidpoint); }

}  // namespace midpointsui
