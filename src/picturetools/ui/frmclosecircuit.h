#pragma once
// The repeated-factor circuits: the pairs of the hit list that recur in another ring, with the circuit reading and report.
#include "shell/ui/toolwindow.h"

namespace shellui {
class ToolWindowRegistry;
}

namespace picturetoolsui {

class frmCloseCircuit : public shellui::ToolWindow {
    Q_OBJECT
public:
    frmCloseCircuit();
};

// Registers the window under its name constant.
void RegisterCloseCircuitWindow(shellui::ToolWindowRegistry& registry);

}  // namespace picturetoolsui
