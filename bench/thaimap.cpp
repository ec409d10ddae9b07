// The Thailand map's country picture (PicThaiMap(0), 348 x 636 pixels) offscreen:
// a mouse-move frame (the move handled, the cross-hair's old and new strips painted
// from the cached picture) against a full repaint of the picture, in one run with
// the two sides alternating (bench/alternating.h). Two full repaints are timed: the
// picture drawn afresh (outlines, seats, graticule: what the first paint costs and
// what every frame would cost without the cache) and the whole widget painted from
// the cache.
//
// Google Benchmark times each side alone (BM_MapMouseMove, BM_MapRepaintAfresh,
// BM_MapRepaintCached); then the alternating run prints both times in milliseconds
// and the ratios move / repaint. A move never draws the picture afresh (the cache is
// drawn once), so the move is set against the repaint from the cache, the cheapest
// whole frame: goal `move/cached` at most 0.75 of it; and the picture drawn afresh
// (the first paint) under 8.3 ms, half a 16.7 ms frame.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QWindow>
#include <cstdio>

#include "alternating.h"
#include "store/ui/thaimappicture.h"

namespace {

constexpr int kRounds = 41;
constexpr int kCalls = 20;

void Flush() { QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest); }

// Counts the paints and the pixels painted, so the run shows that each side paints
// what it claims to.
struct PaintCount : QObject {
    long paints = 0, pixels = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) {
            ++paints;
            for (const QRect& r : static_cast<QPaintEvent*>(e)->region()) pixels += long(r.width()) * r.height();
        }
        return false;
    }
};

storeui::MapPicture* g_picture = nullptr;
int g_step = 0;

// One mouse move across the picture, never twice at one place, with its strips painted.
void MoveOnce() {
    const QPointF at(20 + (g_step * 7) % 300, 20 + (g_step * 13) % 590);
    ++g_step;
    QMouseEvent e(QEvent::MouseMove, at, g_picture->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(g_picture, &e);
    Flush();
}

void BM_MapMouseMove(benchmark::State& st) {
    for (auto _ : st) MoveOnce();
}
BENCHMARK(BM_MapMouseMove)->Unit(benchmark::kMicrosecond);

void BM_MapRepaintAfresh(benchmark::State& st) {
    for (auto _ : st) {
        g_picture->DropCache();
        g_picture->repaint();
    }
}
BENCHMARK(BM_MapRepaintAfresh)->Unit(benchmark::kMillisecond);

void BM_MapRepaintCached(benchmark::State& st) {
    for (auto _ : st) g_picture->repaint();
}
BENCHMARK(BM_MapRepaintCached)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    storeui::MapPicture picture(0);
    picture.show();
    // The window exposed before anything is timed (the bench may pump events).
    QElapsedTimer wait;
    wait.start();
    while (!(picture.windowHandle() && picture.windowHandle()->isExposed()) && wait.elapsed() < 5000)
        QCoreApplication::processEvents();
    picture.repaint();
    Flush();
    g_picture = &picture;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("\n");

    PaintCount count;
    picture.installEventFilter(&count);

    const auto move = [&] {
        for (int i = 0; i < kCalls; ++i) MoveOnce();
    };
    const auto redrawn = [&] {
        for (int i = 0; i < kCalls; ++i) {
            picture.DropCache();
            picture.repaint();
        }
    };
    const auto cached = [&] {
        for (int i = 0; i < kCalls; ++i) picture.repaint();
    };

    count.paints = count.pixels = 0;
    move();
    const long movePaints = count.paints, movePixels = count.pixels;
    count.paints = count.pixels = 0;
    cached();
    const long fullPaints = count.paints, fullPixels = count.pixels;
    picture.removeEventFilter(&count);

    const bench::AlternatingResult a = bench::Alternate(kRounds, kCalls, move, redrawn);
    const bench::AlternatingResult b = bench::Alternate(kRounds, kCalls, move, cached);
    std::printf("Thailand map, country picture %dx%d px, medians of %d rounds of %d\n", picture.width(),
                picture.height(), kRounds, kCalls);
    std::printf("mouse-move frame (cross-hair only): %8.4f ms\n", a.medianA * 1e3);
    std::printf("full repaint, picture drawn afresh: %8.4f ms (goal < 8.3 ms)\n", a.medianB * 1e3);
    std::printf("full repaint from the cache:        %8.4f ms\n", b.medianB * 1e3);
    std::printf("move / repaint drawn afresh:        %8.4f\n", a.medianRatio);
    std::printf("move / repaint from the cache:      %8.4f (goal <= 0.75)\n", b.medianRatio);
    std::printf("check: %d moves painted %ld times, %ld pixels; %d repaints painted %ld times, %ld pixels\n", kCalls,
                movePaints, movePixels, kCalls, fullPaints, fullPixels);
    bench::GoalLine("move/cached", b.medianRatio, "<=", 0.75, 3);
    bench::GoalLine("first paint", a.medianB * 1e3, "<", 8.3, 3, " ms");
    return 0;
}
