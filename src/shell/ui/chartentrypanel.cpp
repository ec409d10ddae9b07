#include "shell/ui/chartentrypanel.h"
#include "shell/ui/controlarray.h"

#include "engine/calendar.h"
#include "engine/chartring.h"
#include "engine/directions.h"
#include "engine/texts.h"
#include "engine/timetext.h"
#include "engine/datesearch.h"
#include "engine/nametables.h"
#include "platform/clock.h"
#include "shell/arcbox.h"
#include "shell/chartdate.h"
#include "shell/chartheadings.h"
#include "shell/placelookup.h"
#include "shell/registry.h"
#include "shell/ringcaptions.h"
#include "shell/session.h"
#include "shell/startup.h"
#include "shell/ui/dtpicker.h"
#include "shell/ui/entryarc.h"
#include "shell/ui/entrydates.h"
#include "shell/ui/entryheadings.h"
#include "shell/ui/entryplaces.h"
#include "shell/ui/placetoolbars.h"
#include "shell/ui/steppingcontrols.h"
#include "store/lookups.h"
#include "store/records.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QTimer>

#include <algorithm>

namespace shellui {

namespace {
const QString kThaiCoordinates = QStringLiteral("พิกัดประเทศไทย");
const QString kTransitTitle = QStringLiteral("ดวงจร");
}  // namespace

ChartEntryPanel::ChartEntryPanel(shell::ChartSession& session, QWidget* parent)
    : QWidget(parent), session_(session), state_(session.state()), view_(session.view()) {
    setObjectName(QStringLiteral("panelEntry"));
    stepping_ = new SteppingControls(*this, state_, view_);
    places_ = new PlaceToolbars(*this);
    entryArc_ = new EntryArc(*this, state_, view_);
    entryHeadings_ = new EntryHeadings(*this, state_, view_);
    entryPlaces_ = new EntryPlaces(*this, state_, view_);
    entryDates_ = new EntryDates(*this, state_, view_);
    build();
    // The panel's own computation shows its results in the controls as it is
    // announced, before the picture that follows the session lays the ring out.
    connect(&session_, &shell::ChartSession::ringRecomputed, this, [this] {
        if (!computing_ || pulled_) return;
        pulled_ = true;
        pullView();
    });
}

// ---------------------------------------------------------------- layout

void ChartEntryPanel::build() {
    QWidget* panel = this;
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);

    entryHeadings_->BuildPersonFields(grid);

    for (int r = 0; r < 2; ++r) {
        // Each ring: heading over its step labels, date, place, hand-typed place,
        // typed date, data.
        const int base = 2 + r * 6;
        entryHeadings_->BuildRingHeading(grid, r, base);
        entryDates_->BuildRingDate(grid, r, base);
        entryPlaces_->BuildRingPlace(grid, r, base);
        entryDates_->BuildTypedFrame(grid, r, base);
        entryHeadings_->PlaceDataRow(grid, r, base);
    }
    entryDates_->BindBoxes();

