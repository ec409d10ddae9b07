#include "analysis/ui/frmrandommean.h"

#include "shell/windownames.h"

namespace analysisui {

frmRandomMean::frmRandomMean() : shellui::ToolWindow(Qt::Tool) {}

void RegisterRandomMeanWindow(shellui::ToolWindowRegistry&) {}

}  // namespace analysisui
