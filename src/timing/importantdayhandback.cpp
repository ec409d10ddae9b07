#include "timing/importantdayhandback.h"

#include "shell/chartdate.h"

namespace timing {

shell::Plan PlanImportantDay(const ImportantDayPick& pick, const shell::PlanContext&) {
    if (!pick.moment.date.isValid()) return {};
    shell::Step moment = shell::MakeStep(shell::Op::SetTransitMoment, shell::DaySerial(pick.moment.date));
    moment.text = pick.moment.time;
    return {moment, shell::MakeStep(shell::Op::DateRecompute),
            shell::MakeStep(shell::Op::FocusBack, 0, 0, 0, 0, 0, false, QString(shell::windows::frmImportantDay))};
}

void RegisterImportantDayHandBack(shell::HandBackKindTable& table) {
    table.Register<ImportantDayPick>(&PlanImportantDay);
}

}  // namespace timing
