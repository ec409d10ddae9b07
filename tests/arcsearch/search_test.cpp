// The composed hit-date search: over a real Sun its hits are those of dating every
// relation inside the period one by one (the first day of the period whose arc reaches
// an arc below one degree, SolarArcToDays from the birth date for the others), also
// for the relation lists of real charts over the first year of life and a year forty
// years on, with the same texts; over a
// stub Sun that moves a constant 10 arc-seconds a day from the birth date, so an arc A
// is first reached ceil(A / 10) days after birth, the list's ArcTurns check, the arcs
// left unsearched, a cancel and ephemeris failures.
#include "arcsearch/search.h"

#include "arcsearch/arbv.h"
#include "arcsearch/reflected.h"
#include "arcsearch/threearc.h"
#include "arcsearch/twoarc.h"
#include "engine/aspects.h"
#include "engine/chartring.h"
#include "engine/chartview.h"
#include "engine/datesearch.h"
#include "engine/ephemeris.h"
#include "engine/texts.h"

#include <gtest/gtest.h>

#include <QDate>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

using namespace arcsearch;

namespace {

std::vector<RelationRow> RowsAt(const std::vector<Angle>& arcs) {
    std::vector<RelationRow> rows;
    for (size_t i = 0; i < arcs.size(); ++i) {
        RelationRow r;
        r.arc = arcs[i];
        r.a = int8_t(i % 22);
        rows.push_back(r);
    }
    return rows;
}

std::vector<std::pair<Angle, QDate>> HitsOf(const SearchResult& r) {
    std::vector<std::pair<Angle, QDate>> out;
    for (const HitRow& h : r.Hits) out.emplace_back(h.relation.arc, HitDate(h));
    return out;
}

// ---- a real Sun -----------------------------------------------------------------

TEST(SearchHitDates, RealSunDatesEveryRelationInsideThePeriodAsOneByOne) {
    engine::ChartState state;
    engine::BirthMoment birth;
    birth.Serial = engine::PickerSerial(QDate(2000, 1, 19));
    birth.Hour = 12;
    birth.Latitude = 13.75;
    birth.Longitude = 100.5;
    birth.Zone = 7;
    birth.NatalSun = engine::CalcBodyLongitude(state, engine::SU, birth.Serial, 12, 0, 0, 13.75, 100.5, 7) %
                     engine::kFullCircle;
    const QDate born(2000, 1, 19);

    struct Case {
        const char* what;
        QDate start;
        int years;
        Angle from, to, step;  // the relation arcs
    };
    const Case cases[] = {
        // From birth over two years: arcs below one degree from the table, 1:00 and up
        // from the birth date; 0:00 and the arcs above the end arc get no hit.
        {"from birth", born, 1, 0, 9000, 420},
        // Forty years on, with the rows given from the highest arc down.
        {"forty years on", QDate(2040, 3, 10), 2, 140000, 160000, 600},
    };
    for (const Case& c : cases) {
        std::vector<Angle> arcs;
        for (Angle a = c.from; a <= c.to; a += c.step) arcs.insert(arcs.begin(), a);
        SearchRequest request;
        request.Rows = RowsAt(arcs);
        request.Start = c.start;
        request.Years = c.years;
        ChartSolarArcs source(state, birth, c.start);
        const SearchResult result = SearchHitDates(request, SourcesOf(source));
        EXPECT_EQ(result.Walk.Status, WalkStatus::Done) << c.what;
        EXPECT_TRUE(result.Walk.Unsearched.empty()) << c.what;
        EXPECT_EQ(result.Table.PeriodDays, c.start.daysTo(c.start.addYears(c.years + 1))) << c.what;

        // One by one.
        engine::ChartState copy = state;
        const Angle startArc = SolarArcAtOffset(copy, birth, c.start, 0).arc;
        const Angle endArc = SolarArcAtOffset(copy, birth, c.start, result.Table.PeriodDays).arc;
        EXPECT_EQ(result.Table.PeriodEndArcs[0], startArc) << c.what;
        EXPECT_EQ(result.Table.PeriodEndArcs[1], endArc) << c.what;
        std::vector<std::pair<Angle, QDate>> expected;
        for (Angle a = c.from; a <= c.to; a += c.step) {
            if (a <= startArc || a >= endArc) continue;
            if (a < 3600) {
                int32_t day = 1;
                while (SolarArcAtOffset(copy, birth, c.start, day).arc < a) ++day;
                expected.emplace_back(a, c.start.addDays(day));
            } else {
                const auto days = engine::SolarArcToDays(copy, birth, engine::FormatDegMinSec(a));
                ASSERT_TRUE(days) << c.what << " " << a;
                expected.emplace_back(a, born.addDays(*days));
            }
        }
        EXPECT_GT(expected.size(), 15u) << c.what;
        EXPECT_EQ(HitsOf(result), expected) << c.what;
    }
}

// ---- a real chart, the first year of life and a year forty years on ----------------

// The radix of a birth at Bangkok computed as the main window computes it.
struct RealChart {
    engine::ChartState state;
    engine::BirthMoment birth;
};
RealChart BangkokRadix(const QDate& date, const QString& time) {
    RealChart c;
    engine::ChartView view;
    engine::InitAspectTables(c.state);
    view.PlaceTable = {engine::PlaceRow{},
                       engine::PlaceRow{QStringLiteral("13N45"), QStringLiteral("100E31"), 13.75,
                                        QStringLiteral("7"), 100.5167, QStringLiteral("Bangkok")}};
    view.cboPlace = {0, 0};
    view.cboPlaceText = {QStringLiteral("Bangkok"), QStringLiteral("Bangkok")};
    view.DTPicker = {engine::PickerSerial(date), engine::PickerSerial(date)};
    view.txtTime[0] = view.txtTime[1] = time;
    view.chkTransNeptune = true;
    engine::CalcChart(c.state, view, 0);
    c.birth = engine::RadixBirthMoment(c.state, view);
    return c;
}

// The hits of stepping the period's days one by one with the library, as the
// windows have always dated: every relation strictly between the start and the end
// arc, in order of rising arc (equal arcs in the order given); one below one degree on
// the first day of the period (day 1 on) whose arc reaches it, one from one degree by
// SolarArcToDays from the birth date.
std::vector<HitRow> SteppedHits(RealChart chart, const QDate& start, int years, const std::vector<RelationRow>& rows,
                                const HitLayout* layout) {
    const int32_t periodDays = int32_t(start.daysTo(PeriodEndDate(start, years)));
    std::vector<Angle> daily;
    for (int32_t d = 0; d <= periodDays; ++d)
        daily.push_back(SolarArcAtOffset(chart.state, chart.birth, start, d).arc);
    std::vector<size_t> order(rows.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return rows[a].arc < rows[b].arc; });
    const QDate born = engine::PickerDate(chart.birth.Serial);
    std::vector<HitRow> hits;
    for (const size_t i : order) {
        const Angle a = rows[i].arc;
        if (a <= daily.front() || a >= daily.back()) continue;
        QDate day;
        if (a < 3600) {
            int32_t d = 1;
            while (daily[size_t(d)] < a) ++d;
            day = start.addDays(d);
        } else {
            const auto days = engine::SolarArcToDays(chart.state, chart.birth, engine::FormatDegMinSec(a));
            if (!days) return {};
            day = born.addDays(*days);
        }
        hits.push_back(HitRow{rows[i], day.toJulianDay(), layout});
    }
    return hits;
}

