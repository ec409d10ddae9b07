#include "shell/ui/windowplacement.h"

#include "shell/ui/toolcontext.h"
#include "shell/windowplace.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace shellui {

namespace {

bool FrameKnown(const QWidget* window) {
    return window && window->isVisible() && window->windowHandle() && window->windowHandle()->handle();
}

QMargins FrameOf(const QWidget* window) {
    const QRect frame = window->frameGeometry();
    const QRect client = window->geometry();
    return {client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
            frame.bottom() - client.bottom()};
}

// The frames' corners of the other open instances of the same window.
std::vector<QPoint> OtherInstances(const QWidget* window) {
    const auto* placed = dynamic_cast<const PlacedWindow*>(window);
    return placed ? placed->OtherInstancesPlaces() : std::vector<QPoint>();
}

QPointer<QWidget>& FramedLike() {
    static QPointer<QWidget> window;
    return window;
}

// How often a window was placed (a property of the window).
constexpr const char* kPlacements = "velmarPlacements";
int Placements(const QWidget* window) { return window->property(kPlacements).toInt(); }

// A window placed before it showed with the frame it was expected to get: the first
// time it shows with the frame it really got, it is placed once more from the same
// wanted place, then the watch goes.
class FrameWatch : public QObject {
public:
    FrameWatch(QWidget* window, const QRect& wanted, const QMargins& expected, const shell::WindowPlace& placed)
        : QObject(window), window_(window), wanted_(wanted), expected_(expected), placed_(placed) {
        window->installEventFilter(this);
    }
    // A window placed again at the size the last placement gave it (only moved, or
    // placed where it stands) keeps the size it asked for before.
    void Rewant(const QRect& wanted, const QMargins& expected, const shell::WindowPlace& placed) {
        wanted_ = wanted.size() == placed_.client ? QRect(wanted.topLeft(), wanted_.size()) : wanted;
        expected_ = expected;
        placed_ = placed;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (watched != window_ || (type != QEvent::Move && type != QEvent::Resize && type != QEvent::WindowActivate))
            return false;
        if (!FrameKnown(window_)) return false;
        const QMargins real = FrameOf(window_);
        // The window system has not framed it yet (the frame comes with a move of its
        // own); a window still unframed when it is activated gets no frame.
        if (real.isNull() && type != QEvent::WindowActivate) return false;
        window_->removeEventFilter(this);
        done_ = true;
        // Placed again from the event loop, never inside the window system's own move:
        // when the frame differs from the one expected, or the window system put the
        // client where the frame was asked to be (it did not know the frame yet).
        // (The size the window system reports meanwhile may still be an older one.)
        const bool clientAtFrame =
            window_->frameGeometry().topLeft() == placed_.frameTopLeft - QPoint(real.left(), real.top());
        const QRect wanted = wanted_;
        if (!real.isNull() && (real != expected_ || clientAtFrame))
            QMetaObject::invokeMethod(
                window_,
                [window = window_, wanted, placements = Placements(window_)] {
                    // A placement made meanwhile knows better.
                    if (Placements(window) != placements) return;
                    if (!(window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
                        PlaceWindow(window, wanted);
                },
                Qt::QueuedConnection);
        deleteLater();
        return false;
    }

public:
    bool done() const { return done_; }

private:
    QWidget* window_;
    QRect wanted_;
    QMargins expected_;
    shell::WindowPlace placed_;
    bool done_ = false;
};

}  // namespace

QRect TitleBarControlsUnder(const QWidget* window) {
    const auto* placed = dynamic_cast<const PlacedWindow*>(window);
    if (!placed || window->isModal()) return {};
    const QWidget* over = placed->PlacedAbove();
    if (!over || over == window || !over->isVisible() || (over->windowState() & Qt::WindowMinimized)) return {};
    const QRect outer = over->frameGeometry();
    const int top = over->geometry().top();
    const int buttons = std::min(outer.width(), kTitleBarControls);
    if (top <= outer.top()) return {};
    return QRect(outer.right() + 1 - buttons, outer.top(), buttons, top - outer.top());
}

bool PlacedAmiss(const QWidget* window) {
    if (!window || !window->isVisible() || (window->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)))
        return false;
    const QRect frame = window->frameGeometry();
    if (!AvailableArea(window, frame.center()).contains(frame)) return true;
    const QRect controls = TitleBarControlsUnder(window);
    return !controls.isEmpty() && frame.intersects(controls);
}

void PlaceAgainIfAmiss(QWidget* window) {
    if (PlacedAmiss(window)) PlaceWindow(window);
}

void SetFramedLike(const QWidget* window) { FramedLike() = const_cast<QWidget*>(window); }

QMargins WindowFrame(const QWidget* window) {
    // A window just shown may not be framed yet (its frame comes with a move of the
    // window system's own): its empty frame counts only where the main window has none.
    if (window && window->windowFlags().testFlag(Qt::FramelessWindowHint)) return {};
    const QMargins own = FrameKnown(window) ? FrameOf(window) : QMargins();
    if (!own.isNull()) return own;
    // The main window.
    const QWidget* main = FramedLike().data();
    if (main && main != window && FrameKnown(main)) return FrameOf(main);
    if (FrameKnown(window)) return own;
    return {0, kTitleBarAllowance, 0, 0};
}

QRect AvailableArea(const QWidget* window, const QPoint& at) {
    QScreen* screen = QGuiApplication::screenAt(at);
    if (!screen && window) screen = window->screen();
    if (!screen) screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

void PlaceWindow(QWidget* window, const QRect& wanted) {
    if (!window || !window->isWindow()) return;
    const QRect area = AvailableArea(window, wanted.center());
    if (area.isEmpty()) return;
    const QMargins frame = WindowFrame(window);
    const int step = std::max(frame.top(), shell::kCascadeStep);
    // A layout holds the window at least at its least size once it is activated,
    // which may be after this placement.
    const QSize least =
        window->layout() ? window->minimumSize().expandedTo(window->minimumSizeHint()) : window->minimumSize();
    // A window in front of another leaves that one's title-bar buttons (minimise,
    // maximise, close: at the title bar's right end) in reach.
    const shell::WindowPlace place =
        shell::PlaceWindow(wanted, frame, area, least, OtherInstances(window), step, TitleBarControlsUnder(window));
    window->setProperty(kPlacements, Placements(window) + 1);
    window->resize(place.client);
    window->move(place.frameTopLeft);
    if ((FrameKnown(window) && !FrameOf(window).isNull()) || window->windowFlags().testFlag(Qt::FramelessWindowHint))
        return;
    // (FrameWatch has no meta-object of its own: it is told from the other children by its type.)
    FrameWatch* watch = nullptr;
    for (QObject* child : window->children())
        if (auto* w = dynamic_cast<FrameWatch*>(child); w && !w->done()) watch = w;
    if (watch)
        watch->Rewant(wanted, frame, place);
    else
        new FrameWatch(window, wanted, frame, place);
}

void PlaceWindow(QWidget* window) {
    if (window) PlaceWindow(window, QRect(window->pos(), window->size()));
}

void PlaceBesideMain(QWidget* window, const ToolContext& context) {
    const QWidget* main = context.anchor;
    if (!window || !main) return;
    const QRect frame = main->frameGeometry();
    const QMargins own = WindowFrame(window);
    const int frameWidth = window->width() + own.left() + own.right();
    const QRect area = AvailableArea(main, frame.center());
    const shell::BesidePlacement p =
        shell::PlaceBesideMain(frame.left(), frame.top(), frame.width(), frameWidth, area.left(), area.width());
    if (p.mainMoved && !(main->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        context.picks.MoveMainWindow(QPoint(p.mainLeft, frame.top()));
    PlaceWindow(window, QRect(QPoint(p.left, p.top), window->size()));
}

bool WindowManagerRuns() {
    if (QGuiApplication::platformName() != QStringLiteral("xcb")) return true;
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection) return true;
    const xcb_setup_t* setup = xcb_get_setup(connection);
    const xcb_screen_t* screen = setup ? xcb_setup_roots_iterator(setup).data : nullptr;
    if (!screen) return true;
    const auto atom = [connection] {
        static constexpr char kName[] = "_NET_SUPPORTING_WM_CHECK";
        xcb_intern_atom_reply_t* r =
            xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 1, sizeof kName - 1, kName), nullptr);
        const xcb_atom_t a = r ? r->atom : XCB_ATOM_NONE;
        free(r);
        return a;
    }();
    if (atom == XCB_ATOM_NONE) return false;
    // The window the root names, naming itself (EWMH): a window manager that left
    // leaves the root's property behind, naming a window that is gone.
    const auto checkOf = [connection, atom](xcb_window_t window) -> xcb_window_t {
        xcb_get_property_reply_t* r = xcb_get_property_reply(
            connection, xcb_get_property(connection, 0, window, atom, XCB_ATOM_WINDOW, 0, 1), nullptr);
        xcb_window_t named = XCB_WINDOW_NONE;
        if (r && r->type == XCB_ATOM_WINDOW && r->format == 32 && xcb_get_property_value_length(r) >= 4)
            named = *static_cast<const xcb_window_t*>(xcb_get_property_value(r));
        free(r);
        return named;
    };
    const xcb_window_t check = checkOf(screen->root);
    return check != XCB_WINDOW_NONE && checkOf(check) == check;
}

namespace {

// The X connection and the window's id on it; a null connection off X or before the
// window has one.
xcb_connection_t* XConnection() {
    if (!qGuiApp || QGuiApplication::platformName() != QStringLiteral("xcb")) return nullptr;
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_connection_t* XConnectionOf(const QWidget* window) {
    return window && window->internalWinId() ? XConnection() : nullptr;
}

xcb_atom_t AtomNamed(xcb_connection_t* connection, const QByteArray& name) {
    xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, uint16_t(name.size()), name.constData()), nullptr);
    const xcb_atom_t atom = r ? r->atom : XCB_ATOM_NONE;
    free(r);
    return atom;
}

}  // namespace

