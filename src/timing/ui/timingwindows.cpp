#include "timing/ui/timingwindows.h"

#include "timing/ui/frmimportantday.h"
#include "timing/ui/frmsolarreturn.h"

namespace timingui {

void RegisterTimingWindows(shellui::ToolWindowRegistry& registry) {
    RegisterSolarReturnWindow(registry);
    RegisterImportantDayWindow(registry);
}

}  // namespace timingui
