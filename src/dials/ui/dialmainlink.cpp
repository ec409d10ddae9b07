/*
 * Gathers the main window's current state into one source record for a dial. Chart, view and
 * formulas are pointers into the session, so it must outlive the record, while dates and times are
 * read once, at the call.
 */
#include "dials/ui/dialmainlink.h"

#include "engine/texts.h"
#include "shell/chartsession.h"
#include "shell/ui/chartentry.h"
#include "shell/ui/wheelroles.h"
#include "wheel/dialtoolbars.h"

namespace dialsui {

dials::DialSource MainDialSource(const shellui::ToolContext& context, const formula::HitRequest& hitRequest) {
    dials::DialSource src;
    src.chart = &context.session.state();
    src.view = &context.session.view();
    for (int n = 0; n < 2; ++n) {
        src.pickerDates[size_t(n)] = engine::PickerSerial(context.entry.RingDate(n));
        src.timeTexts[size_t(n)] = context.entry.RingTime(n);
    }
    // The session's formula tables are the wheel's (MainWheelLink::formulaState).
    src.formulas = &context.session.formulas();
    src.services = context.formulaRow.FormulaServices();
    const shellui::WheelBoxes boxes = context.readout.Boxes();
    src.chkOrb2230 = boxes.chkOrb2230;
    src.CheckOrb60 = boxes.CheckOrb60;
    src.hitRequest = hitRequest;
    if (wheel::DialHitSource* hits = context.hits.DialHits()) src.hitRequest = hits->HitRequest();
    // The hit source is looked up anew at each call, so one that appears or goes later is
    // respected; without one the rows are empty. The captured list must outlive this function
    // object.
    src.hitRows = [&list = context.hits] {
        wheel::DialHitSource* hits = list.DialHits();
        return hits ? hits->HitRows() : std::vector<wheel::DialHitRow>{};
    };
    return src;
}

}  // namespace dialsui
