#pragma once
// The single-factor relations across the rings, with their reading and text listing.
#include "shell/ui/toolwindow.h"

namespace shellui {
class ToolWindowRegistry;
}

namespace analysisui {

class frmSingle : public shellui::ToolWindow {
    Q_OBJECT
public:
    frmSingle();
};

// Registers the window under its name constant.
void RegisterSingleWindow(shellui::ToolWindowRegistry& registry);

}  // namespace analysisui
