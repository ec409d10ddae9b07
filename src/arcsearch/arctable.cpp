/*
 * Supplies solar arcs by day offset from a start date and fills a period's arc table from such a
 * source. ChartSolarArcs reads single offsets from the progressed Sun's samples, falling back to
 * the library, and dates batches of arcs through the same sampler. BuildArcTable takes both end
 * arcs before the table days and carries the period length and last good arc over from the
 * previous table.
 */
#include "arcsearch/arctable.h"

#include "engine/chartview.h"
#include "engine/datesearch.h"
#include "engine/ephemeris.h"

#include <utility>

namespace arcsearch {

engine::SolarArc SolarArcAtOffset(engine::ChartState& state, const engine::BirthMoment& birth,
                                  const QDate& start, int32_t offset) {
    return engine::SolarArcAt(state, birth, engine::PickerSerial(start) + offset);
}

ChartSolarArcs::ChartSolarArcs(engine::ChartState chart, const engine::BirthMoment& birth, const QDate& start)
    : chart_(std::move(chart)), birth_(birth), start_(start) {}

ChartSolarArcs::~ChartSolarArcs() = default;

engine::SolarArcDates& ChartSolarArcs::dates() {
    if (!dates_) dates_ = std::make_unique<engine::SolarArcDates>(chart_, birth_);
    return *dates_;
}

std::optional<Angle> ChartSolarArcs::operator()(int32_t offset) {
    // SolarArcAtOffset's moment; the Sun there from the samples when they tell it (they
    // come only from computations that succeeded), else from the library.
    const engine::ProgressedClock moment = engine::ProgressedClockAt(birth_, engine::PickerSerial(start_) + offset);
    std::optional<Angle> arc = dates().arcOf(moment);
    if (!arc) {
        // A failure shows only as a change in this counter across the call. The early return then
        // leaves lastMoment_ at the previous successful moment.
        const uint64_t failures = engine::EphemerisFailureCount();
        arc = engine::SolarArcOfMoment(chart_, birth_, moment);
        if (engine::EphemerisFailureCount() != failures) return std::nullopt;
    }
    lastMoment_ = moment;
    return arc;
}

std::optional<std::vector<std::optional<int32_t>>> ChartSolarArcs::daysAfterBirth(std::span<const Angle> arcs) {
    const uint64_t failures = engine::EphemerisFailureCount();
    // Makes the sampler after the count is read, so a failure while it is being made also voids
    // the batch.
    dates();
    std::vector<std::optional<int32_t>> days = (*dates_)(arcs);
    if (engine::EphemerisFailureCount() != failures) return std::nullopt;
    return days;
}

QDate PeriodEndDate(const QDate& start, int years) {
    if (!start.isValid()) return {};
    // The first of the month is always valid; the day then counts on from it.
    const QDate first(start.year() + years + 1, start.month(), 1);
    // The month stays the same, so only 29 February can roll over.
    return first.isValid() ? first.addDays(start.day() - 1) : QDate();
}

ArcTableState BuildArcTable(const ArcTableState& previous, const QDate& start, std::optional<int> years,
                            const ArcSource& arcs) {
    ArcTableState t;
    t.PeriodDays = previous.PeriodDays;
    t.LastArc = previous.LastArc;
    if (years) {
        const QDate end = PeriodEndDate(start, *years);
        // -1 stands for no end date and fails the range test below, as does an end before the
        // start.
        const int64_t days = end.isValid() ? start.daysTo(end) : -1;
        if (days >= 0 && days <= INT32_MAX) t.PeriodDays = int32_t(days);
    }
    t.PeriodSteps = t.PeriodDays / kArcTableStep;
    // Room for every write below: 60 days give 4 entries with days 1 and 31 filled, 61 days give 4
    // with day 61 filled too.
    t.ArcTable.assign(size_t(t.PeriodSteps) + 2, 0);

    // A failed arc repeats the latest good one in calling order, so a failure on day 1 takes the
    // end date's arc if that succeeded.
    auto arcAt = [&](int32_t offset) {
        if (const std::optional<Angle> a = arcs ? arcs(offset) : std::nullopt) t.LastArc = *a;
        else ++t.Failures;
        return t.LastArc;
    };
    t.PeriodEndArcs[0] = arcAt(0);
    t.PeriodEndArcs[1] = arcAt(t.PeriodDays);
    size_t k = 0;
    for (int64_t day = 1; day <= t.PeriodDays; day += kArcTableStep) t.ArcTable[k++] = arcAt(int32_t(day));
    return t;
}

}  // namespace arcsearch
