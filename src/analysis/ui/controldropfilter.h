#pragma once
// A control of an analysis window that takes the program's drag payload: the drag is
// accepted over it and, at the drop, the payload handed to the window's handler. The
// handler decides by the payload alone (shell/ui/controldrag.h).
#include "shell/ui/controldrag.h"

#include <QEvent>
#include <QObject>
#include <QWidget>

#include <functional>
#include <utility>

namespace analysisui {

class ControlDropFilter : public QObject {
public:
    using Handler = std::function<void(const shellui::ControlRef&)>;
    ControlDropFilter(QWidget* target, Handler drop) : QObject(target), drop_(std::move(drop)) {
        target->setAcceptDrops(true);
        target->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (shellui::TakeControlDrop(event, drop_)) return true;
        return QObject::eventFilter(watched, event);
    }

private:
    Handler drop_;
};

}  // namespace analysisui
