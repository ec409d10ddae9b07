// The point layer of a harmonic dial at a picture of 1000 pixels, on a real chart
// (Bangkok, radix and transit from the ephemeris, the directed rings moved by a
// 30-degree arc), each workload computed and then painted offscreen through the
// dial's own picture (dialsui::DialPicture, labels measured, glyphs in the symbol
// font, the picture's paint caches as the screen uses them):
//
//  - key 4's ring aspects: the 360-degree dial redrawn, its scale labels hidden and
//    the chords of every pair of the 23 factors in hard and zodiacal aspect drawn
//    (RingAspectMode 2), for the radix with itself (rings R, v1, T) and for the
//    transit against the radix (rings R, T, with the transit's true places marked);
//  - key 6's lines: the 90-degree dial redrawn as the plain frame with the lines and
//    circles of a point hit list of 10,000 rows;
//  - a marker composition: a picture A+B-C composed on the radix ring of the
//    90-degree dial as a drop of the main window's marker composes it (the midpoint
//    selected and handed back, then the picture), and the redraw that shows it.
//
// Each painted run turns the pointer a degree first, as a turn redraws the dial.
// Printed: the median of each as a fraction of a 60 Hz frame (16.7 ms), computed and
// computed + painted, from one run (goal: at most 0.25; the lines at most 1), and a
// goal line for each painted figure (key 4's worst pair).
#include "dials/dialmodes.h"
#include "dials/dialactions.h"
#include "dials/dialkeys.h"
#include "dials/geometry.h"
#include "dials/markers.h"
#include "dials/refresh.h"

#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "dialbench.h"
#include "hitrows.h"

namespace {

using bench::kFrameMs;
using bench::Medians;
constexpr int kSide = 1000;
constexpr int kHitRows = 10000;

// The dial benchmarks' chart with a busy point hit list.
struct BenchChart : bench::DialChart {
    std::vector<wheel::DialHitRow> rows;

    BenchChart() : rows(bench::BusyHitRows(kHitRows)) { src.hitRows = [this] { return rows; }; }
};

// The window's side of a pick: nothing to do offscreen.
class NoWindow : public dials::DialActions {
public:
    void SendPick(const dials::DialPick&) override {}
    void CaptureDial() override {}
    void ShowAspectPanel() override {}
    void SetRepeatTimer(bool) override {}
    void HideMainManualGlyph() override {}
    void SetStayOnTop(bool) override {}
    void EditFreestyle(int) override {}
};

// Key 4 on a mask: the 360-degree dial redrawn on the rings of the mask, its scale
// and zodiac labels hidden, the chords of the ring pair the mask chooses (and, for
// the transit against the radix, the marks of the transit's true places).
struct RingAspectCase {
    const char* name;
    const char* mask;
    std::array<bool, dials::kDialRings> rings;
};
const RingAspectCase kRingAspectCases[] = {
    {"key 4, R with R", "0111", {false, true, true, true}},
    {"key 4, T with R", "0101", {false, true, false, true}},
};

void PrepareRingAspects(dials::HarmonicDialState& s, const dials::DialSource& src, const RingAspectCase& c) {
    dials::OpenHarmonicDial(s, src);
    s.DialSide = kSide;
    s.LastFactor = 22;
    dials::SelectDialMode(s, src, 0, QString());
    s.CheckCircle = c.rings;
    s.RingMask = QString::fromLatin1(c.mask);
    dials::ComputeDialGeometry(s);
}

// Key 4 pressed with the ring aspects one step before "hard and zodiacal", as the
// layout replays it.
void RingAspectsOnce(dials::HarmonicDialState& s, const dials::DialSource& src, dials::DialActions& act) {
    s.RingAspectMode = 1;
    dials::DialKeyDown(s, src, act, '4', 0);
}

// The 90-degree dial of key 6 and of the marker composition.
void PrepareDial90(dials::HarmonicDialState& s, const dials::DialSource& src) {
    dials::OpenHarmonicDial(s, src);
    s.DialSide = kSide;
    dials::SelectDialMode(s, src, dials::kModeDefault, QString());
    dials::ComputeDialGeometry(s);
}

// Key 6: the plain frame with the list's lines of 90 degrees and up and its circles.
void LinesOnce(dials::HarmonicDialState& s, const dials::DialSource& src, dials::DialActions& act) {
    dials::DialKeyDown(s, src, act, '6', 0);
}

// Sun/Moon, then Sun+Moon-Jupiter on the radix ring, alternating with Mars/Venus and
// Mars+Venus-Saturn so that every composition moves the markers and the pointer; a
// composition on the radix ring sets the pointer and the markers, and the redraw
// that follows shows them.
void MarkerOnce(dials::HarmonicDialState& s, const dials::DialSource& src, dials::DialActions& act, int round) {
    if (round % 2 == 0) dials::ReplayMainMarker(s, src, act, 0, 1, engine::SU, engine::MO, engine::JU);
    else dials::ReplayMainMarker(s, src, act, 0, 1, engine::MA, engine::VE, engine::SA);
    dials::RefreshDial(s, src);
}

void BM_RingAspects(benchmark::State& st) {
    BenchChart c;
    dials::HarmonicDialState s;
    NoWindow act;
    PrepareRingAspects(s, c.src, kRingAspectCases[st.range(0)]);
    for (auto _ : st) {
        RingAspectsOnce(s, c.src, act);
        benchmark::DoNotOptimize(s.canvas.ops.size());
    }
}
BENCHMARK(BM_RingAspects)->DenseRange(0, 1)->Unit(benchmark::kMicrosecond);

void BM_AspectLines(benchmark::State& st) {
    BenchChart c;
    dials::HarmonicDialState s;
    NoWindow act;
    PrepareDial90(s, c.src);
    for (auto _ : st) {
        LinesOnce(s, c.src, act);
        benchmark::DoNotOptimize(s.canvas.ops.size());
    }
}
BENCHMARK(BM_AspectLines)->Unit(benchmark::kMicrosecond);

void BM_MarkerComposition(benchmark::State& st) {
    BenchChart c;
    dials::HarmonicDialState s;
    NoWindow act;
    PrepareDial90(s, c.src);
    int round = 0;
    for (auto _ : st) {
        MarkerOnce(s, c.src, act, round++);
        benchmark::DoNotOptimize(s.canvas.ops.size());
    }
}
BENCHMARK(BM_MarkerComposition)->Unit(benchmark::kMicrosecond);

// The medians of a workload at the picture side of this bench.
Medians MedianMs(dials::HarmonicDialState& s, const std::function<void()>& once) {
    return bench::MedianMs(s, kSide, once);
}

}  // namespace

