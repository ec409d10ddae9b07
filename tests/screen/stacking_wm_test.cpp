// Which window is in front, as a real window manager stacks the program's windows
// (run under Xvfb with openbox by tests/screen/under_wm.sh, once on a 1366 x 768 and
// once on a 1600 x 900 screen): the tool windows are opened in several orders and
// some are chosen again, each as a user does (the main window comes to the front as a
// click on it brings it, then its menu item, key or button), and the stacking and the
// frames are read back from the window manager (_NET_CLIENT_LIST_STACKING,
// _NET_FRAME_EXTENTS, _NET_ACTIVE_WINDOW, _NET_WM_STATE) with the X tools xprop,
// xwininfo and xdotool. After each choice the chosen window is the topmost of the
// program's windows, has the keys and has its whole frame, title bar and close box,
// on the screen; no tool window is kept above the desktop's other windows; a click on
// the main window leaves the windows kept above it in front of it and the others
// behind it; a modal window comes in front of everything; a minimise of the main
// window leaves the windows that stay on the screen where they were.
#include "shell/ui/windowhelpers.h"
#include "shell/windownames.h"
#include "toolwindowopeners.h"
#include "wheel/ui/pictureview.h"
#include "window_fixture.h"

#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace w = shell::windows;
using shellui::ToolWindow;

// The standard output of one run of an X tool; empty when it failed or hung.
QString RunX(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(5000)) {
        p.kill();
        p.waitForFinished(1000);
        return {};
    }
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) return {};
    return QString::fromLatin1(p.readAllStandardOutput());
}

QString Hex(WId id) { return QStringLiteral("0x") + QString::number(quint64(id), 16); }

// The managed windows, bottom to top, as the window manager stacks them.
std::vector<WId> Stacking() {
    const QString out = RunX(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("-notype"),
                                                       QStringLiteral("_NET_CLIENT_LIST_STACKING")});
    std::vector<WId> ids;
    static const QRegularExpression hex(QStringLiteral("0x[0-9a-fA-F]+"));
    for (const QRegularExpressionMatch& m : hex.globalMatch(out)) ids.push_back(WId(m.captured().toULongLong(nullptr, 16)));
    return ids;
}

WId ActiveWindow() {
    const QString out = RunX(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("-notype"),
                                                       QStringLiteral("_NET_ACTIVE_WINDOW")});
    static const QRegularExpression hex(QStringLiteral("0x[0-9a-fA-F]+"));
    const QRegularExpressionMatch m = hex.match(out);
    return m.hasMatch() ? WId(m.captured().toULongLong(nullptr, 16)) : 0;
}

// The frame the window manager put around a window (left, top, right, bottom), or
// nothing while it has not framed it yet.
std::optional<QMargins> FrameExtents(WId id) {
    const QString out =
        RunX(QStringLiteral("xprop"), {QStringLiteral("-id"), Hex(id), QStringLiteral("-notype"), QStringLiteral("_NET_FRAME_EXTENTS")});
    static const QRegularExpression four(QStringLiteral("=\\s*(\\d+),\\s*(\\d+),\\s*(\\d+),\\s*(\\d+)"));
    const QRegularExpressionMatch m = four.match(out);
    if (!m.hasMatch()) return std::nullopt;
    // _NET_FRAME_EXTENTS is left, right, top, bottom.
    return QMargins(m.captured(1).toInt(), m.captured(3).toInt(), m.captured(2).toInt(), m.captured(4).toInt());
}

QString WmState(WId id) {
    return RunX(QStringLiteral("xprop"), {QStringLiteral("-id"), Hex(id), QStringLiteral("-notype"), QStringLiteral("_NET_WM_STATE")});
}

bool KeptAboveTheDesktop(WId id) { return WmState(id).contains(QStringLiteral("_NET_WM_STATE_ABOVE")); }

// On the screen: mapped (its frame too) and not minimised, as the window manager has it.
bool OnScreen(WId id) {
    const QString info = RunX(QStringLiteral("xwininfo"), {QStringLiteral("-id"), Hex(id)});
    return info.contains(QStringLiteral("Map State: IsViewable")) && !WmState(id).contains(QStringLiteral("_NET_WM_STATE_HIDDEN"));
}

// The window a window is the transient of (WM_TRANSIENT_FOR), 0 for none.
WId Owner(WId id) {
    const QString out =
        RunX(QStringLiteral("xprop"), {QStringLiteral("-id"), Hex(id), QStringLiteral("-notype"), QStringLiteral("WM_TRANSIENT_FOR")});
    static const QRegularExpression hex(QStringLiteral("window id # (0x[0-9a-fA-F]+)"));
    const QRegularExpressionMatch m = hex.match(out);
    return m.hasMatch() ? WId(m.captured(1).toULongLong(nullptr, 16)) : 0;
}

// The client's rectangle on the screen, as the X server has it.
QRect ClientOnScreen(WId id) {
    const QString out = RunX(QStringLiteral("xwininfo"), {QStringLiteral("-id"), Hex(id)});
    const auto field = [&out](const char* name) {
        const QRegularExpression re(QString::fromLatin1(name) + QStringLiteral(":\\s*(-?\\d+)"));
        const QRegularExpressionMatch m = re.match(out);
        return m.hasMatch() ? m.captured(1).toInt() : 0;
    };
    return {field("Absolute upper-left X"), field("Absolute upper-left Y"), field("Width"), field("Height")};
}

// Waits, a bounded time, for the window system to come round.
bool Within(int ms, const std::function<bool()>& done) {
    const QDeadlineTimer deadline(ms);
    while (!done()) {
        if (deadline.hasExpired()) return false;
        QTest::qWait(20);
    }
    return true;
}

// The frame the window manager drew round a window, on the screen.
QRect FrameOnScreen(WId id) { return ClientOnScreen(id).marginsAdded(FrameExtents(id).value_or(QMargins())); }

std::string Text(const QRect& r) {
    return std::to_string(r.width()) + "x" + std::to_string(r.height()) + "+" + std::to_string(r.x()) + "+" +
           std::to_string(r.y());
}

// The walk that minimises every registered window is dealt out over this many runs,
// the walk over their "Top" buttons over kTopShares runs, each run in kTopBlocks (the
// presses of each button dealt out in order, four a run: each block starts at an odd
// press, the button let go from the window as it opens, as after the presses before).
constexpr int kShares = 32;
constexpr int kTopShares = 8;
constexpr int kTopPresses = 20;
constexpr int kTopBlocks = 5;
static_assert(kTopPresses % kTopBlocks == 0 && (kTopPresses / kTopBlocks) % 2 == 0,
              "each block of presses starts as the window opens, at an odd press");

// How the user chooses a window: the main window's menu item or button (by the
// control's name), or a key pressed in the main window.
struct Choice {
    QLatin1StringView window;
    const char* control = nullptr;   // a menu item or button of the main window
    const char* key = nullptr;       // else keys as xdotool names them
};

class StackingUnderAWindowManager : public testsupport::ProgramWindowFixture {
protected:
    void SetUp() override {
        if (QGuiApplication::platformName() != QStringLiteral("xcb"))
            GTEST_SKIP() << "needs an X server with a window manager (tests/screen/under_wm.sh)";
        ProgramWindowFixture::SetUp();
    }
    void Start() override {
        ProgramWindowFixture::Start();
        // As large as the screen lets it, as the program opens it.
        shellui::FitToScreen(&main());
        ASSERT_TRUE(Within(10000, [this] { return Framed(main()); })) << "the window manager frames the main window";
        screen = QGuiApplication::primaryScreen()->availableGeometry();
    }
    void TearDown() override {
        if (window) CloseTools();
        ProgramWindowFixture::TearDown();
    }

    static bool Framed(const QWidget& window) {
        const WId id = window.winId();
        const std::vector<WId> ids = Stacking();
        return std::find(ids.begin(), ids.end(), id) != ids.end() && FrameExtents(id).has_value();
    }

