/*
 * Builds the steps for a picked formula row, starting from a hit list request and adding the wheel
 * steps its kind calls for. Kinds that need a ring or factors test them before adding steps. A
 * failed test returns an empty plan, dropping the request as well, except that kinds "1" and "2"
 * keep the request when the ring is unknown.
 */
#include "midpoints/ui/midpointpersonalpick.h"

#include "engine/glyphsets.h"
#include "midpoints/ui/pickplan.h"
#include "shell/wheelstepnames.h"

namespace midpointsui {

using shell::MakeStep;
using shell::Op;
using shell::Plan;

Plan PlanMidpointPersonal(const MidpointPersonalPick& p, const shell::PlanContext&) {
    const QString& k = p.Kind;
    const QString& R = p.RingText;
    int ring = -1;
    const bool ringKnown = R == QLatin1String("0") || R == QLatin1String("1") || R == QLatin1String("2");
    if (ringKnown) ring = R.toInt();
    const auto is = [&k](const char* t) { return k == QLatin1String(t); };
    Plan plan{HitListRequestStep({BoxNumber(k), p.A, p.B, p.C})};
    const Plan onlyHits = plan;
    // Adds nothing unless the ring is 2; callers place it ahead of the pair, activation or
    // double-click step, so the direction is selected first.
    const auto direction = [&] {
        if (ring == 2) plan.push_back(MakeStep(Op::DirectionStep, p.DirectionCode));
    };
    // The step takes the index before the glyph set, the reverse of this helper's parameters.
    const auto dbl = [&plan](int set, int i) {
        plan.push_back(MakeStep(wheel::steps::kDblGlyph, i, set));
    };
    if (is("0")) {
        if (!ringKnown || !engine::ValidFactor(p.A)) return {};
        plan.push_back(MakeStep(wheel::steps::kSetFocusPoint, p.A, ring));
        direction();
        plan.push_back(MakeStep(wheel::steps::kPrimeComposer, ring, 0, p.A));
        plan.push_back(MakeStep(wheel::steps::kActivateGlyph, p.A, ring));
    } else if (is("1") || is("2")) {
        if (!ringKnown) return onlyHits;
        if (!(is("1") ? AllFactors({p.A, p.B}) : AllFactors({p.A, p.B, p.C}))) return {};
        direction();
        plan.push_back(MakeStep(wheel::steps::kPair, is("1") ? 0 : 1, ring, p.A, p.B, is("1") ? 0 : p.C, true));
    } else if (is("4")) {
    } else if (is("5")) {
        dbl(engine::SetUraT, 2);
    } else if (is("20")) {
        dbl(engine::SetUraT, 3);
    } else if (is("8") || is("21") || is("22") || is("23") || is("24")) {
        if (!AllFactors({p.A, p.B, p.C})) return {};
        using shell::TipForm;
        const TipForm form = is("8") ? TipForm::PictureABC : is("21") ? TipForm::Sum : is("22") ? TipForm::Difference
                                     : is("23") ? TipForm::MidpointPlus : TipForm::MidpointMinus;
        AppendManualEnding(plan, p.Longitude, shell::ManualTip(form, p.A, p.B, p.C, p.Longitude));
    } else if (is("10")) {
        if (!ringKnown || !engine::ValidFactor(p.A)) return {};
        // Rings 0, 1, 2 become 7, 8, 9 here, while kind "0" passes the ring itself.
        plan.push_back(MakeStep(wheel::steps::kSetFocusPoint, p.A, ring + 7));
        direction();
        static const int arrays[3] = {engine::SetRM, engine::SetTM, engine::SetVM};
        // The ring test above keeps -1, the value for an unknown ring, from indexing the array.
        dbl(arrays[ring], p.A);
    } else if (is("9") || is("11")) {
        if (!AllFactors({p.A, p.B, p.C})) return {};
        plan.push_back(MakeStep(wheel::steps::kSetManualFactors, p.A, p.B, p.C));
        AppendManualEnding(plan, p.Longitude, shell::NamedManualTip(p.txtName, p.Longitude));
    } else if (k.compare(QLatin1String("100")) >= 0) {
        // Compared as text: 3, 6, 7, 12..19, 25..99 and 100 on place the named point.
        AppendManualEnding(plan, p.Longitude, shell::NamedManualTip(p.txtName, p.Longitude));
    }
    // Kind "4" arrives with the request alone because of its empty branch: as text it sorts after
    // "100" and would otherwise place the named point.
    return plan;
}

void RegisterMidpointPersonalHandBack(shell::HandBackKindTable& table) {
    table.Register<MidpointPersonalPick>(&PlanMidpointPersonal);
}

}  // namespace midpointsui