    SliderDay = new QSlider(Qt::Horizontal, panel);
    SliderDay->setObjectName(QStringLiteral("SliderDay"));
    // Its own background: a day step moves the handle without repainting the panel
    // under it.
    SliderDay->setAutoFillBackground(true);
    SliderDay->setRange(0, 36525);
    grid->addWidget(SliderDay, 15, 0, 1, 4);
    lblArc = new QLabel(QStringLiteral("0"), panel);
    lblArc->setObjectName(QStringLiteral("lblArc"));
    grid->addWidget(lblArc, 16, 0);
    entryArc_->Build();
    grid->addWidget(txtNoteView, 16, 1, 1, 3);
    stepping_->PlaceBottomRows(grid, 18, lblSolarArc, FrameArc);
    stepping_->BindSlider();
    entryHeadings_->showGender();
    // The texts the panel shows (headings, the arc) are cut to the panel rather than
    // widening it (the data labels wrap a long place onto further lines), and the panel
    // keeps the width its boxes need: nothing it shows moves the picture beside it.
    for (QLabel* label : {lblShow[0], lblShow[1], lblShowData[0], lblShowData[1], lblPersession[2], lblPersession[3], lblArc}) {
        QSizePolicy policy = label->sizePolicy();
        policy.setHorizontalPolicy(QSizePolicy::Ignored);
        label->setSizePolicy(policy);
    }
    lblArc->setMinimumWidth(lblPersession[6]->sizeHint().width());
    // The text boxes fill the cells the pickers, year labels and time boxes make.
    for (QLineEdit* box : {txtName, txtNoteView, txtShowDate[0], txtShowDate[1], txtDate[0], txtDate[1]}) {
        QSizePolicy policy = box->sizePolicy();
        policy.setHorizontalPolicy(QSizePolicy::Ignored);
        box->setSizePolicy(policy);
    }
    // The columns: the captions, the rest of the picker, the year and the time. The
    // panel is as wide as a picker, a year and a time box side by side.
    const int spacing = grid->horizontalSpacing();
    const int pickerWidth = dtPicker[0]->minimumWidth();
    const int captionWidth = std::max(lblPersession[6]->sizeHint().width(), lblArc->minimumWidth()) + spacing;
    const int yearWidth = lblKorSor[0]->minimumWidth();
    const int timeWidth = txtTime[0]->width();
    grid->setColumnMinimumWidth(0, captionWidth);
    grid->setColumnMinimumWidth(1, pickerWidth - captionWidth - spacing);
    grid->setColumnMinimumWidth(2, yearWidth);
    grid->setColumnMinimumWidth(3, timeWidth);
    grid->setColumnStretch(1, 1);
    panel->setFixedWidth(std::max(pickerWidth + yearWidth + timeWidth + 2 * spacing, panel->minimumSizeHint().width()));
    built_ = true;
}

// ---------------------------------------------------------------- view binding

void ChartEntryPanel::pushView() {
    for (int r = 0; r < 2; ++r) {
        view_.DTPicker[size_t(r)] = dtPicker[size_t(r)]->serial();
        view_.cboPlace[size_t(r)] = cboPlace[size_t(r)]->currentIndex();
        view_.cboPlaceText[size_t(r)] = cboPlace[size_t(r)]->currentText();
        view_.lblShow[size_t(r)] = lblShow[size_t(r)]->text();
    }
    for (int i = 0; i < 4; ++i) {
        view_.txtTime[size_t(i)] = txtTime[size_t(i)]->text();
        view_.txtDate[size_t(i)] = txtDate[size_t(i)]->text();
    }
    view_.txtName = txtName->text();
    view_.txtNoteView = txtNoteView->text();
}

void ChartEntryPanel::pullView() {
    bool dayMoved = false;
    for (int r = 0; r < 2; ++r) {
        // The computation moves a picker on its own only for a bare hour 24, midnight
        // of the next day: the year, the long date and the slider follow it here.
        if (view_.DTPicker[size_t(r)] != dtPicker[size_t(r)]->serial() &&
            dtPicker[size_t(r)]->setSerial(view_.DTPicker[size_t(r)])) {
            lblKorSor[size_t(r)]->setText(QString::number(pickerDate(r).year()));
            ShowChartDate(r);
            dayMoved = true;
        }
        if (view_.cboPlace[size_t(r)] != cboPlace[size_t(r)]->currentIndex() && view_.cboPlace[size_t(r)] >= 0 &&
            view_.cboPlace[size_t(r)] < cboPlace[size_t(r)]->count()) {
            QSignalBlocker block(cboPlace[size_t(r)]);
            cboPlace[size_t(r)]->setCurrentIndex(view_.cboPlace[size_t(r)]);
        }
        lblShow[size_t(r)]->setText(view_.lblShow[size_t(r)]);
        lblShowData[size_t(r)]->setText(view_.lblShowData[size_t(r)]);
        lblPersession[size_t(r)]->setText(view_.lblPersession[size_t(r)]);
        lblPersession[size_t(r)]->setVisible(view_.lblPersessionVisible[size_t(r)]);
        // A place that needs another line (or gives one back) has it.
        entryHeadings_->fitDataRow(r);
    }
    lblSolarArc->setText(view_.lblSolarArc);
    if (lblSolarArc->toolTip() != view_.lblSolarArc) lblSolarArc->setToolTip(view_.lblSolarArc);
    for (int i = 0; i < 4; ++i) {
        if (txtTime[size_t(i)]->text() != view_.txtTime[size_t(i)]) txtTime[size_t(i)]->setText(view_.txtTime[size_t(i)]);
        if (i >= 2 && txtDate[size_t(i)]->text() != view_.txtDate[size_t(i)]) txtDate[size_t(i)]->setText(view_.txtDate[size_t(i)]);
    }
    if (dayMoved && !view_.TypedDateMode) {
        const int days = int(pickerDate(0).daysTo(pickerDate(1)));
        if (days >= SliderDay->minimum() && days <= SliderDay->maximum()) {
            QSignalBlocker block(SliderDay);
            SliderDay->setValue(days);
        }
        stepping_->ShowAgeLine();
    }
}