TEST(SearchHitDates, FirstYearAndFortyYearsOnGiveTheSteppedDaysAndTexts) {
    struct Birth {
        const char* what;
        QDate date;
        QString time;
    };
    const Birth births[] = {
        // The Sun at about 29:23 Pisces: the progressed Sun passes 0 Aries (the
        // library's 360 degrees) in the first year; 23:50 carries the progressed clock
        // past midnight in the first days.
        {"19 March 2000 23:50", QDate(2000, 3, 19), QStringLiteral("23:50:00")},
        // The fastest Sun: the first year ends past one degree, dated from the birth.
        {"3 January 2001 00:10", QDate(2001, 1, 3), QStringLiteral("0:10:00")},
        {"17 May 1980 06:30", QDate(1980, 5, 17), QStringLiteral("6:30:00")},
    };
    struct Kind {
        const char* what;
        std::vector<RelationRow> (*generate)(const engine::ChartState&, const std::array<bool, engine::kFactorCount>&,
                                             ArcModulus, int);
        WalkRules rules;
        const HitLayout* layout;
    };
    const Kind kinds[] = {
        {"Ar=Bv", &BuildArcFormulaList, WalkRules{2, true}, &kArBvHitLayout},
        {"Ar=Br/Bv", &arbrbv::BuildArcFormulaList, kArBrBvWalk, &kArBrBvHitLayout},
        {"Ar/Br=Pv", &BuildArBrArcList, kArBrArcWalk, &kThreeFactorHitLayout},
        {"Born Av/Bv", &BuildBornAvBvList, kBornAvBvWalk, &kThreeFactorHitLayout},
        {"Ar=Bv minus", &BuildArBvMinusList, kArBvMinusWalk, &kArBvMinusHitLayout},
    };
    std::array<bool, engine::kFactorCount> shown{};
    shown.fill(true);
    for (const Birth& b : births) {
        const RealChart chart = BangkokRadix(b.date, b.time);
        for (const int yearsOn : {0, 40}) {
            const QDate start = b.date.addYears(yearsOn);
            for (const Kind& k : kinds) {
                const std::string what = std::string(b.what) + ", " + std::to_string(yearsOn) + " years on, " + k.what;
                const std::vector<RelationRow> rows = k.generate(chart.state, shown, ArcModulusOfOption(2), 0);
                const std::vector<HitRow> expected = SteppedHits(chart, start, 0, rows, k.layout);
                EXPECT_GE(expected.size(), 3u) << what;

                SearchRequest request;
                request.Rows = rows;
                request.Start = start;
                request.Years = 0;
                request.Rules = k.rules;
                request.Layout = k.layout;
                ChartSolarArcs source(chart.state, chart.birth, start);
                const SearchResult result = SearchHitDates(request, SourcesOf(source));
                EXPECT_EQ(result.Walk.Status, WalkStatus::Done) << what;
                ASSERT_EQ(result.Hits.size(), expected.size()) << what;
                for (size_t i = 0; i < expected.size(); ++i) {
                    ASSERT_EQ(result.Hits[i].day, expected[i].day) << what << ", hit " << i;
                    for (int p = 0; p <= 16; ++p)
                        ASSERT_EQ(HitSubItemText(result.Hits[i], p), HitSubItemText(expected[i], p))
                            << what << ", hit " << i << ", position " << p;
                }
            }
        }
    }
}

