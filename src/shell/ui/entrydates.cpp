#include "shell/ui/entrydates.h"

#include "engine/calendar.h"
#include "engine/datesearch.h"
#include "engine/digits.h"
#include "engine/texts.h"
#include "engine/timetext.h"
#include "shell/chartdate.h"
#include "shell/chartyears.h"
#include "shell/ui/chartentrypanel.h"
#include "shell/ui/chartentryhost.h"
#include "shell/ui/dtpicker.h"
#include "shell/ui/keycodes.h"
#include "shell/ui/steppingcontrols.h"
#include "shell/ui/windowhelpers.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace shellui {

namespace {
const QString kTransitTitle = QStringLiteral("ดวงจร");

// An impossible clock time typed into a time box.
constexpr const char* kBadTimeMessage =
    "เวลาไม่ถูกต้อง : ชั่วโมง 0-23 นาที 0-59 วินาที 0-59\r\nกรุณาพิมพ์ใหม่อีกครั้ง";
}  // namespace

EntryDates::EntryDates(ChartEntryPanel& panel, engine::ChartState& state, engine::ChartView& view)
    : QObject(&panel), panel_(panel), state_(state), view_(view) {
    setObjectName(QStringLiteral("EntryDates"));
}

// ---------------------------------------------------------------- layout

void EntryDates::BuildRingDate(QGridLayout* grid, int r, int base) {
    QWidget* panel = &panel_;
    auto* picker = new DTPicker(panel);
    picker->setObjectName(Indexed("DTPicker", r));
    // Its own background: a day step repaints the picker and its boxes, not the panel
    // under them.
    picker->setAutoFillBackground(true);
    // Room for the longest Thai month name with a day and a Buddhist year.
    picker->setMinimumWidth(picker->fontMetrics().horizontalAdvance(QStringLiteral("30 พฤศจิกายน 25699")) + 40);
    panel_.dtPicker[size_t(r)] = picker;
    panel_.txtShowDate[size_t(r)] = new QLineEdit(panel);
    panel_.txtShowDate[size_t(r)]->setObjectName(Indexed("txtShowDate", r));
    panel_.txtShowDate[size_t(r)]->setReadOnly(true);
    panel_.txtShowDate[size_t(r)]->installEventFilter(this);
    panel_.txtDate[size_t(r)] = new QLineEdit(panel);
    panel_.txtDate[size_t(r)]->setObjectName(Indexed("txtDate", r));
    panel_.txtDate[size_t(r)]->hide();
    // The three share one cell: the long date lies over the picker, the typed box over both.
    grid->addWidget(picker, base + 1, 0, 1, 2);
    grid->addWidget(panel_.txtShowDate[size_t(r)], base + 1, 0, 1, 2);
    grid->addWidget(panel_.txtDate[size_t(r)], base + 1, 0, 1, 2);
    panel_.lblKorSor[size_t(r)] = new QLabel(panel);
    panel_.lblKorSor[size_t(r)]->setObjectName(Indexed("lblKorSor", r));
    // Room for its longest text, the first chart year before the era ("32769 BC"),
    // so that no year it shows runs into the picker or the time box.
    {
        const QFontMetrics metrics = panel_.lblKorSor[size_t(r)]->fontMetrics();
        int longest = 0;
        for (int year : {shell::kFirstChartYear, shell::kLastChartYear})
            longest = std::max(longest, metrics.horizontalAdvance(engine::EraYearText(year)));
        const QMargins margins = panel_.lblKorSor[size_t(r)]->contentsMargins();
        panel_.lblKorSor[size_t(r)]->setMinimumWidth(longest + 2 * panel_.lblKorSor[size_t(r)]->margin() +
                                                     margins.left() + margins.right() + 2);
    }
    grid->addWidget(panel_.lblKorSor[size_t(r)], base + 1, 2);
    panel_.txtTime[size_t(r)] = new QLineEdit(panel);
    panel_.txtTime[size_t(r)]->setObjectName(Indexed("txtTime", r));
    // Room for a full time, no more: the panel keeps one width.
    panel_.txtTime[size_t(r)]->setFixedWidth(panel_.txtTime[size_t(r)]->fontMetrics().horizontalAdvance(QStringLiteral("00:00:00")) + 16);
    grid->addWidget(panel_.txtTime[size_t(r)], base + 1, 3);

    connect(picker, &DTPicker::Change, this, [this, r] { panel_.DTPicker_Change(r); });
    connect(picker, &DTPicker::Click, this, [this, r] {
        view_.RecomputeOnChange = false;   // the mouse press on a picker holds recomputation
        DTPicker_Click(r);
    });
    connect(picker, &DTPicker::KeyDown, this, [this, r](int, Qt::KeyboardModifiers) { DTPicker_KeyDown(r); });
    connect(picker, &DTPicker::KeyUp, this, [this, r](int key, Qt::KeyboardModifiers) {
        DTPicker_KeyUp(r, OldKeyCode(key));
    });
    connect(picker, &DTPicker::KeyPress, this, [this, r](QChar ch, bool* drop) {
        if (ch.unicode() == 26) {
            *drop = true;
            DTPicker_Click(r);
        }
    });
    connect(picker, &DTPicker::DropDown, this, [this, r] { DTPicker_DropDown(r); });
    connect(picker, &DTPicker::CloseUp, this, [this, r] { DTPicker_CloseUp(r); });
    connect(picker, &DTPicker::GotFocus, this, [this, r] { DTPicker_GotFocus(r); });
    connect(picker, &DTPicker::LostFocus, this, [this, r] { DTPicker_LostFocus(r); });
}

