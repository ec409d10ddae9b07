#pragma once
// The lunation points of the main wheel: the new or full moons of a year that the
// transit-tools window sends, each a glyph imgStarNewmoon(i) at the Sun's longitude
// on radius 232, and the moment its Ctrl press turns the transit chart to.
//
// The wheel keeps the rows in WheelState (SentMomentPositions, SentMomentValues,
// SentMomentTexts, SentMomentTips); the focus, the hit list and the tool tips read
// them there. Longitudes are arc-seconds; moments are day serials with a clock text.
#include "wheel/glyphplace.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace wheel {

constexpr int kLunationGlyphs = 13;

// One lunation as it is sent: its glyph (0..12, the list row), the Sun's longitude
// (where it stands), the Moon value, the day serial, the time text and the tip
// ("N" new moon or "F" full moon, then the row's text).
struct LunationPoint {
    int Glyph = 0;
    engine::Angle Sun = 0, Moon = 0;
    int32_t Serial = 0;
    QString Time, Tip;
};

// A new send replaces the last: every lunation glyph is hidden and its row
// cleared, then each point shows its glyph (Moon sign, dark for a new moon, orange
// for a full moon), placed by PlaceLunationGlyph with the tip as its tool tip, and
// stores its row. A glyph outside 0..12 is skipped; where two points name one glyph
// the later wins. Returns the glyphs shown.
int SendLunationPoints(WheelContext c, const std::vector<LunationPoint>& points);

// What a press on lunation glyph i asks of the main window: the transit date (day
// serial) and time text, and the heading of the transit chart.
struct LunationMoment {
    int32_t Serial = 0;
    QString Time;
    QString Caption;   // "New Moon(อมาวสี)" for a tip beginning with "N", else "Full Moon(ปูรณมี)"
};
// Only Ctrl with the left button (button 1, shift 2) on a glyph with a sent row
// acts; nothing otherwise, or for an index outside 0..12.
std::optional<LunationMoment> LunationPress(const WheelState& w, int i, int button, int shift);

// The tool tip of lunation glyph i (its row's tip); empty outside 0..12.
QString LunationTip(const WheelState& w, int i);

}  // namespace wheel