MaximisedWays WindowManagerMaximised(const QWidget* window) {
    MaximisedWays ways;
    xcb_connection_t* connection = XConnectionOf(window);
    if (!connection) {
        const bool both = window && (window->windowState() & Qt::WindowMaximized);
        ways.vertical = ways.horizontal = both;
        return ways;
    }
    const xcb_atom_t state = AtomNamed(connection, QByteArrayLiteral("_NET_WM_STATE"));
    const xcb_atom_t vertical = AtomNamed(connection, QByteArrayLiteral("_NET_WM_STATE_MAXIMIZED_VERT"));
    const xcb_atom_t horizontal = AtomNamed(connection, QByteArrayLiteral("_NET_WM_STATE_MAXIMIZED_HORZ"));
    if (state == XCB_ATOM_NONE) return ways;
    xcb_get_property_reply_t* r = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, xcb_window_t(window->internalWinId()), state, XCB_ATOM_ATOM, 0, 64),
        nullptr);
    if (r && r->type == XCB_ATOM_ATOM && r->format == 32) {
        const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(r));
        const int count = xcb_get_property_value_length(r) / int(sizeof(xcb_atom_t));
        for (int i = 0; i < count; ++i) {
            ways.vertical = ways.vertical || (vertical != XCB_ATOM_NONE && atoms[i] == vertical);
            ways.horizontal = ways.horizontal || (horizontal != XCB_ATOM_NONE && atoms[i] == horizontal);
        }
    }
    free(r);
    return ways;
}

