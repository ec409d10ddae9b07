#include "wheel/ui/lunationglyphs.h"

#include "shell/ui/divadudozu.h"
#include "shell/ui/foundmoments.h"
#include "wheel/lunations.h"
#include "wheel/ui/chartpicture.h"
#include "wheel/ui/glyphevents.h"
#include "wheel/ui/wheelattach.h"

namespace wheel {

void MainWheelLink::SendLunations(const std::vector<shellui::SentMoment>& moments) {
    std::vector<LunationPoint> points;
    points.reserve(moments.size());
    for (const shellui::SentMoment& m : moments) points.push_back({m.Glyph, m.Sun, m.Moon, m.Serial, m.Time, m.Tip});
    SendLunationPoints(picture_.context(), points);
    picture_.update();
}

void imgStarNewmoon_MouseDown(shellui::divAdudozu& main, ChartPicture& picture, const ControlMouse& m) {
    if (m.set != SetNewmoon) return;
    const auto moment = LunationPress(picture.wheelState(), m.index, ButtonMask(m.button), ShiftState(m.modifiers));
    if (!moment) return;
    engine::FoundMoment found;
    found.Found = true;
    found.Serial = moment->Serial;
    found.Time = moment->Time;
    shellui::ChartEntry& entry = main.entry();
    // A moment the panel refuses (a time text that is no clock time) changes nothing.
    if (!shellui::ApplyTransitDate(entry, found)) return;
    entry.SetRingCaption(1, moment->Caption);
}

void AttachLunationGlyphs(shellui::divAdudozu& main, ChartPicture& picture) {
    static const char* const kAttached = "velmarLunationGlyphs";
    if (picture.property(kAttached).toBool()) return;
    picture.setProperty(kAttached, true);
    shellui::divAdudozu* window = &main;
    ChartPicture* pic = &picture;
    QObject::connect(&picture, &ChartPicture::controlPressed, &picture,
                     [window, pic](const ControlMouse& m) { imgStarNewmoon_MouseDown(*window, *pic, m); });
}

}  // namespace wheel
