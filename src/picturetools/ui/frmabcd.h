#pragma once
// The A/B//C/D symmetries, with their reading and age filter.
#include "shell/ui/toolwindow.h"

namespace shellui {
class ToolWindowRegistry;
}

namespace picturetoolsui {

class frmABCD : public shellui::ToolWindow {
    Q_OBJECT
public:
    frmABCD();
};

// Registers the window under its name constant.
void RegisterAbcdWindow(shellui::ToolWindowRegistry& registry);

}  // namespace picturetoolsui
