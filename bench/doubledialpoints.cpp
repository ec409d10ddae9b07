// The double dial's point layer at a picture of 1000 pixels, on the crowded chart of
// bench_doubledial (every ring pushes its glyphs apart and draws their legs):
//
//   drag-over  a glyph dragged over the picture, one mouse move: the dial position
//              under the mouse (DialPositionAt), DialDragOverRing, and the full
//              RefreshDial it asks for, with the point layer standing: picture
//              markers composed in all four families, the eighteen free-style points
//              and the nine user points (button 2) on formulas of every kind, and the
//              rings' glyph legs. Two dials:
//                arc       the transit-plus-arc glyph imgStarV4(Sun) on ring 12
//                          (options 0 3 5 14, then 10): each move sets the manual
//                          arc. The directed ring is not drawn while an arc ring
//                          shows, so its markers (imgStarUraV) stay hidden;
//                mirrored  the mirrored glyph imgStarV(Sun) on ring 2 (options 0 2 3
//                          5 14): each move turns the pointer; all four marker
//                          families are placed.
//              Each computed alone, and computed and painted offscreen by the dial's
//              own picture (dialsui::DoubleDialPicture) as the screen shows a move.
//   evaluator  the dial's EvalFormula over the evaluator's cases (terms of every ring
//              letter, every shape length, signs, degree values, the team texts, the
//              failures) against the formula engine's EvalFormulaTextQuiet on the
//              same texts and the same chart, alternating rounds in one run.
//   lines      key 6's DrawPictureLines over a point hit list of 10,000 rows on the
//              45-degree dial; alone, and with the redraw before it (the pointer a
//              degree on) and painted; and the finished picture painted again
//              unchanged, as an expose or a hover repaints it.
//
// Printed from one run: the drag-over as a fraction of a 60 Hz frame (16.7 ms; goal
// at most 0.25, painted), EvalFormula / EvalFormulaTextQuiet (median of the rounds'
// ratios; goal at most 1.2) and key 6 painted as a fraction of a frame (goal at most
// 1: the pointer a degree on, the redraw, the lines and the paint of their picture),
// with the lines computed alone beside it; each goal as a goal line.
#include "dials/doubledial.h"
#include "dials/doubledial_aspects.h"
#include "dials/doubledial_formula.h"
#include "dials/doubledial_markers.h"
#include "dials/doubledial_points.h"
#include "dials/doubledial_refresh.h"
#include "dials/doubledial_toolbar.h"
#include "dials/ui/doubledialpicture.h"
#include "engine/houses.h"
#include "formula/notation.h"
#include "shell/windownames.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <numbers>
#include <vector>

#include "crowdedchart.h"
#include "dialbench.h"
#include "hitrows.h"

