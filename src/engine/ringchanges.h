#pragma once
// What a ring computation leaves for the layers above the engine: the picture and
// formula points that follow the ring and the stale notice. The engine computes on
// any chart copy and calls nobody; the code that computes for a window acts on
// these, in the order of the fields below.
#include "engine/chartstate.h"

#include <optional>
#include <utility>
#include <vector>

namespace engine {

// A progressed point for the transit ring of the wheel: its placer kind, position
// and glyph (imgStarUraT index).
struct ProgressedPoint {
    int kind = 0;
    Angle value = 0;
    int glyph = 0;
};

// Rings 0 and 1: the values a computed ring's captions are made of (the title, the
// date and place line, the sidereal and Julian-day captions); the texts come from
// RingCaptionTexts (engine/ringcaptions.h).
struct RingCaptionValues {
    int ring = 0;
    bool typed = false;          // computed from the typed dates
    bool sidereal = false;       // Persession 1: the Lahiri caption shows
    Angle ayanamsa = 0;
    double julianDay = 0;
    int gregorianFlag = 0;
    double timeZone = 0;
    int year = 0, month = 0, day = 0;
    double moment = 0;           // the instant computed, a Julian day (UT)
};

// Ring 2: the progressed points as the transit glyphs' tips show them (the
// ascendant before it is reduced into the circle).
struct ProgressedTipValues {
    bool meridianProgress = false;   // DefaultMeridianProgress set: "pMC" rather than "Mp"
    Angle mc = 0, as = 0, moon = 0, solarDay = 0;
};

// Ring 2: what the method's caption, the directed column headings and (lunar arc)
// the direction caption show.
struct DirectedCaptionValues {
    int method = 0;            // DirectionMode
    int lunarArcType = 0;
    bool beforeBirth = false;
    Angle arc = 0;
    double ageYears = 0;
};

struct RingChanges {
    int ring = -1;   // the ring computed (0, 1, 2); -1 when nothing was computed
    // Ring 2: the progressed points to place (only when the transit is after birth).
    std::vector<ProgressedPoint> progressedPoints;
    // Ring 2: the directed Vertex, which the formula layer keeps as user point 20.
    std::optional<Angle> directedVertex;
    // The shown composed picture points to compose again: (set 0 radix, 1 transit,
    // 2 directed; marker 0..2).
    std::vector<std::pair<int, int>> composedPoints;
    // The shown free-style points (0..17) to recompute.
    std::vector<int> freestylePoints;
    // Rings 0 and 1: what was derived from the ring (the formula listing, the
    // solar-arc windows' lists) is stale.
    bool stale = false;
    // The captions' values: a ring 0 or 1 computed; ring 2's progressed tips and
    // method caption when the directions wrote them; directedCleared when the
    // directed column and caption are to be emptied (before the rest).
    std::optional<RingCaptionValues> ringCaption;
    std::optional<ProgressedTipValues> progressedTips;
    std::optional<DirectedCaptionValues> directedCaption;
    bool directedCleared = false;
    // Rings 0 and 1: a bare hour 24 in the time box moved the picker to the next
    // day, so the picker's long date is shown again.
    bool pickerDayRolled = false;
};

}  // namespace engine
