#pragma once
// The picture tool windows of this library, registered with the tool-window registry
// by the program's composition root, and the flags they share.
namespace picturetools {
struct PictureToolFlags;
}

namespace shellui {
class HandBackStepTable;
class ToolWindowRegistry;
class divAdudozu;
}

namespace picturetoolsui {

// The sensitive-point window and its tree, the multi-ring window, the circuits, the
// same-as window and the A/B//C/D window, one instance each.
void RegisterPictureToolWindows(shellui::ToolWindowRegistry& registry);

// The picture tools' step of the hand-back (picturetools/stepnames.h), registered
// by the composition root:
//   SetSensitivePointReturned  the sensitive point window's own pick was applied: the
//                              flag SensitivePointReturned of the picture tools' flags
//                              (ToolFlags()), which the window takes
void RegisterPictureToolSteps(shellui::HandBackStepTable& steps);

// The picture tools' flags: one set for the program, read and written by the tool
// windows and their step. They outlive the windows (a button opens a window stale).
picturetools::PictureToolFlags& ToolFlags();

// The flags follow the main window's hit list: its buttons opening and closing the
// windows, and each new point (the open, unlocked sensitive-point window is marked
// stale and comes forward). The flags start afresh with each main window.
void AttachPictureTools(shellui::divAdudozu& main);

}  // namespace picturetoolsui