namespace {

namespace dd = dials::doubledial;
using bench::kFrameMs;
constexpr int kSide = 1000;
constexpr int kHitRows = 10000;
constexpr char kTeamPlace[] = "13.75 100.5 7";   // Bangkok as a place text

// The evaluator's cases: every ring letter and code kind, each shape length, the
// sign marks, degree values, the nine team texts and the failures.
const char* const kFormulaTexts[] = {
    // Terms.
    "SUr", "SOr", "sot", "SUv", "SUd", "ARC", "MCC", "XXr", "SUq", "LAr", "LMv", "VXt", "pMC",
    // The progressed ring letter.
    "MCP/SUr", "ASp/SUr", "MOP/SUr", "MCP", "SUP/SUr",
    // Shapes of 7, 11, 12, 15 and 16 characters.
    "SOt/JUt", "SOr-JUt", "SOt+JUt", "SOt*JUt",
    "SUt+JUt-SUr", "SUt+JUt+MOr", "SUt/JUt-SUr", "SUt/JUt+MOr", "SUt-JUt-SUr", "SUt-JUt+SUr", "SUt*JUt-SUr",
    "NOr+CUr-LAr", "SUt/JUt//SUr", "SUt/JUt/SUr",
    "SUt/JUt+MOr-SAr", "SUt+JUt-MOt+SUr", "SUt+JUt+MOt-SUr", "SUt+JUt-MOt-SUr", "SUt-JUt-MOt-SUr",
    "SUt-JUt-MOt+SUr", "SUt+JUt+MOt+SUr", "SUt+JUt-MOr/SAr", "SUt/JUt/MOr/SUr", "SUt*JUt*MOr*SUr",
    "SUt/JUt//MOr/SUr", "SUt+JUt//MOr-SUr", "SUt-JUt//MOr+SUr", "SUt*JUt//MOr*SUr",
    // Sign marks.
    "-SOt/JUt", "(SOt/JUt)", "-(SOt/JUt)", "--SOt/JUt", "-XXr",
    // Degree values.
    "15", "15.30", "15 30", "15:30:45", "-15", "400", "1234:5", "", "1x",
    // The team texts, and one in the wrong case.
    "SOt/LAt//NOr+CUr-LAteam", "SOt/LAt//NOr+CUr-LAt", "SOt/LAt//NOr+CUr-LAr", "MOt/LAt//NOr+CUr-LAr",
    "MCt/LAt//NOr+CUr-LAr", "SOt/LAr//NOr+CUr-LAr", "SOt/LAt//NOt+CUt-LAt", "SOt/LAt//NOt+CUt-LAteam",
    "NOr+CUr-LAteam", "sot/lat//nor+cur-lar",
    // Lengths as typed.
    " SOt/JUt", "SOt/JUt ",
};

// The free-style boxes (red 0..8, blue 9..17) and the options' user points: every
// kind of text the points take.
const std::array<QString, 9> kRedTexts = {
    "SOt/JUt", "SOr+MOr-JUr", "MCr/ASr", "SUt/JUt//MOr", "SUr/MOr+JUr-SAr",
    "SUt/JUt/MOr/SUr", "LA 13.75 100.5 7", "[SOr]+[MOr]", "15.30",
};
const std::array<QString, 9> kBlueTexts = {
    "ARC", "MCP/SUr", "-SOt/JUt", "NOr+CUr-LAr", "SOt/LAt//NOr+CUr-LAteam",
    "VEt-MAr", "SUv/MOv", "LM 13.75 100.5 7", "[SOt/JUt]-[MOr]+[SAr]",
};
const char* const kUserTexts[9] = {
    "SOt/JUt", "12.30", "LMr", "SOr+MOr-JUr", "MOt/LAt//NOr+CUr-LAr",
    "-SOr/MOr", "SOt/JUt//MAt/SAt", "[SOr]+[MOr]", "MCP/SUr",
};

// The main window's side of the formulas: the team place and its reader.
struct MainFormulas {
    formula::FormulaState state;
    formula::FormulaView view;
    formula::FormulaServices services;
    explicit MainFormulas(const engine::ChartState& chart) {
        state.DialToolFormulaText = QString::fromLatin1(kTeamPlace);
        for (int i = 0; i < dd::kUserPoints; ++i) {
            state.UserPointFormulas[size_t(i)] = QString::fromLatin1(kUserTexts[i]);
            state.UserPointRings[size_t(i)] = int16_t(i % 3);
        }
        services.LocalPointFromText = [&chart](int kind, const QString& place) {
            QString text = place;
            return engine::CalcLocalPointFromText(chart, kind, text, [] { return QStringLiteral("Error"); });
        };
    }
};

// What a composition asks of the window: nothing offscreen.
class NoSteps : public dd::MarkerSteps {
public:
    void RefreshDial() override {}
    void SetPointBox(int, const QString&) override {}
    void SendPointToMain() override {}
    dd::Angle MainArc() const override { return 0; }
    std::optional<std::array<int, 2>> TakePendingPair(dd::PendingPress) override { return std::nullopt; }
    void ClearGlyphHighlights() override {}
    void MarkGlyph(int, int, bool) override {}
    void PinFreestyle(int, dd::Angle, int) override {}
    void ShowManualMarker(int, dd::Angle, const QString&) override {}
};

// A glyph dragged over the picture: its array, the options ticked in order.
struct DragCase {
    const char* name;
    const char* array;
    std::vector<int> options;
};
const DragCase kDragCases[] = {
    {"drag-over, arc glyph", "imgStarV4", {0, 3, 5, 14, 10}},
    {"drag-over, mirrored glyph", "imgStarV", {0, 2, 3, 5, 14}},
};

// Instance 1 of the dial on the crowded chart, 1000 pixels, the options ticked, the
// point layer standing (when asked), redrawn once.
struct PointDial {
    bench::CrowdedChart c;
    MainFormulas main{c.chart};
    dials::DialSource src;
    dd::DoubleDialRecord d;