    // The program's shown windows, bottom to top, as the window manager stacks them.
    std::vector<QWidget*> ProgramStacking() const {
        std::vector<QWidget*> out;
        for (WId id : Stacking())
            for (QWidget* top : QApplication::topLevelWidgets())
                if (top->isVisible() && top->internalWinId() == id) out.push_back(top);
        return out;
    }

    static std::string Name(const QWidget* w) {
        return w->objectName().isEmpty() ? w->metaObject()->className() : w->objectName().toStdString();
    }
    std::string Order() const {
        std::string s;
        for (const QWidget* w : ProgramStacking()) s += (s.empty() ? "" : " < ") + Name(w);
        return s;
    }

    // The main window comes to the front as a click on it brings it (the window
    // manager is asked as a pager asks, for the user), and has the keys.
    void ClickMainWindow() {
        const QString id = Hex(main().winId());
        RunX(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), QStringLiteral("--sync"), id});
        ASSERT_TRUE(Within(6000, [this] {
            return ActiveWindow() == main().winId() && QApplication::activeWindow() == &main();
        })) << "the main window comes to the front: " << Order() << "; the keys in "
            << Hex(ActiveWindow()).toStdString() << ", as the program has it "
            << (QApplication::activeWindow() ? Name(QApplication::activeWindow()) : std::string("none"));
    }

    // The user's choice made from the main window; the chosen window.
    ToolWindow* Choose(const Choice& c) {
        ClickMainWindow();
        if (c.key) {
            RunX(QStringLiteral("xdotool"), {QStringLiteral("key"), QString::fromLatin1(c.key)});
        } else {
            EXPECT_TRUE(screentest::Press(&main(), QString::fromLatin1(c.control))) << c.control << " is there";
        }
        ToolWindow* chosen = nullptr;
        Within(10000, [&] {
            chosen = tools().Window(QString(c.window));
            return chosen && chosen->isVisible() && Framed(*chosen);
        });
        return chosen;
    }

    // The listing opened and its "=" pressed: the same-as window it opens, framed.
    void OpenSameAsOverTheListing(ToolWindow*& listing, ToolWindow*& same);

    // The chosen window in front of the program's windows, with the keys, its whole
    // frame on the screen; no tool window above the desktop's other windows.
    void ExpectInFront(const Choice& c, const std::string& when) {
        SCOPED_TRACE(when + ": " + std::string(c.window.data(), c.window.size()) + " by " +
                     (c.key ? std::string(c.key) : std::string(c.control)));
        ToolWindow* chosen = Choose(c);
        ASSERT_NE(chosen, nullptr) << "the window opens";
        const bool front = Within(6000, [&] {
            const std::vector<QWidget*> order = ProgramStacking();
            return !order.empty() && order.back() == chosen && ActiveWindow() == chosen->winId();
        });
        EXPECT_TRUE(front) << "on top, with the keys: " << Order();
        // The frame the window manager gave it, title bar and close box too.
        QRect frame;
        const bool whole = Within(6000, [&] {
            const std::optional<QMargins> extents = FrameExtents(chosen->winId());
            frame = extents ? ClientOnScreen(chosen->winId()).marginsAdded(*extents) : QRect();
            return extents && screen.contains(frame);
        });
        EXPECT_TRUE(whole) << "frame " << Text(frame) << " on the screen " << Text(screen);
        for (QWidget* w : ProgramStacking())
            if (qobject_cast<ToolWindow*>(w) && !w->isModal())
                EXPECT_FALSE(KeptAboveTheDesktop(w->winId())) << Name(w) << " is kept above the whole desktop";
    }

    // A click on the main window: the windows kept above it stay in front of it, the
    // others go behind it.
    void ExpectMainWindowBetween(const std::string& when) {
        SCOPED_TRACE(when);
        ClickMainWindow();
        const auto settled = [this] {
            const std::vector<QWidget*> order = ProgramStacking();
            const auto at = std::find(order.begin(), order.end(), &main());
            if (at == order.end()) return false;
            for (auto it = order.begin(); it != order.end(); ++it) {
                const auto* tool = qobject_cast<const ToolWindow*>(*it);
                if (!tool) continue;
                const bool above = tool->standing() == shellui::Standing::AboveMain;
                if (above != (it > at)) return false;
            }
            return true;
        };
        EXPECT_TRUE(Within(6000, settled)) << Order();
    }

    // A window comes to the front as a click on it brings it, and has the keys; a
    // minimised window comes back so.
    bool Activate(const QWidget* w) {
        const WId id = w->winId();
        RunX(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), QStringLiteral("--sync"), Hex(id)});
        return Within(6000, [&] { return ActiveWindow() == id && OnScreen(id) && QApplication::activeWindow() == w; });
    }

    // A window minimised by its own title-bar button (pressed, it gives the window the keys).
    bool MinimiseByItsOwnButton(const QWidget* w) {
        if (!Activate(w)) return false;
        const WId id = w->winId();
        RunX(QStringLiteral("xdotool"), {QStringLiteral("windowminimize"), Hex(id)});
        return Within(6000, [&] { return WmState(id).contains(QStringLiteral("_NET_WM_STATE_HIDDEN")); });
    }

    // The main window minimised by its own button, then restored as a click on its task
    // button restores it.
    void MinimiseAndRestoreTheMainWindow() {
        const WId mainId = main().winId();
        ClickMainWindow();
        RunX(QStringLiteral("xdotool"), {QStringLiteral("windowminimize"), Hex(mainId)});
        ASSERT_TRUE(Within(6000, [&] { return WmState(mainId).contains(QStringLiteral("_NET_WM_STATE_HIDDEN")); }))
            << "the window manager minimises the main window";
        QTest::qWait(500);
        RunX(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), QStringLiteral("--sync"), Hex(mainId)});
        ASSERT_TRUE(Within(6000, [&] { return OnScreen(mainId); })) << "the main window comes back";
        QTest::qWait(500);
    }

    // The title-bar buttons a window kept above `owner` must leave in reach: openbox's
    // minimise, maximise and close, in the last 80 pixels of the strip of the owner's
    // frame above its client (about 55 as drawn at both screen sizes).
    static QRect TitleBarOf(const QWidget* owner) {
        const WId id = owner->winId();
        const QRect client = ClientOnScreen(id);
        const QMargins extents = FrameExtents(id).value_or(QMargins());
        const int right = client.right() + extents.right();
        return {right + 1 - 80, client.top() - extents.top(), 80, extents.top()};
    }

    // A registered window opened the way a user opens it; nullptr when it did not open.
    ToolWindow* Open(const screentest::ToolWindowOpener& o) {
        ClickMainWindow();
        if (!o.press(main())) return nullptr;
        ToolWindow* opened = nullptr;
        Within(10000, [&] {
            opened = tools().Window(o.window);
            return opened && opened->isVisible() && Framed(*opened);
        });
        if (!opened || !opened->isVisible()) return nullptr;
        // The opened window takes the keys (unless it opens without them) before the user
        // goes on.
        if (!opened->testAttribute(Qt::WA_ShowWithoutActivating))
            Within(3000, [&] { return ActiveWindow() == opened->winId() && QApplication::activeWindow() == opened; });
        return opened;
    }

    // Each registered window once, by its first opener, alone with the main window (and
    // the windows its opening needs): `check` runs on it, and everything is closed after.
    // The windows are dealt out over `shares` runs (`shard`: this run's), so that runs on
    // displays of their own go side by side.
    // The windows this run walked.
    QStringList ForEachToolWindow(int shard, int shares, const std::function<void(ToolWindow*)>& check) {
        EXPECT_TRUE(screentest::WindowsWithoutOpener().isEmpty())
            << "windows no user can open: " << screentest::WindowsWithoutOpener().join(QStringLiteral(", ")).toStdString();
        QStringList seen, walked;
        for (const screentest::ToolWindowOpener& o : screentest::ToolWindowOpeners()) {
            if (o.sameInstance || seen.contains(o.window)) continue;
            seen << o.window;
            if ((seen.size() - 1) % shares != shard) continue;
            walked << o.window;
            SCOPED_TRACE(o.window.toStdString() + " by " + o.how.toStdString());
            if (ToolWindow* t = Open(o)) check(t);
            else ADD_FAILURE() << "it opens";
            CloseTools();
        }
        EXPECT_EQ(seen.size(), tools().Names().size());
        return walked;
    }

    // The window this one is kept over: the one registered as its owner, else the main
    // window; nullptr for an ordinary window.
    QWidget* KeptOver(const ToolWindow* t) {
        if (t->standing() != shellui::Standing::AboveMain) return nullptr;
        const QString over = tools().KeptOver(t->ToolName());
        if (over.isEmpty()) return &main();
        return tools().Window(over);
    }

    // `upper` stands above `lower` in the window manager's stacking.
    bool Above(const QWidget* upper, const QWidget* lower) const {
        const std::vector<QWidget*> order = ProgramStacking();
        const auto u = std::find(order.begin(), order.end(), upper);
        const auto l = std::find(order.begin(), order.end(), lower);
        return u != order.end() && l != order.end() && u > l;
    }

    void CloseTools() {
        tools().CloseAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Within(6000, [this] { return ProgramStacking().size() == 1; });
    }

    QRect screen;
};

