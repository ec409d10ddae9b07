#pragma once
// The double dial's ring layout and glyph rings: the radii of its ring boundaries,
// the band widths and the font sizes of its labels from the picture's size and the
// ring groups shown; the spread of its glyph rings (the shared spreading routine
// with the double dial's gap rule), the copies of a spread onto the rings that
// follow a base ring, and the places of a ring's glyph labels.
//
// Plain inputs only (picture sizes, option boxes, angles in arc-seconds): the
// dial's record holds the results.
#include "dials/dialfit.h"

#include <array>
#include <cstdint>
#include <span>

namespace dials::doubledial {

constexpr int kLayoutRings = 14;          // rings 0..13
constexpr int kLayoutFactors = 23;        // factors 0..22
constexpr int kRadiusEntries = 10;        // DialRingRadius 0..9
constexpr int kOptionBoxes = 16;          // CheckCircle 0..15

// The option boxes CheckCircle(0..15), ticked or not.
using OptionBoxes = std::array<bool, kOptionBoxes>;

// Requested font sizes in points of the window's label families (every label of a
// family takes the same size unless a member says otherwise).
struct DialFontSizes {
    // Glyph rings by ring index: imgStarR 0, imgStarT 1, imgStarV 2, imgStarV2 3,
    // imgStarVM 4, imgStarV1 5, imgStarT1 9, imgStarTM 10, imgStarV3 11, imgStarV4 12,
    // imgStar360 13; rings 6..8 have no labels (0).
    std::array<int, kLayoutRings> ring{};
    int lblHouse = 0;
    int imgStarO = 0;
    int imgStarFreestyle = 0;
    int imgStarUra = 0, imgStarUraT = 0, imgStarUraMi = 0, imgStarUraV = 0, imgStarUraV2 = 0, imgStarUraM = 0;
    int imgStarManual0 = 0;               // imgStarManual(0)
    int imgStarManual = 0;                // imgStarManual(1..2)
    int imgStarProNear = 0;               // imgStarPro(1..4)
    int imgStarProFar = 0;                // imgStarPro(5..8)
};

// What ComputeRingLayout leaves: DialLayout (0 base radius, 1 band width, 2 dial-band
// extra, 3 chart-disc extra, 4 arc-band extra, 5 other-chart inset, 6 always 0),
// DialRingRadius (entry 3 unused, left 0), LayoutHeight, GlyphSizeStep, LegMargin,
// the side of the two marker circles (ShapeCircle 0 and 1) and the font sizes.
struct RingLayout {
    std::array<double, 7> DialLayout{};
    std::array<int32_t, kRadiusEntries> DialRingRadius{};
    double LayoutHeight = 0;
    int GlyphSizeStep = 0;
    int LegMargin = 0;
    double ShapeCircleSize = 0;
    DialFontSizes fonts;
};

// The ring layout of a picture width x height (pixels) with the ring groups of the
// option boxes (0 chart disc; 2, 8 or 10 arc group; 3 dial ring; 5 other chart; 11
// the other chart mirrored) on the dial of harmonic `harmonic` (16 halves the marker
// circles).
RingLayout ComputeRingLayout(int width, int height, const OptionBoxes& options, double harmonic);

// The least gap in whole degrees between neighbouring glyphs of a ring: 4 on ring 1
// of a picture above 500 with neither the dial ring, the arc nor the other chart,
// 3 on ring 1 above 750, 6 on ring 1 below 600 with the dial ring, else 5.
int RingSpreadGap(int ring, double layoutHeight, const OptionBoxes& options);

// One ring's spread: SpreadOrder (the factor in each slot, slot 0 factor 0) and
// SpreadAngles (the slot's angle in whole degrees).
struct RingSpread {
    std::array<int, kLayoutFactors> order{};
    std::array<int, kLayoutFactors> angles{};
};

// Spreads a ring's factors 0..lastFactor (angles in arc-seconds, 0..1295999) with
// the ring's gap; a factor exactly at 0 is nudged to 1 arc-second in `angles`.
// With axisType 1 the spread is measured from the ring's factor-0 angle: a copy of
// the angles is turned so that factor 0 stands at 0 (a factor on factor 0 is nudged
// there, in the copy), spread, and the slots turned back. A ring index or last
// factor out of range leaves `out` as it was.
void LayoutRingGlyphs(int ring, std::span<int32_t> angles, int lastFactor, double layoutHeight,
                      const OptionBoxes& options, int axisType, RingSpread& out);

// The base ring whose spread a copied ring takes: 2 on 0, 3 on 1, 4 on 6 (CheckCircle
// 4 ticked) or 7, 5 on 6, 10 on 8, 11 on 0, 12 on 1; -1 for a ring that is spread itself.
int CopyBaseRing(int ring, const OptionBoxes& options);

// The copy: every slot j takes the base's factor and angle turned by the ring's own
// factor-0 angle (arc-seconds), in whole degrees mod 360. With axisType 1 the turn
// is the ring's factor-0 angle less the base's, so that copies made from a ring
// whose factor 0 is not at 0 stand at their true places.
void CopyRingSpread(const RingSpread& base, int32_t ringFactor0, int32_t baseFactor0, int lastFactor, int axisType,
                    RingSpread& out);

// The radius of a ring's glyph circle (pixels): its boundary and font offset, plus
// half a band. check8 is CheckCircle(8) (ring 12 then sits outside ring 11). Rings
// 6, 7, 8 and any index out of range have none (-1).
int RingGlyphRadius(int ring, const RingLayout& layout, bool check8);

// One glyph label placed: the factor the slot shows, the centre of its place on the
// picture, and whether the factor's label is shown.
struct GlyphPlace {
    int factor = 0;
    int x = 0, y = 0;
    bool show = false;
};
// The places of slots 0..lastFactor of one ring on a picture of width `side`: each
// slot's factor at the ring's glyph radius and the slot's spread angle. A hidden glyph
// (hidden[factor] non-zero; never on ring 13) keeps its place in the spread but is
// not shown. Returns the number of places written (0 for a ring without labels).
int PlaceRingGlyphs(int ring, const RingSpread& spread, int lastFactor, std::span<const int> hidden,
                    const RingLayout& layout, bool check8, int side, std::span<GlyphPlace> out);

// ---- The window's size --------------------------------------------------------

// What the fit keeps between fits: the picture's side (even), the window's height
// and size after the last fit, whether a resize waits for a fit, and the picture's
// width after a fit over its width before it.
struct DialFitState {
    int DialSide = 0;
    int LastFitHeight = 0;
    bool RefitPending = false;
    std::array<int, 2> LastWindowSize{};
    double FitScale = 1;
};

// Keeps the window square and fitted to the screen's height beside the main window
// (the harmonic dial's fit with the double dial's constants: 4800 twips beside the
// main window, 4300 while it is minimised; pushed back from the screen's right edge
// the main window moves to 4800 left of the dial), and sizes the picture. The caller
// then lays the rings out (ComputeRingLayout), redraws and re-places the free-style
// markers by FitScale.
LayoutEffects FitDialWindow(DialFitState& state, DialFrame& dial, MainFrame& main, const DialScreen& screen);
// The same for a window whose height the program set (`dial.height`: the screen's
// for Toolbar9 button 14 and a maximise, the screen's plus the bottom allowance for a
// refused standard size): that height drives the width whatever height the last fit
// left (a width a drag left is not kept).
LayoutEffects FitDialWindowFromHeight(DialFitState& state, DialFrame& dial, MainFrame& main, const DialScreen& screen);

// Step 7 of the fit again on the size the window has (`dial`, with the room its
// client has for the picture in innerHeightPixels), where that client holds a picture
// of another side than DialSide: a size the program gave the window (a placement that
// cut it, the resize handler's cut). FitScale takes the change on top of the one it
// holds, so that markers not yet moved for the fit before follow both. The size is
// not taken as fitted: a refit waiting (RefitPending) still waits for the fit.
// Returns whether the side changed.
bool FitPictureToWindow(DialFitState& state, const DialFrame& dial);
// Step 7's bookkeeping on the size the window got once a fit's frame was placed (the
// placement may have cut it): LastFitHeight and LastWindowSize take it, and no refit
// waits.
void KeepFittedSize(DialFitState& state, const DialFrame& got);

// The standard size: an 11565-twip window around a 750-pixel picture. Returns false
// when the screen cannot hold it; the window's height is then the screen's plus the
// bottom allowance, and the caller fits the window twice (FitDialWindow and what
// follows it).
bool SetStandardDialSize(DialFitState& state, DialFrame& dial, const DialScreen& screen);

}  // namespace dials::doubledial
