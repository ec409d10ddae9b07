#include "wheel/redraw.h"

#include "engine/angles.h"
#include "engine/chartring.h"
#include "engine/chartview.h"
#include "engine/directions.h"
#include "engine/nametables.h"
#include "engine/texts.h"
#include "engine/timetext.h"
#include "wheel/glyphlayout.h"
#include "wheel/housesystem.h"

#include <algorithm>

namespace wheel {

ChartRedraw::ChartRedraw(engine::ChartState& chart, engine::ChartView& view, WheelState& wheel, ChartTables& tables)
    : chart_(chart), view_(view), wheel_(wheel), tables_(tables) {}

bool ChartRedraw::sameMoment() const {
    if (services.IsSameMoment) return services.IsSameMoment();
    return engine::IsSameMoment(view_);
}

bool ChartRedraw::transitLeftBlank() const {
    if (!transitBlank_ || !view_.CheckTransit) return false;
    return !(view_.TypedDateMode ? sameTypedMoment() : sameMoment());
}

bool ChartRedraw::sameTypedMoment() const {
    if (services.IsSameTypedMoment) return services.IsSameTypedMoment();
    return view_.txtDate[2] == view_.txtDate[3] && view_.txtTime[2] == view_.txtTime[3];
}

void TransitFormulaTips(const formula::FormulaState& points, engine::ChartView& view) {
    const auto& names = engine::Names();
    const auto& factors = points.ComposedPointFactors[1];
    const auto& values = points.ComposedPointValues[1];
    auto glyph = [&](int f) { return engine::FactorGlyph(names, f); };
    if (view.imgStarUraT[0])
        view.lblUraTToolTip[0] = glyph(factors[0][0]) + u'/' + glyph(factors[0][1]) + u' ' +
                                 engine::FormatPosTriple(values[0][2]);
    if (view.imgStarUraT[1])
        view.lblUraTToolTip[1] = glyph(factors[1][0]) + u'+' + glyph(factors[1][1]) + u'-' + glyph(factors[1][2]) +
                                 u' ' + engine::FormatPosTriple(values[1][2]);
}

bool OldYearPickerDate(QDate& date) {
    if (!date.isValid() || date.month() > 3 || date.year() + 543 > 2484) return false;
    const QDate earlier(date.year() - 1, date.month(), date.day());
    if (!earlier.isValid()) return false;   // 29 February has no twin a year before
    date = earlier;
    return true;
}

void CheckRahu_MouseUp(std::array<bool, 17>& box, int index) {
    switch (index) {
    case 3: box[14] = false; box[16] = false; break;
    case 14: box[16] = !box[14]; break;
    case 16: box[14] = !box[16]; break;
    default: break;
    }
}

void ChartRedraw::RedrawChart(int ring) {
    if (ring < 0 || ring > 2) return;
    if (busy_) {
        // An event handled during this redraw asked for another one: run it after.
        if (std::find(pending_.begin(), pending_.end(), ring) == pending_.end()) pending_.push_back(ring);
        return;
    }
    if (services.RequestRing)
        services.RequestRing(ring);
    else
        runOnEngine(ring);
}

void ChartRedraw::runOnEngine(int ring) {
    if (!BeginRing(ring)) return;
    if (ring == 2) {
        if (view_.TypedDateMode)
            engine::CalcDirectionAlt(chart_, view_);
        else
            engine::CalcDirection(chart_, view_);
    } else {
        engine::CalcChart(chart_, view_, ring);
    }
    RingRecomputed(ring);
    EndRing(ring);
}

bool ChartRedraw::BeginRing(int ring) {
    if (ring < 0 || ring > 2) return false;
    if (busy_) {
        if (std::find(pending_.begin(), pending_.end(), ring) == pending_.end()) pending_.push_back(ring);
        return false;
    }
    busy_ = true;
    current_ = ring;
    laidOut_ = false;
    if (prepareRing(ring)) return true;
    finishRing(ring);
    return false;
}

void ChartRedraw::RingRecomputed(int ring) {
    if (!busy_ || ring != current_ || laidOut_) return;
    laidOut_ = true;
    if (view_.TypedDateMode)
        layOutAlt(ring);
    else
        layOut(ring);
}

void ChartRedraw::EndRing(int ring) {
    if (!busy_ || ring != current_) return;
    // A computation that announced nothing (a chart reset under way) leaves the ring
    // to be laid out as it stands.
    if (!laidOut_) RingRecomputed(ring);
    finishRing(ring);
}

void ChartRedraw::finishRing(int ring) {
    // The last ring of the redraw was not drawn (hidden, or blank at one moment):
    // the focus owed by the rings before it is restored now.
    if (refocusOwed_ && !view_.LaterRingFollows) {
        refocusOwed_ = false;
        refocus();
    }
    // A radix moved away from the transit moment brings back the transit ring left
    // blank while the two were one moment (after New, or a date change that found
    // them equal): nothing else redraws it until the transit changes.
    if (ring == 0 && transitLeftBlank() && std::find(pending_.begin(), pending_.end(), 1) == pending_.end())
        pending_.insert(pending_.begin(), 1);
    busy_ = false;
    current_ = -1;
    // The rings queued meanwhile run in order; the formula view and the picture's
    // change are shown once, after the last.
    if (draining_) return;
    draining_ = true;
    while (!pending_.empty()) {
        const int next = pending_.front();
        pending_.erase(pending_.begin());
        RedrawChart(next);
    }
    draining_ = false;
    if (services.ShowFormulaView) services.ShowFormulaView();
    if (services.Changed) services.Changed();
}

void ChartRedraw::RedrawAllRings() {
    view_.HoldHitList = view_.LaterRingFollows = true;
    RedrawChart(0);
    RedrawChart(1);
    view_.HoldHitList = view_.LaterRingFollows = false;
    RedrawChart(2);
}

void ChartRedraw::blankRing(int ring, int lastGlyph) {
    BlankRingColumns(chart_, tables_);
    for (int k = 0; k <= lastGlyph; ++k) {
        view_.imgStarT[size_t(k)] = false;
        view_.imgStarV[size_t(k)] = false;
        view_.imgStarTM[size_t(k)] = false;
        view_.imgStarVM[size_t(k)] = false;
    }
    view_.imgStarUraT.fill(false);
    view_.imgStarUraV.fill(false);
    view_.RingGlyphsShown[size_t(ring)] = false;
    transitBlank_ = true;   // a blank ring of either kind hides the transit glyphs
}

bool ChartRedraw::blankOrHideFormulaGlyphs(int ring, bool same, int lastGlyph) {
    if (ring >= 1 && (same || !view_.CheckTransit)) {
        // A ring drawn until now leaves its house lines on the face: the face is
        // drawn again once the redraw's last ring is through.
        if (view_.RingGlyphsShown[size_t(ring)]) refocusOwed_ = true;
        blankRing(ring, lastGlyph);
        return true;
    }
    // At one moment there is no transit or directed picture point to show.
    if (same) {
        view_.imgStarUraT.fill(false);
        view_.imgStarUraV.fill(false);
    }
    return false;
}

bool ChartRedraw::prepareRing(int ring) {
    if (view_.TypedDateMode) {
        if (blankOrHideFormulaGlyphs(ring, sameTypedMoment(), 22)) return false;
        view_.RecomputeOnChange = true;
    } else {
        if (ring == 2 && wheel_.Toolbar8Pressed[2]) return false;
        if (blankOrHideFormulaGlyphs(ring, sameMoment(), 21)) return false;
    }
    if (ring == 1) transitBlank_ = false;
    // The progressed points (solar day, progressed AS, Moon and MC) are placed again
    // by the directions only when the transit moment is after birth; a transit
    // before birth must not leave the last chart's points standing.
    if (ring == 2)
        for (int i = 3; i <= 6; ++i) view_.imgStarUraT[size_t(i)] = false;
    return true;
}

void ChartRedraw::layoutRing(int ring) {
    if (ring == 2) {
        const int mode = chart_.DirectionMode;
        if (mode == 3 || mode == 4 || mode == 5) {
            LayoutRingGlyphs(chart_, wheel_, 2);
        } else {
            if (LayoutDirectedRing(chart_, wheel_) && services.ClearResultBox) services.ClearResultBox();
            if (view_.CheckMirror) LayoutDirectedMirrors(chart_, wheel_);
        }
    } else {
        LayoutRingGlyphs(chart_, wheel_, ring);
        if (view_.CheckMirror) LayoutMirrorGlyphs(chart_, wheel_, ring);
    }
}

void ChartRedraw::tablesAndGlyphs(int ring) {
    FillRingTables(chart_, tables_, ring);
    if (ring == 2) {
        SetDirectedColumn(view_, tables_);
        wheel_.SecondDirectedAfterDirected = true;
    }
    const WheelContext c = context();
    // MoveRingGlyphs ends by drawing every ring's ticks and leaders, this one's
    // included, so the ring is not drawn a second time here.
    MoveRingGlyphs(c, ring);
    if (view_.CheckMirror) MoveMirrorGlyphs(c, ring);
}

void ChartRedraw::localAxes(int ring) {
    if (ring != 0 && ring != 1) return;
    if (services.RecomputeLocalAxes) services.RecomputeLocalAxes(ring);
    const auto& ax = chart_.LocalAxes;
    if (services.SetUserPointPosition) {
        if (ring == 0) {
            for (int k = 1; k <= 4; ++k) services.SetUserPointPosition(9 + k, ax[0][size_t(k)]);
            services.SetUserPointPosition(18, ax[0][5]);
        } else {
            for (int k = 1; k <= 4; ++k) services.SetUserPointPosition(13 + k, ax[1][size_t(k)]);
            services.SetUserPointPosition(19, ax[1][5]);
            services.SetUserPointPosition(20, ax[2][5]);
        }
    }
    const WheelContext c = context();
    for (int k = 1; k <= 4; ++k)
        PlaceLocalAxisPoint(c, ax[size_t(ring)][size_t(k)], (ring == 0 ? 9 : 13) + k);
}

void ChartRedraw::refocus() {
    if (services.ActivateGlyph) {
        services.ActivateGlyph(wheel_.FocusPoint[0], wheel_.FocusPoint[1]);
        return;
    }
    // The houses of a focused chart factor turn with the new chart, as the
    // focused glyph's double-click would turn them.
    const int ring = wheel_.HouseListFocus / 100, factor = wheel_.HouseListFocus % 100;
    const bool houseWheel = chart_.DialHarmonic <= 1 && !wheel_.PlainDialBackground && !wheel_.UseChartWheelFace;
    if (houseWheel && ring <= 2 && factor != 0 && factor != 22) {
        const FaceTurn turn = HouseWheelTurn(chart_, ring, factor);
        wheel_.FaceAngle = turn.angle;
        wheel_.FocusFrameKind = turn.frameKind;
    }
    RepaintWheel();
}

// A redraw of several rings (a date step: the transit ring, then the directed ring)
// restores the focus once: every re-focus writes the focused factor's texts, turns
// the face and repaints it anew, so only the last one shows.
void ChartRedraw::refocusAfterRing() {
    if (view_.LaterRingFollows) {
        refocusOwed_ = true;
        return;
    }
    refocusOwed_ = false;
    refocus();
}

void ChartRedraw::layOut(int ring) {
    layoutRing(ring);
    tablesAndGlyphs(ring);
    localAxes(ring);
    if (services.CalcUserPoint)
        for (int i = 0; i <= 8; ++i) services.CalcUserPoint(i);
    if (wheel_.SpecialPointLayer == 1 && services.CalcSpecialPoint)
        for (int i = 0; i <= 8; ++i) services.CalcSpecialPoint(i);
    if (inputs.formulaBoxHasText && GlyphShown(view_, wheel_, SetManual, 0) && services.ReevaluateFormula)
        services.ReevaluateFormula();
    for (int i = 0; i <= 7; ++i) {
        const Item* star = GlyphItem(wheel_, SetSpacial, i);
        if (!star || !star->visible) continue;
        const int starRing = FormulaStarRing(star->colour);
        if (starRing >= 0 && services.PlaceFormulaStar) services.PlaceFormulaStar(i, starRing);
    }
    if (services.RefreshTransitFormulaTips) services.RefreshTransitFormulaTips();
    if (inputs.aspectPageShown && services.RefreshAspectViews) services.RefreshAspectViews();
    refocusAfterRing();
}

void ChartRedraw::layOutAlt(int ring) {
    layoutRing(ring);
    tablesAndGlyphs(ring);
    refocusAfterRing();
    if (services.RefreshTransitFormulaTips) services.RefreshTransitFormulaTips();
    if (services.CalcUserPoint)
        for (int i = 0; i <= 8; ++i) services.CalcUserPoint(i);
    localAxes(ring);
    if (inputs.aspectPageShown && services.RefreshAspectViews) services.RefreshAspectViews();
}

void ChartRedraw::RedrawAllGlyphRings() {
    wheel::RedrawAllGlyphRings(context());
    if (services.Changed && !busy_) services.Changed();
}

void ChartRedraw::RepaintWheel() {
    double p = wheel_.FaceAngle;
    DrawWheelBackground(context(), p);
    wheel::RedrawAllGlyphRings(context());
    if (services.Changed && !busy_) services.Changed();
}

// ---------------------------------------------------------------- layers and options

void ChartRedraw::CheckMirror_Click(bool checked) {
    view_.HoldHitList = true;
    view_.CheckMirror = checked;
    if (checked) {
        checkBirthPoint_Click(view_.checkBirthPoint);
    } else {
        for (int k = 0; k <= 22; ++k) {
            SetGlyphShown(view_, wheel_, SetRM, k, false);
            view_.imgStarVM[size_t(k)] = false;
            view_.imgStarTM[size_t(k)] = false;
        }
    }
    // A display option never touches the chart's moments: the birth and transit
    // dates stay as they are, also while a loaded person's dates are pending.
    RedrawAllRings();
}

void ChartRedraw::checkBirthPoint_Click(bool checked) {
    view_.checkBirthPoint = checked;
    wheel_.MirrorGlyphLast = checked ? 5 : 22;
    view_.MirrorGlyphCount = wheel_.MirrorGlyphLast;
    auto showRule = [&](int j) {
        SetGlyphShown(view_, wheel_, SetRM, j, true);
        if (engine::RingShown(view_, 1)) view_.imgStarTM[size_t(j)] = true;
        if (engine::RingShown(view_, 2) && chart_.DirectionMode != 3) view_.imgStarVM[size_t(j)] = true;
    };
    for (int j = 1; j <= wheel_.MirrorGlyphLast; ++j) showRule(j);
    for (int j = 6; j <= 22; ++j) {
        if (checked) {
            SetGlyphShown(view_, wheel_, SetRM, j, false);
            view_.imgStarVM[size_t(j)] = false;
            view_.imgStarTM[size_t(j)] = false;
        } else {
            showRule(j);
        }
    }
}

void ChartRedraw::chkTransNeptune_Click(bool checked) {
    view_.chkTransNeptune = checked;
    if (checked) {
        for (int set : {int(SetR), int(SetT), int(SetV)})
            for (int j = 14; j <= 22; ++j)
                if (GlyphShown(view_, wheel_, set, 1)) SetGlyphShown(view_, wheel_, set, j, true);
        if (chart_.MirrorPositions[0][1] != chart_.MirrorPositions[0][2] && view_.CheckMirror)
            for (int set : {int(SetRM), int(SetTM), int(SetVM)})
                for (int j = 14; j <= 22; ++j)
                    if (GlyphShown(view_, wheel_, set, 1)) SetGlyphShown(view_, wheel_, set, j, true);
    } else {
        for (int set : {int(SetR), int(SetT), int(SetV), int(SetRM), int(SetTM), int(SetVM)})
            for (int j = 14; j <= 21; ++j) SetGlyphShown(view_, wheel_, set, j, false);
    }
    RedrawAllRings();
    RedrawAllGlyphRings();
    if (services.RerunPointHits) services.RerunPointHits();
}

void ChartRedraw::setLayer(int index, bool on) { wheel_.LayerOn[size_t(index)] = on; }

void ChartRedraw::imgCircle_Click(int index) {
    if (index < 6 || index > 18) return;
    const bool on = !wheel_.LayerOn[size_t(index)];
    auto hideAspectLines = [&] {
        for (auto& l : wheel_.LineAspect) l.visible = false;
        for (auto& s : wheel_.lblAspectSign) s.visible = false;
    };
    switch (index) {
    case 6:
        setLayer(6, on);
        wheel_.CompanionPointLayer = on ? 1 : 0;
        break;
    case 7:
        setLayer(7, on);
        wheel_.SpecialPointLayer = on ? 1 : 0;
        for (int i = 0; i <= 8; ++i) SetGlyphShown(view_, wheel_, SetStarLabel, i, on);
        if (on && services.CalcSpecialPoint)
            for (int i = 0; i <= 8; ++i) services.CalcSpecialPoint(i);
        break;
    case 9:
        if (on) {
            // Only while the inner rings are at their usual size and an arc exists.
            if (wheel_.RingRadiusOffset != 0 || chart_.ChartPositions[3][0] == 0) return;
            setLayer(9, true);
            wheel_.SecondDirectedInset = 24;
            for (int k = 0; k <= 21; ++k) SetGlyphShown(view_, wheel_, SetV2, k, true);
            MoveRingGlyphs(context(), 3);
        } else {
            setLayer(9, false);
            wheel_.SecondDirectedInset = 0;
            for (int k = 0; k <= 21; ++k) SetGlyphShown(view_, wheel_, SetV2, k, false);
            for (int k = 0; k <= 2; ++k) SetGlyphShown(view_, wheel_, SetUraV2, k, false);
        }
        refocus();
        break;
    case 10:
        if (services.ToggleFreestylePoints) services.ToggleFreestylePoints();
        break;
    case 13: case 14: case 15: {
        for (int b : {13, 14, 15}) setLayer(b, false);
        wheel_.DateChangeFollow.fill(false);
        setLayer(index, on);
        if (index == 13) {
            wheel_.DateChangeFollow[1] = on;
            if (on) wheel_.AspectCircleMode = wheel_.AspectCircleModeSaved = 1;
            hideAspectLines();
        } else if (index == 14) {
            wheel_.DateChangeFollow[0] = on;
            wheel_.AspectCircleModeSaved = wheel_.AspectCircleMode;
            hideAspectLines();
        } else {
            wheel_.DateChangeFollow[2] = on;
            if (!on) hideAspectLines();
        }
        break;
    }
    case 16:
        setLayer(16, on);
        wheel_.PicTemp3Visible = on;
        if (on) {
            if (services.AspectCircleLayer) services.AspectCircleLayer(10);
        } else {
            for (int k = 0; k <= 9; ++k) wheel_.chkAspect[size_t(k)] = k <= 7;
            for (int k = 18; k <= 21; ++k) wheel_.AspectAngleHidden[size_t(k)] = 1;
        }
        break;
    case 17: case 18:
        setLayer(index, on);
        for (int i = 0; i <= 7; ++i) SetGlyphShown(view_, wheel_, SetSpacial, i, false);
        break;
    default:
        break;
    }
    if (services.Changed && !busy_) services.Changed();
}

void ChartRedraw::imgCircle_DblClick(int index) {
    if (index == 7) {
        if (services.LoadSpecialFormulaSet) services.LoadSpecialFormulaSet();
        return;
    }
    if (index != 10) return;
    // Parks the free-style points in their two rows at the picture's corner.
    for (int i = 0; i <= 17; ++i) {
        if (Item* g = GlyphItem(wheel_, SetFreestyle, i)) {
            g->left = 487;
            g->top = i <= 8 ? 428 : 415;
            g->colour = colour::LightGrey;
        }
        SetGlyphShown(view_, wheel_, SetFreestyle, i, true);
        wheel_.FreestyleRadius[size_t(i)] = 0;
        if (services.ClearFreestyleText) services.ClearFreestyleText(i);
        // The label of free-style point i is lblShowStarAnalysis(10 + i); only the
        // labels the window has are hidden.
        const size_t label = size_t(10 + i);
        if (label < view_.lblShowStarAnalysis.size()) view_.lblShowStarAnalysis[label] = false;
    }
    if (services.Changed && !busy_) services.Changed();
}

void ChartRedraw::imgCircle_MouseMove(int index, const QString& specialSetName) {
    if (index == 7) wheel_.imgCircle[7].toolTip = specialSetName;
}

void ChartRedraw::CheckBirthMirror_Click(int index, bool checked) {
    if (index < 0 || index > 1) return;
    view_.CheckBirthMirror[size_t(index)] = checked;
    if (index == 1 && checked) {
        auto& m = chart_.MirrorPositions;
        const auto& pos = chart_.ChartPositions;
        for (int j = 1; j <= 21; ++j) {
            const size_t f = size_t(j);
            m[0][f] = engine::ReflectPoint(chart_, pos[0][f], 0);
            m[1][f] = engine::ReflectPoint(chart_, pos[1][f], 1);
            m[2][f] = engine::ReflectPoint(chart_, m[0][f], 2);
            m[3][f] = engine::ReflectPoint(chart_, m[0][f], 3);
            for (int ring = 0; ring <= 3; ++ring) engine::FoldMirrorDialCell(chart_, ring, j);
        }
    }
    if (services.RerunPointHits) services.RerunPointHits();
}

}  // namespace wheel
