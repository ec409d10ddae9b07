#include "listings/ui/hitlistbuttons.h"

#include "listings/hitformulas.h"
#include "listings/ui/listingcommands.h"
#include "listings/ui/panerender.h"
#include "search/ui/hitlistpanel.h"
#include "shell/ui/divadudozu.h"

#include <QAction>
#include <QToolBar>

namespace listingsui {

namespace {

listings::HitListHeader HeaderOf(shellui::divAdudozu& main, const search::HitListState& s) {
    listings::HitListHeader h;
    for (int i = 0; i < 3; ++i) h.selectedFactors[size_t(i)] = s.SelectedFactors[size_t(i)];
    h.label = s.zavIzidado[0];
    h.degree = s.zavIzidado[1];
    h.ringLabel = s.zavIzidado[9];
    h.directionMode = main.state().DirectionMode;
    h.lunarArcType = main.state().LunarArcType;
    return h;
}

}  // namespace

void ListPointFormulaChains(shellui::divAdudozu& main) {
    searchui::HitListPanel* panel = searchui::HitListOf(main);
    if (!panel) return;
    const auto doc = listings::HitFormulaChains(HeaderOf(main, panel->state), panel->model->rows(),
                                                panel->state.PictureListSortKey);
    AppendToPane(ReportPane(main), doc);
    ShowReportPage(main);
}

void AttachHitListListings(shellui::divAdudozu& main) {
    searchui::HitListPanel* panel = searchui::HitListOf(main);
    if (!panel || !panel->Toolbar2) return;
    const QString name = QStringLiteral("Toolbar2(5)");
    if (panel->Toolbar2->findChild<QAction*>(name)) return;
    QAction* a = panel->Toolbar2->addAction(QStringLiteral("f"));
    a->setObjectName(name);
    a->setData(QStringLiteral("5"));
    a->setToolTip(QStringLiteral("copy เฉพาะสูตรดาวไปที่หน้าแสดงข้อมูล"));
    QObject::connect(a, &QAction::triggered, &main, [w = &main] { ListPointFormulaChains(*w); });
}

}  // namespace listingsui
