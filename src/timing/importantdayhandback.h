#pragma once
// What the important-day finder hands back to the main window (entry 6): the picked
// row's day and its culmination time as the transit moment. The main window plans it
// with PlanImportantDay when it becomes active (shell/handback.h): the moment is
// written whole (day, month and year at once, so a day past the end of the picker's
// current month is never refused half-way), then the shared date recomputation runs
// (the directed ring, the slider's range and day, ring 1 with the hit list held, ring
// 2, Solar Arc V2 turned to V1), and the focus goes back to the finder.
#include "shell/handback.h"
#include "shell/windownames.h"

namespace timing {

struct ImportantDayPick {
    static constexpr int kEntry = 6;
    static constexpr QLatin1StringView kSender = shell::windows::frmImportantDay;
    shell::TransitMoment moment;   // the row's date and its hh:mm:ss clock text
};

// Entry 6; an empty plan for a pick without a valid date.
shell::Plan PlanImportantDay(const ImportantDayPick& pick, const shell::PlanContext& ctx);

// Registers the pick under the finder's name.
void RegisterImportantDayHandBack(shell::HandBackKindTable& table);

}  // namespace timing
