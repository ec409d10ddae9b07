#include "timing/ui/frmsolarreturn.h"

#include "shell/windownames.h"

namespace timingui {

frmSolarReturn::frmSolarReturn() : shellui::ToolWindow(Qt::Tool | Qt::WindowStaysOnTopHint) {
    setWindowTitle(QStringLiteral(" เครื่องมือช่วยคำนวณดวงจร Transit"));
}

void RegisterSolarReturnWindow(shellui::ToolWindowRegistry& registry) {
    registry.Register({QString(shell::windows::frmSolarReturn), 1, shellui::OnMinimise::Hide,
                       [] { return new frmSolarReturn(); }});
}

}  // namespace timingui
