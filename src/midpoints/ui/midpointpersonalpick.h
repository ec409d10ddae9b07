#pragma once
// The personal formulas window's hand-back: a double-click on a row of
// frmMidpointPersonal posts a MidpointPersonalPick (entry 14) with the row's kind,
// factors, ring, direction and value. When the main window becomes active it asks
// the hit list for the formula and shows it on its wheel: a factor, a midpoint or a
// picture on its ring (a directed row first selects the direction it was stored
// under), or the value as a named manual point. The window's library plans the pick
// and registers it with the hand-back table when it registers its windows.
#include "shell/handback.h"
#include "shell/windownames.h"

#include <QString>

namespace midpointsui {

struct MidpointPersonalPick {       // frmMidpointPersonal, MidpointPersonalSync
    static constexpr int kEntry = 14;
    static constexpr QLatin1StringView kSender = shell::windows::frmMidpointPersonal;
    QString Kind;                   // txtStar(0), its FACTYPE
    int A = -1, B = -1, C = -1;
    QString RingText;               // txtStar(4)
    int DirectionCode = 0;          // txtStar(6)
    engine::Angle Longitude = 0;    // txtStar(7)
    QString txtName;
};

// Entry 14's plan: the hit list's request first, then by kind (a bad ring or factor
// plans nothing; a kind the table does not know plans the request alone).
shell::Plan PlanMidpointPersonal(const MidpointPersonalPick& p, const shell::PlanContext& ctx);

// Registers entry 14 from frmMidpointPersonal with the hand-back table.
void RegisterMidpointPersonalHandBack(shell::HandBackKindTable& table);

}  // namespace midpointsui
