#pragma once
// The legs that tie each spread glyph of a double dial ring back to its factor's
// true place: a radial foot on the ring boundary at the true angle and a slanted leg
// towards the glyph's spread angle, in the ring's glyph colour. Neither end turns
// with the pointer.
#include "dials/doubledial.h"

namespace dials::doubledial {

// Foot h, leg l and arc mark m (pixels) by the picture's height.
struct GlyphLegLengths {
    int foot, leg, arcMark;
};
GlyphLegLengths GlyphLegLengthsFor(int pictureHeight);

// The legs of one glyph ring (0..5, 9..13) into the canvas, for spread entries from
// the ring's first (1 on ring 0, and on ring 3 without CheckCircle(7)) to LastFactor,
// leaving out glyphs the user hid (GlyphHidden). Hides glyph 0 of ring 0, and of ring
// 3 without CheckCircle(7). Rings 6..8 and any other index draw nothing.
void DrawGlyphLegs(DoubleDialRecord& d, int ring);

}  // namespace dials::doubledial
