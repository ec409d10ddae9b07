#pragma once
// Every registered tool window with the item, button or key a user opens it by in the
// composed program, for the screen walks: a walk presses each opener as often as the
// window has instances and looks at what opened.
#include "shell/ui/divadudozu.h"
#include "shell/ui/toolwindow.h"

#include <QList>
#include <QString>

#include <functional>
#include <vector>

namespace screentest {

struct ToolWindowOpener {
    QString window;   // the registered name
    QString how;      // what the user presses, as a failure names it
    int presses = 1;  // a window of several instances opens one more with each press
    // One press; false when a control on the way is missing.
    std::function<bool(shellui::divAdudozu&)> press;
    // The press shows the window another opener opened, serving another target (a
    // place window for the other ring): no new instance.
    bool sameInstance = false;
};

// The openers, the windows in the order the walk takes them; a window opened two
// ways (the capture window of the chart and of the screen) has one opener per way.
const std::vector<ToolWindowOpener>& ToolWindowOpeners();
// The registered windows no opener opens.
QStringList WindowsWithoutOpener();

// A control of `where` pressed as a user presses it: a menu item or toolbar button
// (a QAction) triggered, a button clicked. False when there is no such control.
bool Press(QWidget* where, const QString& control);

// The shown instances of a tool window.
QList<shellui::ToolWindow*> OpenInstances(const QString& window);

// The queued work of a press (layouts, deferred placements) done.
void Settle();

}  // namespace screentest
