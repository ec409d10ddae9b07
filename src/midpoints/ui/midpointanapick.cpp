#include "midpoints/ui/midpointanapick.h"

#include "engine/chartstate.h"
#include "engine/texts.h"

#include <initializer_list>
#include <optional>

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

// A whole number written as a box text.
std::optional<int> NumberOf(const QString& text) {
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    if (ok) return v;
    return std::nullopt;
}

// The manual point's factors: factors, 23 none, 24 and 25 the operations.
bool ManualFactorsValid(const std::array<int, 3>& f) {
    for (int v : f)
        if (v < 0 || v > 25) return false;
    return true;
}

// SetHitListRequest with the cells whose box held a number (mask in e).
Step HitList(std::array<std::optional<int>, 4> cells) {
    Step s = MakeStep(Op::SetHitListRequest);
    int mask = 0;
    int* out[4] = {&s.a, &s.b, &s.c, &s.d};
    for (int i = 0; i < 4; ++i)
        if (cells[size_t(i)]) {
            *out[i] = *cells[size_t(i)];
            mask |= 1 << i;
        }
    s.e = mask;
    return s;
}

}  // namespace

Plan PlanMidpointAna(const MidpointAnaPick& p, const shell::PlanContext&) {
    Plan plan;
    const std::optional<int> K = NumberOf(p.Kind);
    if (!K || *K <= 2 || *K == 4 || *K == 8) {
        const int ring = p.RingText == QLatin1String("0") ? 0 : 1;
        const auto is = [&p](const char* t) { return p.Kind == QLatin1String(t); };
        const bool two = is("0");
        const bool three = is("1") || is("2") || is("4") || is("8");
        if (two && !Factors({p.A, p.B})) return {};
        if (three && !Factors({p.A, p.B, p.C})) return {};
        plan.push_back(HitList({NumberOf(p.RingText), p.A, p.B, p.C}));
        if (two) plan.push_back(MakeStep(Op::Pair, 0, ring, p.A, p.B, 0, false));
        else if (three) plan.push_back(MakeStep(Op::Pair, 0, ring, p.A, p.B, p.C, true));
    } else {
        if (!ManualFactorsValid(p.ManualPointFactors)) return {};
        const auto& f = p.ManualPointFactors;
        const bool unnamed = f[2] >= shell::kNoFactorCode && f[0] == shell::kNoFactorCode && f[1] == shell::kNoFactorCode;
        plan.push_back(MakeStep(Op::SetManualFactors, f[0], f[1], f[2]));
        Step point = MakeStep(Op::ManualPoint);
        point.pos = {shell::PosRef::Literal, 0, 0, 0, p.ManualPointPosition};
        point.text = unnamed ? QStringLiteral("Manual ") + engine::FormatPosTriple(p.ManualPointPosition)
                             : shell::NamedManualTip(p.Name, p.ManualPointPosition);
        plan.push_back(point);
        plan.push_back(MakeStep(Op::ManualDblClick));
        plan.push_back(MakeStep(Op::ManualMeaning));
    }
    plan.push_back(MakeStep(Op::FocusBack, 0, 0, 0, 0, 0, false, shell::windows::frmMidpointAna));
    return plan;
}

void RegisterMidpointAnaHandBack(shell::HandBackKindTable& table) { table.Register<MidpointAnaPick>(&PlanMidpointAna); }

}  // namespace midpointsui