void AskNotMaximised(QWidget* window) {
    xcb_connection_t* connection = XConnectionOf(window);
    if (!connection) {
        if (window) window->setWindowState(window->windowState() & ~Qt::WindowMaximized);
        return;
    }
    const xcb_setup_t* setup = xcb_get_setup(connection);
    const xcb_screen_t* screen = setup ? xcb_setup_roots_iterator(setup).data : nullptr;
    const xcb_atom_t state = AtomNamed(connection, QByteArrayLiteral("_NET_WM_STATE"));
    if (!screen || state == XCB_ATOM_NONE) return;
    // EWMH: _NET_WM_STATE to the root window, action 0 (remove), both properties, the
    // source an application.
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = xcb_window_t(window->internalWinId());
    message.type = state;
    message.data.data32[0] = 0;
    message.data.data32[1] = AtomNamed(connection, QByteArrayLiteral("_NET_WM_STATE_MAXIMIZED_VERT"));
    message.data.data32[2] = AtomNamed(connection, QByteArrayLiteral("_NET_WM_STATE_MAXIMIZED_HORZ"));
    message.data.data32[3] = 1;
    xcb_send_event(connection, 0, screen->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
}

namespace {

// The window manager's changes of one window's _NET_WM_STATE, heard among the X
// events Qt receives (Qt handles them after, as ever).
class StateWatch : public QObject, public QAbstractNativeEventFilter {
public:
    StateWatch(QWidget* window, std::function<void()> changed) : QObject(window), window_(window), changed_(std::move(changed)) {
        if (xcb_connection_t* connection = XConnection())
            atom_ = AtomNamed(connection, QByteArrayLiteral("_NET_WM_STATE"));
        if (atom_ != XCB_ATOM_NONE) QCoreApplication::instance()->installNativeEventFilter(this);
        else window->installEventFilter(this);
    }
    ~StateWatch() override {
        if (QCoreApplication::instance()) QCoreApplication::instance()->removeNativeEventFilter(this);
    }
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t" || !message) return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) return false;
        const auto* property = static_cast<const xcb_property_notify_event_t*>(message);
        if (property->atom == atom_ && window_->internalWinId() && property->window == xcb_window_t(window_->internalWinId()))
            QMetaObject::invokeMethod(this, [this] { changed_(); }, Qt::QueuedConnection);
        return false;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_ && event->type() == QEvent::WindowStateChange)
            QMetaObject::invokeMethod(this, [this] { changed_(); }, Qt::QueuedConnection);
        return false;
    }

private:
    QWidget* window_;
    std::function<void()> changed_;
    xcb_atom_t atom_ = XCB_ATOM_NONE;
};

}  // namespace

