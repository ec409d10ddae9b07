/*
 * Carries a search result into the chart entry panel; a missing or refused moment returns before
 * the view is touched.
 */
#include "shell/ui/foundmoments.h"

namespace shellui {

bool ApplyIngress(ChartEntry& entry, engine::ChartView& view, const engine::IngressFound& found, int sign,
                  int body, const std::function<void(int season)>& showSeason) {
    if (found.Season >= 0) {
        if (showSeason) showSeason(found.Season);
        return true;
    }
    if (!found.Moment.Found) return false;
    if (!entry.SetRingMoment(1, engine::PickerDate(found.Moment.Serial), found.Moment.Time)) return false;
    view.RecomputeOnChange = true;
    entry.SetSliderRange();
    // The slider stands at the days from ring 0's date to ring 1's: 1 March to 11 March gives 10.
    entry.SetSliderDays(int(entry.RingDate(0).daysTo(entry.RingDate(1))));
    // The hold covers ring 1's redraw alone and is released before ring 2 is drawn.
    view.HoldHitList = true;
    entry.RedrawRing(1);
    view.HoldHitList = false;
    entry.RedrawRing(2);
    entry.SetRingCaption(1, found.Caption);
    view.LastIngressArgs = {sign, body};
    view.imgStarUraVR = {false, false, false};
    view.imgStarUraT[0] = false;
    return true;
}

bool ApplyTransitDate(ChartEntry& entry, const engine::FoundMoment& found) {
    if (!found.Found || !entry.SetRingMoment(1, engine::PickerDate(found.Serial), found.Time)) return false;
    entry.RingDateChanged(1);
    return true;
}

}  // namespace shellui
