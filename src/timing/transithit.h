#pragma once
// Transit hit timing: the next moment at which a transiting body reaches a natal
// point on the 22.5-degree dial, that is, stands at the natal longitude plus a
// whole multiple of 81000 arc-seconds. F9 asks again from the found moment and
// gets the following contact.
//
// The searches step a grid of local clock moments as the main window always has
// (days, then hours, then minutes; the Moon hours, then minutes) and give the grid
// point that stepping every point would give, but they ask the ephemeris only for
// the points that can decide it: a point the body cannot have reached by its
// greatest speed is skipped, and where the body provably moves toward the target
// without turning, the moment-search core (engine/momentsearch.h) predicts,
// brackets and bisects.
//
// Rules of the comparisons:
// - "reached" is a circular difference: the body stands on the target or less
//   than 180 degrees past it, so a target just after 0 degrees Aries, and one of
//   exactly 0 degrees, are found like any other;
// - the target is the first dial point strictly ahead of the body's longitude at
//   the start (a body standing on its dial point looks for the next module); the
//   true node, which moves backwards, takes the first dial point strictly behind it;
// - every pass is bounded: a horizon per body (a few multiples of the time the
//   body needs for 22.5 degrees), 31 days for the minute scan of a natal point in
//   the last 180 arc-seconds of its module. Nothing found is a status; the chart
//   copy the search was given is never written back.
//
// Moments are day serials (day 0 = 30 December 1899) with a local clock time at
// the transit place; positions whole arc-seconds (1296000 a circle). The second
// of a hit is always 0.
#include "engine/chartstate.h"
#include "engine/chartview.h"
#include "engine/datesearch.h"
#include "engine/momentsearch.h"

#include <QString>

#include <cstdint>

namespace timing {

enum class HitStatus {
    Found,
    NotFound,    // no contact within the body's horizon (or the 31 days of the minute scan)
    NotMoving,   // the transit factor is the Aries point, which never moves
    BadFactor,   // an index outside the tables, or an angle (MC, AS, Vertex) as the transit factor
};

// What a transit hit search found. Pair is what the main window keeps for F9
// (LastTransitHitPair: natal, transit).
struct TransitHit {
    HitStatus Status = HitStatus::BadFactor;
    engine::SearchMoment At;       // the hit after the carries (second 0)
    engine::FoundMoment Moment;    // At as the date picker and time box take it ("h:m:0")
    engine::Angle Target = 0;      // the dial point reached, 0..1295999
    int Natal = 0, Transit = 0;
    bool found() const { return Status == HitStatus::Found; }
};

// How a body moves, for bounding and skipping: its greatest speed forward and
// backward (0: it never moves back), the shortest time between two of its
// stations (0: it never turns; -1: it may turn twice within hours), its mean speed
// along the zodiac, and how long a search for it may run.
struct BodyMotion {
    int Body;
    double MaxDegreesPerDay;
    double MaxBackDegreesPerDay;
    double StationGapDays;
    double MeanDegreesPerDay;
    int64_t HorizonDays;
};
// The row of a transit factor; nullptr for AR, the angles and indices outside 3..21.
const BodyMotion* MotionOf(int body);

// The dial point the search aims at from the body's longitude L: the first one
// strictly ahead of L (direction +1) or strictly behind it (-1); natal any longitude.
engine::Angle DialTarget(engine::Angle natal, engine::Angle L, int direction);

// --- the searches on a position source (tests inject a synthetic body) ---------

// From 0:00 of the day after transitDay: the day steps, the hour and the minute;
// natal points in the last 180 arc-seconds of their module take the minute scan
// (the last day before the body passes the target less 600 arc-seconds, then every
// minute from 0:00 of that day for at most 31 days). A body standing exactly on
// 0 degrees Aries is compared circularly like any longitude, so it never gives a
// false hit that would need a second search from the day after.
// Dispatches the Moon (body 4) to FindTransitHitMoon with transitHour.
TransitHit FindTransitHit(engine::PositionSource& source, engine::Angle natal, int body, int32_t transitDay,
                          int transitHour);
// The Moon from the transit hour plus one: hour steps, then the minute.
TransitHit FindTransitHitMoon(engine::PositionSource& source, engine::Angle natal, int32_t transitDay,
                              int transitHour);

// --- on a chart copy -----------------------------------------------------------

// The hit of transit factor `transit` on natal factor `natal` from the transit
// moment of `view` (DTPicker(1), txtTime(1); an unreadable time box counts as
// 0:00) at the transit place (the natal place while the transit place is unset).
// Nothing of the caller's chart changes: the caller applies the moment.
TransitHit FindTransitHitOnChart(engine::ChartState state, const engine::ChartView& view, int natal, int transit);

// The Thai line the window shows when nothing was found (empty for Found).
QString TransitHitMessage(HitStatus status);

}  // namespace timing
