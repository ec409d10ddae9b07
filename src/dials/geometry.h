#pragma once
// The dial's picture: the radii of the four ring bands and the font sizes from the
// picture's side and the rings shown, the glyph labels placed on their circle, the
// two colour schemes, the frame of a redraw (bands, ring circles, caption, corner
// labels) and the window's size and place on the screen.
#include "dials/dialfit.h"
#include "dials/dialstate.h"

namespace dials {

// The captured radix and transit are one moment at one place.
bool ChartsEqual(const HarmonicDialState& s);
// The same over captured date values, time texts and place indexes (the double dial).
bool ChartsEqual(const std::array<int32_t, 2>& dates, const std::array<QString, 2>& times,
                 const std::array<int, 2>& places);
// The captured charts are still the main window's (dates, times, places).
bool ChartsMatchMain(const HarmonicDialState& s, const DialSource& src);

// RingBand, DialRingRadius and the font sizes of every label family, from DialSide,
// RingMask and CheckMirror; unticks the transit ring when ChartsEqual.
void ComputeDialGeometry(HarmonicDialState& s);
// The glyph circle of one chart ring and its labels placed on it from the spread
// (SpreadOrder, SpreadAngles); shows each glyph that is not hidden.
void ComputeGlyphRadius(HarmonicDialState& s, int chartRing);
// The colours of the scheme CheckColor selects, and the labels' text colours. The
// free-style glyphs take them by where they stand: parked ones the scheme's grey
// (FreestyleColours 1, the colour the redraw knows a waiting glyph by), the others
// their group's colour, with their captions.
void InitDialAppearance(HarmonicDialState& s);
// Step 7a of the redraw: ring bands and circles, lblCheckCircle, lblHarmonic and its
// caption, the window caption (Caption), the header and corner labels.
void DrawDialHeader(HarmonicDialState& s);

// Sizes and places the window and the picture (DialSide) and recomputes the
// geometry. Window heights include the caption bar; the inner height is the height
// less the caption allowance (300 twips with a sizable border). The window never
// ends above the screen's top edge. The free-style markers follow the new size
// (RelayoutFreestyleMarkers). The caller then places Frame2 and redraws (or replays
// ReplayKey).
LayoutEffects LayoutDial(HarmonicDialState& s, DialFrame& dial, MainFrame& main, const DialScreen& screen);
// The same for a window whose height the program set (`dial.height`: the screen's
// for a maximise, a refused standard size): that height drives the width whatever
// height the last layout left, and the window ends square, as high as the screen
// holds where the height asks for more.
LayoutEffects LayoutDialFromHeight(HarmonicDialState& s, DialFrame& dial, MainFrame& main, const DialScreen& screen);
// Step 7 of the layout on the size the window has (`dial`, with the room its client
// has for the picture in innerHeightPixels), where that client holds a picture of
// another side than DialSide: a size the program gave the window (a placement that
// cut it to the screen or below the main window's title-bar buttons, the resize
// handler's cut). The geometry and the free-style markers follow the new side
// (steps 9 and 10); the window is neither sized nor moved, and the size is not taken
// as laid out: a refit waiting (RefitPending) still waits for the layout. Returns
// whether the side changed; the caller then places Frame2 and redraws.
bool FitPictureToWindow(HarmonicDialState& s, const DialFrame& dial);
// Step 8's bookkeeping on the size the window got once a layout's frame was placed
// (the placement may have cut it): LayoutHeight and LastWindowSize take it, and no
// refit waits.
void KeepLaidOutSize(HarmonicDialState& s, const DialFrame& got);
// The standard size (748-pixel picture), or LayoutDial twice on a small screen;
// then FitScale is the ratio of both layouts together.
LayoutEffects LayoutDialCompact(HarmonicDialState& s, DialFrame& dial, MainFrame& main, const DialScreen& screen);

}  // namespace dials
