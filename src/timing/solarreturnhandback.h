#pragma once
// What the transit-tools window (frmSolarReturn) hands back to the main window
// (entry 17): the chosen moment type and the year box, and for a listed type the
// moment of the double-clicked row. The main window plans it with PlanSolarReturn
// when it becomes active (shell/handback.h); the plan checks the type and the year
// and plans nothing for a pick it cannot apply.
#include "shell/handback.h"
#include "shell/windownames.h"

#include <QString>

#include <optional>

namespace timing {

struct SolarReturnPick {
    static constexpr int kEntry = 17;
    static constexpr QLatin1StringView kSender = shell::windows::frmSolarReturn;
    int SolarReturnPickedRow = 0;   // the moment type, 0..12 (optType)
    QString txtYear;                // Buddhist-era year
    std::optional<shell::TransitMoment> moment;   // listed types: the row's moment
};

// The solar return and the seasons (types 0, 2..5) run the main window's own search
// for the return or season of the typed year, whatever the chart shows; the listed
// types write the row's moment first, then the old-year rule, the recomputation or
// the search from that moment, the caption and the focus of their type. A type outside 0..12, a listed type without a valid
// moment, a year box that is no number where the type needs it, or in typed-date
// mode the lunar return and the seasons (no typed search for them) plans nothing.
shell::Plan PlanSolarReturn(const SolarReturnPick& p, const shell::PlanContext& ctx);

// Registers the pick under the window's name.
void RegisterSolarReturnHandBack(shell::HandBackKindTable& table);

}  // namespace timing
