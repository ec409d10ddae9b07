#include "analysis/ui/analysiswindows.h"

#include "analysis/ui/frmdailyarc.h"
#include "analysis/ui/frmsingle.h"
#include "analysis/ui/frmbirthanalysis.h"
#include "analysis/ui/frmdominance.h"
#include "analysis/ui/frmmemoformula.h"
#include "analysis/ui/frmrandommean.h"

namespace analysisui {

void RegisterAnalysisWindows(shellui::ToolWindowRegistry& registry) {
    RegisterDailyArcWindow(registry);
    RegisterSingleWindow(registry);
    RegisterBirthAnalysisWindow(registry);
    RegisterDominanceWindow(registry);
    RegisterMemoFormulaWindow(registry);
    RegisterRandomMeanWindow(registry);
}

}  // namespace analysisui
