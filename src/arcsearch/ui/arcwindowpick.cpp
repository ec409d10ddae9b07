/*
 * Turns a chosen hit into an ordered list of steps for the main window to run; nothing here
 * touches the wheel itself. A constant table holds one row per window kind: its entry, its sender,
 * two switches, a factor check and a drawing function. PlanArcWindow finds the row, rejects an
 * unusable pick, then appends the moment, the recomputation, the picture and the closing steps in
 * that order. The drawing functions append through the small builder Steps, so the order of the
 * chained calls is the order of the plan. RegisterArcWindowHandBack enters each row in the
 * hand-back table with a planner bound to its kind.
 */
#include "arcsearch/ui/arcwindowpick.h"

#include "arcsearch/stepnames.h"
#include "engine/glyphsets.h"
#include "engine/nametables.h"
#include "shell/chartdate.h"
#include "shell/wheelstepnames.h"
#include "shell/windownames.h"

#include <array>
#include <initializer_list>

namespace arcsearchui {

using shell::MakeStep;
using shell::Op;
using shell::Plan;
using shell::PosRef;

namespace {

bool Factors(std::initializer_list<int> fs) {
    for (int f : fs)
        if (!engine::ValidFactor(f)) return false;
    return true;
}

PosRef Pos(int ring, int factor) { return {PosRef::Position, ring, factor, 0, 0}; }
PosRef Mir(int ring, int factor) { return {PosRef::Mirror, ring, factor, 0, 0}; }

// The steps that show a hit's picture on the wheel, in the notation of the return tables.
struct Steps {
    // Held by reference: each call appends to the caller's plan at once, so that plan must outlive
    // the builder.
    Plan& plan;
    Steps& add(shell::Step s) { plan.push_back(std::move(s)); return *this; }
    Steps& pair(int k, int r, int x, int y, int z, bool refocus) { return add(MakeStep(wheel::steps::kPair, k, r, x, y, z, refocus)); }
    // The helpers for glyphs take the set first, while the step carries the index first: dbl(set,
    // 2) becomes MakeStep(kDblGlyph, 2, set). Swapping them would still compile if both are plain
    // integers.
    Steps& dbl(int set, int i) { return add(MakeStep(wheel::steps::kDblGlyph, i, set)); }
    Steps& click(int set, int i) { return add(MakeStep(wheel::steps::kClickGlyph, i, set)); }
    Steps& hl(int x, int r, int n) { return add(MakeStep(wheel::steps::kHighlight, x, r, n)); }
    // The position is not among MakeStep's arguments here, so it is put into the finished step
    // before that is appended.
    Steps& mark(PosRef p, int n) { shell::Step s = MakeStep(wheel::steps::kMarkPoint, n); s.pos = p; return add(s); }
    Steps& marker(PosRef p) { shell::Step s = MakeStep(wheel::steps::kAnalysisMarker); s.pos = p; return add(s); }
    Steps& hide(int set, int first, int last) { return add(MakeStep(Op::HideGlyphs, first, last, set)); }
    Steps& prime(int ring, int x, int variant) { return add(MakeStep(wheel::steps::kPrimeComposer, ring, variant, x)); }
    Steps& directedPair(int x, bool both) { return add(MakeStep(wheel::steps::kWriteDirectedPair, 0, both ? 1 : 0, x)); }
    Steps& radixPoint(int x) { return add(MakeStep(wheel::steps::kShowRadixFormulaPoint, 0, 0, x)); }
    Steps& directionPoint(int x) { return add(MakeStep(wheel::steps::kShowDirectionFormulaPoint, 0, 0, x)); }
};

// What differs between the windows: whether the wheel's formula points are reset
// before the recomputation, the factors the picture needs, the picture itself, and
// whether the refresh button is disabled afterwards.
struct KindPlan {
    // Must equal the row's index in kPlans, because RowOf looks rows up by position and never
    // compares this field.
    ArcWindowKind kind;
    int entry;
    QLatin1StringView sender;
    bool resetFirst;
    bool disableRefresh;
    // Runs before any step is planned, so the drawing function may use the factors it covers
    // without checking them again.
    bool (*valid)(const ArcWindowPick&);
    void (*show)(Steps&, const ArcWindowPick&);
};

// C stays unchecked, so a pick of two factors may leave it at -1.
bool AB(const ArcWindowPick& p) { return Factors({p.A, p.B}); }
bool ABC(const ArcWindowPick& p) { return Factors({p.A, p.B, p.C}); }
// A picture of two factors (A/B) or three (A+B-C).
bool Picture(const ArcWindowPick& p) { return p.relation == 1 ? AB(p) : ABC(p); }

// The test on relation must match the one in Picture: exactly 1 draws A and B, any other value,
// the default 0 included, also draws C, which has been checked only in that case.
void ShowPicture(Steps& s, const ArcWindowPick& p, int ring) {
    if (p.relation == 1) s.pair(0, ring, p.A, p.B, 0, true);
    else s.pair(1, ring, p.A, p.B, p.C, true);
}
void FormulaArc(Steps& s, const ArcWindowPick& p) { ShowPicture(s, p, 2); }
void FormulaBorn(Steps& s, const ArcWindowPick& p) { ShowPicture(s, p, 0); }
void ArBrBv(Steps& s, const ArcWindowPick& p) {
    s.prime(2, p.B, 1).directedPair(p.B, true).radixPoint(p.B).dbl(engine::SetUraVR, 2).mark(Pos(0, p.A), 2);
    s.hl(p.B, 0, 0).hl(p.B, 2, 1).hl(p.A, 0, 3).hide(engine::SetUra, 0, 2);
}
// The second pair names the factors in reverse, B before A, on ring 2.
void Formula(Steps& s, const ArcWindowPick& p) {
    s.pair(0, 0, p.A, p.B, 0, false).pair(0, 2, p.B, p.A, 0, false).dbl(engine::SetV, shell::kVfirst).marker(Pos(2, shell::kVfirst));
    s.hl(p.A, 0, 0).hl(p.B, 0, 1).hl(p.B, 2, 3);
}
void FormulaArBv(Steps& s, const ArcWindowPick& p) {
    if (p.relation == 1) {
        s.pair(0, 0, p.A, p.B, 0, false).pair(0, 2, p.B, p.A, 0, false).dbl(engine::SetV, shell::kVfirst).marker(Pos(2, shell::kVfirst));
    } else if (p.relation == 2) {
        // The same steps as ArBvMinus: A is checked beforehand but takes no part in the picture.
        s.directedPair(p.B, false).directionPoint(p.B).dbl(engine::SetV, p.B).marker(Pos(2, p.B)).hide(engine::SetUraV, 0, 2);
    } else {
        // Reached by any relation other than 1 and 2, the default 0 included. It follows ArBrBv
        // without the directed pair and the highlights.
        s.prime(2, p.B, 1).radixPoint(p.B).dbl(engine::SetUraVR, 2).mark(Pos(0, p.A), 2).hide(engine::SetUra, 0, 2);
    }
}
void ArBvDirected(Steps& s, const ArcWindowPick& p, bool highlight) {
    s.directedPair(p.B, false).directionPoint(p.B).dbl(engine::SetV, p.B).marker(Pos(2, p.B));
    if (highlight) s.hl(p.A, 0, 1).hl(p.B, 2, 3);
    s.hide(engine::SetUraV, 0, 2);
}
void ArBv(Steps& s, const ArcWindowPick& p) { ArBvDirected(s, p, true); }
void ArBvMinus(Steps& s, const ArcWindowPick& p) { ArBvDirected(s, p, false); }
void BornAvBvAt(Steps& s, const ArcWindowPick& p, bool mirror) {
    s.pair(0, 2, p.A, p.B, 0, false);
    // A factor paired with itself uses its own glyph: A = B = 4 gives dbl(SetV, 4), while A = 4
    // and B = 6 gives dbl(SetUraV, 0).
    if (p.B == p.A) s.dbl(engine::SetV, p.A);
    else s.dbl(engine::SetUraV, 0);
    s.mark(mirror ? Mir(0, p.C) : Pos(0, p.C), 2);
}
void BornAvBv(Steps& s, const ArcWindowPick& p) { BornAvBvAt(s, p, false); }
void BornAvBvM(Steps& s, const ArcWindowPick& p) { BornAvBvAt(s, p, true); }
// C is paired with itself on ring 2. The mirror flag switches the glyph set and the marker's
// position together; changing one alone would put the marker at a different point from the glyph
// chosen.
void ArBrArcAt(Steps& s, const ArcWindowPick& p, bool mirror) {
    s.pair(0, 0, p.A, p.B, 0, false).pair(0, 2, p.C, p.C, 0, false);
    s.dbl(mirror ? engine::SetVM : engine::SetV, p.C).marker(mirror ? Mir(2, p.C) : Pos(2, p.C));
}
void ArBrArc(Steps& s, const ArcWindowPick& p) { ArBrArcAt(s, p, false); }
void ArBrArcM(Steps& s, const ArcWindowPick& p) { ArBrArcAt(s, p, true); }
void ArBrMinus(Steps& s, const ArcWindowPick& p) {
    s.pair(0, 0, p.A, p.B, 0, false).prime(2, p.C, 2).click(engine::SetVM, p.C).dbl(engine::SetVM, p.C).marker(Mir(2, p.C));
}

namespace w = shell::windows;
using K = ArcWindowKind;
// One row per window, in the order of ArcWindowKind.
const std::array<KindPlan, kArcWindowKindCount> kPlans{{
    {K::FormulaArc, 7, w::frmFormulaArc, false, false, Picture, FormulaArc},
    {K::FormulaBorn, 8, w::frmFormulaBorn, false, true, Picture, FormulaBorn},
    {K::ArBrBv, 18, w::frmArBrBv, true, true, AB, ArBrBv},
    {K::Formula, 19, w::frmFormula, false, true, AB, Formula},
    {K::FormulaArBv, 20, w::frmFormulaArBv, false, true, AB, FormulaArBv},
    {K::ArBv, 22, w::frmArBv, false, true, AB, ArBv},
    {K::ArBvMinus, 23, w::frmArBvMinus, false, true, AB, ArBvMinus},
    {K::BornAvBv, 24, w::frmBornAvBv, true, true, ABC, BornAvBv},
    {K::BornAvBvM, 25, w::frmBornAvBvM, true, true, ABC, BornAvBvM},
    {K::ArBrArc, 26, w::frmArBrArc, false, true, ABC, ArBrArc},
    {K::ArBrArcM, 27, w::frmArBrArcM, false, true, ABC, ArBrArcM},
    {K::ArBrMinus, 28, w::frmArBrMinus, false, true, ABC, ArBrMinus},
}};

// The kind serves directly as the index: ArBv is the sixth enumerator, so it reads row 5, with
// entry 22. A row inserted out of order would give a window another's plan. A value beyond the
// table yields nullptr.
const KindPlan* RowOf(ArcWindowKind kind) {
    const auto i = size_t(kind);
    return i < kPlans.size() ? &kPlans[i] : nullptr;
}

}  // namespace

// 0 means no row; no window in the table has that entry.
int EntryOf(ArcWindowKind kind) {
    const KindPlan* row = RowOf(kind);
    return row ? row->entry : 0;
}

QLatin1StringView SenderOf(ArcWindowKind kind) {
    const KindPlan* row = RowOf(kind);
    return row ? row->sender : QLatin1StringView();
}

int ArcWindowPick::Entry() const { return EntryOf(kind); }
QLatin1StringView ArcWindowPick::SenderName() const { return SenderOf(kind); }

Plan PlanArcWindow(const ArcWindowPick& p, const shell::PlanContext&) {
    const KindPlan* row = RowOf(p.kind);
    // Date and time are handed back whole or not at all: a moment without a date
    // would recompute the charts for the date already in the picker.
    if (!row || !p.moment.date.isValid() || !row->valid(p)) return {};
    Plan plan;
    Steps s{plan};
    shell::Step moment = MakeStep(Op::SetTransitMoment, shell::DaySerial(p.moment.date));
    moment.text = p.moment.time;
    // The moment has to precede DateRecompute, which would otherwise run on the earlier date; the
    // picture follows it so that it is drawn over the recomputed charts.
    s.add(moment);
    if (row->resetFirst) s.add(MakeStep(wheel::steps::kResetFormulaPoints));
    s.add(MakeStep(Op::DateRecompute));
    row->show(s, p);
    if (row->disableRefresh) s.add(MakeStep(arcsearch::steps::kDisableRebuildButton, 0, 0, 0, 0, 0, false, row->sender));
    s.add(MakeStep(Op::FocusBack, 0, 0, 0, 0, 0, false, row->sender));
    return plan;
}

void RegisterArcWindowHandBack(shell::HandBackKindTable& table) {
    // The lambda copies the kind rather than holding the loop's reference, and PlanArcWindow looks
    // the row up again when a pick is planned.
    for (const KindPlan& row : kPlans)
        table.Register(row.entry, row.sender, [kind = row.kind](const shell::Pick& pick, const shell::PlanContext& ctx) {
            const ArcWindowPick* p = pick.As<ArcWindowPick>();
            // Only the kind's own window plans the pick.
            return p && p->kind == kind ? PlanArcWindow(*p, ctx) : Plan{};
        });
}

}  // namespace arcsearchui
