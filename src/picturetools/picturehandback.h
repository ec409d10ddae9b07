#pragma once
// What the picture tools hand back to the main window: the double-click of a row in
// the sensitive-point list (entry 12), the multi-ring list (entry 13) and the same-as
// list (entry 9) posts one of these picks; the main window plans it with the plans
// below when it becomes active (shell/handback.h). The plans check every index the
// pick carries; a pick with a bad index plans nothing.
#include "shell/handback.h"
#include "shell/windownames.h"

#include <QString>

namespace picturetools {

using engine::Angle;

struct SameAsPick {                 // frmSameAs
    static constexpr int kEntry = 9;
    static constexpr QLatin1StringView kSender = shell::windows::frmSameAs;
    int A = -1, B = -1, Third = 0;  // the row's i, j and k
    bool FourthEmpty = true;        // the ring box empty: a row of the midpoint test
};
struct SensitivePointPick {         // frmSensitivePoint
    static constexpr int kEntry = 12;
    static constexpr QLatin1StringView kSender = shell::windows::frmSensitivePoint;
    QString Kind;                   // the row's mode, compared as text ("0".."3", "10".."13")
    int A = -1, B = -1, C = -1;
    int Ring = 0;                   // 0..2
    Angle Longitude = 0;            // the picture's point, arc-seconds
};
struct SensitivePointPlusPick {     // frmSensitivePointPLus
    static constexpr int kEntry = 13;
    static constexpr QLatin1StringView kSender = shell::windows::frmSensitivePointPLus;
    QString Kind;
    int A = -1, B = -1, C = -1;
    int Ring = 0;
    Angle Longitude = 0;
};

// Entry 9: the hit-list request 1, A, B, Third; a single factor plots the transit
// pair and re-fires its transit glyph; a midpoint hides the manual glyph, plots the
// transit pair and its pictures on the directed ring and the radix. A row of the
// midpoint test first evaluates its formula (SameAsMidpointFormula) in the formula box.
shell::Plan PlanSameAs(const SameAsPick& p, const shell::PlanContext& ctx);
// Entries 12 and 13: the hit-list request and the row's picture on the main wheel;
// the sensitive-point window's own pick marks itself returned (its list skips the
// next rebuild) and hides the manual glyph first.
shell::Plan PlanSensitivePoint(const SensitivePointPick& p, const shell::PlanContext& ctx);
shell::Plan PlanSensitivePointPlus(const SensitivePointPlusPick& p, const shell::PlanContext& ctx);

// Registers the three picks under their windows' names.
void RegisterPictureToolHandBack(shell::HandBackKindTable& table);

}  // namespace picturetools
