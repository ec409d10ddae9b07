// The double dial's redraws on a crowded chart, at the standard picture of 750 pixels
// and at 1000 pixels, with the rings of options 0, 2, 3, 5, 11, 12 and 14 shown (the
// chart disc, the directed rings, the dial ring, the other chart with its mirrored
// ring, the mirrored directed ring and the 360 ring: nine glyph rings of 22 glyphs).
// The chart is the Bangkok pair with its factors pressed together: the radix within
// six degrees, the transit within seven degrees on two opposite sides, so every ring
// pushes most of its glyphs apart.
//
//   full     the pointer a degree further, RefreshDial, and the dial's own picture
//            (dialsui::DoubleDialPicture) rendered offscreen into an image of its side
//            through its paint caches, as the screen paints a redraw;
//   painted  the finished drawing alone painted the same way: the picture shows in
//            turn two dials already redrawn a degree apart, so each paint meets a
//            changed drawing as the full redraw's paint does;
//   fast     the drag's redraw: LiveDialAngle a degree further, RedrawDialFast, painted.
//
//   opening  a dial opened afresh (record, layout, its first redraw) and a new
//            picture painted once, as the window shows it; then the first 30 frames
//            of a drag on the fast path (the steps above), each timed: the frames
//            the steady fast path leaves out, while the picture's paint caches and
//            layers are still being made.
//
// Printed from one run: full against painted (alternating rounds, median of the
// rounds' ratios; goal at most 2), and full and fast as fractions of a 60 Hz frame
// (16.7 ms; goals at most 0.25 and 0.1), the worst side of each as a goal line; and
// the mean of the first 30 fast frames after opening as a fraction of a frame
// (median over openings, the worst side; goal at most 0.1, the fast path's).
#include "dials/doubledial.h"
#include "dials/doubledial_refresh.h"
#include "dials/ui/doubledialpicture.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <utility>
#include <vector>

#include "crowdedchart.h"
#include "dialbench.h"

namespace {

namespace dd = dials::doubledial;
using bench::kFrameMs;
constexpr int kSides[] = {750, 1000};
constexpr int kOptions[] = {0, 2, 3, 5, 11, 12, 14};

using bench::CrowdedChart;

// A dial opened on the crowded chart with the options ticked, laid out for its side
// and redrawn once, the pointer at `pointer` degrees.
struct Dial {
    dd::DoubleDialRecord d;
    Dial(const CrowdedChart& c, int side, int pointer) {
        dd::OpenDoubleDial(d);
        d.fit.DialSide = side;
        for (int i : kOptions) d.CheckCircle[size_t(i)] = true;
        dd::SetDialColours(d);
        dd::LayoutDialRings(d);
        d.DialReady = true;
        Turn(pointer);
        dd::RefreshDial(d, c.chart, c.view);
    }
    void Turn(int degrees) {
        d.PointerSeconds = degrees * 3600;
        d.PointerDegrees = degrees;
    }
};

// The three workloads on one dial and its picture; each call is one redraw shown.
class Workloads {
public:
    Workloads(int side) : side_(side), dial_(chart_, side, 0), other_(chart_, side, 1), picture_(dial_.d) {
        picture_.setUnits(side);
        picture_.Render(side);   // the first paint fills the glyph caches
    }
    void Full() {
        dial_.Turn(step_ = (step_ + 1) % 360);
        dd::RefreshDial(dial_.d, chart_.chart, chart_.view);
        Show();
    }
    void Painted() {
        std::swap(dial_.d, other_.d);
        Show();
    }
    void Fast() {
        dial_.d.LiveDialAngle = (step_ = (step_ + 1) % 360);
        dd::RedrawDialFast(dial_.d);
        Show();
    }
    void Computed() {
        dial_.Turn(step_ = (step_ + 1) % 360);
        dd::RefreshDial(dial_.d, chart_.chart, chart_.view);
        benchmark::DoNotOptimize(dial_.d.canvas.ops.size());
    }

private:
    void Show() {
        picture_.update();
        const QImage image = picture_.Render(side_);
        benchmark::DoNotOptimize(image.constBits());
    }
    int side_;
    int step_ = 0;
    CrowdedChart chart_;
    Dial dial_, other_;
    dialsui::DoubleDialPicture picture_;
};

// The first kFirstFrames fast frames after a dial opens: milliseconds each, and the
// opening paint's.
constexpr int kFirstFrames = 30;
struct Opening {
    double openPaintMs = 0;
    std::vector<double> frameMs;
};
Opening OpenAndDrag(const CrowdedChart& chart, int side) {
    using Clock = std::chrono::steady_clock;
    const auto ms = [](Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); };
    Opening out;
    Dial dial(chart, side, 0);
    dialsui::DoubleDialPicture picture(dial.d);
    picture.setUnits(side);
    auto t0 = Clock::now();
    benchmark::DoNotOptimize(picture.Render(side).constBits());
    out.openPaintMs = ms(t0);
    for (int i = 1; i <= kFirstFrames; ++i) {
        t0 = Clock::now();
        dial.d.LiveDialAngle = i;
        dd::RedrawDialFast(dial.d);
        picture.update();
        benchmark::DoNotOptimize(picture.Render(side).constBits());
        out.frameMs.push_back(ms(t0));
    }
    return out;
}