// The walks over every registered window, one share of the windows a run.
class StackingOfEveryWindow : public StackingUnderAWindowManager, public ::testing::WithParamInterface<int> {};
// The walk over the "Top" buttons: the share of the windows, and which block of each
// button's presses.
class TopButtonsOfEveryWindow : public StackingUnderAWindowManager,
                                public ::testing::WithParamInterface<std::tuple<int, int>> {
public:
    static std::string CaseName(const ::testing::TestParamInfo<std::tuple<int, int>>& i) {
        const int block = std::get<1>(i.param);
        const int per = kTopPresses / kTopBlocks;
        return std::to_string(std::get<0>(i.param)) + "_Presses" + std::to_string(1 + block * per) + "To" +
               std::to_string((block + 1) * per);
    }
};

const Choice kListing{w::frmMidpoint, "mnuAnalysis(1)"};

void StackingUnderAWindowManager::OpenSameAsOverTheListing(ToolWindow*& listing, ToolWindow*& same) {
    ExpectInFront(kListing, "opened");
    listing = tools().Window(QString(w::frmMidpoint));
    ASSERT_NE(listing, nullptr);
    ASSERT_TRUE(screentest::Press(listing, QStringLiteral("cmdCloseCircuit")));
    ASSERT_TRUE(Within(10000, [&] {
        same = tools().Window(QString(w::frmMidpointAna));
        return same && same->isVisible() && Framed(*same);
    }));
}
const Choice kArm{w::frmMidpointBirth, "mnuAnalysis(2)"};
const Choice kPersonal{w::frmMidpointPersonal, nullptr, "ctrl+m"};
const Choice kHalfArc{w::frmFormula, "mnuAnalysis(8)"};
const Choice kArBv{w::frmArBv, "mnuAnalysis(9)"};
const Choice kImportantDays{w::frmImportantDay, "mnuAnalysis(21)"};
const Choice kSingle{w::frmSingle, "Toolbar14(4)"};

}  // namespace

// The order the fault was seen in: the listing, then four windows, then the listing
// chosen again; the arm window opened among them and chosen again.
TEST_F(StackingUnderAWindowManager, AWindowChosenAgainComesInFrontOfThoseOpenedAfterIt) {
    for (const Choice& c : {kListing, kPersonal, kArBv, kHalfArc, kImportantDays}) ExpectInFront(c, "opened");
    ExpectInFront(kListing, "chosen again");
    ExpectInFront(kArm, "opened");
    ExpectInFront(kPersonal, "chosen again");
    ExpectInFront(kArm, "chosen again");
    ExpectMainWindowBetween("the main window clicked");
    ExpectInFront(kHalfArc, "chosen again after the main window");
}

// The natal factor relations window from its button while the important days, a
// window kept above the main window, are open, alone and among other windows: at each
// opening its title bar and close box come on the screen and it is in front.
TEST_F(StackingUnderAWindowManager, TheRelationsWindowOpensWholeInFrontWhileAWindowKeptAboveIsOpen) {
    ExpectInFront(kImportantDays, "opened");
    for (int opening = 1; opening <= 2; ++opening) {
        ExpectInFront(kSingle, "opening " + std::to_string(opening));
        if (ToolWindow* single = tools().Window(QString(w::frmSingle))) single->close();
        Within(6000, [this] { return !tools().IsOpen(QString(w::frmSingle)); });
    }
    // Among the windows of the order as well.
    for (const Choice& c : {kListing, kPersonal, kArBv, kHalfArc}) ExpectInFront(c, "opened");
    for (int opening = 3; opening <= 6; ++opening) {
        ExpectInFront(kSingle, "opening " + std::to_string(opening));
        if (ToolWindow* single = tools().Window(QString(w::frmSingle))) single->close();
        Within(6000, [this] { return !tools().IsOpen(QString(w::frmSingle)); });
    }
    ExpectInFront(kSingle, "opened again");
    ExpectInFront(kImportantDays, "chosen again");
    ExpectMainWindowBetween("the main window clicked");
}

// The windows kept above the main window opened first, the ordinary ones after, then
// each kind chosen again; a modal window comes in front of them all, with the keys.
TEST_F(StackingUnderAWindowManager, KeptAboveFirstThenOrdinaryThenEachChosenAgain) {
    for (const Choice& c : {kPersonal, kImportantDays, kSingle, kListing, kArBv}) ExpectInFront(c, "opened");
    ExpectInFront(kImportantDays, "chosen again");
    ExpectInFront(kArBv, "chosen again");
    ExpectInFront(kSingle, "chosen again");
    ExpectMainWindowBetween("the main window clicked");
    ExpectInFront(kListing, "chosen again after the main window");

    ClickMainWindow();
    ASSERT_TRUE(screentest::Press(&main(), QStringLiteral("mnuTool(16)")));
    ToolWindow* modal = nullptr;
    ASSERT_TRUE(Within(10000, [&] {
        modal = tools().Window(QString(w::frmDatabase));
        return modal && modal->isVisible() && Framed(*modal);
    })) << "the database window opens";
    EXPECT_TRUE(Within(6000, [&] {
        const std::vector<QWidget*> order = ProgramStacking();
        return !order.empty() && order.back() == modal && ActiveWindow() == modal->winId();
    })) << Order();
    EXPECT_TRUE(KeptAboveTheDesktop(modal->winId())) << "a modal window is in front of everything";
    const QRect frame = ClientOnScreen(modal->winId()).marginsAdded(FrameExtents(modal->winId()).value_or(QMargins()));
    EXPECT_TRUE(screen.contains(frame)) << Text(frame);
    modal->close();
}

// A dial's "Top" button: let go, the dial is an ordinary window that a click on the
// main window covers; pressed again, the dial stands above the main window. Either
// way it stays where it was, its whole frame on the screen.
TEST_F(StackingUnderAWindowManager, TheDialsTopButtonTakesItOutOfTheMainWindowsKeepingAndBack) {
    const Choice dial{w::frmDialHarmonic, nullptr, "ctrl+h"};
    ExpectInFront(dial, "opened");
    ToolWindow* d = tools().Window(QString(w::frmDialHarmonic));
    ASSERT_NE(d, nullptr);
    const QRect before = FrameOnScreen(d->winId());
    for (const bool top : {false, true}) {
        SCOPED_TRACE(top ? "Top pressed again" : "Top let go");
        auto* button = d->findChild<QAction*>(QStringLiteral("Toolbar1(2)"));
        ASSERT_NE(button, nullptr);
        button->trigger();
        ASSERT_EQ(d->standing(), top ? shellui::Standing::AboveMain : shellui::Standing::Ordinary);
        ASSERT_TRUE(Within(10000, [&] { return d->isVisible() && Framed(*d); }));
        QRect frame;
        EXPECT_TRUE(Within(6000, [&] {
            frame = FrameOnScreen(d->winId());
            return frame == before;
        })) << "where it was: " << Text(frame) << ", not " << Text(before);
        ExpectMainWindowBetween("the main window clicked");
    }
}