int main(int argc, char** argv) {
    const bench::DialBenchProgram program(argc, argv);

    std::printf("\nthe point layer at %d px, median of 41, as a fraction of a %.1f ms frame\n", kSide, kFrameMs);
    std::printf("%-28s %8s %10s %10s %6s\n", "", "ops", "computed", "+ painted", "goal");
    double worst = 0;
    std::vector<std::pair<std::string, double>> goals;   // name, the painted fraction's worst / its goal
    const auto report = [&](const char* name, const Medians& m, double goal) {
        const double f = m.paint / kFrameMs;
        std::printf("%-28s %8zu %10.4f %10.4f %6.2f%s\n", name, m.ops, m.compute / kFrameMs, f, goal,
                    f > goal ? "  over" : "");
        worst = std::max(worst, f / goal);
        goals.emplace_back(name, f);
    };
    for (const RingAspectCase& rc : kRingAspectCases) {
        BenchChart c;
        dials::HarmonicDialState s;
        NoWindow act;
        PrepareRingAspects(s, c.src, rc);
        report(rc.name, MedianMs(s, [&] { RingAspectsOnce(s, c.src, act); }), 0.25);
    }
    {
        BenchChart c;
        dials::HarmonicDialState s;
        NoWindow act;
        PrepareDial90(s, c.src);
        if (!dials::ChartsMatchMain(s, c.src)) std::printf("(the dial does not show the main charts: no lines)\n");
        report("key 6, 10000 hit-list rows", MedianMs(s, [&] { LinesOnce(s, c.src, act); }), 1.0);
    }
    {
        BenchChart c;
        dials::HarmonicDialState s;
        NoWindow act;
        PrepareDial90(s, c.src);
        int round = 0;
        report("marker composition, R", MedianMs(s, [&] { MarkerOnce(s, c.src, act, round++); }), 0.25);
    }
    std::printf("worst against its goal: %.2f (at most 1)\n", worst);
    double key4 = 0;
    for (const auto& [name, f] : goals)
        if (name.rfind("key 4", 0) == 0) key4 = std::max(key4, f);
    bench::GoalLine("harmonic key 4 painted", key4, "<=", 0.25, 4);
    bench::GoalLine("harmonic key 6 painted", goals[2].second, "<=", 1.0, 4);
    bench::GoalLine("harmonic marker composition", goals[3].second, "<=", 0.25, 4);
    return 0;
}
