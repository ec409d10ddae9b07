#pragma once
// Dominance: how strongly each body of one chart stands out, with its share of the total and the neighbouring pairs.
#include "shell/ui/toolwindow.h"

namespace shellui {
class ToolWindowRegistry;
}

namespace analysisui {

class frmDominance : public shellui::ToolWindow {
    Q_OBJECT
public:
    frmDominance();
};

// Registers the window under its name constant.
void RegisterDominanceWindow(shellui::ToolWindowRegistry& registry);

}  // namespace analysisui