void EntryDates::BuildTypedFrame(QGridLayout* grid, int r, int base) {
    QWidget* panel = &panel_;
    const int t = r + 2;
    panel_.FramePlace[size_t(t)] = new QFrame(panel);
    panel_.FramePlace[size_t(t)]->setObjectName(Indexed("FramePlace", t));
    auto* ft = new QHBoxLayout(panel_.FramePlace[size_t(t)]);
    ft->setContentsMargins(0, 0, 0, 0);
    panel_.txtDate[size_t(t)] = new QLineEdit(panel_.FramePlace[size_t(t)]);
    panel_.txtDate[size_t(t)]->setObjectName(Indexed("txtDate", t));
    panel_.txtTime[size_t(t)] = new QLineEdit(panel_.FramePlace[size_t(t)]);
    panel_.txtTime[size_t(t)]->setObjectName(Indexed("txtTime", t));
    panel_.cmdThaiMap[size_t(t + 2)] = new QPushButton(QStringLiteral("OK"), panel_.FramePlace[size_t(t)]);
    panel_.cmdThaiMap[size_t(t + 2)]->setObjectName(Indexed("cmdThaiMap", t + 2));
    ft->addWidget(panel_.txtDate[size_t(t)]);
    ft->addWidget(panel_.txtTime[size_t(t)]);
    ft->addWidget(panel_.cmdThaiMap[size_t(t + 2)]);
    panel_.FramePlace[size_t(t)]->hide();
    grid->addWidget(panel_.FramePlace[size_t(t)], base + 4, 0, 1, 4);
}

void EntryDates::BindBoxes() {
    for (int i = 0; i < 6; ++i)
        connect(panel_.cmdThaiMap[size_t(i)], &QPushButton::clicked, this, [this, i] { cmdThaiMap_Click(i); });
    for (int i = 0; i < 4; ++i) {
        MarkDateBox(panel_.txtDate[size_t(i)], i < 2 ? DateBoxKind::PickerRow : DateBoxKind::TypedFrame);
        MarkTimeBox(panel_.txtTime[size_t(i)]);
        panel_.txtDate[size_t(i)]->installEventFilter(this);
        panel_.txtTime[size_t(i)]->installEventFilter(this);
        connect(panel_.txtTime[size_t(i)], &QLineEdit::textChanged, this, [this, i] { txtTime_Change(i); });
    }
}

// ---------------------------------------------------------------- moments from code

bool EntryDates::WriteMoment(int ring, const QDate& date, const QString& time) {
    if (!pickerRowHolds(ring, date, time)) return false;
    // In typed-date mode the ring is computed from the typed frame: it takes the
    // moment too, so whatever computes next (the change handling, the typed frame's
    // redraw, a place change, a search that starts from the typed date) computes this
    // moment and writes its texts. It takes it first: the picker row then shows the
    // ring's typed moment (ShowChartDate), which is this one, not the one the frame
    // held before.
    if (view_.TypedDateMode) typedFrameTakes(ring, date, time);
    return writePickerRow(ring, date, time);
}

// The picker holds the day and the time box reads the time (an empty time leaves the
// box as it is).
bool EntryDates::pickerRowHolds(int ring, const QDate& date, const QString& time) const {
    if (!panel_.dtPicker.at(ring) || !date.isValid() || date < DTPicker::minimumDate() ||
        date > DTPicker::maximumDate())
        return false;
    int seconds = 0;
    bool nextDay = false;
    return time.isEmpty() || engine::ReadTimeBoxText(time, true, seconds, nextDay);
}

// The picker, the time box (unless `time` is empty), the long date over the picker
// and its year: the picker row shows the moment whole.
bool EntryDates::writePickerRow(int ring, const QDate& date, const QString& time) {
    if (!pickerRowHolds(ring, date, time)) return false;
    DTPicker* picker = panel_.dtPicker.at(ring);
    const bool recompute = view_.RecomputeOnChange;
    view_.RecomputeOnChange = false;
    const bool written = picker->setValue(date);
    if (written && !time.isEmpty()) {
        panel_.txtTime[size_t(ring)]->setText(time);
        panel_.acceptedTime_[size_t(ring)] = time;
    }
    view_.RecomputeOnChange = recompute;
    if (!written) return false;
    panel_.lblKorSor[size_t(ring)]->setText(QString::number(date.year()));
    panel_.ShowChartDate(ring);
    return true;
}

