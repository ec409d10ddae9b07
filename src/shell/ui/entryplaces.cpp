#include "shell/ui/entryplaces.h"
#include "shell/ui/textfit.h"

#include "engine/digits.h"
#include "shell/ui/comboheights.h"
#include "shell/placelookup.h"
#include "shell/ui/chartentrypanel.h"
#include "shell/ui/entrydates.h"
#include "shell/ui/keycodes.h"
#include "shell/ui/placetoolbars.h"
#include "shell/ui/toolbarrows.h"
#include "shell/ui/toolwindow.h"
#include "shell/ui/windowhelpers.h"
#include "shell/windownames.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>

namespace shellui {

namespace {
const QString kThaiCoordinates = QStringLiteral("พิกัดประเทศไทย");

bool IsLatinLetter(QChar c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }
}  // namespace

EntryPlaces::EntryPlaces(ChartEntryPanel& panel, engine::ChartState& state, engine::ChartView& view)
    : QObject(&panel), panel_(panel), state_(state), view_(view) {
    setObjectName(QStringLiteral("EntryPlaces"));
}

void EntryPlaces::BuildRingPlace(QGridLayout* grid, int r, int base) {
    QWidget* panel = &panel_;
    panel_.cboPlace[size_t(r)] = new QComboBox(panel);
    panel_.cboPlace[size_t(r)]->setObjectName(Indexed("cboPlace", r));
    panel_.cboPlace[size_t(r)]->setMaxVisibleItems(kPlaceListRows);
    panel_.cboPlace[size_t(r)]->setEditable(true);
    panel_.cboPlace[size_t(r)]->setCompleter(nullptr);
    panel_.cboPlace[size_t(r)]->setInsertPolicy(QComboBox::NoInsert);
    panel_.cboPlace[size_t(r)]->installEventFilter(this);
    panel_.cboPlace[size_t(r)]->lineEdit()->installEventFilter(this);
    grid->addWidget(panel_.cboPlace[size_t(r)], base + 2, 0, 1, 3);

    panel_.cmdThaiMap[size_t(r + 2)] = new QPushButton(QStringLiteral("..."), panel);
    panel_.cmdThaiMap[size_t(r + 2)]->setObjectName(Indexed("cmdThaiMap", r + 2));
    panel_.cmdThaiMap[size_t(r + 2)]->setMinimumWidth(24);
    panel_.cmdThaiMap[size_t(r + 2)]->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    // The place toolbar and the typed-date switch share the time box's column.
    auto* placeTools = new QHBoxLayout;
    placeTools->setContentsMargins(0, 0, 0, 0);
    placeTools->setSpacing(1);
    placeTools->addWidget(panel_.places_->ToolbarAtlas[size_t(r + 2)]);
    placeTools->addWidget(panel_.cmdThaiMap[size_t(r + 2)], 1);
    grid->addLayout(placeTools, base + 2, 3);

    // The hand-typed place's frame.
    panel_.FramePlace[size_t(r)] = new QFrame(panel);
    panel_.FramePlace[size_t(r)]->setObjectName(Indexed("FramePlace", r));
    // The place's name whole, its buttons after it, on a second line when an atlas
    // name leaves them no room in the panel's column.
    auto* fp = new PanelRow(panel_.FramePlace[size_t(r)]);
    panel_.lblPlace[size_t(r)] = new QLabel(panel_.FramePlace[size_t(r)]);
    panel_.lblPlace[size_t(r)]->setObjectName(Indexed("lblPlace", r));
    panel_.lblPlace[size_t(r)]->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // A name longer than the panel is cut with "…", whole in the tip.
    ElideWhenCut(panel_.lblPlace[size_t(r)]);
    panel_.cmdThaiMap[size_t(r)] = new QPushButton(kThaiCoordinates, panel_.FramePlace[size_t(r)]);
    panel_.cmdThaiMap[size_t(r)]->setObjectName(Indexed("cmdThaiMap", r));
    fp->addWidget(panel_.lblPlace[size_t(r)]);
    fp->addWidget(panel_.cmdThaiMap[size_t(r)]);
    // The Thailand map's button stands beside the own place only while there is a
    // map window to open; its caption would otherwise call a world place Thai.
    if (!ToolWindows().IsRegistered(shell::windows::frmThaiLandMap)) panel_.cmdThaiMap[size_t(r)]->hide();
    fp->addWidget(panel_.places_->ToolbarAtlas[size_t(r)]);
    panel_.FramePlace[size_t(r)]->hide();
    panel_.places_->FollowOwnPlaceFrame(r, panel_.FramePlace[size_t(r)]);
    grid->addWidget(panel_.FramePlace[size_t(r)], base + 3, 0, 1, 4);
    connect(panel_.cboPlace[size_t(r)]->lineEdit(), &QLineEdit::textEdited, this, [this, r] { cboPlace_Change(r); });
    connect(panel_.cboPlace[size_t(r)], &QComboBox::activated, this, [this, r] { cboPlace_Click(r); });
}

// ---------------------------------------------------------------- handlers

void EntryPlaces::SelectPlace(int ring, int position) {
    QComboBox* combo = panel_.cboPlace.at(ring);
    if (!combo || position < 0 || position >= combo->count()) return;
    {
        QSignalBlocker block(combo);
        combo->setCurrentIndex(position);
    }
    cboPlace_Click(ring);
}

bool EntryPlaces::cboPlace_KeyPress(int ring, QChar ch) {
    if (!panel_.cboPlace.at(ring)) return false;
    const ushort code = ch.unicode();
    if (ring == 1 && code == 2) {
        state_.ChartPlaceLatitude[1] = state_.ChartPlaceLatitude[0];
        state_.ChartPlaceLongitude[1] = state_.ChartPlaceLongitude[0];
        state_.ChartTimeZone[1] = state_.ChartTimeZone[0];
        SelectPlace(1, panel_.cboPlace[0]->currentIndex());
        return false;
    }
    if (code == 26) {
        // The atlas opens on the place the combo shows. The ring's own place stays as
        // it was kept, whatever the combo shows: choosing it again from the list
        // brings back its coordinates, never the default place under its name.
        view_.PlaceTargetRing = ring;   // the atlas window takes the place from here
        if (panel_.host_) panel_.host_->OpenPlaceWindow(ring, true);
        return false;
    }
    if (IsLatinLetter(ch)) {
        SetKeyboardLayout(0);
        VelmarMessage(&panel_, QMessageBox::NoIcon,
                      QStringLiteral("แป้นพิมพ์เป็นภาษาอังกฤษ จึงได้เปลี่ยนเป็นไทยให้แล้ว \r\nกรุณาพิมพ์ใหม่อีกครั้ง"));
        panel_.PlaceTypedPrefix.clear();
        panel_.PlaceLastKey.clear();
        panel_.cboPlace[size_t(ring)]->setFocus();
        return false;
    }
    if (code == 13) {
        if (ring == 1)
            panel_.focusNextChild();
        else
            panel_.entryDates_->DTPicker_Click(1);
        return false;
    }
    if (code == 8 || code == 32) {
        panel_.PlaceTypedPrefix.clear();
        panel_.PlaceLastKey.clear();
        return true;
    }
    // Digits and signs begin no place's name: the box takes none, of either script.
    if (code <= 64 || engine::IsDigit(ch)) return false;
    panel_.PlaceLastKey = QString(ch);
    panel_.PlaceTypedPrefix += ch;
    return true;
}

void EntryPlaces::cboPlace_Change(int ring) {
    QComboBox* combo = panel_.cboPlace.at(ring);
    if (!combo) return;
    if (!panel_.PlaceTypedPrefix.isEmpty()) {
        const int best = shell::FirstPlaceRowWithPrefix(view_.PlaceTable, panel_.PlaceTypedPrefix);
        if (best < 0) {
            panel_.PlaceTypedPrefix = panel_.PlaceLastKey;
        } else {
            QSignalBlocker block(combo);
            combo->setCurrentIndex(best - 1);
        }
    }
    combo->lineEdit()->setSelection(int(panel_.PlaceTypedPrefix.size()), int(combo->currentText().size()));
    cboPlace_Click(ring);
    view_.PatternViewsStale = true;
}

void EntryPlaces::cboPlace_Click(int ring) {
    if (!panel_.cboPlace.at(ring)) return;
    const int p = panel_.cboPlace[size_t(ring)]->currentIndex();
    if (p == shell::kOtherPlacePosition) {
        panel_.FramePlace[size_t(ring)]->show();
        if (panel_.lblPlace[size_t(ring)]->text().isEmpty()) return;
        showOwnPlaceName(ring);
        panel_.RedrawFromRing(ring);
        return;
    }
    // The own place stays kept for the list's entry, but its row under the combo
    // would name a place the ring no longer stands on.
    panel_.FramePlace[size_t(ring)]->hide();
    if (view_.RecomputeOnChange) panel_.RedrawFromRing(ring);
    panel_.enableTool(5);
}

void EntryPlaces::cboPlace_GotFocus(int) {
    SetKeyboardLayout(0);
    panel_.PlaceTypedPrefix.clear();
    panel_.PlaceLastKey.clear();
}

void EntryPlaces::cboPlace_LostFocus(int ring) {
    if (!panel_.cboPlace.at(ring)) return;
    SelectPlace(ring, panel_.FindPlaceId(ring) - 1);
    panel_.PreviousChart.Place[size_t(ring)] = panel_.cboPlace[size_t(ring)]->currentIndex() + 1;
}

void EntryPlaces::cboPlace_KeyUp(int ring, int key) {
    if (!panel_.cboPlace.at(ring)) return;
    if (key == 38 || key == 40) cboPlace_Click(ring);
}

void EntryPlaces::showOwnPlaceName(int ring) {
    // The combo names the place itself: its list entry "พิกัดประเทศไทย" would call a
    // place of the world atlas Thai.
    QComboBox* combo = panel_.cboPlace.at(ring);
    const QString name = panel_.lblPlace[size_t(ring)]->text();
    if (!combo || name.trimmed().isEmpty() || combo->currentIndex() != shell::kOtherPlacePosition) return;
    QSignalBlocker block(combo);
    combo->setEditText(name);
}

void EntryPlaces::lblPlace_Change(int ring) {
    if (!panel_.lblPlace.at(ring)) return;
    // A new place under a solar-return chart recomputes that chart for the new
    // place like any other place change.
    panel_.RedrawFromRing(ring);
}

// ---------------------------------------------------------------- events

bool EntryPlaces::eventFilter(QObject* watched, QEvent* event) {
    if (!panel_.built_) return QObject::eventFilter(watched, event);
    for (int r = 0; r < 2; ++r) {
        QComboBox* combo = panel_.cboPlace[size_t(r)];
        if (watched != combo && watched != combo->lineEdit()) continue;
        // The line edit of an editable combo hands its focus to the combo, and the combo
        // passes keys and focus on to it without the filters seeing them: what the
        // keyboard does arrives here as the combo's own events.
        if (event->type() == QEvent::FocusIn) cboPlace_GotFocus(r);
        if (event->type() == QEvent::FocusOut &&
            static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
            cboPlace_LostFocus(r);
        if (event->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(event);
            if (k->key() == Qt::Key_Up || k->key() == Qt::Key_Down) {
                const int to = combo->currentIndex() + (k->key() == Qt::Key_Up ? -1 : 1);
                if (to >= 0 && to < combo->count()) {
                    QSignalBlocker block(combo);
                    combo->setCurrentIndex(to);
                }
                return true;
            }
            // Tab moves on to the next control; it is no character of the combo's.
            QChar ch;
            if (!OldKeyChar(*k, ch)) return false;
            return !cboPlace_KeyPress(r, ch);
        }
        if (event->type() == QEvent::KeyRelease) {
            auto* k = static_cast<QKeyEvent*>(event);
            cboPlace_KeyUp(r, OldKeyCode(k->key()));
        }
        return false;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace shellui
