#pragma once
// The sensitive-point tree window: the sensitive-point list as a midpoint tree page, MidpointListing.html in the data folder, shown in its own browser.
#include "shell/ui/toolwindow.h"

namespace shellui {
class ToolWindowRegistry;
}

namespace picturetoolsui {

class frmSensitivePointListing : public shellui::ToolWindow {
    Q_OBJECT
public:
    frmSensitivePointListing();
};

// Registers the window under its name constant.
void RegisterSensitivePointListingWindow(shellui::ToolWindowRegistry& registry);

}  // namespace picturetoolsui
