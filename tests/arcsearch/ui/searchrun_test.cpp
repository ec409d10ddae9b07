// A solar-arc search on its worker thread over the known chart (radix 19 January 2000,
// 12:00, Bangkok): its hits are those of the search called directly, a cancel from
// its progress keeps the rows dated before it, and a run deleted while it works
// neither blocks nor calls back.
#include "arcsearch/ui/searchrun.h"

#include "arcsearch/arbv.h"
#include "engine/aspects.h"
#include "engine/chartring.h"
#include "engine/chartview.h"

#include <gtest/gtest.h>

#include <QEventLoop>
#include <QTest>
#include <QTimer>

#include <optional>

using namespace arcsearch;
using arcsearchui::ArcSearchRun;

namespace {

struct KnownChart {
    engine::ChartState chart;
    engine::ChartView view;
    engine::BirthMoment birth;
    std::vector<RelationRow> rows;  // Ar=Bv at 22:30, every glyph shown

    KnownChart() {
        engine::InitAspectTables(chart);
        view.PlaceTable = {engine::PlaceRow{},
                           engine::PlaceRow{QStringLiteral("13N45"), QStringLiteral("100E31"), 13.75,
                                            QStringLiteral("7"), 100.5167, QStringLiteral("Bangkok")}};
        view.cboPlace = {0, 0};
        view.cboPlaceText = {QStringLiteral("Bangkok"), QStringLiteral("Bangkok")};
        view.DTPicker = {engine::PickerSerial(QDate(2000, 1, 19)), engine::PickerSerial(QDate(2010, 1, 19))};
        view.txtTime[0] = QStringLiteral("12:00:00");
        view.txtTime[1] = QStringLiteral("12:00:00");
        engine::CalcChart(chart, view, 0);
        birth = engine::RadixBirthMoment(chart, view);
        std::array<bool, engine::kFactorCount> shown{};
        shown.fill(true);
        rows = BuildArcFormulaList(chart, shown, ArcModulusOfOption(2), 0);
    }

    SearchRequest Request(const QDate& start, int years) const {
        SearchRequest request;
        request.Rows = rows;
        request.Start = start;
        request.Years = years;
        return request;
    }

    SearchResult Direct(const SearchRequest& request) const {
        ChartSolarArcs arcs(chart, birth, request.Start);
        return SearchHitDates(request, SourcesOf(arcs));
    }
};

const KnownChart& Known() {
    static const KnownChart k;
    return k;
}

using Dated = std::tuple<Angle, int, int, int, std::optional<int64_t>>;
std::vector<Dated> HitsOf(const SearchResult& r) {
    std::vector<Dated> out;
    for (const HitRow& h : r.Hits) out.emplace_back(h.relation.arc, h.relation.a, h.relation.b, h.relation.k, h.day);
    return out;
}

// Runs the search and waits for its end in an event loop (the run's calls are queued
// to this thread); nullopt when it did not end within the time.
std::optional<SearchResult> RunToEnd(ArcSearchRun& run, std::vector<int>* percents = nullptr,
                                     const std::function<void(int)>& onPercent = {}) {
    QEventLoop loop;
    std::optional<SearchResult> out;
    run.Progressed = [&](int percent) {
        if (percents) percents->push_back(percent);
        if (onPercent) onPercent(percent);
    };
    run.Finished = [&](const SearchResult& r) {
        out = r;
        loop.quit();
    };
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    run.start();
    EXPECT_TRUE(run.running());
    loop.exec();
    return out;
}

}  // namespace

