#include "picturetools/ui/frmsensitivepointplus.h"

#include "shell/windownames.h"

namespace picturetoolsui {

frmSensitivePointPLus::frmSensitivePointPLus() : shellui::ToolWindow(Qt::Tool) {}

void RegisterSensitivePointPlusWindow(shellui::ToolWindowRegistry&) {}

}  // namespace picturetoolsui
