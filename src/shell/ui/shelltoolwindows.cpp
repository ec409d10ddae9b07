// The shell's tool windows, registered once at program start.
#include "shell/ui/frmmemo.h"
#include "shell/ui/toolwindow.h"

namespace shellui {

void RegisterShellToolWindows(ToolWindowRegistry& registry) {
    registry.Register({QStringLiteral("frmMemo"), 1, OnMinimise::Hide, [] { return new frmMemo(); }});
}

}  // namespace shellui
