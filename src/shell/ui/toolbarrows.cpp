#include "shell/ui/toolbarrows.h"

#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QToolBar>

namespace shellui {

namespace {

// A toolbar docked in a main window's toolbar area is the main window's to arrange.
bool Docked(const QToolBar* bar) { return qobject_cast<const QMainWindow*>(bar->parentWidget()) != nullptr; }

void Hold(QToolBar* bar) {
    if (Docked(bar)) return;
    const int need = ToolbarRowNeed(bar);
    if (bar->orientation() == Qt::Horizontal) {
        if (bar->maximumWidth() < need) bar->setMaximumWidth(need);
        if (bar->minimumWidth() != need) bar->setMinimumWidth(need);
    } else {
        if (bar->maximumHeight() < need) bar->setMaximumHeight(need);
        if (bar->minimumHeight() != need) bar->setMinimumHeight(need);
    }
}

// The application's one watcher: a toolbar's layout asks to be redone after each change
// of its buttons (added, removed, shown, hidden, a caption changed), and the toolbar is
// held to its new need then; a toolbar about to be shown for the first time too.
class ToolbarWatcher : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type == QEvent::LayoutRequest || type == QEvent::Polish || type == QEvent::Show)
            if (auto* bar = qobject_cast<QToolBar*>(watched)) Hold(bar);
        return false;
    }
};

}  // namespace

int ToolbarRowNeed(const QToolBar* bar) {
    const QSize hint = bar->sizeHint();
    return bar->orientation() == Qt::Horizontal ? hint.width() : hint.height();
}

void KeepToolbarButtonsInSight() {
    static ToolbarWatcher* watcher = nullptr;
    if (watcher || !qApp) return;
    watcher = new ToolbarWatcher(qApp);
    qApp->installEventFilter(watcher);
}

}  // namespace shellui
