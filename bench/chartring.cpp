// The cost of computing one chart ring against the library calls it cannot avoid:
// the same positions, declinations and house call made bare, without the tables,
// midpoint pass and captions around them. Prints the ratio (goal: at most 1.15),
// the median over rounds that time both sides alternately in one run.
#include "engine/chartring.h"
#include "engine/ephemeris.h"
#include "engine/timetext.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <swephexp.h>

#include <cstdio>
#include <iterator>

#include "alternating.h"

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

// The library calls of one ring computation, made directly, as the engine makes
// them: for the positions and again for the declinations the date split and the
// Julian day; one Placidus house call (the MC, the Ascendant and the Vertex),
// nineteen longitudes with speed and nineteen equatorial positions.
const int kBareBodies[] = {0, 1, 11, 2, 3, 4, 5, 6, 7, 8, 9, 40, 41, 42, 43, 44, 45, 46, 47};
constexpr int kBareCalls = 1 + 2 * int(std::size(kBareBodies));

double BareJulianDay(int minute) {
    int y, m, d;
    double ignored;
    swe_revjul(2415018.5 + PickerSerial(QDate(2024, 3, 15)), SE_GREG_CAL, &y, &m, &d, &ignored);
    return swe_julday(y, m, d, 3 + minute / 60.0 + 30 / 3600.0, SE_GREG_CAL);
}

void BareLibraryCalls(int minute) {
    double xx[6], cusps[13], ascmc[10];
    char err[AS_MAXCH];
    const double jd = BareJulianDay(minute);
    swe_houses(jd, 13.75, 100.5167, 'P', cusps, ascmc);
    for (int b : kBareBodies) swe_calc_ut(jd, b, SEFLG_SWIEPH | SEFLG_TRUEPOS | SEFLG_SPEED, xx, err);
    const double jdDeclinations = BareJulianDay(minute);
    for (int b : kBareBodies) swe_calc_ut(jdDeclinations, b, SEFLG_EQUATORIAL, xx, err);
    benchmark::DoNotOptimize(xx[0]);
    benchmark::DoNotOptimize(cusps[1]);
}

void BM_BareLibraryCalls(benchmark::State& st) {
    int minute = 0;
    for (auto _ : st) {
        minute = (minute + 1) % 60;
        BareLibraryCalls(minute);
    }
}

BENCHMARK(BM_CalcChart)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_BareLibraryCalls)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);

    Ring probe;
    ResetEphemerisCallCount();
    CalcChart(probe.state, probe.view, 1);
    std::printf("library position/house calls per ring computation: %llu (bare loop: %d)\n",
                static_cast<unsigned long long>(EphemerisCallCount()), kBareCalls);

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
            for (int minute = 0; minute < kCalls; ++minute) BareLibraryCalls(minute);
        });
    std::printf("median per ring: CalcChart %.1f us, bare library calls %.1f us\n", r.medianA * 1e6,
                r.medianB * 1e6);
    std::printf("CalcChart / bare library calls: %.3f (median of alternating rounds; goal <= 1.15)\n",
                r.medianRatio);
    benchmark::Shutdown();
    return 0;
}
