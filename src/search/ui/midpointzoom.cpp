#include "search/ui/midpointzoom.h"

#include "search/ui/hitlistpanel.h"
#include "shell/ui/divadudozu.h"
#include "shell/ui/toolwindow.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QToolBar>

namespace searchui {

namespace {

// The layout that holds a widget, searched from a top layout down.
QBoxLayout* LayoutHolding(QLayout* layout, QWidget* w) {
    if (!layout) return nullptr;
    if (layout->indexOf(w) >= 0) return qobject_cast<QBoxLayout*>(layout);
    for (int i = 0; i < layout->count(); ++i)
        if (QBoxLayout* found = LayoutHolding(layout->itemAt(i)->layout(), w)) return found;
    return nullptr;
}

// The layout that holds a layout as one of its items, searched from a top layout down.
QBoxLayout* LayoutHoldingLayout(QLayout* layout, QLayout* inner) {
    if (!layout) return nullptr;
    for (int i = 0; i < layout->count(); ++i) {
        QLayout* item = layout->itemAt(i)->layout();
        if (!item) continue;
        if (item == inner) return qobject_cast<QBoxLayout*>(layout);
        if (QBoxLayout* found = LayoutHoldingLayout(item, inner)) return found;
    }
    return nullptr;
}

MidpointZoomView* OpenZoomView() {
    return dynamic_cast<MidpointZoomView*>(shellui::ToolWindows().Window(QString::fromLatin1(kMidpointZoomWindow)));
}

}  // namespace

MidpointZoom::MidpointZoom(shellui::divAdudozu& main, HitListPanel& panel)
    : QObject(&main), main_(main), panel_(panel) {
    setObjectName(QStringLiteral("MidpointZoom"));
    Toolbar2Button6 = panel.Toolbar2->addAction(QStringLiteral("z"));
    Toolbar2Button6->setObjectName(QStringLiteral("Toolbar2(6)"));
    Toolbar2Button6->setData(QStringLiteral("6"));
    Toolbar2Button6->setToolTip(QStringLiteral("Zoom Midpoint"));
    connect(Toolbar2Button6, &QAction::triggered, this, [this] { Toolbar2_Button6(); });

    CheckZoomMidpoint = new QCheckBox(QStringLiteral("Auto Update Zoom Midpoint"), &panel);
    CheckZoomMidpoint->setObjectName(QStringLiteral("CheckZoomMidpoint"));
    // A row of its own under the toolbar's, while the zoom window is open: the
    // column is too narrow for its caption beside the toolbar.
    if (QBoxLayout* row = LayoutHolding(panel.layout(), panel.Toolbar2)) {
        if (QBoxLayout* rows = LayoutHoldingLayout(panel.layout(), row))
            rows->insertWidget(rows->indexOf(row) + 1, CheckZoomMidpoint);
        else
            row->insertWidget(row->indexOf(panel.Toolbar2) + 1, CheckZoomMidpoint, 1);
    }
    CheckZoomMidpoint->hide();
    CheckZoomMidpoint->setEnabled(false);
    connect(CheckZoomMidpoint, &QCheckBox::clicked, this, [this] { CheckZoomMidpoint_Click(); });

    connect(&panel, &HitListPanel::hitListFilled, this, &MidpointZoom::HitListFilled);
}

void MidpointZoom::ShowMidpointZoom() {
    search::TakeZoomFactors(state, panel_.state);
    // Set before the window loads: its Load clears the pending flag.
    state.MidpointZoomOpen = true;
    state.MidpointZoomPending = true;
    CheckZoomMidpoint->setEnabled(true);
    if (!shellui::ToolWindows().Show(QString::fromLatin1(kMidpointZoomWindow))) {
        // The zoom window is not there: nothing is open.
        state.MidpointZoomOpen = false;
        state.MidpointZoomPending = false;
        CheckZoomMidpoint->setEnabled(false);
        return;
    }
    main_.activateWindow();
}

void MidpointZoom::FillMidpointZoom() {
    MidpointZoomView* view = OpenZoomView();
    if (!view) {
        // Closed without telling: as its unload would.
        ZoomWindowUnloaded();
        return;
    }
    const search::ZoomList list = search::FillMidpointZoom(state, panel_.state, panel_.model->rows());
    view->ShowZoomList(list, state.ZoomFactors);
}

void MidpointZoom::ZoomWindowLoaded() { state.MidpointZoomPending = false; }

void MidpointZoom::ZoomWindowUnloaded() {
    state.MidpointZoomOpen = false;
    state.MidpointZoomPending = false;
    CheckZoomMidpoint->hide();
    CheckZoomMidpoint->setEnabled(false);
}

void MidpointZoom::Toolbar2_Button6() {
    CheckZoomMidpoint->show();
    ShowMidpointZoom();
}

void MidpointZoom::CheckZoomMidpoint_Click() {
    if (state.MidpointZoomOpen) ShowMidpointZoom();
}

void MidpointZoom::HitListFilled() {
    if (CheckZoomMidpoint->isChecked() && state.MidpointZoomOpen) FillMidpointZoom();
}

MidpointZoom* AttachMidpointZoom(shellui::divAdudozu& main) {
    if (MidpointZoom* existing = main.findPart<searchui::MidpointZoom>()) return existing;
    HitListPanel* panel = main.part<searchui::HitListPanel>();
    if (!panel || !panel->Toolbar2) return nullptr;
    auto* part = new MidpointZoom(main, *panel);
    main.addPart(part);
    main.addPart(part);
    return part;
}

}  // namespace searchui
