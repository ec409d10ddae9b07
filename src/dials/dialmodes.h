#pragma once
// The 21 modes of the harmonic dial (the items of cboHarmonic) and the rules every
// drawing step asks of them.
//
//   0..12  harmonic dials ("1 = 360" .. "9 = 40"), span 360 / H degrees
//   13..15 arc dials: the full circle is one arc, half an arc, two arcs
//   16..19 house dials: Equal, MC, Placidus, Koch
//   20     the sidereal Thai dial (Lahiri), factors 0..13
#include "dials/dialstate.h"

namespace dials {

constexpr int kModeDefault = 1;        // "4 = 90", selected when a dial opens
constexpr int kModeArcFirst = 13;
constexpr int kModeEqualHouse = 16;
constexpr int kModeMcHouse = 17;
constexpr int kModePlacidus = 18;
constexpr int kModeKoch = 19;
constexpr int kModeThai = 20;

constexpr bool ValidMode(int mode) { return mode >= 0 && mode < kDialModes; }
constexpr bool IsArcDialMode(int mode) { return mode >= 13 && mode <= 15; }
constexpr bool IsHouseDialMode(int mode) { return mode >= 16 && mode <= 20; }

// Row 0: the span in degrees (a multiple of the arc on the arc dials); row 1: the
// harmonic (a code on the arc dials). 0 outside the table.
double HarmonicTable(int row, int mode);
// The combo item's text ("4 = 90", "จานโค้ง", "Thai Nirayana" ...); empty outside.
QString HarmonicModeText(int mode);

// A position turned for the house chart on the Placidus and Koch dials when turnFlag
// is set (callers pass WorldHouses): the house chart's Ascendant maps to 90 degrees.
// Any other dial, or turnFlag clear: the position unchanged.
Angle DialDisplayPosition(const HarmonicDialState& s, Angle position, bool turnFlag);

// The click handling of CheckHouseRadix, also run when code sets the box:
// HouseFromTransit from the box and the dial's transit Ascendant glyph.
void CheckHouseRadixClick(HarmonicDialState& s);

// The ring boxes as "0"/"1" in check-index order (v2, R, v1, T).
QString RingMaskOf(const HarmonicDialState& s);

}  // namespace dials
