/*
 * Turns a directed arc into a transit date, and a double-click on the arc label into a change of
 * that date or of the arc method. Build makes the controls as members of the panel and puts this
 * object on them as event filter, so mouse, key and focus events reach the handlers through
 * eventFilter. An arc that is typed, halved or picked from the list ends in txtSolarArc_Enter,
 * which completes the text and has applyArcText move ring 1. Handlers that show or hide the box
 * also write its visibility to the shared view, which has to agree with the widgets.
 */
#include "shell/ui/entryarc.h"

#include "shell/ui/comboheights.h"
#include "engine/datesearch.h"
#include "engine/directions.h"
#include "engine/ephemeris.h"
#include "engine/texts.h"
#include "engine/timetext.h"
#include "shell/arcbox.h"
#include "shell/chartdate.h"
#include "shell/ui/chartentrypanel.h"
#include "shell/stepping.h"
#include "shell/ui/keycodes.h"
#include "shell/ui/steppingcontrols.h"
#include "shell/ui/windowhelpers.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>

namespace shellui {

// The panel is the QObject parent and deletes this object with itself. State and view are held by
// reference, so both must outlive it.
EntryArc::EntryArc(ChartEntryPanel& panel, engine::ChartState& state, engine::ChartView& view)
    : QObject(&panel), panel_(panel), state_(state), view_(view) {
    setObjectName(QStringLiteral("EntryArc"));
}

// Runs once per panel, before any handler: they use these pointers unchecked.
void EntryArc::Build() {
    panel_.lblSolarArc = new QLabel(&panel_);
    panel_.lblSolarArc->setObjectName(QStringLiteral("lblSolarArc"));
    // Its own background: a new arc each day step repaints the label alone, not the
    // panel under it.
    panel_.lblSolarArc->setAutoFillBackground(true);
    panel_.lblSolarArc->installEventFilter(this);
    panel_.FrameArc = new QFrame(&panel_);
    panel_.FrameArc->setObjectName(QStringLiteral("FrameArc"));
    auto* arcRow = new QHBoxLayout(panel_.FrameArc);
    arcRow->setContentsMargins(0, 0, 0, 0);
    panel_.txtSolarArc = new QLineEdit(panel_.FrameArc);
    panel_.txtSolarArc->setObjectName(QStringLiteral("txtSolarArc"));
    panel_.txtSolarArc->installEventFilter(this);
    panel_.cboSolarArc = new QComboBox(panel_.FrameArc);
    panel_.cboSolarArc->setObjectName(QStringLiteral("cboSolarArc"));
    panel_.cboSolarArc->setMaxVisibleItems(kSolarArcListRows);
    // The list is reached by the mouse: a focus passed on from the hidden arc box
    // would show that box again.
    panel_.cboSolarArc->setFocusPolicy(Qt::ClickFocus);
    panel_.cboSolarArc->installEventFilter(this);
    // activated fires only for the user's choice, also when the same row is picked again, so an
    // arc can be applied twice in a row.
    connect(panel_.cboSolarArc, &QComboBox::activated, this, [this] { cboSolarArc_Click(); });
    arcRow->addWidget(panel_.txtSolarArc, 1);
    arcRow->addWidget(panel_.cboSolarArc, 1);
    // Both controls are hidden one by one, not just through their frame, so showing the frame
    // alone brings neither back; whoever opens the box must show all three.
    panel_.txtSolarArc->hide();
    panel_.cboSolarArc->hide();
    panel_.FrameArc->hide();
    panel_.FrameArc->setAutoFillBackground(true);
}

// The direction mode is tested first, then the caption, and only then does the double-click open
// or close the arc box. The caption is copied at the start, so in mode 3 the transit heading
// carries the label as it stood before the transit moved.
void EntryArc::lblSolarArc_DblClick() {
    const QString caption = panel_.lblSolarArc->text();
    if (state_.DirectionMode == 3) {
        // Progression: the transit goes to the date where the progressed chart stands.
        QString kept = caption;
        kept.replace(QStringLiteral("Progression = "), QStringLiteral("Progression="));
        const engine::ProgressedMomentRecord& p = view_.ProgressedMoment;
        if (!panel_.SetRingMoment(1, engine::PickerDate(p.DateSerial), p.TimeText)) return;
        panel_.DTPicker_Change(1);
        panel_.lblShow[1]->setText(kept + u'(' + panel_.txtDate[1]->text() + u' ' + panel_.txtTime[1]->text() + u')');
        return;
    }
    if (caption.contains(QStringLiteral("LunarArc"))) {
        const bool first = caption.contains(QStringLiteral("สค"));
        panel_.lblSolarArc->setText(first ? QStringLiteral("LunarArc(จค)") : QStringLiteral("LunarArc(สค)"));
        view_.lblSolarArc = panel_.lblSolarArc->text();
        // Stored before the change handling runs, so that it computes with the new variant: from
        // สค the caption becomes จค and the type 1, from จค it becomes สค and the type 0.
        state_.LunarArcType = first ? 1 : 0;
        panel_.DTPicker_Change(1);
        return;
    }
    if (panel_.txtSolarArc->isVisible()) {
        hideArcEntry();
        return;
    }
    panel_.lblSolarArc->show();
    if (panel_.lblSolarArc->text().isEmpty()) panel_.lblSolarArc->setText(QStringLiteral("Solar Arc"));
    // The frame and box must be visible before setFocus, since a hidden widget cannot take the
    // focus at once. The text is set before selectAll so that the first key typed replaces the
    // whole arc.
    panel_.FrameArc->show();
    panel_.FrameArc->raise();
    panel_.txtSolarArc->show();
    panel_.cboSolarArc->show();
    panel_.txtSolarArc->setText(engine::FormatDegMinSec(state_.ChartPositions[2][0]));
    panel_.txtSolarArc->setFocus();
    panel_.txtSolarArc->selectAll();
    view_.txtSolarArcVisible = true;
    view_.cboSolarArcVisible = true;
}

// Hiding the box while it has the focus makes Qt move the focus on, which can run
// txtSolarArc_LostFocus in the middle of this; it only hides the same things again, so the order
// does no harm.
void EntryArc::hideArcEntry() {
    panel_.txtSolarArc->hide();
    panel_.cboSolarArc->hide();
    panel_.FrameArc->hide();
    view_.txtSolarArcVisible = false;
    view_.cboSolarArcVisible = false;
}

void EntryArc::lblSolarArc_MouseDown(Qt::MouseButton button) {
    if (button == Qt::RightButton) panel_.lblSolarArc->hide();
}

void EntryArc::cboSolarArc_GotFocus() { panel_.txtSolarArc->show(); }

void EntryArc::cboSolarArc_Click() {
    panel_.txtSolarArc->show();
    panel_.txtSolarArc->setText(panel_.cboSolarArc->currentText());
    txtSolarArc_Enter();
    // After a successful Enter the list is already hidden; this covers an arc that gave no date.
    panel_.cboSolarArc->hide();
}

// True lets the key go on to the list, false means it was used here; eventFilter turns this round
// for Qt.
bool EntryArc::cboSolarArc_KeyPress(QChar ch) {
    if (ch.unicode() != 27) return true;
    hideArcEntry();
    panel_.lblSolarArc->show();
    return false;
}

void EntryArc::txtSolarArc_GotFocus() {
    SetKeyboardLayout(1);
    panel_.txtSolarArc->show();
    view_.txtSolarArcVisible = true;
    panel_.txtSolarArc->selectAll();
}

// The list is tested with isVisibleTo, which asks whether it would show inside its frame, so the
// answer does not depend on the panel itself being on screen.
void EntryArc::txtSolarArc_LostFocus() {
    panel_.txtSolarArc->hide();
    view_.txtSolarArcVisible = false;
    // The frame goes with the last of its two controls.
    if (!panel_.cboSolarArc->isVisibleTo(panel_.FrameArc)) panel_.FrameArc->hide();
}

// Escape hides the box first and then runs through the same tests as other keys. While the box is
// empty, keys go on unfiltered and Enter applies nothing.
bool EntryArc::txtSolarArc_KeyPress(QChar& ch) {
    if (ch.unicode() == 27) {
        panel_.txtSolarArc->hide();
        view_.txtSolarArcVisible = false;
    }
    if (panel_.txtSolarArc->text().isEmpty()) return true;
    if (ch.unicode() == 13) {
        txtSolarArc_Enter();
        return false;
    }
    const std::optional<QChar> typed = shell::ArcBoxKey(ch, false);
    if (!typed) return false;
    ch = *typed;
    return true;
}

// Steps only the text; the transit stays where it is until Enter.
void EntryArc::txtSolarArc_KeyUp(int key, Qt::KeyboardModifiers modifiers) {
    if (key != 38 && key != 40) return;
    // Arrow keys can carry the keypad flag. Left in, it would make a plain arrow count as one with
    // another modifier: keypad Up with Shift must compare equal to Shift alone.
    modifiers &= ~Qt::KeypadModifier;
    const std::optional<int64_t> arc = shell::ReadSteppedArc(panel_.txtSolarArc->text());
    if (!arc) return;
    // The two flags exclude each other: Shift alone sets the first, any other combination, such as
    // Ctrl or Ctrl+Shift, the second.
    const std::optional<int64_t> stepped =
        shell::StepArc(*arc, key == 38, modifiers == Qt::ShiftModifier, modifiers != Qt::NoModifier && modifiers != Qt::ShiftModifier);
    if (!stepped) return;
    panel_.txtSolarArc->setText(engine::FormatDegMinSec(engine::Angle(*stepped)));
    view_.txtSolarArc = panel_.txtSolarArc->text();
}

void EntryArc::txtSolarArc_DblClick() {
    const std::optional<int64_t> arc = shell::ReadHalvedArc(panel_.txtSolarArc->text());
    if (!arc) return;
    panel_.txtSolarArc->setText(engine::FormatDegMinSec(engine::Angle(shell::HalfArc(*arc))));
    // The halved arc is applied at once by passing Enter to the key handler, which needs a
    // variable because it takes the character by reference.
    QChar enter(13);
    txtSolarArc_KeyPress(enter);
}

void EntryArc::txtSolarArc_Enter() {
    const QString text = shell::CompleteArcText(panel_.txtSolarArc->text());
    panel_.txtSolarArc->setText(text);
    view_.txtSolarArc = text;
    // On failure the completed text stays in the box. Moving the focus on then runs
    // txtSolarArc_LostFocus, which hides the box.
    if (!applyArcText(text)) {
        // The box gives the focus on, as Tab would.
        if (panel_.txtSolarArc->hasFocus()) panel_.focusNextChild();
        return;
    }
    hideArcEntry();
    // The reflected directed points come back when only the transit ones show.
    if (engine::DirectedMirrorsWanted(view_)) emit panel_.directedMirrorsWanted();
}

// The transit is always the birth day plus the arc's days, never a step from the present transit,
// so repeating an arc gives the same date: a birth on 1 January 2000 and 30 days give 31 January
// 2000.
bool EntryArc::applyArcText(const QString& text) {
    engine::BirthMoment birth = engine::RadixBirthMoment(state_, view_);
    // The arc counts from the day the birth chart stands on: in typed-date mode its
    // typed day, in whatever calendar, not the day its picker may hold.
    const bool typed = view_.TypedDateMode;
    birth.Serial = typed ? engine::TypedDateSerial(state_.ChartYear[0], state_.ChartMonth[0], state_.ChartDay[0])
                         : shell::DaySerial(panel_.RingDate(0));
    const std::optional<int32_t> days = engine::SolarArcToDays(state_, birth, text);
    if (!days) return false;
    if (typed) {
        SteppingControls& stepping = panel_.Stepping();
        // The day is counted from ring 0, but ring 1 keeps its own seconds.
        shell::TypedMoment transit = stepping.TypedRingMoment(0);
        transit.seconds = stepping.TypedRingMoment(1).seconds;
        if (!shell::StepTypedMoment(transit, shell::StepLabelDay, *days)) return false;
        if (!stepping.MoveTypedRing(1, transit)) return false;
        panel_.SelectDirection(0);
        return true;
    }
    // The hit list is held only while the date is written. The hold is dropped before the result
    // is tested, so a refused date cannot leave it on.
    view_.HoldHitList = true;
    const bool written = panel_.SetRingMoment(1, panel_.RingDate(0).addDays(*days), QString());
    view_.HoldHitList = false;
    if (!written) return false;
    panel_.RingDateChanged(1);
    panel_.SelectDirection(0);
    return true;
}

// Returning true keeps an event from the control. Until the panel is built, events pass straight
// through, because Build installs filters before the controls its handlers use all exist.
bool EntryArc::eventFilter(QObject* watched, QEvent* event) {
    if (!panel_.built_) return QObject::eventFilter(watched, event);
    if (watched == panel_.lblSolarArc) {
        if (event->type() == QEvent::MouseButtonDblClick) {
            lblSolarArc_DblClick();
            return true;
        }
        if (event->type() == QEvent::MouseButtonPress) {
            lblSolarArc_MouseDown(static_cast<QMouseEvent*>(event)->button());
            return true;
        }
        return false;
    }
    if (watched == panel_.cboSolarArc) {
        if (event->type() == QEvent::FocusIn) cboSolarArc_GotFocus();
        if (event->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(event);
            QChar ch;
            if (k->key() == Qt::Key_Escape) ch = QChar(27);
            else if (!OldKeyChar(*k, ch)) return false;
            return !cboSolarArc_KeyPress(ch);
        }
        return false;
    }
    if (watched == panel_.txtSolarArc) {
        switch (event->type()) {
        case QEvent::FocusIn:
            txtSolarArc_GotFocus();
            return false;
        // A popup, such as the box's own context menu, gives the focus back when it closes, so the
        // box must stay open under it.
        case QEvent::FocusOut: {
            // Another program taking the focus is no leaving of the box.
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) txtSolarArc_LostFocus();
            return false;
        }
        case QEvent::MouseButtonDblClick:
            txtSolarArc_DblClick();
            return true;
        case QEvent::ShortcutOverride:
            // Escape belongs to the box while it has the focus, not to a window shortcut.
            if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
                // Accepting the override makes Qt deliver Escape as an ordinary key press, which
                // the KeyPress case then handles.
                event->accept();
                return true;
            }
            return false;
        case QEvent::KeyPress: {
            auto* k = static_cast<QKeyEvent*>(event);
            QChar ch;
            if (k->key() == Qt::Key_Escape) ch = QChar(27);
            else if (!OldKeyChar(*k, ch)) return false;
            // The event still carries the original character, so a translated one is inserted by
            // hand, replacing any selection, and the event is stopped; otherwise both would
            // appear.
            const QChar typed = ch;
            if (!txtSolarArc_KeyPress(ch)) return true;
            if (ch != typed) {
                panel_.txtSolarArc->insert(QString(ch));
                return true;
            }
            return false;
        }
        case QEvent::KeyRelease: {
            auto* k = static_cast<QKeyEvent*>(event);
            // A held key sends repeated releases; skipping them gives one step for each real
            // press.
            if (!k->isAutoRepeat()) txtSolarArc_KeyUp(OldKeyCode(k->key()), k->modifiers());
            return false;
        }
        default:
            return false;
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace shellui
