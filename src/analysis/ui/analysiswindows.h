#pragma once
// The analysis windows of this library, registered with the tool-window registry by
// the program's composition root.
namespace shellui {
class ToolWindowRegistry;
}

namespace analysisui {

void RegisterAnalysisWindows(shellui::ToolWindowRegistry& registry);

}  // namespace analysisui
