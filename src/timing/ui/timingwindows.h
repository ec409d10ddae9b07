#pragma once
// The event-timing windows: the transit-tools window (frmSolarReturn) and the
// important-day finder (frmImportantDay), registered by the composition root.
namespace shellui {
class ToolWindowRegistry;
}

namespace timingui {

void RegisterTimingWindows(shellui::ToolWindowRegistry& registry);

}  // namespace timingui
