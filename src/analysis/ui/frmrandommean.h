#pragma once
// The random interpretation reader: a reference picture drawn at random, placed on the wheel.
#include "shell/ui/toolwindow.h"

namespace shellui {
class ToolWindowRegistry;
}

namespace analysisui {

class frmRandomMean : public shellui::ToolWindow {
    Q_OBJECT
public:
    frmRandomMean();
};

// Registers the window under its name constant.
void RegisterRandomMeanWindow(shellui::ToolWindowRegistry& registry);

}  // namespace analysisui