TEST(ArcSearchRun, FindsTheHitsOfTheSearchCalledDirectly) {
    const KnownChart& k = Known();
    ASSERT_NEAR(k.birth.NatalSun / 3600.0, 298.42, 0.01);  // swetest
    struct Case {
        const char* what;
        QDate start;
        int years;
    };
    // From birth the arcs below one degree come from the table, the others from the
    // birth date; thirty years on only the latter.
    const Case cases[] = {{"from birth", QDate(2000, 1, 19), 3}, {"thirty years on", QDate(2030, 6, 1), 10}};
    for (const Case& c : cases) {
        const SearchRequest request = k.Request(c.start, c.years);
        const SearchResult direct = k.Direct(request);
        ASSERT_EQ(direct.Walk.Status, WalkStatus::Done) << c.what;
        ASSERT_GT(direct.Hits.size(), 20u) << c.what;

        ArcSearchRun run(k.chart, k.birth, request, nullptr);
        std::vector<int> percents;
        const std::optional<SearchResult> result = RunToEnd(run, &percents);
        ASSERT_TRUE(result) << c.what;
        EXPECT_FALSE(run.running()) << c.what;
        EXPECT_EQ(result->Walk.Status, WalkStatus::Done) << c.what;
        EXPECT_EQ(HitsOf(*result), HitsOf(direct)) << c.what;
        EXPECT_EQ(result->Table.PeriodEndArcs, direct.Table.PeriodEndArcs) << c.what;
        // Whole percents, each new one once, rising.
        ASSERT_FALSE(percents.empty()) << c.what;
        EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end())) << c.what;
        EXPECT_EQ(std::adjacent_find(percents.begin(), percents.end()), percents.end()) << c.what;
        EXPECT_GE(percents.front(), 0) << c.what;
        EXPECT_LE(percents.back(), 100) << c.what;
    }
}

TEST(ArcSearchRun, ACancelFromItsProgressKeepsTheRowsDatedBeforeIt) {
    const KnownChart& k = Known();
    // Ninety-one years from birth, the list given sixty times over: the walk is long
    // enough that the first percent reaches this thread well before its end.
    SearchRequest request = k.Request(QDate(2000, 1, 19), 90);
    for (int i = 0; i < 59; ++i) request.Rows.insert(request.Rows.end(), k.rows.begin(), k.rows.end());
    const SearchResult direct = k.Direct(request);
    ASSERT_EQ(direct.Walk.Status, WalkStatus::Done);

    ArcSearchRun run(k.chart, k.birth, request, nullptr);
    const std::optional<SearchResult> result = RunToEnd(run, nullptr, [&](int) { run.cancel(); });
    ASSERT_TRUE(result);
    EXPECT_EQ(result->Walk.Status, WalkStatus::Cancelled);
    EXPECT_EQ(SearchStopText(*result).left(9), QStringLiteral("ยกเลิกการค้นหาแล้ว").left(9));
    // The hits found up to the cancel: the direct search's first ones, every one dated.
    const std::vector<Dated> all = HitsOf(direct), kept = HitsOf(*result);
    EXPECT_LT(kept.size(), all.size());
    EXPECT_TRUE(std::equal(kept.begin(), kept.end(), all.begin()));
    for (const HitRow& h : result->Hits) EXPECT_TRUE(h.day.has_value());
}

TEST(ArcSearchRun, DeletingARunningRunStopsItWithoutACall) {
    const KnownChart& k = Known();
    SearchRequest request = k.Request(QDate(2000, 1, 19), 90);
    for (int i = 0; i < 19; ++i) request.Rows.insert(request.Rows.end(), k.rows.begin(), k.rows.end());

    QObject owner;
    auto* run = new ArcSearchRun(k.chart, k.birth, request, &owner);
    int calls = 0;
    run->Progressed = [&](int) { ++calls; };
    run->Finished = [&](const SearchResult&) { ++calls; };
    run->start();
    delete run;  // cancels and waits
    QTest::qWait(50);
    EXPECT_EQ(calls, 0);

    // A run that never started, and one whose owner goes first.
    delete new ArcSearchRun(k.chart, k.birth, request, nullptr);
    {
        QObject parent;
        auto* second = new ArcSearchRun(k.chart, k.birth, request, &parent);
        second->Finished = [&](const SearchResult&) { ++calls; };
        second->start();
    }
    QTest::qWait(50);
    EXPECT_EQ(calls, 0);
}
