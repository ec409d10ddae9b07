#pragma once
// The picture tool windows of this library, registered with the tool-window registry
// by the program's composition root.
namespace shellui {
class ToolWindowRegistry;
}

namespace picturetoolsui {

// The sensitive-point window and its tree, the multi-ring window, the circuits, the
// same-as window and the A/B//C/D window, one instance each.
void RegisterPictureToolWindows(shellui::ToolWindowRegistry& registry);

}  // namespace picturetoolsui
