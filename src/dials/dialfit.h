#pragma once
// The window arithmetic both dials share: a square dial window fitted to the
// screen's height beside the main window, and the standard size. The dials differ
// only in their constants (DialFitRules).

namespace dials {

// The screen and the windows as the layout sees them, in twips.
struct DialScreen {
    int width = 0, height = 0;            // the screen
    int twipsPerPixel = 15;
};
struct DialFrame {
    int left = 0, top = 0, width = 0, height = 0;
    bool sizableBorder = true;
    int innerHeightPixels = 0;            // the window's client height (set by the caller
                                          // after a resize; LayoutDial computes it for the new size)
};
struct MainFrame {
    int left = 0, top = 0, height = 0;
    bool minimized = false;
};
// What a layout did besides sizing the dial: the main window restored and
// minimised again, the dial's own state back to normal, the main window moved
// (to MainFrame::left).
struct LayoutEffects {
    bool restoreMainThenMinimize = false;
    bool dialNormalState = false;
    bool mainMoved = false;
};

// A dial's constants of the fit, in twips.
struct DialFitRules {
    int besideMinimized = 0;    // the dial's left right of the main window's (main minimised)
    int beside = 0;             // the same with the main window shown
    int edgeLift = 0;           // pushed back from the screen's right edge: top = screen - b - height - edgeLift
    int moveMainBeside = 0;     // and, when not 0, the main window moved to the dial's left less this (not below 0)
    int tallTop = 0;            // the top of a window taller than the screen less b
    int bottomLift = 0;         // a bottom off the screen: top = screen - b - height - bottomLift
    int standardWidth = 0;      // the standard window's width
    int standardSide = 0;       // and its picture's side (pixels)
    bool standardTallTop = false;     // the standard size first tops a window taller than the screen less b at 0
    bool standardRefusedAddsBottom = false;  // a refused standard size sets the height to the screen's plus b
};

// Room kept free below the window (b): 40 pixels on a screen at least 800 pixels
// high, else 5. Room for the caption bar (a): 300 with a sizable border.
int BottomAllowance(const DialScreen& screen);
int CaptionAllowance(const DialFrame& dial);

// Sizes and places the window (steps 2 to 6 of a fit) and returns the picture's side
// in pixels (the inner height less 2, made even; 0 when there is no room). A height
// other than lastHeight (the user changed it) drives the width; kHeightSet says the
// program set the height (as high as the screen), which drives it whatever height
// the last fit left. The window never ends above the screen's top edge.
inline constexpr int kHeightSet = -1;
LayoutEffects FitDialFrame(const DialFitRules& rules, int lastHeight, DialFrame& dial, MainFrame& main,
                           const DialScreen& screen, int& side);

// Step 7 of a fit: the picture's side for a client `innerPixels` high, the inner
// height less 2, rounded half to even and made even (0 for no room).
int PictureSide(double innerPixels);

// The standard window size. Returns false when the screen cannot hold it (its side
// plus a / 15 at least the screen's height in pixels): the height is then set for
// the caller's fit, which runs twice. Otherwise side is the standard side.
bool StandardDialFrame(const DialFitRules& rules, DialFrame& dial, const DialScreen& screen, int& side);

}  // namespace dials
