#include "dials/doubledial_entry.h"

#include "dials/doubledial_keys.h"
#include "dials/doubledial_mouse.h"
#include "engine/chartstate.h"
#include "engine/texts.h"

namespace dials::doubledial {

namespace {

const QString kLockedText = QStringLiteral(" (Locked)");
constexpr int kLeftButton = 1;

EntryEffects Redraw() {
    EntryEffects e;
    e.refresh = true;
    return e;
}

EntryEffects Ignored() {
    EntryEffects e;
    e.ignored = true;
    return e;
}

EntryEffects ShowBox(EntryEffects::Box EntryEffects::*box, const QString& text) {
    EntryEffects e;
    e.*box = EntryEffects::Box::Show;
    e.boxText = text;
    return e;
}

EntryEffects HideBox(EntryEffects::Box EntryEffects::*box) {
    EntryEffects e;
    e.*box = EntryEffects::Box::Hide;
    return e;
}

// Toolbar9 button 1: the caption gains or loses the suffix at once, without a redraw.
void ToggleLock(DoubleDialRecord& d) {
    d.Locked = !d.Locked;
    if (d.Locked) {
        d.LockedSuffix = kLockedText;
        d.Caption += kLockedText;
    } else {
        d.LockedSuffix.clear();
        d.Caption.remove(kLockedText);
    }
}

// Toolbar9 button 5. The outer chart's pair stands on the outer ring; the other
// chart's pair only while that chart's ring (option 5) is shown. Placing them is
// the redraw's.
void ToggleLocalAxes(DoubleDialRecord& d) {
    auto& shown = d.ProPointVisible;
    if (d.LocalAxesShown) {
        d.LocalAxesShown = false;
        for (int r = 5; r <= 8; ++r) shown[r] = false;
        return;
    }
    d.LocalAxesShown = true;
    const bool natalOutside = d.OptStarType[0];
    const int outer = natalOutside ? 5 : 7;
    const int inner = natalOutside ? 7 : 5;
    shown[outer] = shown[outer + 1] = true;
    shown[inner] = shown[inner + 1] = d.CheckCircle[5];
}

}  // namespace

EntryEffects DialKeyDown(DoubleDialRecord& d, int keyCode, int shift) {
    d.ReplayKey = keyCode;
    // The legs follow every key but the capture keys; a redraw the key asks for
    // hides them afterwards.
    const DialKey action = DialKeyAction(keyCode, d.HarmonicFactor);
    const bool legsPlaced = action != DialKey::Capture && LegKeyStep(d, keyCode, shift);
    switch (action) {
    case DialKey::Lock: {
        ToggleLock(d);
        return {};
    }
    case DialKey::ToggleVertex:
        d.VertexShown = !d.VertexShown;
        d.LastFactor = VertexLastFactor(d.VertexShown, d.CheckActiveStar);
        return Redraw();
    case DialKey::ToggleLocalAxes:
        ToggleLocalAxes(d);
        return Redraw();
    case DialKey::Capture: {
        EntryEffects e;
        e.capture = true;
        return e;
    }
    case DialKey::Refresh:
        return Redraw();
    case DialKey::PictureLines: {
        // Drawn over a fresh redraw, so old lines never pile up.
        EntryEffects e = Redraw();
        e.pictureLines = true;
        return e;
    }
    case DialKey::RebuildMarkers: {
        // The point record and the rebuild's redraws are the window's.
        EntryEffects e;
        e.rebuildMarkers = true;
        return e;
    }
    // The free-style toggle acts elsewhere; the arrows only turn the legs (above).
    case DialKey::ToggleFreestyle:
    case DialKey::StepLegs:
    case DialKey::None:
        break;
    }
    // The arrows turned the legs (LegKeyStep above); other keys may have placed them.
    return legsPlaced ? EntryEffects{} : Ignored();
}

EntryEffects OngsaEnter(DoubleDialRecord& d, const QString& text) {
    const std::optional<Angle> value = ReadDialDegrees(text);
    if (!value) return Ignored();
    // A true longitude: the pointer is not turned by houses on this dial.
    d.PointerSeconds = *value;
    d.PointerDegrees = *value / 3600.0;
    d.lblLastAngleText = engine::FormatDegMin(d.PointerSeconds);
    return Redraw();
}

EntryEffects ArcEnter(const QString& text) {
    // Read only to decide on the redraw: no drawing of this dial uses the value.
    const std::optional<Angle> value = ReadDialDegrees(text);
    if (!value || *value == 0) return Ignored();
    return Redraw();
}

EntryEffects SolarArcEnter(DoubleDialRecord& d, const QString& text) {
    if (d.cboHarmonic < 0 || d.cboHarmonic >= kSizeCount) return Ignored();
    const std::optional<Angle> arc = ManualArcEntry(text, kDialSizes[d.cboHarmonic].span);
    if (!arc) return Ignored();
    d.ManualArc = *arc;
    EntryEffects e = ShowBox(&EntryEffects::txtSolarArc, engine::FormatDegMinSec(*arc));
    e.refresh = true;
    return e;
}

EntryEffects SolarArcLabelClick(DoubleDialRecord& d, const engine::ChartState& chart) {
    const Angle arc = chart.ChartPositions[2][0];
    d.DialArc = arc;
    d.PointerSeconds = arc;
    d.PointerDegrees = arc / 3600.0;
    return Redraw();
}

EntryEffects SolarArcLabelDblClick(const DoubleDialRecord& d, bool boxVisible) {
    if (boxVisible || !d.CheckCircle[10]) return HideBox(&EntryEffects::txtSolarArc);
    return ShowBox(&EntryEffects::txtSolarArc, engine::FormatDegMinSec(d.DialCharts[2][0]));
}

EntryEffects LastAngleDblClick(const DoubleDialRecord& d, bool boxVisible) {
    if (boxVisible) return HideBox(&EntryEffects::txtOngSa2);
    return ShowBox(&EntryEffects::txtOngSa2, engine::FormatDegMin(d.PointerSeconds));
}

void AgeLabelPress(DoubleDialRecord& d) {
    if (d.lblAgeText.trimmed().isEmpty()) d.lblAgeText = AgeLabelText(d);
    else d.lblAgeText = QString(23, QLatin1Char(' '));
}

void ShowLabelPress(DoubleDialRecord& d, bool data, int index, int button) {
    if (index < 0 || index > 1 || button != kLeftButton) return;
    QString& label = data ? d.lblShowData[index] : d.lblShow[index];
    const QString& stored = data ? d.ChartDataTexts[index] : d.ChartTitleTexts[index];
    label = label.trimmed().isEmpty() ? stored : QString(27, QLatin1Char(' '));
}

void CheckCircleLabelDblClick(DoubleDialRecord& d) {
    auto& c = d.ShapeCircleShown;
    // none -> (0) -> both -> (1) -> none
    if (!c[0] && !c[1]) c = {true, false};
    else if (c[0] && !c[1]) c = {true, true};
    else if (c[0] && c[1]) c = {false, true};
    else c = {false, false};
}

EntryEffects ResetClick(DoubleDialRecord& d) {
    for (int ring = 0; ring <= 10; ++ring) d.GlyphHidden[ring].fill(false);
    return Redraw();
}

}  // namespace dials::doubledial
