#include "analysis/ui/pairproposal.h"

#include "analysis/ui/frmbirthanalysis.h"
#include "engine/chartstate.h"
#include "search/ui/picturedisplay.h"
#include "shell/ui/divadudozu.h"
#include "shell/ui/toolwindow.h"
#include "shell/windownames.h"

namespace analysisui {

void AttachPairProposals(shellui::divAdudozu& main) {
    auto* display = main.part<searchui::PictureDisplay>();
    if (!display) return;
    QObject::connect(display, &searchui::PictureDisplay::pairProposed, display, [](int a, int b) {
        if (!engine::ValidFactor(a) || !engine::ValidFactor(b)) return;   // the window keeps its pair
        auto& windows = shellui::ToolWindows();
        if (!windows.IsOpen(shell::windows::frmBirthAnalysis)) return;
        if (auto* w = windows.WindowAs<frmBirthAnalysis>(shell::windows::frmBirthAnalysis)) w->SetPair(a, b);
    });
}

}  // namespace analysisui
