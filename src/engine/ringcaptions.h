#pragma once
// The texts of the captions that follow a computed ring: the ring's title, its date
// and place line, the sidereal and Julian-day captions, the directed method's caption
// and column headings and the progressed points' tips. The engine returns the
// values (RingChanges); the window that shows the ring writes these texts.
#include "engine/chartstate.h"
#include "engine/chartview.h"
#include "engine/ringchanges.h"

#include <QString>
#include <array>
#include <optional>

namespace engine {

struct RingCaptions {
    QString title;                    // lblShow(ring): the previous title carried on
    QString dataLine;                 // lblShowData(ring)
    std::optional<QString> lahiri;    // lblPersession(ring), shown when set (hidden otherwise, text kept)
    std::optional<QString> julianDay; // lblPersession(ring + 2), typed dates only
};
// The captions of ring 0 or 1 from its values, the view's name, note, previous
// title, date, time and place entries and the hand-typed place fields.
RingCaptions RingCaptionTexts(const RingCaptionValues& values, const ChartState& state, const ChartView& view);

// A transit title heads the moment it was written for. The title in the view heads
// the moment of ring 1's last computation (any moment before the first); the note
// box heads the moment computed after it was written. A moment neither heads gets
// the ordinary title: "ดวงจร", or empty while both charts stand on one day.
bool TransitTitleHeads(const ChartView& view, double moment);
bool TransitNoteHeads(const ChartView& view, double moment);
QString OrdinaryTransitTitle(const ChartView& view, bool typed);

struct DirectedCaptions {
    QString solarArc;                                  // lblSolarArc
    std::optional<std::array<QString, 2>> headings;    // flxStarDirectedHeading(0, 1); unset: kept
    std::optional<QString> direction;                  // lblDirection(0); unset: kept
};
DirectedCaptions DirectedCaptionTexts(const DirectedCaptionValues& values);

// The tips of the transit glyphs 3..6 (solar day, AS, Moon, MC), in that order.
std::array<QString, 4> ProgressedTipTexts(const ProgressedTipValues& values);

// The two direction captions (lblDirection 0 and 1) of direction menu item index;
// unset for separators and items outside the menu.
std::optional<std::array<QString, 2>> DirectionMenuCaptions(int index);

}  // namespace engine
