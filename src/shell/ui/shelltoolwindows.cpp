// The shell's tool windows, registered once at program start.
#include "shell/ui/frmcapture.h"
#include "shell/ui/frmcategory.h"
#include "shell/ui/frmmemo.h"
#include "shell/ui/frmoption.h"
#include "shell/ui/toolwindow.h"

namespace shellui {

void RegisterShellToolWindows(ToolWindowRegistry& registry) {
    registry.Register({QStringLiteral("frmMemo"), 1, OnMinimise::Hide, [] { return new frmMemo(); }});
    registry.Register({QStringLiteral("frmCategory"), 1, OnMinimise::Hide, [] { return new frmCategory(); }});
    // Every capture opens a window of its own; a minimise leaves them alone.
    registry.Register({QStringLiteral("frmCapture"), ToolWindowRegistry::kMaxInstances, OnMinimise::Stay,
                       [] { return new frmCapture(); }});
    RegisterOptionToolWindow(registry);
}

}  // namespace shellui
