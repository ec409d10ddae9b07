#include "dials/geometry.h"
#include "dials/points.h"

#include "engine/angles.h"

namespace dials {

namespace {

constexpr int kCompactWidth = 11535;   // twips: the standard window around a 748-pixel picture
constexpr int kCompactSide = 748;

int TwipsPerPixel(const DialScreen& screen) { return screen.twipsPerPixel > 0 ? screen.twipsPerPixel : 15; }

// Room kept free below the window: 40 pixels on a screen at least 800 pixels high, else 5.
int BottomAllowance(const DialScreen& screen) {
    const int tpp = TwipsPerPixel(screen);
    return tpp * (screen.height >= 800 * tpp ? 40 : 5);
}

// Room for the window's caption bar.
int CaptionAllowance(const DialFrame& dial) { return dial.sizableBorder ? 300 : 0; }

void Merge(LayoutEffects& into, const LayoutEffects& from) {
    into.restoreMainThenMinimize = into.restoreMainThenMinimize || from.restoreMainThenMinimize;
    into.dialNormalState = into.dialNormalState || from.dialNormalState;
}

// Steps 8 and 9 of a layout: the bookkeeping of the new size, then the geometry.
void FinishLayout(HarmonicDialState& s, const DialFrame& dial) {
    s.LayoutDone = true;
    s.LayoutHeight = dial.height;
    s.RefitPending = false;
    s.LastWindowSize = {dial.width, dial.height};
    s.PictureWidthAfter = s.DialSide;
    if (s.PictureWidthBefore > 0) s.FitScale = double(s.PictureWidthAfter) / s.PictureWidthBefore;
    ComputeDialGeometry(s);
    // 10.
    RelayoutFreestyleMarkers(s);
}

}  // namespace

LayoutEffects LayoutDial(HarmonicDialState& s, DialFrame& dial, MainFrame& main, const DialScreen& screen) {
    LayoutEffects effects;
    const int tpp = TwipsPerPixel(screen);
    const bool narrowScreen = screen.width < 1024 * tpp;

    // 1-3. A changed height drives the width (the window stays square).
    s.PictureWidthBefore = s.DialSide;
    const int b = BottomAllowance(screen);
    s.LayoutDone = true;
    const int a = CaptionAllowance(dial);
    if (dial.height != s.LayoutHeight) dial.width = dial.height - a;
    s.LayoutDone = false;

    // 4. Too wide for the screen's height: shrink and move beside the main window.
    if (dial.width > screen.height - b) {
        dial.height = screen.height - b;
        if (main.minimized) {
            effects.restoreMainThenMinimize = true;
            dial.width = screen.height - b;
            dial.left = narrowScreen ? screen.width - dial.width : main.left + 4500;
            dial.top = main.top;
        } else {
            dial.width = screen.height - b - a / 2;
            dial.left = narrowScreen ? screen.width - dial.width : main.left + 4300;
            dial.top = main.top;
        }
    }

    // 5. Keep the right edge on the screen.
    if (dial.left + dial.width > screen.width) {
        dial.left = screen.width - dial.width;
        if (!main.minimized) {
            dial.top = screen.height - b - dial.height - 350;
            effects.dialNormalState = true;
        }
    }

    // 6. Square again, and the bottom on the screen.
    dial.height = dial.width + a;
    if (dial.height > screen.height - b) dial.top = 0;
    if (dial.top + dial.height > screen.height) dial.top = screen.height - b - dial.height - 600;
    // That lift can put a window taller than the screen above its top edge, caption
    // bar and all, where it can no longer be dragged: it stays at the top instead.
    if (dial.top < 0) dial.top = 0;

    // 7. The picture fills the inner height less 2 pixels, made even.
    const double inner = double(dial.height - a) / tpp;
    dial.innerHeightPixels = engine::RoundHalfEven(inner);
    int side = engine::RoundHalfEven(inner - 2);
    if (side % 2 != 0) ++side;
    if (side > 0) s.DialSide = side;

    // 8, 9.
    FinishLayout(s, dial);
    return effects;
}

LayoutEffects LayoutDialCompact(HarmonicDialState& s, DialFrame& dial, MainFrame& main, const DialScreen& screen) {
    const int tpp = TwipsPerPixel(screen);
    const int widthBefore = s.DialSide;
    s.PictureWidthBefore = s.DialSide;
    dial.width = kCompactWidth;
    const int b = BottomAllowance(screen);
    const int a = CaptionAllowance(dial);
    dial.height = dial.width + a;
    if (dial.height > screen.height - b) dial.top = 0;
    if (dial.top + dial.height > screen.height) dial.top = screen.height - b - dial.height;

    // A screen too low for the standard picture: the full height, laid out as usual.
    if (kCompactSide + a / 15.0 >= double(screen.height) / tpp) {
        dial.height = screen.height;
        LayoutEffects effects = LayoutDial(s, dial, main, screen);
        Merge(effects, LayoutDial(s, dial, main, screen));
        // Each layout rescaled the free-style markers; FitScale is both together.
        s.PictureWidthBefore = widthBefore;
        if (widthBefore > 0) s.FitScale = double(s.DialSide) / widthBefore;
        return effects;
    }

    if (dial.top < 1) dial.top = 1;
    s.DialSide = kCompactSide;
    dial.innerHeightPixels = engine::RoundHalfEven(double(dial.height - a) / tpp);
    FinishLayout(s, dial);
    return {};
}

}  // namespace dials
