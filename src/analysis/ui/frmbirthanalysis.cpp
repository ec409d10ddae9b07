#include "analysis/ui/frmbirthanalysis.h"

#include "shell/windownames.h"

namespace analysisui {

frmBirthAnalysis::frmBirthAnalysis() : shellui::ToolWindow(Qt::Tool) {}

void RegisterBirthAnalysisWindow(shellui::ToolWindowRegistry&) {}

}  // namespace analysisui
