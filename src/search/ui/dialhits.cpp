#include "search/ui/dialhits.h"

#include "engine/nametables.h"
#include "search/ui/hitlistpanel.h"
#include "shell/ui/divadudozu.h"
#include "wheel/picturemouse.h"
#include "wheel/ui/dialcontrols.h"

#include <QLineEdit>

namespace searchui {

void PersonalPointChosen(HitListPanel& panel, int index) {
    if (index < 0 || index > 5) return;
    const QString code = engine::Names().PointNameTable[engine::NameCode][size_t(index + 1)];
    search::HitListState& s = panel.state;
    QLineEdit* label = panel.zavIzidado.at(0);
    const QString current = label ? label->text() : s.zavIzidado[0];
    s.zavIzidado[0] = wheel::PersonalPointLabel(current, code);
    if (label) label->setText(s.zavIzidado[0]);
    s.zavIzidado[7] = QStringLiteral("98");
    if (QLineEdit* mode = panel.zavIzidado.at(7)) mode->setText(s.zavIzidado[7]);
    s.SelectedFactors.fill(int16_t(index));
}

void AttachDialHits(shellui::divAdudozu& main, HitListPanel& panel) {
    HitListPanel* p = &panel;
    panel.PersonalPointChosen = [p](int index) { PersonalPointChosen(*p, index); };
    wheel::DialControls* dial = main.part<wheel::DialControls>();
    if (!dial) return;
    dial->hooks.HitRows = [p] {
        std::vector<wheel::DialHitRow> rows;
        for (const search::HitRow& row : p->model->rows()) rows.push_back(wheel::DialHitRowFromCells(row.cells));
        return rows;
    };
    dial->hooks.HitRequest = [p] {
        const auto& q = p->state.HitListRequest;
        return formula::HitRequest{q[0], q[1], q[2], q[3], p->state.HitListPoint, q[5]};
    };
    // Each new hit list may bring a picture to plot, or take it away.
    QObject::connect(p->model, &QAbstractItemModel::modelReset, dial, [dial] { dial->RefreshPlotButton(); });
    dial->RefreshPlotButton();
}

}  // namespace searchui
