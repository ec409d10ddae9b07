// The cost of computing one chart ring against the library calls it cannot avoid:
// the same positions, declinations and house calls made bare, without the tables,
// midpoint pass and captions around them. Prints the ratio (goal: at most 1.15).
#include "engine/chartring.h"
#include "engine/ephemeris.h"
#include "engine/timetext.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <swephexp.h>

#include <cstdio>
#include <map>
#include <string>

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

// The library calls of one ring computation, made directly.
void BM_BareLibraryCalls(benchmark::State& st) {
    static const int bodies[] = {0, 1, 11, 2, 3, 4, 5, 6, 7, 8, 9, 40, 41, 42, 43, 44, 45, 46, 47};
    int minute = 0;
    double xx[6], cusps[13], ascmc[10];
    char err[AS_MAXCH];
    for (auto _ : st) {
        minute = (minute + 1) % 60;
        const double jd = swe_julday(2024, 3, 15, 3 + minute / 60.0 + 30 / 3600.0, SE_GREG_CAL);
        swe_set_sid_mode(0, 0, 0);
        for (int b : bodies) swe_calc_ut(jd, b, SEFLG_SWIEPH | SEFLG_TRUEPOS | SEFLG_SPEED, xx, err);
        swe_houses(jd, 13.75, 100.5167, 'P', cusps, ascmc);
        for (int b : bodies) swe_calc_ut(jd, b, SEFLG_EQUATORIAL, xx, err);
        swe_houses(jd, 13.75, 100.5167, 'P', cusps, ascmc);
        swe_houses_ex(jd, 0, 13.75, 100.5167, 'P', cusps, ascmc);
        benchmark::DoNotOptimize(xx[0]);
        benchmark::DoNotOptimize(cusps[1]);
    }
}

BENCHMARK(BM_CalcChart);
BENCHMARK(BM_BareLibraryCalls);

class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> perIteration;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& run : runs)
            if (run.iterations > 0)
                perIteration[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);

    Ring probe;
    ResetEphemerisCallCount();
    CalcChart(probe.state, probe.view, 1);
    std::printf("library position/house calls per ring computation: %llu (bare loop: 41)\n",
                static_cast<unsigned long long>(EphemerisCallCount()));

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double chart = reporter.perIteration["BM_CalcChart"];
    const double bare = reporter.perIteration["BM_BareLibraryCalls"];
    if (bare > 0) std::printf("CalcChart / bare library calls: %.3f (goal <= 1.15)\n", chart / bare);
    benchmark::Shutdown();
    return 0;
}
