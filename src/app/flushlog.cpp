#include "app/flushlog.h"

#include "shell/ui/divadudozu.h"
#include "shell/ui/dtpicker.h"
#include "wheel/ui/focus.h"
#include "wheel/ui/housespage.h"
#include "wheel/ui/layercontrols.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPoint>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

namespace velmarapp {

namespace {

long long Now() {
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// When the X server has done what the program sent it: after each flush a round trip
// is asked on the program's own connection (the server answers a client's requests
// in order, so the answer comes once the flushed pixels are drawn), and a thread of
// its own waits for the answer and writes the time. The window's thread goes on
// painting meanwhile, as it would without the log.
class ServerDrawWatch {
public:
    ServerDrawWatch(std::FILE* log, std::mutex& logLock) : log_(log), logLock_(logLock) {
        if (auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()) connection_ = x11->connection();
        if (connection_) waiter_ = std::thread([this] { Wait(); });
    }
    ~ServerDrawWatch() {
        if (!waiter_.joinable()) return;
        {
            std::lock_guard lock(lock_);
            stop_ = true;
        }
        wake_.notify_one();
        waiter_.join();
    }
    // Called on the window's thread right after a flush.
    void Flushed() {
        if (!connection_) return;
        const xcb_get_input_focus_cookie_t cookie = xcb_get_input_focus(connection_);
        xcb_flush(connection_);
        {
            std::lock_guard lock(lock_);
            asked_.push_back(cookie);
        }
        wake_.notify_one();
    }

private:
    void Wait() {
        for (;;) {
            xcb_get_input_focus_cookie_t cookie;
            {
                std::unique_lock lock(lock_);
                wake_.wait(lock, [this] { return stop_ || !asked_.empty(); });
                if (asked_.empty()) return;
                cookie = asked_.front();
                asked_.pop_front();
            }
            std::free(xcb_get_input_focus_reply(connection_, cookie, nullptr));
            const long long t = Now();
            std::lock_guard lock(logLock_);
            std::fprintf(log_, "drawn %lld\n", t);
            std::fflush(log_);
        }
    }

    std::FILE* log_;
    std::mutex& logLock_;
    xcb_connection_t* connection_ = nullptr;
    std::mutex lock_;
    std::condition_variable wake_;
    std::deque<xcb_get_input_focus_cookie_t> asked_;
    bool stop_ = false;
    std::thread waiter_;
};

// Lines, times in microseconds of the steady clock (the system's monotonic clock, so
// that a key sender outside the program can write its times beside these):
//   key <us> <focus widget>        a key press as the program takes it
//   release <us>                   its release (a date box steps the date on it)
//   flush <us>                     the main window painted and flushed to the screen
//   drawn <us>                     the X server has drawn what that flush sent (one
//                                  line per flush, in order; on X only)
//   picture <width> <height>       the wheel's size in device pixels, when it changes
//   transit <x> <y>                the transit date picker's centre on the screen in
//                                  device pixels, when it moves (for a click on it)
//   houses <x> <y>                 the centre of the houses page's tab beside the
//                                  wheel, the same way (for a click that shows it)
class LoggingApplication : public QApplication {
public:
    LoggingApplication(int& argc, char** argv, std::FILE* log)
        : QApplication(argc, argv), log_(log), drawn_(std::make_unique<ServerDrawWatch>(log, logLock_)) {}
    ~LoggingApplication() override {
        drawn_.reset();   // its thread writes to the log
        std::lock_guard lock(logLock_);
        std::fclose(log_);
    }

    bool notify(QObject* receiver, QEvent* e) override {
        const QEvent::Type type = e->type();
        if (type == QEvent::KeyPress && e->spontaneous() && receiver->isWidgetType()) {
            std::lock_guard lock(logLock_);
            std::fprintf(log_, "key %lld %s\n", Now(), qPrintable(PathOf(receiver)));
            std::fflush(log_);
        } else if (type == QEvent::KeyRelease && e->spontaneous() && receiver->isWidgetType()) {
            std::lock_guard lock(logLock_);
            std::fprintf(log_, "release %lld\n", Now());
            std::fflush(log_);
        }
        const bool result = QApplication::notify(receiver, e);
        // A window's update request and expose paint its dirty widgets and flush the
        // backing store before they return.
        if (type == QEvent::UpdateRequest || type == QEvent::Expose)
            if (shellui::divAdudozu* main = MainWindowOf(receiver)) {
                // The flush's time is taken before its round trip is asked: its
                // answer is written from another thread, at once.
                const long long t = Now();
                drawn_->Flushed();
                std::lock_guard lock(logLock_);
                std::fprintf(log_, "flush %lld\n", t);
                Places(*main);
                std::fflush(log_);
            }
        return result;
    }

private:
    // The main window once it has been seen: its widget or its native window.
    shellui::divAdudozu* MainWindowOf(QObject* receiver) {
        if (!main_) {
            if (!receiver->isWidgetType()) return nullptr;
            auto* main = qobject_cast<shellui::divAdudozu*>(receiver);
            if (!main) return nullptr;
            main_ = main;
        }
        if (receiver == main_) return main_;
        if (receiver->isWindowType() && receiver == main_->windowHandle()) return main_;
        return nullptr;
    }
    static QString PathOf(QObject* o) {
        QString path = o->objectName();
        for (QObject* p = o->parent(); p && !p->isWindowType(); p = p->parent()) {
            if (p->objectName().isEmpty()) continue;
            path = p->objectName() + u'/' + path;
            if (p->isWidgetType() && static_cast<QWidget*>(p)->isWindow()) break;
        }
        return path;
    }
    // The widgets whose places are written, taken from the window's own members and
    // parts (no search of its widget tree): each once it exists.
    void Places(shellui::divAdudozu& main) {
        if (!picture_) picture_ = main.picStar;
        if (!picker_) picker_ = main.dtPicker[1];
        if (!tabs_)
            if (auto* layers = main.part<wheel::LayerControls>()) tabs_ = layers->tabWheelTables;
        if (!houses_)
            if (auto* focus = main.part<wheel::FocusControls>()) houses_ = focus->houses;
        if (picture_) {
            const double dpr = picture_->devicePixelRatioF();
            const QSize size(qRound(picture_->width() * dpr), qRound(picture_->height() * dpr));
            if (size != pictureSize_) std::fprintf(log_, "picture %d %d\n", size.width(), size.height());
            pictureSize_ = size;
        }
        if (picker_ && picker_->isVisible()) {
            const double dpr = picker_->devicePixelRatioF();
            const QPoint c = picker_->mapToGlobal(picker_->rect().center());
            const QPoint at(qRound(c.x() * dpr), qRound(c.y() * dpr));
            if (at != transitAt_) std::fprintf(log_, "transit %d %d\n", at.x(), at.y());
            transitAt_ = at;
        }
        if (tabs_ && houses_ && tabs_->tabBar()->isVisible() && tabs_->indexOf(houses_) >= 0) {
            QTabBar* bar = tabs_->tabBar();
            const double dpr = bar->devicePixelRatioF();
            const QPoint c = bar->mapToGlobal(bar->tabRect(tabs_->indexOf(houses_)).center());
            const QPoint at(qRound(c.x() * dpr), qRound(c.y() * dpr));
            if (at != housesAt_) std::fprintf(log_, "houses %d %d\n", at.x(), at.y());
            housesAt_ = at;
        }
    }

    std::FILE* log_;
    std::mutex logLock_;
    std::unique_ptr<ServerDrawWatch> drawn_;
    QPointer<shellui::divAdudozu> main_;
    QPointer<QWidget> picture_;
    QPointer<QWidget> picker_;
    QPointer<QTabWidget> tabs_;
    QPointer<QWidget> houses_;
    QSize pictureSize_;
    QPoint transitAt_{-1, -1};
    QPoint housesAt_{-1, -1};
};

}  // namespace

std::unique_ptr<QApplication> MakeApplication(int& argc, char** argv) {
    const QByteArray path = qgetenv("VELMAR_FLUSH_LOG");
    if (!path.isEmpty())
        if (std::FILE* log = std::fopen(path.constData(), "w"))
            return std::make_unique<LoggingApplication>(argc, argv, log);
    return std::make_unique<QApplication>(argc, argv);
}

}  // namespace velmarapp
