/*
 * Turns key codes and typed text into plain results without touching any dial state; the caller
 * applies them. The functions are independent of one another and need no call order.
 */
#include "dials/doubledial_keys.h"

#include "dials/pointer.h"
#include "engine/angles.h"

namespace dials::doubledial {

DialKey DialKeyAction(int keyCode, double harmonic) {
    switch (keyCode) {
    case 49: case 97: return DialKey::RebuildMarkers;
    case 50: case 98: return DialKey::ToggleVertex;
    case 51: case 99: return DialKey::ToggleLocalAxes;
    case 54: case 102: case 117:
        // The same three codes do nothing on a dial of any other harmonic.
        return harmonic == 4 || harmonic == 8 || harmonic == 16 ? DialKey::PictureLines : DialKey::None;
    case 56: case 104: case 121: return DialKey::Capture;
    case 57: case 122: return DialKey::ToggleFreestyle;
    case 112: return DialKey::Lock;
    case 116: case 123: return DialKey::Refresh;
    case 37: case 38: case 39: case 40: return DialKey::StepLegs;
    default: return DialKey::None;
    }
}

int VertexLastFactor(bool vertexPressed, bool activeStar) {
    if (vertexPressed) return 22;
    return activeStar ? 21 : 13;
}

std::optional<engine::Angle> ManualArcEntry(const QString& text, double spanDegrees) {
    bool known = false;
    for (double s : {360.0, 90.0, 45.0, 22.5, 11.25, 120.0, 30.0, 7.5})
        if (spanDegrees == s) known = true;
    // Refusing spans outside the table also keeps the modulus below from being zero.
    if (!known || text.trimmed().isEmpty()) return std::nullopt;
    const std::optional<engine::Angle> value = ReadDegreeBox(text);
    if (!value || *value == 0) return std::nullopt;
    const int64_t span = engine::RoundHalfEven64(spanDegrees * 3600.0);
    // Zero is refused before the reduction, so a whole multiple still counts: on a 90 degree span
    // 95:00 gives 18000 (5 degrees), and 90:00 gives 0, not nullopt.
    return engine::Angle(int64_t(*value) % span);
}

}  // namespace dials::doubledial
