#include "dials/geometry.h"
#include "dials/points.h"

#include "engine/angles.h"

#include <algorithm>

namespace dials {

namespace {

constexpr DialFitRules kHarmonicFit = {
    .besideMinimized = 4500,
    .beside = 4300,
    .edgeLift = 350,
    .moveMainBeside = 0,
    .tallTop = 0,
    .bottomLift = 600,
    .standardWidth = 11535,   // twips: the standard window around a 748-pixel picture
    .standardSide = 748,
    .standardTallTop = true,
    .standardRefusedAddsBottom = false,
};

int TwipsPerPixel(const DialScreen& screen) { return screen.twipsPerPixel > 0 ? screen.twipsPerPixel : 15; }

void Merge(LayoutEffects& into, const LayoutEffects& from) {
    into.restoreMainThenMinimize = into.restoreMainThenMinimize || from.restoreMainThenMinimize;
    into.dialNormalState = into.dialNormalState || from.dialNormalState;
    into.mainMoved = into.mainMoved || from.mainMoved;
}

// The picture's new side followed: FitScale (step 8), the geometry (9) and the
// free-style markers (10).
void FollowPicture(HarmonicDialState& s) {
    s.PictureWidthAfter = s.DialSide;
    if (s.PictureWidthBefore > 0) s.FitScale = double(s.PictureWidthAfter) / s.PictureWidthBefore;
    ComputeDialGeometry(s);
    RelayoutFreestyleMarkers(s);
}

// Steps 8 to 10 of a layout: the bookkeeping of the new size, then the picture's.
void FinishLayout(HarmonicDialState& s, const DialFrame& dial) {
    s.LayoutDone = true;
    KeepLaidOutSize(s, dial);
    FollowPicture(s);
}

// Steps 1 to 10 with the height the last layout left (lastHeight; kHeightSet for a
// height the program set).
LayoutEffects LayoutFrom(HarmonicDialState& s, int lastHeight, DialFrame& dial, MainFrame& main,
                         const DialScreen& screen) {
    s.PictureWidthBefore = s.DialSide;
    s.LayoutDone = false;
    int side = 0;
    const LayoutEffects effects = FitDialFrame(kHarmonicFit, lastHeight, dial, main, screen, side);
    if (side > 0) s.DialSide = side;
    FinishLayout(s, dial);
    return effects;
}

}  // namespace

int BottomAllowance(const DialScreen& screen) {
    const int tpp = TwipsPerPixel(screen);
    return tpp * (screen.height >= 800 * tpp ? 40 : 5);
}

int CaptionAllowance(const DialFrame& dial) { return dial.sizableBorder ? 300 : 0; }

LayoutEffects FitDialFrame(const DialFitRules& rules, int lastHeight, DialFrame& dial, MainFrame& main,
                           const DialScreen& screen, int& side) {
    LayoutEffects effects;
    const int tpp = TwipsPerPixel(screen);
    const bool narrowScreen = screen.width < 1024 * tpp;
    const int b = BottomAllowance(screen);
    const int a = CaptionAllowance(dial);

    // A changed height drives the width (the window stays square).
    if (dial.height != lastHeight) dial.width = dial.height - a;

    // Too wide for the screen's height: shrink and move beside the main window.
    if (dial.width > screen.height - b) {
        dial.height = screen.height - b;
        if (main.minimized) {
            effects.restoreMainThenMinimize = true;
            dial.width = screen.height - b;
            dial.left = narrowScreen ? screen.width - dial.width : main.left + rules.besideMinimized;
            dial.top = main.top;
        } else {
            dial.width = screen.height - b - a / 2;
            dial.left = narrowScreen ? screen.width - dial.width : main.left + rules.beside;
            dial.top = main.top;
        }
    }

    // Keep the right edge on the screen.
    if (dial.left + dial.width > screen.width) {
        dial.left = screen.width - dial.width;
        if (!main.minimized) {
            dial.top = screen.height - b - dial.height - rules.edgeLift;
            effects.dialNormalState = true;
            if (rules.moveMainBeside != 0) {
                main.left = std::max(0, dial.left - rules.moveMainBeside);
                effects.mainMoved = true;
            }
        }
    }

    // Square again, and the bottom on the screen.
    dial.height = dial.width + a;
    if (dial.height > screen.height - b) dial.top = rules.tallTop;
    if (dial.top + dial.height > screen.height) dial.top = screen.height - b - dial.height - rules.bottomLift;
    // That lift can put a window taller than the screen above its top edge, caption
    // bar and all, where it can no longer be dragged: it stays at the top instead.
    if (dial.top < 0) dial.top = 0;

    // The picture fills the inner height less 2 pixels, made even.
    const double inner = double(dial.height - a) / tpp;
    dial.innerHeightPixels = engine::RoundHalfEven(inner);
    side = PictureSide(inner);
    return effects;
}

int PictureSide(double innerPixels) {
    int side = engine::RoundHalfEven(innerPixels - 2);
    if (side % 2 != 0) ++side;
    return std::max(side, 0);
}

bool StandardDialFrame(const DialFitRules& rules, DialFrame& dial, const DialScreen& screen, int& side) {
    const int tpp = TwipsPerPixel(screen);
    dial.width = rules.standardWidth;
    const int b = BottomAllowance(screen);
    const int a = CaptionAllowance(dial);
    dial.height = dial.width + a;
    if (rules.standardTallTop && dial.height > screen.height - b) dial.top = 0;
    if (dial.top + dial.height > screen.height) dial.top = screen.height - b - dial.height;

    // A screen too low for the standard picture: the full height, fitted as usual.
    if (rules.standardSide + a / 15.0 >= double(screen.height) / tpp) {
        dial.height = screen.height + (rules.standardRefusedAddsBottom ? b : 0);
        return false;
    }
    if (dial.top < 1) dial.top = 1;
    side = rules.standardSide;
    dial.innerHeightPixels = engine::RoundHalfEven(double(dial.height - a) / tpp);
    return true;
}

LayoutEffects LayoutDial(HarmonicDialState& s, DialFrame& dial, MainFrame& main, const DialScreen& screen) {
    return LayoutFrom(s, s.LayoutHeight, dial, main, screen);
}

LayoutEffects LayoutDialFromHeight(HarmonicDialState& s, DialFrame& dial, MainFrame& main, const DialScreen& screen) {
    return LayoutFrom(s, kHeightSet, dial, main, screen);
}

bool FitPictureToWindow(HarmonicDialState& s, const DialFrame& dial) {
    const int side = PictureSide(dial.innerHeightPixels);
    if (side <= 0 || side == s.DialSide) return false;
    s.PictureWidthBefore = s.DialSide;
    s.DialSide = side;
    FollowPicture(s);
    return true;
}

void KeepLaidOutSize(HarmonicDialState& s, const DialFrame& got) {
    s.LayoutHeight = got.height;
    s.RefitPending = false;
    s.LastWindowSize = {got.width, got.height};
}

LayoutEffects LayoutDialCompact(HarmonicDialState& s, DialFrame& dial, MainFrame& main, const DialScreen& screen) {
    const int widthBefore = s.DialSide;
    s.PictureWidthBefore = s.DialSide;
    int side = 0;
    if (!StandardDialFrame(kHarmonicFit, dial, screen, side)) {
        LayoutEffects effects = LayoutDialFromHeight(s, dial, main, screen);
        Merge(effects, LayoutDial(s, dial, main, screen));
        // Each layout rescaled the free-style markers; FitScale is both together.
        s.PictureWidthBefore = widthBefore;
        if (widthBefore > 0) s.FitScale = double(s.DialSide) / widthBefore;
        return effects;
    }
    s.DialSide = side;
    FinishLayout(s, dial);
    return {};
}

}  // namespace dials
