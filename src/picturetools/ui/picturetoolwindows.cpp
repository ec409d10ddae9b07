/*
 * Hands the picture tool windows and their hand-back step to registries the caller supplies, and
 * ties the hit list's signals to one shared flag set. The signal handlers and the step fetch that
 * set through ToolFlags() each time they run.
 */
#include "picturetools/ui/picturetoolwindows.h"

#include "picturetools/ui/frmsensitivepoint.h"
#include "picturetools/ui/frmsensitivepointlisting.h"
#include "picturetools/ui/frmsensitivepointplus.h"
#include "picturetools/ui/frmclosecircuit.h"
#include "picturetools/ui/frmsameas.h"
#include "picturetools/ui/frmabcd.h"
#include "picturetools/picturetoolflags.h"
#include "search/ui/hitlistpanel.h"
#include "shell/ui/divadudozu.h"
#include "shell/ui/handbacksteps.h"
#include "shell/ui/toolcontext.h"
#include "picturetools/stepnames.h"
#include "shell/ui/toolwindow.h"
#include "shell/windownames.h"

namespace picturetoolsui {

void RegisterPictureToolWindows(shellui::ToolWindowRegistry& registry) {
    RegisterSensitivePointWindow(registry);
    RegisterSensitivePointListingWindow(registry);
    RegisterSensitivePointPlusWindow(registry);
    RegisterCloseCircuitWindow(registry);
    RegisterSameAsWindow(registry);
    RegisterAbcdWindow(registry);
}

void RegisterPictureToolSteps(shellui::HandBackStepTable& steps) {
    steps.Register(picturetools::steps::kSetSensitivePointReturned, [](const shell::Step&, shellui::StepContext& c) {
        // Only raises the flag: a step without the hit leaves an earlier true standing.
        if (c.Hits(QStringLiteral("SensitivePointReturned"))) ToolFlags().SensitivePointReturned = true;
    });
}

picturetools::PictureToolFlags& ToolFlags() {
    static picturetools::PictureToolFlags flags;
    return flags;
}

void AttachPictureTools(shellui::divAdudozu& main) {
    // Done before the panel check, so old flags are cleared even when the window has no hit list.
    ToolFlags() = {};
    searchui::HitListPanel* panel = main.part<searchui::HitListPanel>();
    if (!panel) return;
    // The panel is also the context object, so these connections end with it; a second call for
    // the same panel would double them.
    QObject::connect(panel, &searchui::HitListPanel::pictureToolOpened, panel,
                     [](const QString& window) { ToolFlags().Opened(window); });
    QObject::connect(panel, &searchui::HitListPanel::pictureToolClosed, panel,
                     [](const QString& window) { ToolFlags().Closed(window); });
    QObject::connect(panel, &searchui::HitListPanel::pointListed, panel, [] {
        // A false from PointListed() ends the handler before the window is looked up, so nothing
        // comes forward.
        if (!ToolFlags().PointListed()) return;
        // It rescans when it is activated.
        if (QWidget* window = shellui::ToolWindows().Window(QString(shell::windows::frmSensitivePoint))) {
            window->raise();
            window->activateWindow();
        }
    });
}

}  // namespace picturetoolsui
