#include "analysis/ui/frmsingle.h"

#include "shell/windownames.h"

namespace analysisui {

frmSingle::frmSingle() : shellui::ToolWindow(Qt::Tool) {}

void RegisterSingleWindow(shellui::ToolWindowRegistry&) {}

}  // namespace analysisui
