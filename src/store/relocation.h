#pragma once
// Relocation lists of the atlas window: for each listed place, where an angle of
// the chart falls there, kept when it stands in aspect with the focus point.
//
//  - MC and AS lists: the MC or Ascendant the place has at the chart moment of the
//    target ring (the same universal moment, the place's own zone), or its midpoint
//    with a factor of that ring;
//  - LM and LA lists: the place's local meridian, local ascendant or their
//    midpoint, which do not depend on the chart moment.
//
// Every point is in the zodiac of the chart: in sidereal mode (Persession 1) the
// place angles and the local axes are less the ayanamsa of the target ring's moment,
// so they compare with the (sidereal) focus point of the chart.
//
// Angles are whole arc-seconds. The functions write ChartState::PlaceAngles of the
// ring and AtlasPlaceAngles as they go (and Ayanamsa in sidereal mode), nothing else.
#include "engine/chartstate.h"
#include "store/atlas.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>
#include <vector>

namespace store {

using engine::Angle;

// A local moment re-expressed in another zone: the same universal moment.
struct ZoneMoment {
    QDate date;
    int hour = 0, minute = 0, second = 0;
    QString timeText() const;   // "hh:mm:ss"
};
// The ring's date and clock time (seconds of the day) in zone `fromZone`, as a
// local moment in zone `toZone` (hours east; 5.5 allowed), rounded to whole seconds.
// The day moves by one when the time passes midnight either way.
ZoneMoment MomentInPlaceZone(const QDate& date, int daySeconds, double fromZone, double toZone);

// How a point stands to the focus point. `option` is the aspect level admitted
// (0 conjunctions, 1 also oppositions, 2 also squares, 3 also the 45-degree
// family, 4 the 22.5-degree module with every class); `orbs` the aspect orbs by
// index, `multiplier` the orb factor. No value when the point is not admitted.
// The orb given is the distance of the point from the exact aspect.
struct RelocationHit {
    int orbIndex = 0;
    Angle orb = 0;   // the distance shown in the list
};
std::optional<RelocationHit> MatchRelocationPoint(Angle point, Angle focus, int option,
                                                  const std::array<Angle, 24>& orbs, int multiplier);

// The request of one list.
struct RelocationRequest {
    int ring = 0;              // the target ring, 0 or 1
    QDate date;                // the ring's date picker
    int daySeconds = 0;        // the ring's time box, seconds of the day
    Angle focus = 0;           // the focus point of the main window
    int focusKind = 0;         // the hit-list mode of the focus point
    int option = 0;            // 0..4, see MatchRelocationPoint
    bool mirror = false;       // the reflected point 1296000 - p
};

struct RelocationRow {
    int atlasIndex = 0;        // the row's index in the given atlas rows
    Angle point = 0;
    Angle orb = 0;
    QString pointText;         // D:MM
    QString pointKey;          // ten digits
    QString orbText;           // D:MM
    QString orbKey;            // nine digits
};

struct RelocationList {
    QString header;            // the point column's header
    bool local = false;        // an LM or LA list
    int first = 0, second = 0; // MC/AS: kind and factor (-1 none); LM/LA: the two axes
    std::vector<RelocationRow> rows;
};

// True for the focus kinds that are single factors (the orb factor applies).
bool SingleFactorFocus(int focusKind);

// The MC (kind 1) or AS (kind 2) list; factor -1..21, where -1 or kind itself
// lists the angle alone. A bad kind or factor gives an empty list with no header.
RelocationList ListPlaceAngleHits(engine::ChartState& chart, const QList<AtlasRow>& places,
                                  const RelocationRequest& request, int kind, int factor);
// The LM/LA list: first and second 0 LM or 1 LA; equal axes list that axis, else
// their midpoint. The orb factor never applies.
RelocationList ListLocalAxisHits(engine::ChartState& chart, const QList<AtlasRow>& places,
                                 const RelocationRequest& request, int first, int second);

// Headers: "MC ", "AS ", "MC/SU"; "LM  ", "LA  ", "LA/LM"; "-" ahead when mirrored.
QString PlaceAngleHeader(int kind, int factor, bool mirror);
QString LocalAxisHeader(int first, int second, bool mirror);

}  // namespace store