QDate ChartEntryPanel::pickerDate(int ring) const { return dtPicker[size_t(ring)]->value(); }

void ChartEntryPanel::redraw(int ring) {
    // The picture that follows the rings may blank, skip or queue the ring; a ring it
    // lets through is computed here and laid out on the session's announcement.
    if (!follower_ || follower_->BeginRing(ring)) {
        Recompute(ring);
        if (follower_) follower_->EndRing(ring);
    }
    // Every new moment of a chart ring ends in its redraw, whatever moved it (a date,
    // a time stepped over midnight, a return, "now"): the age line follows it here.
    if (ring == 0 || ring == 1) stepping_->ShowAgeLine();
}

void ChartEntryPanel::enableTool(int button) {
    if (host_) host_->EnableToolButton(button);
}

void ChartEntryPanel::Detach() {
    built_ = false;
    host_ = nullptr;
    follower_ = nullptr;
    for (int i = 0; i < 3; ++i) stepping_->Timer1[size_t(i)]->stop();
}

void ChartEntryPanel::Recompute(int ring) {
    if (!built_) return;
    pushView();
    computing_ = true;
    pulled_ = false;
    session_.computeRing(ring);
    computing_ = false;
    if (!pulled_) pullView();
    if (host_) host_->RingRecomputed(ring);
}

void ChartEntryPanel::RedrawFromRing(int ring) {
    if (!dtPicker.at(ring)) return;
    // A radix change moves the angles that the directed ring is built on (a new
    // birth place moves MC and AS), so the directed ring follows the radix too.
    view_.HoldHitList = view_.LaterRingFollows = true;
    redraw(ring);
    view_.HoldHitList = view_.LaterRingFollows = false;
    redraw(2);
    emit dateTimeEdited(ring);
}

void ChartEntryPanel::RingWithDirected(int ring) {
    view_.HoldHitList = view_.LaterRingFollows = true;
    redraw(ring);
    view_.HoldHitList = view_.LaterRingFollows = false;
    redraw(2);
}

// ---------------------------------------------------------------- date entry

bool ChartEntryPanel::setSliderDays(int days, bool anySign) {
    if (!anySign && days < 0) return true;
    if (days < 0) return false;
    // A century counts 36525 days, a hundred years of life may count 36524: the
    // range gives way rather than stopping the change handling.
    if (days < SliderDay->minimum()) {
        QSignalBlocker block(SliderDay);
        SliderDay->setMinimum(days);
    }
    // The range follows the age before the change; a longer span widens it here
    // rather than stopping the change handling half-way.
    if (days > SliderDay->maximum()) {
        QSignalBlocker block(SliderDay);
        SliderDay->setMaximum(days);
    }
    if (SliderDay->value() == days) return true;
    {
        QSignalBlocker block(SliderDay);
        SliderDay->setValue(days);
    }
    // A new value set from code runs the slider's own change handling (the age).
    stepping_->SliderDay_Change();
    return true;
}

