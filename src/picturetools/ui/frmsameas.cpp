#include "picturetools/ui/frmsameas.h"

#include "shell/windownames.h"

namespace picturetoolsui {

frmSameAs::frmSameAs() : shellui::ToolWindow(Qt::Tool) {}

void RegisterSameAsWindow(shellui::ToolWindowRegistry&) {}

}  // namespace picturetoolsui
