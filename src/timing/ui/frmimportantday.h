#pragma once
// the important-day finder: the days of a year on which the culminating Sun or the day's solar arc completes a Sun picture.
#include "shell/ui/toolwindow.h"

namespace shellui {
class ToolWindowRegistry;
}

namespace timingui {

class frmImportantDay : public shellui::ToolWindow {
    Q_OBJECT
public:
    frmImportantDay();
};

// Registers the window under its name constant (one instance, hidden with a minimised
// main window).
void RegisterImportantDayWindow(shellui::ToolWindowRegistry& registry);

}  // namespace timingui
