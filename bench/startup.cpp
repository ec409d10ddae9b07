// Start-up: the time from starting the program to its main window shown (painted),
// measured over whole processes, warm (a data folder from an earlier start) and cold
// (an empty data folder: the databases are seeded first), against a minimal Qt
// Widgets program started the same way (bench_startup_minimal: Qt Widgets alone, a
// main window with a Thai label, ended at its first paint). Google Benchmark times
// each child alone; then rounds start the three in turn (the order rotates every
// round) and print the medians and the median of the rounds' ratios. Goals:
// `warm/minimal` at most 6, `warm` at most 700 ms, `cold` at most 1000 ms.
//
// The children run with the platform of the parent (QT_QPA_PLATFORM; offscreen when
// it is not set), so the benchmark needs no display.
#include "app/compose.h"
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
#include "minimal/firstpaint.h"

extern char** environ;

namespace {

// ---------------------------------------------------------------- the children

int RunChild(int argc, char** argv) {
    QApplication app(argc, argv);
    FirstPaint watcher;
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
int g_folders = 0;
std::vector<double> g_minimalTimes, g_warm, g_cold;

// Starts the minimal program or this binary as the program's child with VELMAR_HOME
// set; seconds until it ends, or a negative number when it failed.
double StartChild(bool minimal, const QString& home) {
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
    // The children's platform notes (no opacity offscreen, and the like) stay out of
    // the report.
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    const auto t0 = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &quiet, nullptr, args, envp.data());
    posix_spawn_file_actions_destroy(&quiet);
    if (spawned != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? s : -1;
}

QString FreshFolder() {
    const QString dir = QDir(g_root->path()).filePath(QString::number(++g_folders));
    QDir().mkpath(dir);
    return dir;
}

// One start of a child: the minimal program, the program warm or the program cold
// (its fresh data folder removed afterwards); seconds, negative when it failed.
enum class Child { Minimal, Warm, Cold };
double StartOnce(Child child) {
    const QString home = child == Child::Cold ? FreshFolder() : g_warmFolder;
    const double s = StartChild(child == Child::Minimal, home);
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
    std::vector<double> minimal, warm, cold, warmRatio, coldRatio;
    for (int r = 0; r < kRounds; ++r) {
        double t[3] = {0, 0, 0};
        for (int k = 0; k < 3; ++k) {
            const Child child = kOrder[(r + k) % 3];
            const double s = StartOnce(child);
            if (s < 0) {
                std::fprintf(stderr, "bench_startup: a child did not show its window\n");
                return 1;
            }
            t[int(child)] = s;
        }
        minimal.push_back(t[0]);
        warm.push_back(t[1]);
        cold.push_back(t[2]);
        warmRatio.push_back(t[1] / t[0]);
        coldRatio.push_back(t[2] / t[0]);
    }
    const double m = bench::Median(minimal), w = bench::Median(warm), c = bench::Median(cold);
    std::printf("\nstart-up to the shown main window (medians of %d rounds): minimal Qt Widgets program %.0f ms, "
                "warm %.0f ms, cold (empty data folder) %.0f ms; cold / minimal %.2f\n",
                kRounds, m * 1000, w * 1000, c * 1000, bench::Median(coldRatio));
    bench::GoalLine("warm/minimal", bench::Median(warmRatio), "<=", 6.0);
    bench::GoalLine("warm", w * 1000, "<=", 700, 0, " ms");
    bench::GoalLine("cold", c * 1000, "<=", 1000, 0, " ms");
    return 0;
}