void ChartEntryPanel::DTPicker_Change(int ring) {
    if (!dtPicker.at(ring)) return;
    if (view_.TypedDateMode) {
        typedDateRedraw(ring);
        // The old-year rule belongs to the next picker date set from a text; a
        // typed-frame redraw consumes it as the picker's handling would.
        view_.DateFromText = false;
        return;
    }
    if (view_.RecomputeOnChange) SetSliderRange();
    txtDate[size_t(ring)]->setText(shell::PlainDateText(pickerDate(ring)));
    if (view_.DateFromText) {
        QDate d = pickerDate(ring);
        if (shell::ApplyOldYearInput(d) && dtPicker[size_t(ring)]->setValue(d))
            txtDate[size_t(ring)]->setText(shell::TypedDateText(d));
    }
    const int days = int(pickerDate(0).daysTo(pickerDate(1)));
    if (!setSliderDays(days, false)) return;
    if (view_.RecomputeOnChange) RingWithDirected(ring);
    afterRingRedraw(ring, true);
    // The slider's own handling refreshes the age only when its value moves: a
    // transit set before the birth leaves it still, and the age with it.
    stepping_->ShowAgeLine();
    view_.DateFromText = false;

    const int arcDegrees = std::abs(state_.ChartPositions[2][0] / 3600);
    const int yearGap = std::abs(pickerDate(0).year() - pickerDate(1).year());
    if (view_.RecomputeOnChange && (arcDegrees == 95 || arcDegrees == 193 || std::abs(arcDegrees - yearGap) > 20))
        secondPass(ring);
    if (lblShow[1]->text().isEmpty() && pickerDate(0) != pickerDate(1)) lblShow[1]->setText(kTransitTitle);
    if (view_.RecomputeOnChange) emit dateTimeEdited(ring);
}

// The directed arc is recomputed from a chart that may have lagged one step
// behind; this pass repeats the handling once the arc is known.
void ChartEntryPanel::secondPass(int ring) {
    if (view_.TypedDateMode) {
        typedDateRedraw(ring);
        return;
    }
    txtDate[size_t(ring)]->setText(shell::PlainDateText(pickerDate(ring)));
    if (!setSliderDays(int(pickerDate(0).daysTo(pickerDate(1))), true)) return;
    if (view_.RecomputeOnChange) redraw(ring);
    redraw(2);
    afterRingRedraw(ring, true);
}

void ChartEntryPanel::typedDateRedraw(int ring) {
    view_.RecomputeOnChange = true;
    redraw(ring);
    redraw(2);
    afterRingRedraw(ring, false);
    emit dateTimeEdited(ring);
}

// What every redraw of a changed date ends with: the pending full redraw, the
// copy-place button, the stale markers and, for the pickers, the year and long date.
void ChartEntryPanel::afterRingRedraw(int ring, bool pickerTexts) {
    if (FullRedrawPending && view_.RecomputeOnChange) {
        RingWithDirected(1);
        FullRedrawPending = false;
    }
    enableTool(5);
    view_.imgStarAnalysis = false;
    view_.PatternViewsStale = true;
    (void)pickerTexts;
    ShowChartDate(ring);
}

// Every day a picker takes is shown here: the long date and the date box over it, in
// the form the box opens with (it reads back to the same day), so that no box shows an
// older day than its picker. A box being typed into keeps the user's text.
//
// In typed-date mode the ring is computed from its typed frame: the picker row follows
// the chart's typed moment. The picker takes the day when it can hold it; a day it cannot
// hold (before 1601, or a Julian-calendar date) is shown as the frame reads it, day,
// month and Buddhist-era year as written, so the row never shows another day than
// the chart. The year label beside it is the chart's Christian-era year, and the time
// box the ring's own clock time: the row shows the moment the rows close on.
void ChartEntryPanel::ShowChartDate(int ring) {
    QLineEdit* shown = txtShowDate.at(ring);
    if (!shown) return;
    int year = pickerDate(ring).year();
    QString longDate = engine::LongThaiDate(pickerDate(ring));
    if (view_.TypedDateMode && (ring == 0 || ring == 1)) {
        const int y = state_.ChartYear[size_t(ring)], m = state_.ChartMonth[size_t(ring)],
                  d = state_.ChartDay[size_t(ring)];
        if (shell::IsPossibleDate(y, m, d)) {
            const QDate day(y, m, d);
            const bool held = shell::IsGregorianDate(y, m, d) && day.isValid() && day >= DTPicker::minimumDate() &&
                              day <= DTPicker::maximumDate();
            if (held && day != pickerDate(ring)) {
                const bool recompute = view_.RecomputeOnChange;
                view_.RecomputeOnChange = false;
                dtPicker[size_t(ring)]->setValue(day);
                view_.RecomputeOnChange = recompute;
            }
            year = y;
            longDate = held ? engine::LongThaiDate(day)
                            : QString::number(d) + u' ' + engine::Names().ThaiMonthNames[size_t(m)] + u' ' +
                                  QString::number(y + shell::kEraOffset);
        }
        showTypedTime(ring);
    }
    lblKorSor[size_t(ring)]->setText(engine::EraYearText(year));
    shown->setText(longDate);
    view_.txtShowDate[size_t(ring)] = shown->text();
    if (QLineEdit* box = txtDate.at(ring); box && !box->hasFocus()) box->setText(shell::TypedDateText(pickerDate(ring)));
    if (!view_.DateEntryFocused) shown->show();
}