// The typed frame of the ring as if the moment had been typed into it: the date
// read by the typed boxes' own parser (the chart's typed date fields follow), the
// time box when a time is given.
void EntryDates::typedFrameTakes(int ring, const QDate& date, const QString& time) {
    QLineEdit* dateBox = panel_.txtDate.at(ring + 2);
    QLineEdit* timeBox = panel_.txtTime.at(ring + 2);
    if (!dateBox || !timeBox) return;
    view_.txtDate[size_t(ring + 2)] = shell::PlainDateText(date);
    engine::ParseDateText(state_, view_, ring);
    dateBox->setText(view_.txtDate[size_t(ring + 2)]);
    if (time.isEmpty()) return;
    // The ring's clock fields read the time as the row's own reading does: the picker
    // row beside it shows the ring's time from them.
    view_.txtTime[size_t(ring + 2)] = time;
    engine::NormalizePlaceTimeText(state_, view_, ring);
    timeBox->setText(view_.txtTime[size_t(ring + 2)]);
    panel_.acceptedTime_[size_t(ring + 2)] = timeBox->text();
}

bool EntryDates::WriteTypedMoment(int ring, const QString& date, const QString& time, bool apply) {
    if (ring != 0 && ring != 1) return false;
    QLineEdit* dateBox = panel_.txtDate.at(ring + 2);
    QLineEdit* timeBox = panel_.txtTime.at(ring + 2);
    if (!dateBox || !timeBox) return false;
    // Closed rows open on the chart shown first: the other ring's row then holds
    // its own chart, not a day an earlier typed session left there.
    if (!view_.TypedDateMode) openTypedRows();
    if (!date.isEmpty()) dateBox->setText(date);
    timeBox->setText(time);
    // The picker row shows the same moment whenever the picker can hold its day (the
    // typed calendars are Gregorian from 1582 on; the picker starts in 1601), so the
    // date box never tells another moment than the ring, and the tools that start from
    // the picker start from the chart shown. Its time box follows a time alone, in
    // the box's own hh:mm:ss.
    int day = 0, month = 0, year = 0, seconds = 0;
    bool nextDay = false;
    QDate pickerDay = panel_.pickerDate(ring);
    if (!date.isEmpty())
        pickerDay = shell::SplitDateText(date, day, month, year) ? QDate(year - shell::kEraOffset, month, day) : QDate();
    if (pickerDay.isValid() && pickerDay <= DTPicker::maximumDate() &&
        engine::ReadTimeBoxText(time, true, seconds, nextDay) && !nextDay)
        writePickerRow(ring, pickerDay, shell::TimeTextFromSeconds(seconds));
    if (apply) cmdThaiMap_Click(ring + 4);
    return true;
}

// ---------------------------------------------------------------- handlers

void EntryDates::DTPicker_Click(int ring) {
    QLineEdit* box = ring <= 1 ? panel_.txtDate.at(ring) : nullptr;
    if (!box) return;
    panel_.txtShowDate[size_t(ring)]->hide();
    box->show();
    box->raise();
    box->setFocus();
    // In typed-date mode a ring on a day its picker cannot hold opens the box on its
    // typed row's day, marked Buddhist-era so that it reads back to that day; the
    // picker's own day is no moment of the ring.
    QString text = shell::TypedDateText(panel_.pickerDate(ring));
    if (view_.TypedDateMode) {
        const shell::TypedRowMoment shown = shell::TypedRowMomentOf(state_, ring, panel_.txtDate[size_t(ring + 2)]->text(),
                                                                    panel_.txtTime[size_t(ring + 2)]->text());
        if (shown.date != panel_.pickerDate(ring)) text = panel_.txtDate[size_t(ring + 2)]->text().trimmed() + u'B';
    }
    box->setText(text);
    box->setSelection(0, int(box->text().size()));
    if (!box->isVisible() && panel_.isVisible()) {
        box->hide();
        panel_.txtShowDate[size_t(ring)]->show();
    }
}

void EntryDates::DTPicker_KeyDown(int) { view_.RecomputeOnChange = false; }

void EntryDates::DTPicker_KeyUp(int ring, int key) {
    if (!panel_.dtPicker.at(ring)) return;
    if (key == 13) {
        // Enter only moves on; it recomputes nothing, but it must not leave the
        // recomputation held by its key press, or the next place change would
        // not reach the chart.
        panel_.txtTime[size_t(ring)]->setFocus();
        view_.RecomputeOnChange = true;
        return;
    }
    panel_.RedrawFromRing(ring);
    view_.RecomputeOnChange = true;
}

void EntryDates::DTPicker_DropDown(int ring) {
    if (!panel_.dtPicker.at(ring)) return;
    view_.RecomputeOnChange = false;
    panel_.dtPicker[size_t(ring)]->setFocus();
    panel_.txtDate[size_t(ring)]->hide();
}

void EntryDates::DTPicker_CloseUp(int ring) {
    if (!panel_.dtPicker.at(ring)) return;
    view_.RecomputeOnChange = true;
    panel_.RedrawFromRing(ring);
}

void EntryDates::DTPicker_GotFocus(int ring) {
    if (!panel_.dtPicker.at(ring)) return;
    panel_.txtShowDate[size_t(ring)]->hide();
    view_.DateEntryFocused = true;
}

