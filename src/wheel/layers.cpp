#include "wheel/layers.h"

namespace wheel {

int Orb2230BoxValue(int minAspect, int current) {
    return (minAspect >= 0 && minAspect <= 2) ? minAspect : current;
}

void chkOrb2230_Click(ChartRedraw& redraw, bool ticked) {
    WheelContext c = redraw.context();
    c.w.chkOrb2230 = ticked;
    redraw.RedrawChart(0);
    if (redraw.services.RerunPointHits) redraw.services.RerunPointHits();
    if (redraw.services.RefreshAspectViews) redraw.services.RefreshAspectViews();
}

void SwitchUserPointLayer(ChartRedraw& redraw, bool on) {
    WheelContext c = redraw.context();
    c.w.UserPointLayer = on;
    for (int i = 0; i <= 8; ++i) SetGlyphShown(c.view, c.w, SetO, i, on);
    if (on) {
        if (redraw.services.CalcUserPoint)
            for (int i = 0; i <= 8; ++i) redraw.services.CalcUserPoint(i);
        if (c.w.SpecialPointLayer == 1 && redraw.services.CalcSpecialPoint)
            for (int i = 0; i <= 8; ++i) redraw.services.CalcSpecialPoint(i);
    }
    if (redraw.services.Changed && !redraw.Busy()) redraw.services.Changed();
}

}  // namespace wheel
