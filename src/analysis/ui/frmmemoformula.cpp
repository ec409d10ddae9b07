#include "analysis/ui/frmmemoformula.h"

#include "shell/windownames.h"

namespace analysisui {

frmMemoFormula::frmMemoFormula() : shellui::ToolWindow(Qt::Tool) {}

void RegisterMemoFormulaWindow(shellui::ToolWindowRegistry&) {}

}  // namespace analysisui