// The picker row's time box in typed-date mode: the ring's clock time, the time its
// typed row shows (a box being typed into keeps the user's text).
void ChartEntryPanel::showTypedTime(int ring) {
    QLineEdit* box = txtTime.at(ring);
    const QLineEdit* typed = txtTime.at(ring + 2);
    if (!box || !typed || box->hasFocus()) return;
    int seconds = 0;
    bool nextDay = false;
    if (!engine::ReadTimeBoxText(typed->text(), false, seconds, nextDay)) return;
    const QString time = shell::TimeTextFromSeconds(seconds);
    if (box->text() != time) box->setText(time);
    acceptedTime_[size_t(ring)] = time;
}

bool ChartEntryPanel::SetDateToday(int ring, const QDateTime& now) {
    if (!dtPicker.at(ring)) return false;
    const shell::ZoneMoment present = shell::MomentInZone(now, state_.ChartTimeZone[size_t(ring)]);
    view_.RecomputeOnChange = false;
    const bool written = SetRingMoment(ring, present.date, present.time);
    view_.RecomputeOnChange = true;
    if (!written) return false;
    lblKorSor[size_t(ring)]->setText(QString::number(present.date.year()));
    ShowChartDate(ring);
    return true;
}

QDateTime ChartEntryPanel::PresentInstant() const { return platform::Now(); }

// ---------------------------------------------------------------- places

int ChartEntryPanel::FindPlaceId(int ring) const {
    const QComboBox* combo = cboPlace.at(ring);
    if (!combo) return shell::kOtherPlacePosition + 1;
    // The own place shows its own name, which is no name of the built-in list.
    if (combo->currentIndex() == shell::kOtherPlacePosition && combo->currentText() == lblPlace[size_t(ring)]->text())
        return shell::kOtherPlacePosition + 1;
    return shell::PlaceRowOfName(view_.PlaceTable, combo->currentText(), shell::kOtherPlacePosition + 1);
}

void ChartEntryPanel::SetPlaceLabel(int ring, const QString& name) {
    QLabel* label = lblPlace.at(ring);
    if (!label || label->text() == name) return;
    label->setText(name);
    entryPlaces_->showOwnPlaceName(ring);
    entryPlaces_->lblPlace_Change(ring);
}

void ChartEntryPanel::SetGender(int gender) {
    CurrentGender = gender >= 0 && gender <= 2 ? gender : 2;
    entryHeadings_->showGender();
}

bool ChartEntryPanel::CloseTypedRows() { return entryDates_->CloseTypedRows(); }

void ChartEntryPanel::ShowPickerYears() {
    for (int r = 0; r < 2; ++r) lblKorSor[size_t(r)]->setText(QString::number(pickerDate(r).year()));
}

void ChartEntryPanel::EnterSolarArc(const QString& arc) {
    txtSolarArc->setText(arc);
    if (arc.isEmpty()) return;
    entryArc_->txtSolarArc_Enter();
}

