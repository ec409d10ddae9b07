#include "analysis/ui/frmdailyarc.h"

#include "shell/ui/toolwindow.h"
#include "shell/windownames.h"

namespace analysisui {

frmDailyArc::frmDailyArc() : shellui::ToolWindow(Qt::Tool) {
    setWindowTitle(QStringLiteral(" ตารางรวมการวิเคราะห์โค้งสุริยาตร์"));
}

void RegisterDailyArcWindow(shellui::ToolWindowRegistry& registry) {
    registry.Register({QString(shell::windows::frmDailyArc), 1, shellui::OnMinimise::Hide,
                       [] { return new frmDailyArc(); }});
}

}  // namespace analysisui
