#include "picturetools/ui/picturetoolwindows.h"

#include "picturetools/ui/frmsensitivepoint.h"
#include "picturetools/ui/frmsensitivepointlisting.h"
#include "picturetools/ui/frmsensitivepointplus.h"
#include "picturetools/ui/frmclosecircuit.h"
#include "picturetools/ui/frmsameas.h"
#include "picturetools/ui/frmabcd.h"

namespace picturetoolsui {

void RegisterPictureToolWindows(shellui::ToolWindowRegistry& registry) {
    RegisterSensitivePointWindow(registry);
    RegisterSensitivePointListingWindow(registry);
    RegisterSensitivePointPlusWindow(registry);
    RegisterCloseCircuitWindow(registry);
    RegisterSameAsWindow(registry);
    RegisterAbcdWindow(registry);
}

}  // namespace picturetoolsui
