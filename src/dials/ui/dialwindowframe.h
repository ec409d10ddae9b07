#pragma once
// The dial windows' frames in twips (15 to a pixel), as the fit arithmetic of
// dials/dialfit.h reads them: the dial window's own frame, the main window's, the
// screen's work area, and a computed frame put back onto the window.
#include "dials/dialfit.h"

#include <QRect>
#include <QTimer>

#include <functional>

class QWidget;

namespace dialsui {

inline constexpr int kTwipsPerPixel = 15;
inline constexpr int kCaptionPixels = 20;   // the caption allowance of a sizable window (300 twips)

dials::DialFrame DialFrameOf(const QWidget& dial);
// The same with the room the client has for the square picture as its inner height:
// the client's height, and no more than its width (a window the program made higher
// only, which the next layout squares again).
dials::DialFrame ClientFrameOf(const QWidget& dial);
// The main window's frame; an empty frame when there is none.
dials::MainFrame MainFrameOf(const QWidget* main);
// The work area of the dial's screen (else the main window's).
dials::DialScreen DialScreenOf(const QWidget& dial, const QWidget* main);
void ApplyDialFrame(QWidget& dial, const dials::DialFrame& frame);
// A resized window larger than the screen cut back to 10 twips less than the screen
// (the fit at the next click or mouse move squares it). A maximised window's size is
// the window manager's (DialMaximise): sized, it would stand at that size no longer
// maximised, over the main window's title bar.
void KeepDialOnScreen(QWidget& dial, const dials::DialFrame& frame, const dials::DialScreen& screen);
// The layouts ask for a square client; a placement that cut one side of it (to the
// screen, or below the title-bar buttons of the main window) leaves the window
// square at the side it got.
void KeepDialSquare(QWidget& dial);
// The frame a window asks PlaceWindow for (the frame's top-left corner, the client's
// size), in twips.
dials::DialFrame DialFrameAt(const QRect& wanted);

// A dial is square beside the main window and never stands maximised, in both
// directions or in one. The window manager's maximise (the title bar's button or
// double-click, its key, a pager's request; in one direction openbox's middle or right
// click on the button, wmctrl, a half-screen tiling, which Qt reports as no maximise
// at all) is taken back once the window manager has made it: Qt's maximised state is
// left, and the window manager is asked to drop both directions of it
// (AskNotMaximised). Once the window manager holds it maximised no more and has framed
// it as a normal window again (its next size, else after a second), it is laid out as
// high as the screen holds from the frame it had; maximised again while it stands
// where that layout left it, it goes back to the frame it had before, and is refitted
// as a click refits it. Whether the window manager holds it maximised is read from the
// window manager each time (WindowManagerMaximised), never from Qt's state alone.
class DialMaximise {
public:
    struct Roads {
        std::function<void(const QRect& from)> layOutToScreenHeight;   // a frame as PlaceWindow takes it
        std::function<void(const QRect& back)> restore;
    };
    DialMaximise(QWidget& dial, Roads roads);
    // From the window's changeEvent and resizeEvent; the rest runs from the event
    // loop, outside the window system's events.
    void StateChanged();
    void Resized(bool spontaneous);
    // Maximised, or on the way back from it: the window's size is the window
    // manager's, and nothing cuts or lays it out meanwhile.
    bool Active() const;
    // The size a layout asked for has come (DialSizeGot): the frame where the last
    // maximise's layout left the window, as the window got it.
    void LaidOutGot();
    // The window never got the size a layout asked for (DialSizeGot): held maximised
    // by the window manager in some direction, it is taken back and laid out as after
    // a maximise; else the window takes the size and place it got, which Qt may never
    // have heard of, and a refit waits for the next click.
    void Refused();

private:
    enum class Stage { None, Maximised, Leaving };
    QWidget& dial_;
    Roads roads_;
    Stage stage_ = Stage::None;
    QRect from_;      // the frame the window had when it was maximised
    QRect before_;    // the frame before the last maximise laid out
    QRect laidOut_;   // where that layout left the window, once it got there
    bool fromFramedAgain_ = false;   // from_ is the frame the window manager puts back
    bool awaitingLaidOut_ = false;   // laidOut_ waits for the size that layout asked for
    bool resizedSinceAsked_ = false;   // the window manager has framed it since asked to leave
    QTimer wait_;     // the window manager's answer, waited for a bounded time
    QTimer look_;     // and looked for meanwhile
    void windowManagerStateChanged();
    void takeBack();
    void leaveMaximised();
    void lookFramedAgain();
    void layOut();
};

// A size is laid out once the window has it. A layout (or fit) places the window and
// asks for a size; Qt reports that size at once, and the window manager answers later,
// giving it, cutting it, or refusing it without a word that Qt would hear. Expect,
// called once the layout has placed the window, runs `got` as soon as the window's
// size as the X server has it (ClientGeometryGot) is the size asked, at once where no
// window manager stands between (and off X); looked at on a timer (never by pumping
// events), for a bounded time, after which `refused` runs instead.
class DialSizeGot {
public:
    DialSizeGot(QWidget& dial, std::function<void()> got, std::function<void()> refused);
    void Expect();
    // A size asked for and not yet got: the layout is not done, and no refit runs on it.
    bool Waiting() const { return look_.isActive(); }

private:
    QWidget& dial_;
    std::function<void()> got_;
    std::function<void()> refused_;
    QSize asked_;
    int looks_ = 0;
    QTimer look_;
    void look();
};

}  // namespace dialsui
