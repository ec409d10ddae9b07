// The point layer of the harmonic dial window: the toolbars, the aspect-line panel,
// the free-style boxes, the picture's mouse, keys and drops, and what the dial's
// handlers ask of the window (dials::DialActions). Each event goes to the dial's
// handler by its control's name; the window then shows what the record holds.
#include "dials/dialhandback.h"
#include "dials/dialkeys.h"
#include "dials/glyphevents.h"
#include "dials/markers.h"
#include "dials/pointer.h"
#include "dials/points.h"
#include "dials/ui/dialinput.h"
#include "dials/ui/dialmainlink.h"
#include "dials/ui/dialpicture.h"
#include "dials/ui/frmdialharmonic.h"
#include "shell/ui/divadudozu.h"
#include "shell/ui/handbackdispatcher.h"
#include "shell/ui/mainmenus.h"
#include "shell/ui/modmain.h"
#include "shell/ui/windowhelpers.h"
#include "shell/windownames.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QSignalBlocker>
#include <QToolBar>

namespace dialsui {

namespace {

using Control = const QString&;

// The chart ring of a picture-marker array (imgStarUra, imgStarUraT, ...), or -1.
int MarkerRingOf(Control control) {
    for (int r = 0; r < dials::kDialRings; ++r)
        if (control == QLatin1StringView(dials::kMarkerMembers[r].array)) return r;
    return -1;
}

// The header labels pressed: lblAge 0, lblSolarArc 1, lblShow(i) 2 + i, lblShowData(i) 4 + i; -1 else.
int HeaderLabelOf(const wheel::ControlMouse& m) {
    if (m.control == u"lblAge") return 0;
    if (m.control == u"lblSolarArc") return 1;
    if ((m.control == u"lblShow" || m.control == u"lblShowData") && (m.index == 0 || m.index == 1))
        return (m.control == u"lblShow" ? 2 : 4) + m.index;
    return -1;
}

bool InRange(int i, int size) { return i >= 0 && i < size; }

// The pictures of Toolbar9's buttons 1..12 and Toolbar1's 1..2.
constexpr const char* kToolbar9Icons[13] = {"",  "L", "U",  "1",   "Vx",  "LA", "Asp",
                                            "o", "90", "45", "FS", "Cap", "<<"};
constexpr const char* kToolbar1Icons[3] = {"", "[]", "Top"};

// The captions of chkAspect(0..9).
constexpr const char* kAspectCaptions[10] = {"180", "90", "45", "22.5", "120", "60", "150", "30", "72", "144"};

}  // namespace

// ---------------------------------------------------------------- building

void frmDialHarmonic::buildToolbars(QLayout* row) {
    Toolbar9 = new QToolBar(Frame1);
    Toolbar9->setObjectName(QStringLiteral("Toolbar9"));
    Toolbar9->setIconSize(QSize(kDialToolbarIcon, kDialToolbarIcon));
    for (int b = 1; b <= 12; ++b) {
        QAction* a = Toolbar9->addAction(DialToolbarIcon(QString::fromLatin1(kToolbar9Icons[b])), dials::Toolbar9ToolTip(b));
        a->setObjectName(QStringLiteral("Toolbar9(%1)").arg(b));
        a->setToolTip(dials::Toolbar9ToolTip(b));
        a->setCheckable(dials::Toolbar9IsToggle(b));
        connect(a, &QAction::triggered, this, [this, b] { Toolbar9_ButtonClick(b); });
        Toolbar9Buttons[size_t(b)] = a;
    }
    row->addWidget(Toolbar9);
    Toolbar1 = new QToolBar(Frame1);
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1->setIconSize(QSize(kDialToolbarIcon, kDialToolbarIcon));
    for (int b = 1; b <= 2; ++b) {
        QAction* a = Toolbar1->addAction(DialToolbarIcon(QString::fromLatin1(kToolbar1Icons[b])), dials::Toolbar1ToolTip(b));
        a->setObjectName(QStringLiteral("Toolbar1(%1)").arg(b));
        a->setToolTip(dials::Toolbar1ToolTip(b));
        connect(a, &QAction::triggered, this, [this, b] { Toolbar1_ButtonClick(b); });
        Toolbar1Buttons[size_t(b)] = a;
    }
    // Button 2 (stay on top) is a toggle, pressed at opening.
    Toolbar1Buttons[2]->setCheckable(true);
    Toolbar1Buttons[2]->setChecked(true);
    row->addWidget(Toolbar1);
}

void frmDialHarmonic::buildAspectPanel() {
    Frame2 = new QGroupBox(QStringLiteral("แสดง AspectLine"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Frame2->setAutoFillBackground(true);
    auto* grid = new QGridLayout(Frame2);
    grid->setContentsMargins(4, 2, 4, 2);
    grid->setSpacing(1);
    for (int i = 0; i < 10; ++i) {
        auto* box = new QCheckBox(QString::fromLatin1(kAspectCaptions[i]), Frame2);
        box->setObjectName(QStringLiteral("chkAspect(%1)").arg(i));
        chkAspect[size_t(i)] = box;
        connect(box, &QCheckBox::clicked, this, [this, i] { chkAspect_Click(i); });
        grid->addWidget(box, i % 5, i / 5);
    }
    Frame2->hide();
}

void frmDialHarmonic::buildFreestyleBoxes() {
    for (int i = 0; i < dials::kFreestyleSlots; ++i) txtFreeStyle[size_t(i)] = MakeFreestyleEditor(*this, i);
}

// ---------------------------------------------------------------- showing the record

void frmDialHarmonic::showPoints() {
    // The toggles the keys press and release as well (keys 0, 2, 3).
    const std::pair<int, bool> toggles[] = {
        {1, s_.ChartLocked}, {2, s_.UserPointsShown}, {4, s_.VertexShown}, {5, s_.LocalAxesShown}, {10, s_.FreestyleShown},
    };
    for (const auto& [b, on] : toggles)
        if (QAction* a = Toolbar9Buttons[size_t(b)]) a->setChecked(on);
    if (QAction* a = Toolbar1Buttons[2]) a->setChecked(s_.StayOnTop);
    for (int i = 0; i < 10; ++i) {
        if (!chkAspect[size_t(i)]) continue;
        const QSignalBlocker block(chkAspect[size_t(i)]);
        chkAspect[size_t(i)]->setChecked(s_.chkAspect[size_t(i)]);
    }
    // A box the user is typing in keeps the text typed.
    auto show = [](QLineEdit* box, const QString& text) {
        if (box && !box->hasFocus() && box->text() != text) box->setText(text);
    };
    show(txtOngsa, s_.txtOngsa);
    show(txtFormula, s_.txtFormula);
    for (int i = 0; i < dials::kFreestyleSlots; ++i) show(txtFreeStyle[size_t(i)], s_.txtFreeStyle[size_t(i)]);
    if (picStar) picStar->update();
}

QSizeF frmDialHarmonic::freestyleGlyphSize(int i) const {
    if (!picStar || !InRange(i, dials::kFreestyleSlots)) return {};
    return picStar->LabelBox(s_.imgStarFreestyle[size_t(i)]).size();
}

void frmDialHarmonic::beginDrag(const shell::ControlPayload& payload) {
    shell::ControlPayload p = payload;
    if (p.window.isEmpty()) {
        p.window = shell::windows::frmDialHarmonic;
        p.instance = Instance();
    }
    picStar->BeginDrag(p);
}

// ---------------------------------------------------------------- the picture's mouse

void frmDialHarmonic::picStar_ControlPressed(const wheel::ControlMouse& m) {
    const int button = wheel::ButtonMask(m.button);
    const int shift = wheel::ShiftState(m.modifiers);
    const int i = m.index;
    shell::ControlPayload drag;
    if (wheel::OnBarePicture(m)) {
        dials::DialMouseDown(s_, *this, button, shift, m.pos.x(), m.pos.y());
        picStar->setFocus(Qt::MouseFocusReason);
    } else if (const dials::GlyphFamily* family = dials::GlyphFamilyOf(m.control)) {
        if (InRange(i, dials::kDialFactors) && dials::GlyphMouseDown(s_, family->ring, i, button, shift, drag))
            beginDrag(drag);
    } else if (const int r = MarkerRingOf(m.control); r >= 0) {
        // A marker carries its members.
        if (InRange(i, 3) && dials::MarkerMouseDown(s_, r, i, button, shift))
            beginDrag(dials::MarkerDragPayload(s_, r, i));
    } else if (m.control == u"lblStarURA") {
        dials::FormulaLabelMouseDown(s_, i, button);
    } else if (m.control == u"imgStarFreestyle") {
        if (InRange(i, dials::kFreestyleSlots) && dials::FreestyleMouseDown(s_, *this, i, button, shift, drag)) {
            if (txtFreeStyle[size_t(i)]) txtFreeStyle[size_t(i)]->hide();
            beginDrag(drag);
        }
    } else if (m.control == u"lblFreeStyle") {
        dials::FreestyleLabelMouseDown(s_, i, button);
    } else if (m.control == u"imgStarManual") {
        dials::ManualMouseDown(s_, i, button);
    } else if (m.control == u"imgStarPro") {
        dials::ProPointMouseDown(s_, i, button);
    } else if (const int header = HeaderLabelOf(m); header >= 0) {
        dials::HeaderLabelMouseDown(s_, header, button);
    }
    showState();
}

void frmDialHarmonic::picStar_ControlMoved(const wheel::ControlMouse& m) {
    const int i = m.index;
    if (wheel::OnBarePicture(m)) {
        // The legs follow the mouse while the middle button holds them (a move that
        // only fitted the window does nothing else).
        if (!refitMove_) dials::DialMouseMove(s_, m.pos.x(), m.pos.y());
        picStar->update();
        return;
    }
    // The tool tip of the control under the mouse, as the dial names it now.
    if (const dials::GlyphFamily* family = dials::GlyphFamilyOf(m.control)) {
        if (InRange(i, dials::kDialFactors))
            s_.glyphs[size_t(family->ring)][size_t(i)].toolTip = dials::GlyphToolTip(s_, family->ring, i);
    } else if (const int r = MarkerRingOf(m.control); r >= 0) {
        if (InRange(i, 3)) s_.markers[size_t(r)].imgStarUra[size_t(i)].toolTip = dials::MarkerToolTip(s_, r, i);
    } else if (m.control == u"imgStarPro") {
        if (InRange(i, 9)) s_.imgStarPro[size_t(i)].toolTip = dials::ProPointToolTip(s_, i);
    } else if (m.control == u"imgStarFreestyle") {
        if (InRange(i, dials::kFreestyleSlots)) s_.imgStarFreestyle[size_t(i)].toolTip = dials::FreestyleToolTip(s_, i);
    } else if (m.control == u"imgStarO") {
        if (InRange(i, 9)) s_.imgStarO[size_t(i)].toolTip = dials::UserPointToolTip(s_, source(), i);
    } else if (m.control == u"imgStarManual") {
        if (InRange(i, 3)) s_.imgStarManual[size_t(i)].toolTip = dials::ManualToolTip(s_, i);
    } else if (m.control == u"lblLastAngle" || m.control == u"lblCheckCircle") {
        // After key 4 the aspect-line panel comes up under these labels.
        dials::LastAngleMouseMove(s_, *this);
    }
    // The header labels show a hand: a press toggles them.
    if (HeaderLabelOf(m) >= 0) picStar->setCursor(Qt::PointingHandCursor);
    else picStar->unsetCursor();
}

void frmDialHarmonic::picStar_ControlReleased(const wheel::ControlMouse& m) {
    dials::DialMouseUp(s_, *this);
    if (m.control == u"imgStarO") dials::UserPointMouseUp(s_, m.index, wheel::ButtonMask(m.button));
    showState();
}

void frmDialHarmonic::picStar_ControlClicked(const wheel::ControlMouse& m) {
    if (wheel::OnBarePicture(m)) {
        RefitCheck();
        return;
    }
    if (m.control == u"lblHarmonic") {
        dials::HideAllMarkers(s_);
    } else if (m.control == u"lblCheckCircle") {
        dials::LastAngleMouseMove(s_, *this);
        return;
    } else {
        return;
    }
    showState();
}

void frmDialHarmonic::picStar_ControlDoubleClicked(const wheel::ControlMouse& m) {
    const dials::DialSource src = source();
    const int i = m.index;
    if (wheel::OnBarePicture(m)) {
        dials::DialDblClick(s_, src, *this);
    } else if (const dials::GlyphFamily* family = dials::GlyphFamilyOf(m.control)) {
        if (InRange(i, dials::kDialFactors)) dials::GlyphDblClick(s_, src, *this, family->ring, i);
    } else if (const int r = MarkerRingOf(m.control); r >= 0) {
        if (InRange(i, 3)) dials::MarkerDblClick(s_, src, *this, r, i);
    } else if (m.control == u"imgStarPro") {
        if (i >= 1 && i <= 8) dials::ProPointDblClick(s_, src, *this, i);
    } else if (m.control == u"imgStarFreestyle") {
        if (InRange(i, dials::kFreestyleSlots)) dials::ActivateFreestyle(s_, src, *this, i);
    } else if (m.control == u"imgStarO") {
        if (InRange(i, 9)) dials::ActivateUserPoint(s_, src, *this, i);
    } else if (m.control == u"imgStarManual") {
        if (InRange(i, 3)) dials::ActivateManualMarker(s_, src, *this, i);
    } else {
        return;
    }
    showState();
}

void frmDialHarmonic::picStar_ControlDropped(const wheel::ControlMouse& target, const wheel::ControlRef& source) {
    const dials::DialSource src = this->source();
    const int i = target.index;
    if (const dials::GlyphFamily* family = dials::GlyphFamilyOf(target.control)) {
        if (InRange(i, dials::kDialFactors)) dials::GlyphDragDrop(s_, src, *this, family->ring, i, source);
    } else if (target.control == u"imgStarFreestyle") {
        if (InRange(i, dials::kFreestyleSlots)) dials::FreestyleDrop(s_, src, *this, i, source);
    } else if (wheel::OnBarePicture(target)) {
        // A free-style glyph of this dial is centred on the drop point by its size.
        QSizeF glyph;
        if (source.control == u"imgStarFreestyle" && source.window == shell::windows::frmDialHarmonic &&
            source.instance == Instance())
            glyph = freestyleGlyphSize(source.index);
        dials::DialPictureDrop(s_, src, *this, source, target.pos.x(), target.pos.y(), glyph.width(), glyph.height());
    } else {
        return;   // the other labels take no drops
    }
    showState();
}

bool frmDialHarmonic::DragOver(const wheel::ControlMouse& target, const wheel::ControlRef& source) {
    if (!wheel::OnBarePicture(target)) return false;
    QSizeF glyph;
    if (source.control == u"imgStarFreestyle" && source.window == shell::windows::frmDialHarmonic &&
        source.instance == Instance())
        glyph = freestyleGlyphSize(source.index);
    dials::DialPictureDragOver(s_, this->source(), *this, source, target.pos.x(), target.pos.y(), glyph.width(),
                               glyph.height());
    showState();
    // The drag goes on until the button is released.
    return false;
}

// ---------------------------------------------------------------- keys, toolbars, boxes

void frmDialHarmonic::picStar_KeyDown(int keyCode, int shift) {
    dials::DialKeyDown(s_, source(), *this, keyCode, shift);
    showState();
    if (picStar && isVisible()) picStar->setFocus(Qt::OtherFocusReason);
}

void frmDialHarmonic::Toolbar9_ButtonClick(int button) {
    if (button < 1 || button > 12) return;
    const bool pressed = Toolbar9Buttons[size_t(button)]->isChecked();
    dials::Toolbar9_ButtonClick(s_, source(), *this, button, pressed);
    showState();
}

void frmDialHarmonic::Toolbar1_ButtonClick(int button) {
    if (button < 1 || button > 2) return;
    const bool pressed = Toolbar1Buttons[size_t(button)]->isChecked();
    // Button 1: the standard size, laid out by the window.
    if (dials::Toolbar1_ButtonClick(s_, *this, button, pressed)) LayoutDialCompact();
    showState();
}

void frmDialHarmonic::chkAspect_Click(int index) {
    if (index < 0 || index >= 10) return;
    // The handler toggles the box's tick in the record (the box shows it again).
    dials::chkAspect_Click(s_, source(), *this, index);
    showState();
}

void frmDialHarmonic::txtOngsa_Enter() {
    s_.txtOngsa = txtOngsa->text();
    dials::OngsaEnter(s_, source(), *this);
    showState();
}

void frmDialHarmonic::txtFormula_Enter() {
    s_.txtFormula = txtFormula->text();
    dials::EvalFormulaToPointer(s_, source(), *this);
    txtFormula->setText(s_.txtFormula);
    showState();
}

void frmDialHarmonic::txtFormula_DblClick() {
    s_.txtFormula = txtFormula->text();
    dials::FormulaBoxDblClick(s_, source(), *this);
    txtFormula->setText(s_.txtFormula);
    showState();
}

void frmDialHarmonic::txtFreeStyle_Enter(int i) {
    QLineEdit* box = txtFreeStyle[size_t(i)];
    s_.txtFreeStyle[size_t(i)] = box->text();
    dials::FreestyleEnter(s_, source(), *this, i);
    // The box has done its work: the point stands at its value, or kept it.
    box->hide();
    showState();
}

// ---------------------------------------------------------------- dials::DialActions

void frmDialHarmonic::SendPick(const dials::DialPick& pick) { context().picks.Post(pick); }

void frmDialHarmonic::CaptureDial() {
    // The picture alone (the panel is not part of it), handed to a new capture window.
    Frame1->hide();
    const QPixmap picture = picStar->grab();
    shellui::ToolWindow* w = shellui::ToolWindows().ShowNew(shell::windows::frmCapture);
    if (auto* receiver = dynamic_cast<shellui::CaptureReceiver*>(w)) receiver->SetCapturedPicture(picture, 2);
}

void frmDialHarmonic::ShowAspectPanel() {
    placeOverlays();
    Frame2->show();
    Frame2->raise();
}

void frmDialHarmonic::SetRepeatTimer(bool running) {
    if (running) Timer1.start();
    else Timer1.stop();
}

void frmDialHarmonic::HideMainManualGlyph() {
    context().formulaRow.SetManualVisible(false);
}

// "Top" down keeps the dial above the main window (as the program's other windows
// kept on top), up makes it an ordinary window; it is neither moved nor sized.
void frmDialHarmonic::SetStayOnTop(bool onTop) {
    SetStanding(onTop ? shellui::Standing::AboveMain : shellui::Standing::Ordinary);
}

void frmDialHarmonic::EditFreestyle(int i) {
    if (!InRange(i, dials::kFreestyleSlots)) return;
    // Beside its glyph, kept inside the window.
    const QRectF glyph = picStar->LabelBox(s_.imgStarFreestyle[size_t(i)]);
    ShowFreestyleEditor(*this, txtFreeStyle[size_t(i)], s_.txtFreeStyle[size_t(i)],
                        picStar->mapTo(this, picStar->FromPicture(glyph.topRight()).toPoint()));
}

}  // namespace dialsui
