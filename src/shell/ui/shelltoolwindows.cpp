// The shell's tool windows, registered once at program start.
#include "shell/ui/frmcapture.h"
#include "shell/ui/frmcategory.h"
#include "shell/ui/frmmemo.h"
#include "shell/ui/frmoption.h"
#include "shell/ui/toolwindow.h"
#include "shell/windownames.h"

namespace shellui {

void RegisterShellToolWindows(ToolWindowRegistry& registry) {
    registry.Register({shell::windows::frmMemo, 1, OnMinimise::Hide, [](const shellui::ToolContext& context) { return new frmMemo(context); }});
    registry.Register({shell::windows::frmCategory, 1, OnMinimise::Hide, [](const shellui::ToolContext& context) { return new frmCategory(context); }});
    // Every capture opens a window of its own; a minimise leaves them alone.
    registry.Register({shell::windows::frmCapture, ToolWindowRegistry::kMaxInstances, OnMinimise::Stay,
                       [](const shellui::ToolContext& context) { return new frmCapture(context); }});
    RegisterOptionToolWindow(registry);
}

}  // namespace shellui
