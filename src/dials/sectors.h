#pragma once
// The sector layer drawn over the rings: orb lines, axes and sector lines and the
// pointer head on the harmonic and arc dials; the zodiac and house wheel on the
// house dials and the Thai dial; the Equal House numbering by the pointer's point.
#include "dials/dialstate.h"

namespace dials {

void DrawDialSectors(HarmonicDialState& s, double pointerDegrees);
void DrawZodiacAndHouses(HarmonicDialState& s, double pointerDegrees);
void RenumberHouseLabels(HarmonicDialState& s, int pointIndex);

}  // namespace dials
