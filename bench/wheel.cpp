// One transit date step as the user pays for it: the main window with its wheel,
// started as the program starts it, offscreen at twice the screen scale on a screen
// of 1366 x 768 units (the wheel's 500 units are 1000 x 1000 pixels, and the grids,
// the hit list and the tables beside it are on the screen as the user has them). A
// step is the Up-arrow key in the transit date picker, through the picker's own key
// handling and the window's handlers (the recomputation of the transit and directed
// rings, the redraw road, the chart tables refresh), followed by the event loop's
// paint of everything the step made dirty. A full redraw is the three rings redrawn
// at once (RedrawAllRings, as a face turn or a house-system change asks) and the
// paint it asks for; between two redraws the focus moves to another factor, so the
// face of each redraw stands turned to a new place and every ring is drawn anew.
// Every step goes forward to a date no earlier step computed, as the user's steps
// on through a period do.
//
// `--loaded`: the same beside four spinning processes on the cores outside this
// process's own set (run it pinned: `taskset -c 6,7 bench_wheel --loaded`), for the
// full redraw's goal on a machine with other work; its goal line then names the load,
// and the date step is shown beside it without a goal line.
//
// Printed: the medians of the alternating rounds of steps and full redraws as
// fractions of a 60 Hz frame (16.7 ms), at 1000 pixels and, from a second run of
// this program at the screen's own scale, at 500 pixels, and the goal lines at 1000
// pixels (date step at most 0.20 of a frame, full redraw at most 0.25). Then the
// medians of the step's parts with how often each ran per step: the ring
// recomputations, the chart tables refresh (it runs from the event loop, once per
// burst of redraws), the rest of the key handling, and the paint (the rest of the
// event loop's work). Then the time each widget took per step by event (its own
// share, without the events sent to other widgets while it handled one), how many
// paint events each widget took and the layout requests.
#include "app/compose.h"
#include "engine/aspects.h"
#include "engine/chartstate.h"
#include "engine/nametables.h"
#include "platform/datafolder.h"
#include "shell/options.h"
#include "shell/registry.h"
#include "shell/startup.h"
#include "shell/ui/divadudozu.h"
#include "shell/ui/dtpicker.h"
#include "shell/ui/fonts.h"
#include "shell/ui/modmain.h"
#include "shell/ui/windowhelpers.h"
#include "store/database.h"
#include "store/seed.h"
#include "wheel/ui/chartpicture.h"
#include "wheel/ui/wheelattach.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPaintEvent>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "alternating.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kFrameMs = 1000.0 / 60.0;

double MsSince(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

// Counts the paints of the chart picture, and of every widget by name with the area
// (logical pixels) they painted, and the layout requests by widget, while on.
class PaintCounter : public QObject {
public:
    int paints = 0;
    QObject* picture = nullptr;
    bool counting = false;
    std::map<QString, int> byWidget;
    std::map<QString, long> areas;
    std::map<QString, int> layouts;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (!counting || (e->type() != QEvent::Paint && e->type() != QEvent::LayoutRequest)) return false;
        if (o == picture) ++paints;
        QString name = o->objectName();
        if (name.isEmpty()) name = QString::fromLatin1(o->metaObject()->className());
        // Unnamed and Qt's own parts (a list's viewport) go with their nearest named owner.
        if (o->objectName().isEmpty() || name.startsWith(u"qt_"))
            for (QObject* owner = o->parent(); owner; owner = owner->parent())
                if (!owner->objectName().isEmpty() && !owner->objectName().startsWith(u"qt_")) {
                    name = owner->objectName() + u'/' + name;
                    break;
                }
        if (e->type() == QEvent::LayoutRequest) {
            ++layouts[name];
            return false;
        }
        ++byWidget[name];
        for (const QRect& r : static_cast<QPaintEvent*>(e)->region()) areas[name] += long(r.width()) * r.height();
        return false;
    }
};

// Starts the clock of a tables refresh when the event that runs one arrives: the
// picture's coalescing timer firing, or the window's update request while that timer
// is still pending (the picture refreshes the tables before the window paints).
class TablesClock : public QObject {
public:
    QTimer* timer = nullptr;
    QObject* window = nullptr;
    std::optional<Clock::time_point> started;
    bool eventFilter(QObject* o, QEvent* e) override {
        if ((o == timer && e->type() == QEvent::Timer) ||
            (o == window && e->type() == QEvent::UpdateRequest && timer && timer->isActive()))
            started = Clock::now();
        return false;
    }
};

