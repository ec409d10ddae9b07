#include "wheel/lunations.h"

#include "engine/nametables.h"
#include "wheel/plot.h"

namespace wheel {

namespace {
constexpr Rgb kNewMoonColour = colour::DarkGrey;
constexpr Rgb kFullMoonColour = 0xFF8000;

bool ValidGlyph(int i) { return i >= 0 && i < kLunationGlyphs; }
// Any longitude onto 0..1295999.
engine::Angle Reduced(engine::Angle a) {
    const engine::Angle r = a % engine::kFullCircle;
    return r < 0 ? r + engine::kFullCircle : r;
}
}  // namespace

int SendLunationPoints(WheelContext c, const std::vector<LunationPoint>& points) {
    WheelState& w = c.w;
    for (int i = 0; i < kLunationGlyphs; ++i) {
        SetGlyphShown(c.view, w, SetNewmoon, i, false);
        if (Item* g = GlyphItem(w, SetNewmoon, i)) g->toolTip.clear();
        w.SentMomentPositions[0][size_t(i)] = 0;
        w.SentMomentPositions[1][size_t(i)] = 0;
        w.SentMomentValues[size_t(i)] = 0;
        w.SentMomentTexts[size_t(i)].clear();
        w.SentMomentTips[size_t(i)].clear();
    }
    const QString moon = engine::Names().FactorGlyphs[size_t(engine::MO)];
    for (const LunationPoint& p : points) {
        if (!ValidGlyph(p.Glyph)) continue;
        const size_t i = size_t(p.Glyph);
        Item* g = GlyphItem(w, SetNewmoon, p.Glyph);
        if (!g) continue;
        const engine::Angle sun = Reduced(p.Sun);
        w.SentMomentPositions[0][i] = sun;
        w.SentMomentPositions[1][i] = p.Moon;
        w.SentMomentValues[i] = p.Serial;
        w.SentMomentTexts[i] = p.Time;
        w.SentMomentTips[i] = p.Tip;
        SetGlyphShown(c.view, w, SetNewmoon, p.Glyph, true);
        g->caption = moon;
        g->colour = p.Tip.startsWith(u'N') ? kNewMoonColour : kFullMoonColour;
        g->toolTip = p.Tip;
        PlaceLunationGlyph(c, sun, p.Glyph);
    }
    int shown = 0;
    for (int i = 0; i < kLunationGlyphs; ++i) shown += GlyphShown(c.view, w, SetNewmoon, i) ? 1 : 0;
    return shown;
}

std::optional<LunationMoment> LunationPress(const WheelState& w, int i, int button, int shift) {
    if (button != 1 || shift != 2 || !ValidGlyph(i)) return std::nullopt;
    const QString& tip = w.SentMomentTips[size_t(i)];
    if (tip.isEmpty()) return std::nullopt;
    LunationMoment m;
    m.Serial = w.SentMomentValues[size_t(i)];
    m.Time = w.SentMomentTexts[size_t(i)];
    m.Caption = tip.startsWith(u'N') ? QStringLiteral("New Moon(อมาวสี)") : QStringLiteral("Full Moon(ปูรณมี)");
    return m;
}

QString LunationTip(const WheelState& w, int i) { return ValidGlyph(i) ? w.SentMomentTips[size_t(i)] : QString(); }

}  // namespace wheel
