#pragma once
// The formula listing's hand-back: a double-click on a row of frmMidpoint posts a
// MidpointPick (entry 29) with the row's kind, factors and ring, or for a row
// without a picture of its own the manual point the window computed. When the main
// window becomes active it draws the picture on its wheel, or places the manual
// point, and keeps the focus. The listing library plans the pick and registers it
// with the hand-back table when it registers its window.
#include "shell/handback.h"
#include "shell/windownames.h"

#include <QString>

#include <array>

namespace midpointsui {

struct MidpointPick {               // frmMidpoint, MidpointPicked
    static constexpr int kEntry = 29;
    static constexpr QLatin1StringView kSender = shell::windows::frmMidpoint;
    QString Kind;                   // txtManual(4): the row's formula type as text
    int A = -1, B = -1, C = -1;     // txtManual(5..7)
    int Ring = 0;                   // txtManual(8)
    QString Name;                   // txtManual(0)
    engine::Angle ManualPointPosition = 0;  // other kinds: the point the window computed
    std::array<int, 3> ManualPointFactors{shell::kNoFactorCode, shell::kNoFactorCode, shell::kNoFactorCode};
};

// Entry 29's plan. Kinds "0" and "31" draw the midpoint A/B, "1" and "30" the
// picture A+B-C, "2" A+B-AR, "4" AR+A-B and "8" A+A-B on ring R (each checks the
// factors it draws; a midpoint row has no third factor); any other kind places the
// manual point with the row's name, double-clicks it and shows its meaning. A bad
// ring or factor plans nothing.
shell::Plan PlanMidpoint(const MidpointPick& p, const shell::PlanContext& ctx);

// Registers entry 29 from frmMidpoint with the hand-back table.
void RegisterMidpointHandBack(shell::HandBackKindTable& table);

}  // namespace midpointsui
