#include "arcsearch/hitwalk.h"

#include <algorithm>
#include <map>
#include <numeric>

namespace arcsearch {
namespace {

constexpr Angle kOneDegree = 3600;
constexpr Angle kQuarterCircle = 324000;
constexpr int32_t kTableStep = 30;
// Arcs from one degree are dated in runs of this many: a cancel is heard between
// runs, and neighbouring arcs of a run still share the batch's ephemeris samples.
constexpr int kBatchRun = 256;

// The arcs of single days of the period, each day computed at most once per walk.
class DayArcs {
public:
    explicit DayArcs(const ArcAtOffset& arcAt) : arcAt_(arcAt) {}

    std::optional<Angle> at(int32_t offset) {
        if (const auto it = known_.find(offset); it != known_.end()) return it->second;
        const std::optional<Angle> arc = arcAt_ ? arcAt_(offset) : std::nullopt;
        if (arc) known_.emplace(offset, *arc);
        return arc;
    }

private:
    const ArcAtOffset& arcAt_;
    std::map<int32_t, Angle> known_;
};

enum class DayFound { Found, Failed, NotReached };

// The first day in (lo, hi] whose arc reaches `arc`, day lo being known to stay below
// it and day hi to reach it. After birth the arc rises every day, so halving the
// interval finds the day that trying the days one by one would.
DayFound FirstDayReaching(DayArcs& days, Angle arc, int32_t lo, int32_t hi, int32_t& day) {
    if (hi <= lo) return DayFound::NotReached;
    while (hi - lo > 1) {
        const int32_t mid = lo + (hi - lo) / 2;
        const std::optional<Angle> a = days.at(mid);
        if (!a) return DayFound::Failed;
        (*a >= arc ? hi : lo) = mid;
    }
    day = hi;
    return DayFound::Found;
}

// Ranges sorted and joined where they overlap or touch.
std::vector<ArcRange> Joined(std::vector<ArcRange> ranges) {
    std::sort(ranges.begin(), ranges.end(),
              [](const ArcRange& a, const ArcRange& b) { return a.From < b.From; });
    std::vector<ArcRange> out;
    for (const ArcRange& r : ranges) {
        if (r.To <= r.From) continue;
        if (!out.empty() && r.From <= out.back().To) out.back().To = std::max(out.back().To, r.To);
        else out.push_back(r);
    }
    return out;
}

}  // namespace

ArcRange ListSpanOf(int arcTurns, int quarters) {
    return {Angle(arcTurns) * kQuarterCircle, Angle(arcTurns + quarters) * kQuarterCircle};
}

HitWalk WalkHitDates(std::span<const Angle> arcs, const WalkPeriod& period, const WalkRules& rules,
                     const ArcAtOffset& arcAt, const ArcsToDays& arcsToDays, const WalkProgress& progress,
                     std::optional<ArcRange> listSpan) {
    HitWalk out;
    const int count = int(arcs.size());
    // The rows in order of rising arc, as the relation list's sort by arc gives them.
    std::vector<int> order(arcs.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return arcs[a] < arcs[b]; });
    const auto arcOf = [&](int k) { return arcs[order[k]]; };

    // Strict at both ends, as the windows have always searched: a relation exact at
    // the start arc may have been reached before the start day, and the end arc is
    // that of the end date, the first day after the period's years.
    const Angle startArc = period.PeriodEndArcs[0];
    const Angle endArc = period.PeriodEndArcs[1];

    std::vector<ArcRange> unsearched;
    if (listSpan && startArc + 1 < endArc) {
        const Angle lo = startArc + 1;
        unsearched.push_back({lo, std::min(listSpan->From, endArc)});
        unsearched.push_back({std::max(listSpan->To, lo), endArc});
    }
    const auto report = [&](int done) { return !progress || progress(done, count); };
    const auto stopAt = [&](WalkStatus status, int k) {
        out.Status = status;
        if (k < count && arcOf(k) < endArc) unsearched.push_back({arcOf(k), endArc});
        out.Unsearched = Joined(std::move(unsearched));
        return out;
    };

    // Below the period the walk passes over RowSkip rows at a time; it then steps back
    // inside its last stride, so no relation inside the period is passed over.
    const int stride = std::clamp(rules.RowSkip, 0, std::max(count, 1)) + 1;
    int below = -1;
    int probe = stride - 1;
    while (probe < count && arcOf(probe) <= startArc) {
        below = probe;
        probe += stride;
    }
    int k = below + 1;
    const int strideEnd = std::min(probe + 1, count);
    while (k < strideEnd && arcOf(k) <= startArc) ++k;
    if (!report(k)) return stopAt(WalkStatus::Cancelled, k);

    // Arcs below one degree: the table's entry that first reaches the arc brackets its
    // day, then the days inside the bracket. The table index only moves forward. Only
    // days on or after the start are tried, and an arc reached after the table's last
    // entry is sought in the days up to the end date.
    const int32_t days = std::max(period.PeriodDays, 0);
    const int lastEntry = days < 1 ? -1
                                   : std::min({int((days - 1) / kTableStep), period.PeriodSteps,
                                               int(period.ArcTable.size()) - 1});
    DayArcs dayArcs(arcAt);
    int tableIndex = 0;
    for (; k < count && arcOf(k) < kOneDegree && arcOf(k) < endArc; ++k) {
        if (!report(k)) return stopAt(WalkStatus::Cancelled, k);
        const Angle arc = arcOf(k);
        while (tableIndex <= lastEntry && period.ArcTable[tableIndex] < arc) ++tableIndex;
        int32_t lo = 0, hi = days;
        if (tableIndex <= lastEntry) {
            hi = 1 + kTableStep * tableIndex;
            lo = tableIndex == 0 ? 0 : hi - kTableStep;
        } else if (lastEntry >= 0) {
            lo = 1 + kTableStep * lastEntry;
        }
        int32_t offset = 0;
        const DayFound found = FirstDayReaching(dayArcs, arc, lo, hi, offset);
        if (found == DayFound::Failed) return stopAt(WalkStatus::EphemerisFailed, k);
        if (found == DayFound::NotReached) return stopAt(WalkStatus::NotReached, k);
        out.Hits.push_back({order[k], period.StartDay + offset});
    }

    // Arcs of one degree and more: days after the birth date, a run at a time.
    int inside = k;
    while (inside < count && arcOf(inside) < endArc) ++inside;
    std::vector<Angle> run;
    while (k < inside) {
        if (!report(k)) return stopAt(WalkStatus::Cancelled, k);
        const int runEnd = std::min(inside, k + kBatchRun);
        run.clear();
        for (int j = k; j < runEnd; ++j) run.push_back(arcOf(j));
        const std::vector<std::optional<int32_t>> dated =
            arcsToDays ? arcsToDays(run) : std::vector<std::optional<int32_t>>{};
        for (int j = k; j < runEnd; ++j) {
            const size_t at = size_t(j - k);
            if (at >= dated.size() || !dated[at]) return stopAt(WalkStatus::EphemerisFailed, j);
            out.Hits.push_back({order[j], period.BirthDay + *dated[at]});
        }
        k = runEnd;
    }

    out.EndedAtEndArc = rules.EarlyStop && count > 0 && arcOf(count - 1) > endArc;
    out.Unsearched = Joined(std::move(unsearched));
    return out;
}

}  // namespace arcsearch
