#include "wheel/ui/wheelattach.h"

#include "engine/houses.h"
#include "shell/ui/divadudozu.h"
#include "shell/ui/dtpicker.h"
#include "wheel/ui/chartpicture.h"
#include "wheel/ui/charttablesview.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLineEdit>
#include <QVBoxLayout>

namespace wheel {

ChartPicture* ChartPictureOf(shellui::divAdudozu& main) {
    return main.picStar ? main.picStar->findChild<ChartPicture*>() : nullptr;
}

ChartTablesView* ChartTablesOf(shellui::divAdudozu& main) {
    return main.findChild<ChartTablesView*>();
}

void AttachToMainWindow(shellui::divAdudozu& main) {
    if (!main.picStar || ChartPictureOf(main)) return;
    auto* fill = new QVBoxLayout(main.picStar);
    fill->setContentsMargins(0, 0, 0, 0);
    auto* picture = new ChartPicture(main.state(), main.view(), main.picStar);
    // The seam keeps its design name; the drawing surface inside it answers to it too.
    picture->setObjectName(QStringLiteral("picStarWheel"));
    fill->addWidget(picture);

    auto* tables = new ChartTablesView(picture->tables(), main.picStar->parentWidget());
    if (auto* row = qobject_cast<QBoxLayout*>(main.picStar->parentWidget()->layout())) row->addWidget(tables, 0, Qt::AlignTop);
    QObject::connect(picture, &ChartPicture::TablesChanged, tables, &ChartTablesView::Refresh);

    engine::ChartState& chart = main.state();
    engine::ChartView& view = main.view();
    RedrawServices& s = picture->redraw().services;
    s.Recompute = [&main](int ring) { main.RecomputeRing(ring); };
    s.RecomputeLocalAxes = [&chart, &view](int ring) {
        if (ring < 0 || ring > 1) return;
        engine::CalcChartLocalAxes(chart, ring, chart.ChartPlaceLatitude[size_t(ring)],
                                   chart.ChartPlaceLongitude[size_t(ring)], chart.ChartTimeZone[size_t(ring)],
                                   view.DTPicker[size_t(ring)]);
    };
    // The moment is read from the panel's controls: the view is brought up to date
    // only by the recomputation that this test may skip.
    s.IsSameMoment = [&main]() {
        for (const void* control : {static_cast<const void*>(main.dtPicker[0]), static_cast<const void*>(main.dtPicker[1]),
                                    static_cast<const void*>(main.txtTime[0]), static_cast<const void*>(main.txtTime[1]),
                                    static_cast<const void*>(main.cboPlace[0]), static_cast<const void*>(main.cboPlace[1])})
            if (!control) return false;
        return main.dtPicker[0]->value() == main.dtPicker[1]->value() &&
               main.txtTime[0]->text() == main.txtTime[1]->text() &&
               main.cboPlace[0]->currentIndex() == main.cboPlace[1]->currentIndex() &&
               main.cboPlace[0]->currentText() == main.cboPlace[1]->currentText();
    };
    main.ChartRedrawHook = [picture](int ring) { picture->redraw().RedrawChart(ring); };
    picture->DrawInitialWheel();
}

}  // namespace wheel
