#pragma once
// Where a narrow tool window opens beside the main window: at the main window's
// right edge and top, kept on the screen, with the main window moved left when the
// two would overlap. Plain arithmetic over screen coordinates (pixels or twips),
// so the rule is tested without windows.
namespace shell {

struct BesidePlacement {
    int left = 0;            // the tool window's left edge
    int top = 0;             // its top edge
    int mainLeft = 0;        // the main window's left edge after the placement
    bool mainMoved = false;  // mainLeft differs from the main window's left
};

// mainLeft/mainTop/mainWidth: the main window's outer frame; width: the tool
// window's; the screen spans screenLeft .. screenLeft + screenWidth.
// 1. left = main left + main width, top = main top;
// 2. a right edge beyond the screen brings left back to screen width - width;
// 3. when the main window's right edge then lies beyond left, the main window's
//    left becomes screen width - main width - width, and no less than the screen's left.
BesidePlacement PlaceBesideMain(int mainLeft, int mainTop, int mainWidth, int width, int screenLeft, int screenWidth);

}  // namespace shell
