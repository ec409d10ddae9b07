#pragma once
// What the harmonic dial benchmarks share: the real chart they open the dial on
// (Bangkok, radix and transit from the ephemeris, the directed rings moved by a
// 30-degree arc), the medians of a workload computed and then painted offscreen
// through the dial's own picture, and the offscreen program around them.
#include "dials/refresh.h"
#include "dials/ui/dialpicture.h"
#include "engine/aspects.h"
#include "engine/chartring.h"
#include "engine/nametables.h"
#include "shell/ui/fonts.h"

#include <QApplication>
#include <QImage>
#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <vector>

#include "alternating.h"
#include "benchchart.h"

namespace bench {

using Clock = std::chrono::steady_clock;
constexpr double kFrameMs = 1000.0 / 60.0;

struct DialChart {
    engine::ChartState chart;
    engine::ChartView view;
    dials::DialSource src;

    DialChart() {
        CalcBangkokCharts(chart, view);
        const engine::Angle arc = 30 * 3600;
        for (int f = 1; f < engine::kFactorCount; ++f) {
            chart.ChartPositions[2][f] = (chart.ChartPositions[0][f] + arc) % engine::kFullCircle;
            chart.ChartPositions[3][f] = (chart.ChartPositions[0][f] + engine::kFullCircle - arc) % engine::kFullCircle;
        }
        chart.ChartPositions[2][0] = arc;
        view.imgStarT.fill(true);
        view.lblShow[0] = QStringLiteral("Radix");
        view.lblShow[1] = QStringLiteral("Transit");
        src.chart = &chart;
        src.view = &view;
        src.pickerDates = view.DTPicker;
        src.timeTexts = {view.txtTime[0], view.txtTime[1]};
    }
};

// Medians in milliseconds of one workload on its prepared dial, 41 runs each:
// computed only, and computed and painted at the picture's side with the pointer a
// degree further each time; and the drawing list's length after the computed runs.
struct Medians {
    double compute = 0, paint = 0;
    size_t ops = 0;
};
inline Medians MedianMs(dials::HarmonicDialState& s, int side, const std::function<void()>& once) {
    constexpr int kRuns = 41;
    std::vector<double> compute, paint;
    for (int i = 0; i < kRuns; ++i) {
        const auto t0 = Clock::now();
        once();
        compute.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        benchmark::DoNotOptimize(s.canvas.ops.size());
    }
    const size_t ops = s.canvas.ops.size();
    dialsui::DialPicture picture(s);
    picture.Render(side);   // the first paint fills the glyph caches
    for (int i = 0; i < kRuns; ++i) {
        const auto t0 = Clock::now();
        s.PointerDegrees = double((i + 1) % 360);
        once();
        picture.update();
        const QImage image = picture.Render(side);
        paint.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        benchmark::DoNotOptimize(image.constBits());
    }
    return {Median(compute), Median(paint), ops};
}

// The program around the benchmarks, for main's lifetime: offscreen, the glyph fonts
// and the name tables loaded, the registered benchmarks run; shut down at the end.
class DialBenchProgram {
public:
    DialBenchProgram(int& argc, char** argv) : app_(Offscreen(argc), argv) {
        shell::RegisterGlyphFonts();
        engine::FillNameTables(engine::MutableNames());
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
    }
    ~DialBenchProgram() { benchmark::Shutdown(); }

private:
    static int& Offscreen(int& argc) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return argc;
    }
    QApplication app_;
};

}  // namespace bench
