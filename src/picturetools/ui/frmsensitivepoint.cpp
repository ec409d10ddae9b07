#include "picturetools/ui/frmsensitivepoint.h"

#include "shell/windownames.h"

namespace picturetoolsui {

frmSensitivePoint::frmSensitivePoint() : shellui::ToolWindow(Qt::Tool) {}

std::vector<picturetools::PictureRow> frmSensitivePoint::ListedRows() const { return {}; }

int frmSensitivePoint::ListedPoint() const { return 0; }

void RegisterSensitivePointWindow(shellui::ToolWindowRegistry&) {}

}  // namespace picturetoolsui
