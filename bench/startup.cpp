// Start-up: the time from starting the program to its main window shown (painted),
// measured over whole processes, warm (a data folder from an earlier start) and cold
// (an empty data folder: the databases are seeded first), against a minimal Qt
// Widgets program started the same way (this binary started again, QApplication,
// one QMainWindow shown). Printed: the medians and the ratios of the medians.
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

extern char** environ;

namespace {

// ---------------------------------------------------------------- the children

// Ends the process at the first paint of a shown main window: that is the moment
// the user sees it.
class ShownWatcher : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            auto* w = qobject_cast<QMainWindow*>(watched);
            if (w && w->isWindow() && w->isVisible()) std::_Exit(0);
        }
        return false;
    }
};

int RunChild(const char* which, int argc, char** argv) {
    QApplication app(argc, argv);
    ShownWatcher watcher;
    app.installEventFilter(&watcher);
    if (std::strcmp(which, "minimal") == 0) {
        QMainWindow window;
        window.resize(800, 600);
        window.show();
        return app.exec();
    }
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
QTemporaryDir* g_root = nullptr;
QString g_warmFolder;
int g_folders = 0;
std::vector<double> g_minimal, g_warm, g_cold;

// Starts this binary as the named child with VELMAR_HOME set; seconds until it ends,
// or a negative number when it failed.
double StartChild(const char* which, const QString& home) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "VELMAR_HOME=", 12) != 0) env.emplace_back(*e);
    env.push_back("VELMAR_HOME=" + home.toStdString());
    if (!std::getenv("QT_QPA_PLATFORM")) env.emplace_back("QT_QPA_PLATFORM=offscreen");
    std::vector<char*> envp;
    for (std::string& s : env) envp.push_back(s.data());
    envp.push_back(nullptr);
    std::string mode = std::string("--child=") + which;
    char* args[] = {g_self.data(), mode.data(), nullptr};
    // The children's platform notes (no opacity offscreen, and the like) stay out of
    // the report.
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    const auto t0 = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, g_self.c_str(), &quiet, nullptr, args, envp.data());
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

void Run(benchmark::State& state, const char* which, bool cold, std::vector<double>& out) {
    for (auto _ : state) {
        const QString home = cold ? FreshFolder() : g_warmFolder;
        const double s = StartChild(which, home);
        if (s < 0) {
            state.SkipWithError("the child did not show its window");
            break;
        }
        state.SetIterationTime(s);
        out.push_back(s);
        if (cold) QDir(home).removeRecursively();
    }
}

void BM_MinimalProgram(benchmark::State& state) { Run(state, "minimal", false, g_minimal); }
void BM_StartupWarm(benchmark::State& state) { Run(state, "velmar", false, g_warm); }
void BM_StartupCold(benchmark::State& state) { Run(state, "velmar", true, g_cold); }

BENCHMARK(BM_MinimalProgram)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_StartupWarm)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_StartupCold)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strncmp(argv[1], "--child=", 8) == 0) return RunChild(argv[1] + 8, argc, argv);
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
    if (StartChild("velmar", g_warmFolder) < 0 || StartChild("velmar", g_warmFolder) < 0) {
        std::fprintf(stderr, "bench_startup: the program did not start\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const double minimal = bench::Median(g_minimal), warm = bench::Median(g_warm), cold = bench::Median(g_cold);
    if (minimal <= 0 || warm <= 0 || cold <= 0) return 1;
    std::printf("start-up to the shown main window (medians): minimal Qt Widgets program %.0f ms, "
                "warm %.0f ms, cold (empty data folder) %.0f ms\n",
                minimal * 1000, warm * 1000, cold * 1000);
    std::printf("warm / minimal %.1fx (goal at most 6x); cold / minimal %.1fx; goals warm <= 700 ms %s, "
                "cold <= 1000 ms %s\n",
                warm / minimal, cold / minimal, warm <= 0.7 ? "met" : "NOT met", cold <= 1.0 ? "met" : "NOT met");
    return 0;
}
