#include "arcsearch/search.h"

#include "arcsearch/period.h"
#include "engine/chartview.h"
#include "engine/texts.h"

#include <QStringList>

namespace arcsearch {
namespace {

constexpr Angle kOneDegree = 3600;

// The period's table as the walk reads it. The period's length follows
// BuildArcTable's rules exactly (it is asked with a source that computes nothing);
// the arcs are then computed from the real source: both end arcs, and the 30-day
// entries only while the walk may read them. The walk dates from the table only the
// arcs below one degree that lie above the start arc, and stops its bracket at the
// first entry reaching such an arc, so with a start arc of one degree or more no
// entry is read, and otherwise none past the first that reaches one degree.
ArcTableState BuildSearchTable(const SearchRequest& request, const ArcSource& arcAt) {
    ArcTableState table =
        BuildArcTable(request.PreviousTable, request.Start, request.Years, [](int32_t) { return Angle(0); });
    table.LastArc = request.PreviousTable.LastArc;
    table.Failures = 0;
    const auto arc = [&](int32_t offset) {
        const std::optional<Angle> a = arcAt ? arcAt(offset) : std::nullopt;
        if (a) table.LastArc = *a;
        else ++table.Failures;
        return table.LastArc;
    };
    table.PeriodEndArcs[0] = arc(0);
    table.PeriodEndArcs[1] = arc(table.PeriodDays);
    if (table.PeriodEndArcs[0] >= kOneDegree) return table;
    const int entries = int(table.ArcTable.size());
    for (int32_t day = 1, k = 0; day <= table.PeriodDays && k < entries; day += kArcTableStep, ++k) {
        table.ArcTable[size_t(k)] = arc(day);
        if (table.ArcTable[size_t(k)] >= kOneDegree) break;
    }
    return table;
}

}  // namespace

SearchSources SourcesOf(ChartSolarArcs& arcs) {
    SearchSources s;
    s.ArcAt = std::ref(arcs);
    s.DaysAfterBirth = [&arcs](std::span<const Angle> a) { return arcs.daysAfterBirth(a); };
    s.BirthDate = engine::PickerDate(arcs.birth().Serial);
    return s;
}

SearchResult SearchHitDates(const SearchRequest& request, const SearchSources& sources,
                            const WalkProgress& progress) {
    SearchResult out;
    out.ListArcTurns = request.ListArcTurns;
    // A list built for another ArcTurns (a start moved across a 90-year line since the
    // list was made) holds none of the period's arcs: it is rebuilt first.
    const int turns = PeriodArcTurns(request.Start, sources.BirthDate);
    if (turns != request.ListArcTurns && request.RebuildList) {
        out.RebuiltRows = request.RebuildList(turns);
        out.ListArcTurns = turns;
    }
    const std::vector<RelationRow>& rows = out.RebuiltRows ? *out.RebuiltRows : request.Rows;

    out.Table = BuildSearchTable(request, sources.ArcAt);
    if (out.Table.Failures > 0) {
        out.Walk.Status = WalkStatus::EphemerisFailed;
        return out;
    }

    std::vector<Angle> arcs;
    arcs.reserve(rows.size());
    for (const RelationRow& row : rows) arcs.push_back(row.arc);
    WalkPeriod period;
    period.PeriodDays = out.Table.PeriodDays;
    period.PeriodSteps = out.Table.PeriodSteps;
    period.PeriodEndArcs = out.Table.PeriodEndArcs;
    period.ArcTable = out.Table.ArcTable;
    period.StartDay = int32_t(request.Start.toJulianDay());
    period.BirthDay = int32_t(sources.BirthDate.toJulianDay());
    const ArcsToDays toDays = [&](std::span<const Angle> a) {
        std::optional<std::vector<std::optional<int32_t>>> days =
            sources.DaysAfterBirth ? sources.DaysAfterBirth(a) : std::nullopt;
        // A failure of the ephemeris meanwhile dates nothing of the run.
        return days ? std::move(*days) : std::vector<std::optional<int32_t>>(a.size());
    };
    out.Walk = WalkHitDates(arcs, period, request.Rules, sources.ArcAt, toDays, progress,
                            ListSpanOf(out.ListArcTurns, request.ListQuarters));
    out.Hits.reserve(out.Walk.Hits.size());
    for (const WalkHit& hit : out.Walk.Hits)
        out.Hits.push_back(HitRow{rows[size_t(hit.Relation)], int64_t(hit.Day), request.Layout});
    return out;
}

QString SearchStopText(const SearchResult& result) {
    QString text;
    switch (result.Walk.Status) {
    case WalkStatus::Done: break;
    case WalkStatus::Cancelled: text = QStringLiteral("ยกเลิกการค้นหาแล้ว"); break;
    case WalkStatus::EphemerisFailed:
        text = QStringLiteral("คำนวณตำแหน่งดวงอาทิตย์ไม่ได้ การค้นหาหยุดลง");
        break;
    case WalkStatus::NotReached: text = QStringLiteral("การค้นหาหยุดลงก่อนครบช่วงเวลา"); break;
    }
    if (!result.Walk.Unsearched.empty()) {
        QStringList parts;
        for (const ArcRange& r : result.Walk.Unsearched)
            parts << QStringLiteral("%1 ถึง %2").arg(engine::FormatDegMin(r.From), engine::FormatDegMin(r.To));
        if (!text.isEmpty()) text += QStringLiteral(" ");
        text += QStringLiteral("ยังไม่ได้ค้นหาโค้ง ") + parts.join(QStringLiteral(", "));
    }
    return text;
}

}  // namespace arcsearch