template <void (Workloads::*kind)()>
void BM_DoubleDial(benchmark::State& st) {
    Workloads w(int(st.range(0)));
    for (auto _ : st) (w.*kind)();
}
BENCHMARK_TEMPLATE(BM_DoubleDial, &Workloads::Computed)->Name("RefreshDial/computed")->Arg(750)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_DoubleDial, &Workloads::Full)->Name("RefreshDial/painted")->Arg(750)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_DoubleDial, &Workloads::Painted)->Name("DrawingAlone/painted")->Arg(750)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_DoubleDial, &Workloads::Fast)->Name("RedrawDialFast/painted")->Arg(750)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    const bench::DialBenchProgram program(argc, argv);

    constexpr int kRounds = 21, kCalls = 10;
    std::printf("\ndouble dial, options 0 2 3 5 11 12 14, crowded chart; medians of %d alternating rounds of %d\n",
                kRounds, kCalls);
    std::printf("%-8s %12s %12s %12s %14s %12s %12s\n", "side", "full ms", "painted ms", "full/painted", "full/frame",
                "fast ms", "fast/frame");
    double worstRatio = 0, worstFull = 0, worstFast = 0;
    for (int side : kSides) {
        auto w = std::make_unique<Workloads>(side);
        const bench::AlternatingResult full = bench::Alternate(
            kRounds, kCalls, [&] { for (int i = 0; i < kCalls; ++i) w->Full(); },
            [&] { for (int i = 0; i < kCalls; ++i) w->Painted(); });
        const bench::AlternatingResult fast = bench::Alternate(
            kRounds, kCalls, [&] { for (int i = 0; i < kCalls; ++i) w->Fast(); }, [] {});
        const double fullMs = full.medianA * 1000, paintedMs = full.medianB * 1000, fastMs = fast.medianA * 1000;
        std::printf("%-8d %12.3f %12.3f %12.2f %14.4f %12.3f %12.4f\n", side, fullMs, paintedMs, full.medianRatio,
                    fullMs / kFrameMs, fastMs, fastMs / kFrameMs);
        worstRatio = std::max(worstRatio, full.medianRatio);
        worstFull = std::max(worstFull, fullMs / kFrameMs);
        worstFast = std::max(worstFast, fastMs / kFrameMs);
    }
    std::printf("worst: full/painted %.2f (goal <= 2), full %.4f of a frame (goal <= 0.25), fast %.4f (goal <= 0.1)\n",
                worstRatio, worstFull, worstFast);

    // Openings: each a new dial and picture; medians over them.
    constexpr int kOpenings = 9;
    double worstOpening = 0;
    std::printf("\nthe first %d fast frames after a dial opens, medians of %d openings\n", kFirstFrames, kOpenings);
    std::printf("%-8s %14s %14s %14s %16s\n", "side", "open paint ms", "30 frames ms", "worst frame ms",
                "mean/frame");
    for (int side : kSides) {
        CrowdedChart chart;
        OpenAndDrag(chart, side);   // first-call costs of the process are no opening
        std::vector<double> open, total, worst;
        for (int k = 0; k < kOpenings; ++k) {
            const Opening o = OpenAndDrag(chart, side);
            double sum = 0, most = 0;
            for (double f : o.frameMs) sum += f, most = std::max(most, f);
            open.push_back(o.openPaintMs);
            total.push_back(sum);
            worst.push_back(most);
        }
        const double mean = bench::Median(total) / kFirstFrames;
        std::printf("%-8d %14.3f %14.3f %14.3f %16.4f\n", side, bench::Median(open), bench::Median(total),
                    bench::Median(worst), mean / kFrameMs);
        worstOpening = std::max(worstOpening, mean / kFrameMs);
    }
    bench::GoalLine("full/painted", worstRatio, "<=", 2.0);
    bench::GoalLine("full redraw", worstFull, "<=", 0.25, 4);
    bench::GoalLine("fast path", worstFast, "<=", 0.1, 4);
    bench::GoalLine("first 30 fast frames after opening", worstOpening, "<=", 0.1, 4);
    return 0;
}
