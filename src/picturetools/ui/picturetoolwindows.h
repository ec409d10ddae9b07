#pragma once
// The picture tool windows of this library, registered with the tool-window registry
// by the program's composition root.
namespace shellui {
class HandBackStepTable;
class ToolWindowRegistry;
}

namespace picturetoolsui {

// The sensitive-point window and its tree, the multi-ring window, the circuits, the
// same-as window and the A/B//C/D window, one instance each.
void RegisterPictureToolWindows(shellui::ToolWindowRegistry& registry);

// The picture tools' step of the hand-back (picturetools/stepnames.h), registered
// by the composition root:
//   SetSensitivePointReturned  the sensitive point window's own pick was applied: the
//                              flag SensitivePointReturned of the picture tools' flags
//                              (HitListAccess::ToolFlags), which the window takes
void RegisterPictureToolSteps(shellui::HandBackStepTable& steps);

}  // namespace picturetoolsui