// The main window minimised as the user does it (the window manager's iconify): the
// windows left alone by a minimise stay on the screen where they were, those kept
// above the main window too (the window manager iconifies a window's transients with
// it), while the windows that hide are hidden. Restored, the main window has the windows
// kept above it in front of it again, owned by it, and the hidden ones come back.
TEST_F(StackingUnderAWindowManager, WindowsLeftAloneStayOnScreenWhileTheMainWindowIsMinimised) {
    const Choice dial{w::frmDialHarmonic, nullptr, "ctrl+h"};
    for (const Choice& c : {kListing, kImportantDays, dial, kSingle}) ExpectInFront(c, "opened");
    ToolWindow* single = tools().Window(QString(w::frmSingle));
    ToolWindow* d = tools().Window(QString(w::frmDialHarmonic));
    ToolWindow* listing = tools().Window(QString(w::frmMidpoint));
    ToolWindow* days = tools().Window(QString(w::frmImportantDay));
    ASSERT_TRUE(single && d && listing && days);
    const std::vector<ToolWindow*> staying{single, d}, hiding{listing, days};
    std::vector<QRect> frames;
    for (ToolWindow* t : staying) frames.push_back(FrameOnScreen(t->winId()));
    const auto staysWhereItWas = [&] {
        for (size_t i = 0; i < staying.size(); ++i)
            if (!OnScreen(staying[i]->winId()) || FrameOnScreen(staying[i]->winId()) != frames[i]) return false;
        return true;
    };
    const auto where = [&] {
        std::string s;
        for (ToolWindow* t : staying)
            s += Name(t) + (OnScreen(t->winId()) ? " on screen at " : " gone, at ") + Text(FrameOnScreen(t->winId())) + "; ";
        return s;
    };

    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE("minimised, round " + std::to_string(round));
        const WId mainId = main().winId();
        // The user presses the main window's own minimise button, which gives it the keys.
        ClickMainWindow();
        RunX(QStringLiteral("xdotool"), {QStringLiteral("windowminimize"), Hex(mainId)});
        ASSERT_TRUE(Within(6000, [&] { return WmState(mainId).contains(QStringLiteral("_NET_WM_STATE_HIDDEN")); }))
            << "the window manager minimises the main window";
        EXPECT_TRUE(Within(6000, staysWhereItWas)) << where();
        // Still there a moment later: nothing minimises them afterwards.
        QTest::qWait(800);
        EXPECT_TRUE(staysWhereItWas()) << where();
        for (ToolWindow* t : hiding) EXPECT_FALSE(OnScreen(t->winId())) << Name(t) << " hides";
        EXPECT_TRUE(tools().IsOpen(QString(w::frmMidpoint)) && tools().IsOpen(QString(w::frmImportantDay)));

        // Restored as a click on its task button restores it.
        RunX(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), QStringLiteral("--sync"), Hex(mainId)});
        ASSERT_TRUE(Within(6000, [&] { return OnScreen(mainId); })) << "the main window comes back";
        const auto keptAbove = [&] {
            const std::vector<QWidget*> order = ProgramStacking();
            const auto at = std::find(order.begin(), order.end(), &main());
            for (ToolWindow* t : staying)
                if (Owner(t->winId()) != mainId || std::find(at, order.end(), t) == order.end()) return false;
            return at != order.end();
        };
        EXPECT_TRUE(Within(6000, keptAbove)) << "the windows kept above it are in front of it, its own: " << Order();
        EXPECT_TRUE(Within(6000, [&] { return OnScreen(listing->winId()) && OnScreen(days->winId()); }))
            << "the hidden windows come back";
        EXPECT_TRUE(staysWhereItWas()) << where();
        ExpectMainWindowBetween("the main window clicked after the restore");
    }
}

// Every registered window, each opened as a user opens it: the other window it
// stands with clicked, the stacking read back. A window kept over another (the main
// window, or the tool window it is registered over, as the same-as window over its
// listing) is that window's own, stays in front of it and leaves that window's
// title-bar buttons (minimise, maximise, close) uncovered; an ordinary window goes
// behind the main window. Any window minimised from its own title bar (it has the keys
// when its button is pressed) is minimised alone: the window it stands over and the
// main window stay. It stays minimised through the main window's minimise and restore
// (unless that closes it for good) and comes back only when the user brings it back,
// a window kept over another owned by it again, in front.
TEST_P(StackingOfEveryWindow, StaysOverTheWindowItIsKeptOverAndMinimisesAlone) {
    ForEachToolWindow(GetParam(), kShares, [this](ToolWindow* t) {
        // A modal window stands as a dialog, in front of everything (checked above).
        if (t->isModal()) return;
        QWidget* owner = KeptOver(t);
        if (!owner) {
            ClickMainWindow();
            EXPECT_TRUE(Within(6000, [&] { return Above(&main(), t); })) << "behind the main window: " << Order();
        } else {
            ASSERT_TRUE(owner->isVisible()) << Name(owner) << " is open";
            ASSERT_TRUE(Activate(owner)) << Name(owner) << " clicked";
            EXPECT_TRUE(Within(6000, [&] { return Above(t, owner) && Owner(t->winId()) == owner->winId(); }))
                << "in front of " << Name(owner) << ", its own: " << Order();
            const QRect frame = FrameOnScreen(t->winId()), titleBar = TitleBarOf(owner);
            EXPECT_FALSE(frame.intersects(titleBar))
                << "its frame " << Text(frame) << " covers the title-bar buttons " << Text(titleBar) << " of " << Name(owner);
        }

        // Its own minimise button, pressed with the keys in it.
        QPointer<ToolWindow> window = t;
        const WId id = t->winId();
        EXPECT_TRUE(MinimiseByItsOwnButton(t)) << "minimised";
        QTest::qWait(500);
        const QWidget* stays = owner ? owner : &main();
        EXPECT_TRUE(Within(6000, [&] { return OnScreen(stays->winId()) && OnScreen(main().winId()); }))
            << Name(stays) << " and the main window stay";
        EXPECT_FALSE(OnScreen(id)) << "it stays minimised";
        EXPECT_TRUE(t->MinimisedByUser());
        EXPECT_FALSE(main().windowState() & Qt::WindowMinimized);

        // The main window minimised and restored leaves it as it is (or closes it for good).
        MinimiseAndRestoreTheMainWindow();
        if (!window) return;
        EXPECT_FALSE(OnScreen(id)) << "back with the main window: " << Order();
        EXPECT_TRUE(window->MinimisedByUser());
        if (owner && owner != &main() && !owner->isVisible()) return;

        ASSERT_TRUE(Activate(t)) << "it comes back";
        EXPECT_FALSE(t->MinimisedByUser());
        if (owner)
            EXPECT_TRUE(Within(6000, [&] { return Above(t, owner) && Owner(t->winId()) == owner->winId(); }))
                << "in front of " << Name(owner) << ", its own again: " << Order();
    });
}