void EntryDates::DTPicker_LostFocus(int ring) {
    if (!panel_.dtPicker.at(ring)) return;
    panel_.PreviousChart.Gender = panel_.CurrentGender;
    panel_.enableTool(4);
    panel_.txtShowDate[size_t(ring)]->show();
    panel_.txtShowDate[size_t(ring)]->raise();
    view_.DateEntryFocused = false;
}

void EntryDates::txtDate_GotFocus(int index) {
    QLineEdit* box = panel_.txtDate.at(index);
    if (!box) return;
    if (index >= 2) acceptedDate_[size_t(index - 2)] = box->text();
    SetKeyboardLayout(1);
    box->selectAll();
    view_.DateEntryFocused = true;
}

bool EntryDates::txtDate_KeyPress(int index, QChar& ch) {
    if (!panel_.txtDate.at(index)) return false;
    const bool typed = index >= 2;
    const shell::DateKeyResult k = shell::FilterDateKey(typed, ch);
    switch (k.action) {
    case shell::DateKey::CtrlZ:
        if (!typed) panel_.dtPicker[size_t(index)]->setFocus();
        return false;
    case shell::DateKey::Enter:
        if (!typed) {
            QLineEdit* box = panel_.txtDate[size_t(index)];
            const QDate today = shell::MomentInZone(panel_.PresentInstant(), state_.ChartTimeZone[size_t(index)]).date;
            box->setText(shell::CompleteDateOnEnter(box->text(), today));
            panel_.lblShow[1]->setText(kTransitTitle);
        }
        panel_.txtTime[size_t(index)]->setFocus();
        return false;
    case shell::DateKey::Drop:
        return false;
    case shell::DateKey::Accept:
        ch = k.ch;
        return true;
    }
    return false;
}

void EntryDates::txtDate_KeyUp(int index, int key, bool shift) {
    if (!panel_.txtDate.at(index)) return;
    if (index < 2) {
        view_.DateFromText = true;
        // Only the arrows step the date, and they give the hit list back before the
        // change handling; a released digit or letter must not leave it held, or no
        // later panel_.redraw would rebuild the hit list.
        if (key < 37 || key > 40) return;
        view_.HoldHitList = true;
        QDate d = panel_.pickerDate(index);
        shell::StepPickerDate(d, key, shift);
        if (d.month() <= 3 && d.year() + shell::kEraOffset <= 2484) d = d.addYears(-1);
        view_.HoldHitList = false;
        panel_.dtPicker[size_t(index)]->setValue(d);
        panel_.DTPicker_Change(index);
        return;
    }
    QString out;
    if (shell::StepTypedDate(panel_.txtDate[size_t(index)]->text(), key, shift, state_.GregorianFlag != 0, out)) {
        panel_.txtDate[size_t(index)]->setText(out);
        cmdThaiMap_Click(index + 2);
    }
}

void EntryDates::txtDate_LostFocus(int index) {
    if (parsingDate_ || !panel_.txtDate.at(index)) return;
    parsingDate_ = true;
    view_.RecomputeOnChange = false;
    view_.DateFromText = true;
    const int ring = ringOfIndex(index);
    if (index < 2) {
        const shell::PickerDateParse p = shell::ParsePickerDateText(panel_.txtDate[size_t(index)]->text(), panel_.pickerDate(ring));
        // The picker can hold every possible day the reading gives it; one it refuses
        // all the same is refused like an impossible one.
        if (!p.possible ||
            (p.kind == shell::PickerDateParse::Picker && !panel_.dtPicker[size_t(ring)]->setValue(p.date))) {
            refuseDate(index);
            parsingDate_ = false;
            return;
        }
        noteYearReading(p.year);
        if (p.kind == shell::PickerDateParse::TypedFrame) {
            // Closed rows open on the chart shown, then this ring's frame takes the text.
            if (view_.TypedDateMode)
                panel_.txtDate[size_t(index + 2)]->setText(p.text);
            else
                openTypedRows(ring, p.text);
            finishDateRead();
            // The text has gone on to the frame: the picker row shows its own day again.
            panel_.txtDate[size_t(index)]->hide();
            panel_.ShowChartDate(ring);
            panel_.txtTime[size_t(index + 2)]->setFocus();
        } else {
            // In typed-date mode the ring is computed from its typed frame: the frame
            // takes the day too, so the chart goes where the date box says.
            if (view_.TypedDateMode) typedFrameTakes(ring, p.date, QString());
            panel_.txtDate[size_t(index)]->clear();
            panel_.txtDate[size_t(index)]->hide();
            view_.DateEntryFocused = false;
            view_.RecomputeOnChange = true;
            // The reading has already put the old Thai year into the day it gives.
            view_.DateFromText = false;
            panel_.DTPicker_Change(ring);
        }
        parsingDate_ = false;
        return;
    }
    const shell::TypedDateParse t = shell::ConvertTypedDateText(panel_.txtDate[size_t(index)]->text(), index);
    // The frames' arrow keys write a day the month may not have (31/02, the day left
    // as it was); only a text the user typed is refused. An emptied box is no date at
    // all: it takes its last date back in silence, as the picker rows' boxes do.
    if (!t.possible && panel_.txtDate[size_t(index)]->isModified()) {
        refuseDate(index, !panel_.txtDate[size_t(index)]->text().trimmed().isEmpty());
        parsingDate_ = false;
        return;
    }
    // A text the program wrote into the box (a date sent on from a picker's box, with
    // its era already read there) is no year in doubt: only the user's own text is noted.
    if (panel_.txtDate[size_t(index)]->isModified()) noteYearReading(t.year);
    panel_.txtDate[size_t(index)]->setText(t.text);
    if (t.kind == shell::TypedDateParse::ToPicker) {
        // The text goes into the birth's date box, to be read there: the birth (its
        // typed row too, while the rows are open) takes the day. Then the rows close,
        // each ring on the moment its row shows, unless the transit stands on a day its
        // picker cannot hold: the rows then stay open, the birth typed in its row.
        panel_.txtDate[0]->setText(t.text);
        parsingDate_ = false;
        txtDate_LostFocus(0);
        if (view_.TypedDateMode) closeTypedRows();
        return;
    }
    if (t.parseParts) {
        panel_.pushView();
        engine::ParseDateText(state_, view_, ring);
        panel_.txtDate[size_t(index)]->setText(view_.txtDate[size_t(index)]);
        panel_.ShowChartDate(ring);
    }
    finishDateRead();
    parsingDate_ = false;
}