// The time each receiver spends on each kind of event, without the time of the
// events it sends on to others while it handles one (a window's update request
// paints its widgets with a paint event each), while on.
class TimingApplication : public QApplication {
public:
    using QApplication::QApplication;
    bool timing = false;
    std::map<QString, double> ownMs;   // "receiver: event" -> milliseconds
    bool notify(QObject* receiver, QEvent* e) override {
        // A deferred delete ends its receiver: there is no name to read after it.
        if (!timing || e->type() == QEvent::DeferredDelete) return QApplication::notify(receiver, e);
        const auto t0 = Clock::now();
        nested_.push_back(0);
        const bool result = QApplication::notify(receiver, e);
        const double ms = MsSince(t0);
        const double inner = nested_.back();
        nested_.pop_back();
        if (!nested_.empty()) nested_.back() += ms;
        ownMs[NameOf(receiver) + QStringLiteral(": ") + KindOf(e->type())] += ms - inner;
        return result;
    }

private:
    static QString KindOf(QEvent::Type t) {
        switch (t) {
        case QEvent::Paint: return QStringLiteral("paint");
        case QEvent::LayoutRequest: return QStringLiteral("layout");
        case QEvent::UpdateRequest: return QStringLiteral("update request");
        case QEvent::Timer: return QStringLiteral("timer");
        case QEvent::MetaCall: return QStringLiteral("queued call");
        case QEvent::KeyPress: case QEvent::KeyRelease: return QStringLiteral("key");
        case QEvent::Resize: case QEvent::Move: return QStringLiteral("geometry");
        default: return QStringLiteral("event %1").arg(int(t));
        }
    }
    static QString NameOf(QObject* o) {
        QString name = o->objectName();
        if (name.isEmpty()) name = QString::fromLatin1(o->metaObject()->className());
        if (o->objectName().isEmpty() || name.startsWith(u"qt_"))
            for (QObject* owner = o->parent(); owner; owner = owner->parent())
                if (!owner->objectName().isEmpty() && !owner->objectName().startsWith(u"qt_"))
                    return owner->objectName() + QLatin1Char('/') + name;
        return name;
    }
    std::vector<double> nested_;
};

struct Step {
    double total = 0, recompute = 0, tables = 0, paint = 0;
    int recomputes = 0, refreshes = 0, wheelPaints = 0;
};

// The main window as the program shows it after the splash, with a birth in 1990
// and a transit in 2024, so that all three rings are drawn.
struct MainWindow {
    shellui::divAdudozu* window = nullptr;
    wheel::ChartPicture* picture = nullptr;
    QLineEdit* transitEdit = nullptr;
    PaintCounter counter;
    TablesClock tablesClock;
    Step current;
    // The wheel as the panel's follower, with the start of each ring it lets through.
    struct TimedFollower : shellui::RingFollower {
        shellui::RingFollower* wheel = nullptr;
        Clock::time_point* started = nullptr;
        bool BeginRing(int ring) override {
            const bool go = wheel->BeginRing(ring);
            *started = Clock::now();
            return go;
        }
        void EndRing(int ring) override { wheel->EndRing(ring); }
    } follower;
    Clock::time_point ringStart;

