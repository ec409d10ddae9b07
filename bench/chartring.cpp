// The cost of computing one chart ring against the library doing the same work
// bare: the library calls the engine makes for the ring (barering.h: the house
// call, the library's bodies, and for the hypothetical bodies the engine computes
// itself what their moment needs), without the tables, midpoint pass, captions and
// the hypothetical bodies' own arithmetic around them. Prints the ratio,
// the median over rounds that time both sides alternately in one run (goal: at most
// 1.15), and the library calls of one whole chart (radix, transit and solar arc V1)
// counted at engine::ephe, the library's only caller (goal: none repeated); and
// that whole chart against a replay of its own library calls, made directly in
// the same order (goal: at most 1.10). Exits
// non-zero when the two sides' positions or declinations differ.
#include "engine/angles.h"
#include "engine/chartring.h"
#include "engine/directions.h"
#include "engine/ephemeris.h"
#include "engine/timetext.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <swephexp.h>

#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <iterator>
#include <vector>

#include "alternating.h"
#include "barering.h"

using namespace engine;

namespace {

struct Ring {
    ChartState state;
    ChartView view;
    Ring() {
        view.PlaceTable = {PlaceRow{}, PlaceRow{QStringLiteral("13N45"), QStringLiteral("100E31"), 13.75,
                                                QStringLiteral("7"), 100.5167, QStringLiteral("Bangkok")}};
        view.cboPlace[1] = 0;
        view.cboPlaceText[1] = QStringLiteral("Bangkok");
        view.DTPicker[1] = PickerSerial(QDate(2024, 3, 15));
        view.txtTime[1] = QStringLiteral("10:20:30");
    }
};

void BM_CalcChart(benchmark::State& st) {
    Ring r;
    int minute = 0;
    for (auto _ : st) {
        // A new minute each time, as stepping the transit clock does.
        minute = (minute + 1) % 60;
        r.view.txtTime[1] = ClockText(10, minute, 30);
        CalcChart(r.state, r.view, 1);
        benchmark::DoNotOptimize(r.state.MidpointTable[1][3][4]);
    }
}

// The same ring from the library bare: the date split and the Julian day, one
// Placidus house call (the MC, the Ascendant and the Vertex), the longitudes with
// speed and the equatorial positions of the bodies the library computes, in factor
// order, and the hypothetical bodies' moment.
const bench::BareRingPlan& Plan() {
    static const bench::BareRingPlan plan = bench::PlanBareRing();
    return plan;
}

double BareJulianDay(int minute) {
    int y, m, d;
    double ignored;
    swe_revjul(2415018.5 + PickerSerial(QDate(2024, 3, 15)), SE_GREG_CAL, &y, &m, &d, &ignored);
    return swe_julday(y, m, d, 3 + minute / 60.0 + 30 / 3600.0, SE_GREG_CAL);
}

struct BareRing {
    double longitude[bench::kRingBodyCount] = {}, declination[bench::kRingBodyCount] = {};
    double frame = 0;
};

// allBodies: the hypothetical bodies from the library too, for the comparison only.
BareRing BareLibraryCalls(int minute, bool allBodies = false) {
    BareRing r;
    double xx[6], cusps[13], ascmc[10];
    char err[AS_MAXCH];
    const double jd = BareJulianDay(minute);
    swe_houses(jd, 13.75, 100.5167, 'P', cusps, ascmc);
    const auto asked = [&](int i) {
        return allBodies || std::find(Plan().libraryIndex.begin(), Plan().libraryIndex.end(), i) !=
                                Plan().libraryIndex.end();
    };
    for (int i = 0; i < bench::kRingBodyCount; ++i) {
        if (!asked(i)) continue;
        swe_calc_ut(jd, bench::kRingBodies[i], bench::kBareLongitudeFlags, xx, err);
        r.longitude[i] = xx[0];
    }
    if (Plan().frame) r.frame = bench::BareFrameCalls(jd);
    for (int i = 0; i < bench::kRingBodyCount; ++i) {
        if (!asked(i)) continue;
        swe_calc_ut(jd, bench::kRingBodies[i], bench::kBareDeclinationFlags, xx, err);
        r.declination[i] = xx[1];
    }
    benchmark::DoNotOptimize(cusps[1]);
    return r;
}

void BM_BareLibraryCalls(benchmark::State& st) {
    int minute = 0;
    for (auto _ : st) {
        minute = (minute + 1) % 60;
        benchmark::DoNotOptimize(BareLibraryCalls(minute));
    }
}

// Both sides' rounded positions and declinations of each minute agree.
int Disagreements() {
    int differ = 0;
    Ring ring;
    for (int minute = 0; minute < 60; ++minute) {
        ring.view.txtTime[1] = ClockText(10, minute, 30);
        CalcChart(ring.state, ring.view, 1);
        const BareRing bare = BareLibraryCalls(minute, true);
        for (int i = 0; i < bench::kRingBodyCount; ++i) {
            const int factor = SU + i;
            const Angle lon = Angle(RoundHalfEven64(bare.longitude[i] * 3600.0) % kFullCircle);
            const Angle dec = Angle(RoundHalfEven64(bare.declination[i] * 3600.0) % kFullCircle);
            if (ring.state.ChartPositions[1][factor] % kFullCircle != lon || ring.state.Declinations[1][factor] != dec) {
                std::fprintf(stderr, "MISMATCH minute %d factor %d\n", minute, factor);
                ++differ;
            }
        }
    }
    return differ;
}

// One chart as the session computes it: radix, transit and the solar arc V1 ring;
// `variant` moves the radix date and the transit minute, so that every chart asks
// the library for new moments.
struct WholeChart : Ring {
    explicit WholeChart(int variant = 0) {
        view.cboPlace = {0, 0};
        view.DTPicker = {PickerSerial(QDate(1980, 5, 10).addDays(37 * variant)), PickerSerial(QDate(2024, 3, 15))};
        view.txtTime = {QStringLiteral("08:30:00"), ClockText(10, (20 + variant) % 60, 30), {}, {}};
        state.DirectionMode = SolarArcV1;
    }
    void Compute() {
        CalcChart(state, view, 0);
        CalcChart(state, view, 1);
        CalcDirection(state, view);
    }
};

void ChartCalls(size_t& calls, size_t& repeated) {
    WholeChart chart;
    ephe::CallTrace trace;
    chart.Compute();
    calls = trace.calls().size();
    repeated = trace.repeated();
}

// A chart's library calls asked again of the library directly, in their order and
// with their arguments, as engine::ephe made them: the least the chart can cost.
double Replay(const std::vector<ephe::TracedCall>& calls) {
    double sum = 0, xx[6], cusps[13], ascmc[10], first = 0, last = 0, hour = 0;
    int y = 0, m = 0, d = 0;
    int32_t denum = 0;
    char err[AS_MAXCH];
    for (const ephe::TracedCall& c : calls) {
        const double* a = c.args;
        switch (c.kind) {
        case ephe::TracedCall::JulDay:
            sum += swe_julday(int(a[0]), int(a[1]), int(a[2]), a[3], int(a[4]));
            break;
        case ephe::TracedCall::RevJul:
            swe_revjul(a[0], int(a[1]), &y, &m, &d, &hour);
            sum += hour;
            break;
        case ephe::TracedCall::CalcUt:
            swe_calc_ut(a[0], int(a[1]), int32_t(a[2]) & ~SEFLG_SIDEREAL, xx, err);
            sum += xx[0];
            break;
        case ephe::TracedCall::Calc:
            swe_calc(a[0], int(a[1]), int32_t(a[2]) & ~SEFLG_SIDEREAL, xx, err);
            swe_get_current_file_data(0, &first, &last, &denum);
            sum += xx[0] + first;
            break;
        case ephe::TracedCall::DeltaT:
            sum += swe_deltat_ex(a[0], int32_t(a[1]), err);
            break;
        case ephe::TracedCall::Houses:
            swe_houses(a[0], a[1], a[2], int(a[3]), cusps, ascmc);
            sum += ascmc[0];
            break;
        case ephe::TracedCall::Ayanamsa:
            swe_set_sid_mode(SE_SIDM_LAHIRI, 0, 0);
            sum += swe_get_ayanamsa_ut(a[0]);
            break;
        }
    }
    return sum;
}

BENCHMARK(BM_CalcChart)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_BareLibraryCalls)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);

    InitEphemeris();
    Ring probe;
    int ringCalls = 0;
    {
        ephe::CallTrace trace;
        CalcChart(probe.state, probe.view, 1);
        // The engine's Julian day is one call; the bare loop's date split two.
        ringCalls = int(trace.calls().size()) - 1;
        std::printf("library calls per ring computation: %zu (bare loop: %d position and house calls, 2 date)\n",
                    trace.calls().size(), Plan().Calls(true));
    }
    size_t chartCalls = 0, repeatedCalls = 0;
    ChartCalls(chartCalls, repeatedCalls);
    std::printf("one chart (radix, transit, solar arc V1): %zu library calls at engine::ephe, %zu of them repeated\n",
                chartCalls, repeatedCalls);
    const int differ = Disagreements();

    benchmark::RunSpecifiedBenchmarks();

    // The ratio from alternating batches of both sides in this run (medians of 40 rounds).
    constexpr int kCalls = 60;
    Ring ring;
    const bench::AlternatingResult r = bench::Alternate(
        40, kCalls,
        [&] {
            for (int minute = 0; minute < kCalls; ++minute) {
                ring.view.txtTime[1] = ClockText(10, minute, 30);
                CalcChart(ring.state, ring.view, 1);
            }
            benchmark::DoNotOptimize(ring.state.MidpointTable[1][3][4]);
        },
        [] {
            for (int minute = 0; minute < kCalls; ++minute) benchmark::DoNotOptimize(BareLibraryCalls(minute));
        });
    std::printf("median per ring: CalcChart %.1f us, bare library calls %.1f us\n", r.medianA * 1e6,
                r.medianB * 1e6);
    std::printf("CalcChart / bare library calls: %.3f (median of alternating rounds)\n", r.medianRatio);
    bench::GoalLine("ring/bare", r.medianRatio, "<=", 1.15, 3);

    // Whole charts against the replay of their own library calls (medians of 40
    // rounds of 16 charts).
    constexpr int kCharts = 16;
    std::vector<WholeChart> charts(kCharts);
    std::vector<std::vector<ephe::TracedCall>> traces(kCharts);
    for (int i = 0; i < kCharts; ++i) {
        charts[size_t(i)] = WholeChart(i);
        ephe::CallTrace trace;
        charts[size_t(i)].Compute();
        traces[size_t(i)] = trace.calls();
    }
    double replaySink = 0;
    const bench::AlternatingResult c = bench::Alternate(
        40, kCharts,
        [&] {
            for (WholeChart& chart : charts) chart.Compute();
            benchmark::DoNotOptimize(charts[0].state.MidpointTable[1][3][4]);
        },
        [&] {
            for (const auto& calls : traces) replaySink += Replay(calls);
        });
    benchmark::DoNotOptimize(replaySink);
    std::printf("median per chart (radix, transit, solar arc V1; %zu library calls): computed %.1f us, its calls "
                "replayed %.1f us\n",
                traces[0].size(), c.medianA * 1e6, c.medianB * 1e6);
    bench::GoalLine("chart/replay", c.medianRatio, "<=", 1.10, 3);
    bench::GoalLine("chart calls", double(repeatedCalls), "<=", 0, 0);
    benchmark::Shutdown();
    if (differ) {
        std::fprintf(stderr, "%d positions or declinations differ from the bare library's\n", differ);
        return EXIT_FAILURE;
    }
    if (ringCalls != Plan().Calls(true)) {
        std::fprintf(stderr, "the bare loop makes %d library calls, the engine %d\n", Plan().Calls(true), ringCalls);
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
