#include "dials/dialhandback.h"
#include "engine/digits.h"

#include "engine/glyphsets.h"
#include "dials/dialactions.h"
#include "dials/geometry.h"
#include "engine/nametables.h"
#include "shell/chartdate.h"
#include "shell/wheelstepnames.h"
#include "shell/windownames.h"

namespace dials {

using shell::MakeStep;
using shell::Op;
using shell::Plan;
using shell::Step;

namespace {

// A whole number written in a record box; nullopt for anything else.
std::optional<int> BoxNumber(const QString& text) {
    bool ok = false;
    const int v = engine::AsciiDigits(text.trimmed()).toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}

// The steps of entry 11, in the words of the main window's handlers.
Step Dbl(int set, int i) { return MakeStep(wheel::steps::kDblGlyph, i, set); }
Step Click(int set, int i) { return MakeStep(wheel::steps::kClickGlyph, i, set); }
Step Text(shell::StepKind o, const QString& t) { return MakeStep(o, 0, 0, 0, 0, 0, false, t); }

bool Factor(int f) { return engine::ValidFactor(f); }

// A request about one item (box 2 = -1), by its kind in box 0.
void PlanOneItem(const DialPick& p, Plan& plan) {
    const auto& c = p.DoubleDialReturn;
    const int F = c[1];
    switch (c[0]) {
    case 0: case 1: case 2:
        if (!Factor(F)) break;
        if (F == engine::Vx) {
            plan.push_back(MakeStep(wheel::steps::kPlaceVertex, 0, c[0]));
        } else {
            static const int arrays[3] = {engine::SetR, engine::SetT, engine::SetV};
            plan.push_back(MakeStep(wheel::steps::kPair, 0, c[0], F, F, 0, false));
            plan.push_back(Dbl(arrays[c[0]], F));
        }
        break;
    case 3:
        if (Factor(F)) plan.push_back(Dbl(engine::SetV2, F));
        break;
    case 4: {
        // 1..4 the progressed points shown by the transit formula glyphs; 5..8 the
        // local axis points of the user point glyphs.
        static const int explain[5] = {0, 6, 4, 3, 5};
        static const int axes[9] = {0, 0, 0, 0, 0, 10, 11, 14, 15};
        if (F >= 1 && F <= 4) plan.push_back(MakeStep(wheel::steps::kExplainTransitFormulaPoint, explain[F]));
        else if (F >= 5 && F <= 8) plan.push_back(Dbl(engine::SetO, axes[F]));
        break;
    }
    case 5:
        plan.push_back(Text(wheel::steps::kDegreeEnter, p.DialPointerDegree));
        plan.push_back(MakeStep(Op::ClearManualLabel));
        break;
    case 6: plan.push_back(Text(wheel::steps::kFormulaEnter, p.DialPointerDegree)); break;
    case 7:
        if (F >= 0 && F <= 20) plan.push_back(Dbl(engine::SetO, F));
        break;
    case 8: case 11: if (Factor(F)) plan.push_back(Click(engine::SetTM, F)); break;
    case 9: if (Factor(F)) plan.push_back(Click(engine::SetVM, F)); break;
    case 10: if (Factor(F)) plan.push_back(Click(engine::SetRM, F)); break;
    default: break;
    }
}

// A picture marker of ring box 0: M (box 4) 0 the midpoint, 1 A+B-C, 2 A/B//C.
void PlanMarker(const DialPick& p, Plan& plan) {
    const auto& c = p.DoubleDialReturn;
    const int ring = c[0], A = c[1], B = c[2], C = c[3];
    const std::optional<int> M = BoxNumber(p.DialPointerDegree);
    if (ring < 0 || ring > 2 || !M) return;   // ring 3: nothing is composed on the main wheel
    if (*M == 0) {
        if (Factor(A) && Factor(B)) plan.push_back(MakeStep(wheel::steps::kPair, 0, ring, A, B, 0, true));
    } else if ((*M == 1 || *M == 2) && Factor(A) && Factor(B) && Factor(C)) {
        static const int sets[3] = {engine::SetUra, engine::SetUraT, engine::SetUraV};
        plan.push_back(MakeStep(wheel::steps::kPair, 1, ring, A, B, C, false));
        if (*M == 2) plan.push_back(MakeStep(wheel::steps::kPlaceFormulaGlyph2, 0, ring));
        plan.push_back(Dbl(sets[ring], *M));
    }
}

}  // namespace

int InstanceNumber(const QString& instanceDigit) {
    const std::optional<int> n = instanceDigit.isEmpty() ? std::nullopt : BoxNumber(instanceDigit.left(1));
    return n.value_or(0);
}

int InstanceNumber(const HarmonicDialState& s) { return InstanceNumber(s.InstanceDigit); }

std::optional<DialPick> PickOfRecord(const std::array<QString, 5>& txtStar, const QString& instanceDigit) {
    DialPick pick;
    for (size_t k = 0; k < 4; ++k) {
        const std::optional<int> v = BoxNumber(txtStar[k]);
        if (!v) return std::nullopt;
        pick.DoubleDialReturn[k] = *v;
    }
    pick.DialPointerDegree = txtStar[4];
    pick.Instance = InstanceNumber(instanceDigit);
    return pick;
}

std::optional<DialPick> PickOfRecord(const HarmonicDialState& s) { return PickOfRecord(s.txtStar, s.InstanceDigit); }

DialPick::Chart CapturedChart(int32_t dateValue, const QString& time, int placeIndex,
                              const std::array<QString, engine::kPlaceFieldCount>& place) {
    DialPick::Chart c;
    c.moment = {shell::DateFromSerial(dateValue), time};
    c.placePosition = placeIndex;
    c.place = place;
    return c;
}

void SetPointRecord(HarmonicDialState& s, const QString& b0, const QString& b1, const QString& b2, const QString& b3,
                    const QString& b4) {
    s.txtStar = {b0, b1, b2, b3, b4};
}

void SendPointToMain(HarmonicDialState& s, const DialSource& src, DialActions& act) {
    // Picks on a dial whose charts are no longer the main window's stay on the dial.
    if (!ChartsMatchMain(s, src)) return;
    // Before the first pick the record holds nothing to replay: nothing is sent.
    const std::optional<DialPick> pick = PickOfRecord(s);
    if (!pick) return;
    act.SetStayOnTop(s.StayOnTop);
    act.SendPick(*pick);
}

void ChartBackToMain(HarmonicDialState& s, const DialSource& src, DialActions& act) {
    if (ChartsMatchMain(s, src)) return;
    const std::optional<DialPick> record = PickOfRecord(s);
    DialPick pick;
    if (record) {
        pick = *record;
    } else {
        // No pick yet: the charts alone (a kind that replays nothing).
        pick.DoubleDialReturn = {-1, -1, -1, -1};
        pick.Instance = InstanceNumber(s);
    }
    std::array<DialPick::Chart, 2> charts{};
    for (size_t n = 0; n < 2; ++n)
        charts[n] = CapturedChart(s.ChartDateValues[n], s.ChartTimeTexts[n], s.ChartPlaceIndexes[n], s.ChartPlaceTexts[n]);
    pick.charts = charts;
    pick.Name = s.ChartTitleTexts[0];
    act.SetStayOnTop(s.StayOnTop);
    act.SendPick(pick);
}

Plan PlanDial(const DialPick& p) {
    Plan plan;
    const auto& c = p.DoubleDialReturn;
    if (c[2] == -1 && c[0] == 99) {
        // The double dial's chart button: its charts, transit then natal, its caption.
        if (p.charts) plan.push_back(MakeStep(Op::WriteCharts));
        plan.push_back(MakeStep(Op::PickerChange, 1));
        plan.push_back(MakeStep(Op::PickerChange, 0));
        plan.push_back(Text(Op::SetTransitCaption, p.DialPointerDegree));
        return plan;
    }
    if (p.charts) {
        // The harmonic dial's chart button: both charts recomputed from the dial's
        // dates, times and places before the record is replayed on them.
        plan.push_back(MakeStep(Op::WriteCharts));
        plan.push_back(MakeStep(Op::PickerChange, 1));
        plan.push_back(MakeStep(Op::PickerChange, 0));
    }
    if (c[2] == -1) PlanOneItem(p, plan);
    else PlanMarker(p, plan);
    return plan;
}

void RegisterDialHandBack(shell::HandBackKindTable& table) {
    // Both dials send entry 11; the values say which one.
    const shell::PlanFunction dial = [](const shell::Pick& pick, const shell::PlanContext&) {
        const DialPick* values = pick.As<DialPick>();
        return values ? PlanDial(*values) : Plan{};
    };
    table.Register(DialPick::kEntry, shell::windows::frmDialHarmonic, dial);
    table.Register(DialPick::kEntry, shell::windows::frmDoubleDial, dial);
}

}  // namespace dials
