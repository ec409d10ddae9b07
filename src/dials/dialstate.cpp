/*
 * Names a ring's glyph array by chart ring, not check index, checking bounds before the lookup.
 */
#include "dials/dialstate.h"

namespace dials {

QString GlyphArrayName(int chartRing) {
    static const char* const names[kDialRings] = {"imgStarR", "imgStarT", "imgStarV", "imgStarV2"};
    return chartRing >= 0 && chartRing < kDialRings ? QString::fromLatin1(names[chartRing]) : QString();
}

}  // namespace dials
