#pragma once
// The same-as window's hand-back: a double-click on a row of frmMidpointAna posts
// a MidpointAnaPick (entry 30) with the row's kind, ring and factors, or for a row
// without a picture of its own the manual point the window computed. When the main
// window becomes active it sets the hit list's request, draws the picture on the
// wheel (or places the manual point) and gives the focus back to the same-as
// window. The listing's library plans the pick and registers it with the hand-back
// table when it registers the window.
#include "shell/handback.h"
#include "shell/windownames.h"

#include <QString>

#include <array>

namespace midpointsui {

struct MidpointAnaPick {            // frmMidpointAna, MidpointAnaPicked
    static constexpr int kEntry = 30;
    static constexpr QLatin1StringView kSender = shell::windows::frmMidpointAna;
    QString Kind;                   // txtManual(4)
    QString RingText;               // txtStar(0): "0" radix, else transit
    int A = -1, B = -1, C = -1;     // txtStar(1..3)
    QString Name;                   // txtManual(0)
    engine::Angle ManualPointPosition = 0;
    std::array<int, 3> ManualPointFactors{shell::kNoFactorCode, shell::kNoFactorCode, shell::kNoFactorCode};
};

// Entry 30's plan. A kind that is no number, or 0..2, 4 or 8, sets the hit list's
// request (ring text, A, B, C); kind "0" then draws the midpoint A/B and kinds
// "1", "2", "4", "8" the picture A/B, C on the radix ("0") or the transit ring (each
// checks the factors it draws). Any other kind places the manual point with the
// row's name, double-clicks it and shows its meaning. The focus goes back to the
// same-as window. A bad factor plans nothing.
shell::Plan PlanMidpointAna(const MidpointAnaPick& p, const shell::PlanContext& ctx);

// Registers entry 30 from frmMidpointAna with the hand-back table.
void RegisterMidpointAnaHandBack(shell::HandBackKindTable& table);

}  // namespace midpointsui
