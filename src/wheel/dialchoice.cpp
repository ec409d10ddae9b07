/*
 * Switches the main wheel between its dials and between its ring views. A menu index is looked up
 * in one fixed table, turned into the chart's DialHarmonic, caption and background, and followed
 * by a redraw of the three charts; stepping through the common dials takes the same path. The two
 * ring switches instead show, hide and place whole glyph sets, and the transit-only view builds on
 * the transit ring being on. They share HoldHitList, raised around grouped redraws and lowered
 * again, and the Toolbar8Pressed flags, which must agree with the sets shown.
 */
#include "wheel/dialchoice.h"

#include "engine/chartview.h"
#include "wheel/faces.h"

namespace wheel {

namespace {

// Both ends are included, so 0 to 22 covers 23 glyphs.
void ShowRange(WheelContext c, int set, int from, int to, bool shown) {
    for (int i = from; i <= to; ++i) SetGlyphShown(c.view, c.w, set, i, shown);
}

// A formula glyph that was never placed stands outside the picture; showing it
// again would bring back a point with no value, so only placed glyphs return.
void ShowPlacedRange(WheelContext c, int set, int from, int to) {
    for (int i = from; i <= to; ++i) {
        const Item* item = GlyphItem(c.w, set, i);
        if (item && item->left > -100) SetGlyphShown(c.view, c.w, set, i, true);
    }
}

// The face at the angle last drawn, then one ring's glyph ticks and reflections.
void PlaceRing(WheelContext c, int ring) {
    PlaceGlyphs(c, ring);
    PlaceMirrorGlyphs(c, ring);
}

void RepaintFace(WheelContext c) {
    double p = c.w.FaceAngle;
    DrawWheelBackground(c, p);
}

// Step 2 of showing the transit ring, shared with leaving the transit-only view:
// the directed glyphs and, by the natal reflections shown, their reflections.
void ShowDirectedGlyphs(WheelContext c) {
    ShowRange(c, SetV, 0, 22, true);
    // Glyph 22 of the natal reflections decides whether the directed ones appear at all, and glyph
    // 7 whether they go beyond index 5. With 22 hidden or DirectionMode 3 none are switched on
    // here, whatever glyph 7 says.
    if (GlyphShown(c.view, c.w, SetRM, 22) && c.chart.DirectionMode != 3) {
        ShowRange(c, SetVM, 0, 5, true);
        if (GlyphShown(c.view, c.w, SetRM, 7)) ShowRange(c, SetVM, 6, 22, true);
    }
}

// A vertex glyph imgStarO(18..20) shown at its ring's point (PlaceVertexPoint).
void ShowVertex(WheelContext c, int ring) {
    // The ring number is the offset into the set: ring 0 is glyph 18, ring 1 glyph 19, ring 2
    // glyph 20.
    SetGlyphShown(c.view, c.w, SetO, 18 + ring, true);
    PlaceVertexPoint(c, ring);
}

// What an arc dial and the transit-only view take off the wheel: the directed and
// reflected directed glyphs, their formula glyphs, the transit formula points 3..6
// and the directed vertex.
void HideDirectedPoints(WheelContext c) {
    // The second directed set SetV2 is not touched here; a caller that wants it gone as well calls
    // SecondDirectedOff.
    ShowRange(c, SetV, 0, 22, false);
    ShowRange(c, SetVM, 0, 22, false);
    ShowRange(c, SetUraV, 0, 2, false);
    ShowRange(c, SetUraVM, 0, 1, false);
    ShowRange(c, SetUraT, 3, 6, false);
    SetGlyphShown(c.view, c.w, SetO, 20, false);
}

void SecondDirectedOff(WheelContext c) {
    c.w.LayerOn[9] = false;
    c.w.SecondDirectedInset = 0;
    ShowRange(c, SetV2, 0, 21, false);
}

}  // namespace

// An entry's position is its menu index: DialMenuEntryAt looks up by position, StepMainDial names
// 0, 4, 5 and 6 outright, and ChooseMainDial takes index 0 for the wheel background. Separators
// and window entries therefore hold their places, and a new row in the middle shifts all of these.
// The number after the caption is the harmonic, 360 divided by the dial's degrees (90 gives 4);
// the last one is the dial mode of an arc entry.
const std::vector<DialMenuEntry>& DialMenuEntries() {
    using E = DialMenuEntry;
    static const std::vector<DialMenuEntry> entries = {
        {E::Wheel, 0, u"จาน 360 องศา (H1)", 1, 0},
        {E::Window, 1, u"จาน Harmonic", 0, 0},
        {E::Window, 2, u"จานคำนวน 2 ชั้น", 0, 0},
        {E::Separator, 3, u"", 0, 0},
        {E::Harmonic, 4, u"จาน 90 องศา (H4)", 4, 0},
        {E::Harmonic, 5, u"จาน 45 องศา (H8)", 8, 0},
        {E::Harmonic, 6, u"จาน 22:30 องศา (H16)", 16, 0},
        {E::Harmonic, 7, u"จาน 11:15 องศา (H32)", 32, 0},
        {E::Harmonic, 8, u"จาน 5:37.5 องศา (H64)", 64, 0},
        {E::Harmonic, 9, u"จาน 120 องศา (H3)", 3, 0},
        {E::Harmonic, 10, u"จาน 60 องศา (H6)", 6, 0},
        {E::Harmonic, 11, u"จาน 30 องศา (H12)", 12, 0},
        {E::Harmonic, 12, u"จาน 15 องศา (H24)", 24, 0},
        {E::Harmonic, 13, u"จาน 3:45 องศา (H96)", 96, 0},
        {E::Harmonic, 14, u"จาน 72 องศา (H5)", 5, 0},
        {E::Harmonic, 15, u"จาน 36 องศา (H10)", 10, 0},
        {E::Harmonic, 16, u"จาน 51.25 องศา (H7)", 7, 0},
        {E::Harmonic, 17, u"จาน 40 องศา (H9)", 9, 0},
        {E::Harmonic, 18, u"จาน 4:30 องศา (H80)", 80, 0},
        {E::Harmonic, 19, u"จาน 2:15 องศา (H160)", 160, 0},
        {E::Separator, 20, u"", 0, 0},
        {E::Arc, 21, u"จานโค้งสุริยาตร์", 0, 101},
        {E::Arc, 22, u"จานครึ่งโค้ง", 0, 102},
        {E::Arc, 23, u"จาน 2 เท่าโค้ง", 0, 103},
    };
    return entries;
}

// Null for an index outside the table. The pointer refers to the static table, so it stays valid
// after the call.
const DialMenuEntry* DialMenuEntryAt(int index) {
    const auto& entries = DialMenuEntries();
    return (index >= 0 && size_t(index) < entries.size()) ? &entries[size_t(index)] : nullptr;
}

// The harmonic is the full circle of 1296000 arc-seconds divided by the dial's span. An arc of 30
// degrees (108000) gives 12 in mode 101, 24 in mode 102 and 6 in mode 103. On false, for another
// mode or a zero span, harmonic is left as the caller had it.
bool ArcDialHarmonic(int dialMode, int32_t arc, double& harmonic) {
    double span = 0;
    switch (dialMode) {
    case 101: span = arc; break;
    case 102: span = arc / 2.0; break;   // halved as a real number: an odd arc keeps its half second
    // Widened before doubling so that a large arc cannot overflow, then reduced to one circle: 200
    // degrees doubles to 400, leaves 40 and gives harmonic 9.
    case 103: span = double((int64_t(arc) * 2) % 1296000); break;
    default: return false;
    }
    if (span == 0) return false;
    harmonic = 1296000.0 / span;
    return true;
}

// False means no dial was chosen: an index outside the table, a separator or a window entry
// returns before anything is changed, and an arc entry is refused while the arc is 0.
bool ChooseMainDial(ChartRedraw& redraw, DialMenuState& menu, int index) {
    const DialMenuEntry* entry = DialMenuEntryAt(index);
    if (!entry || entry->kind == DialMenuEntry::Window || entry->kind == DialMenuEntry::Separator) return false;
    WheelContext c = redraw.context();
    engine::ChartView& view = c.view;
    WheelState& w = c.w;

    view.HoldHitList = true;
    w.WheelRotation = 0;
    w.ArcDialActive = false;
    if (entry->kind == DialMenuEntry::Wheel) {
        c.chart.DialHarmonic = 1;
        menu.chartTabCaption = QStringLiteral("จาน 360 องศา");
        for (auto& l : w.lblAxis) l.visible = true;
        for (auto& l : w.lblAxisD) l.visible = true;
        for (int j = 1; j <= 12; ++j) w.lblHouse[size_t(j)].visible = true;
        for (int j = 0; j <= 12; ++j) w.imgZodiac[size_t(j)].visible = true;
    } else if (entry->kind == DialMenuEntry::Harmonic) {
        c.chart.DialHarmonic = entry->harmonic;
    } else {
        // The arc is read from the chart at the moment of choosing; DialHarmonic keeps the value
        // worked out from it here.
        const int32_t arc = c.chart.ChartPositions[2][0];
        if (arc == 0) {
            // The hold was raised above, so this early return has to lower it itself.
            view.HoldHitList = false;
            return false;
        }
        w.DialMode = entry->dialMode;
        w.ArcDialActive = true;
        // A doubled arc of a half circle reduces to 0: the previous harmonic stays.
        double harmonic = 0;
        if (ArcDialHarmonic(entry->dialMode, arc, harmonic)) c.chart.DialHarmonic = harmonic;
    }
    menu.checkedItem = index;
    w.background = index == 0 ? WheelState::Background::Wheel : WheelState::Background::Dial;
    // Dropping the word for degrees turns the H4 entry into the short form that StepMainDial
    // compares with, so the two texts must change together. At harmonic 1 the caption set in the
    // wheel branch stays.
    if (c.chart.DialHarmonic > 1) menu.chartTabCaption = QString::fromUtf16(entry->caption).remove(QStringLiteral(" องศา"));

    auto redrawAll = [&] {
        RotateAndRedrawWheel(redraw.context(), w.FaceAngle);
        // Raised again after the rotation so that it surely covers charts 0 and 1; it is lowered
        // before chart 2, the last of the group.
        view.HoldHitList = true;
        redraw.RedrawChart(0);
        redraw.RedrawChart(1);
        view.HoldHitList = false;
        redraw.RedrawChart(2);
    };
    if (!w.ArcDialActive) {
        redrawAll();
        return true;
    }
    // The flag is forced on for the hiding, the redraw and the refocus, then lowered only if it
    // was not already set, so a directed ring the user had switched off stays off.
    const bool directedWasOff = w.Toolbar8Pressed[2];
    w.Toolbar8Pressed[2] = true;
    HideDirectedPoints(c);
    redrawAll();
    redraw.Refocus();
    if (!directedWasOff) w.Toolbar8Pressed[2] = false;
    if (redraw.services.MarkConjunctions) {
        redraw.services.MarkConjunctions(0, 21);
        if (engine::RingShown(view, 1)) redraw.services.MarkConjunctions(1, 21);
    }
    return true;
}

// Cycles 360, 90, 45 and 22:30 degrees, then back to 360. The current dial is recognised by its
// caption alone, so any other dial, an arc dial included, also steps to item 0.
int StepMainDial(ChartRedraw& redraw, DialMenuState& menu) {
    engine::ChartView& view = redraw.context().view;
    view.HoldHitList = true;
    int item = 0;
    if (menu.chartTabCaption == QStringLiteral("จาน 360 องศา")) item = 4;
    else if (menu.chartTabCaption == QStringLiteral("จาน 90 (H4)")) item = 5;
    else if (menu.chartTabCaption == QStringLiteral("จาน 45 (H8)")) item = 6;
    ChooseMainDial(redraw, menu, item);
    view.HoldHitList = false;
    return item;
}

void ShowTransitRing(ChartRedraw& redraw, bool on, bool datesDiffer) {
    WheelContext c = redraw.context();
    engine::ChartView& view = c.view;
    WheelState& w = c.w;
    view.CheckTransit = on;
    if (on) {
        w.RingRadiusOffset = 0;
        w.Line1_6 = true;
        if (datesDiffer) ShowDirectedGlyphs(c);
        for (int i = 0; i <= 22; ++i) {
            SetGlyphShown(view, w, SetT, i, true);
            // With checkBirthPoint set, only reflections 0 to 5 are shown and 6 to 22 are hidden.
            if (view.CheckMirror) SetGlyphShown(view, w, SetTM, i, !view.checkBirthPoint || i <= 5);
        }
        view.HoldHitList = true;
        redraw.RedrawChart(0);
        if (datesDiffer) {
            redraw.RedrawChart(1);
            redraw.RedrawChart(2);
        }
        view.HoldHitList = false;
        // Runs after the hold is lowered and before the extra points below, whose visibility
        // depends on the toolbar and on which rings are shown.
        redraw.RedrawAllGlyphRings();
        if (w.Toolbar9Pressed[3]) ShowRange(c, SetO, 14, 17, true);
        if (w.Toolbar9Pressed[4]) {
            ShowVertex(c, 0);
            if (engine::RingShown(view, 1)) ShowVertex(c, 1);
            else SetGlyphShown(view, w, SetO, 19, false);
            if (engine::RingShown(view, 2)) ShowVertex(c, 2);
            else SetGlyphShown(view, w, SetO, 20, false);
        }
        // Glyphs 3 to 6 come back only while both the radix and the transit ring are shown, and
        // only those that were placed before.
        if (engine::RingShown(view, 0) && engine::RingShown(view, 1)) ShowPlacedRange(c, SetUraT, 3, 6);
        w.Toolbar8Pressed[2] = false;
        w.Toolbar8Pressed[3] = false;
        return;
    }
    w.Toolbar8Pressed[1] = false;
    w.Toolbar8Pressed[2] = true;
    w.Toolbar8Pressed[3] = true;
    // Set ahead of the repaint and placing below; switching the ring on puts it back to 0.
    w.RingRadiusOffset = 80;
    w.Line1_6 = false;
    ShowRange(c, SetV, 0, 22, false);
    ShowRange(c, SetVM, 0, 22, false);
    SecondDirectedOff(c);
    ShowRange(c, SetUraV, 0, 2, false);
    ShowRange(c, SetUraVM, 0, 1, false);
    SetGlyphShown(view, w, SetO, 20, false);
    w.Toolbar2Pressed[1] = true;
    w.Toolbar2Pressed[2] = false;
    w.Toolbar2Pressed[3] = false;
    // The face is painted before the rings are placed because their ticks go on top of it; the
    // second repaint further down is followed by placing for the same reason.
    RepaintFace(c);
    PlaceRing(c, 0);
    if (engine::RingShown(view, 1)) PlaceRing(c, 1);
    ShowRange(c, SetR, 0, 22, true);
    ShowRange(c, SetT, 0, 22, false);
    ShowRange(c, SetTM, 0, 22, false);
    redraw.RedrawChart(0);
    RepaintFace(c);
    PlaceRing(c, 0);
    if (engine::RingShown(view, 2)) PlaceRing(c, 2);
    ShowRange(c, SetUraT, 0, 6, false);
    ShowRange(c, SetUraTM, 0, 1, false);
    SetGlyphShown(view, w, SetO, 19, false);
    if (redraw.services.Changed) redraw.services.Changed();
}

void ShowTransitOnly(ChartRedraw& redraw, bool on, bool datesDiffer) {
    WheelContext c = redraw.context();
    engine::ChartView& view = c.view;
    WheelState& w = c.w;
    // Both directions start from a shown transit ring. This call must come first, since it clears
    // Toolbar8Pressed 2 and 3 and shows glyphs that the branch below may hide again.
    if (!view.CheckTransit) ShowTransitRing(redraw, true, datesDiffer);
    if (on) {
        w.Toolbar8Pressed[2] = true;
        SecondDirectedOff(c);
        ShowRange(c, SetUraV2, 0, 2, false);
        ShowRange(c, SetUraVR, 0, 2, false);
        HideDirectedPoints(c);
        // Radix drag (0) and transit drag (1) are kept; any higher state, such as directed drag 2
        // or arc mode 12, falls back to 0 because the directed glyphs leave the wheel.
        if (view.ComposerState > 1) view.ComposerState = 0;
        w.Toolbar8Pressed[1] = true;
        ShowRange(c, SetR, 0, 22, false);
        ShowRange(c, SetRM, 0, 22, false);
        ShowRange(c, SetUra, 0, 2, false);
        ShowRange(c, SetUraT, 0, 6, false);
        SetGlyphShown(view, w, SetO, 18, false);
        if (engine::RingShown(view, 1)) {
            w.Toolbar2Pressed[1] = false;
            w.Toolbar2Pressed[2] = false;
            w.Toolbar2Pressed[3] = true;
        }
    } else {
        w.Toolbar8Pressed[1] = false;
        w.Toolbar8Pressed[2] = false;
        ShowRange(c, SetR, 0, 22, true);
        if (datesDiffer) ShowDirectedGlyphs(c);
        // The hold covers the chart redraws only; the directed ring is placed after it is lowered,
        // and its vertex after that.
        view.HoldHitList = true;
        redraw.RedrawChart(0);
        if (datesDiffer) redraw.RedrawChart(2);
        view.HoldHitList = false;
        PlaceRing(c, 2);
        if (engine::RingShown(view, 2) && w.Toolbar9Pressed[4]) ShowVertex(c, 2);
        // Equal entries 1 and 2 in the first mirror row keep the natal reflections from being
        // switched on here, even with CheckMirror set.
        if (c.chart.MirrorPositions[0][1] != c.chart.MirrorPositions[0][2] && view.CheckMirror)
            for (int i = 0; i <= 22; ++i) SetGlyphShown(view, w, SetRM, i, !view.checkBirthPoint || i <= 5);
        ShowPlacedRange(c, SetUra, 0, 2);
        if (engine::RingShown(view, 1)) ShowPlacedRange(c, SetUraT, 3, 6);
    }
    redraw.Refocus();
}

}  // namespace wheel
