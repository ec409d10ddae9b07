// The point layer of the double dial window: the picture's mouse, its glyphs,
// markers and points, the drops onto the picture, and the next steps the markers and
// the glyph events ask of the window (MarkerSteps, GlyphSteps). Each event goes by
// its control's name to the dial's handler; the window then runs what the handler
// asks for and shows what the record holds.
#include "dials/doubledial_refresh.h"
#include "dials/ui/dialinput.h"
#include "dials/ui/doubledialpicture.h"
#include "dials/ui/frmdoubledial.h"
#include "engine/angles.h"
#include "engine/texts.h"
#include "shell/ui/divadudozu.h"
#include "shell/ui/handbackdispatcher.h"
#include "shell/windownames.h"

#include <QLabel>
#include <QLineEdit>

namespace dialsui {

namespace dd = dials::doubledial;

namespace {

using Control = const QString&;

bool InRange(int i, int size) { return i >= 0 && i < size; }

// The marker arrays of the picture: the four families and the outer chart's mirrored
// and 360-ring copies.
bool IsMarkerArray(Control control) {
    for (const dd::DoubleMarkerFamily& f : dd::kDoubleMarkerFamilies)
        if (control == QLatin1StringView(f.array)) return true;
    return control == u"imgStarUraM" || control == u"imgStarUraMi";
}

// The family whose members a marker array shows (the copies are the outer chart's).
int MarkerFamilyOf(Control control) {
    for (int f = 0; f < dd::kMarkerFamilyCount; ++f)
        if (control == QLatin1StringView(dd::kDoubleMarkerFamilies[f].array)) return f;
    return control == u"imgStarUraM" || control == u"imgStarUraMi" ? dd::kOuterMarkers : -1;
}

// A free-style point's own colour: red for 0..8, blue for 9..17.
wheel::Rgb FreestyleColour(int j) { return j < 9 ? wheel::colour::Red : wheel::colour::Blue; }

}  // namespace

// ---------------------------------------------------------------- wiring

void frmDoubleDial::connectPicture() {
    // The bare picture's click (the refit) is connected with the picture itself.
    connect(picStar, &wheel::PictureView::controlPressed, this, &frmDoubleDial::picStar_ControlPressed);
    connect(picStar, &wheel::PictureView::controlMoved, this, &frmDoubleDial::picStar_ControlMoved);
    connect(picStar, &wheel::PictureView::controlReleased, this, &frmDoubleDial::picStar_ControlReleased);
    connect(picStar, &wheel::PictureView::controlClicked, this, &frmDoubleDial::picStar_ControlClicked);
    connect(picStar, &wheel::PictureView::controlDoubleClicked, this, &frmDoubleDial::picStar_ControlDoubleClicked);
    connect(picStar, &wheel::PictureView::controlDropped, this, &frmDoubleDial::picStar_ControlDropped);
    picStar->setDragTarget(this);
}

void frmDoubleDial::beginDrag(const shell::ControlPayload& payload) {
    shell::ControlPayload p = payload;
    if (p.window.isEmpty()) {
        p.window = shell::windows::frmDoubleDial;
        p.instance = Instance();
    }
    picStar->BeginDrag(p);
}

// ---------------------------------------------------------------- the picture's mouse

void frmDoubleDial::picStar_ControlPressed(const wheel::ControlMouse& m) {
    const int button = wheel::ButtonMask(m.button);
    const int shift = wheel::ShiftState(m.modifiers);
    const int i = m.index;
    shell::ControlPayload drag;
    if (wheel::OnBarePicture(m)) {
        picStar->setFocus(Qt::MouseFocusReason);
        applyMouse(dd::DialMouseDown(d_, button, shift, m.pos.x(), m.pos.y()));
        return;
    }
    if (const dd::GlyphArray* a = dd::GlyphArrayOf(m.control)) {
        if (dd::GlyphMouseDown(d_, a->ring, i, button, shift, drag)) beginDrag(drag);
    } else if (IsMarkerArray(m.control)) {
        // A marker carries its members.
        if (InRange(i, 3) && dd::MarkerMouseDown(d_, m.control, i, button, shift)) {
            drag.control = m.control;
            drag.index = i;
            drag.kind = shell::DragKind::Factors;
            const auto& row = d_.markers[size_t(MarkerFamilyOf(m.control))].MarkerFactors[size_t(i)];
            for (int n = 0; n < (i == 0 ? 2 : 3); ++n) drag.cells << QString::number(row[size_t(n)]);
            beginDrag(drag);
        }
    } else if (m.control == u"lblStarURA") {
        dd::FormulaLabelMouseDown(d_, i, button);
    } else if (m.control == u"imgStarFreestyle") {
        bool editBox = false;
        const bool dragging = dd::FreestyleMouseDown(d_, i, button, shift, drag, editBox);
        if (editBox) EditFreestyle(i);
        if (dragging) {
            if (InRange(i, dd::kFreestylePoints) && txtFreeStyle[size_t(i)]) txtFreeStyle[size_t(i)]->hide();
            beginDrag(drag);
        }
    } else if (m.control == u"lblFreeStyle") {
        dd::FreestyleLabelMouseDown(d_, i, button);
    } else if (m.control == u"imgStarO") {
        if (dd::UserPointMouseDown(d_, i, button, shift, drag)) beginDrag(drag);
    } else if (m.control == u"imgStarManual") {
        dd::ManualMouseDown(d_, i, button);
    } else if (m.control == u"imgStarPro") {
        if (dd::ProPointMouseDown(d_, i, button, shift, drag)) beginDrag(drag);
    } else {
        return;
    }
    showState();
}

void frmDoubleDial::picStar_ControlMoved(const wheel::ControlMouse& m) {
    const int i = m.index;
    if (wheel::OnBarePicture(m)) {
        applyMouse(dd::DialMouseMove(d_, wheel::ButtonMask(m.buttons), wheel::ShiftState(m.modifiers), m.pos.x(),
                                     m.pos.y()));
        return;
    }
    // The tool tip of the control under the mouse, as the dial names it now.
    if (const dd::GlyphArray* a = dd::GlyphArrayOf(m.control)) {
        if (!InRange(i, dd::kFactors)) return;
        // While a press on the picture is held, the mirrored glyphs take the pointer
        // at once (the quick look).
        dd::GlyphEffects e;
        const QString tip = dd::GlyphMouseMove(d_, chart(), a->ring, i, d_.DialPressActive, &e);
        d_.glyphs[size_t(a->ring)][size_t(i)].toolTip = tip;
        if (e.fastRedrawn) {
            // The pointer snapped to the glyph: the free turn of the press is over.
            d_.PointerDragArmed = false;
            fastPending_ = false;
        }
        dd::RunGlyphEffects(d_, e, *this);
    } else if (IsMarkerArray(m.control)) {
        if (!InRange(i, 3)) return;
        const QString tip = dd::MarkerToolTip(d_, m.control, i);
        if (m.control == u"imgStarUraM") d_.imgStarUraM[size_t(i)].toolTip = tip;
        else if (m.control != u"imgStarUraMi")
            d_.markers[size_t(MarkerFamilyOf(m.control))].imgStarUra[size_t(i)].toolTip = tip;
    } else if (m.control == u"imgStarPro") {
        if (InRange(i, int(d_.imgStarPro.size()))) d_.imgStarPro[size_t(i)].toolTip = dd::ProPointToolTip(d_, i);
    }
}

void frmDoubleDial::picStar_ControlReleased(const wheel::ControlMouse& m) {
    // Only the bare picture has a release of its own (the arc set, the legs let go).
    if (!wheel::OnBarePicture(m)) return;
    applyMouse(dd::DialMouseUp(d_, wheel::ButtonMask(m.button), wheel::ShiftState(m.modifiers), m.pos.x(), m.pos.y()));
}

void frmDoubleDial::picStar_ControlClicked(const wheel::ControlMouse&) {
    // The bare picture's click is the refit, connected with the picture; the marks
    // act on their press and double-click, and the mode caption lblHarmonic is a
    // label of the window (readoutEvent).
}

void frmDoubleDial::picStar_ControlDoubleClicked(const wheel::ControlMouse& m) {
    const int i = m.index;
    if (wheel::OnBarePicture(m)) {
        // The pointer to the pressed place: manual marker 0 there, the redraw, the pick.
        const std::optional<dd::DegreePick> pick = dd::DialDblClick(d_);
        if (!pick) return;
        ClearGlyphHighlights();
        d_.ManualMarkerPositions[0] = pick->position;
        d_.ManualMarkerTexts[0] = pick->caption;
        d_.imgStarManual[0].visible = true;
        dd::PlaceManualMarker(d_, 0, pick->position, 0);
        applyPick(pick->pointRecord);
        return;
    }
    if (const dd::GlyphArray* a = dd::GlyphArrayOf(m.control)) {
        const dd::GlyphEffects e = dd::GlyphDblClick(d_, chart(), a->ring, i);
        if (e.fastRedrawn) d_.PointerDragArmed = false;   // a mirrored glyph's quick look
        dd::RunGlyphEffects(d_, e, *this);
    } else if (IsMarkerArray(m.control)) {
        if (InRange(i, 3)) dd::MarkerDblClick(d_, *this, m.control, i);
    } else if (m.control == u"imgStarPro") {
        dd::RunGlyphEffects(d_, dd::ProPointDblClick(d_, i), *this);
    } else if (m.control == u"imgStarFreestyle") {
        applyPick(dd::ActivateFreestyle(d_, i));
    } else if (m.control == u"imgStarO") {
        applyPick(dd::ActivateUserPoint(d_, i));
    } else if (m.control == u"imgStarManual") {
        applyPick(dd::ActivateManualMarker(d_, i));
    } else {
        return;
    }
    showState();
}

void frmDoubleDial::picStar_ControlDropped(const wheel::ControlMouse& target, const wheel::ControlRef& source) {
    const int i = target.index;
    const dials::DialSource src = this->source();
    const dd::PointEval eval = dd::DialPointEval(d_, src);
    // A drop on a point: a point that turned the pointer is redrawn and handed back;
    // the arc glyph sets the arc through txtSolarArc.
    const auto outcome = [this](const dd::PointDropOutcome& out) {
        if (!out.solarArcText.isEmpty()) {
            txtSolarArc->setText(out.solarArcText);
            txtSolarArc_Enter();
        }
        if (out.pick) applyPick(*out.pick);
    };
    const bool ownDial = source.window == shell::windows::frmDoubleDial && source.instance == Instance();
    const auto glyphWidth = [this](int k) {
        return InRange(k, dd::kFreestylePoints) ? picStar->LabelBox(d_.imgStarFreestyle[size_t(k)]).width() : 0.0;
    };

    if (const dd::GlyphArray* a = dd::GlyphArrayOf(target.control)) {
        // What an outer-chart marker dropped here writes: members A and B of its picture.
        const auto& picture = d_.markers[dd::kOuterMarkers].MarkerFactors[1];
        dd::RunGlyphEffects(d_, dd::GlyphDragDrop(d_, chart(), a->ring, i, source, {picture[0], picture[1]}), *this);
    } else if (IsMarkerArray(target.control)) {
        // Only this dial's glyphs and points know the rings the markers stand on.
        if (!ownDial || !InRange(i, 3)) return;
        dd::MarkerDragDrop(d_, *this, target.control, i, source.control, source.index, d_.DragButton);
    } else if (target.control == u"imgStarFreestyle") {
        outcome(dd::DropOnFreestyle(d_, eval, i, source, d_.DragButton));
    } else if (target.control == u"imgStarO") {
        outcome(dd::DropOnUserPoint(d_, i, source, d_.DragButton));
    } else if (target.control == u"imgStarManual") {
        outcome(dd::DropOnManualMarker(d_, i, source, d_.DragButton));
    } else if (target.control == u"lblShow" || target.control == u"lblShowData") {
        // A glyph carried from the picture onto a header label is parked under them.
        auto box = [this](QWidget* w) {
            return QRectF(picStar->ToPicture(picStar->mapFrom(this, w->geometry().topLeft())),
                          picStar->ToPicture(picStar->mapFrom(this, w->geometry().bottomRight() + QPoint(1, 1))));
        };
        if (!InRange(i, 2) || !dd::HeaderLabelDrop(d_, source, i, box(lblShowData[0]), box(lblShowData[1]),
                                                   glyphWidth(source.index)))
            return;
    } else if (wheel::OnBarePicture(target)) {
        const double x = target.pos.x(), y = target.pos.y();
        const dd::DropRoute route = dd::DialPictureDrop(d_, source, dd::DialPositionAt(d_, x, y));
        switch (route.action) {
        case dd::DropAction::SpecialPoint:
        case dd::DropAction::UserPoint:
            if (const auto pick = dd::DropMainPointOnPicture(d_, eval, route.text, x, y)) {
                applyPick(*pick);
                // The point now stands on the dial: the main wheel's manual glyph goes.
                context().formulaRow.SetManualVisible(false);
            }
            break;
        case dd::DropAction::FormulaSet: dd::LoadManualFormulaByName(d_, eval, route.text, 9); break;
        case dd::DropAction::FreestyleMoved:
            if (const auto pick = dd::DropOwnFreestyleOnPicture(d_, eval, route.index, x, y, glyphWidth(route.index)))
                applyPick(*pick);
            break;
        case dd::DropAction::Redrawn: RefreshDial(); break;
        case dd::DropAction::FreestyleDragOver:
        case dd::DropAction::None: break;   // an arc glyph's drop may still hide lblSolarArcTemp
        }
    } else {
        return;   // the other labels take no drops
    }
    showState();
}

bool frmDoubleDial::DragOver(const wheel::ControlMouse& target, const wheel::ControlRef& source) {
    if (const dd::GlyphArray* a = dd::GlyphArrayOf(target.control)) {
        // The manual arc follows a V4 glyph over the outer chart's glyphs; the drop redraws.
        dd::GlyphDragOver(d_, a->ring, target.index, source);
        return false;
    }
    if (!wheel::OnBarePicture(target)) return false;
    const double x = target.pos.x(), y = target.pos.y();
    const double at = dd::DialPositionAt(d_, x, y);
    const dd::DropRoute route = dd::DialDragOverRing(d_, source, at);
    if (route.action == dd::DropAction::Redrawn) {
        // The arc or the mirrored ring turned under the mouse: redrawn now, with the
        // readouts of the drag kept over the redraw's own.
        const QString distance = d_.lblCheckCircleText;
        RefreshDial();
        d_.lblCheckCircleText = distance;
        showState();
    } else if (route.action == dd::DropAction::FreestyleDragOver) {
        const int i = route.index;
        // An empty glyph carried to the left edge is parked there at once, grey.
        const double width = picStar->LabelBox(d_.imgStarFreestyle[size_t(i)]).width();
        if (d_.txtFreeStyle[size_t(i)].trimmed().isEmpty() && x < width / 2) {
            const dials::DialSource src = this->source();
            dd::DropOwnFreestyleOnPicture(d_, dd::DialPointEval(d_, src), i, x, y, width);
            d_.imgStarFreestyle[size_t(i)].colour = wheel::colour::LightGrey;
        }
        d_.lblCheckCircleText = engine::FormatDegMin(engine::RoundHalfEven(at * 3600) % engine::kFullCircle);
        d_.lblFreeStyle[size_t(i)].visible = false;
        showState();
    }
    // The drag goes on until the button is released.
    return false;
}

// ---------------------------------------------------------------- what the handlers ask

void frmDoubleDial::applyMouse(const dd::MouseEffects& e) {
    if (e.refresh) RefreshDial();
    if (e.fastRedraw) {
        // One fast redraw per frame however many moves come in between.
        fastPending_ = true;
        if (!fastTimer_.isActive()) fastTimer_.start();
    }
    if (e.overlay || e.refresh) picStar->update();
}

void frmDoubleDial::runFastRedraw() {
    if (!fastPending_) return;
    fastPending_ = false;
    dd::RedrawDialFast(d_);
    ShowFastRedraw();
}

void frmDoubleDial::applyPick(const dd::PointRecord& record) {
    // A point out of range turned nothing and writes no record.
    if (record[0].isEmpty()) return;
    RefreshDial();
    d_.txtStar = record;
    SendPointToMain();
    showState();
}

// ---------------------------------------------------------------- dials::doubledial::MarkerSteps

void frmDoubleDial::SetPointBox(int box, const QString& text) {
    if (InRange(box, int(d_.txtStar.size()))) d_.txtStar[size_t(box)] = text;
}

dd::Angle frmDoubleDial::MainArc() const { return chart().ChartPositions[2][0]; }

std::optional<std::array<int, 2>> frmDoubleDial::TakePendingPair(dd::PendingPress press) {
    // The press's flag and the row of PickedFactors it recorded (its Shift state on
    // the chart rings, row 0 on the mirrored and directed rings).
    bool* flag = nullptr;
    int row = 0;
    switch (press) {
    case dd::PendingPress::InnerT1:
        flag = &d_.DragActiveT1;
        row = d_.markers[dd::kInnerMarkers].PickKind;
        break;
    case dd::PendingPress::OuterT:
        flag = &d_.DragActiveT;
        row = d_.markers[dd::kOuterMarkers].PickKind;
        break;
    case dd::PendingPress::MirroredV: flag = &d_.DragActiveV; break;
    case dd::PendingPress::ArcV1: flag = &d_.DragActiveV1; break;
    }
    if (!flag || !*flag) return std::nullopt;
    *flag = false;
    if (!InRange(row, int(d_.PickedFactors.size()))) return std::nullopt;
    return d_.PickedFactors[size_t(row)];
}

void frmDoubleDial::ClearGlyphHighlights() { dd::ClearGlyphHighlights(d_); }

void frmDoubleDial::MarkGlyph(int ring, int factor, bool bold) {
    if (!InRange(ring, dd::kDialRingCount) || !InRange(factor, dd::kFactors)) return;
    d_.GlyphBorder[size_t(ring)][size_t(factor)] = true;
    if (bold) d_.GlyphBold[size_t(ring)][size_t(factor)] = true;
}

void frmDoubleDial::PinFreestyle(int j, dd::Angle value, int ringCode) {
    if (!InRange(j, dd::kFreestylePoints)) return;
    d_.FreestyleValues[size_t(j)] = value;
    dd::PlaceFreestyleMarker(d_, j, value, ringCode);
    d_.imgStarFreestyle[size_t(j)].colour = FreestyleColour(j);
}

void frmDoubleDial::ShowManualMarker(int slot, dd::Angle value, const QString& text) {
    if (!InRange(slot, dd::kManualMarkers)) return;
    d_.ManualMarkerPositions[size_t(slot)] = value;
    d_.ManualMarkerTexts[size_t(slot)] = text;
    d_.imgStarManual[size_t(slot)].visible = true;
    // As its double-click: the pointer there, the redraw, the pick.
    applyPick(dd::ActivateManualMarker(d_, slot));
}

// ---------------------------------------------------------------- dials::doubledial::GlyphSteps

void frmDoubleDial::PlaceManualPoint(const dd::GlyphEffects::ManualPoint& p) {
    d_.ManualMarkerPositions[0] = p.position;
    d_.ManualMarkerTexts[0] = p.text;
    d_.imgStarManual[0].visible = true;
    dd::PlaceManualMarker(d_, 0, p.position, 0);
}

void frmDoubleDial::PinFreestyle(const dd::GlyphEffects::Freestyle& f) {
    if (!InRange(f.k, dd::kFreestylePoints)) return;
    d_.imgStarFreestyle[size_t(f.k)].colour = f.colour;
    if (!f.value) return;
    d_.FreestyleValues[size_t(f.k)] = *f.value;
    dd::PlaceFreestyleMarker(d_, f.k, *f.value, f.ringSelector);
}

void frmDoubleDial::EnterFormula(const QString& text) {
    // The formula box takes the text and its Enter evaluates it.
    d_.txtFormula = text;
    if (!txtFormula) return;
    txtFormula->setText(text);
    txtFormula_Enter();
}

void frmDoubleDial::ComposePicturePoint(int family, int index) { dd::ComposePicturePoint(d_, *this, family, index); }

void frmDoubleDial::ShowFastRedraw() {
    lblCheckCircle->setText(d_.lblCheckCircleText);
    placeOverlays();
    picStar->update();
}

void frmDoubleDial::SetPointRecord(const std::array<int, 4>& boxes, const std::optional<QString>& box4) {
    for (size_t b = 0; b < boxes.size(); ++b) d_.txtStar[b] = QString::number(boxes[b]);
    if (box4) d_.txtStar[4] = *box4;
}

}  // namespace dialsui