// A year that names a date in either era is read by one rule; the note says
// which era it was read in, so a reading the user did not mean is seen at once. A
// date read without doubt takes the note back: it spoke of an earlier date.
void EntryDates::noteYearReading(const shell::YearReading& reading) {
    if (panel_.host_) panel_.host_->ShowNote(shell::YearReadingNote(reading));
}

// A text that names no day is refused as an impossible time is: the message (unless
// `say` is false), and the box back on its last date (a picker row's on the picker's
// day, which has not moved; a typed frame's on the text it had when it got the focus,
// else on the ring's typed date). Nothing is computed.
void EntryDates::refuseDate(int index, bool say) {
    QLineEdit* box = panel_.txtDate.at(index);
    if (!box) return;
    const int ring = ringOfIndex(index);
    finishDateRead();
    if (index < 2) {
        box->hide();
        panel_.ShowChartDate(ring);
    } else {
        QString previous = acceptedDate_[size_t(index - 2)];
        const shell::TypedDateParse last = shell::ConvertTypedDateText(previous, index);
        if (!last.possible)
            previous = engine::TwoDigits(state_.ChartDay[size_t(ring)]) + u'/' +
                       engine::TwoDigits(state_.ChartMonth[size_t(ring)]) + u'/' +
                       QString::number(state_.ChartYear[size_t(ring)] + shell::kEraOffset);
        box->setText(previous);
    }
    box->setModified(false);
    if (say) SayImpossibleDate(&panel_);
}

// The typed-frame boxes and a picker text sent on to them end here instead of in
// the picker's change handling. Left as the read set them, the old-year flag would
// move the next picker date set from code (a restored birth of 15 February 1935
// would come back as 1936) and a cleared recompute flag would leave a later place
// change without its chart.
void EntryDates::finishDateRead() {
    view_.DateFromText = false;
    view_.RecomputeOnChange = true;
    view_.DateEntryFocused = false;
    view_.HoldHitList = false;
}

void EntryDates::txtDate_DblClick(int index) {
    if (!panel_.txtDate.at(index)) return;
    if (index >= 2) return;
    panel_.dtPicker[size_t(index)]->setFocus();
    panel_.txtDate[size_t(index)]->hide();
}

void EntryDates::txtTime_KeyDown(int index, int key, bool shift) {
    if (!panel_.txtTime.at(index)) return;
    const int step = shell::TimeStepSeconds(key, shift);
    if (step == 0) return;
    int seconds = 0;
    bool nextDay = false;
    if (!engine::ReadTimeBoxText(panel_.txtTime[size_t(index)]->text(), index < 2, seconds, nextDay)) {
        acceptTimeText(index);   // reports it and puts the last good time back
        return;
    }
    if (nextDay) seconds = 86400;   // a bare 24 is midnight of the next day
    const int ring = ringOfIndex(index);
    // In typed-date mode a picker row's time box shows the ring's typed moment: its
    // arrows step that moment (the key's release computes it), not the picker's.
    if (index < 2 && view_.TypedDateMode) {
        const size_t r = size_t(ring);
        const int now = state_.ChartHour[r] * 3600 + state_.ChartMinute[r] * 60 + state_.ChartSecond[r];
        if (panel_.stepping_->StepTypedRing(ring, shell::StepLabelSecond, seconds + step - now)) {
            panel_.txtTime[size_t(index)]->setText(panel_.txtTime[size_t(index + 2)]->text());
            panel_.acceptedTime_[size_t(index)] = panel_.txtTime[size_t(index)]->text();
        }
        return;
    }
    seconds += step;
    if (index < 2) {
        int dayMove = 0;
        if (seconds > 86399) {
            seconds -= 86400;
            dayMove = 1;
        } else if (seconds < 0) {
            seconds += 86400;
            dayMove = -1;
        }
        if (dayMove != 0) {
            panel_.dtPicker[size_t(index)]->setValue(panel_.pickerDate(index).addDays(dayMove));
            panel_.lblKorSor[size_t(index)]->setText(QString::number(panel_.pickerDate(index).year()));
        }
    } else {
        seconds = ((seconds % 86400) + 86400) % 86400;
    }
    state_.ChartHour[size_t(ring)] = int16_t(seconds / 3600);
    state_.ChartMinute[size_t(ring)] = int16_t((seconds / 60) % 60);
    state_.ChartSecond[size_t(ring)] = int16_t(seconds % 60);
    panel_.txtTime[size_t(index)]->setText(shell::TimeTextFromSeconds(seconds));
    panel_.acceptedTime_[size_t(index)] = panel_.txtTime[size_t(index)]->text();
    if (index < 2)
        panel_.ShowChartDate(ring);
    else
        cmdThaiMap_Click(index + 2);
}

