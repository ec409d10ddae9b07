#pragma once
// How the program's windows take their place on the screen, the main window, the tool
// windows and the dialogs alike: the window system's frame and free area, the one
// placement rule (shell::PlaceWindow, plain arithmetic in shell/windowplace.h) applied
// to a window, and the look once the window manager has framed it.
//
// The placement knows no kind of window. What it must know of the program's other
// windows it learns from the window placed (PlacedWindow) and from the window
// registry, which names the main window (SetFramedLike).
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace shellui {

struct ToolContext;

// What a placement asks of a window that stands among others of the program (the tool
// windows say it).
class PlacedWindow {
public:
    // The frames' top-left corners of the other shown instances of the same window:
    // it opens away from them.
    virtual std::vector<QPoint> OtherInstancesPlaces() const = 0;
    // The window it stands in front of, shown or not (the one it is kept above, else
    // the one it comes in front of when shown): the right end of that one's title bar
    // (its minimise, maximise and close buttons) stays in reach. Nullptr for none.
    virtual const QWidget* PlacedAbove() const = 0;

protected:
    ~PlacedWindow() = default;
};

// The window whose frame a window not framed yet expects to get (the main window, told
// by the window registry); nullptr for none.
void SetFramedLike(const QWidget* window);

// Centred on the screen, 300 twips (20 pixels) above the middle, never above the top;
// placed by PlaceWindow. A window not shown yet is measured after its layout has run.
void CenterForm(QWidget* window);

// The frame the window system puts around a top-level window: its own once it shows,
// else the main window's (every window gets the same title bar; SetFramedLike names
// it), else a title bar of kTitleBarAllowance pixels; none for a frameless window.
constexpr int kTitleBarAllowance = 32;
// The room a title bar keeps beside its caption: the window's icon and its buttons.
constexpr int kTitleBarControls = 110;
QMargins WindowFrame(const QWidget* window);
// The screen's free area (panels left out) under a place, else the window's screen's.
QRect AvailableArea(const QWidget* window, const QPoint& at);

// The one way every window, the main window and the tool windows, takes its place
// (shell::PlaceWindow): `wanted` holds the frame's top-left corner and the client's
// size, as the window's own design asks for them; the frame ends up inside the free
// area of the screen under that place, the client cut to fit (never below the
// window's least size), and away from the other open instances of the same tool
// window. A window not shown yet is placed with the frame it is expected to get, and
// once more, the first time it shows, with the frame it really got.
void PlaceWindow(QWidget* window, const QRect& wanted);
// The same with the window's present place and size as the wanted ones.
void PlaceWindow(QWidget* window);

// The title-bar buttons (minimise, maximise, close: the right end of the title bar,
// kTitleBarControls wide) of the window this one stands in front of (PlacedAbove),
// which stay in reach; empty when there is none or it is not on the screen.
QRect TitleBarControlsUnder(const QWidget* window);
// Whether a shown window (not minimised or maximised) stands amiss: its frame partly
// off the screen's free area, or over the title-bar buttons of the window it stands in
// front of. Every road that shows a window or brings it in front asks it.
bool PlacedAmiss(const QWidget* window);
// Placed again (PlaceWindow, from where it stands) when it stands amiss.
void PlaceAgainIfAmiss(QWidget* window);

// The size a main window opens in: the screen's available area less the frame the
// window system adds (`frame`: its width and height; empty while it is unknown, when
// a title bar of kTitleBarAllowance pixels is allowed for).
QSize OpeningSize(const QRect& available, const QSize& frame);
// A window just shown, once the window system has framed it: a frame not whole on the
// screen (title bar or close box out of reach), or over the title-bar buttons of the
// window it stands in front of (PlacedAmiss), is placed again, and with `wanted` (the
// frame's top-left corner and the client's size, as PlaceWindow takes them) a frame
// elsewhere than wanted is placed there. The window system frames a window after it
// maps it, and a window placed before it was framed can come out with its client where
// its frame was asked to be.
// Nothing is looked at on an X display where no window manager runs
// (WindowManagerRuns).
void KeepWholeOnceFramed(QWidget* window, std::optional<QRect> wanted = std::nullopt);
// Whether a window manager frames the program's windows: on X, the root window names
// a window manager's check window (_NET_SUPPORTING_WM_CHECK) that names itself; on
// every other platform, true.
bool WindowManagerRuns();
// The directions the window manager holds a window maximised in, as it has them now
// (_NET_WM_STATE's _NET_WM_STATE_MAXIMIZED_VERT and _HORZ, read from the X server).
// Qt counts a window maximised only in both; a window maximised one way (openbox's
// middle or right click on the maximise button, a half-screen tiling, wmctrl) stands
// in its normal state for Qt, while the window manager keeps that side of it at the
// screen's size and refuses any other. Off X, Qt's maximised state in both.
struct MaximisedWays {
    bool vertical = false;
    bool horizontal = false;
    bool any() const { return vertical || horizontal; }
};
MaximisedWays WindowManagerMaximised(const QWidget* window);
// Asks the window manager to take a window out of a maximise in both directions
// (_NET_WM_STATE, remove), whatever Qt last heard of its state. Off X, Qt's normal state.
void AskNotMaximised(QWidget* window);
// Runs `changed` from the event loop whenever the window manager changes the window's
// _NET_WM_STATE (a maximise in one direction changes no state Qt reports, and need
// not change the window's size: a window already as high as the screen). The watch
// goes with the window. Off X, on every change of Qt's window state.
void WatchWindowManagerState(QWidget* window, std::function<void()> changed);
// The client's rectangle on the screen as the X server has it now: the size and place
// the window got, once the window manager has answered what the program asked (Qt
// reports the size asked until the window manager changes it, and hears nothing when
// the window manager refuses it). Off X, or unknown, the widget's own geometry.
QRect ClientGeometryGot(const QWidget* window);

// Sizes a top-level window to fill the available area of its screen, frame included,
// at the area's top-left corner.
void FitToScreen(QWidget* window);
// Puts a tool window beside the main window (the context's anchor) at its top: a
// window that would pass the screen's right edge ends there and pushes the main
// window left (never past 0), by the context's MoveMainWindow.
void PlaceBesideMain(QWidget* window, const ToolContext& context);

}  // namespace shellui
