#pragma once
// Same-as and reciprocal pictures, with their reading and text report.
#include "shell/ui/toolwindow.h"

namespace shellui {
class ToolWindowRegistry;
}

namespace picturetoolsui {

class frmSameAs : public shellui::ToolWindow {
    Q_OBJECT
public:
    frmSameAs();
};

// Registers the window under its name constant.
void RegisterSameAsWindow(shellui::ToolWindowRegistry& registry);

}  // namespace picturetoolsui
