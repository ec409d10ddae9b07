#pragma once
// The extra points of the harmonic dial on their rings: the progressed MC and
// Ascendant, the solar day arc and the progressed Moon beside the directed ring
// (set 4, points 1..4), and the local meridians and ascendants of the radix and
// transit places inside their rings (set 5, points 5..8).
#include "dials/dialstate.h"

namespace dials {

// Shows imgStarPro(index) and centres it on its longitude folded into the dial, on
// the radius its set gives, in the dial's text colour (GlyphRadius, PlotX and PlotY
// are left as placed). Set 4 takes points 1..4, set 5 points 5..8; any other set or
// index does nothing. The picture markers (sets 0..3) come with the marker
// composition.
void PlaceMarker(HarmonicDialState& s, int set, Angle longitude, int index);

}  // namespace dials
