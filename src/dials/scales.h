#pragma once
// The graduation of the dial: each ring's ticks hanging inward from its circle and
// the degree numbers turned with the pointer, the guide circles inside the
// innermost ring, and the pointer frame drawn alone for the aspect-line views.
#include "dials/dialstate.h"

namespace dials {

void DrawScaleTicks(HarmonicDialState& s, double pointerDegrees, int ringRadius, int ringIndex);
void DrawRingCircles(HarmonicDialState& s, double pointerDegrees);
void DrawPlainDialFrame(HarmonicDialState& s, double pointerDegrees);

}  // namespace dials
