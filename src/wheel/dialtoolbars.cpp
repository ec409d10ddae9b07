/*
 * Carries out clicks on the ring toolbar (Toolbar8) and the dial toolbar (Toolbar9). The two click
 * handlers read the button's pressed flag from the wheel state, so it must already hold the new
 * position when they run. They change glyph visibility first, then redraw through ChartRedraw or
 * by re-activating the focus glyph, and reach the window's own work through the hooks. Visibility
 * flags double as the record of which rings are on, so later steps test glyph 0 or 22 of a set
 * rather than a separate ring state.
 */
#include "wheel/dialtoolbars.h"

#include "engine/chartview.h"
#include "wheel/faces.h"

namespace wheel {

namespace {

// Both ends are included.
void ShowRange(WheelContext c, int set, int from, int to, bool shown) {
    for (int i = from; i <= to; ++i) SetGlyphShown(c.view, c.w, set, i, shown);
}

// A formula glyph never placed stands outside the picture and has no value to show.
void ShowPlacedRange(WheelContext c, int set, int from, int to) {
    // Only ever shows: an item that is absent or still has left at -100 or less keeps its present
    // state.
    for (int i = from; i <= to; ++i)
        if (const Item* item = GlyphItem(c.w, set, i); item && item->left > -100) SetGlyphShown(c.view, c.w, set, i, true);
}

bool Shown(WheelContext c, int set, int i) { return GlyphShown(c.view, c.w, set, i); }

// Rings 0, 1 and 2 own glyphs 18, 19 and 20 of SetO.
void ShowVertex(WheelContext c, int ring) {
    SetGlyphShown(c.view, c.w, SetO, 18 + ring, true);
    PlaceVertexPoint(c, ring);
}

// The hit list lists the transit ring alone once it is the only ring shown.
void TransitOnly(WheelState& w) {
    w.Toolbar2Pressed[1] = false;
    w.Toolbar2Pressed[2] = false;
    w.Toolbar2Pressed[3] = true;
}

void RedrawAll(ChartRedraw& redraw) {
    engine::ChartView& view = redraw.context().view;
    // The hold spans charts 0 and 1 and must end before chart 2, so that the last redraw runs with
    // the hit list free again.
    view.HoldHitList = true;
    redraw.RedrawChart(0);
    redraw.RedrawChart(1);
    view.HoldHitList = false;
    redraw.RedrawChart(2);
    redraw.RedrawAllGlyphRings();
}

// The face at the turn shown (kept at full precision in FaceAngle), then the glyphs
// of the rings still shown: radix, directed, transit.
void BackgroundRedraw(WheelContext c) {
    double p = c.w.FaceAngle;
    DrawWheelBackground(c, p);
    for (int ring : {0, 2, 1}) {
        const int set = ring == 0 ? SetR : ring == 1 ? SetT : SetV;
        // The face has just been drawn anew, so each ring still shown has to be placed again; a
        // ring counts as shown by its glyph 0.
        if (!Shown(c, set, 0)) continue;
        PlaceGlyphs(c, ring);
        PlaceMirrorGlyphs(c, ring);
    }
}

// Reflected glyph i of a set as the reflection boxes want it.
void ShowReflected(WheelContext c, int set, int i) {
    // With checkBirthPoint set, glyph 5 is shown and glyph 6 hidden; without it both are shown. It
    // also hides, so it corrects glyphs left on earlier.
    SetGlyphShown(c.view, c.w, set, i, !(c.view.checkBirthPoint && i > 5));
}

void Refocus(ChartRedraw& redraw, DialToolbarHooks& hooks) {
    const std::array<int, 2> f = redraw.context().w.FocusPoint;
    hooks.replot().ActivateGlyph(f[0], f[1]);
}

// off is the button's down position. Turning the ring off hides its glyphs, redraws all charts and
// then paints the face with the rings that remain; turning it on sets visibility first and lets
// RedrawAll do the drawing.
void NatalRing(ChartRedraw& redraw, bool off) {
    WheelContext c = redraw.context();
    if (off) {
        ShowRange(c, SetR, 0, 22, false);
        ShowRange(c, SetRM, 0, 22, false);
        ShowRange(c, SetUra, 0, 2, false);
        ShowRange(c, SetUraT, 0, 6, false);
        SetGlyphShown(c.view, c.w, SetO, 18, false);
        // Runs before the redraws, so that they already see the hit list's ring buttons set to
        // transit alone.
        if (!Shown(c, SetV, 0) && Shown(c, SetT, 0)) TransitOnly(c.w);
        RedrawAll(redraw);
        // Hidden a second time, so that formula points turned on during RedrawAll do not stay
        // visible without the natal ring.
        ShowRange(c, SetUra, 0, 2, false);
        ShowRange(c, SetUraT, 0, 6, false);
        ShowRange(c, SetUraV, 0, 2, false);
        ShowRange(c, SetUraVM, 0, 1, false);
        SetGlyphShown(c.view, c.w, SetO, 20, false);
        BackgroundRedraw(c);
        return;
    }
    ShowRange(c, SetR, 0, 22, true);
    // Equal mirror entries, as in a table of zeros, count as having no reflections to show.
    const bool reflections = c.view.CheckMirror && c.chart.MirrorPositions[0][1] != c.chart.MirrorPositions[0][2];
    if (reflections)
        for (int i = 0; i <= 22; ++i) ShowReflected(c, SetRM, i);
    ShowPlacedRange(c, SetUra, 0, 2);
    if (engine::RingShown(c.view, 1)) ShowPlacedRange(c, SetUraT, 3, 6);
    if (!c.view.chkTransNeptune) {
        ShowRange(c, SetR, 14, 22, true);
        // With checkBirthPoint on, ShowReflected has just hidden glyph 22, and this test then
        // keeps 14 to 22 hidden as well.
        if (reflections && Shown(c, SetRM, 22)) ShowRange(c, SetRM, 14, 22, true);
    }
    RedrawAll(redraw);
}

// Unlike the natal ring, both directions end by re-activating the focus glyph. Turning the ring
// off also takes the second directed ring with it: its layer flag, its inset and its glyphs.
void DirectedRing(ChartRedraw& redraw, bool off, DialToolbarHooks& hooks) {
    WheelContext c = redraw.context();
    if (off) {
        c.w.LayerOn[9] = false;
        c.w.SecondDirectedInset = 0;
        ShowRange(c, SetV2, 0, 21, false);
        ShowRange(c, SetUraV2, 0, 2, false);
        ShowRange(c, SetV, 0, 22, false);
        ShowRange(c, SetVM, 0, 22, false);
        if (!Shown(c, SetR, 0) && Shown(c, SetT, 0)) TransitOnly(c.w);
        ShowRange(c, SetUraV, 0, 2, false);
        ShowRange(c, SetUraVR, 0, 2, false);
        ShowRange(c, SetUraVM, 0, 1, false);
        ShowRange(c, SetUraT, 3, 6, false);
        SetGlyphShown(c.view, c.w, SetO, 20, false);
        // A composer state above 1 cannot outlive the directed ring: it falls back to 0 and the
        // radix formula point is asked for instead.
        if (c.view.ComposerState > 1) {
            c.view.ComposerState = 0;
            hooks.ShowRadixFormulaPoint(0);
        }
    } else {
        ShowRange(c, SetV, 0, 22, true);
        // The directed reflections follow the radix ones: none if SetRM 22 is hidden, only 0 to 5
        // if 22 is shown but 7 is not.
        if (c.chart.DirectionMode != 3 && Shown(c, SetRM, 22)) {
            ShowRange(c, SetVM, 0, 5, true);
            if (Shown(c, SetRM, 7)) ShowRange(c, SetVM, 6, 22, true);
        }
        // Chart 2 is redrawn before its glyphs are placed, and the vertex comes last.
        redraw.RedrawChart(2);
        PlaceGlyphs(c, 2);
        PlaceMirrorGlyphs(c, 2);
        if (engine::RingShown(c.view, 2) && c.w.Toolbar9Pressed[4]) ShowVertex(c, 2);
    }
    Refocus(redraw, hooks);
}

// Turning the ring off needs no chart redraw, only the face and the remaining rings. Turning it on
// sets visibility before RedrawChart(1), then places all glyph rings and last the vertex.
void TransitRing(ChartRedraw& redraw, bool off) {
    WheelContext c = redraw.context();
    if (off) {
        ShowRange(c, SetT, 0, 22, false);
        ShowRange(c, SetTM, 0, 22, false);
        ShowRange(c, SetUraT, 0, 6, false);
        ShowRange(c, SetUraTM, 0, 1, false);
        SetGlyphShown(c.view, c.w, SetO, 19, false);
        BackgroundRedraw(c);
        return;
    }
    ShowRange(c, SetT, 0, 22, true);
    if (c.view.CheckMirror)
        for (int i = 0; i <= 22; ++i) ShowReflected(c, SetTM, i);
    // The ring has just been shown, so with radix and directed hidden it is the only one left.
    if (!Shown(c, SetR, 0) && !Shown(c, SetV, 0)) TransitOnly(c.w);
    if (Shown(c, SetR, 0) && Shown(c, SetT, 0)) ShowPlacedRange(c, SetUraT, 3, 6);
    redraw.RedrawChart(1);
    redraw.RedrawAllGlyphRings();
    if (engine::RingShown(c.view, 1) && c.w.Toolbar9Pressed[4]) ShowVertex(c, 1);
}

std::vector<DialHitRow> Rows(DialToolbarHooks& hooks) { return hooks.HitRows(); }
formula::HitRequest Request(DialToolbarHooks& hooks) { return hooks.HitRequest(); }

// Dial button 2: the current request's picture in the other shown rings, its own last.
void PlotInOtherRings(ChartRedraw& redraw, DialToolbarHooks& hooks) {
    WheelContext c = redraw.context();
    const formula::HitRequest q = Request(hooks);
    if (!CanPlotInOtherRings(c.view, c.w, q)) return;
    const std::vector<int> rings = OtherRingOrder(c.view, c.w, q.ring);
    if (rings.empty()) return;
    if (q.mode == 1) {
        for (int ring : rings) hooks.PlotPictureOfFactors(1, q.a, q.b, 0, ring);
        return;
    }
    const int resultSet = q.ring == 0 ? SetUra : q.ring == 1 ? SetUraT : SetUraV;
    // Read before the plots, so the decision rests on what was visible at the click, whatever the
    // plots do to the glyph.
    const bool resultShown = Shown(c, resultSet, 2);
    for (int ring : rings) hooks.PlotPictureOfFactors(2, q.a, q.b, q.c, ring);
    if (!resultShown) return;
    hooks.PlaceFormulaGlyph2(0);
    if (Shown(c, SetT, 0)) hooks.PlaceFormulaGlyph2(1);
    if (Shown(c, SetV, 0)) hooks.PlaceFormulaGlyph2(2);
}

// Glyphs 10 to 13 go with the radix and 14 to 17 with transit. Showing needs glyphs 0 and 3 of the
// ring to be visible; releasing the button hides both groups regardless.
void LocalAxes(WheelContext c, bool down) {
    if (!down) {
        ShowRange(c, SetO, 10, 17, false);
        return;
    }
    if (Shown(c, SetR, 0) && Shown(c, SetR, 3)) ShowRange(c, SetO, 10, 13, true);
    if (Shown(c, SetT, 0) && Shown(c, SetT, 3)) ShowRange(c, SetO, 14, 17, true);
}

// Pressing also hides the vertex of a ring that is off. Releasing hides all three and re-activates
// the focus glyph.
void Vertices(ChartRedraw& redraw, bool down, DialToolbarHooks& hooks) {
    WheelContext c = redraw.context();
    if (down) {
        for (int k = 0; k <= 2; ++k) {
            const int set = k == 0 ? SetR : k == 1 ? SetT : SetV;
            if (Shown(c, set, 0)) ShowVertex(c, k);
            else SetGlyphShown(c.view, c.w, SetO, 18 + k, false);
        }
        return;
    }
    ShowRange(c, SetO, 18, 20, false);
    Refocus(redraw, hooks);
}

void ShowTransitPoints(WheelContext c) {
    if ((Shown(c, SetT, 22) || Shown(c, SetV, 22)) && c.view.CheckTransit) ShowPlacedRange(c, SetUraT, 3, 6);
}

// Pressing the button hides nothing here: it brings factors 0 to 21 back, and the hiding is done
// by RedrawDialStars while the button is down. Both directions finish with Refocus, after
// visibility is settled.
void GlyphFilter(ChartRedraw& redraw, bool down, DialToolbarHooks& hooks) {
    WheelContext c = redraw.context();
    WheelState& w = c.w;
    const bool transit = c.view.CheckTransit;
    if (down) {
        // The filter pass touches factors 0 to 21 only, so glyph 22 still tells which sets were on
        // even after most of their factors were hidden.
        const bool rOn = Shown(c, SetR, 22), rmOn = Shown(c, SetRM, 22), tOn = Shown(c, SetT, 22),
                   vOn = Shown(c, SetV, 22), vmOn = Shown(c, SetVM, 22), tmOn = Shown(c, SetTM, 22);
        // The second directed ring comes back only while its inset is 24; DirectedRing resets that
        // to 0 when the ring goes off.
        const bool labels = vOn && transit && w.SecondDirectedInset == 24;
        for (int f = 0; f <= 21; ++f) {
            if (rOn) SetGlyphShown(c.view, w, SetR, f, true);
            if (rmOn) SetGlyphShown(c.view, w, SetRM, f, true);
            if (transit) {
                if (tOn) SetGlyphShown(c.view, w, SetT, f, true);
                if (vOn) SetGlyphShown(c.view, w, SetV, f, true);
                if (vmOn) SetGlyphShown(c.view, w, SetVM, f, true);
                if (tmOn) SetGlyphShown(c.view, w, SetTM, f, true);
            }
            if (labels) SetGlyphShown(c.view, w, SetV2, f, true);
        }
        ShowTransitPoints(c);
        Refocus(redraw, hooks);
        return;
    }
    for (int set : {SetR, SetV, SetT}) SetGlyphShown(c.view, w, set, 22, true);
    const bool rmOn = Shown(c, SetRM, 22), vmOn = Shown(c, SetVM, 22), tmOn = Shown(c, SetTM, 22);
    // An up button means the ring is on, since Toolbar8 buttons hide their ring when down.
    const bool transitUp = !w.Toolbar8Pressed[3], directedUp = !w.Toolbar8Pressed[2];
    for (int f = 0; f <= 21; ++f) {
        SetGlyphShown(c.view, w, SetR, f, true);
        if (rmOn) SetGlyphShown(c.view, w, SetRM, f, true);
        if (transit && transitUp) SetGlyphShown(c.view, w, SetT, f, true);
        if (transit && directedUp) SetGlyphShown(c.view, w, SetV, f, true);
        if (vmOn && transit && directedUp) SetGlyphShown(c.view, w, SetVM, f, true);
        if (tmOn && transit && transitUp) SetGlyphShown(c.view, w, SetTM, f, true);
    }
    ShowTransitPoints(c);
    if (w.Toolbar9Pressed[4]) {
        if (Shown(c, SetR, 22)) SetGlyphShown(c.view, w, SetO, 18, true);
        if ((Shown(c, SetT, 22) || Shown(c, SetV, 22)) && transit) {
            SetGlyphShown(c.view, w, SetO, 19, true);
            SetGlyphShown(c.view, w, SetO, 20, true);
        }
    }
    Refocus(redraw, hooks);
}

}  // namespace

// Button 5 counts as a check button although Toolbar8_ButtonClick has no action for it.
bool Toolbar8IsCheck(int index) { return index >= 1 && index <= 5; }
bool Toolbar9IsCheck(int index) { return index == 3 || index == 4 || index == 8; }

std::vector<int> OtherRingOrder(const engine::ChartView& view, const WheelState& w, int requestRing) {
    // One row for each request ring, with that ring at the end so its picture is drawn last.
    static const int kOrder[3][3] = {{1, 2, 0}, {0, 2, 1}, {0, 1, 2}};
    if (requestRing < 0 || requestRing > 2) return {};
    std::vector<int> rings;
    for (int ring : kOrder[requestRing]) {
        const int set = ring == 0 ? SetR : ring == 1 ? SetT : SetV;
        const bool shown = GlyphShown(view, w, set, 0);
        // The radix is listed even when hidden, unless the request is its own. A transit request
        // with only transit shown gives {0, 1}; a radix request with only transit shown gives {1}.
        if (shown || (ring == 0 && ring != requestRing)) rings.push_back(ring);
    }
    return rings;
}

// Single factors (mode 0) and an absent request (-1) have no picture to repeat. With a valid mode,
// a request in ring 1 or 2 always passes because the radix is always listed; one in ring 0 needs
// some ring shown.
bool CanPlotInOtherRings(const engine::ChartView& view, const WheelState& w, const formula::HitRequest& request) {
    return request.mode >= 1 && request.mode <= 3 && !OtherRingOrder(view, w, request.ring).empty();
}

void Toolbar8_ButtonClick(ChartRedraw& redraw, int index, DialToolbarHooks& hooks) {
    WheelState& w = redraw.context().w;
    // The range test comes first so that an index outside 1 to 4 never reaches the array. For
    // buttons 1 to 3 down means the ring is hidden, for 4 that the formula box is shown.
    const bool down = index >= 1 && index <= 4 && w.Toolbar8Pressed[size_t(index)];
    switch (index) {
    case 1: NatalRing(redraw, down); break;
    case 2: DirectedRing(redraw, down, hooks); break;
    case 3: TransitRing(redraw, down); break;
    case 4:
        hooks.ShowFormulaBox(down);
        break;
    case 6:
        hooks.ToggleArcEntry();
        break;
    default: break;
    }
}

void Toolbar9_ButtonClick(ChartRedraw& redraw, int index, bool sidereal, DialToolbarHooks& hooks) {
    WheelContext c = redraw.context();
    WheelState& w = c.w;
    const bool down = index >= 1 && index <= 9 && w.Toolbar9Pressed[size_t(index)];
    switch (index) {
    case 1:
        hooks.SavePersonal();
        break;
    case 2: PlotInOtherRings(redraw, hooks); break;
    case 3:
        // In sidereal mode the button springs back up and no axes are changed.
        if (down && sidereal) {
            w.Toolbar9Pressed[3] = false;
            break;
        }
        LocalAxes(c, down);
        break;
    case 4: Vertices(redraw, down, hooks); break;
    case 5: {
        // Saved so that the glyph selected at the end is the one activated here, even if the focus
        // moves in between.
        const std::array<int, 2> f = w.FocusPoint;
        hooks.replot().ActivateGlyph(f[0], f[1]);
        // The rows are fetched after the activation, unlike buttons 6 and 7, which fetch theirs
        // before FramedDialReplot activates the glyph.
        RedrawDialStars(c, Rows(hooks), Request(hooks), 2);
        hooks.replot().SelectGlyph(f[0], f[1]);
        break;
    }
    case 6: FramedDialReplot(c, Rows(hooks), Request(hooks), 0, hooks.replot()); break;
    case 7:
        // The aspect-circle layers go off (their buttons show the off picture) and
        // the date refresh stops following them.
        w.LayerOn[13] = false;
        w.LayerOn[15] = false;
        w.DateChangeFollow[1] = false;
        w.DateChangeFollow[2] = false;
        FramedDialReplot(c, Rows(hooks), Request(hooks), 1, hooks.replot());
        break;
    case 8: GlyphFilter(redraw, down, hooks); break;
    default: break;
    }
}

}  // namespace wheel
