/*
 * Builds the four two-button toolbars beside the panel's place controls and carries out their
 * clicks. Each click enters through ToolbarAtlas_ButtonClick, which picks the action from the
 * toolbar index, the button and the typed-date mode; the order of its tests matters. The actions
 * work directly on the panel's controls and on its shared view and state, holding
 * RecomputeOnChange off while they change several controls in a row. Apart from the clicks, an
 * event filter on the own-place frames keeps the closing button enabled only while its frame is
 * open.
 */
#include "shell/ui/placetoolbars.h"

#include "engine/nametables.h"
#include "engine/timetext.h"
#include "shell/ui/chartentrypanel.h"
#include "shell/ui/dtpicker.h"
#include "shell/ui/entryplaces.h"
#include "shell/ui/frmatlas.h"
#include "shell/ui/frmrelocation.h"
#include "shell/ui/steppingcontrols.h"
#include "shell/ui/toolwindow.h"
#include "shell/ui/windowhelpers.h"
#include "shell/windownames.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QToolBar>
#include <QToolButton>

namespace shellui {

namespace {
// Compared with the heading in lblShow[1]: this one must match the whole text, while the
// solar-return mark below may stand anywhere in it.
const QString kTransitTitle = QStringLiteral("ดวงจร");
const QString kRadixTitle = QStringLiteral("ดวงกำเนิด");
const QString kSolarReturnMark = QStringLiteral("ทินวรรษ");
constexpr int kBangkokPosition = 1;   // the built-in list's Bangkok

// UTF-16 literals keep the table constexpr; the constructor makes the QStrings. Rows go by toolbar
// index, columns by button number less one.
struct ButtonText {
    const char16_t* caption;
    const char16_t* tip;
};
// Button 1 and 2 of each toolbar.
constexpr ButtonText kButtons[4][2] = {
    {{u"A", u"Velmar Atlas : Radix"}, {u"x", u"กลับไปใช้รายชื่อจังหวัด"}},
    {{u"A", u"Velmar Atlas : Transit"}, {u"x", u"กลับไปใช้รายชื่อจังหวัด"}},
    {{u"A", u"Velmar Atlas : Radix"}, {u"R", u"ใช้ดวงจรเป็นดวงกำเนิด"}},
    {{u"A", u"Velmar Atlas : Transit"}, {u"0", u"ดวงจรกลับไปที่เวลาเกิด"}},
};
}  // namespace

// The panel is the Qt parent of this object and of the bars, so it deletes them all.
PlaceToolbars::PlaceToolbars(ChartEntryPanel& panel) : QObject(&panel), panel_(panel) {
    for (int i = 0; i < 4; ++i) {
        // The panel lays (0), (1) into the own-place frames, (2), (3) beside the place combos.
        auto* bar = new QToolBar(&panel);
        bar->setObjectName(Indexed("ToolbarAtlas", i));
        bar->setMovable(false);
        bar->setContentsMargins(0, 0, 0, 0);
        bar->setStyleSheet(QStringLiteral("QToolBar { padding: 0px; spacing: 1px; } QToolButton { padding: 0px 2px; }"));
        for (int b = 1; b <= 2; ++b) {
            const ButtonText& t = kButtons[i][b - 1];
            QAction* a = bar->addAction(QString::fromUtf16(t.caption));
            // refreshCloseButton finds the button again by this name, so both places must build it
            // alike. The Latin-1 temporary lives until the call ends, which keeps its constData
            // pointer valid.
            a->setObjectName(Indexed(Indexed("ToolbarAtlas", i).toLatin1().constData(), b));
            a->setToolTip(QString::fromUtf16(t.tip));
            connect(a, &QAction::triggered, this, [this, i, b] { ToolbarAtlas_ButtonClick(i, b); });
            if (QWidget* button = bar->widgetForAction(a))
                button->setFixedWidth(button->fontMetrics().horizontalAdvance(a->text()) + 6);
        }
        // As low as a line of text and as narrow as its letters: the panel keeps its size.
        bar->setFixedHeight(bar->fontMetrics().height() + 2);
        // Measured after both buttons have their fixed widths, since the size hint depends on
        // them.
        bar->setFixedWidth(bar->sizeHint().width());
        ToolbarAtlas[size_t(i)] = bar;
    }
}

// The filter reports only later changes, so the button is set once here for the frame's present
// state.
void PlaceToolbars::FollowOwnPlaceFrame(int ring, QWidget* frame) {
    if (ring < 0 || ring > 1 || !frame) return;
    ownPlaceFrames_[size_t(ring)] = frame;
    frame->installEventFilter(this);
    refreshCloseButton(ring);
}

void PlaceToolbars::refreshCloseButton(int ring) {
    const QWidget* frame = ownPlaceFrames_[size_t(ring)];
    QToolBar* bar = ToolbarAtlas[size_t(ring)];
    if (!frame || !bar) return;
    // isHidden, not isVisible: a frame that is open inside a hidden parent still counts as open.
    if (auto* close = bar->findChild<QAction*>(Indexed(Indexed("ToolbarAtlas", ring).toLatin1().constData(), 2)))
        close->setEnabled(!frame->isHidden());
}

bool PlaceToolbars::eventFilter(QObject* watched, QEvent* event) {
    // These two events tell of the frame's own showing and hiding, even while its parent is
    // hidden. The frame still receives them, as the base filter returns false.
    if (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent)
        for (int ring = 0; ring < 2; ++ring)
            if (watched == ownPlaceFrames_[size_t(ring)]) refreshCloseButton(ring);
    return QObject::eventFilter(watched, event);
}

void PlaceToolbars::ToolbarAtlas_ButtonClick(int index, int button) {
    if (index < 0 || index > 3 || (button != 1 && button != 2)) return;
    SetKeyboardLayout(1);
    engine::ChartView& view = panel_.view_;
    // Must come before the tests below, or button 2 would start its usual action in typed-date
    // mode. Rows are numbered as the toolbars: a click on (2) copies row 3 into row 2, a click on
    // (3) row 2 into row 3.
    if (view.TypedDateMode && index >= 2 && button == 2) {
        // The other typed row's date and time into this one.
        const size_t to = size_t(index), from = index == 2 ? 3 : 2;
        panel_.txtDate[to]->setText(panel_.txtDate[from]->text());
        panel_.txtTime[to]->setText(panel_.txtTime[from]->text());
        return;
    }
    if (index == 2 && button == 2) {
        transitToRadix();
        return;
    }
    if (index >= 2 && button == 1) {
        panel_.entryPlaces_->cboPlace_KeyPress(index - 2, QChar(26));   // the combo's Ctrl+Z: the atlas for that ring
        if (index == 3) leaveSolarReturn();
        return;
    }
    if (index == 3 && button == 2) {
        panel_.Stepping().lblArc_DblClick();
        const QString name = panel_.txtName->text();
        if (!name.isEmpty()) panel_.txtNoteView->setText(name);
        return;
    }
    if (button == 1) {
        // Only toolbars 0 and 1 get this far, so the index is the ring itself.
        view.PlaceTargetRing = index;
        if (ChartEntryHost* host = panel_.host_) host->OpenPlaceWindow(index, true);
        return;
    }
    closeOwnPlace(index);
}

void PlaceToolbars::transitToRadix() {
    engine::ChartView& view = panel_.view_;
    engine::ChartState& state = panel_.state_;
    panel_.pushView();
    if (engine::IsSameMoment(view)) return;
    view.RecomputeOnChange = false;
    const QString transitTitle = panel_.lblShow[1]->text();
    // Read before the transit heading is cleared below. The plain transit heading turns into the
    // radix one; a different heading is carried over and also becomes the name.
    const QString title = transitTitle == kTransitTitle ? kRadixTitle : transitTitle;
    panel_.dtPicker[0]->setValue(panel_.pickerDate(1));
    panel_.txtTime[0]->setText(panel_.txtTime[1]->text());
    panel_.ShowChartDate(0);
    panel_.ShowPickerYears();
    const int place = panel_.cboPlace[1]->currentIndex();
    if (place == shell::kOtherPlacePosition) {
        panel_.SetRingPlace(0, place, state.ChartPlaceFields[1]);
        panel_.lblPlace[0]->setText(panel_.lblPlace[1]->text());
        panel_.entryPlaces_->showOwnPlaceName(0);
    } else {
        panel_.SetRingPlace(0, place, {});
        // After SetRingPlace, so that the radix ends with exactly the transit's coordinates and
        // time zone, whatever the list position gave.
        state.ChartPlaceLatitude[0] = state.ChartPlaceLatitude[1];
        state.ChartPlaceLongitude[0] = state.ChartPlaceLongitude[1];
        state.ChartTimeZone[0] = state.ChartTimeZone[1];
    }
    {
        // The slider goes back to 0 without its signals reaching a handler; the arc texts are
        // therefore reset by hand below.
        QSignalBlocker block(panel_.SliderDay);
        panel_.SliderDay->setMinimum(0);
        panel_.SliderDay->setValue(0);
    }
    panel_.lblArc->setText(QStringLiteral("0"));
    view.lblSolarArc.clear();
    panel_.lblSolarArc->clear();
    panel_.lblPersession[1]->clear();
    view.RecomputeOnChange = true;
    // The birth moment is new: all three rings, the hit list refreshed by the last.
    view.HoldHitList = true;
    panel_.redraw(0);
    panel_.redraw(1);
    view.HoldHitList = false;
    panel_.redraw(2);
    panel_.lblShow[1]->clear();
    panel_.lblShowData[1]->clear();
    panel_.lblShow[0]->setText(title);
    if (title != kRadixTitle) panel_.txtName->setText(title);
    for (size_t i = 3; i <= 6; ++i) view.imgStarUraT[i] = false;
}

void PlaceToolbars::closeOwnPlace(int ring) {
    engine::ChartView& view = panel_.view_;
    // Hiding a followed frame also greys this button, through eventFilter.
    panel_.FramePlace[size_t(ring)]->hide();
    const frmAtlas* atlas = ToolWindows().WindowAs<frmAtlas>(shell::windows::frmAtlas);
    const bool relocating = atlas && ToolWindows().IsOpen(shell::windows::frmAtlas) && atlas->relocation &&
                            atlas->relocation->AtlasRelocation;
    if (relocating) {
        // The clock of the ring whose place is given up goes back to Thai time (the
        // ring the atlas writes to may be the other one by now).
        panel_.pushView();
        // The conversion works on a copy, so the view's own PlaceTargetRing stays. If ring 0 is
        // closed while the atlas targets ring 1, only ring 0's date and time are taken from the
        // copy.
        engine::ChartView converted = view;
        converted.PlaceTargetRing = ring;
        engine::ConvertPlaceTime(panel_.state_, converted);
        // The former value is put back afterwards, so a caller that had recomputing off keeps it
        // off.
        const bool recompute = view.RecomputeOnChange;
        view.RecomputeOnChange = false;
        panel_.dtPicker[size_t(ring)]->setSerial(converted.DTPicker[size_t(ring)]);
        panel_.txtTime[size_t(ring)]->setText(converted.txtTime[size_t(ring)]);
        panel_.ShowChartDate(ring);
        panel_.ShowPickerYears();
        view.RecomputeOnChange = recompute;
    }
    // Comes after the conversion, which needs the state as it stood before the place changed.
    panel_.entryPlaces_->SelectPlace(ring, kBangkokPosition);
    if (ring == 1) leaveSolarReturn();
}

// Does nothing unless the transit heading carries the solar-return mark, so callers need not check
// first.
void PlaceToolbars::leaveSolarReturn() {
    if (!panel_.lblShow[1]->text().contains(kSolarReturnMark)) return;
    panel_.state_.ChartPositions[1][engine::SU] -= 100;
    if (panel_.host_) panel_.host_->MarkTransitMenu(1);
}

}  // namespace shellui
