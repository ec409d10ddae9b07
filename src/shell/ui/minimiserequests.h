#pragma once
// Which of the program's windows the window manager minimised.
//
// A window manager minimises a window's owner and the owner's other owned windows
// along with it (openbox minimises the whole chain from the topmost owner down), so
// the windows' own states cannot tell whose minimise it was: the main window's
// minimise from a task bar and a dial's own minimise leave the same windows
// minimised. What tells it is the request the window manager answered:
//  - a minimise asked of the window manager by a task bar, a pager, xdotool or the
//    program itself names its window (ICCCM's WM_CHANGE_STATE to IconicState, or
//    EWMH's _NET_WM_STATE adding _NET_WM_STATE_HIDDEN, sent to the root window).
//    The program hears these on an X connection of its own that listens to the
//    root window, read up to the moment of the question (a round trip), so that a
//    request already sent is never missed;
//  - a minimise the window manager makes by itself (its title bar's button) sends no
//    request: the window whose title bar the pointer is on is the one whose button
//    was pressed.
// Nothing else decides it: which window had the keys is not asked.
#include <QWidget>

namespace shellui {

// The program's top-level window that the window manager was asked to minimise in the
// minimise `seen` (a window just told it is minimised) is part of, read at the moment
// of the call; nullptr when that is not known (no window system that names it).
QWidget* WindowAskedToMinimise(const QWidget* seen);

// The program is about to ask the window manager once more to minimise `window`, which
// it has already told apart as minimised by itself: that request is no new minimise.
void MinimiseRequestIsOwn(const QWidget* window);

// Starts listening for the requests (once; nothing happens off the X window system).
// Every tool window's constructor calls it, so that the first minimise is heard.
void ListenForMinimiseRequests();

}  // namespace shellui