bool EntryDates::acceptTimeText(int index) {
    QLineEdit* box = panel_.txtTime.at(index);
    if (!box) return false;
    int seconds = 0;
    bool nextDay = false;
    if (engine::ReadTimeBoxText(box->text(), index < 2, seconds, nextDay)) {
        panel_.acceptedTime_[size_t(index)] = box->text();
        return true;
    }
    if (checkingTime_) return false;
    checkingTime_ = true;
    // Back to the last time this box accepted, else to the ring's clock, which the
    // last computation took from it.
    QString previous = panel_.acceptedTime_[size_t(index)];
    if (!engine::ReadTimeBoxText(previous, index < 2, seconds, nextDay)) {
        const int ring = ringOfIndex(index);
        previous = engine::ClockText(std::clamp<int>(state_.ChartHour[size_t(ring)], 0, 23),
                                     std::clamp<int>(state_.ChartMinute[size_t(ring)], 0, 59),
                                     std::clamp<int>(state_.ChartSecond[size_t(ring)], 0, 59));
    }
    box->setText(previous);
    box->setModified(false);
    VelmarMessage(&panel_, QMessageBox::Warning, QString::fromUtf8(kBadTimeMessage));
    checkingTime_ = false;
    return false;
}

// A time of the picker rows changed: the copy-place button comes back and the
// analysis marks and planet patterns are stale.
void EntryDates::txtTime_Change(int index) {
    if (!panel_.dtPicker.at(index)) return;   // the picker rows only
    panel_.enableTool(5);
    view_.imgStarAnalysis = false;
    view_.PatternViewsStale = true;
}

void EntryDates::txtTime_GotFocus(int index) {
    QLineEdit* box = panel_.txtTime.at(index);
    if (!box) return;
    int seconds = 0;
    bool nextDay = false;
    if (engine::ReadTimeBoxText(box->text(), index < 2, seconds, nextDay)) panel_.acceptedTime_[size_t(index)] = box->text();
    SetKeyboardLayout(1);
    box->selectAll();
    view_.RecomputeOnChange = true;
}

bool EntryDates::txtTime_KeyPress(int index, QChar& ch) {
    if (!panel_.txtTime.at(index)) return false;
    ch = engine::AsciiDigit(ch);
    const char16_t c = ch.unicode();
    if (c == 8) return true;
    if (c == 13) {
        // Enter moves on as Tab does; leaving the box applies the time.
        if (index == 1) panel_.lblShow[1]->setText(kTransitTitle);
        panel_.PlaceTypedPrefix.clear();
        panel_.PlaceLastKey.clear();
        panel_.focusNextChild();
        return false;
    }
    if ((c >= u'0' && c <= u'9') || c == u'-' || c == u':') return true;
    if (c == u' ' || c == u'.' || c == u'/') {
        ch = QChar(u':');
        return true;
    }
    return false;
}

// The arrows stepped the time on their key press; their release redraws: the natal
// ring for box 0, then the transit ring with the hit list held, then the directed
// ring, and the dial's chords and aspect circle follow (dateTimeEdited).
void EntryDates::txtTime_KeyUp(int index, int key) {
    if (!panel_.dtPicker.at(index)) return;   // the picker rows only
    if (key >= 37 && key <= 40) {
        if (index == 0) panel_.redraw(0);
        view_.RecomputeOnChange = true;
        view_.HoldHitList = true;
        panel_.redraw(1);
        view_.HoldHitList = false;
        panel_.redraw(2);
        // In typed-date mode the computation heads the transit with its typed moment.
        if (index == 1 && !view_.TypedDateMode) panel_.lblShow[1]->setText(kTransitTitle);
        emit panel_.dateTimeEdited(index);
    }
    panel_.enableTool(5);
}