// Every window with a "Top" button (found by its caption in every registered window):
// the button is let go and pressed 20 times, with the main window clicked and the
// window brought back between, as a user does. Its frame never moves or changes size,
// at no moment read, and the window stands as the button says. Each block of four
// presses is a case of its own, from the window as it opens (as after an even number
// of presses: a block starts at an odd press).
TEST_P(TopButtonsOfEveryWindow, EveryTopButtonLeavesItsWindowsFrameWhereItIs) {
    static const QString kTop = QStringLiteral("เปิดปิดการแสดงหน้าต่างบนสุด");
    const auto [share, block] = GetParam();
    const int firstPress = 1 + block * kTopPresses / kTopBlocks, lastPress = (block + 1) * kTopPresses / kTopBlocks;
    int windows = 0;
    const QStringList walked = ForEachToolWindow(share, kTopShares, [&](ToolWindow* t) {
        QAction* top = nullptr;
        for (QAction* a : t->findChildren<QAction*>())
            if (a->isCheckable() && (a->toolTip() == kTop || a->text() == kTop)) top = a;
        if (!top) return;
        ++windows;
        ASSERT_TRUE(Activate(t));
        const QRect before = FrameOnScreen(t->winId());
        ASSERT_TRUE(screen.contains(before)) << Text(before);
        for (int press = firstPress; press <= lastPress; ++press) {
            SCOPED_TRACE("press " + std::to_string(press));
            const bool wasTop = t->standing() == shellui::Standing::AboveMain;
            top->trigger();
            ASSERT_EQ(t->standing(), wasTop ? shellui::Standing::Ordinary : shellui::Standing::AboveMain);
            // Read over and over while the window system takes the change in.
            QRect moved;
            Within(600, [&] {
                const QRect frame = FrameOnScreen(t->winId());
                if (frame != before) moved = frame;
                return false;
            });
            EXPECT_TRUE(moved.isNull()) << "moved to " << Text(moved) << " from " << Text(before);
            ClickMainWindow();
            if (wasTop) {
                EXPECT_TRUE(Within(6000, [&] { return Above(&main(), t); })) << "let go: behind the main window " << Order();
                ASSERT_TRUE(Activate(t)) << "brought back";
            } else {
                EXPECT_TRUE(Within(6000, [&] { return Above(t, &main()); })) << "pressed: over the main window " << Order();
            }
            const QRect after = FrameOnScreen(t->winId());
            EXPECT_EQ(after, before) << Text(after) << " not " << Text(before);
        }
    });
    if (walked.contains(QString(w::frmDialHarmonic)) || walked.contains(QString(w::frmDoubleDial)))
        EXPECT_GE(windows, 1) << "the dials have their Top buttons";
}

// The listing's "=" button and the same-as window it opens: pressed while the window
// is minimised by itself (out of sight), it brings the window back over the listing
// instead of closing it; pressed while the window is in sight, it closes it.
TEST_F(StackingUnderAWindowManager, TheListingsSameAsButtonBringsBackAWindowOutOfSight) {
    ToolWindow* listing = nullptr;
    ToolWindow* same = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenSameAsOverTheListing(listing, same));
    ASSERT_TRUE(Activate(same));
    RunX(QStringLiteral("xdotool"), {QStringLiteral("windowminimize"), Hex(same->winId())});
    ASSERT_TRUE(Within(6000, [&] { return !OnScreen(same->winId()) && OnScreen(listing->winId()); }))
        << "minimised alone";
    QTest::qWait(500);
    ASSERT_TRUE(Activate(listing));
    ASSERT_TRUE(screentest::Press(listing, QStringLiteral("cmdCloseCircuit")));
    EXPECT_TRUE(Within(6000, [&] {
        return tools().Window(QString(w::frmMidpointAna)) == same && OnScreen(same->winId()) && Above(same, listing);
    })) << "back over the listing: " << Order();
    ASSERT_TRUE(screentest::Press(listing, QStringLiteral("cmdCloseCircuit")));
    EXPECT_TRUE(Within(6000, [&] { return !tools().IsOpen(QString(w::frmMidpointAna)); })) << "closed when in sight";
}

INSTANTIATE_TEST_SUITE_P(Share, StackingOfEveryWindow, ::testing::Range(0, kShares));
INSTANTIATE_TEST_SUITE_P(Share, TopButtonsOfEveryWindow,
                         ::testing::Combine(::testing::Range(0, kTopShares), ::testing::Range(0, kTopBlocks)),
                         TopButtonsOfEveryWindow::CaseName);

// The user's minimise is the window's own: the double dial minimised by its own button,
// then the main window minimised and restored, stays minimised, as the harmonic dial
// and the zoom list do; the zoom list minimised by itself stays so when a dial is then
// minimised by its own button. Each comes back when the user brings it back.
TEST_F(StackingUnderAWindowManager, AWindowTheUserMinimisedStaysSoUntilTheUserBringsItBack) {
    const Choice harmonic{w::frmDialHarmonic, nullptr, "ctrl+h"}, doubleDial{w::frmDoubleDial, nullptr, "ctrl+j"},
        zoom{w::frmMidpointZoom, "Toolbar2(6)"};
    for (const Choice& c : {harmonic, doubleDial}) ExpectInFront(c, "opened");
    // The zoom list opens beside the main window without taking the keys (a moment after
    // the double dial took them, as a user's next click comes).
    QTest::qWait(1500);
    ToolWindow* opened = Choose(zoom);
    ASSERT_TRUE(opened && opened->isVisible()) << "the zoom list opens";
    ToolWindow* h = tools().Window(QString(w::frmDialHarmonic));
    ToolWindow* d = tools().Window(QString(w::frmDoubleDial));
    ToolWindow* z = tools().Window(QString(w::frmMidpointZoom));
    const auto expectMinimised = [&](const std::vector<ToolWindow*>& minimised, const std::string& when) {
        for (ToolWindow* t : {h, d, z}) {
            const bool should = std::find(minimised.begin(), minimised.end(), t) != minimised.end();
            EXPECT_EQ(!OnScreen(t->winId()), should) << when << ": " << Name(t) << " " << Order();
            EXPECT_EQ(t->MinimisedByUser(), should) << when << ": " << Name(t);
        }
    };

    ASSERT_TRUE(MinimiseByItsOwnButton(d));
    QTest::qWait(500);
    expectMinimised({d}, "the double dial minimised by its own button");
    MinimiseAndRestoreTheMainWindow();
    expectMinimised({d}, "the main window minimised and restored");

    ASSERT_TRUE(MinimiseByItsOwnButton(z));
    QTest::qWait(500);
    ASSERT_TRUE(MinimiseByItsOwnButton(h));
    QTest::qWait(500);
    expectMinimised({d, z, h}, "the zoom list, then the harmonic dial minimised");
    MinimiseAndRestoreTheMainWindow();
    expectMinimised({d, z, h}, "the main window minimised and restored again");

    for (ToolWindow* t : {z, d, h}) {
        ASSERT_TRUE(Activate(t)) << Name(t) << " brought back";
        EXPECT_TRUE(Within(6000, [&] { return Owner(t->winId()) == main().winId() && Above(t, &main()); }))
            << Name(t) << " kept above the main window again: " << Order();
    }
    expectMinimised({}, "each brought back");
}

// The main window minimised from outside the program (a task bar's or a pager's
// minimise sends the window manager the request `xdotool windowminimize` sends) while a
// tool window is the active window: the main window is the one minimised, whichever
// window has the keys. The dials and the factor relations window stay on the screen
// where they were, the listing and the two-factor analysis window hide; restored, the
// main window comes back with every window, none of them minimised. One case for each
// window that has the keys.
class TheMainWindowsMinimiseWhileAWindowHasTheKeys : public StackingUnderAWindowManager,
                                                     public ::testing::WithParamInterface<int> {
public:
    // Which window has the keys, in the order the windows are opened below.
    static constexpr const char* kActive[] = {"HarmonicDial", "DoubleDial", "Relations", "Listing", "Pairs"};
};

