#pragma once
// the transit-tools window: a year's lunar returns, lunations, synodic returns, Moon on the Ascendant, ingresses and lunar mansions.
#include "shell/ui/toolwindow.h"

namespace shellui {
class ToolWindowRegistry;
}

namespace timingui {

class frmSolarReturn : public shellui::ToolWindow {
    Q_OBJECT
public:
    frmSolarReturn();
};

// Registers the window under its name constant (one instance, hidden with a minimised
// main window).
void RegisterSolarReturnWindow(shellui::ToolWindowRegistry& registry);

}  // namespace timingui
