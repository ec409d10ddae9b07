#include "search/ui/relationsview.h"
#include "search/ui/picturedisplay.h"

#include "search/relations.h"
#include "search/ui/hitlistpanel.h"
#include "shell/ui/controldrag.h"
#include "shell/ui/divadudozu.h"
#include "shell/ui/toolbarrows.h"
#include "shell/ui/toolwindow.h"
#include "shell/windownames.h"
#include "wheel/plot.h"
#include "wheel/ui/chartpicture.h"
#include "wheel/ui/composedpoints.h"
#include "wheel/ui/wheelattach.h"

#include <QAction>
#include <QBoxLayout>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLayout>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>
#include <QTreeView>

#include <vector>

namespace searchui {

namespace {

constexpr int kArcLine = 18;     // LineAspect / lblAspectSign slot of the arc line
constexpr int kArcLineRing = 2;  // drawn on the directed ring's radius

struct ButtonSpec {
    const char* text;
    const char* window;   // the tool window the button shows, or nullptr
};
// The buttons' texts as the window data has them.
constexpr ButtonSpec kButtons[5] = {
    {nullptr, nullptr},
    {"Integrated Midpoint Tree", shell::windows::frmMidpointListing.data()},
    {"กรองศูนย์รังสีกำเนิดที่ทำงานตามอายุขัย", nullptr},
    {"A/B//C/D", shell::windows::frmABCD.data()},
    {"ตารางปัจจัยเดี่ยว", shell::windows::frmSingle.data()},
};

}  // namespace

RelationsView::RelationsView(shellui::divAdudozu& main, HitListPanel& panel)
    : QWidget(&panel), main_(main), panel_(panel) {
    setObjectName(QStringLiteral("Toolbar14"));
    // The list's column never widens for the buttons: they take more lines instead.
    QSizePolicy policy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setAcceptDrops(true);
    // Buttons left to right, a new line where the next one would pass the right edge;
    // the height follows the width, so the column above gives the lines the room they
    // need in the same layout pass.
    auto* flow = new shellui::PanelRow(this, 2);
    for (int i = 1; i <= 4; ++i) {
        const QString text = QString::fromUtf8(kButtons[i].text);
        auto* a = new QAction(text, this);
        a->setObjectName(QStringLiteral("Toolbar14(%1)").arg(i));
        a->setToolTip(text);
        addAction(a);
        connect(a, &QAction::triggered, this, [this, i] { Toolbar14_ButtonClick(i); });
        Toolbar14Buttons[size_t(i)] = a;
        auto* button = new QToolButton(this);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        button->setAutoRaise(true);
        button->setDefaultAction(a);
        // The lines of buttons stand between the list's boxes and its rows in a
        // narrow column: each line is as high as its caption, so that the list keeps
        // its rows.
        button->setFixedHeight(button->fontMetrics().size(Qt::TextShowMnemonic, text).height() + 2);
        flow->addWidget(button);
        Toolbar14Widgets[size_t(i)] = button;
    }
    // Button 2 follows the list: the midpoint builder enables it for a point of a
    // chart ring while the transit date differs from the birth date.
    connect(panel.model, &QAbstractItemModel::modelReset, this, [this] { refreshButtons(); });
    connect(&panel, &HitListPanel::hitListFilled, this, [this] { refreshButtons(); });
    refreshButtons();
}

void RelationsView::refreshButtons() {
    // A window button shows only while its window is in the program (the column is
    // too narrow to carry buttons that can do nothing).
    for (int i = 1; i <= 4; ++i) {
        QAction* button = Toolbar14Buttons[size_t(i)];
        if (const char* window = kButtons[i].window) {
            const bool there = shellui::ToolWindows().IsRegistered(QString::fromLatin1(window));
            button->setVisible(there);
            button->setEnabled(there);
            // A tool button does not follow its action's visibility.
            Toolbar14Widgets[size_t(i)]->setVisible(there);
        } else {
            // The builder's mark, and still something to filter: rows listed, and the
            // transit date apart from the birth date as it is now.
            const auto& dates = main_.view().DTPicker;
            button->setEnabled(panel_.state.Toolbar14Button2 && !panel_.model->rows().empty() && dates[0] != dates[1]);
        }
    }
}

void RelationsView::Toolbar14_ButtonClick(int index) {
    if (index < 1 || index > 4) return;
    if (index == 2) {
        ListTwoFactorRelations();
        return;
    }
    shellui::ToolWindows().Show(QString::fromLatin1(kButtons[index].window));
}

void RelationsView::ListTwoFactorRelations() {
    const search::RelationListing out =
        search::ListTwoFactorRelations(main_.state(), panel_.state, panel_.model->rows(), main_.view().DTPicker);
    switch (out.run) {
    case search::RelationRun::Unchanged:
        // The dates met since the list was built: nothing to filter until it is rebuilt.
        refreshButtons();
        return;
    case search::RelationRun::AnnotateTransit:
    case search::RelationRun::AnnotateDirection: {
        const auto& annotate =
            out.run == search::RelationRun::AnnotateTransit ? AnnotateTransitHits : AnnotateDirectionHits;
        // A list the annotation leaves as it was (or no annotation at all) stays an
        // ordinary list: no arc line on the next row click.
        if (!annotate || !annotate()) panel_.state.RelationListShown = false;
        return;
    }
    case search::RelationRun::Filtered:
        panel_.model->setRows(out.rows);
        panel_.zavIzidado[4]->setText(panel_.state.zavIzidado[4]);
        return;
    }
}

bool RelationsView::DrawArcLineForResult(int row) {
    if (!panel_.state.RelationListShown) return false;
    wheel::ChartPicture* picture = main_.part<wheel::ChartPicture>();
    if (!picture) return false;
    wheel::WheelState& w = picture->wheelState();
    w.LineAspect[kArcLine].visible = false;
    w.lblAspectSign[kArcLine].visible = false;
    const auto& rows = panel_.model->rows();
    if (row >= 0 && row < int(rows.size())) {
        const search::ArcLine line =
            search::ArcLineForRow(main_.state(), panel_.state, rows[size_t(row)], main_.view().DTPicker);
        if (line.shown)
            wheel::DrawAspectLine(picture->context(), kArcLine, line.from, line.to, kArcLineRing, line.aspectClass);
    }
    picture->update();
    return true;
}

namespace {
// The formula source of a dropped control: 0 a user point, 1 a special point, -1 none.
int FormulaSourceOf(const shellui::ControlRef& c, const QString& window) {
    if (c.window != window || c.index < 0 || c.index > 8) return -1;
    if (c.control == QLatin1String("imgStarO")) return 0;
    if (c.control == QLatin1String("lblStarSpacial")) return 1;
    return -1;
}
}  // namespace

void RelationsView::dragEnterEvent(QDragEnterEvent* event) {
    if (shellui::ReadControlDrag(event->mimeData())) event->acceptProposedAction();
    else event->ignore();
}

void RelationsView::dropEvent(QDropEvent* event) {
    const std::optional<shellui::ControlRef> source = shellui::ReadControlDrag(event->mimeData());
    if (!source) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    const int kind = FormulaSourceOf(*source, main_.objectName());
    if (kind < 0) return;
    if (wheel::ComposedPoints* composed = main_.part<wheel::ComposedPoints>()) composed->SetFactorsFromFormula(source->index, kind);
}

RelationsView* AttachRelations(shellui::divAdudozu& main) {
    if (RelationsView* existing = main.findPart<searchui::RelationsView>()) return existing;
    HitListPanel* panel = main.part<searchui::HitListPanel>();
    if (!panel) return nullptr;
    auto* view = new RelationsView(main, *panel);
    main.addPart(view);
    // A row of its own between the list's option boxes and the list.
    if (auto* column = qobject_cast<QBoxLayout*>(panel->layout())) {
        const int at = column->indexOf(panel->revAzideve);
        column->insertWidget(at < 0 ? column->count() : at, view);
    }
    panel->RelationRowClick = [view](int row) { return view->DrawArcLineForResult(row); };
    view->AnnotateTransitHits = [&main] { return searchui::AnnotateTransitHits(main); };
    view->AnnotateDirectionHits = [&main] { return searchui::AnnotateDirectionHits(main); };
    return view;
}

}  // namespace searchui