    bool Start() {
        shellui::SetMessageHook([](const QString&, QMessageBox::StandardButtons) { return QMessageBox::Ok; });
        shellui::SetOpenHook([](const QUrl&) { return true; });
        velmarapp::RegisterLibraries();
        shellui::AppContext& app = shellui::App();
        app.Composition = &velmarapp::ProgramComposition();
        app.UserDbPath = platform::DataPath(QString::fromLatin1(store::kUserDbFile));
        store::SetUserDbPath(app.UserDbPath);
        QString error;
        if (!store::SeedDataFolder(&error) || !store::OpenUserDB(&error) || !store::OpenRefDB(&error)) {
            std::fprintf(stderr, "databases: %s\n", qPrintable(error));
            return false;
        }
        app.Version = shell::BuildVersionTexts(1, 0, 1);
        // What the splash does before it shows the main window.
        store::UpgradeSchema();
        engine::InitNameTables(engine::MutableNames());
        engine::InitAspectTables(app.State);
        engine::InitPointNames(engine::MutableNames());
        shell::SetDefaultOptions(app.Options, app.State);
        shell::WriteStartupRegistryDefaults(app.Version.VersionNumber);
        window = shellui::ShowMainWindow();
        if (window) window->Load();   // every step now; the window shows itself for the last
        picture = window ? window->part<wheel::ChartPicture>() : nullptr;
        if (!picture) return false;
        transitEdit = window->dtPicker[1]->findChild<QLineEdit*>();
        if (!transitEdit) return false;
        // The window opens on the offscreen screen's area; it is sized until the
        // wheel has its 500 units on 500 pixels (1000 device pixels).
        for (int i = 0; i < 3 && picture->width() != 500; ++i) {
            QApplication::processEvents();
            window->resize(window->width() + 500 - picture->width(), window->height() + 500 - picture->height());
            QApplication::processEvents();
        }

        window->dtPicker[0]->setValue(QDate(1990, 5, 17));
        window->entry().RingDateChanged(0);
        window->dtPicker[1]->setValue(QDate(2024, 6, 15));
        window->entry().RingDateChanged(1);
        QApplication::processEvents();

        // Time the parts of a step where the wheel hands them on: a ring's computation
        // runs from the wheel's BeginRing to the session's first announcement of it.
        follower.wheel = window->panel().Follower();
        follower.started = &ringStart;
        window->panel().SetFollower(&follower);
        QObject::connect(&window->session(), &shell::ChartSession::ringFollowUps, picture, [this] {
            current.recompute += MsSince(ringStart);
            ++current.recomputes;
        });
        // The tables refresh runs when the picture's coalescing timer fires, or first
        // thing in the window's update request when that comes before the timer: it
        // is timed from that event to the last receiver of TablesChanged (this one,
        // connected after the window's own).
        auto* timer = picture->findChild<QTimer*>(QStringLiteral("tablesTimer"));
        if (!timer) return false;
        tablesClock.timer = timer;
        tablesClock.window = picture->window();
        qApp->installEventFilter(&tablesClock);
        QObject::connect(picture, &wheel::ChartPicture::TablesChanged, picture, [this] {
            if (!tablesClock.started) return;
            current.tables += MsSince(*tablesClock.started);
            tablesClock.started.reset();
            ++current.refreshes;
        });
        counter.picture = picture;
        qApp->installEventFilter(&counter);
        return true;
    }