// ---------------------------------------------------------------- start-up

void ChartEntryPanel::LoadPlaceList() {
    std::vector<engine::PlaceRow> rows{engine::PlaceRow{}};
    for (const store::PlaceRow& p : store::ListPlaces()) {
        engine::PlaceRow row;
        row.Name = p.name;
        row.LatText = p.latText;
        row.LongText = p.longText;
        row.Latitude = p.latRound.toDouble();
        row.TimeZoneText = p.timeZone;
        row.Longitude = p.longRound.toDouble();
        rows.push_back(row);
    }
    view_.PlaceTable = rows;
    for (int r = 0; r < 2; ++r) {
        QSignalBlocker block(cboPlace[size_t(r)]);
        cboPlace[size_t(r)]->clear();
        for (size_t i = 1; i < rows.size(); ++i) cboPlace[size_t(r)]->addItem(rows[i].Name);
        cboPlace[size_t(r)]->addItem(kThaiCoordinates);
        if (cboPlace[size_t(r)]->count() > 1) cboPlace[size_t(r)]->setCurrentIndex(1);
    }
    cboSolarArc->clear();
    cboSolarArc->addItems(shell::SolarArcStepTexts());
}

void ChartEntryPanel::LoadDefaultPlace() {
    for (int r = 0; r < 2; ++r) {
        const QStringList parts =
            shell::RegGetString(shell::OptionKey, QStringLiteral("DefaultPlace_%1").arg(r)).split(u'|');
        int id = 0;
        // A missing value or a position the list does not have ends the procedure:
        // this ring and the next keep the places they stand at.
        if (!shell::SessionNumber(parts, 0, id) || id < 1 || id > cboPlace[size_t(r)]->count()) return;
        entryPlaces_->SelectPlace(r, id - 1);
        if (cboPlace[size_t(r)]->currentIndex() == shell::kOtherPlacePosition) {
            for (int f = 0; f < 9 && f + 1 < parts.size(); ++f)
                state_.ChartPlaceFields[size_t(r)][size_t(f)] = parts[f + 1];
            SetPlaceLabel(r, state_.ChartPlaceFields[size_t(r)][0]);
        }
    }
}

void ChartEntryPanel::FillCategoryCombos() {
    const store::CategoryLists lists = store::FillCategoryCombos();
    QSignalBlocker block(cboCategory);
    cboCategory->clear();
    cboCategory->addItems(lists.categoryItems);
    CategoryIds.assign(lists.categoryIds.begin(), lists.categoryIds.end());
    if (cboCategory->count() > 0) cboCategory->setCurrentIndex(0);
    if (host_) host_->CategoriesRefilled();
}

// ---------------------------------------------------------------- chart entry commands

QDate ChartEntryPanel::RingDate(int ring) const {
    const DTPicker* picker = dtPicker.at(ring);
    return picker ? picker->value() : QDate();
}

QString ChartEntryPanel::RingTime(int ring) const {
    const QLineEdit* box = ring <= 1 ? txtTime.at(ring) : nullptr;   // 2, 3: the typed frames
    return box ? box->text() : QString();
}

bool ChartEntryPanel::SetRingMoment(int ring, const QDate& date, const QString& time) {
    return entryDates_->WriteMoment(ring, date, time);
}

void ChartEntryPanel::RingDateChanged(int ring) { DTPicker_Change(ring); }

bool ChartEntryPanel::SelectRingPlace(int ring, int position) {
    const QComboBox* combo = cboPlace.at(ring);
    if (!combo || position < 0 || position >= combo->count()) return false;
    entryPlaces_->SelectPlace(ring, position);
    return true;
}

bool ChartEntryPanel::SetRingPlace(int ring, int position, const std::array<QString, engine::kPlaceFieldCount>& fields) {
    QComboBox* combo = cboPlace.at(ring);
    if (!combo || position < 0 || position >= combo->count()) return false;
    {
        QSignalBlocker block(combo);
        combo->setCurrentIndex(position);
    }
    if (position == shell::kOtherPlacePosition) {
        for (size_t f = 0; f < fields.size(); ++f) state_.ChartPlaceFields[size_t(ring)][f] = fields[f];
        lblPlace[size_t(ring)]->setText(fields[engine::LocationName]);
        FramePlace[size_t(ring)]->show();
        entryPlaces_->showOwnPlaceName(ring);
    } else {
        FramePlace[size_t(ring)]->hide();
    }
    return true;
}

