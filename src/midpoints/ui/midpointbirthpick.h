#pragma once
// The midpoint arms window's hand-back: a double-click on a row of frmMidpointBirth
// posts a MidpointBirthPick (entry 15) with the row's arm k, partner i, point j and
// both rings. When the main window becomes active it places the midpoint as the
// manual point: with both rings the same, the midpoint j/i and the picture j+j-i on
// that ring; otherwise the midpoint k/i of the midpoint ring with its double-click
// and meaning. The arms window's library plans the pick and registers it with the
// hand-back table when it registers its window.
#include "shell/handback.h"
#include "shell/windownames.h"

#include <QString>

namespace midpointsui {

struct MidpointBirthPick {          // frmMidpointBirth, MidpointBirthPicked
    static constexpr int kEntry = 15;
    static constexpr QLatin1StringView kSender = shell::windows::frmMidpointBirth;
    int Arm = -1;                   // txtStar(0)
    int Row1 = -1, Row2 = -1;       // txtStar(1), txtStar(2)
    QString Ring1Text, Ring2Text;   // txtStar(4), txtStar(5)
};

// Entry 15's plan; a bad ring or factor plans nothing.
shell::Plan PlanMidpointBirth(const MidpointBirthPick& p, const shell::PlanContext& ctx);

// Registers entry 15 from frmMidpointBirth with the hand-back table.
void RegisterMidpointBirthHandBack(shell::HandBackKindTable& table);

}  // namespace midpointsui
