#pragma once
// Lookups shared by the point hit list's request and its builders: a glyph of the
// symbol font, a factor's or ring's glyph, and a factor's position in a ring. Each
// checks its index and gives "" or 0 outside the tables.
#include "engine/chartstate.h"
#include "engine/nametables.h"
#include "platform/encoding.h"

#include <QString>

namespace search::hitdetail {

inline QString glyph(int code) { return QString(platform::GlyphChar(code)); }

inline QString G(int f) { return engine::FactorGlyph(engine::Names(), f); }

inline QString ringGlyph(int ring) {
    const auto& t = engine::Names().RingGlyphs;
    return (ring >= 0 && ring < int(t.size())) ? t[size_t(ring)] : QString();
}

inline engine::Angle pos(const engine::ChartState& c, int ring, int f) {
    return (ring >= 0 && ring < engine::kRingCount && engine::ValidFactor(f)) ? c.ChartPositions[size_t(ring)][size_t(f)]
                                                                              : 0;
}

}  // namespace search::hitdetail
