// One full redraw of a chart ring of the main wheel, with the picture painted
// offscreen at 500 x 500 and at twice that. The transit slider and automatic
// stepping redraw on every step, so the figure to watch is the median time as a
// fraction of a 60 Hz frame (16.7 ms); the goal is at most 0.25.
#include "engine/aspects.h"
#include "engine/chartview.h"
#include "wheel/ui/chartpicture.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <chrono>
#include <benchmark/benchmark.h>

namespace {

constexpr double kFrameMs = 1000.0 / 60.0;

struct Fixture {
    engine::ChartState chart;
    engine::ChartView view;
    std::unique_ptr<wheel::ChartPicture> picture;
    Fixture() {
        engine::InitAspectTables(chart);
        view.PlaceTable = {engine::PlaceRow{},
                           engine::PlaceRow{QStringLiteral("13N45"), QStringLiteral("100E31"), 13.75,
                                            QStringLiteral("7"), 100.5167, QStringLiteral("Bangkok")}};
        for (int ring : {0, 1}) {
            view.cboPlace[size_t(ring)] = 0;
            view.cboPlaceText[size_t(ring)] = QStringLiteral("Bangkok");
            view.txtTime[size_t(ring)] = QStringLiteral("12:00:00");
        }
        view.DTPicker[0] = engine::PickerSerial(QDate(1985, 3, 21));
        view.DTPicker[1] = engine::PickerSerial(QDate(2024, 6, 15));
        view.imgStarR.fill(true);
        picture = std::make_unique<wheel::ChartPicture>(chart, view);
        picture->redraw().RedrawAllRings();
    }
};

void BM_RedrawTransitRing(benchmark::State& state) {
    Fixture f;
    const int side = int(state.range(0));
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    int day = 0;
    double totalMs = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        // A slider step: the next day of the transit chart.
        f.view.DTPicker[1] = engine::PickerSerial(QDate(2024, 6, 15)) + (day++ % 365);
        f.picture->redraw().RedrawChart(1);
        QPainter painter(&image);
        f.picture->PaintPicture(painter, side);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
        totalMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    // The share of one 60 Hz frame a step takes (median over the repetitions).
    state.counters["frame_fraction"] = benchmark::Counter(totalMs / kFrameMs, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_RedrawTransitRing)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond)
    ->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
