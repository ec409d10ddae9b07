#include "picturetools/ui/frmabcd.h"

#include "shell/windownames.h"

namespace picturetoolsui {

frmABCD::frmABCD() : shellui::ToolWindow(Qt::Tool) {}

void RegisterAbcdWindow(shellui::ToolWindowRegistry&) {}

}  // namespace picturetoolsui
