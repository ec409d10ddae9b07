/*
 * Handles the mouse on the special point labels and the user points, the buttons of Toolbar12, and
 * drops on that bar. A gesture first goes to a formula function, which decides what it means and
 * may return nothing; the results then go to the formula bar, to the shared formula state of the
 * link and to the wheel's glyphs. Rings and the shown state of glyphs are held both on the formula
 * side and on the wheel side, so code that changes one copies it to the other. Evaluating a point
 * runs through the redraw services that the link binds, so those must be bound before a user point
 * is added.
 */
#include "wheel/ui/specialpoints.h"

#include "engine/texts.h"
#include "formula/formulapoints.h"
#include "wheel/aspectlines.h"
#include "shell/ui/divadudozu.h"
#include "wheel/faces.h"
#include "wheel/glyphplace.h"
#include "wheel/ui/chartpicture.h"
#include "wheel/ui/formulabar.h"
#include "wheel/ui/layercontrols.h"
#include "wheel/ui/picturerowdrop.h"
#include "wheel/ui/wheelattach.h"

#include <QAction>
#include <QDropEvent>
#include <QSignalBlocker>
#include <QToolBar>

namespace wheel {

SpecialPoints* AttachSpecialPoints(shellui::divAdudozu& main, ChartPicture& picture, MainWheelLink& link,
                                   FormulaBar& bar, LayerControls* layers) {
    // A later call gets the part made first, and its other arguments are then ignored.
    if (SpecialPoints* existing = main.findPart<wheel::SpecialPoints>()) return existing;
    auto* part = new SpecialPoints(main, picture, link, bar, layers);
    main.addPart(part);
    main.addPart(part);
    return part;
}

// The main window is the QObject parent. The picture, link and bar are kept by reference and must
// outlive this part; layers may be null, and button 7 then switches nothing.
SpecialPoints::SpecialPoints(shellui::divAdudozu& main, ChartPicture& picture, MainWheelLink& link, FormulaBar& bar,
                             LayerControls* layers)
    : QObject(&main), main_(main), picture_(picture), link_(link), bar_(bar), layers_(layers) {
    setObjectName(QStringLiteral("SpecialPoints"));
    // Button numbers start at 1 and index the array directly; an empty entry is skipped.
    for (int b = 1; b <= 10; ++b)
        if (QAction* a = bar_.Toolbar12Buttons[size_t(b)])
            connect(a, &QAction::triggered, this, [this, b] { Toolbar12_ButtonClick(b); });
    if (bar_.Toolbar12) {
        bar_.Toolbar12->installEventFilter(this);
        // The pointer over button 7 reaches the button, not the bar.
        if (QWidget* seven = bar_.Toolbar12->widgetForAction(bar_.Toolbar12Buttons[7])) {
            // eventFilter recognises the button by this name, so the two must stay the same.
            seven->setObjectName(QStringLiteral("Toolbar12Button7"));
            seven->installEventFilter(this);
        }
    }
    // Lets a redraw load the set through the same path as start-up, with the rings copied to the
    // wheel as well.
    picture_.redraw().services.LoadSpecialFormulaSet = [this] { LoadSpecialFormulaSet(); };
}

// ---------------------------------------------------------------- labels

void SpecialPoints::placeLabel(int i) {
    if (i < 0 || i >= formula::kPointSlots) return;
    WheelContext c = picture_.context();
    PlaceSpecialStarLabel(c, link_.formulaState.SpecialPointPositions[size_t(i)], i);
}

// The press is noted for the formula bar whichever button it was; only Shift with the right button
// goes on to hide the label.
void SpecialPoints::lblStarSpacial_MouseDown(const ControlMouse& press) {
    if (press.index < 0 || press.index >= formula::kPointSlots) return;
    bar_.NoteGlyphPress(press);
    if (press.button == Qt::RightButton && (press.modifiers & Qt::ShiftModifier)) {
        WheelContext c = picture_.context();
        SetGlyphShown(c.view, c.w, SetStarLabel, press.index, false);
        // The formula side keeps its own flag of what is shown; without this it would count the
        // label as shown until the flags are next copied from the wheel.
        link_.formulaView.lblStarSpacial[size_t(press.index)] = false;
        picture_.update();
    }
}

void SpecialPoints::lblStarSpacial_MouseMove(const ControlMouse& move) {
    const int i = move.index;
    if (i < 0 || i >= formula::kPointSlots) return;
    // The tip is built on each move from the current formula and position, so it needs no refresh
    // when a point is recalculated.
    if (Item* label = GlyphItem(picture_.wheelState(), SetStarLabel, i))
        label->toolTip = link_.formulaState.SpecialPointFormulas[size_t(i)] + u' ' +
                         engine::FormatPosTripleThai(link_.formulaState.SpecialPointPositions[size_t(i)]);
}

void SpecialPoints::lblStarSpacial_DragDrop(const ControlMouse& target, const ControlRef& source) {
    if (!bar_.FromThisWindow(source)) return;
    const std::optional<QString> text =
        formula::SpecialLabelDrop(link_.formulaState, target.index, bar_.DragItemOf(source), bar_.LastGlyphButton);
    // No value means the drop is not for this label and nothing changes. An empty text is a valid
    // answer: the formula already in the box is entered again.
    if (!text) return;
    if (text->isEmpty()) bar_.txtFormula_Enter();
    else bar_.EnterFormula(*text);
}

void SpecialPoints::ShowSpecialPointHits(int i) {
    const std::optional<formula::HitRequest> hits = formula::ShowSpecialPointHits(link_.formulaEnv(), i);
    if (!hits) return;
    bar_.ShowPointHits(*hits);
    bar_.ShowFormulaView();
}

// ---------------------------------------------------------------- user points

void SpecialPoints::ShowUserPointHits(int slot) {
    const formula::UserPointHits r = formula::ShowUserPointHits(link_.formulaEnv(), slot);
    if (!r.request) return;
    bar_.ShowPointHits(r.hits);
    // The result text is stored before ShowFormulaView, which comes last so that it shows the new
    // text.
    if (r.writeResult) link_.formulaView.txtResult = r.result;
    if (r.toListing && bar_.MidpointPush) bar_.MidpointPush(SetO, slot, r.hits.degree);
    bar_.ShowFormulaView();
}

namespace {
// A new user point in slot UserPointCursor: its glyph is shown before it is
// evaluated (the evaluation works only on a shown glyph), and a text that gives no
// position leaves the glyph hidden instead of at the slot's former place.
int AddUserPoint(ChartPicture& picture, MainWheelLink& link, const formula::NewUserPoint& point) {
    formula::FormulaState& st = link.formulaState;
    const int slot = formula::StoreDroppedUserPoint(st, point);
    WheelContext c = picture.context();
    // The wheel has its own ring array, which must hold the new ring before the glyph is placed.
    c.w.UserPointRings[size_t(slot)] = st.UserPointRings[size_t(slot)];
    SetGlyphShown(c.view, c.w, SetO, slot, true);
    const engine::Angle before = st.UserPointPositions[size_t(slot)];
    // The empty value serves as a probe: if it is still there after the evaluation, the text gave
    // no position. The former position is then put back while the glyph is hidden. An unset
    // CalcUserPoint service ends the same way.
    st.UserPointPositions[size_t(slot)] = formula::kNoValue;
    if (RedrawServices& s = picture.redraw().services; s.CalcUserPoint) s.CalcUserPoint(slot);
    const bool placed = st.UserPointPositions[size_t(slot)] != formula::kNoValue;
    if (!placed) st.UserPointPositions[size_t(slot)] = before;
    SetGlyphShown(c.view, c.w, SetO, slot, placed);
    if (placed) PlaceUserPoint(c, st.UserPointPositions[size_t(slot)], slot);
    // The glyph stands whether or not the user point layer is on.
    SetGlyphShown(c.view, c.w, SetO, slot, placed);
    picture.update();
    return slot;
}
}  // namespace

void SpecialPoints::AddManualPointAsUserPoint() {
    const QString text = link_.formulaView.txtFormula.trimmed();
    WheelContext c = picture_.context();
    // The manual glyph goes even when the box is empty; in that case no user point is made.
    SetGlyphShown(c.view, c.w, SetManual, 0, false);
    link_.formulaView.imgStarManual = false;
    if (text.isEmpty()) {
        picture_.update();
        return;
    }
    // Kinds 1 and 2 swap: kind 1 gives ring 2 and kind 2 gives ring 1. Kind 0 stays 0, and a kind
    // outside 0..2 falls back to ring 1.
    static const int kRingOfKind[] = {0, 2, 1};
    const int kind = link_.formulaState.FormulaFactors[4];
    AddUserPoint(picture_, link_, {text, kind >= 0 && kind <= 2 ? kRingOfKind[kind] : 1});
}

// ---------------------------------------------------------------- Toolbar12

void SpecialPoints::showButtonStates() {
    auto set = [this](int b, bool on) {
        if (QAction* a = bar_.Toolbar12Buttons[size_t(b)]) {
            // Keeps setChecked from announcing a toggle, since this only brings the buttons in
            // line with the wheel's state.
            const QSignalBlocker block(a);
            a->setChecked(on);
        }
    };
    set(7, picture_.wheelState().UserPointLayer);
    set(9, picture_.wheelState().UseChartWheelFace);
}

void SpecialPoints::Toolbar12_ButtonClick(int button) {
    auto pressed = [this](int b) {
        QAction* a = b >= 1 && b <= 10 ? bar_.Toolbar12Buttons[size_t(b)] : nullptr;
        return a && a->isChecked();
    };
    // Buttons 1..6 (the automatic steps and the live clock) belong to the stepping
    // controls, which hold their timers.
    switch (button) {
    case 7:
        // The layer's state decides, not the button's; showButtonStates below then sets the button
        // to match, also when there are no layer controls.
        if (layers_) layers_->SwitchUserPoints(!picture_.wheelState().UserPointLayer);
        break;
    case 8:
        if (ShowFormulaSets) ShowFormulaSets(pressed(8));
        break;
    case 9: {
        // The chart-wheel face while the button is down. The face is drawn at the
        // angle the readout shows and the rings are placed on it; the focused glyph's
        // action then turns it (on this face to the glyph's own angle).
        WheelState& w = picture_.wheelState();
        w.UseChartWheelFace = pressed(9);
        bool read = false;
        double p = w.lblAngleO[1].toDouble(&read);
        // A readout of 12.5 draws the face at 12.5; an empty or non-numeric one uses the current
        // face angle.
        if (!read) p = w.FaceAngle;
        ChartRedraw& redraw = picture_.redraw();
        DrawWheelBackground(picture_.context(), p);
        redraw.RedrawAllGlyphRings();
        redraw.Refocus();
        break;
    }
    case 10: {
        // The level is the aspect circle's: the face is repainted as the plain dial
        // background (the house wheel would reset the level) and the chords go on it.
        WheelState& w = picture_.wheelState();
        // Steps through 0, 1, 2, 3 and back to 0.
        w.AspectCircleMode = (w.AspectCircleMode + 1) % 4;
        ChartRedraw& redraw = picture_.redraw();
        // The flag is up only for this one Refocus; left set, it would affect later repaints too.
        w.PlainDialBackground = true;
        redraw.Refocus();
        w.PlainDialBackground = false;
        WheelContext c = picture_.context();
        const auto [first, second] = AspectCircleRings(c.view);
        if (first == 2 && second == 2) c.w.Line1_6 = false;
        if (FillAspectGrid) FillAspectGrid(first, second);
        for (int set : {int(SetUra), int(SetUraV), int(SetUraT), int(SetUraVR)})
            for (int k = 0; k <= 2; ++k) SetGlyphShown(c.view, c.w, set, k, false);
        break;
    }
    default:
        // Other buttons leave without touching the check marks or the picture.
        return;
    }
    showButtonStates();
    picture_.update();
}

void SpecialPoints::ReleaseUserPointsButton() {
    // Switches only when the layer is on, so a repeated call does not turn it back on.
    if (picture_.wheelState().UserPointLayer && layers_) layers_->SwitchUserPoints(false);
    showButtonStates();
}

void SpecialPoints::Toolbar12_MouseMove() {
    if (QAction* a = bar_.Toolbar12Buttons[7])
        a->setToolTip(QStringLiteral("เปิด-ปิด ") + link_.formulaState.UserPointFormulas[9]);
}

void SpecialPoints::Toolbar12_DragDrop(const ControlRef& source) {
    // Our own controls, or a row of a picture tool window's list (read from its payload).
    const bool ours = bar_.FromThisWindow(source);
    // A source from another window is read from its row payload, since the formula bar resolves
    // only this window's controls.
    const std::optional<formula::DragItem> item = ours ? bar_.DragItemOf(source) : PictureRowDragItem(source);
    if (!item) return;
    const bool multi = main_.HandBack.MemoListingFormula == u"Multi";
    const std::optional<formula::NewUserPoint> point =
        formula::ToolbarPointDrop(link_.formulaState, link_.formulaView.txtFormula, *item, multi);
    if (!point) return;
    const int slot = AddUserPoint(picture_, link_, *point);
    if (!ours) return;
    // The dragged control goes (a user point dropped into its own slot stays).
    WheelContext c = picture_.context();
    // A negative set names no glyph to hide. User point 3 dropped and stored in slot 3 stays
    // shown; stored in slot 4, glyph 3 is hidden.
    if (const int set = source.set; set >= 0 && !(set == SetO && source.index == slot))
        SetGlyphShown(c.view, c.w, set, source.index, false);
    picture_.update();
}

void SpecialPoints::LoadSpecialFormulaSet() {
    formula::LoadSpecialFormulaSet(link_.formulaState, LoadFormulaSet);
    WheelState& w = picture_.wheelState();
    // The wheel places labels by its own ring array, so the rings just loaded are copied over.
    for (int i = 0; i < formula::kPointSlots; ++i)
        w.SpecialPointRings[size_t(i)] = link_.formulaState.SpecialPointRings[size_t(i)];
}

bool SpecialPoints::eventFilter(QObject* watched, QEvent* event) {
    if (watched != bar_.Toolbar12 && watched->objectName() == u"Toolbar12Button7" &&
        (event->type() == QEvent::Enter || event->type() == QEvent::ToolTip))
        Toolbar12_MouseMove();
    if (watched == bar_.Toolbar12) {
        switch (event->type()) {
        case QEvent::Enter:
        case QEvent::MouseMove:
        case QEvent::ToolTip:
            Toolbar12_MouseMove();
            break;
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
            // Only a drop event that was taken stops here; the rest go on to the toolbar's own
            // handling.
            if (shellui::TakeControlDrop(event, [this](const ControlRef& source) { Toolbar12_DragDrop(source); }))
                return true;
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace wheel
