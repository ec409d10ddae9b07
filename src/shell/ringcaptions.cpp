/*
 * Puts the caption texts of a computed ring into the view. Each part of the changes is handled on
 * its own, and a part that is absent leaves its view fields as they were. The directed columns are
 * cleared before new directed captions are written, so changes that carry both end up showing the
 * new ones.
 */
#include "shell/ringcaptions.h"

#include "engine/ringcaptions.h"
#include "engine/timetext.h"

namespace shell {

void ShowRingCaptions(const engine::ChartState& state, engine::ChartView& view, const engine::RingChanges& changes) {
    // The ring test also keeps a negative ring from turning into a huge index in the cast.
    if (changes.pickerDayRolled && (changes.ring == 0 || changes.ring == 1)) {
        const size_t ring = size_t(changes.ring);
        view.txtShowDate[ring] = engine::LongThaiDate(engine::PickerDate(view.DTPicker[ring]));
    }
    if (const auto& values = changes.ringCaption) {
        const size_t ring = size_t(values->ring);
        const engine::RingCaptions texts = engine::RingCaptionTexts(*values, state, view);
        if (ring == 1) {
            // What the title and the note head from now on.
            if (view.txtNoteView != view.TransitNoteSeen) view.TransitNoteMoment = values->moment;
            // Must follow the comparison above: stored earlier, the two texts would always match
            // and the note's moment would never move.
            view.TransitNoteSeen = view.txtNoteView;
            view.TransitTitleMoment = values->moment;
        }
        view.lblShow[ring] = texts.title;
        if (texts.lahiri) view.lblPersession[ring] = *texts.lahiri;
        // Without a Lahiri text the old caption stays in its slot but is hidden.
        view.lblPersessionVisible[ring] = texts.lahiri.has_value();
        // Shares the array two slots up: ring 0 writes slot 2, ring 1 slot 3.
        if (texts.julianDay) view.lblPersession[ring + 2] = *texts.julianDay;
        view.lblShowData[ring] = texts.dataLine;
    }
    if (changes.directedCleared) {
        // Row 0 of the directed columns is the heading row.
        for (auto& heading : view.flxStarDirectedHeading) heading.clear();
        for (auto& grid : view.flxStarDirectedCells)
            for (auto& row : grid) row = {QString(), QString()};
        view.lblSolarArc.clear();
    }
    if (changes.progressedTips) {
        const auto tips = engine::ProgressedTipTexts(*changes.progressedTips);
        // The first tip goes to slot 3, the next to slot 4.
        for (size_t k = 0; k < tips.size(); ++k) view.lblUraTToolTip[3 + k] = tips[k];
    }
    if (changes.directedCaption) {
        const engine::DirectedCaptions texts = engine::DirectedCaptionTexts(*changes.directedCaption);
        view.lblSolarArc = texts.solarArc;
        if (texts.headings) view.flxStarDirectedHeading = *texts.headings;
        if (texts.direction) view.lblDirection[0] = *texts.direction;
    }
}

void ShowDirectionMenuCaptions(engine::ChartView& view, int index) {
    if (const auto captions = engine::DirectionMenuCaptions(index)) view.lblDirection = *captions;
}

}  // namespace shell