TEST_P(TheMainWindowsMinimiseWhileAWindowHasTheKeys, IsTheMainWindowsOwn) {
    const Choice harmonic{w::frmDialHarmonic, nullptr, "ctrl+h"}, doubleDial{w::frmDoubleDial, nullptr, "ctrl+j"};
    for (const Choice& c : {harmonic, doubleDial}) ExpectInFront(c, "opened");
    // The next choice a moment after the double dial took the keys, as a user's next
    // click comes.
    QTest::qWait(1500);
    const Choice pair{w::frmBirthAnalysis, "mnuAnalysis(3)"};
    for (const Choice& c : {kListing, pair, kSingle}) ExpectInFront(c, "opened");
    ToolWindow* listing = tools().Window(QString(w::frmMidpoint));
    ToolWindow* pairs = tools().Window(QString(w::frmBirthAnalysis));
    ToolWindow* h = tools().Window(QString(w::frmDialHarmonic));
    ToolWindow* d = tools().Window(QString(w::frmDoubleDial));
    ToolWindow* single = tools().Window(QString(w::frmSingle));
    ASSERT_TRUE(listing && pairs && h && d && single);
    const WId mainId = main().winId();
    const std::vector<ToolWindow*> staying{h, d, single}, hiding{listing, pairs};
    const auto hidden = [](WId id) { return WmState(id).contains(QStringLiteral("_NET_WM_STATE_HIDDEN")); };

    ToolWindow* const active = std::vector<ToolWindow*>{h, d, single, listing, pairs}.at(size_t(GetParam()));
    SCOPED_TRACE(Name(active) + " has the keys");
    ASSERT_TRUE(Activate(active));
    std::vector<QRect> frames;
    for (ToolWindow* t : staying) frames.push_back(FrameOnScreen(t->winId()));
    RunX(QStringLiteral("xdotool"), {QStringLiteral("windowminimize"), Hex(mainId)});
    ASSERT_TRUE(Within(6000, [&] { return hidden(mainId); })) << "the window manager minimises the main window";
    // Still so a moment later: nothing brings it back, nothing minimises the others.
    QTest::qWait(800);
    EXPECT_TRUE(hidden(mainId) && (main().windowState() & Qt::WindowMinimized)) << "the main window stays minimised";
    for (size_t i = 0; i < staying.size(); ++i) {
        EXPECT_TRUE(OnScreen(staying[i]->winId())) << Name(staying[i]) << " stays on the screen: " << Order();
        EXPECT_EQ(FrameOnScreen(staying[i]->winId()), frames[i]) << Name(staying[i]) << " stays where it was";
        EXPECT_FALSE(staying[i]->MinimisedByUser()) << Name(staying[i]);
    }
    for (ToolWindow* t : hiding) EXPECT_FALSE(OnScreen(t->winId())) << Name(t) << " hides";

    RunX(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), QStringLiteral("--sync"), Hex(mainId)});
    const auto onScreen = [](const ToolWindow* t) { return OnScreen(t->winId()); };
    EXPECT_TRUE(Within(6000, [&] {
        return OnScreen(mainId) && std::all_of(staying.begin(), staying.end(), onScreen) &&
               std::all_of(hiding.begin(), hiding.end(), onScreen);
    })) << "restored, the main window comes back with every window: " << Order();
    QTest::qWait(500);
    for (ToolWindow* t : {h, d, single, listing, pairs}) {
        EXPECT_TRUE(OnScreen(t->winId())) << Name(t) << " is not left minimised: " << Order();
        EXPECT_FALSE(t->MinimisedByUser()) << Name(t);
    }
}

INSTANTIATE_TEST_SUITE_P(Keys, TheMainWindowsMinimiseWhileAWindowHasTheKeys, ::testing::Range(0, 5),
                         [](const ::testing::TestParamInfo<int>& i) {
                             return std::string(TheMainWindowsMinimiseWhileAWindowHasTheKeys::kActive[i.param]);
                         });

// A window's own minimise, its title bar's button pressed with the pointer (openbox's
// default theme: close at the right end, then maximise where the window has it, then
// minimise, 18 pixels apart), sends the window manager no request: it is the window's
// own all the same. It alone goes, and it stays minimised through the main window's
// minimise and restore until the user brings it back. One case for each window.
class AWindowsOwnTitleBarMinimise : public StackingUnderAWindowManager, public ::testing::WithParamInterface<int> {
public:
    static constexpr const char* kWindow[] = {"Relations", "HarmonicDial", "DoubleDial"};
};

TEST_P(AWindowsOwnTitleBarMinimise, IsItsOwn) {
    const Choice harmonic{w::frmDialHarmonic, nullptr, "ctrl+h"}, doubleDial{w::frmDoubleDial, nullptr, "ctrl+j"};
    for (const Choice& c : {harmonic, doubleDial}) ExpectInFront(c, "opened");
    QTest::qWait(1500);
    ExpectInFront(kSingle, "opened");
    ToolWindow* h = tools().Window(QString(w::frmDialHarmonic));
    ToolWindow* d = tools().Window(QString(w::frmDoubleDial));
    ToolWindow* single = tools().Window(QString(w::frmSingle));
    ASSERT_TRUE(h && d && single);
    const WId mainId = main().winId();
    const std::vector<ToolWindow*> staying{h, d, single};
    const auto actions = [](const ToolWindow* t) {
        return RunX(QStringLiteral("xprop"), {QStringLiteral("-id"), Hex(t->winId()), QStringLiteral("-notype"),
                                              QStringLiteral("_NET_WM_ALLOWED_ACTIONS")});
    };
    const auto minimisable = [&](const ToolWindow* t) {
        return actions(t).contains(QStringLiteral("_NET_WM_ACTION_MINIMIZE"));
    };
    EXPECT_TRUE(std::any_of(staying.begin(), staying.end(), minimisable))
        << "the factor relations window has its minimise button";
    ToolWindow* const t = std::vector<ToolWindow*>{single, h, d}.at(size_t(GetParam()));
    SCOPED_TRACE(Name(t) + " minimised by its title bar's button");
    const QString allowed = actions(t);
    if (!allowed.contains(QStringLiteral("_NET_WM_ACTION_MINIMIZE"))) return;
    const bool maximises = allowed.contains(QStringLiteral("_NET_WM_ACTION_MAXIMIZE_HORZ"));
    ASSERT_TRUE(Activate(t));
    const QRect client = ClientOnScreen(t->winId());
    RunX(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QString::number(client.right() - (maximises ? 42 : 24)),
                                     QString::number(client.top() - 11)});
    QTest::qWait(150);
    RunX(QStringLiteral("xdotool"), {QStringLiteral("click"), QStringLiteral("1")});
    ASSERT_TRUE(Within(6000, [&] { return !OnScreen(t->winId()); })) << "minimised: " << Order();
    QTest::qWait(800);
    EXPECT_TRUE(OnScreen(mainId) && !(main().windowState() & Qt::WindowMinimized)) << "the main window stays";
    EXPECT_FALSE(OnScreen(t->winId())) << "it stays minimised";
    EXPECT_TRUE(t->MinimisedByUser());
    for (ToolWindow* other : staying)
        if (other != t) EXPECT_TRUE(OnScreen(other->winId())) << Name(other) << " stays: " << Order();

    MinimiseAndRestoreTheMainWindow();
    EXPECT_FALSE(OnScreen(t->winId())) << "back with the main window: " << Order();
    EXPECT_TRUE(t->MinimisedByUser());
    ASSERT_TRUE(Activate(t)) << "the user brings it back";
    EXPECT_FALSE(t->MinimisedByUser());
}

INSTANTIATE_TEST_SUITE_P(Windows, AWindowsOwnTitleBarMinimise, ::testing::Range(0, 3),
                         [](const ::testing::TestParamInfo<int>& i) {
                             return std::string(AWindowsOwnTitleBarMinimise::kWindow[i.param]);
                         });

