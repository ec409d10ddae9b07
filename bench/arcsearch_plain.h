#pragma once
// The hit-date search of the solar-arc windows written plainly, as the windows have
// always searched, with the sound walk: the arc table is computed in full (the arc
// on the start and end dates and on every 30th day); every relation row is examined
// in order of rising arc (none is passed over at the low end of the period) until
// the first row above the end arc; an arc below one degree is bracketed by the table
// and refined day by day over the 31 days of its step, only days on or after the
// start, and one reached after the table's last entry over the days up to the end;
// an arc of one degree or more is dated by engine::SolarArcToDays, one row at a time.
// The search windows' benchmarks compare their composed search against it.
#include "alternating.h"

#include "engine/chartstate.h"
#include "engine/directions.h"

#include "arcsearch/search.h"
#include "engine/chartview.h"

#include <QDate>
#include <QString>
#include <array>
#include <functional>

#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace plainarcsearch {

struct PlainHit {
    int relation = 0;      // index into the arcs given
    int64_t julianDay = 0; // the hit date
    bool operator==(const PlainHit&) const = default;
};

struct PlainSearch {
    std::vector<PlainHit> hits;  // in order of rising arc, equal arcs in the order given
    bool complete = true;        // false: a date could not be worked out; the hits before it stay
};

// `arcs`: the relation rows' required arcs, any order. `years`: the year count (the
// period ends on the start's day and month years + 1 later).
PlainSearch PlainSearchHitDates(engine::ChartState& chart, const engine::BirthMoment& birth, const QDate& start,
                                int years, std::span<const engine::Angle> arcs);

// "identical", or where the composed search's hits first differ from the plain
// search's (arc, factors, multiple and day of each hit, in order); `rows` are the
// relation rows the plain search indexes.
QString CompareHits(const arcsearch::SearchResult& composed, const PlainSearch& plain,
                    const std::vector<arcsearch::RelationRow>& rows);

// One search of a bench: its name in the printed lines, the start as whole years
// after the birth date, and the year count (the period spans years + 1 years).
struct SearchSpan {
    const char* name;
    int yearsAfterBirth;
    int years;
};
// The three searches each solar-arc bench times: the first year of life, where every
// arc lies below one degree and is dated on the period's days, a year forty years on,
// and the longest period.
inline constexpr SearchSpan kBenchSpans[] = {
    {"1 year from birth", 0, 0},
    {"1 year from 40 years on", 40, 0},
    {"91 years from birth", 0, 90},
};

// What ReportAgainstPlain found: whether both searches gave the same hits, and the
// figures for bench::SearchGoalLines.
struct PlainReport {
    bool same = false;
    bench::SearchFigures figures;
};

// After the Google Benchmark figures: runs both searches once counting ephemeris
// calls, compares their hits, times them in alternating rounds and prints the line of
// `title` with the call and the speed ratio.
PlainReport ReportAgainstPlain(const std::string& title, const std::vector<arcsearch::RelationRow>& rows,
                               const std::function<arcsearch::SearchResult()>& composedOnce,
                               const std::function<PlainSearch()>& plainOnce);

// The benchmarks' search: the Bangkok chart pair of benchchart.h, its birth moment, a
// start on the birth date, every glyph shown, a window's relation rows at 22:30 and
// their arcs; the composed and the plain search over them for `years`.
using ListGenerator = std::vector<arcsearch::RelationRow> (*)(const engine::ChartState&,
                                                              const std::array<bool, engine::kFactorCount>&,
                                                              arcsearch::ArcModulus, int);
struct BenchSearch {
    engine::ChartState chart;
    engine::ChartView view;
    engine::BirthMoment birth;
    QDate start;
    std::array<bool, engine::kFactorCount> shown{};
    std::vector<arcsearch::RelationRow> rows;
    std::vector<engine::Angle> arcs;
    arcsearch::WalkRules rules;
    const arcsearch::HitLayout* layout = &arcsearch::kArBvHitLayout;

    BenchSearch(ListGenerator generate, arcsearch::WalkRules rules, const arcsearch::HitLayout* layout);
    QDate StartOf(const SearchSpan& span) const { return start.addYears(span.yearsAfterBirth); }
    arcsearch::SearchResult Composed(const SearchSpan& span) const;
    PlainSearch Plain(const SearchSpan& span) const;
};

// Every search of kBenchSpans reported against the plain one, then the goal lines
// (`window` names the searches in them): at least ten times fewer library calls each,
// and each one-year period searched at least ten times faster (the goal "one-year
// search"). True when every search gave the plain one's hits.
bool ReportSpans(const char* window, const BenchSearch& setup);

}  // namespace plainarcsearch
