// Start-up: the time from starting the program to its ready point, measured over
// whole processes, warm (a data folder from an earlier start) and cold (an empty data
// folder: the databases are seeded first), against a minimal Qt Widgets program
// started the same way (bench_startup_minimal: Qt Widgets alone, a main window with a
// Thai label). The ready point (minimal/readypoint.h) is the first idle of the event
// loop once the main window is complete: every load step run, the window shown and
// painted, the splash gone (for the minimal program: its window painted). Each child
// also reports its first paint, the moment the user first sees a window, printed
// beside. Google Benchmark times each child alone; then rounds start the three in
// turn (the order rotates every round) and print the medians and the median of the
// rounds' ratios. Goals, to the ready point: `warm/minimal` at most 6, `warm` at most
// 700 ms, `cold` at most 1000 ms. Then warm starts in turn with and without a thousand
// notes of killed runs left on the disk: the first paint with them at most 100 ms
// later than without (their sweep runs beside the start).
//
// The children run with the platform of the parent (QT_QPA_PLATFORM; offscreen when
// it is not set), so the benchmark needs no display.
#include "app/compose.h"
#include "shell/ui/divadudozu.h"
#include "shell/ui/frmsplash.h"
#include "shell/ui/modmain.h"
#include "shell/ui/windowhelpers.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QMainWindow>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "alternating.h"
#include "minimal/readypoint.h"
#include "datafolders.h"
#include "leftnotes.h"

extern char** environ;

namespace {

// ---------------------------------------------------------------- the children

int RunChild(int argc, char** argv) {
    QApplication app(argc, argv);
    // Ready: the main window complete (its load steps all run) and shown, the splash gone.
    ReadyPoint watcher([] {
        const shellui::AppContext& a = shellui::App();
        return a.MainWindow && a.MainWindow->isVisible() && a.MainWindow->LoadStepsDone() > 0 &&
               !a.MainWindow->Loading() && (!a.Splash || !a.Splash->isVisible());
    });
    app.installEventFilter(&watcher);
    QApplication::setOrganizationName(QStringLiteral("Velmar"));
    QApplication::setApplicationName(QStringLiteral("Velmar"));
    // A first start opens the what's-new page with the desktop; no desktop here.
    shellui::SetOpenHook([](const QUrl&) { return true; });
    shellui::SetMessageHook([](const QString&, QMessageBox::StandardButtons) { return QMessageBox::Ok; });
    velmarapp::RegisterLibraries();
    if (!shellui::Main({1, 0, 1}, velmarapp::ProgramComposition())) return 3;
    return app.exec();
}

// ---------------------------------------------------------------- the parent

std::string g_self;
const std::string g_minimal = BENCH_STARTUP_MINIMAL;
QTemporaryDir* g_root = nullptr;
QString g_warmFolder;
std::vector<double> g_minimalTimes, g_warm, g_cold;

// Starts the minimal program or this binary as the program's child with VELMAR_HOME
// set; seconds until it ends (its ready point), or a negative number when it failed;
// *paint: seconds until its first paint (negative when it reported none).
double StartChild(bool minimal, const QString& home, double* paint = nullptr) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "VELMAR_HOME=", 12) != 0) env.emplace_back(*e);
    env.push_back("VELMAR_HOME=" + home.toStdString());
    if (!std::getenv("QT_QPA_PLATFORM")) env.emplace_back("QT_QPA_PLATFORM=offscreen");
    std::vector<char*> envp;
    for (std::string& s : env) envp.push_back(s.data());
    envp.push_back(nullptr);
    std::string program = minimal ? g_minimal : g_self, mode = "--child";
    char* args[] = {program.data(), mode.data(), nullptr};
    int report[2];
    if (pipe(report) != 0) return -1;
    // The children's platform notes (no opacity offscreen, and the like) stay out of
    // the report; the first paint comes back on descriptor 3.
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    // The read end may itself be descriptor 3: closed before the write end takes 3.
    posix_spawn_file_actions_addclose(&quiet, report[0]);
    posix_spawn_file_actions_adddup2(&quiet, report[1], 3);
    const auto t0 = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &quiet, nullptr, args, envp.data());
    posix_spawn_file_actions_destroy(&quiet);
    close(report[1]);
    if (spawned != 0) {
        close(report[0]);
        return -1;
    }
    int status = 0;
    const bool waited = waitpid(pid, &status, 0) == pid;
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    char text[64] = {};
    const ssize_t n = read(report[0], text, sizeof text - 1);
    close(report[0]);
    if (paint) {
        *paint = -1;
        if (n > 0) {
            const std::chrono::steady_clock::time_point painted{std::chrono::nanoseconds(std::atoll(text))};
            *paint = std::chrono::duration<double>(painted - t0).count();
        }
    }
    return waited && WIFEXITED(status) && WEXITSTATUS(status) == 0 ? s : -1;
}

QString FreshFolder() { return bench::FreshFolder(*g_root); }

// One start of a child: the minimal program, the program warm or the program cold
// (its fresh data folder removed afterwards); seconds, negative when it failed.
enum class Child { Minimal, Warm, Cold };
double StartOnce(Child child, double* paint = nullptr) {
    const QString home = child == Child::Cold ? FreshFolder() : g_warmFolder;
    const double s = StartChild(child == Child::Minimal, home, paint);
    if (child == Child::Cold) QDir(home).removeRecursively();
    return s;
}

