#include "picturetools/ui/picturetoolwindows.h"

#include "picturetools/ui/frmsensitivepoint.h"
#include "picturetools/ui/frmsensitivepointlisting.h"
#include "picturetools/ui/frmsensitivepointplus.h"
#include "picturetools/ui/frmclosecircuit.h"
#include "picturetools/ui/frmsameas.h"
#include "picturetools/ui/frmabcd.h"
#include "shell/ui/handbacksteps.h"
#include "shell/ui/toolcontext.h"
#include "picturetools/stepnames.h"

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
        if (shellui::HitListAccess* hits = c.Hits(QStringLiteral("SensitivePointReturned")))
            hits->ToolFlags().SensitivePointReturned = true;
    });
}

}  // namespace picturetoolsui
