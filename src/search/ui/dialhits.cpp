#include "search/ui/dialhits.h"

#include "engine/nametables.h"
#include "search/ui/hitlistpanel.h"
#include "shell/ui/divadudozu.h"
#include "wheel/picturemouse.h"
#include "wheel/ui/dialcontrols.h"

#include <QLineEdit>

namespace searchui {

namespace {

// The hit list's rows and request as the dial's re-plot reads them; a child of the
// panel, so the dial stops reading it with the panel.
class PanelDialHits final : public QObject, public wheel::DialHitSource {
public:
    explicit PanelDialHits(HitListPanel& panel) : QObject(&panel), panel_(panel) {}
    std::vector<wheel::DialHitRow> HitRows() override {
        std::vector<wheel::DialHitRow> rows;
        for (const search::HitRow& row : panel_.model->rows()) rows.push_back(wheel::DialHitRowFromCells(row.cells));
        return rows;
    }
    formula::HitRequest HitRequest() override {
        const auto& q = panel_.state.HitListRequest;
        return formula::HitRequest{q[0], q[1], q[2], q[3], panel_.state.HitListPoint, q[5]};
    }

private:
    HitListPanel& panel_;
};

}  // namespace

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
    auto* hits = new PanelDialHits(panel);
    dial->setHitSource(hits, hits);
    // Each new hit list may bring a picture to plot, or take it away.
    QObject::connect(p->model, &QAbstractItemModel::modelReset, dial, [dial] { dial->RefreshPlotButton(); });
    QObject::connect(p, &HitListPanel::hitListFilled, dial, [dial] { dial->RefreshPlotButton(); });
    dial->RefreshPlotButton();
}

}  // namespace searchui
