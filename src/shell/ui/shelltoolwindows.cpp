// The shell's tool windows, registered once at program start.
#include "shell/ui/frmcapture.h"
#include "shell/ui/frmcategory.h"
#include "shell/ui/frmmemo.h"
#include "shell/ui/frmoption.h"
#include "shell/ui/toolwindow.h"
#include "shell/windownames.h"

namespace shellui {

void RegisterShellToolWindows(ToolWindowRegistry& registry) {
    registry.Register({shell::windows::frmMemo, 1, OnMinimise::Hide, [](const shellui::ToolContext&) { return new frmMemo(); }});
    registry.Register({shell::windows::frmCategory, 1, OnMinimise::Hide, [](const shellui::ToolContext&) { return new frmCategory(); }});
    // Every capture opens a window of its own; a minimise leaves them alone.
    registry.Register({shell::windows::frmCapture, ToolWindowRegistry::kMaxInstances, OnMinimise::Stay,
                       [](const shellui::ToolContext&) { return new frmCapture(); }});
    RegisterOptionToolWindow(registry);
}

}  // namespace shellui