void WatchWindowManagerState(QWidget* window, std::function<void()> changed) {
    if (window) new StateWatch(window, std::move(changed));
}

QRect ClientGeometryGot(const QWidget* window) {
    if (!window) return {};
    xcb_connection_t* connection = XConnectionOf(window);
    if (!connection || !window->isVisible()) return window->geometry();
    const auto id = xcb_window_t(window->internalWinId());
    const xcb_setup_t* setup = xcb_get_setup(connection);
    const xcb_screen_t* screen = setup ? xcb_setup_roots_iterator(setup).data : nullptr;
    if (!screen) return window->geometry();
    xcb_get_geometry_reply_t* size = xcb_get_geometry_reply(connection, xcb_get_geometry(connection, id), nullptr);
    xcb_translate_coordinates_reply_t* at = xcb_translate_coordinates_reply(
        connection, xcb_translate_coordinates(connection, id, screen->root, 0, 0), nullptr);
    QRect got = window->geometry();
    if (size && at) got = QRect(at->dst_x, at->dst_y, size->width, size->height);
    free(size);
    free(at);
    return got;
}

void KeepWholeOnceFramed(QWidget* window, std::optional<QRect> wanted) {
    if (!window || !window->isWindow() || window->windowFlags().testFlag(Qt::FramelessWindowHint)) return;
    // Without a window manager nothing frames or moves the window after it is shown:
    // there is nothing to look for.
    if (!WindowManagerRuns()) return;
    // Looked at on a timer, never by pumping events; given up after five seconds (a
    // platform that never frames its windows; a busy window manager can take seconds).
    // A window shown again keeps the frame it had before it hid, so a known frame alone
    // does not say the window manager has placed it: it is looked at until it is
    // exposed, then for a further half second, and placed again whenever its frame has
    // moved off the place wanted (or off the screen).
    constexpr int kLookMs = 50;
    constexpr int kLooks = 100;
    constexpr int kSettledLooks = 10;
    auto* look = new QTimer(window);
    look->setInterval(kLookMs);
    auto looks = std::make_shared<int>(0);
    auto settled = std::make_shared<int>(0);
    QObject::connect(look, &QTimer::timeout, window, [window, look, looks, settled, wanted] {
        const auto done = [look] {
            look->stop();
            look->deleteLater();
        };
        const bool framed = FrameKnown(window) && !FrameOf(window).isNull() && window->windowHandle()->isExposed();
        const bool lastLook = ++*looks >= kLooks;
        if (!framed) {
            if (lastLook) done();
            return;
        }
        if (!window->isVisible() || (window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) {
            done();
            return;
        }
        const QRect frame = window->frameGeometry();
        const bool off = wanted ? frame.topLeft() != wanted->topLeft() : PlacedAmiss(window);
        if (off) {
            *settled = 0;
            if (wanted) PlaceWindow(window, *wanted);
            else PlaceWindow(window);
        }
        if ((!off && ++*settled >= kSettledLooks) || lastLook) done();
    });
    look->start();
}

void FitToScreen(QWidget* window) {
    if (!window) return;
    const QRect area = AvailableArea(window, window->geometry().center());
    PlaceWindow(window, QRect(area.topLeft(), area.size()));
}

// 300 twips, in pixels at 96 dpi.
constexpr int kAboveMiddle = 20;

void CenterForm(QWidget* window) {
    if (!window) return;
    // Centred at the size it opens in: a window not shown yet has its layout's least
    // size only once the layout has run, which it otherwise does when it first shows.
    if (!window->isVisible() && window->layout()) window->layout()->activate();
    const QRect area = AvailableArea(window, window->geometry().center());
    const QMargins frame = WindowFrame(window);
    const QSize size = window->size() + QSize(frame.left() + frame.right(), frame.top() + frame.bottom());
    const int left = area.left() + (area.width() - size.width()) / 2;
    const int top = std::max(area.top(), area.top() + (area.height() - size.height()) / 2 - kAboveMiddle);
    PlaceWindow(window, QRect(QPoint(left, top), window->size()));
}

QSize OpeningSize(const QRect& available, const QSize& frame) {
    const bool unknown = frame.width() <= 0 && frame.height() <= 0;
    const QSize extra = unknown ? QSize(0, kTitleBarAllowance) : frame;
    return (available.size() - extra).expandedTo(QSize(1, 1));
}

}  // namespace shellui
