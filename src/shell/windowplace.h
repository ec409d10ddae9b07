#pragma once
// Where a window opens. Plain arithmetic over screen coordinates (pixels or twips),
// so the rules are tested without windows.
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <vector>

#include <QString>

namespace shell {

// The settings value that keeps the main window maximised ("1") or not ("0") from one
// start to the next.
inline const QString kMainWindowMaximizedValue = QStringLiteral("MainWindowMaximized");

struct BesidePlacement {
    int left = 0;            // the tool window's left edge
    int top = 0;             // its top edge
    int mainLeft = 0;        // the main window's left edge after the placement
    bool mainMoved = false;  // mainLeft differs from the main window's left
};

// A narrow tool window beside the main window: at the main window's right edge and
// top, kept on the screen, with the main window moved left when the two would overlap.
// mainLeft/mainTop/mainWidth: the main window's outer frame; width: the tool
// window's; the screen spans screenLeft .. screenLeft + screenWidth.
// 1. left = main left + main width, top = main top;
// 2. a right edge beyond the screen brings left back to screen width - width;
// 3. when the main window's right edge then lies beyond left, the main window's
//    left becomes screen width - main width - width, and no less than the screen's left.
BesidePlacement PlaceBesideMain(int mainLeft, int mainTop, int mainWidth, int width, int screenLeft, int screenWidth);

// The one rule every window opens by, the main window and the tool windows alike.
// `wanted`: where the window asks to be, its top-left the frame's top-left corner
// (as the window's own design gives it) and its size the client's. `frame`: what the
// window system adds around the client (the title bar in `top`). `available`: the
// screen's free area (panels left out). `least`: the client's smallest size, never cut.
// `taken`: the frames' top-left corners of the other open instances of the same window.
//
// 1. The client is cut to what the area holds with the frame around it, never below `least`.
// 2. The frame is moved inside the area: an edge past the right or bottom comes back,
//    then one before the left or top comes forward (a window larger than the area keeps
//    its title bar and left edge on the screen).
// 3. A place within `step` of a taken corner in both directions is taken: the window
//    cascades by `step` to the right and down from its wanted place, else to the left
//    and up, each candidate brought inside by rule 2; when every one is taken it opens
//    at the area's corner plus one step per taken place, its client cut by as much.
// 4. A frame that would cover `clear` (the buttons of the title bar of the window it is
//    kept above: they must stay in reach) is placed as by 1..3 in the area below
//    `clear`, its top no higher than that; where its least size does not fit there,
//    it stays as placed.
// The result is the frame's top-left and the client's size.
struct WindowPlace {
    QPoint frameTopLeft;
    QSize client;
    QRect frameRect(const QMargins& frame) const {
        return QRect(frameTopLeft, client + QSize(frame.left() + frame.right(), frame.top() + frame.bottom()));
    }
};
inline constexpr int kCascadeStep = 24;
WindowPlace PlaceWindow(const QRect& wanted, const QMargins& frame, const QRect& available, const QSize& least = {},
                        const std::vector<QPoint>& taken = {}, int step = kCascadeStep, const QRect& clear = {});

}  // namespace shell