// ---- a stub Sun -----------------------------------------------------------------

constexpr Angle kRate = 10;  // arc-seconds a day

struct Stub {
    QDate birth;
    QDate start;
    int arcCalls = 0;
    bool failDays = false;
    int failArcFrom = -1;  // the arc calls from this one on fail

    SearchSources sources() {
        SearchSources s;
        s.BirthDate = birth;
        s.ArcAt = [this](int32_t offset) -> std::optional<Angle> {
            if (failArcFrom >= 0 && arcCalls++ >= failArcFrom) return std::nullopt;
            return Angle(kRate * birth.daysTo(start.addDays(offset)));
        };
        s.DaysAfterBirth = [this](std::span<const Angle> arcs) -> std::optional<std::vector<std::optional<int32_t>>> {
            if (failDays) return std::nullopt;
            std::vector<std::optional<int32_t>> out;
            for (Angle a : arcs) out.push_back((a + kRate - 1) / kRate);
            return out;
        };
        return s;
    }
};

TEST(SearchHitDates, AListBuiltForAnotherArcTurnsIsRebuiltFirst) {
    // Born 1 Jan 1900, start 1 Jan 1995: ArcTurns (1995 - 1900) / 90 = 1. The start
    // arc is 10 x 34,699 days = 346,990, the end (1 Jan 1997) 10 x 35,430 = 354,300.
    Stub stub{QDate(1900, 1, 1), QDate(1995, 1, 1)};
    SearchRequest request;
    request.Rows = RowsAt({23000, 30000});  // built for ArcTurns 0: below the period
    request.ListArcTurns = 0;
    std::vector<int> asked;
    request.RebuildList = [&](int turns) {
        asked.push_back(turns);
        return RowsAt({324000 + 30000, 324000 + 23000});
    };
    request.Start = stub.start;
    request.Years = 1;
    const SearchResult result = SearchHitDates(request, stub.sources());
    EXPECT_EQ(asked, std::vector<int>{1});
    ASSERT_TRUE(result.RebuiltRows);
    EXPECT_EQ(result.RebuiltRows->size(), 2u);
    EXPECT_EQ(result.ListArcTurns, 1);
    // 347,000 is reached on day 34,700 after birth, 354,000 on day 35,400.
    const std::vector<std::pair<Angle, QDate>> expected{{347000, QDate(1900, 1, 1).addDays(34700)},
                                                        {354000, QDate(1900, 1, 1).addDays(35400)}};
    EXPECT_EQ(HitsOf(result), expected);
    EXPECT_EQ(result.Walk.Status, WalkStatus::Done);
    EXPECT_EQ(SearchStopText(result), QString());

    // The same ArcTurns: the list stays.
    request.Rows = *result.RebuiltRows;
    request.ListArcTurns = 1;
    asked.clear();
    const SearchResult again = SearchHitDates(request, stub.sources());
    EXPECT_TRUE(asked.empty());
    EXPECT_FALSE(again.RebuiltRows);
    EXPECT_EQ(HitsOf(again), expected);
}

