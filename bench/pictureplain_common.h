#pragma once
// What the plain transcriptions of the picture scans share: the class count's
// half-to-even rounding and the glyph texts of factors and ring marks, as the
// windows read them.
#include "engine/nametables.h"

#include <QString>
#include <cmath>

namespace plainpictures {

// Half-to-even rounding of a quotient, as the class count takes it.
inline long long RoundEven(double v) {
    const double f = std::floor(v);
    const double diff = v - f;
    if (diff > 0.5) return (long long)f + 1;
    if (diff < 0.5) return (long long)f;
    return ((long long)f % 2 == 0) ? (long long)f : (long long)f + 1;
}

inline QString Glyph(int factor) { return engine::Names().FactorGlyphs[size_t(factor)]; }
inline QString RingMark(int ring) { return engine::Names().RingGlyphs[size_t(ring)]; }

}  // namespace plainpictures
