#pragma once
// The pair analysis: one pair of factors against every factor, its pictures, relations, sums, differences and reflections.
#include "shell/ui/toolwindow.h"

namespace shellui {
class ToolWindowRegistry;
}

namespace analysisui {

class frmBirthAnalysis : public shellui::ToolWindow {
    Q_OBJECT
public:
    frmBirthAnalysis();
};

// Registers the window under its name constant.
void RegisterBirthAnalysisWindow(shellui::ToolWindowRegistry& registry);

}  // namespace analysisui
