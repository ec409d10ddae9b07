#pragma once
// The double dial's key map and its two typed boxes, as plain decisions that the
// window applies to its dial record: which action a key of the dial picture runs,
// the factor range that the Vertex key leaves, and the manual arc typed into
// txtSolarArc reduced to the dial's span.
#include "engine/chartstate.h"

#include <QString>
#include <optional>

namespace dials::doubledial {

enum class DialKey {
    None,             // keys 0, 4, 5, 7 and every other key: only the common tail
    RebuildMarkers,   // 1
    ToggleVertex,     // 2: Toolbar9 button 4, then RefreshDial
    ToggleLocalAxes,  // 3: Toolbar9 button 5, the local axis points
    PictureLines,     // 6, F6: RefreshDial then the picture lines (90, 45, 22.5 dials only)
    Capture,          // 8, F10
    ToggleFreestyle,  // 9, F11: Toolbar9 button 11
    Lock,             // F1: the chart lock
    Refresh,          // F5, F12
    StepLegs,         // arrows
};

// The action of a key code on the dial picture of harmonic H.
DialKey DialKeyAction(int keyCode, double harmonic);

// LastFactor after the Vertex key: 22 pressed; released 21 with the hypothetical
// planets ticked (CheckActiveStar), else 13.
int VertexLastFactor(bool vertexPressed, bool activeStar);

// Enter in txtSolarArc: the typed D:MM (or whole degrees) read as arc-seconds and
// reduced modulo the dial span (degrees of the dial-size table, times 3600).
// nullopt, and nothing happens, for an empty box, a text that is no number, a
// value of 0 or a span outside the table.
std::optional<engine::Angle> ManualArcEntry(const QString& text, double spanDegrees);

}  // namespace dials::doubledial
