#include "picturetools/ui/frmsensitivepointlisting.h"

#include "shell/windownames.h"

namespace picturetoolsui {

frmSensitivePointListing::frmSensitivePointListing() : shellui::ToolWindow(Qt::Tool) {}

void RegisterSensitivePointListingWindow(shellui::ToolWindowRegistry&) {}

}  // namespace picturetoolsui
