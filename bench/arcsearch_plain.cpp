#include "arcsearch_plain.h"
#include "benchchart.h"
#include <cstdio>
#include <benchmark/benchmark.h>
#include "alternating.h"

#include "arcsearch/arctable.h"
#include "engine/chartview.h"
#include "engine/datesearch.h"
#include "engine/ephemeris.h"
#include "engine/texts.h"

#include <algorithm>
#include <chrono>
#include <numeric>
#include <string>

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

QString CompareHits(const arcsearch::SearchResult& composed, const PlainSearch& plain,
                    const std::vector<arcsearch::RelationRow>& rows) {
    if (composed.Walk.Status != arcsearch::WalkStatus::Done || !plain.complete)
        return QStringLiteral("a search did not finish");
    if (composed.Hits.size() != plain.hits.size())
        return QStringLiteral("%1 hits against %2").arg(composed.Hits.size()).arg(plain.hits.size());
    for (size_t i = 0; i < plain.hits.size(); ++i) {
        const arcsearch::RelationRow& want = rows[size_t(plain.hits[i].relation)];
        const arcsearch::RelationRow& got = composed.Hits[i].relation;
        if (got.arc != want.arc || got.a != want.a || got.b != want.b || got.c != want.c || got.k != want.k ||
            composed.Hits[i].day != plain.hits[i].julianDay)
            return QStringLiteral("hit %1 differs (arc %2)").arg(i).arg(want.arc);
    }
    return QStringLiteral("identical");
}

PlainReport ReportAgainstPlain(const std::string& title, const std::vector<arcsearch::RelationRow>& rows,
                               const std::function<arcsearch::SearchResult()>& composedOnce,
                               const std::function<PlainSearch()>& plainOnce) {
    using Clock = std::chrono::steady_clock;
    engine::ResetEphemerisCallCount();
    const auto t0 = Clock::now();
    const arcsearch::SearchResult composed = composedOnce();
    const double composedOnceSeconds = std::chrono::duration<double>(Clock::now() - t0).count();
    const uint64_t composedCalls = engine::EphemerisCallCount();
    engine::ResetEphemerisCallCount();
    const PlainSearch plain = plainOnce();
    const uint64_t plainCalls = engine::EphemerisCallCount();
    const QString same = CompareHits(composed, plain, rows);

    // Short searches run several times a batch, so that a batch of the composed
    // search is long enough to time (about 20 ms).
    const int calls = std::clamp(int(0.02 / std::max(composedOnceSeconds, 1e-6)), 1, 200);
    const auto r = bench::Alternate(
        9, calls,
        [&] {
            for (int i = 0; i < calls; ++i) benchmark::DoNotOptimize(composedOnce().Hits.size());
        },
        [&] {
            for (int i = 0; i < calls; ++i) benchmark::DoNotOptimize(plainOnce().hits.size());
        });
    const double ratio = r.medianRatio > 0 ? 1.0 / r.medianRatio : 0;
    const double fewer = composedCalls ? double(plainCalls) / double(composedCalls) : 0.0;

    std::printf("\n%s: %zu relation rows, %zu hits: composed %.3f ms, plain %.3f ms; hits and days: %s\n",
                title.c_str(), rows.size(), composed.Hits.size(), r.medianA * 1e3, r.medianB * 1e3,
                qPrintable(same));
    std::printf("    ephemeris calls %llu against %llu: %.1fx fewer\n", (unsigned long long)composedCalls,
                (unsigned long long)plainCalls, fewer);
    std::printf("    speed ratio %.1fx (median of the rounds' ratios)\n", ratio);
    std::fflush(stdout);
    PlainReport out;
    out.same = same == QLatin1String("identical");
    out.figures.name = title;
    out.figures.fewerCalls = fewer;
    out.figures.plainSeconds = r.medianB;
    out.figures.fastSeconds = r.medianA;
    return out;
}

bool ReportSpans(const char* window, const BenchSearch& setup) {
    bool same = true;
    std::vector<bench::SearchFigures> figures;
    for (const SearchSpan& span : kBenchSpans) {
        const PlainReport report = ReportAgainstPlain(
            std::string(window) + " " + span.name, setup.rows, [&] { return setup.Composed(span); },
            [&] { return setup.Plain(span); });
        same = same && report.same;
        figures.push_back(report.figures);
    }
    std::printf("\n");
    // The calls goal for every search; the speed goal for each one-year period on its
    // own (the longest period's time would rule a total).
    for (size_t i = 0; i < figures.size(); ++i) {
        const bench::SearchFigures& f = figures[i];
        bench::GoalLine(f.name + " calls", f.fewerCalls, ">=", 10.0, 1);
        if (kBenchSpans[i].years == 0)
            bench::GoalLine("one-year search (" + f.name + ")", f.fastSeconds > 0 ? f.plainSeconds / f.fastSeconds : 0.0,
                            ">=", 10.0, 1);
    }
    return same;
}

BenchSearch::BenchSearch(ListGenerator generate, arcsearch::WalkRules walk, const arcsearch::HitLayout* hitLayout)
    : rules(walk), layout(hitLayout) {
    bench::CalcBangkokCharts(chart, view);
    birth = engine::RadixBirthMoment(chart, view);
    start = engine::PickerDate(birth.Serial);
    shown.fill(true);
    rows = generate(chart, shown, arcsearch::ArcModulusOfOption(2), 0);
    for (const arcsearch::RelationRow& r : rows) arcs.push_back(r.arc);
}

arcsearch::SearchResult BenchSearch::Composed(const SearchSpan& span) const {
    arcsearch::ChartSolarArcs solarArcs(chart, birth, StartOf(span));
    arcsearch::SearchRequest request;
    request.Rows = rows;
    request.Start = StartOf(span);
    request.Years = span.years;
    request.Rules = rules;
    request.Layout = layout;
    return arcsearch::SearchHitDates(request, arcsearch::SourcesOf(solarArcs));
}

PlainSearch BenchSearch::Plain(const SearchSpan& span) const {
    engine::ChartState copy = chart;
    return PlainSearchHitDates(copy, birth, StartOf(span), span.years, arcs);
}

}  // namespace plainarcsearch