void Run(benchmark::State& state, Child child, std::vector<double>& out) {
    for (auto _ : state) {
        const double s = StartOnce(child);
        if (s < 0) {
            state.SkipWithError("the child did not show its window");
            break;
        }
        state.SetIterationTime(s);
        out.push_back(s);
    }
}

void BM_MinimalProgram(benchmark::State& state) { Run(state, Child::Minimal, g_minimalTimes); }
void BM_StartupWarm(benchmark::State& state) { Run(state, Child::Warm, g_warm); }
void BM_StartupCold(benchmark::State& state) { Run(state, Child::Cold, g_cold); }

BENCHMARK(BM_MinimalProgram)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_StartupWarm)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_StartupCold)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--child") == 0) return RunChild(argc, argv);
    char self[4096];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) return 2;
    self[n] = 0;
    g_self = self;
    QTemporaryDir root;
    if (!root.isValid()) return 2;
    g_root = &root;
    // The warm folder: one start seeds it and writes the first start's settings,
    // a second finds everything in place as every later start does.
    g_warmFolder = FreshFolder();
    if (StartChild(false, g_warmFolder) < 0 || StartChild(false, g_warmFolder) < 0) {
        std::fprintf(stderr, "bench_startup: the program did not start\n");
        return 1;
    }
    if (StartChild(true, g_warmFolder) < 0) {
        std::fprintf(stderr, "bench_startup: the minimal program (%s) did not start\n", g_minimal.c_str());
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    // The three children in turn, the order rotating every round.
    constexpr int kRounds = 12;
    const Child kOrder[] = {Child::Minimal, Child::Warm, Child::Cold};
    std::vector<double> minimal, warm, cold, warmRatio, coldRatio, paint[3], paintToReady[3];
    for (int r = 0; r < kRounds; ++r) {
        double t[3] = {0, 0, 0};
        for (int k = 0; k < 3; ++k) {
            const Child child = kOrder[(r + k) % 3];
            double painted = -1;
            const double s = StartOnce(child, &painted);
            if (s < 0 || painted < 0) {
                std::fprintf(stderr, "bench_startup: child %d did not show its window (%.3f s, paint %.3f s)\n", int(child), s, painted);
                return 1;
            }
            t[int(child)] = s;
            paint[int(child)].push_back(painted);
            paintToReady[int(child)].push_back(s - painted);
        }
        minimal.push_back(t[0]);
        warm.push_back(t[1]);
        cold.push_back(t[2]);
        warmRatio.push_back(t[1] / t[0]);
        coldRatio.push_back(t[2] / t[0]);
    }
    const double m = bench::Median(minimal), w = bench::Median(warm), c = bench::Median(cold);
    std::printf("\nstart-up, medians of %d rounds          first paint      ready   paint to ready\n", kRounds);
    const char* names[] = {"minimal Qt Widgets program", "warm", "cold (empty data folder)"};
    const double ready[] = {m, w, c};
    for (int k = 0; k < 3; ++k)
        std::printf("%-34s %8.0f ms %8.0f ms %8.0f ms\n", names[k], bench::Median(paint[k]) * 1000, ready[k] * 1000,
                    bench::Median(paintToReady[k]) * 1000);
    std::printf("to the ready point: cold / minimal %.2f\n", bench::Median(coldRatio));

    // Warm starts in turn with and without the notes killed runs leave (a thousand,
    // on the disk): the sweep of the notes must not hold back the first paint.
    constexpr int kLeftoverRounds = 6, kLeftNotes = 1000;
    std::vector<double> clean, left;
    QTemporaryDir targets;
    const QDir notes(QDir(g_warmFolder).filePath(QStringLiteral("PendingWrites")));
    for (int r = 0; r < kLeftoverRounds; ++r)
        for (const bool withNotes : {r % 2 == 0, r % 2 != 0}) {
            // The child ends at its ready point at once, its sweep cut off where it
            // stood: each start finds only the notes it is given.
            QDir(notes).removeRecursively();
            if (withNotes) bench::LeaveNotes(notes, QDir(targets.path()), kLeftNotes);
            double painted = -1;
            if (StartOnce(Child::Warm, &painted) < 0 || painted < 0) {
                std::fprintf(stderr, "bench_startup: the program did not show its window\n");
                return 1;
            }
            (withNotes ? left : clean).push_back(painted);
        }
    QDir(notes).removeRecursively();
    const double cleanPaint = bench::Median(clean) * 1000, leftPaint = bench::Median(left) * 1000;
    std::printf("warm, first paint, medians of %d starts: %.0f ms; with %d notes of killed runs left: %.0f ms\n",
                kLeftoverRounds, cleanPaint, kLeftNotes, leftPaint);
    bench::GoalLine("warm/minimal", bench::Median(warmRatio), "<=", 6.0);
    bench::GoalLine("warm", w * 1000, "<=", 700, 0, " ms");
    bench::GoalLine("cold", c * 1000, "<=", 1000, 0, " ms");
    bench::GoalLine("first paint with 1000 notes left, over a start without", leftPaint - cleanPaint, "<=", 100, 0,
                    " ms");
    return 0;
}