    PointDial(const std::vector<int>& options, bool points) {
        src.chart = &c.chart;
        src.view = &c.view;
        src.formulas = &main.state;
        src.services = &main.services;
        dd::OpenDoubleDial(d);
        d.InstanceDigit = QStringLiteral("1");
        d.fit.DialSide = kSide;
        for (int i : options) d.CheckCircle[size_t(i)] = true;
        dd::SetDialColours(d);
        dd::LayoutDialRings(d);
        d.DialReady = true;
        Refresh();
        if (points) StandPoints();
    }

    void Refresh() { dd::RefreshDial(d, c.chart, c.view); }

    // The user points shown (button 2), both free-style halves loaded, markers 0 and
    // 1 of each family composed (Sun/Moon and Sun+Moon-Jupiter, Mars/Venus and
    // Mars+Venus-Saturn, ...), then the redraw that shows them.
    void StandPoints() {
        dd::TakeUserPointFormulas(d, main.state);
        d.UserPointsShown = true;
        for (dials::DialLabel& glyph : d.imgStarO) glyph.visible = true;
        const dd::PointEval eval = dd::DialPointEval(d, src);
        dd::LoadFormulaSet(d, eval, kRedTexts, 0);
        dd::LoadFormulaSet(d, eval, kBlueTexts, 9);
        NoSteps steps;
        for (int f = 0; f < dd::kMarkerFamilyCount; ++f)
            dd::RebuildMarkers(d, steps, 1, engine::SU + 2 * f, engine::MO + 2 * f, engine::JU + f, f);
        Refresh();
    }

