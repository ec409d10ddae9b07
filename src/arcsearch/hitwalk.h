#pragma once
// The hit walk of the solar-arc searches: for every relation whose required arc lies
// strictly between the solar arc on the period's start date and on its end date, the
// first day on which the person's true solar arc reaches that arc.
//
// What a search window calls, on its worker over a chart copy (after BuildArcTable):
//  - WalkHitDates with the relation rows' required arcs (position 7) in the list's
//    order, the period of its arc table (WalkPeriod), its profile's WalkRules, the
//    arc of a day of the period (SolarArcAtOffset over the copy), the batch dating
//    of arcs from one degree (engine::SolarArcsToDays over the copy), a progress
//    callback that sets ProgressBar1 and returns false once the user cancels, and
//    the arc span its relation list covers (ListSpanOf the window's ArcTurns);
//  - back on the window's thread: one hit row per WalkHit in the order given (the
//    relation's copied positions and the date), then the status: Done runs the end of
//    the search (the remembered sort column "Arc"; unless EndedAtEndArc, the export
//    button and hiding the relation list), anything else shows the hits found and
//    says why the search stopped; Unsearched names the arcs it did not cover.
//
// Dates are day numbers on the count the caller uses for StartDay and BirthDay; the
// walk only adds days to them.
#include "engine/chartstate.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace arcsearch {

using engine::Angle;

// The arc table of the period as BuildArcTable leaves it.
struct WalkPeriod {
    int PeriodDays = 0;                    // days from the start date to the end date
    int PeriodSteps = 0;                   // PeriodDays \ 30
    std::array<Angle, 2> PeriodEndArcs{};  // the arc on the start date and on the end date
    std::span<const Angle> ArcTable;       // entry k: the arc on day 1 + 30 k of the period
    int32_t StartDay = 0;                  // the start date's day number
    int32_t BirthDay = 0;                  // the birth date's day number
};

// A window's rules of the walk (its row of the profile table). Every relation inside
// the period gets its hit whatever the rules; they change how fast the walk passes the
// rows below the period and where it ends. Whether the table's bracket runs for every
// row or only below one degree changes no date, so the walk does not take it.
struct WalkRules {
    int RowSkip = 2;         // rows passed over per step below the period
    bool EarlyStop = true;   // the walk ends at the first row above the end arc
};

// The arc of the day `offset` days after the start date (0..1295999); nullopt when
// the ephemeris cannot compute it.
using ArcAtOffset = std::function<std::optional<Angle>(int32_t offset)>;
// Days after the birth date on which the solar arc reaches each of the given arcs
// (ascending, each one degree or more), one answer per arc; nullopt for an arc that
// cannot be dated.
using ArcsToDays = std::function<std::vector<std::optional<int32_t>>(std::span<const Angle> arcs)>;
// Rows examined so far and the row count; false asks the walk to stop (cancel). It is
// called on the walk's thread and must not pump window events.
using WalkProgress = std::function<bool(int done, int total)>;

// Arcs from From up to, not including, To (arc-seconds).
struct ArcRange {
    Angle From = 0, To = 0;
    bool operator==(const ArcRange&) const = default;
};

// The span a relation list covers: its generators give arcs from ArcTurns quarter
// circles up to, not including, `quarters` quarter circles more (one for frmArBv;
// two where the half-arc rows with modulus 90 reach 180 degrees).
ArcRange ListSpanOf(int arcTurns, int quarters = 1);

// One relation inside the period and its date.
struct WalkHit {
    int Relation = 0;   // index into the arcs given to WalkHitDates
    int32_t Day = 0;    // day number of the first day whose arc reaches the relation's
    bool operator==(const WalkHit&) const = default;
};

enum class WalkStatus {
    Done,             // every relation in the list inside the period is dated
    Cancelled,        // the progress callback asked to stop
    EphemerisFailed,  // an arc or a date could not be computed
    NotReached,       // the period's days never reached an arc its end arcs enclose
};

struct HitWalk {
    // In the order of rising required arc (rows with equal arcs in the order given);
    // every hit has its date.
    std::vector<WalkHit> Hits;
    WalkStatus Status = WalkStatus::Done;
    // Done at the first row above the end arc (EarlyStop) rather than at the list's end.
    bool EndedAtEndArc = false;
    // Arcs of the period that were not searched, ascending and disjoint: below or
    // above the list's span, and from the first relation not dated when the walk
    // stopped.
    std::vector<ArcRange> Unsearched;
};

// Dates every relation inside the period. A required arc below one degree is dated
// from the arc table and single days of the period; one of a degree or more by
// arcsToDays from the birth date. The arcs may come in any order; equal arcs keep
// theirs. A walk that stops keeps the hits dated before the stop and no other.
HitWalk WalkHitDates(std::span<const Angle> arcs, const WalkPeriod& period, const WalkRules& rules,
                     const ArcAtOffset& arcAt, const ArcsToDays& arcsToDays,
                     const WalkProgress& progress = {}, std::optional<ArcRange> listSpan = {});

}  // namespace arcsearch
