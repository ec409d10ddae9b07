#pragma once
// Ends the process at its ready point: the first time the event loop goes idle
// (about to wait for events) once a main window has painted and `ready()` holds
// (when given), where a user's first key or click would be served at once. Both sides of the start-up bench (the program and
// the minimal Qt Widgets program) end there. The first paint of a shown main
// window, the moment the user first sees it, is written on the way to the
// descriptor 3 when the bench opened one: the steady clock's nanoseconds.
#include <QAbstractEventDispatcher>
#include <QEvent>
#include <QMainWindow>
#include <QObject>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>

class ReadyPoint : public QObject {
public:
    explicit ReadyPoint(std::function<bool()> ready = {}) : ready_(std::move(ready)) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!painted_ && event->type() == QEvent::Paint) {
            auto* w = qobject_cast<QMainWindow*>(watched);
            if (w && w->isWindow() && w->isVisible()) {
                painted_ = true;
                NoteFirstPaint();
            }
        }
        if (!armed_ && painted_ && (!ready_ || ready_())) {
            armed_ = true;
            connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, [] {
                std::fflush(nullptr);
                std::_Exit(0);
            });
        }
        return false;
    }

private:
    static void NoteFirstPaint() {
        if (fcntl(3, F_GETFD) == -1) return;
        const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
                            std::chrono::steady_clock::now().time_since_epoch())
                            .count();
        const std::string text = std::to_string(ns) + "\n";
        if (write(3, text.data(), text.size()) < 0) return;
    }
    std::function<bool()> ready_;
    bool painted_ = false;
    bool armed_ = false;
};
