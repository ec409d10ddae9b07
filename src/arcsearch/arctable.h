#pragma once
// The person's true solar arc by date (the secondary-progressed Sun less the natal
// Sun, one day after birth for each year of life) and the arc table of a search
// period: the arc on the start and on the end date and on every 30th day.
//
// What a search window calls:
//  - at Load and at the start of every search, on the worker's chart copy:
//      ChartSolarArcs arcs(copy, engine::RadixBirthMoment(copy, view), DTPicker(0)'s date);
//      table = BuildArcTable(table, DTPicker(0)'s date, the txtYear count, std::ref(arcs));
//    keeping `table` as the window's state (it starts as ArcTableState{}), then
//    enables Toolbar1 buttons 2 and 3;
//  - the hit walk reads PeriodDays, PeriodSteps, PeriodEndArcs and ArcTable, dates
//    single days through the same source (offsets from the same start; entry k of
//    the table is the source's arc at 1 + 30 k) and the arcs from one degree in one
//    batch through arcs.daysAfterBirth (engine::SolarArcsToDays).
// Tests pass a stub source (a Sun at a constant rate) instead of ChartSolarArcs.
#include "engine/chartstate.h"
#include "engine/directions.h"

#include <QDate>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace engine {
class SolarArcDates;
}

namespace arcsearch {

using engine::Angle;

inline constexpr int32_t kArcTableStep = 30;  // days between the table's entries

// The solar arc on the day `offset` days after `start` (0 is the start date itself;
// negative offsets and offsets past the period are allowed), 0..1295999, with the
// progressed moment it was taken at. The age counts whole days from the birth date
// to that date, both at the start of the day.
// Kept as a reference only: the program reads arcs through ChartSolarArcs (daily
// samples of the same moment); the tests and the bench measure it against this.
engine::SolarArc SolarArcAtOffset(engine::ChartState& state, const engine::BirthMoment& birth,
                                  const QDate& start, int32_t offset);

// A source of solar arcs by offset from the period's start: nullopt when the
// ephemeris computed nothing for that date.
using ArcSource = std::function<std::optional<Angle>(int32_t offset)>;

// The real source: SolarArcAtOffset on its own chart copy (a worker's), counted from
// `start`, exactly. The progressed Sun is read from daily samples of it, shared with
// the batch dating (engine::SolarArcDates), and the library is asked only for a day the
// samples cannot tell: a whole search of the first years of life then takes a handful
// of library computations, as one of later years does. A library computation during
// which the ephemeris reported an uncovered date reads as failed, even when another
// thread's computation reported it: a search then stops rather than date a relation
// from a Sun the library did not compute.
class ChartSolarArcs {
public:
    ChartSolarArcs(engine::ChartState chart, const engine::BirthMoment& birth, const QDate& start);
    ~ChartSolarArcs();
    // The batch dating refers to the chart inside: a source is made where it is used.
    ChartSolarArcs(const ChartSolarArcs&) = delete;
    ChartSolarArcs& operator=(const ChartSolarArcs&) = delete;

    std::optional<Angle> operator()(int32_t offset);
    // engine::SolarArcsToDays on this chart: the days after the birth date at which
    // each arc is reached (entry nullopt where the search finds none); nullopt
    // altogether when the ephemeris reported an uncovered date meanwhile. The samples
    // of the progressed Sun one call takes serve the next (engine::SolarArcDates).
    std::optional<std::vector<std::optional<int32_t>>> daysAfterBirth(std::span<const Angle> arcs);

    engine::ChartState& chart() { return chart_; }
    const engine::BirthMoment& birth() const { return birth_; }
    const QDate& start() const { return start_; }
    // The progressed moment of the last computation (days after the birth date and
    // the clock time); zero before the first.
    const engine::ProgressedClock& lastMoment() const { return lastMoment_; }

private:
    engine::SolarArcDates& dates();

    engine::ChartState chart_;
    engine::BirthMoment birth_;
    QDate start_;
    engine::ProgressedClock lastMoment_;
    std::unique_ptr<engine::SolarArcDates> dates_;
};

// A window's arc table. Zeros until the first build.
struct ArcTableState {
    int32_t PeriodDays = 0;   // start date to end date
    int32_t PeriodSteps = 0;  // PeriodDays / 30, truncated
    std::array<Angle, 2> PeriodEndArcs{0, 0};  // arc on the start date, on the end date
    // Entry k is the arc on day 1 + 30 k of the period for every such day not past
    // PeriodDays; the other entries (always the last, and the one before it when
    // PeriodDays is a multiple of 30) are 0. PeriodSteps + 2 entries.
    std::vector<Angle> ArcTable{0, 0};
    Angle LastArc = 0;        // the last arc computed successfully in this window
    int Failures = 0;         // arcs of this build the ephemeris did not compute
};

// The end date of a period: the start's day and month, `years` + 1 years on; a day
// the month does not have rolls over into the next month (29 February 2020 with one
// year ends on 1 March 2022). Invalid for an invalid start.
QDate PeriodEndDate(const QDate& start, int years);

// Rebuilds the table from the start date and the year count (nullopt: a count that
// is no number, which keeps the previous PeriodDays while the rest is rebuilt, so a
// fresh window gives two zero entries and two equal end arcs). A count whose end
// date falls before the start also keeps the previous PeriodDays. An arc the source
// cannot compute takes the last arc computed successfully (counted in Failures).
ArcTableState BuildArcTable(const ArcTableState& previous, const QDate& start, std::optional<int> years,
                            const ArcSource& arcs);

}  // namespace arcsearch
