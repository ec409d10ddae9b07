/*
 * Runs a strip of controls for choosing a start date and a number of years: preset buttons, step
 * labels, a date picker with a typed box laid over it, and a year box. One PeriodState holds what
 * the controls show, and the arcsearch functions decide how it changes. A user action typically
 * passes through pullTexts, which copies the box texts into the state, then one rule function,
 * then finish. That last step redraws from the state, moves the focus and emits what is left for
 * the window. Load has to set the dates before the strip shows a period, and it hands its result
 * back instead of emitting it.
 */
#include "arcsearch/ui/periodcontrols.h"

#include "shell/stepping.h"
#include "shell/ui/controlarray.h"
#include "shell/ui/dtpicker.h"
#include "shell/ui/keycodes.h"
#include "shell/ui/windowhelpers.h"

#include <QAction>
#include <algorithm>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace arcsearchui {

using arcsearch::PeriodEffects;
using arcsearch::PeriodFocus;
using arcsearch::ResultsView;
using shellui::Indexed;
using shellui::PlaceInTwips;

namespace {

constexpr const char16_t* kLabelCaptions[3] = {u"วันที่", u"เริ่มต้น", u""};
// Indexed by button number, 1 to 3, so entry 0 is filler. Entry 1 is null because buildControls
// takes that tip from preset1Tip and does not read it here.
constexpr const char16_t* kPresetTips[4] = {u"", nullptr, u"ตั้งตามวันเกิด", u"ตั้งตามวันจร - 1 ปี"};
// The presets' pictures: present, birth, transit.
constexpr const char16_t* kPresetIcons[4] = {u"", u"ป", u"ก", u"จ"};

// Design places inside the strip (twips): left, top, width, height.
struct Place {
    int left, top, width, height;
};
constexpr Place kToolbar2Place{0, 0, 270, 765};
// The labels abut: 300 + 450 = 750 and 750 + 600 = 1350. A changed width therefore also means
// moving the left edge of the labels after it.
constexpr Place kLabelPlaces[3] = {{300, 0, 450, 240}, {750, 0, 600, 240}, {1350, 0, 180, 240}};
constexpr Place kLabel2Place{2010, 0, 840, 240};
constexpr Place kPickerPlace{300, 255, 1650, 330};
constexpr Place kYearPlace{2010, 255, 840, 330};

void Put(QWidget* w, const Place& p) { PlaceInTwips(w, p.left, p.top, p.width, p.height); }

// The step labels' smaller font: 85 percent of the window's, set in points or pixels.
QFont Smaller(QFont f) {
    // Qt reports a point size of -1 for a font sized in pixels, hence the two branches. 10 points
    // become 8.5; 12 pixels give 10.2, rounded to 10. The floor of 1 is there because a pixel size
    // must be above zero.
    if (f.pointSizeF() > 0) f.setPointSizeF(f.pointSizeF() * 0.85);
    else if (f.pixelSize() > 0) f.setPixelSize(std::max(1, qRound(f.pixelSize() * 0.85)));
    return f;
}

// Something left for the window to do.
bool HasWork(const PeriodEffects& e) {
    // Focus, text selection and refusal are left out on purpose: finish deals with those itself,
    // so they alone do not cause a signal.
    return e.results != ResultsView::Keep || e.filterPressed || e.refreshEnabled || e.sendEnabled || e.search;
}

// A lost focus the control's handler answers: a switch to another window or a
// context menu leaves the control as it is, as the focus comes back to it.
bool IsLeaving(const QEvent* event) {
    // The cast holds only for focus events; eventFilter calls this from its FocusOut case alone.
    const auto reason = static_cast<const QFocusEvent*>(event)->reason();
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

}  // namespace

// The date sources are kept as callbacks and asked again at each use, so a birth or transit date
// changed later is picked up without telling the strip. preset1Tip is read only during
// construction and may be null, which gives an empty tip.
ArcPeriodControls::ArcPeriodControls(Dates dates, const char16_t* preset1Tip, QWidget* parent)
    : QWidget(parent), dates_(std::move(dates)) {
    setObjectName(QStringLiteral("ArcPeriodControls"));
    buildControls(preset1Tip);
}

void ArcPeriodControls::buildControls(const char16_t* preset1Tip) {
    setFixedSize(shellui::TwipsToPixels(kWidthTwips), shellui::TwipsToPixels(kHeightTwips));

    Toolbar2 = new QToolBar(this);
    Toolbar2->setObjectName(QStringLiteral("Toolbar2"));
    Toolbar2->setOrientation(Qt::Vertical);
    for (int b = 1; b <= 3; ++b) {
        const QString tip = QString::fromUtf16(b == 1 ? (preset1Tip ? preset1Tip : u"") : kPresetTips[b]);
        QAction* a = Toolbar2->addAction(shellui::TextIcon(QString::fromUtf16(kPresetIcons[b]), 14, 0.5, 2, 10), tip);
        a->setObjectName(Indexed("Toolbar2", b));
        a->setToolTip(tip);
        // b is captured by value, so each action keeps its own button number after the loop has
        // moved on.
        connect(a, &QAction::triggered, this, [this, b] { Toolbar2_ButtonClick(b); });
        Toolbar2Buttons[size_t(b)] = a;
    }
    shellui::PackToolbar(Toolbar2, 3);
    Toolbar2->setIconSize(QSize(14, 14));
    Put(Toolbar2, kToolbar2Place);

    for (int i = 0; i < 3; ++i) {
        auto* label = new QLabel(QString::fromUtf16(kLabelCaptions[i]), this);
        label->setObjectName(Indexed("lblBirth", i));
        label->setFont(Smaller(label->font()));
        // The west-east arrow over every step label. The year's label has no caption
        // and no border: a blank place after "วันที่ เริ่มต้น" that the arrow shows
        // and a click steps the year by.
        label->setCursor(Qt::SizeHorCursor);
        // A QLabel has no click signal, so the mouse events are caught in eventFilter, which finds
        // the label's index through lblBirth.
        label->installEventFilter(this);
        Put(label, kLabelPlaces[i]);
        lblBirth[size_t(i)] = label;
    }
    Label2 = new QLabel(QStringLiteral("จำนวนปี"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    Label2->setFont(Smaller(Label2->font()));
    Put(Label2, kLabel2Place);

    DTPicker = new shellui::DTPicker(this);
    DTPicker->setObjectName(Indexed("DTPicker", 0));
    Put(DTPicker, kPickerPlace);
    connect(DTPicker, &shellui::DTPicker::Change, this, &ArcPeriodControls::DTPicker_Change);
    connect(DTPicker, &shellui::DTPicker::Click, this, &ArcPeriodControls::DTPicker_Click);
    connect(DTPicker, &shellui::DTPicker::DropDown, this, &ArcPeriodControls::DTPicker_DropDown);
    connect(DTPicker, &shellui::DTPicker::KeyPress, this, &ArcPeriodControls::DTPicker_KeyPress);

    // Laid over the picker's face (the drop button stays free) when it opens.
    txtDate = new QLineEdit(this);
    txtDate->setObjectName(Indexed("txtDate", 0));
    shellui::MarkDateBox(txtDate, shellui::DateBoxKind::ToolDateShort);
    txtDate->setFrame(false);
    txtDate->hide();
    txtDate->installEventFilter(this);
    // textEdited is not emitted by setText, so showState can write the box without coming back
    // here.
    connect(txtDate, &QLineEdit::textEdited, this, [this](const QString& text) { state_.typedText = text; });

    txtYear = new QLineEdit(state_.yearText, this);
    txtYear->setObjectName(QStringLiteral("txtYear"));
    txtYear->setAlignment(Qt::AlignCenter);
    txtYear->installEventFilter(this);
    Put(txtYear, kYearPlace);
    // Only the user's edits: the handlers that write the text give its effects themselves.
    connect(txtYear, &QLineEdit::textEdited, this, [this](const QString& text) {
        // The state must take the text before the call, because txtYear_Change works from state_
        // without pulling the boxes.
        state_.yearText = text;
        txtYear_Change();
    });
}

// Replaces the whole state and redraws, but emits nothing and leaves the focus alone; the caller
// acts on the returned value. A date source that was not supplied counts as a null QDate.
arcsearch::LoadedPeriod ArcPeriodControls::Load(int arcLabel, bool halfYearBeforeTransit) {
    arcsearch::PeriodLoadInputs in;
    in.today = dates_.today ? dates_.today() : QDate();
    in.birth = birth();
    in.transit = dates_.transit ? dates_.transit() : QDate();
    in.arcLabel = arcLabel;
    in.halfYearBeforeTransit = halfYearBeforeTransit;
    arcsearch::LoadedPeriod loaded = arcsearch::LoadPeriod(in);
    state_ = loaded.state;
    showState();
    return loaded;
}

const arcsearch::PeriodState& ArcPeriodControls::State() const { return state_; }

QDate ArcPeriodControls::birth() const { return dates_.birth ? dates_.birth() : QDate(); }

// Must run before a rule function, since finish writes the state's texts back into the boxes and
// an older state would overwrite what the user typed. The typed box counts only while open, so
// leftover text in the hidden box cannot replace the state's.
void ArcPeriodControls::pullTexts() {
    if (state_.typedBoxVisible) state_.typedText = txtDate->text();
    state_.yearText = txtYear->text();
}

void ArcPeriodControls::showState() {
    // The picker takes the start without its Change: the handler ran already.
    if (state_.start.isValid() && DTPicker->value() != state_.start) DTPicker->setValue(state_.start);
    // Equal text is not set again: setText would move the caret to the end and drop the selection
    // and undo history in the middle of typing.
    if (txtDate->text() != state_.typedText) txtDate->setText(state_.typedText);
    if (state_.typedBoxVisible) {
        // The face's position is mapped as a point of DTPicker, which relies on the face being its
        // direct child. If no such child is found, the box keeps its previous geometry.
        if (auto* face = DTPicker->findChild<QLineEdit*>(QStringLiteral("text")))
            txtDate->setGeometry(QRect(DTPicker->mapTo(this, face->pos()), face->size()));
        txtDate->show();
        txtDate->raise();
    } else {
        // Hiding a focused box makes it lose the focus, which re-enters txtDate_LostFocus. The
        // state already says closed by then, so that call returns at once.
        txtDate->hide();
    }
    if (txtYear->text() != state_.yearText) txtYear->setText(state_.yearText);
}

// setFocus delivers the focus events before it returns, so the box being left runs its lost-focus
// steps inside this call. OtherFocusReason is one that IsLeaving accepts; a window or popup reason
// would skip those steps.
void ArcPeriodControls::moveFocus(PeriodFocus focus) {
    switch (focus) {
    case PeriodFocus::Stay: break;
    case PeriodFocus::Picker: DTPicker->setFocus(Qt::OtherFocusReason); break;
    case PeriodFocus::TypedBox: txtDate->setFocus(Qt::OtherFocusReason); break;
    case PeriodFocus::YearBox: txtYear->setFocus(Qt::OtherFocusReason); break;
    }
}

// The order matters: the typed box has to be shown before it can take the focus, and its text is
// selected only if it is still visible after the move. The signal comes after the redraw, so a
// listener that reads State() finds it matching the controls.
void ArcPeriodControls::finish(const PeriodEffects& effects) {
    showState();
    // A focus move may close the typed box, which runs (and hands on) its own steps first.
    moveFocus(effects.focus);
    if (effects.selectTypedText && txtDate->isVisible()) txtDate->selectAll();
    if (HasWork(effects)) emit EffectsRequested(effects);
    shellui::SayDateRefused(window(), effects.refusal, arcsearch::FirstStartDate(), arcsearch::LastStartDate());
}

// --- DTPicker(0)

void ArcPeriodControls::DTPicker_Change() {
    pullTexts();
    finish(arcsearch::SetStartDate(state_, DTPicker->value(), birth()));
}

void ArcPeriodControls::DTPicker_Click() {
    pullTexts();
    finish(arcsearch::OpenTypedBox(state_, birth()));
}

void ArcPeriodControls::DTPicker_DropDown() {
    // The picker takes the focus; the typed box, if open, closes on losing it.
    DTPicker->setFocus(Qt::OtherFocusReason);
}

void ArcPeriodControls::DTPicker_KeyPress(QChar ch, bool* drop) {
    pullTexts();
    int code = ch.unicode();
    const PeriodEffects effects = arcsearch::PickerKeyPress(state_, code, birth());
    // A code set to 0 by the rule function means the key is swallowed. The caller may pass no drop
    // pointer.
    if (drop) *drop = code == 0;
    finish(effects);
}

// --- txtDate(0)

bool ArcPeriodControls::txtDate_KeyPress(int& code) {
    // Runs before the character reaches the box, so the pulled text is the one without this key. A
    // false return tells eventFilter to swallow the key.
    pullTexts();
    const PeriodEffects effects = arcsearch::TypedBoxKeyPress(state_, code);
    finish(effects);
    return code != 0;
}

void ArcPeriodControls::txtDate_KeyUp(int key, int shiftCode) {
    if (!state_.typedBoxVisible) return;   // the key closed the box (Enter, Ctrl+Z)
    pullTexts();
    finish(arcsearch::TypedBoxKeyUp(state_, key, shiftCode, birth()));
}

void ArcPeriodControls::txtDate_LostFocus() {
    // Enter or Ctrl+Z may have closed the box already; without this check its loss of focus would
    // close it a second time.
    if (!state_.typedBoxVisible) return;
    pullTexts();
    finish(arcsearch::CloseTypedBox(state_, birth()));
}

// Nothing is closed here directly: taking the focus away triggers txtDate_LostFocus, which does
// it.
void ArcPeriodControls::txtDate_DblClick() { moveFocus(PeriodFocus::Picker); }

// --- txtYear

void ArcPeriodControls::txtYear_Change() { finish(arcsearch::YearTextChanged(state_)); }

bool ArcPeriodControls::txtYear_KeyPress(int& code) {
    pullTexts();
    const PeriodEffects effects = arcsearch::YearBoxKeyPress(state_, code);
    finish(effects);
    return code != 0;
}

void ArcPeriodControls::txtYear_KeyUp(int key, int shiftCode) {
    pullTexts();
    finish(arcsearch::YearBoxKeyUp(state_, key, shiftCode));
}

void ArcPeriodControls::txtYear_LostFocus() {
    pullTexts();
    finish(arcsearch::LeaveYearBox(state_));
}

// --- Toolbar2, lblBirth

void ArcPeriodControls::Toolbar2_ButtonClick(int button) {
    pullTexts();
    const QDate today = dates_.today ? dates_.today() : QDate();
    const QDate transit = dates_.transit ? dates_.transit() : QDate();
    finish(arcsearch::ApplyPreset(state_, button, today, birth(), transit));
}

void ArcPeriodControls::lblBirth_MouseUp(int index, int mouseButton, int shiftCode) {
    pullTexts();
    finish(arcsearch::StepStartByLabel(state_, index, mouseButton, shiftCode, birth()));
}

bool ArcPeriodControls::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    for (int i = 0; i < 3; ++i) {
        if (watched != lblBirth[size_t(i)]) continue;
        // Presses are swallowed and the step happens on release. A double click arrives as press,
        // release, double click, release, so it steps twice, as two single clicks would.
        if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) return true;
        if (type == QEvent::MouseButtonRelease) {
            auto* m = static_cast<QMouseEvent*>(event);
            lblBirth_MouseUp(i, shellui::ButtonCode(m->button()), shellui::ModifierCode(m->modifiers()));
            return true;
        }
        return false;
    }
    if (watched != txtDate && watched != txtYear) return QWidget::eventFilter(watched, event);
    const bool date = watched == txtDate;
    auto* box = static_cast<QLineEdit*>(watched);
    switch (type) {
    case QEvent::FocusIn:
        // After the click that gave the focus has placed the caret.
        QTimer::singleShot(0, box, &QLineEdit::selectAll);
        break;
    case QEvent::FocusOut:
        if (IsLeaving(event)) date ? txtDate_LostFocus() : txtYear_LostFocus();
        break;
    case QEvent::MouseButtonDblClick:
        if (date) {
            txtDate_DblClick();
            return true;
        }
        break;
    case QEvent::KeyPress: {
        auto* k = static_cast<QKeyEvent*>(event);
        QChar ch;
        if (!shellui::OldKeyChar(*k, ch)) break;
        const int typed = ch.unicode();
        // The handler may change code, with three outcomes: 0 swallows the key, an unchanged value
        // lets the box insert it normally, and another value is inserted in its place. For
        // example, 44 coming back as 46 would put in a full stop for a comma.
        int code = typed;
        const bool pass = date ? txtDate_KeyPress(code) : txtYear_KeyPress(code);
        if (!pass) return true;
        if (code == typed) break;
        // A character replaced by the handler goes in instead of the one typed.
        box->insert(QString(QChar(code)));
        if (date) state_.typedText = txtDate->text();
        return true;
    }
    case QEvent::KeyRelease: {
        auto* k = static_cast<QKeyEvent*>(event);
        // A held key repeats its press but runs the key-up steps once, at the real release.
        if (k->isAutoRepeat()) break;
        const int key = shellui::OldKeyCode(k->key());
        date ? txtDate_KeyUp(key, shellui::ModifierCode(k->modifiers())) : txtYear_KeyUp(key, shellui::ModifierCode(k->modifiers()));
        break;
    }
    default:
        break;
    }
    // Cases that break out of the switch end here, so the box still does its own handling after
    // the strip's steps.
    return QWidget::eventFilter(watched, event);
}

}  // namespace arcsearchui
