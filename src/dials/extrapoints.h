#pragma once
// The extra points of the harmonic dial on their rings: the progressed MC and
// Ascendant, the solar day arc and the progressed Moon beside the directed ring
// (set 4, points 1..4), and the local meridians and ascendants of the radix and
// transit places inside their rings (set 5, points 5..8).
#include "dials/dialstate.h"

namespace dials {

// Shows a label and centres it on its longitude folded into the dial, on the radius
// its set gives (GlyphRadius, PlotX and PlotY are left as placed): sets 0..3 the
// picture marker `index` (0..2) of chart ring 0..3, set 4 imgStarPro(1..4), set 5
// imgStarPro(5..8); any other set or index does nothing.
void PlaceMarker(HarmonicDialState& s, int set, Angle longitude, int index);

}  // namespace dials