    // One Up-arrow step of the transit date, and the paint it asks for.
    Step StepTransit(int key) {
        current = Step{};
        counter.paints = 0;
        const auto t0 = Clock::now();
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(transitEdit, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
        QCoreApplication::sendEvent(transitEdit, &release);
        const auto t1 = Clock::now();
        QApplication::processEvents();
        current.paint = MsSince(t1) - current.tables;
        current.total = MsSince(t0);
        current.wheelPaints = counter.paints;
        return current;
    }

    // The three rings redrawn at once, and the paint it asks for (left out of the
    // counts and the times by receiver, which are the step's). The focus moves
    // between two radix factors from one redraw to the next, so that the redraw's
    // re-focus turns the face to another place: a redraw of an unchanged chart at an
    // unchanged face would find nothing to paint.
    struct Focus {
        std::array<int, 2> point{};
        int frameKind = 0, houseListFocus = 0;
    };
    std::optional<Focus> start;
    int redraws = 0;
    double FullRedraw(TimingApplication& app) {
        const bool counting = counter.counting, timing = app.timing;
        counter.counting = app.timing = false;
        wheel::WheelState& w = picture->wheelState();
        if (!start) start = Focus{w.FocusPoint, w.FocusFrameKind, w.HouseListFocus};
        if (redraws++ % 2 == 0) {
            // The radix Moon (the Sun when the Moon holds the focus).
            const int moon = engine::MO, sun = engine::SU;
            w.FocusPoint = {start->point == std::array<int, 2>{moon, wheel::SetR} ? sun : moon, wheel::SetR};
        } else {
            w.FocusPoint = start->point;
            w.FocusFrameKind = start->frameKind;
            w.HouseListFocus = start->houseListFocus;
        }
        const auto t0 = Clock::now();
        picture->redraw().RedrawAllRings();
        QApplication::processEvents();
        const double ms = MsSince(t0);
        counter.counting = counting;
        app.timing = timing;
        return ms;
    }
};

MainWindow* g_main = nullptr;
std::vector<Step> g_steps;
std::vector<double> g_redraws;
int g_stepCount = 0;

// The next step: always forward, so every step lands on a date no earlier step
// computed (the library's kept answers of a revisited date would make it cheaper
// than the user's steps on to new dates).
Step NextStep() {
    ++g_stepCount;
    return g_main->StepTransit(Qt::Key_Up);
}

void BM_TransitDateStep(benchmark::State& state) {
    for (auto _ : state) {
        const Step s = NextStep();
        g_steps.push_back(s);
        state.SetIterationTime(s.total / 1000.0);
    }
}
BENCHMARK(BM_TransitDateStep)->UseManualTime()->Unit(benchmark::kMillisecond)->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_FullRedraw(benchmark::State& state) {
    for (auto _ : state) {
        const double ms = g_main->FullRedraw(*static_cast<TimingApplication*>(qApp));
        g_redraws.push_back(ms);
        state.SetIterationTime(ms / 1000.0);
    }
}
BENCHMARK(BM_FullRedraw)->UseManualTime()->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

// This program again at the screen's own scale (the wheel on 500 pixels), printing
// only its two fractions; false when it could not run.
bool RunAtScreenScale(const char* self) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "QT_SCALE_FACTOR=", 16) != 0) env.emplace_back(*e);
    env.emplace_back("QT_SCALE_FACTOR=1");
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    char child[] = "--fractions-only";
    char* args[] = {const_cast<char*>(self), child, nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, self, nullptr, nullptr, args, envp.data()) != 0) return false;
    int status = 0;
    return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The loaded mode: spinning processes on the cores this process may not use (the
// other helpers' builds and the user's other programs take those cores on a busy
// machine), started before any thread of this process and stopped at its end.
class Spinners {
public:
    ~Spinners() { Stop(); }
    // `count` processes, each allowed every core outside this process's own set;
    // false when no such core exists or a process could not be started.
    bool Start(int count) {
        cpu_set_t own, others;
        CPU_ZERO(&others);
        if (sched_getaffinity(0, sizeof own, &own) != 0) return false;
        const long cores = sysconf(_SC_NPROCESSORS_ONLN);
        for (long c = 0; c < cores && c < CPU_SETSIZE; ++c)
            if (!CPU_ISSET(c, &own)) CPU_SET(c, &others);
        if (CPU_COUNT(&others) == 0) return false;
        for (int i = 0; i < count; ++i) {
            const pid_t pid = fork();
            if (pid < 0) return false;
            if (pid == 0) {
                // Gone with the bench, however it ends.
                prctl(PR_SET_PDEATHSIG, SIGKILL);
                sched_setaffinity(0, sizeof others, &others);
                volatile unsigned long spin = 0;
                for (;;) spin = spin + 1;
            }
            pids_.push_back(pid);
        }
        cores_ = CPU_COUNT(&others);
        return true;
    }
    void Stop() {
        for (pid_t pid : pids_) kill(pid, SIGKILL);
        for (pid_t pid : pids_) waitpid(pid, nullptr, 0);
        pids_.clear();
    }
    int Count() const { return int(pids_.size()); }
    int Cores() const { return cores_; }

private:
    std::vector<pid_t> pids_;
    int cores_ = 0;
};

// The machine's load average over the last minute, as uptime prints it.
double LoadAverage() {
    double load[1] = {0};
    return getloadavg(load, 1) == 1 ? load[0] : -1;
}

}  // namespace

