#pragma once
// The multi-ring sensitive points: the sensitive-point search over every shown ring, with its filter and text report.
#include "shell/ui/toolwindow.h"

namespace shellui {
class ToolWindowRegistry;
}

namespace picturetoolsui {

class frmSensitivePointPLus : public shellui::ToolWindow {
    Q_OBJECT
public:
    frmSensitivePointPLus();
};

// Registers the window under its name constant.
void RegisterSensitivePointPlusWindow(shellui::ToolWindowRegistry& registry);

}  // namespace picturetoolsui