    // What the picture shows of the point layer after the last redraw.
    int ShownMarkers() const {
        int n = 0;
        for (const dials::RingMarkers& m : d.markers)
            n += int(std::count_if(m.imgStarUra.begin(), m.imgStarUra.end(), [](const auto& l) { return l.visible; }));
        return n;
    }
    template <size_t N>
    static int Shown(const std::array<dials::DialLabel, N>& labels) {
        return int(std::count_if(labels.begin(), labels.end(), [](const auto& l) { return l.visible; }));
    }
};

// One drag: the mouse goes round a circle of 300 pixels about the centre a degree a
// move, the dragged glyph following it.
class Drag {
public:
    explicit Drag(const DragCase& c) : dial_(c.options, true), picture_(dial_.d) {
        source_.window = QString(shell::windows::frmDoubleDial);
        source_.control = QString::fromLatin1(c.array);
        source_.index = engine::SU;
        source_.instance = 1;
        picture_.setUnits(kSide);
        picture_.Render(kSide);   // the first paint fills the glyph caches
    }
    // One move, computed; false when the drag asked for no redraw.
    bool Move() {
        step_ = (step_ + 1) % 360;
        const double t = step_ * std::numbers::pi / 180;
        const double x = kSide / 2.0 + 300 * std::cos(t), y = kSide / 2.0 - 300 * std::sin(t);
        const dd::DropRoute r = dd::DialDragOverRing(dial_.d, source_, dd::DialPositionAt(dial_.d, x, y));
        if (r.action != dd::DropAction::Redrawn) return false;
        dial_.Refresh();
        benchmark::DoNotOptimize(dial_.d.canvas.ops.size());
        return true;
    }
    // One move, painted as the screen shows it.
    void MovePainted() {
        Move();
        picture_.update();
        const QImage image = picture_.Render(kSide);
        benchmark::DoNotOptimize(image.constBits());
    }
    const PointDial& dial() const { return dial_; }

private:
    PointDial dial_;
    dialsui::DoubleDialPicture picture_;
    shell::ControlPayload source_;
    int step_ = 0;
};

// The evaluator's cases through the dial's EvalFormula and the engine's quiet
// evaluator, on the same chart (the dial unlocked: its rows are the main rings).
class Evaluators {
public:
    Evaluators() : dial_({0}, false), env_{dial_.c.chart, state_, view_, dial_.main.services} {
        state_.DialToolFormulaText = QString::fromLatin1(kTeamPlace);
        for (const char* t : kFormulaTexts) texts_.push_back(QString::fromUtf8(t));
    }
    int64_t Dial() {
        int64_t sum = 0;
        for (const QString& t : texts_) sum += dd::EvalFormula(dial_.d, dial_.src, t);
        return sum;
    }
    int64_t Quiet() {
        int64_t sum = 0;
        for (const QString& t : texts_) sum += formula::EvalFormulaTextQuiet(env_, t);
        return sum;
    }
    size_t count() const { return texts_.size(); }

private:
    PointDial dial_;
    formula::FormulaState state_;
    formula::FormulaView view_;
    formula::FormulaEnv env_;
    std::vector<QString> texts_;
};

// Key 6 on the 45-degree dial: the redraw, then the hit list's picture lines.
class Lines {
public:
    Lines() : dial_({0, 3, 14}, true), rows_(bench::BusyHitRows(kHitRows)), picture_(dial_.d) {
        picture_.setUnits(kSide);
        picture_.Render(kSide);
        dial_.Refresh();
        redrawn_ = dial_.d.canvas.ops.size();
    }
    // The lines alone, on the drawing of the last redraw.
    size_t LinesOnly() {
        dial_.d.canvas.ops.resize(redrawn_);
        dd::DrawPictureLines(dial_.d, dial_.c.view, rows_);
        return dial_.d.canvas.ops.size() - redrawn_;
    }
    // Key 6 as the window runs it, painted, the pointer a degree further first (the
    // dial has moved since the last paint: the lines are painted anew). Kept out of
    // line, so that a profiler can collect it alone (valgrind --tool=callgrind
    // --toggle-collect='*Key6Painted*' with --benchmark_filter=Key6Painted).
    Q_NEVER_INLINE void Key6Painted() {
        step_ = (step_ + 1) % 360;
        dial_.d.PointerSeconds = step_ * 3600;
        dial_.d.PointerDegrees = step_;
        dial_.Refresh();
        redrawn_ = dial_.d.canvas.ops.size();
        dd::DrawPictureLines(dial_.d, dial_.c.view, rows_);
        Paint();
    }
    // The picture painted again with its drawing unchanged (an expose, a hover).
    void Paint() {
        picture_.update();
        const QImage image = picture_.Render(kSide);
        benchmark::DoNotOptimize(image.constBits());
    }

private:
    PointDial dial_;
    std::vector<wheel::DialHitRow> rows_;
    dialsui::DoubleDialPicture picture_;
    size_t redrawn_ = 0;
    int step_ = 0;
};

void BM_DragOver(benchmark::State& st) {
    Drag drag(kDragCases[st.range(0)]);
    for (auto _ : st) drag.Move();
}
BENCHMARK(BM_DragOver)->DenseRange(0, 1)->Unit(benchmark::kMicrosecond);

void BM_DragOverPainted(benchmark::State& st) {
    Drag drag(kDragCases[st.range(0)]);
    for (auto _ : st) drag.MovePainted();
}
BENCHMARK(BM_DragOverPainted)->DenseRange(0, 1)->Unit(benchmark::kMicrosecond);

template <int64_t (Evaluators::*side)()>
void BM_Evaluator(benchmark::State& st) {
    Evaluators e;
    for (auto _ : st) benchmark::DoNotOptimize((e.*side)());
    st.SetItemsProcessed(int64_t(st.iterations()) * int64_t(e.count()));
}
BENCHMARK_TEMPLATE(BM_Evaluator, &Evaluators::Dial)->Name("EvalFormula/dial");
BENCHMARK_TEMPLATE(BM_Evaluator, &Evaluators::Quiet)->Name("EvalFormulaTextQuiet/engine");

void BM_PictureLines(benchmark::State& st) {
    Lines lines;
    for (auto _ : st) benchmark::DoNotOptimize(lines.LinesOnly());
}
BENCHMARK(BM_PictureLines)->Unit(benchmark::kMicrosecond);

void BM_Key6Painted(benchmark::State& st) {
    Lines lines;
    for (auto _ : st) lines.Key6Painted();
}
BENCHMARK(BM_Key6Painted)->Unit(benchmark::kMicrosecond);

// Median milliseconds of `runs` calls.
double MedianMs(int runs, const std::function<void()>& once) {
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        const auto t0 = bench::Clock::now();
        once();
        ms.push_back(std::chrono::duration<double, std::milli>(bench::Clock::now() - t0).count());
    }
    return bench::Median(ms);
}

}  // namespace

