#pragma once
// The temporary formula table UserFormula.txt that the analysis menu reads.
#include "shell/ui/toolwindow.h"

namespace shellui {
class ToolWindowRegistry;
}

namespace analysisui {

class frmMemoFormula : public shellui::ToolWindow {
    Q_OBJECT
public:
    frmMemoFormula();
};

// Registers the window under its name constant.
void RegisterMemoFormulaWindow(shellui::ToolWindowRegistry& registry);

}  // namespace analysisui
