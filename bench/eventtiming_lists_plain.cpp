// The year lists of the transit-tools window against their plain stepping
// (eventtiming_lists_plain.h). The report prints, for the year 2024 and for periods
// of 1, 10 and 90 years from it (each year's list in turn, one kept memory a kind as
// the window keeps one), whether both give the same rows, the ephemeris calls of
// each and the time ratio measured in the same run.
// Goals: each list at least 10x fewer ephemeris calls and 5x less time in 2024, and
// at least 20x fewer calls over 10 and over 90 years.
#include "eventtiming_lists_plain.h"

#include "alternating.h"
#include "benchchart.h"
#include "eventtiming_reports.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>

namespace {

using namespace engine;
using yearlistsplain::ListKind;
using yearlistsplain::ListKinds;
using yearlistsplain::Row;
using yearlistsplain::RowsOf;

// The year listed; the report checks several.
int kYear = 2024;
constexpr int kIngressMonth = 3;
const MomentPlace kPlace{13.75, 100.5, 7};

ChartState& Chart() {
    static ChartState chart = [] {
        ChartState s = bench::PlaceOnlyChart(kPlace.Latitude, kPlace.Longitude, kPlace.Zone);
        s.ChartPositions[0][SU] = 360000;      // 100 degrees
        s.ChartPositions[0][MO] = 1295100;     // a quarter of a degree before 0 Aries
        s.ChartPositions[0][AS] = 1295700;
        return s;
    }();
    return chart;
}

std::vector<Row> Search(const ListKind& kind, int year, timing::YearListMemory* memory = nullptr) {
    return RowsOf(timing::RunYearList(Chart(), yearlistsplain::RequestOf(kind, year, kIngressMonth), {}, memory));
}
std::vector<Row> Plain(const ListKind& kind, int year) {
    return yearlistsplain::PlainRows(kind, Chart(), kPlace, year, kIngressMonth);
}

struct ListCase {
    const char* name;
    std::function<std::vector<Row>()> search;
    std::function<std::vector<Row>()> plain;
};

const std::vector<ListCase>& Cases() {
    static const std::vector<ListCase> cases = [] {
        std::vector<ListCase> out;
        for (const ListKind& kind : ListKinds())
            out.push_back({kind.name, [&kind] { return Search(kind, kYear); }, [&kind] { return Plain(kind, kYear); }});
        return out;
    }();
    return cases;
}

// --- the report ---------------------------------------------------------------------

void BM_ListSearch(benchmark::State& st) {
    const ListCase& c = Cases()[size_t(st.range(0))];
    st.SetLabel(c.name);
    for (auto _ : st) benchmark::DoNotOptimize(c.search().size());
}
void BM_ListPlain(benchmark::State& st) {
    const ListCase& c = Cases()[size_t(st.range(0))];
    st.SetLabel(c.name);
    for (auto _ : st) benchmark::DoNotOptimize(c.plain().size());
}
BENCHMARK(BM_ListSearch)->DenseRange(0, 8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListPlain)->DenseRange(0, 8)->Unit(benchmark::kMillisecond)->Iterations(1);

void PrintFirstDifference(const std::vector<Row>& mine, const std::vector<Row>& plain) {
    const auto show = [](const std::vector<Row>& v, size_t k) {
        if (k >= v.size()) return QStringLiteral("none");
        const SearchMoment m = moments::MomentAtSecond(std::get<0>(v[k]));
        return QStringLiteral("%1 %2:%3:%4 mark %5 sun %6 moon %7 sign %8")
            .arg(PickerDate(m.Serial).toString(Qt::ISODate))
            .arg(m.Hour)
            .arg(m.Minute)
            .arg(m.Second)
            .arg(std::get<1>(v[k]))
            .arg(std::get<2>(v[k]))
            .arg(std::get<3>(v[k]))
            .arg(std::get<4>(v[k]));
    };
    for (size_t i = 0; i < std::max(mine.size(), plain.size()); ++i)
        if (i >= mine.size() || i >= plain.size() || mine[i] != plain[i]) {
            std::printf("  first difference, row %zu: %s against plain %s\n", i, qPrintable(show(mine, i)),
                        qPrintable(show(plain, i)));
            return;
        }
}

// Each year of a period listed in turn, the searches with one memory a kind (as
// the window keeps one), the plain stepping year by year; calls counted and time
// taken in the same run, the two sides alternating kind by kind.
bool ReportPeriods() {
    using Clock = std::chrono::steady_clock;
    bool allSame = true;
    for (const int years : {1, 10, 90}) {
        std::printf("\n%d year%s from 2024, each year's list in turn:\n", years, years == 1 ? "" : "s");
        uint64_t totalMine = 0, totalPlain = 0;
        double timeMine = 0, timePlain = 0;
        for (size_t k = 0; k < ListKinds().size(); ++k) {
            const ListKind& kind = ListKinds()[k];
            uint64_t callsMine = 0, callsPlain = 0;
            double secondsMine = 0, secondsPlain = 0;
            size_t rows = 0;
            int differ = 0;
            std::vector<std::vector<Row>> mine(static_cast<size_t>(years)), plain(static_cast<size_t>(years));
            auto runMine = [&] {
                timing::YearListMemory memory;
                ResetEphemerisCallCount();
                const auto t0 = Clock::now();
                for (int y = 0; y < years; ++y) mine[size_t(y)] = Search(kind, 2024 + y, &memory);
                secondsMine = std::chrono::duration<double>(Clock::now() - t0).count();
                callsMine = EphemerisCallCount();
            };
            auto runPlain = [&] {
                ResetEphemerisCallCount();
                const auto t0 = Clock::now();
                for (int y = 0; y < years; ++y) plain[size_t(y)] = Plain(kind, 2024 + y);
                secondsPlain = std::chrono::duration<double>(Clock::now() - t0).count();
                callsPlain = EphemerisCallCount();
            };
            if (k % 2 == 0) {
                runMine();
                runPlain();
            } else {
                runPlain();
                runMine();
            }
            for (int y = 0; y < years; ++y) {
                rows += plain[size_t(y)].size();
                if (mine[size_t(y)] != plain[size_t(y)]) {
                    if (differ++ == 0) {
                        std::printf("  %s of %d: DIFFER\n", kind.name, 2024 + y);
                        PrintFirstDifference(mine[size_t(y)], plain[size_t(y)]);
                    }
                }
            }
            allSame = allSame && differ == 0;
            const double callRatio = callsMine > 0 ? double(callsPlain) / double(callsMine) : 0;
            const double timeRatio = secondsMine > 0 ? secondsPlain / secondsMine : 0;
            std::printf("%-30s %5zu rows %s; calls %7llu against %9llu plain (%.1fx, %.1f a row); time %.1f ms "
                        "against %.1f ms (%.1fx)\n",
                        kind.name, rows, differ == 0 ? "identical" : "DIFFER", (unsigned long long)callsMine,
                        (unsigned long long)callsPlain, callRatio, rows ? double(callsMine) / double(rows) : 0.0,
                        secondsMine * 1e3, secondsPlain * 1e3, timeRatio);
            totalMine += callsMine;
            totalPlain += callsPlain;
            timeMine += secondsMine;
            timePlain += secondsPlain;
            if (years >= 10)
                bench::EventTimingGoals().push_back({std::string(kind.name) + ", " + std::to_string(years) +
                                                         " years calls",
                                                     callRatio, ">=", 20});
        }
        const double callRatio = totalMine > 0 ? double(totalPlain) / double(totalMine) : 0;
        std::printf("%-30s       all lists: calls %llu against %llu plain (%.1fx); time %.1f ms against %.1f ms "
                    "(%.1fx)\n",
                    "every kind", (unsigned long long)totalMine, (unsigned long long)totalPlain, callRatio,
                    timeMine * 1e3, timePlain * 1e3, timeMine > 0 ? timePlain / timeMine : 0.0);
    }
    std::printf("year lists over the periods: moments %s\n", allSame ? "identical" : "DIFFER");
    return allSame;
}

bool ReportLists() {
    bool allSame = true, allGoals = true;
    for (const ListCase& c : Cases()) {
        ResetEphemerisCallCount();
        const std::vector<Row> mine = c.search();
        const uint64_t callsMine = EphemerisCallCount();
        ResetEphemerisCallCount();
        const std::vector<Row> plain = c.plain();
        const uint64_t callsPlain = EphemerisCallCount();
        const bool same = mine == plain;
        allSame = allSame && same;
        const auto r = bench::Alternate(
            3, 1, [&] { benchmark::DoNotOptimize(c.search().size()); },
            [&] { benchmark::DoNotOptimize(c.plain().size()); });
        const double timeRatio = r.medianRatio > 0 ? 1.0 / r.medianRatio : 0;
        const double callRatio = callsMine > 0 ? double(callsPlain) / double(callsMine) : 0;
        const bool goals = callRatio >= 10 && timeRatio >= 5;
        allGoals = allGoals && goals;
        std::printf("%-30s %2zu rows %s; calls %6llu against %7llu plain (%.1fx); time %.2f ms against %.2f ms "
                    "(%.1fx)%s\n",
                    c.name, mine.size(), same ? "identical" : "DIFFER", (unsigned long long)callsMine,
                    (unsigned long long)callsPlain, callRatio, r.medianA * 1e3, r.medianB * 1e3, timeRatio,
                    goals ? "" : "  below the goal of 10x calls and 5x time");
        if (!same) PrintFirstDifference(mine, plain);
        bench::AddCallAndTimeGoals(c.name, callRatio, timeRatio);
    }
    // The years before 2024 once checked (the periods below run from 2024), and a
    // sidereal chart.
    for (int year = 2017; year <= 2023; ++year) {
        kYear = year;
        for (const ListCase& c : Cases())
            if (const auto mine = c.search(), plain = c.plain(); mine != plain) {
                std::printf("%s of %d: DIFFER\n", c.name, kYear);
                PrintFirstDifference(mine, plain);
                allSame = false;
            }
    }
    kYear = 2024;
    Chart().Persession = 1;
    for (const ListCase& c : Cases())
        if (const auto mine = c.search(), plain = c.plain(); mine != plain) {
            std::printf("%s, sidereal: DIFFER\n", c.name);
            PrintFirstDifference(mine, plain);
            allSame = false;
        }
    Chart().Persession = 0;
    std::printf("year lists: moments %s (2017 to 2023, 2024 sidereal); goals in 2024 %s\n",
                allSame ? "identical" : "DIFFER", allGoals ? "met" : "NOT met");
    return ReportPeriods() && allSame;
}

const bool registered = (bench::EventTimingReports().push_back({"year lists", ReportLists}), true);

}  // namespace
