#pragma once
// Ends the process at the first paint of a shown main window: the moment the user
// sees it. Both sides of the start-up bench (the program and the minimal Qt Widgets
// program) end at this same moment.
#include <QEvent>
#include <QMainWindow>
#include <QObject>

#include <cstdlib>

class FirstPaint : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            auto* w = qobject_cast<QMainWindow*>(watched);
            if (w && w->isWindow() && w->isVisible()) std::_Exit(0);
        }
        return false;
    }
};