int main(int argc, char** argv) {
    // `--loaded`: the whole run beside four spinning processes on the other cores
    // (run it pinned, e.g. `taskset -c 6,7 bench_wheel --loaded`); its goal lines
    // name the load.
    Spinners spinners;
    bool loaded = false;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--loaded") == 0) {
            loaded = true;
            for (int j = i; j + 1 < argc; ++j) argv[j] = argv[j + 1];
            --argc;
            break;
        }
    if (loaded && !spinners.Start(4)) {
        std::fprintf(stderr, "the loaded mode needs cores outside this process's own (run it under taskset)\n");
        return 2;
    }
    // The run at the screen's own scale prints its two fractions and nothing else.
    const bool fractionsOnly = argc > 1 && std::strcmp(argv[1], "--fractions-only") == 0;
    if (fractionsOnly) {
        argv[1] = argv[0];
        ++argv;
        --argc;
    }
    // `--profile-steps=N` (`--profile-redraws=N`): only N steps (full redraws) after
    // the warming ones, nothing timed or printed, for a profiler that counts
    // the steps (redraws) alone (bench/date_step_instructions.sh).
    int profileSteps = 0;
    bool profileRedraws = false;
    if (argc > 1 && (std::strncmp(argv[1], "--profile-steps=", 16) == 0 ||
                     std::strncmp(argv[1], "--profile-redraws=", 18) == 0)) {
        profileRedraws = argv[1][10] == 'r';
        profileSteps = std::max(1, std::atoi(std::strchr(argv[1], '=') + 1));
        argv[1] = argv[0];
        ++argv;
        --argc;
    }
    QTemporaryDir home;
    if (!home.isValid()) return 2;
    qputenv("VELMAR_HOME", home.path().toUtf8());
    // A screen of 1366 x 768 units at twice the scale: the window has the room the
    // user's has (the offscreen screen's own 800 x 600 pixels would squeeze it).
    {
        QFile screen(home.filePath(QStringLiteral("screen.json")));
        if (!screen.open(QIODevice::WriteOnly)) return 2;
        screen.write(R"({"screens":[{"name":"bench","x":0,"y":0,"width":2732,"height":1536,)"
                     R"("logicalDpi":96,"logicalBaseDpi":96,"dpr":1}]})");
    }
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + home.filePath(QStringLiteral("screen.json")).toUtf8());
    // The wheel's 500 units drawn on 1000 x 1000 device pixels.
    if (qEnvironmentVariableIsEmpty("QT_SCALE_FACTOR")) qputenv("QT_SCALE_FACTOR", "2");
    TimingApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Velmar"));
    QApplication::setApplicationName(QStringLiteral("Velmar"));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

    MainWindow main;
    if (!main.Start()) {
        std::fprintf(stderr, "the main window did not start\n");
        return 1;
    }
    g_main = &main;
    const double side = main.picture->width() * main.picture->devicePixelRatioF();
    if (!fractionsOnly) {
        std::printf("wheel drawn at %.0f x %.0f device pixels; main window %d x %d\n", side, side,
                    main.window->width(), main.window->height());
        if (loaded)
            std::printf("loaded: %d spinning processes on the %d cores outside this process's own\n",
                        spinners.Count(), spinners.Cores());
        std::printf("load average at the start: %.2f\n", LoadAverage());
    }
    // Steps before the timing: the first ones open files and fill caches.
    for (int i = 0; i < 10; ++i) main.StepTransit(Qt::Key_Up);
    if (profileSteps > 0) {
        for (int i = 0; i < profileSteps; ++i) {
            if (profileRedraws) main.FullRedraw(app);
            else NextStep();
        }
        benchmark::Shutdown();
        delete main.window;
        store::CloseDBs();
        return 0;
    }
    main.counter.counting = true;
    app.timing = true;
    std::fflush(stdout);
    const int savedOut = fractionsOnly ? dup(STDOUT_FILENO) : -1;
    if (savedOut >= 0)
        if (std::FILE* null = std::freopen("/dev/null", "w", stdout); !null) return 2;
    benchmark::RunSpecifiedBenchmarks();
    std::fflush(stdout);
    if (savedOut >= 0) {
        dup2(savedOut, STDOUT_FILENO);
        close(savedOut);
    }
    app.timing = false;
    main.counter.counting = false;

    // The focus back where the steps had it.
    if (main.redraws % 2) main.FullRedraw(app);
    // The goals: steps and full redraws in alternating rounds, without the timing by
    // receiver and the paint counts (their own cost is no part of a step).
    constexpr int kRounds = 15, kCalls = 10;
    const bench::AlternatingResult rounds = bench::Alternate(
        kRounds, kCalls, [] { for (int i = 0; i < kCalls; ++i) NextStep(); },
        [&] { for (int i = 0; i < kCalls; ++i) main.FullRedraw(app); });
    const double roundStepMs = rounds.medianA * 1000, roundRedrawMs = rounds.medianB * 1000;

    std::vector<double> total, recompute, tables, paint, rest;
    int recomputes = 0, refreshes = 0, paints = 0;
    for (const Step& s : g_steps) {
        total.push_back(s.total);
        recompute.push_back(s.recompute);
        tables.push_back(s.tables);
        paint.push_back(s.paint);
        rest.push_back(s.total - s.recompute - s.tables - s.paint);  // the key handling's own work
        recomputes += s.recomputes;
        refreshes += s.refreshes;
        paints += s.wheelPaints;
    }
    const double stepMs = bench::Median(total), redrawMs = bench::Median(g_redraws);
    auto fractions = [&] {
        std::printf("at %.0f px, medians of %d alternating rounds of %d: date step %.2f ms = %.3f of a frame, "
                    "full redraw %.2f ms = %.3f of a frame\n",
                    side, kRounds, kCalls, roundStepMs, roundStepMs / kFrameMs, roundRedrawMs,
                    roundRedrawMs / kFrameMs);
        std::fflush(stdout);
    };
    if (fractionsOnly) {
        fractions();
        benchmark::Shutdown();
        delete main.window;
        store::CloseDBs();
        return 0;
    }
    const double steps = std::max<size_t>(1, g_steps.size());
    std::printf("transit date steps timed: %zu, full redraws timed: %zu\n", g_steps.size(), g_redraws.size());
    // The figures of the runs with the timing by receiver on, as the earlier builds
    // of this bench print them (bench/before_after.sh compares two builds by them).
    std::printf("median step %.2f ms = %.3f of a 16.7 ms frame; median full redraw %.2f ms = %.3f\n", stepMs,
                stepMs / kFrameMs, redrawMs, redrawMs / kFrameMs);
    fractions();
    if (!RunAtScreenScale(argv[0])) std::printf("the run at the screen's own scale failed\n");
    std::printf("  ring recomputation   median %.2f ms  (%.2f per step)\n", bench::Median(recompute),
                recomputes / steps);
    std::printf("  chart tables refresh median %.2f ms  (%.2f per step)\n", bench::Median(tables), refreshes / steps);
    std::printf("  rest of the redraw   median %.2f ms\n", bench::Median(rest));
    std::printf("  paint                median %.2f ms  (wheel painted %.2f times per step)\n", bench::Median(paint),
                paints / steps);
    // Per step: the largest 30.
    std::vector<std::pair<double, QString>> own;
    for (const auto& [name, ms] : app.ownMs) own.emplace_back(ms, name);
    std::sort(own.rbegin(), own.rend());
    std::printf("own time per step, by receiver and event (ms):\n");
    for (size_t i = 0; i < own.size() && i < 30; ++i)
        std::printf("  %7.3f  %s\n", own[i].first / steps, qPrintable(own[i].second));
    std::vector<std::pair<int, QString>> widgets;
    for (const auto& [name, count] : main.counter.byWidget) widgets.emplace_back(count, name);
    std::sort(widgets.rbegin(), widgets.rend());
    std::printf("paint events per step, by widget (logical pixels painted):\n");
    for (size_t i = 0; i < widgets.size() && i < 40; ++i)
        std::printf("  %6.2f  %-40s %8.0f px\n", widgets[i].first / steps, qPrintable(widgets[i].second),
                    main.counter.areas[widgets[i].second] / steps);
    // A label whose text changes its size hint makes its layout run again.
    std::printf("layout requests per step, by widget:\n");
    for (const auto& [name, count] : main.counter.layouts) std::printf("  %6.2f  %s\n", count / steps, qPrintable(name));
    // A window that grows with its content repaints more on every step.
    std::printf("main window after the steps: %d x %d\n", main.window->width(), main.window->height());
    // The goals, at 1000 pixels (a smaller wheel is no measure of them).
    if (side < 999) std::printf("the wheel is drawn at %.0f pixels, not 1000: the goals are not measured\n", side);
    std::printf("load average at the end: %.2f\n", LoadAverage());
    const std::string mode = loaded ? " (loaded: 4 spinning processes)" : "";
    // The loaded mode is the full redraw's goal alone; the date step's goal is on the
    // two pinned cores without the spinners, and beside them it is only shown.
    if (loaded)
        std::printf("date step to new dates%s: %.3f frame (its goal, 0.20, is without the spinners)\n", mode.c_str(),
                    roundStepMs / kFrameMs);
    else
        bench::GoalLine("date step to new dates", side < 999 ? 1e9 : roundStepMs / kFrameMs, "<=", 0.20, 3, " frame");
    bench::GoalLine("full redraw" + mode, side < 999 ? 1e9 : roundRedrawMs / kFrameMs, "<=", 0.25, 3, " frame");
    benchmark::Shutdown();
    delete main.window;
    store::CloseDBs();
    return 0;
}