bool ChartEntryPanel::TakeRingPlace(int ring, const std::array<QString, engine::kPlaceFieldCount>& fields,
                                    const QString& placeLabel) {
    if (!SetRingPlace(ring, shell::kOtherPlacePosition, fields)) return false;
    // The label carries the place window's text; the combo names the place by it.
    lblPlace[size_t(ring)]->setText(placeLabel);
    entryPlaces_->showOwnPlaceName(ring);
    RedrawFromRing(ring);
    return true;
}

QString ChartEntryPanel::RingCaption(int ring) const {
    const QLabel* heading = lblShow.at(ring);
    return heading ? heading->text() : QString();
}

void ChartEntryPanel::SetRingCaption(int ring, const QString& caption) {
    if (QLabel* heading = lblShow.at(ring)) heading->setText(caption);
}

void ChartEntryPanel::SetChartName(const QString& name) { txtName->setText(name); }

QString ChartEntryPanel::RingCaptionData(int ring) const {
    return ring == 0 || ring == 1 ? lblShowData[size_t(ring)]->text() : QString();
}

QString ChartEntryPanel::ChartName() const { return txtName ? txtName->text() : QString(); }

QString ChartEntryPanel::PersonIdText() const { return txtPersonID ? txtPersonID->text() : QString(); }

QString ChartEntryPanel::EventIdText() const { return txtJornID ? txtJornID->text() : QString(); }

int ChartEntryPanel::ArcCentury() const { return lblArc ? lblArc->text().toInt() : 0; }

int ChartEntryPanel::RingPlacePosition(int ring) const {
    return ring == 0 || ring == 1 ? cboPlace[size_t(ring)]->currentIndex() : -1;
}

void ChartEntryPanel::RedrawRing(int ring) { redraw(ring); }

void ChartEntryPanel::RecomputeDirected() { Recompute(2); }

void ChartEntryPanel::SetSliderRange() { stepping_->SetSliderRange(); }

void ChartEntryPanel::SetSliderDays(int days) {
    // In typed-date mode the slider counts the days between the rings' typed moments,
    // whatever the pickers' days the caller counted.
    if (view_.TypedDateMode) {
        stepping_->FollowTypedSlider();
        return;
    }
    setSliderDays(days, false);
}

void ChartEntryPanel::SelectDirection(int index) {
    // The menu item's click redraws rings 1 and 2 through the window's redraw.
    const engine::DirectionChoice choice = engine::SelectDirection(state_, view_, index);
    if (!choice.selected) return;
    shell::ShowDirectionMenuCaptions(view_, index);
    for (const engine::RingRedraw& r : choice.redraws) {
        view_.HoldHitList = r.holdHitList;
        redraw(r.ring);
    }
    if (engine::DirectedMirrorsWanted(view_)) emit directedMirrorsWanted();
}

void ChartEntryPanel::RefillCategories() { FillCategoryCombos(); }

bool ChartEntryPanel::SetTypedRingMoment(int ring, const QString& date, const QString& time, bool apply) {
    return entryDates_->WriteTypedMoment(ring, date, time, apply);
}

void ChartEntryPanel::FocusControl(const QString& objectName) {
    if (QWidget* control = window()->findChild<QWidget*>(objectName)) control->setFocus();
}

void ChartEntryPanel::FreezeCaptionSizes() {
    const auto freeze = [](QLabel* label) {
        if (label && label->width() > 0 && label->height() > 0) label->setFixedSize(label->size());
    };
    for (int r = 0; r < 2; ++r) {
        for (QLabel* heading : {lblShow[size_t(r)], lblShowData[size_t(r)]}) freeze(heading);
        entryHeadings_->fitDataRow(r);
    }
    freeze(lblSolarArc);
    freeze(stepping_->lblAge);
}

}  // namespace shellui