// The same-as window kept over its listing hides with it while the main window is
// minimised, and comes back with it, over it.
TEST_F(StackingUnderAWindowManager, TheSameAsWindowGoesAndComesBackWithItsListing) {
    ToolWindow* listing = nullptr;
    ToolWindow* same = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenSameAsOverTheListing(listing, same));
    const WId mainId = main().winId();
    ClickMainWindow();
    RunX(QStringLiteral("xdotool"), {QStringLiteral("windowminimize"), Hex(mainId)});
    ASSERT_TRUE(Within(6000, [&] { return WmState(mainId).contains(QStringLiteral("_NET_WM_STATE_HIDDEN")); }));
    EXPECT_TRUE(Within(6000, [&] { return !OnScreen(listing->winId()) && !OnScreen(same->winId()); }))
        << "both hidden with the main window";
    QTest::qWait(500);
    EXPECT_FALSE(OnScreen(same->winId())) << "still hidden a moment later";
    RunX(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), QStringLiteral("--sync"), Hex(mainId)});
    EXPECT_TRUE(Within(6000, [&] {
        return OnScreen(listing->winId()) && OnScreen(same->winId()) && Above(same, listing) &&
               Owner(same->winId()) == listing->winId();
    })) << "back over its listing, its own: " << Order();
}

// The windows the main window hides come back with it, in front of it: the arms window
// and the formula listing, each alone with the main window, leave its title-bar buttons
// (minimise, maximise, close) in reach when they open and when they come back, so that
// a press on the main window's minimise minimises the main window. One case for each
// window.
class WindowsBackWithTheMainWindow : public StackingUnderAWindowManager, public ::testing::WithParamInterface<int> {
public:
    static constexpr const char* kWindow[] = {"Arms", "Listing"};
};

TEST_P(WindowsBackWithTheMainWindow, LeaveItsTitleBarButtonsFree) {
    const Choice c = std::vector<Choice>{kArm, kListing}.at(size_t(GetParam()));
    SCOPED_TRACE(std::string(c.window.data(), c.window.size()));
    ExpectInFront(c, "opened");
    ToolWindow* t = tools().Window(QString(c.window));
    ASSERT_NE(t, nullptr);
    const auto free = [&] { return !FrameOnScreen(t->winId()).intersects(TitleBarOf(&main())); };
    const auto where = [&] {
        return "its frame " + Text(FrameOnScreen(t->winId())) + ", the main window's buttons " +
               Text(TitleBarOf(&main()));
    };
    EXPECT_TRUE(Within(3000, free)) << "opened: " << where();
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE("restored, round " + std::to_string(round));
        MinimiseAndRestoreTheMainWindow();
        ASSERT_TRUE(Within(6000, [&] { return OnScreen(t->winId()); })) << "it comes back";
        // Whatever the window manager does with it as it maps it again.
        QTest::qWait(800);
        EXPECT_TRUE(Above(t, &main())) << "in front of the main window: " << Order();
        EXPECT_TRUE(free()) << where();
        EXPECT_TRUE(screen.contains(FrameOnScreen(t->winId()))) << where();
    }
    CloseTools();
}

INSTANTIATE_TEST_SUITE_P(Windows, WindowsBackWithTheMainWindow, ::testing::Range(0, 2),
                         [](const ::testing::TestParamInfo<int>& i) {
                             return std::string(WindowsBackWithTheMainWindow::kWindow[i.param]);
                         });

namespace {

// The dials as the user opens them.
const Choice kHarmonicDial{w::frmDialHarmonic, nullptr, "ctrl+h"};
const Choice kDoubleDial{w::frmDoubleDial, nullptr, "ctrl+j"};

bool Maximised(WId id) { return WmState(id).contains(QStringLiteral("_NET_WM_STATE_MAXIMIZED")); }

// The picture that fills a dial's client.
const QWidget* PictureOf(const ToolWindow* t) {
    const QWidget* picture = nullptr;
    for (const wheel::PictureView* p : t->findChildren<wheel::PictureView*>())
        if (p->isVisibleTo(t) && p->window() == t && (!picture || p->height() > picture->height())) picture = p;
    return picture;
}

}  // namespace

class DialsUnderAWindowManager : public StackingUnderAWindowManager {
protected:
    // The pointer as the user moves it (the window manager sees it); the button held
    // between press and release.
    static void PointerTo(QPoint at) {
        RunX(QStringLiteral("xdotool"),
             {QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y())});
        QTest::qWait(150);
    }
    static void Button(const char* what, int button = 1) {
        RunX(QStringLiteral("xdotool"), {QString::fromLatin1(what), QString::number(button)});
        QTest::qWait(150);
    }

    // The window's bottom-right corner dragged by the window manager's frame until its
    // client is `to`.
    bool DragTo(ToolWindow* t, const QSize& to) {
        const QRect client = ClientOnScreen(t->winId());
        const QPoint grip(client.right(), client.bottom() + 3);
        PointerTo(grip);
        Button("mousedown");
        PointerTo(grip - QPoint(40, 40));
        PointerTo(client.topLeft() + QPoint(to.width() - 1, to.height() + 2));
        Button("mouseup");
        return Within(6000, [&] { return ClientOnScreen(t->winId()).size() == to && t->size() == to; });
    }

public:
    // What the user does to maximise a window: the title bar's maximise button (the
    // second from its right end in openbox's default theme), a double-click on its
    // caption, the window menu's key (Alt+Space, then X).
    struct Maximise {
        const char* how;
        const char* name;   // the case's name
        std::function<void(DialsUnderAWindowManager&, ToolWindow*)> press;
    };
    static std::vector<Maximise> Maximises() {
        return {
            {"the title bar's maximise button", "Button",
             [](DialsUnderAWindowManager&, ToolWindow* t) {
                 const QRect client = ClientOnScreen(t->winId());
                 PointerTo(QPoint(client.right() - 24, client.top() - 11));
                 Button("click");
             }},
            {"a double-click on the title bar", "DoubleClick",
             [](DialsUnderAWindowManager&, ToolWindow* t) {
                 const QRect client = ClientOnScreen(t->winId());
                 PointerTo(QPoint(client.left() + 100, client.top() - 10));
                 RunX(QStringLiteral("xdotool"), {QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"),
                                                  QStringLiteral("--delay"), QStringLiteral("40"), QStringLiteral("1")});
             }},
            {"the window menu's key", "WindowMenuKey",
             [](DialsUnderAWindowManager& f, ToolWindow* t) {
                 ASSERT_TRUE(f.Activate(t));
                 RunX(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("alt+space")});
                 QTest::qWait(500);
                 RunX(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("x")});
             }},
        };
    }

    // How high a dial is laid out: as its client holds the picture (the picture as high
    // as the client less 2 at most), as high as the screen holds less the room kept
    // below it (40 pixels on a screen 800 pixels high or more) and the window manager's
    // frame, or at the standard size (a 748- or 750-pixel picture in a larger client).
    enum class Height { Fitted, Full, Standard };

    void MaximiseEachWayTwice(const Choice& dial, const std::vector<Maximise>& ways);

    // What the user does to maximise a window in one direction: openbox's middle click
    // on the maximise button (vertically) and its right click (horizontally), and the
    // same asked of the window manager by a pager or a tiling key (wmctrl). Qt counts
    // none of them as a maximise.
    static std::vector<Maximise> OneWayMaximises() {
        const auto button = [](int which) {
            return [which](DialsUnderAWindowManager&, ToolWindow* t) {
                const QRect client = ClientOnScreen(t->winId());
                PointerTo(QPoint(client.right() - 24, client.top() - 11));
                Button("click", which);
            };
        };
        const auto asked = [](const char* way) {
            return [way](DialsUnderAWindowManager&, ToolWindow* t) {
                QProcess wmctrl;
                wmctrl.start(QStringLiteral("wmctrl"), {QStringLiteral("-i"), QStringLiteral("-r"), Hex(t->winId()),
                                                        QStringLiteral("-b"), QString::fromLatin1(way)});
                ASSERT_TRUE(wmctrl.waitForFinished(5000) && wmctrl.exitCode() == 0) << "wmctrl " << way;
            };
        };
        return {
            {"a middle click on the maximise button (vertically)", "MiddleClick", button(2)},
            {"a right click on the maximise button (horizontally)", "RightClick", button(3)},
            {"wmctrl's vertical maximise", "WmctrlVertically", asked("add,maximized_vert")},
            {"wmctrl's horizontal maximise", "WmctrlHorizontally", asked("add,maximized_horz")},
        };
    }

    // The dial laid out as its layout lays it out: not maximised, its client square,
    // the picture whole in it, its whole frame on the screen and off the main window's
    // title-bar buttons. Waited for while the window system settles.
    void ExpectLaidOut(ToolWindow* t, const std::string& when, Height height) {
        SCOPED_TRACE(when);
        const WId id = t->winId();
        const QRect buttons = TitleBarOf(&main());
        const int kept = screen.height() >= 800 ? 40 : 5;
        QRect client, frame;
        const auto laidOut = [&] {
            client = ClientOnScreen(id);
            frame = client.marginsAdded(FrameExtents(id).value_or(QMargins()));
            const QWidget* picture = PictureOf(t);
            if (!picture || Maximised(id) || client.width() != client.height() || t->size() != client.size() ||
                !screen.contains(frame) || frame.intersects(buttons) ||
                !t->rect().contains(QRect(picture->mapTo(t, QPoint(0, 0)), picture->size())))
                return false;
            switch (height) {
            case Height::Fitted: return picture->height() >= client.height() - 3;
            case Height::Full: return picture->height() >= client.height() - 3 && frame.height() >= screen.height() - kept - 25;
            case Height::Standard: return picture->height() == 748 || picture->height() == 750;
            }
            return false;
        };
        if (Within(8000, laidOut)) return;
        const QWidget* picture = PictureOf(t);
        ADD_FAILURE() << "client " << Text(client) << " in the frame " << Text(frame) << " on the screen "
                      << Text(screen) << (Maximised(id) ? ", maximised" : "") << "; the main window's buttons "
                      << Text(buttons) << "; the picture "
                      << (picture ? Text(QRect(picture->mapTo(t, QPoint(0, 0)), picture->size())) : std::string("none"))
                      << (height == Height::Full ? "; as high as the screen holds"
                          : height == Height::Standard ? "; the standard size" : "");
    }
};

