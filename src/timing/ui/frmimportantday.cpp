#include "timing/ui/frmimportantday.h"

#include "shell/windownames.h"

namespace timingui {

frmImportantDay::frmImportantDay() : shellui::ToolWindow(Qt::Tool | Qt::WindowStaysOnTopHint) {
    setWindowTitle(QStringLiteral("วันสำคัญในรอบปี"));
}

void RegisterImportantDayWindow(shellui::ToolWindowRegistry& registry) {
    registry.Register({QString(shell::windows::frmImportantDay), 1, shellui::OnMinimise::Hide,
                       [] { return new frmImportantDay(); }});
}

}  // namespace timingui
