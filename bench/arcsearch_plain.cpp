#include "arcsearch_plain.h"

#include "arcsearch/arctable.h"
#include "engine/chartview.h"
#include "engine/datesearch.h"
#include "engine/ephemeris.h"
#include "engine/texts.h"

#include <algorithm>
#include <numeric>

namespace plainarcsearch {

using engine::Angle;

PlainSearch PlainSearchHitDates(engine::ChartState& chart, const engine::BirthMoment& birth, const QDate& start,
                                int years, std::span<const Angle> arcs) {
    PlainSearch out;
    // The arc of a day of the period; false when the ephemeris failed meanwhile.
    const auto arcAt = [&](int32_t offset, Angle& arc) {
        const uint64_t failures = engine::EphemerisFailureCount();
        arc = arcsearch::SolarArcAtOffset(chart, birth, start, offset).arc;
        return engine::EphemerisFailureCount() == failures;
    };

    // The table.
    const QDate end = QDate(start.year() + years + 1, start.month(), 1).addDays(start.day() - 1);
    const int32_t periodDays = int32_t(start.daysTo(end));
    const int32_t periodSteps = periodDays / 30;
    std::vector<Angle> table(size_t(periodSteps + 2), 0);
    Angle startArc = 0, endArc = 0;
    if (!arcAt(0, startArc) || !arcAt(periodDays, endArc)) {
        out.complete = false;
        return out;
    }
    int written = 0;
    for (int32_t day = 1; day <= periodDays; day += 30, ++written) {
        if (!arcAt(day, table[size_t(written)])) {
            out.complete = false;
            return out;
        }
    }

    // The rows in order of rising arc.
    std::vector<int> order(arcs.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return arcs[a] < arcs[b]; });

    const int64_t startDay = start.toJulianDay();
    const int64_t birthDay = engine::PickerDate(birth.Serial).toJulianDay();
    int tableIndex = 0;
    for (const int row : order) {
        const Angle a = arcs[size_t(row)];
        if (a > endArc) break;
        if (!(startArc < a && a < endArc)) continue;
        if (a < 3600) {
            while (tableIndex < written && table[size_t(tableIndex)] < a) ++tableIndex;
            int32_t first = 1, last = periodDays;
            if (tableIndex < written) {
                last = 1 + 30 * tableIndex;
                first = std::max(1, last - 30);
            } else if (written > 0) {
                first = 1 + 30 * (written - 1) + 1;
            }
            int32_t found = -1;
            for (int32_t day = first; day <= last; ++day) {
                Angle arc = 0;
                if (!arcAt(day, arc)) break;
                if (arc >= a) {
                    found = day;
                    break;
                }
            }
            if (found < 0) {
                out.complete = false;
                return out;
            }
            out.hits.push_back({row, startDay + found});
        } else {
            const uint64_t failures = engine::EphemerisFailureCount();
            const std::optional<int32_t> days = engine::SolarArcToDays(chart, birth, engine::FormatDegMinSec(a));
            if (!days || engine::EphemerisFailureCount() != failures) {
                out.complete = false;
                return out;
            }
            out.hits.push_back({row, birthDay + *days});
        }
    }
    return out;
}

}  // namespace plainarcsearch