TEST(SearchHitDates, ThePartOfThePeriodOutsideTheListIsNamed) {
    // Born 1 Jan 1900, start 1 Jan 1988 (ArcTurns 0), two years: arcs from 321,410
    // (32,141 days) to 328,720 (32,872 days, 91:18:40); the list spans up to 90:00.
    Stub stub{QDate(1900, 1, 1), QDate(1988, 1, 1)};
    SearchRequest request;
    request.Rows = RowsAt({322000, 323990});
    request.Start = stub.start;
    request.Years = 1;
    const SearchResult result = SearchHitDates(request, stub.sources());
    EXPECT_EQ(result.Walk.Status, WalkStatus::Done);
    EXPECT_EQ(result.Hits.size(), 2u);
    ASSERT_EQ(result.Walk.Unsearched.size(), 1u);
    EXPECT_EQ(result.Walk.Unsearched[0], (ArcRange{324000, 328720}));
    EXPECT_EQ(SearchStopText(result), QStringLiteral("ยังไม่ได้ค้นหาโค้ง 90:00 ถึง 91:18"));
}

TEST(SearchHitDates, AStoppedSearchKeepsItsDatedRowsAndSaysWhy) {
    // From birth (1 Jan 2000): 100, 200, 300 and 400 arc-seconds on days 10, 20, 30 and
    // 40; 7,200 (2:00) on day 720.
    const QDate born(2000, 1, 1);
    SearchRequest request;
    request.Rows = RowsAt({400, 7200, 300, 200, 100});
    request.Start = born;
    request.Years = 1;

    {  // Cancelled while the third relation is examined.
        Stub stub{born, born};
        const SearchResult result =
            SearchHitDates(request, stub.sources(), [](int done, int) { return done < 2; });
        EXPECT_EQ(result.Walk.Status, WalkStatus::Cancelled);
        const std::vector<std::pair<Angle, QDate>> expected{{100, born.addDays(10)}, {200, born.addDays(20)}};
        EXPECT_EQ(HitsOf(result), expected);
        EXPECT_EQ(SearchStopText(result), QStringLiteral("ยกเลิกการค้นหาแล้ว ยังไม่ได้ค้นหาโค้ง 0:05 ถึง 2:01"));
    }
    {  // The batch fails: the four arcs below one degree keep their dates.
        Stub stub{born, born};
        stub.failDays = true;
        const SearchResult result = SearchHitDates(request, stub.sources());
        EXPECT_EQ(result.Walk.Status, WalkStatus::EphemerisFailed);
        EXPECT_EQ(result.Hits.size(), 4u);
        for (const HitRow& h : result.Hits) EXPECT_TRUE(h.day);
        EXPECT_TRUE(SearchStopText(result).startsWith(QStringLiteral("คำนวณตำแหน่งดวงอาทิตย์ไม่ได้")));
    }
    {  // The end arc cannot be computed: no walk, no hit.
        Stub stub{born, born};
        stub.failArcFrom = 1;
        const SearchResult result = SearchHitDates(request, stub.sources());
        EXPECT_EQ(result.Walk.Status, WalkStatus::EphemerisFailed);
        EXPECT_TRUE(result.Hits.empty());
        EXPECT_GT(result.Table.Failures, 0);
    }
}

}  // namespace
