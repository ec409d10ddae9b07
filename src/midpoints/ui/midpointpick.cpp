#include "midpoints/ui/midpointpick.h"

#include "engine/chartstate.h"
#include "engine/texts.h"

#include <initializer_list>

namespace midpointsui {

using shell::MakeStep;
using shell::Op;
using shell::Plan;
using shell::Step;

namespace {

bool Factors(std::initializer_list<int> fs) {
    for (int f : fs)
        if (!engine::ValidFactor(f)) return false;
    return true;
}

bool Wheel(int ring) { return ring >= 0 && ring <= 2; }

// The manual point's factors: factors, 23 none, 24 and 25 the operations.
bool ManualFactorsValid(const std::array<int, 3>& f) {
    for (int v : f)
        if (v < 0 || v > 25) return false;
    return true;
}

// PlotFormulaPointPair(kind, ring, x, y, z) with the focus back on the wheel.
Step Pair(int kind, int ring, int x, int y, int z) { return MakeStep(Op::Pair, kind, ring, x, y, z, true); }

// The manual point of a row without a picture of its own: its factors, the glyph
// at the position with the row's name (or "Manual" when it names no factor), the
// glyph's double-click and the point's meaning.
void ListManual(Plan& plan, engine::Angle pos, const std::array<int, 3>& factors, const QString& name) {
    const int none = shell::kNoFactorCode;
    const bool unnamed = factors[2] >= none && factors[0] == none && factors[1] == none;
    plan.push_back(MakeStep(Op::SetManualFactors, factors[0], factors[1], factors[2]));
    Step point = MakeStep(Op::ManualPoint);
    point.pos = {shell::PosRef::Literal, 0, 0, 0, pos};
    point.text = unnamed ? QStringLiteral("Manual ") + engine::FormatPosTriple(pos) : shell::NamedManualTip(name, pos);
    plan.push_back(point);
    plan.push_back(MakeStep(Op::ManualDblClick));
    plan.push_back(MakeStep(Op::ManualMeaning));
}

}  // namespace

Plan PlanMidpoint(const MidpointPick& p, const shell::PlanContext&) {
    const QString& k = p.Kind;
    const auto is = [&k](const char* t) { return k == QLatin1String(t); };
    const int R = p.Ring;
    if (is("0") || is("31") || is("1") || is("30") || is("2") || is("4") || is("8")) {
        if (!Wheel(R)) return {};
        if (is("0") || is("31")) {
            // A midpoint row has no third factor (the listing sends 23 there).
            if (!Factors({p.A, p.B})) return {};
            return {Pair(0, R, p.A, p.B, 0)};
        }
        if (is("1") || is("30")) {
            if (!Factors({p.A, p.B, p.C})) return {};
            return {Pair(1, R, p.A, p.B, p.C)};
        }
        if (!Factors({p.A, p.B})) return {};
        if (is("2")) return {Pair(1, R, p.A, p.B, 0)};
        if (is("4")) return {Pair(1, R, 0, p.A, p.B)};
        return {Pair(1, R, p.A, p.A, p.B)};  // "8"
    }
    if (!ManualFactorsValid(p.ManualPointFactors)) return {};
    Plan plan;
    ListManual(plan, p.ManualPointPosition, p.ManualPointFactors, p.Name);
    return plan;
}

void RegisterMidpointHandBack(shell::HandBackKindTable& table) { table.Register<MidpointPick>(&PlanMidpoint); }

}  // namespace midpointsui
