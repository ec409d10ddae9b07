/*
 * Puts the zoom action on the hit list's toolbar and answers its click. The attaching step only
 * adds the action; the check box beside the toolbar is made on the first click and found again by
 * object name afterwards. A click shows the box first, then tries the registered command, and
 * turns to the tool window only when there is no such command.
 */
#include "search/ui/zoombutton.h"

#include "search/ui/hitlistpanel.h"
#include "shell/ui/divadudozu.h"
#include "shell/ui/mainmenus.h"
#include "shell/ui/toolwindow.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QToolBar>

namespace searchui {

namespace {

// Serves as the object name too, so the lookup in ZoomBox finds the box made earlier instead of
// making a second one.
const QString kZoomBox = QStringLiteral("CheckZoomMidpoint");

// The box stands beside the hit list's toolbar, hidden until the zoom first opens.
QCheckBox* ZoomBox(shellui::divAdudozu& main, HitListPanel& panel) {
    if (auto* box = main.findChild<QCheckBox*>(kZoomBox)) return box;
    QWidget* host = panel.Toolbar2->parentWidget();
    auto* box = new QCheckBox(QStringLiteral("Auto Update Zoom Midpoint"), host);
    box->setObjectName(kZoomBox);
    box->setToolTip(QStringLiteral("Auto Update Zoom Midpoint"));
    box->hide();
    if (auto* row = qobject_cast<QBoxLayout*>(host ? host->layout() : nullptr)) {
        for (int i = 0; i < row->count(); ++i) {
            // layout() is null for an item that holds a widget or a spacer, so only nested layouts
            // are searched for the toolbar.
            if (QLayout* inner = row->itemAt(i)->layout(); inner && inner->indexOf(panel.Toolbar2) >= 0) {
                if (auto* options = qobject_cast<QBoxLayout*>(inner))
                    options->insertWidget(options->indexOf(panel.Toolbar2) + 1, box);
                return box;
            }
        }
        row->addWidget(box);
    }
    return box;
}

}  // namespace

void Toolbar2_ZoomClick(shellui::divAdudozu& main) {
    HitListPanel* panel = HitListOf(main);
    if (!panel || !panel->Toolbar2) return;
    QCheckBox* box = ZoomBox(main, *panel);
    box->show();
    if (const shellui::MenuCommandSpec* show = shellui::MenuCommands().Find(QStringLiteral("ShowMidpointZoom"))) {
        show->run(main);
    } else if (shellui::ToolWindows().IsRegistered(QStringLiteral("frmMidpointZoom"))) {
        box->setEnabled(true);
        shellui::ToolWindows().Show(QStringLiteral("frmMidpointZoom"));
        main.activateWindow();
    }
}

void AttachZoomButton(shellui::divAdudozu& main) {
    HitListPanel* panel = HitListOf(main);
    if (!panel || !panel->Toolbar2) return;
    // The object name set below is what this test finds, so a second call adds no duplicate
    // action.
    if (panel->Toolbar2->findChild<QAction*>(QStringLiteral("Toolbar2(6)"))) return;
    QAction* a = panel->Toolbar2->addAction(QStringLiteral("z"));
    a->setObjectName(QStringLiteral("Toolbar2(6)"));
    a->setData(QStringLiteral("6"));
    a->setToolTip(QStringLiteral("Zoom Midpoint"));
    // With main as the context object the connection ends when main is destroyed, so the captured
    // pointer is not used after that.
    QObject::connect(a, &QAction::triggered, &main, [w = &main] { Toolbar2_ZoomClick(*w); });
}

}  // namespace searchui
