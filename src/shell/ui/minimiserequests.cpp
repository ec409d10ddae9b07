#include "shell/ui/minimiserequests.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QSocketNotifier>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace shellui {

namespace {

// A window manager answers a request at once: a request not taken up within this
// time was refused or answered, and a later minimise is another one.
constexpr int kAnsweredWithinMs = 3000;
// The windows of one answer (the one asked for and those the window manager took along)
// are told of it together: once a request has been taken up, it stands this long more
// for the others, and a minimise after that is another one.
constexpr int kOneAnswerMs = 1000;

// ICCCM's WM_STATE and WM_CHANGE_STATE value for a minimised window.
constexpr uint32_t kIconicState = 3;
// EWMH's _NET_WM_STATE actions.
constexpr uint32_t kStateAdd = 1;
constexpr uint32_t kStateToggle = 2;

template <class T>
using XReply = std::unique_ptr<T, decltype(&std::free)>;

// The minimise requests sent to the window manager, heard on a connection of the
// program's own (the toolkit's connection is left as it is: listening to the root
// window there would hand the toolkit every other program's window events).
class MinimiseRequests {
public:
    static MinimiseRequests& instance() {
        static MinimiseRequests requests;
        return requests;
    }

    bool listening() const { return connection_ != nullptr; }

    // The window the last request still unanswered named, read up to this moment,
    // when it is one of the program's windows and minimised as the window manager
    // has it.
    QWidget* asked() {
        if (!listening()) return nullptr;
        readUpToNow();
        if (!last_.window || last_.since.hasExpired()) return nullptr;
        QWidget* named = Program(last_.window);
        if (!named || !minimised(last_.window)) return nullptr;
        if (!last_.taken) {
            last_.taken = true;
            if (last_.since.remainingTime() > kOneAnswerMs) last_.since = QDeadlineTimer(kOneAnswerMs);
        }
        return named;
    }

    // The program's own request that a window it already told apart stay minimised:
    // no new minimise, so not taken as one.
    void ownRequest(xcb_window_t window) {
        if (listening()) own_.push_back(window);
    }

    // The program's window whose title bar the pointer is on, the topmost one.
    QWidget* underPointer() {
        if (!listening()) return nullptr;
        XReply<xcb_query_pointer_reply_t> pointer(
            xcb_query_pointer_reply(connection_, xcb_query_pointer(connection_, root_), nullptr), &std::free);
        if (!pointer || !pointer->same_screen) return nullptr;
        const QPoint at(pointer->root_x, pointer->root_y);
        for (QWidget* w : topDown()) {
            const QRect frame = w->frameGeometry();
            const QRect titleBar(frame.left(), frame.top(), frame.width(), w->geometry().top() - frame.top());
            if (titleBar.contains(at)) return w;
        }
        return nullptr;
    }

private:
    struct Request {
        xcb_window_t window = XCB_WINDOW_NONE;
        QDeadlineTimer since;
        bool taken = false;
    };

    MinimiseRequests() {
        if (QGuiApplication::platformName() != QStringLiteral("xcb") || !qApp) return;
        int screenNumber = 0;
        xcb_connection_t* c = xcb_connect(nullptr, &screenNumber);
        if (!c || xcb_connection_has_error(c)) {
            if (c) xcb_disconnect(c);
            return;
        }
        xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
        for (int i = 0; i < screenNumber && it.rem; ++i) xcb_screen_next(&it);
        if (!it.rem) {
            xcb_disconnect(c);
            return;
        }
        connection_ = c;
        root_ = it.data->root;
        changeState_ = atom("WM_CHANGE_STATE");
        wmState_ = atom("WM_STATE");
        netState_ = atom("_NET_WM_STATE");
        hidden_ = atom("_NET_WM_STATE_HIDDEN");
        stacking_ = atom("_NET_CLIENT_LIST_STACKING");
        // The requests to the window manager are sent to the root window for whoever
        // listens to the changes of its children.
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(connection_);
        notifier_ = new QSocketNotifier(xcb_get_file_descriptor(connection_), QSocketNotifier::Read, qApp);
        QObject::connect(notifier_, &QSocketNotifier::activated, qApp, [this] { readWaiting(); });
        QObject::connect(qApp, &QObject::destroyed, [this] { close(); });
    }

    void close() {
        notifier_ = nullptr;   // owned by the application
        if (connection_) xcb_disconnect(connection_);
        connection_ = nullptr;
    }

    xcb_atom_t atom(const char* name) {
        XReply<xcb_intern_atom_reply_t> r(
            xcb_intern_atom_reply(connection_, xcb_intern_atom(connection_, 0, uint16_t(std::strlen(name)), name), nullptr),
            &std::free);
        return r ? r->atom : XCB_ATOM_NONE;
    }

