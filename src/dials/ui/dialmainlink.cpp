#include "dials/ui/dialmainlink.h"

#include "engine/texts.h"
#include "shell/chartsession.h"
#include "shell/ui/chartentry.h"
#include "shell/ui/divadudozu.h"
#include "wheel/ui/chartpicture.h"
#include "wheel/ui/dialcontrols.h"
#include "wheel/ui/wheelattach.h"

#include <QPointer>
#include <QWidget>

namespace dialsui {

dials::DialSource MainDialSource(shellui::divAdudozu* main, const formula::HitRequest& hitRequest) {
    dials::DialSource src;
    if (!main) return src;
    src.chart = &main->session().state();
    src.view = &main->session().view();
    for (int n = 0; n < 2; ++n) {
        src.pickerDates[size_t(n)] = engine::PickerSerial(main->entry().RingDate(n));
        src.timeTexts[size_t(n)] = main->entry().RingTime(n);
    }
    if (const wheel::MainWheelLink* link = main->findPart<wheel::MainWheelLink>()) {
        src.formulas = &link->formulaState;
        src.services = &link->formulaServices;
    }
    if (wheel::ChartPicture* wheelPicture = main->findPart<wheel::ChartPicture>()) {
        src.chkOrb2230 = wheelPicture->wheelState().chkOrb2230;
        src.CheckOrb60 = wheelPicture->wheelState().CheckOrb60;
    }
    src.hitRequest = hitRequest;
    if (wheel::DialControls* controls = main->findPart<wheel::DialControls>()) {
        if (wheel::DialHitSource* hits = controls->hitSource()) src.hitRequest = hits->HitRequest();
        src.hitRows = [controls = QPointer<wheel::DialControls>(controls)] {
            wheel::DialHitSource* hits = controls ? controls->hitSource() : nullptr;
            return hits ? hits->HitRows() : std::vector<wheel::DialHitRow>{};
        };
    }
    return src;
}

void PostDialPick(shellui::divAdudozu* main, const shell::DialPick& pick) {
    if (!main) return;
    main->PendingPicks.Post(pick);
    main->activateWindow();
}

void SetDialStayOnTop(QWidget& dial, bool onTop) {
    if (dial.windowFlags().testFlag(Qt::WindowStaysOnTopHint) == onTop) return;
    // A new flag hides the window, which comes back where it was.
    const bool shown = dial.isVisible();
    const QRect at = dial.geometry();
    dial.setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    if (shown) {
        dial.setGeometry(at);
        dial.show();
    }
}

}  // namespace dialsui
