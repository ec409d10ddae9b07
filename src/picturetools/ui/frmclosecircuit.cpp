#include "picturetools/ui/frmclosecircuit.h"

#include "shell/windownames.h"

namespace picturetoolsui {

frmCloseCircuit::frmCloseCircuit() : shellui::ToolWindow(Qt::Tool) {}

void RegisterCloseCircuitWindow(shellui::ToolWindowRegistry&) {}

}  // namespace picturetoolsui