int main(int argc, char** argv) {
    const bench::DialBenchProgram program(argc, argv);
    constexpr int kRuns = 41;

    std::printf("\nthe double dial's point layer at %d px, crowded chart; medians of %d as a fraction of a %.1f ms frame\n",
                kSide, kRuns, kFrameMs);
    std::printf("%-28s %8s %8s %6s %6s %10s %10s %6s\n", "", "ops", "markers", "free", "user", "computed", "+ painted",
                "goal");
    double worstDrag = 0;
    for (const DragCase& c : kDragCases) {
        Drag drag(c);
        if (!drag.Move()) std::printf("(%s: the drag asked for no redraw)\n", c.name);
        const double computed = MedianMs(kRuns, [&] { drag.Move(); });
        const double painted = MedianMs(kRuns, [&] { drag.MovePainted(); });
        const dd::DoubleDialRecord& d = drag.dial().d;
        std::printf("%-28s %8zu %8d %6d %6d %10.4f %10.4f %6.2f%s\n", c.name, d.canvas.ops.size(),
                    drag.dial().ShownMarkers(), PointDial::Shown(d.imgStarFreestyle), PointDial::Shown(d.imgStarO),
                    computed / kFrameMs, painted / kFrameMs, 0.25, painted / kFrameMs > 0.25 ? "  over" : "");
        worstDrag = std::max(worstDrag, painted / kFrameMs);
    }

    Lines lines;
    size_t lineOps = 0;
    const double linesMs = MedianMs(kRuns, [&] { lineOps = lines.LinesOnly(); });
    const double key6Ms = MedianMs(kRuns, [&] { lines.Key6Painted(); });
    const double repaintMs = MedianMs(kRuns, [&] { lines.Paint(); });
    std::printf("%-28s %8zu %8s %6s %6s %10.4f %10.4f %6.2f%s\n", "key 6 lines, 10000 rows", lineOps, "", "", "",
                linesMs / kFrameMs, key6Ms / kFrameMs, 1.0, key6Ms / kFrameMs > 1 ? "  over" : "");
    std::printf("%-28s %8s %8s %6s %6s %10s %10.4f\n", "key 6 picture repainted", "", "", "", "", "",
                repaintMs / kFrameMs);
    std::printf("(key 6: computed = DrawPictureLines alone; + painted = the pointer a degree on, the redraw, the\n"
                " lines and the paint, the goal's measure; repainted = the same picture painted again unchanged)\n");

    constexpr int kRounds = 21, kPasses = 200;
    Evaluators e;
    int64_t sink = 0;
    const bench::AlternatingResult eval = bench::Alternate(
        kRounds, kPasses, [&] { for (int i = 0; i < kPasses; ++i) sink += e.Dial(); },
        [&] { for (int i = 0; i < kPasses; ++i) sink += e.Quiet(); });
    benchmark::DoNotOptimize(sink);
    const double perText = 1e6 / double(e.count());
    std::printf("\nthe evaluator's %zu texts, medians of %d alternating rounds of %d passes\n", e.count(), kRounds,
                kPasses);
    std::printf("%-28s %14s %14s %10s\n", "", "dial us/text", "engine us/text", "ratio");
    std::printf("%-28s %14.3f %14.3f %10.2f\n", "EvalFormula / Quiet", eval.medianA * perText, eval.medianB * perText,
                eval.medianRatio);

    std::printf("\nworst: drag-over %.4f of a frame (goal <= 0.25), EvalFormula %.2fx the engine's (goal <= 1.2), "
                "key 6 painted %.4f of a frame (goal <= 1)\n",
                worstDrag, eval.medianRatio, key6Ms / kFrameMs);
    bench::GoalLine("drag-over", worstDrag, "<=", 0.25, 4);
    bench::GoalLine("EvalFormula/quiet", eval.medianRatio, "<=", 1.2);
    bench::GoalLine("key 6 painted", key6Ms / kFrameMs, "<=", 1.0, 4);
    return 0;
}