    // Everything the X server sent before this moment read: the toolkit's own requests
    // (a minimise the program asked for) go out first, then a round trip on this
    // connection brings every event sent before it.
    void readUpToNow() {
        if (const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>())
            if (xcb_connection_t* toolkit = x11->connection()) xcb_flush(toolkit);
        free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
        readWaiting();
    }

    void readWaiting() {
        if (!connection_) return;
        while (xcb_generic_event_t* e = xcb_poll_for_event(connection_)) {
            if ((e->response_type & 0x7f) == XCB_CLIENT_MESSAGE) take(*reinterpret_cast<xcb_client_message_event_t*>(e));
            std::free(e);
        }
        if (xcb_connection_has_error(connection_)) {
            delete notifier_;
            close();
        }
    }

    void take(const xcb_client_message_event_t& m) {
        if (m.format != 32) return;
        const uint32_t* d = m.data.data32;
        const bool iconic = m.type == changeState_ && d[0] == kIconicState;
        const bool hidden = m.type == netState_ && hidden_ != XCB_ATOM_NONE && (d[0] == kStateAdd || d[0] == kStateToggle) &&
                            (d[1] == hidden_ || d[2] == hidden_);
        if (!iconic && !hidden) return;
        if (const auto it = std::find(own_.begin(), own_.end(), m.window); it != own_.end()) {
            own_.erase(it);
            return;
        }
        last_ = {m.window, QDeadlineTimer(kAnsweredWithinMs), false};
    }

    // Minimised as the window manager has it now (ICCCM's WM_STATE).
    bool minimised(xcb_window_t window) {
        XReply<xcb_get_property_reply_t> r(
            xcb_get_property_reply(connection_, xcb_get_property(connection_, 0, window, wmState_, wmState_, 0, 1), nullptr),
            &std::free);
        if (!r || r->format != 32 || xcb_get_property_value_length(r.get()) < 4) return false;
        return *static_cast<const uint32_t*>(xcb_get_property_value(r.get())) == kIconicState;
    }

    static QWidget* Program(xcb_window_t window) {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->internalWinId() == WId(window)) return top;
        return nullptr;
    }

    // The program's shown windows, the topmost first, as the window manager stacks
    // them (without its list: the tool windows, which stand over the main window, first).
    std::vector<QWidget*> topDown() {
        std::vector<QWidget*> order;
        XReply<xcb_get_property_reply_t> r(
            xcb_get_property_reply(connection_,
                                   xcb_get_property(connection_, 0, root_, stacking_, XCB_ATOM_WINDOW, 0, 1024), nullptr),
            &std::free);
        if (r && r->format == 32) {
            const auto* ids = static_cast<const xcb_window_t*>(xcb_get_property_value(r.get()));
            for (int i = xcb_get_property_value_length(r.get()) / 4 - 1; i >= 0; --i)
                if (QWidget* w = Program(ids[i]); w && w->isVisible()) order.push_back(w);
        }
        if (!order.empty()) return order;
        std::vector<QWidget*> mainWindows;
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (!top->isVisible() || !top->internalWinId()) continue;
            (top->windowHandle() && top->windowHandle()->transientParent() ? order : mainWindows).push_back(top);
        }
        order.insert(order.end(), mainWindows.begin(), mainWindows.end());
        return order;
    }

    xcb_connection_t* connection_ = nullptr;
    xcb_window_t root_ = XCB_WINDOW_NONE;
    xcb_atom_t changeState_ = XCB_ATOM_NONE, wmState_ = XCB_ATOM_NONE, netState_ = XCB_ATOM_NONE,
               hidden_ = XCB_ATOM_NONE, stacking_ = XCB_ATOM_NONE;
    QSocketNotifier* notifier_ = nullptr;
    Request last_;
    std::vector<xcb_window_t> own_;
};

}  // namespace

void ListenForMinimiseRequests() { (void)MinimiseRequests::instance(); }

void MinimiseRequestIsOwn(const QWidget* window) {
    if (window && window->internalWinId()) MinimiseRequests::instance().ownRequest(xcb_window_t(window->internalWinId()));
}

QWidget* WindowAskedToMinimise(const QWidget* seen) {
    MinimiseRequests& requests = MinimiseRequests::instance();
    // Off the X window system nothing here names the window.
    if (!seen || !requests.listening()) return nullptr;
    if (QWidget* asked = requests.asked()) return asked;
    return requests.underPointer();
}

}  // namespace shellui
