#include "analysis/analysishandback.h"

#include "engine/glyphsets.h"
#include "analysis/arcdate.h"
#include "engine/nametables.h"
#include "shell/chartdate.h"
#include "shell/momentstepnames.h"
#include "shell/wheelstepnames.h"

#include <initializer_list>

namespace analysis {

using shell::MakeStep;
using shell::Op;
using shell::Plan;
using shell::PosRef;
using shell::Step;

namespace {

bool Factor(int f) { return engine::ValidFactor(f); }
bool Factors(std::initializer_list<int> fs) {
    for (int f : fs)
        if (!Factor(f)) return false;
    return true;
}
bool Wheel(int ring) { return ring >= 0 && ring <= 2; }

PosRef Pos(int ring, int factor) { return {PosRef::Position, ring, factor, 0, 0}; }

// Factors 0..22, 23 none, 24 and 25 the operations.
bool ManualFactorsValid(const std::array<int, 3>& f) {
    for (int v : f)
        if (v < 0 || v > 25) return false;
    return true;
}

// The steps of the returns, in the notation of the main window's handlers.
struct Steps {
    Plan plan;
    Steps& add(Step s) { plan.push_back(std::move(s)); return *this; }
    Steps& op(shell::StepKind o) { return add(MakeStep(o)); }
    Steps& pair(int k, int r, int x, int y, int z, bool refocus) { return add(MakeStep(wheel::steps::kPair, k, r, x, y, z, refocus)); }
    Steps& picture(int k, int r, int x, int y, int z, bool onlyShown) {
        return add(MakeStep(wheel::steps::kPlotPicture, k, r, x, y, z, onlyShown));
    }
    Steps& dbl(int set, int i) { return add(MakeStep(wheel::steps::kDblGlyph, i, set)); }
    Steps& highlight(int x, int r, int n) { return add(MakeStep(wheel::steps::kHighlight, x, r, n)); }
    Steps& line(int i, PosRef p, PosRef q, int ring) {
        Step s = MakeStep(wheel::steps::kPictureLine, i, ring);
        s.pos = p;
        s.pos2 = q;
        return add(s);
    }
    Steps& activate(int i, int set) { return add(MakeStep(wheel::steps::kActivateGlyph, i, set)); }
    Steps& focusPoint(int i, int set) { return add(MakeStep(wheel::steps::kSetFocusPoint, i, set)); }
    Steps& text(shell::StepKind o, const QString& t) { return add(MakeStep(o, 0, 0, 0, 0, 0, false, t)); }
    Steps& focusBack(QLatin1StringView window) { return add(MakeStep(Op::FocusBack, 0, 0, 0, 0, 0, false, window)); }
    Steps& hitList(std::array<std::optional<int>, 4> cells) { return add(shell::HitListRequestStep(cells)); }
};

// The picture codes whose return plots a pair with F0, and those with F2 as well.
bool UsesF0(int T) {
    switch (T) {
    case 2: case 3: case 6: case 8: case 9: case 10: case 13: case 15: case 16: case 17: case 18: case 20: case 22:
    case 23:
        return true;
    default:
        return false;
    }
}
bool UsesF2(int T) {
    switch (T) {
    case 9: case 10: case 13: case 15: case 16: case 17: case 22: case 23: return true;
    default: return false;
    }
}

}  // namespace

std::optional<DailyArcPick> DailyArcPickOf(const ArcDateRow& row) {
    if (!row.CanHandBack()) return std::nullopt;
    const QDate date(row.date.Year, row.date.Month, row.date.Day);
    if (!date.isValid()) return std::nullopt;
    const ArcHit& h = row.hit;
    DailyArcPick p;
    p.date = date;
    p.ArcRowFactors = {h.a, h.b, h.c, h.code, h.p};
    p.A = h.a;
    p.B = h.b;
    return p;
}

Plan PlanDailyArc(const DailyArcPick& p, const shell::PlanContext&) {
    if (!p.date.isValid()) return {};
    const int F0 = p.ArcRowFactors[0], F1 = p.ArcRowFactors[1], F2 = p.ArcRowFactors[2], T = p.ArcRowFactors[3];
    const int P = p.ArcRowFactors[4];
    const bool line = T == 1 || T == 4;
    if (!Factor(F1)) return {};
    if (line && !Factors({p.A, p.B})) return {};
    if (!line && UsesF0(T) && !Factor(F0)) return {};
    if (UsesF2(T) && !Factor(F2)) return {};
    if (T == 20 && !Factors({F2, P})) return {};
    Steps s;
    Step moment = MakeStep(Op::SetTransitMoment, shell::DaySerial(p.date));   // no time: the box keeps its own
    s.add(moment);
    if (T == 1) s.op(wheel::steps::kResetFormulaPoints).focusPoint(F1, 2).activate(F1, 2);
    s.op(Op::DateRecompute).op(shell::steps::kShowDailySunAngleChart).op(wheel::steps::kHideMarkers);
    // Lines 6 to 8 join x, y and their midpoint on the radix circle.
    const auto lines = [&s](int x, int y) {
        const PosRef mid{PosRef::Midpoint, 0, y, x, 0};
        s.line(6, Pos(0, x), Pos(0, y), 0).line(7, Pos(0, x), mid, 0).line(8, Pos(0, y), mid, 0);
    };
    if (line) {
        s.focusPoint(F1, 2).activate(F1, 2).highlight(p.A, 0, 0).highlight(p.B, 2, 3);
        if (T == 1) {
            s.highlight(p.B, 0, 1);
            lines(p.A, p.B);
        }
        s.op(Op::EndPass);
        return s.plan;
    }
    // The glyph of the directed ring that holds the row's picture: glyph 0 for the
    // midpoint rows, glyph 1 for the pictures; -1 for a code that places none.
    int glyph = 1;
    switch (T) {
    case 2: s.pair(1, 2, F0, F1, 0, true); break;
    // The directed half of the midpoint rows: A/B for code 18 (P1/P2 r = A/B v), P1/P2
    // for code 20 (A/B r = P1/P2 v), which stands on the radix A/B that day.
    case 18:
        s.pair(0, 2, F0, F1, 0, true);
        glyph = 0;
        break;
    case 20:
        s.pair(0, 2, F2, P, 0, true);
        glyph = 0;
        break;
    case 9: case 10: case 22: case 23:
        s.pair(1, 2, F0, F1, F2, true);
        if (T == 9) {
            s.highlight(F0, 0, 0).highlight(F1, 0, 1).highlight(F2, 2, 3);
            lines(F0, F1);
        }
        break;
    case 17: s.pair(1, 2, F0, F2, F1, true); break;
    case 3: case 6: case 8: s.pair(1, 2, F0, F0, F1, true); break;
    case 13: case 15: case 16: s.pair(1, 2, F2, F1, F0, true); break;
    default: glyph = -1; break;
    }
    // The pair's refocus has listed the row's picture: that request is plotted again
    // on the other rings, its own ring last.
    s.op(Op::ReplotHitPicture);
    // The row's own glyph is double-clicked last, so that the formula box and the hit
    // list end on the row's picture: a midpoint row never composed glyph 1, which
    // still holds an earlier picture (after a start, the Aries point three times).
    if (glyph >= 0) s.dbl(engine::SetUraV, glyph);
    s.op(Op::EndPass);
    return s.plan;
}

Plan PlanMemoFormula(const MemoFormulaPick& p, const shell::PlanContext&) {
    Steps s;
    if (p.Ring == kFormulaTextPick) {
        s.text(wheel::steps::kFormulaEnter, p.txtFormula).op(wheel::steps::kManualDblClick).op(Op::MemoFormulaListing);
        s.focusBack(shell::windows::frmMemoFormula).op(Op::EndPass);
        return s.plan;
    }
    if (!Wheel(p.Ring)) return {};
    if (p.B != -1 && !Factors({p.A, p.B})) return {};
    if (p.B != -1 && p.C != -1 && !Factor(p.C)) return {};
    s.hitList({p.Ring, p.A, p.B, p.C});
    if (p.B != -1) {
        if (p.C == -1) s.pair(0, p.Ring, p.A, p.B, 0, true);
        else s.pair(1, p.Ring, p.A, p.B, p.C, true);
    }
    s.focusBack(shell::windows::frmMemoFormula);
    return s.plan;
}

Plan PlanBirthAnalysis(const BirthAnalysisPick& p, const shell::PlanContext&) {
    if (!Factors({p.A, p.B})) return {};
    Steps s;
    s.pair(0, 0, p.A, p.B, 0, true);
    s.picture(1, 1, shell::kComposedP, shell::kComposedQ, 0, true).picture(1, 2, shell::kComposedP, shell::kComposedQ, 0, true);
    s.focusBack(shell::windows::frmBirthAnalysis);
    return s.plan;
}

Plan PlanRandomMean(const RandomMeanPick& p, const shell::PlanContext&) {
    if (!ManualFactorsValid(p.ManualPointFactors)) return {};
    const auto& f = p.ManualPointFactors;
    Steps s;
    // The window's formula stands in the main box before the point is placed, as it
    // did when the window wrote it there itself.
    if (!p.txtFormula.isEmpty()) s.text(wheel::steps::kFormulaText, p.txtFormula);
    s.add(MakeStep(wheel::steps::kSetManualFactors, f[0], f[1], f[2]));
    Step point = MakeStep(wheel::steps::kManualPoint);
    point.pos = {PosRef::Literal, 0, 0, 0, p.ManualPointPosition};
    point.text = p.lblCalculate + u' ' + p.txtCalculate;
    s.add(point).op(wheel::steps::kManualDblClick).op(wheel::steps::kManualMeaning);
    s.focusBack(shell::windows::frmRandomMean);
    return s.plan;
}

void RegisterAnalysisHandBack(shell::HandBackKindTable& table) {
    table.Register<DailyArcPick>(&PlanDailyArc);
    table.Register<MemoFormulaPick>(&PlanMemoFormula);
    table.Register<BirthAnalysisPick>(&PlanBirthAnalysis);
    table.Register<RandomMeanPick>(&PlanRandomMean);
}

}  // namespace analysis
