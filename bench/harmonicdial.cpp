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
// sides, computed and computed + painted, from one run, and the worst of them as a
// goal line (at most 0.25).
#include "dials/dialmodes.h"
#include "dials/geometry.h"
#include "dials/refresh.h"

#include <algorithm>
#include <cstdio>

#include "dialbench.h"

namespace {

using bench::kFrameMs;
using BenchChart = bench::DialChart;
constexpr int kSides[] = {748, 1000};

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

// Medians of the redraws of one prepared dial: computed only, or computed and
// painted with the pointer a degree further each time.
bench::Medians MedianRedrawMs(int side, int mode) {
    BenchChart c;
    dials::HarmonicDialState s;
    PrepareDial(s, c.src, side, mode);
    return bench::MedianMs(s, side, [&] { dials::RefreshDial(s, c.src); });
}

}  // namespace

int main(int argc, char** argv) {
    const bench::DialBenchProgram program(argc, argv);

    std::printf("\nfull redraw, four rings, median of 41, as a fraction of a %.1f ms frame\n", kFrameMs);
    std::printf("%-16s %10s %10s %10s %10s\n", "", "748 px", "", "1000 px", "");
    std::printf("%-16s %10s %10s %10s %10s\n", "mode", "computed", "+ painted", "computed", "+ painted");
    double worst = 0;
    int worstMode = 0, worstSide = 0;
    for (int mode = 0; mode < dials::kDialModes; ++mode) {
        std::printf("%2d %s", mode, dials::HarmonicModeText(mode).leftJustified(13).toUtf8().constData());
        for (int side : kSides) {
            const bench::Medians m = MedianRedrawMs(side, mode);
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
    bench::GoalLine("harmonic full redraw", worst, "<=", 0.25, 4);
    return 0;
}
