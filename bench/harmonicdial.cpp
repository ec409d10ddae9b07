// One full redraw of a harmonic dial (RefreshDial) with its four rings ticked, in
// each of the 21 modes, at the standard picture of 748 pixels and at 1000 pixels:
// the positions folded, the glyphs spread and placed, scales, sectors, houses and
// the drawing list filled. The chart is a real one (Bangkok, radix and transit from
// the ephemeris, the directed rings moved by a 30-degree arc), so the Thai dial's
// ayanamsa and the house dials' cusps are computed as the program computes them.
//
// Then the same redraw painted: the pointer stepped a degree (so the scales and
// sectors move, as a turn of the pointer redraws them), RefreshDial, and the dial's
// own picture (dialsui::DialPicture, the labels measured and the glyphs in the
// symbol font) rendered offscreen into an image of the picture's side, through the
// picture's paint caches as the screen paints it.
//
// Printed: each mode's median as a fraction of a 60 Hz frame (16.7 ms) at both
// sides, computed and computed + painted, from one run, and the worst of them (goal:
// at most 0.25).
#include "dials/dialmodes.h"
#include "dials/geometry.h"
#include "dials/refresh.h"
#include "dials/ui/dialpicture.h"
#include "engine/aspects.h"
#include "engine/chartring.h"
#include "engine/nametables.h"
#include "shell/ui/fonts.h"

#include <QApplication>
#include <QImage>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "alternating.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kFrameMs = 1000.0 / 60.0;
constexpr int kSides[] = {748, 1000};

struct BenchChart {
    engine::ChartState chart;
    engine::ChartView view;
    dials::DialSource src;

    BenchChart() {
        engine::InitAspectTables(chart);
        view.PlaceTable = {engine::PlaceRow{},
                           engine::PlaceRow{QStringLiteral("13N45"), QStringLiteral("100E31"), 13.75,
                                            QStringLiteral("7"), 100.5167, QStringLiteral("Bangkok")}};
        view.cboPlace = {0, 0};
        view.cboPlaceText = {QStringLiteral("Bangkok"), QStringLiteral("Bangkok")};
        view.DTPicker = {engine::PickerSerial(QDate(1980, 5, 17)), engine::PickerSerial(QDate(2024, 3, 15))};
        view.txtTime[0] = QStringLiteral("6:30:00");
        view.txtTime[1] = QStringLiteral("10:20:30");
        view.chkTransNeptune = true;
        engine::CalcChart(chart, view, 0);
        engine::CalcChart(chart, view, 1);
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

// A dial opened on the chart, its picture of the given side, in the mode, with its
// four rings ticked (the arc dials then show what they show of them).
void PrepareDial(dials::HarmonicDialState& s, const dials::DialSource& src, int side, int mode) {
    dials::OpenHarmonicDial(s, src);
    s.DialSide = side;
    dials::SelectDialMode(s, src, mode, QStringLiteral("30:00"));
    s.CheckCircle = {true, true, true, true};
    s.RingMask = dials::RingMaskOf(s);
    dials::ComputeDialGeometry(s);
    dials::RefreshDial(s, src);
}

void BM_RefreshDial(benchmark::State& st) {
    BenchChart c;
    dials::HarmonicDialState s;
    PrepareDial(s, c.src, int(st.range(0)), int(st.range(1)));
    for (auto _ : st) {
        dials::RefreshDial(s, c.src);
        benchmark::DoNotOptimize(s.canvas.ops.size());
    }
}
BENCHMARK(BM_RefreshDial)
    ->ArgsProduct({{748, 1000}, benchmark::CreateDenseRange(0, dials::kDialModes - 1, 1)})
    ->Unit(benchmark::kMicrosecond);

// Median of a number of redraws of one prepared dial, in milliseconds: computed
// only, or computed and painted with the pointer a degree further each time.
struct Medians {
    double compute = 0, paint = 0;
};
Medians MedianRedrawMs(int side, int mode) {
    constexpr int kRuns = 41;
    BenchChart c;
    dials::HarmonicDialState s;
    PrepareDial(s, c.src, side, mode);
    std::vector<double> compute, paint;
    for (int i = 0; i < kRuns; ++i) {
        const auto t0 = Clock::now();
        dials::RefreshDial(s, c.src);
        compute.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        benchmark::DoNotOptimize(s.canvas.ops.size());
    }
    dialsui::DialPicture picture(s);
    picture.Render(side);   // the first paint fills the glyph caches
    for (int i = 0; i < kRuns; ++i) {
        const auto t0 = Clock::now();
        s.PointerDegrees = double((i + 1) % 360);
        dials::RefreshDial(s, c.src);
        picture.update();
        const QImage image = picture.Render(side);
        paint.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        benchmark::DoNotOptimize(image.constBits());
    }
    return {bench::Median(compute), bench::Median(paint)};
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    shell::RegisterGlyphFonts();
    engine::FillNameTables(engine::MutableNames());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();

    std::printf("\nfull redraw, four rings, median of 41, as a fraction of a %.1f ms frame\n", kFrameMs);
    std::printf("%-16s %10s %10s %10s %10s\n", "", "748 px", "", "1000 px", "");
    std::printf("%-16s %10s %10s %10s %10s\n", "mode", "computed", "+ painted", "computed", "+ painted");
    double worst = 0;
    int worstMode = 0, worstSide = 0;
    for (int mode = 0; mode < dials::kDialModes; ++mode) {
        std::printf("%2d %s", mode, dials::HarmonicModeText(mode).leftJustified(13).toUtf8().constData());
        for (int side : kSides) {
            const Medians m = MedianRedrawMs(side, mode);
            const double f = m.paint / kFrameMs;
            std::printf(" %10.4f %10.4f", m.compute / kFrameMs, f);
            if (f > worst) {
                worst = f;
                worstMode = mode;
                worstSide = side;
            }
        }
        std::printf("\n");
    }
    std::printf("worst computed + painted: %.4f of a frame (mode %d, %d px; goal <= 0.25)\n", worst, worstMode,
                worstSide);
    benchmark::Shutdown();
    return 0;
}