// A dial maximised by the window manager, each way a user maximises a window, ends
// square, as high as the screen holds, whole on it and off the main window's
// title-bar buttons, the window manager counting it maximised no more; maximised
// again, it goes back to where it stood before. It starts from a size the user
// dragged its frame to, laid out by the next move of the pointer over it.
void DialsUnderAWindowManager::MaximiseEachWayTwice(const Choice& dial, const std::vector<Maximise>& ways) {
    ExpectInFront(dial, "opened");
    ToolWindow* d = tools().Window(QString(dial.window));
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(DragTo(d, QSize(d->width() - 150, d->height() - 150))) << "the frame dragged";
    const QRect dragged = ClientOnScreen(d->winId());
    PointerTo(dragged.topLeft() + QPoint(20, dragged.height() / 2));
    PointerTo(dragged.topLeft() + QPoint(24, dragged.height() / 2 + 6));
    ExpectLaidOut(d, "dragged smaller, then the pointer moved over it", Height::Fitted);
    for (const Maximise& m : ways) {
        SCOPED_TRACE(m.how);
        const QRect before = ClientOnScreen(d->winId());
        ASSERT_NO_FATAL_FAILURE(m.press(*this, d));
        ExpectLaidOut(d, "maximised", Height::Full);
        EXPECT_GT(ClientOnScreen(d->winId()).height(), before.height()) << "grown";
        // Looked at a while longer: the window manager's answers all came in.
        QTest::qWait(700);
        ExpectLaidOut(d, "a moment after the maximise", Height::Full);
        ASSERT_NO_FATAL_FAILURE(m.press(*this, d));
        QRect back;
        EXPECT_TRUE(Within(8000, [&] {
            back = ClientOnScreen(d->winId());
            return back == before && d->size() == before.size() && !Maximised(d->winId());
        })) << "maximised again: back at " << Text(before) << ", not " << Text(back);
    }
}

// One case for each dial and each way (the dial, then the way, as the parameter).
class DialsMaximised : public DialsUnderAWindowManager, public ::testing::WithParamInterface<std::tuple<int, int>> {
public:
    static Choice DialOf(int i) { return i == 0 ? kHarmonicDial : kDoubleDial; }
    static std::string CaseName(const std::vector<Maximise>& ways, const std::tuple<int, int>& p) {
        return std::string(std::get<0>(p) == 0 ? "HarmonicDial_" : "DoubleDial_") + ways.at(size_t(std::get<1>(p))).name;
    }
};

class ADialMaximised : public DialsMaximised {};

TEST_P(ADialMaximised, EndsSquareOnTheScreenAndASecondMaximisePutsItBack) {
    const auto [dial, way] = GetParam();
    MaximiseEachWayTwice(DialOf(dial), {Maximises().at(size_t(way))});
}

INSTANTIATE_TEST_SUITE_P(Ways, ADialMaximised,
                         ::testing::Combine(::testing::Range(0, 2), ::testing::Range(0, int(ADialMaximised::Maximises().size()))),
                         [](const ::testing::TestParamInfo<std::tuple<int, int>>& i) {
                             return DialsMaximised::CaseName(ADialMaximised::Maximises(), i.param);
                         });

// Maximised in one direction only, the window manager keeps that side at the screen's
// size and refuses any other while it holds the maximise: the dial is taken out of it
// and ends as after a whole maximise, square, as high as the screen holds, whole on it,
// off the main window's title-bar buttons, its size the one the window has (the
// picture drawn on all of it); the same way again puts it back.
class ADialMaximisedInOneDirection : public DialsMaximised {};

TEST_P(ADialMaximisedInOneDirection, EndsSquareOnTheScreen) {
    const auto [dial, way] = GetParam();
    MaximiseEachWayTwice(DialOf(dial), {OneWayMaximises().at(size_t(way))});
}

INSTANTIATE_TEST_SUITE_P(Ways, ADialMaximisedInOneDirection,
                         ::testing::Combine(::testing::Range(0, 2),
                                            ::testing::Range(0, int(ADialMaximisedInOneDirection::OneWayMaximises().size()))),
                         [](const ::testing::TestParamInfo<std::tuple<int, int>>& i) {
                             return DialsMaximised::CaseName(ADialMaximisedInOneDirection::OneWayMaximises(), i.param);
                         });

// The dials' keys that size the window, pressed right after the user dragged the
// frame to 600 x 560 (nothing laid out yet): each lays out the size it sets, the
// double dial's "Max" as high as the screen holds in one press, whatever width the
// drag left.
TEST_F(DialsUnderAWindowManager, EachSizeKeyAfterADragLaysOutTheSizeItSets) {
    struct Key {
        Choice dial;
        const char* button;
        Height height;
    };
    // On a screen 768 pixels high neither standard size fits: both give the full height.
    const Height standard = screen.height() < 800 ? Height::Full : Height::Standard;
    for (const Key& k : {Key{kDoubleDial, "Toolbar9(14)", Height::Full}, Key{kDoubleDial, "Toolbar9(13)", standard},
                         Key{kHarmonicDial, "Toolbar1(1)", standard}}) {
        SCOPED_TRACE(std::string(k.dial.window.data(), k.dial.window.size()) + " " + k.button);
        ExpectInFront(k.dial, "opened");
        ToolWindow* d = tools().Window(QString(k.dial.window));
        ASSERT_NE(d, nullptr);
        ASSERT_TRUE(DragTo(d, QSize(600, 560))) << "the frame dragged";
        auto* key = d->findChild<QAction*>(QString::fromLatin1(k.button));
        ASSERT_NE(key, nullptr);
        key->trigger();
        ExpectLaidOut(d, "the key pressed", k.height);
        CloseTools();
    }
}