// Leaving a box checks its time (an impossible one is reported and the last good
// text comes back). The typed frames store the clock and wait for their OK button;
// the picker rows refresh the age and, when the time was edited, panel_.redraw their ring
// (the transit ring with the hit list held) and the directed ring.
void EntryDates::txtTime_LostFocus(int index) {
    QLineEdit* box = panel_.txtTime.at(index);
    if (!box) return;
    const bool edited = box->isModified();
    box->setModified(false);
    if (box->text().startsWith(u':')) box->setText(u'0' + box->text());
    const bool accepted = acceptTimeText(index);
    if (index >= 2) {
        view_.txtTime[size_t(index)] = box->text();
        engine::NormalizePlaceTimeText(state_, view_, index - 2);
        box->setText(view_.txtTime[size_t(index)]);
        return;
    }
    // In typed-date mode the age is the typed frames' (the Tab that leaves a date box
    // for its typed frame passes through this box on the way), and a time typed here
    // is the ring's typed moment's: the typed row takes it, moved from the ring's
    // present time (a bare 24 is midnight of the next day), and the redraw computes it.
    if (view_.TypedDateMode) {
        int seconds = 0;
        bool nextDay = false;
        if (accepted && edited && engine::ReadTimeBoxText(box->text(), true, seconds, nextDay)) {
            const size_t r = size_t(index);
            const int now = state_.ChartHour[r] * 3600 + state_.ChartMinute[r] * 60 + state_.ChartSecond[r];
            panel_.stepping_->StepTypedRing(index, shell::StepLabelSecond, (nextDay ? 86400 : seconds) - now);
        }
        panel_.stepping_->ShowAgeLine();
    } else {
        panel_.stepping_->ShowAge();
    }
    if (accepted && edited && view_.RecomputeOnChange) panel_.RingWithDirected(index);
    panel_.enableTool(4);
}

// The one opening of the typed rows (the "..." keys, a date the picker cannot hold
// typed over a picker, a typed person or event loaded, a typed moment handed from
// code). Both rows open on the moment of the chart shown, their picker rows' day and
// time, whatever an earlier typed session left in them: a typed person's 1457, or a
// day the pickers have left since, would otherwise stand in the row while the wheel
// and the data label show another moment, become the chart's at the row's OK, and
// a saved person's at once. An opener with a moment of its own gives it as `ownRing`
// and `ownDate` (the frame's text), written into that row after it opened; the
// others write theirs after this returns.
void EntryDates::openTypedRows(int ownRing, const QString& ownDate) {
    panel_.FramePlace[2]->show();
    panel_.FramePlace[3]->show();
    view_.TypedDateMode = true;
    // Two pickers on one day: the transit moves a day on, before its frame takes its
    // picker's day, so that the frame and its picker row stand on one day (the row
    // follows the frame from here on).
    if (panel_.pickerDate(0) == panel_.pickerDate(1)) panel_.dtPicker[1]->setValue(panel_.pickerDate(1).addDays(1));
    for (int r : {0, 1}) {
        QString shown = panel_.txtTime[size_t(r)]->text();
        if (shown.isEmpty()) shown = panel_.txtTime[0]->text();
        typedFrameTakes(r, panel_.pickerDate(r), shown);
    }
    if (ownRing == 0 || ownRing == 1) panel_.txtDate[size_t(ownRing + 2)]->setText(ownDate);
    panel_.lblPersession[2]->show();
    panel_.lblPersession[3]->show();
    readTypedFrames();
}

// The typed rows close only onto moments the pickers hold: each ring leaves them on
// the moment its row shows, which its picker row has shown all along (date, year and
// time). A ring on a day its picker cannot hold (before 1601, a Julian-calendar day,
// after 9999) could only leave them for another day, one no row has shown: the rows
// then stay open and the ring where it is. False, nothing changed, in that case
// (`refused` gets the ring).
bool EntryDates::closeTypedRows(int* refused) {
    std::array<QDate, 2> days;
    std::array<QString, 2> times;
    for (int r : {0, 1}) {
        const QString dateText = panel_.txtDate[size_t(r + 2)]->text(), timeText = panel_.txtTime[size_t(r + 2)]->text();
        const shell::TypedRowMoment shown = shell::TypedRowMomentOf(state_, r, dateText, timeText);
        int seconds = 0;
        bool nextDay = false;
        if (!shown.date.isValid() || shown.date < DTPicker::minimumDate() || shown.date > DTPicker::maximumDate() ||
            !engine::ReadTimeBoxText(timeText, false, seconds, nextDay)) {
            if (refused) *refused = r;
            return false;
        }
        days[size_t(r)] = shown.date;
        times[size_t(r)] = shell::TimeTextFromSeconds(seconds);
    }
    for (int r : {0, 1}) writePickerRow(r, days[size_t(r)], times[size_t(r)]);
    panel_.FramePlace[2]->hide();
    panel_.FramePlace[3]->hide();
    panel_.lblPersession[2]->hide();
    panel_.lblPersession[3]->hide();
    panel_.lblPersession[2]->clear();
    panel_.lblPersession[3]->clear();
    view_.TypedDateMode = false;
    recomputeFromPickers();
    return true;
}

bool EntryDates::CloseTypedRows() { return !view_.TypedDateMode || closeTypedRows(); }

// The age and the directions of the typed mode read both rings' typed fields, and a
// frame's OK recomputes its own ring only: the fields take what the boxes now show,
// so a transit typed and confirmed alone is measured from the birth its frame shows,
// not from a date some earlier typed session left. The boxes stay as they read.
void EntryDates::readTypedFrames() {
    engine::ChartView scratch;
    for (int r : {0, 1}) {
        scratch.txtDate[size_t(r + 2)] = panel_.txtDate[size_t(r + 2)]->text();
        scratch.txtTime[size_t(r + 2)] = panel_.txtTime[size_t(r + 2)]->text();
        engine::ParseDateText(state_, scratch, r);
        engine::NormalizePlaceTimeText(state_, scratch, r);
        panel_.ShowChartDate(r);
    }
    panel_.stepping_->ShowAgeLine();
}

