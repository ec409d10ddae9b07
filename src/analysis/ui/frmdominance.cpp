#include "analysis/ui/frmdominance.h"

#include "shell/windownames.h"

namespace analysisui {

frmDominance::frmDominance() : shellui::ToolWindow(Qt::Tool) {}

void RegisterDominanceWindow(shellui::ToolWindowRegistry&) {}

}  // namespace analysisui
