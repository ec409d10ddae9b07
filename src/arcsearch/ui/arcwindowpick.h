#pragma once
// The hit hand-back of the solar-arc search windows.
//
// The window calls, in this order:
//   1. on a hit's double click: ArcWindowPick{kind, {date, culmination time}, A, B, C,
//      relation} with the chosen hit's fields, posted to the main window's
//      PendingPicks; on Toolbar1 button 3 the same pick with an empty time (the
//      main window's time box keeps its text);
//   2. then the main window takes the focus; when it becomes active it plans the
//      pick by its kind (PlanArcWindow) and runs the plan, which ends by disabling
//      the window's refresh button (not for frmFormulaArc) and giving it the focus.
// A relation row's double click posts shell::ArcRowPick instead (its arc through
// SolarArcEnter). RegisterArcWindowHandBack is called once when the windows are
// registered (the composition root calls it until the windows exist).
//
// The twelve windows share one pick; only their plans differ. A kind keeps the
// entry of its window in the main window's order of picks (shell/handback.h).
#include "shell/handback.h"

#include <QLatin1StringView>

namespace arcsearchui {

// The sending window, in the main window's order of picks.
enum class ArcWindowKind {
    FormulaArc,    // frmFormulaArc, entry 7
    FormulaBorn,   // frmFormulaBorn, entry 8
    ArBrBv,        // frmArBrBv, entry 18
    Formula,       // frmFormula, entry 19
    FormulaArBv,   // frmFormulaArBv, entry 20
    ArBv,          // frmArBv, entry 22
    ArBvMinus,     // frmArBvMinus, entry 23
    BornAvBv,      // frmBornAvBv, entry 24
    BornAvBvM,     // frmBornAvBvM, entry 25
    ArBrArc,       // frmArBrArc, entry 26
    ArBrArcM,      // frmArBrArcM, entry 27
    ArBrMinus,     // frmArBrMinus, entry 28
};
constexpr int kArcWindowKindCount = 12;

struct ArcWindowPick {
    ArcWindowKind kind = ArcWindowKind::ArBv;
    shell::TransitMoment moment;    // the hit's date and the Sun's culmination time
    int A = -1, B = -1, C = -1;     // the hit's factors (txtStar(0..2)); -1 none
    // frmFormulaArBv: the relation code (1 Ar/Br=Bv, 2 Ar=Bv, else Ar=Br/Bv).
    // frmFormulaArc / frmFormulaBorn: 1 for a picture of two factors (A/B), else A+B-C.
    int relation = 0;

    int Entry() const;
    QLatin1StringView SenderName() const;
};

// The entry and the sending window of a kind.
int EntryOf(ArcWindowKind kind);
QLatin1StringView SenderOf(ArcWindowKind kind);

// The plan of a hit: the moment, the recomputation, the hit's picture on the wheel,
// the window's refresh button and its focus. A pick without a date or with a factor
// its kind draws out of range plans nothing.
shell::Plan PlanArcWindow(const ArcWindowPick& p, const shell::PlanContext& ctx);

// Registers the twelve kinds with the hand-back table (once; later calls do nothing).
void RegisterArcWindowHandBack(shell::HandBackKindTable& table);

}  // namespace arcsearchui