// Out of the typed mode the pickers hold the moments again: the charts, the
// headings, the data lines and the age leave the typed moments for them.
void EntryDates::recomputeFromPickers() {
    const bool recompute = view_.RecomputeOnChange;
    view_.RecomputeOnChange = true;
    view_.HoldHitList = view_.LaterRingFollows = true;
    panel_.redraw(0);
    panel_.redraw(1);
    view_.HoldHitList = view_.LaterRingFollows = false;
    panel_.redraw(2);
    view_.RecomputeOnChange = recompute;
    const int days = int(panel_.pickerDate(0).daysTo(panel_.pickerDate(1)));
    if (days >= 0) panel_.setSliderDays(days, false);
    for (int r : {0, 1}) {
        panel_.lblKorSor[size_t(r)]->setText(QString::number(panel_.pickerDate(r).year()));
        panel_.ShowChartDate(r);
    }
    panel_.stepping_->ShowAgeLine();
}

void EntryDates::cmdThaiMap_Click(int index) {
    switch (index) {
    case 0:
    case 1:
        view_.PlaceTargetRing = index;   // the Thailand map window takes the place from here
        if (panel_.host_) panel_.host_->OpenPlaceWindow(index, false);
        break;
    case 2:
    case 3:
        if (panel_.FramePlace[size_t(index)]->isVisibleTo(panel_.FramePlace[size_t(index)]->parentWidget())) {
            int refused = 0;
            if (!closeTypedRows(&refused))
                VelmarMessage(&panel_, QMessageBox::Information,
                              shell::TypedRowsStayText(refused, panel_.txtDate[size_t(refused + 2)]->text()));
        } else {
            openTypedRows();
        }
        break;
    case 4:
    case 5:
        panel_.DTPicker_Change(index - 4);
        panel_.stepping_->ShowAgeAlt();
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------- events

bool EntryDates::eventFilter(QObject* watched, QEvent* event) {
    if (!panel_.built_) return QObject::eventFilter(watched, event);
    for (int i = 0; i < 4; ++i) {
        if (watched == panel_.txtDate[size_t(i)]) {
            if (event->type() == QEvent::FocusIn) txtDate_GotFocus(i);
            if (event->type() == QEvent::FocusOut) txtDate_LostFocus(i);
            if (event->type() == QEvent::MouseButtonDblClick) {
                txtDate_DblClick(i);
                return i < 2;
            }
            if (event->type() == QEvent::KeyPress) {
                auto* k = static_cast<QKeyEvent*>(event);
                // Tab, the arrows and other keys without a character go on as they are.
                QChar ch;
                if (!OldKeyChar(*k, ch)) return false;
                if (!txtDate_KeyPress(i, ch)) return true;
                if (!k->text().isEmpty() && ch != k->text().front() && ch.unicode() != 8) {
                    panel_.txtDate[size_t(i)]->insert(QString(ch));
                    return true;
                }
                return false;
            }
            if (event->type() == QEvent::KeyRelease) {
                auto* k = static_cast<QKeyEvent*>(event);
                txtDate_KeyUp(i, OldKeyCode(k->key()), k->modifiers().testFlag(Qt::ShiftModifier));
            }
            return false;
        }
        if (watched == panel_.txtTime[size_t(i)]) {
            if (event->type() == QEvent::FocusIn) txtTime_GotFocus(i);
            if (event->type() == QEvent::FocusOut &&
                static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
                txtTime_LostFocus(i);
            if (event->type() == QEvent::KeyPress) {
                auto* k = static_cast<QKeyEvent*>(event);
                const int key = OldKeyCode(k->key());
                if (key >= 37 && key <= 40) {
                    txtTime_KeyDown(i, key, k->modifiers().testFlag(Qt::ShiftModifier));
                    return key == 38 || key == 40 || k->modifiers().testFlag(Qt::ShiftModifier);
                }
                // Tab and the keys without a character go on as they are.
                QChar ch;
                if (!OldKeyChar(*k, ch)) return false;
                if (!txtTime_KeyPress(i, ch)) return true;
                if (!k->text().isEmpty() && ch != k->text().front() && ch.unicode() != 8) {
                    panel_.txtTime[size_t(i)]->insert(QString(ch));
                    return true;
                }
                return false;
            }
            if (event->type() == QEvent::KeyRelease)
                txtTime_KeyUp(i, OldKeyCode(static_cast<QKeyEvent*>(event)->key()));
            return false;
        }
    }
    for (int r = 0; r < 2; ++r)
        if (watched == panel_.txtShowDate[size_t(r)] &&
            (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::FocusIn)) {
            DTPicker_Click(r);
            return event->type() == QEvent::MouseButtonPress;
        }
    return QObject::eventFilter(watched, event);
}

}  // namespace shellui
