#include "shell/ui/steppingcontrols.h"
#include "engine/digits.h"
#include "shell/ui/controlarray.h"

#include "engine/nametables.h"
#include "engine/timetext.h"
#include "platform/clock.h"
#include "shell/chartdate.h"
#include "shell/ui/chartentrypanel.h"
#include "shell/ui/dtpicker.h"
#include "shell/ui/entrydates.h"
#include "shell/ui/fonts.h"
#include "shell/ui/keycodes.h"
#include "shell/ui/windowhelpers.h"

#include <QAction>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSlider>
#include <QTimer>
#include <QToolBar>

#include <algorithm>

namespace shellui {

namespace {
const QString kTransitTitle = QStringLiteral("ดวงจร");

// Sets a flag for the length of a scope: a step that returns early never leaves
// the hit list held.
class HeldHitList {
public:
    explicit HeldHitList(engine::ChartView& view) : view_(view) { view_.HoldHitList = true; }
    ~HeldHitList() { view_.HoldHitList = false; }
    HeldHitList(const HeldHitList&) = delete;
    HeldHitList& operator=(const HeldHitList&) = delete;

private:
    engine::ChartView& view_;
};

// Captions of the step labels; the others have none (label 3 hour, 5 second, 6 zero seconds).
const char16_t* const kBirthCaptions[7] = {u"เกิดวันที่", u"เดือน", u" ปี", u"", u"เวลา", u"", u""};
const char16_t* const kJornCaptions[7] = {u"จรวันที่", u"เดือน", u" ปี", u"", u"เวลา", u"", u""};
// The auto-time buttons 1..5: the label index and modifier code of one step.
// Buttons of one character, with the step in their tool tips: the row is as wide as
// the panel.
struct AutoStep {
    int unit;
    int modifier;
    const char16_t* caption;
    const char16_t* tip;
};
const AutoStep kAutoSteps[7] = {{0, 0, u"", u""},
                                {shell::StepLabelMinute, shell::kAltCode, u"4", u"4 นาที"},
                                {shell::StepLabelHour, 0, u"ช", u"1 ชั่วโมง"},
                                {shell::StepLabelDay, 0, u"ว", u"1 วัน"},
                                {shell::StepLabelMonth, 0, u"ด", u"1 เดือน"},
                                {shell::StepLabelYear, 0, u"ป", u"1 ปี"},
                                {0, 0, u"◔", u"นาฬิกา"}};
}  // namespace

SteppingControls::SteppingControls(ChartEntryPanel& panel, engine::ChartState& state, engine::ChartView& view)
    : QObject(&panel), panel_(panel), state_(state), view_(view) {
    setObjectName(QStringLiteral("SteppingControls"));
    for (int r = 0; r < 2; ++r) {
        for (int i = 0; i < 7; ++i) {
            auto* label = new QLabel(QString::fromUtf16((r == 0 ? kBirthCaptions : kJornCaptions)[i]), &panel);
            label->setContentsMargins(0, 0, 0, 0);
            QFont small = label->font();
            small.setPointSizeF(small.pointSizeF() * 0.85);
            label->setFont(small);
            label->setObjectName(Indexed(r == 0 ? "lblBirth" : "lblJorn", i));
            label->setMouseTracking(true);
            label->installEventFilter(this);
            label->setCursor(i == 6 ? Qt::CrossCursor : Qt::SizeHorCursor);
            // The captionless labels stay a small target of their own.
            if (label->text().isEmpty()) {
                label->setFrameShape(QFrame::Box);
                label->setFixedSize(10, label->fontMetrics().height());
            }
            (r == 0 ? lblBirth : lblJorn)[size_t(i)] = label;
        }
    }
    const int intervals[3] = {2000, 100, 60000};
    for (int i = 0; i < 3; ++i) {
        auto* timer = new QTimer(this);
        timer->setObjectName(Indexed("Timer1", i));
        timer->setInterval(intervals[i]);
        connect(timer, &QTimer::timeout, this, [this, i] { Timer1_Timer(i); });
        Timer1[size_t(i)] = timer;
    }

    lblAge = new QLabel(&panel);
    lblAge->setObjectName(QStringLiteral("lblAge"));
    // Its own background: a new age each day step repaints the label alone, not the row
    // and the panel under it.
    lblAge->setAutoFillBackground(true);
    lblAge->installEventFilter(this);
    lblPlanetAge = new QLabel(&panel);
    lblPlanetAge->setObjectName(QStringLiteral("lblPlanetAge"));
    lblPlanetAge->setFont(QFont(shell::kGlyphFontFamily, lblAge->font().pointSize() + 2));

    FrameAge = new QFrame(&panel);
    FrameAge->setObjectName(QStringLiteral("FrameAge"));
    auto* ageRow = new QHBoxLayout(FrameAge);
    ageRow->setContentsMargins(0, 0, 0, 0);
    auto* ageCaption = new QLabel(QStringLiteral("  อายุ          ปี"), FrameAge);
    txtAge = new QLineEdit(FrameAge);
    txtAge->setObjectName(QStringLiteral("txtAge"));
    txtAge->installEventFilter(this);
    ageRow->addWidget(ageCaption);
    ageRow->addWidget(txtAge, 1);
    FrameAge->hide();

    ToolbarNow = new QToolBar(&panel);
    ToolbarNow->setObjectName(QStringLiteral("ToolbarNow"));
    QAction* now = ToolbarNow->addAction(QStringLiteral("now"));
    now->setObjectName(QStringLiteral("ToolbarNow(1)"));
    connect(now, &QAction::triggered, this, [this] { ToolbarNow_ButtonClick(1); });
    // Button 2 toggles the person panel's event frame, which handles it.
    QAction* note = ToolbarNow->addAction(QStringLiteral("จร"));
    note->setObjectName(QStringLiteral("ToolbarNow(2)"));
    note->setToolTip(QStringLiteral("ตั้งชื่อดวงจรเพื่อบันทึก"));
    note->setCheckable(true);

    Toolbar12 = new QToolBar(&panel);
    Toolbar12->setObjectName(QStringLiteral("Toolbar12"));
    for (int b = 1; b <= 6; ++b) {
        QAction* a = Toolbar12->addAction(QString::fromUtf16(kAutoSteps[b].caption));
        a->setToolTip(QString::fromUtf16(kAutoSteps[b].tip));
        a->setObjectName(Indexed("Toolbar12", b));
        a->setCheckable(true);
        connect(a, &QAction::triggered, this, [this, b] { Toolbar12_ButtonClick(b); });
        Toolbar12Buttons[size_t(b)] = a;
    }
    imgAutoTime = new QLabel(QStringLiteral("◷"), &panel);
    imgAutoTime->setObjectName(QStringLiteral("imgAutoTime"));
    imgAutoTime->installEventFilter(this);
    imgAutoTime->setCursor(Qt::PointingHandCursor);
    imgAutoTime->hide();
}

QWidget* SteppingControls::StepRow(int ring) {
    auto* strip = new QWidget(&panel_);
    strip->setObjectName(ring == 0 ? QStringLiteral("stepRowBirth") : QStringLiteral("stepRowJorn"));
    auto* h = new QHBoxLayout(strip);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(4);
    for (int i = 0; i < 7; ++i) h->addWidget(stepLabel(ring, i));
    h->addStretch(1);
    return strip;
}

void SteppingControls::PlaceBottomRows(QGridLayout* grid, int firstRow, QWidget* leading, QWidget* overlay) {
    // Two rows: the arc ("Solar Arc V1= ..." and its box over it) across the whole
    // panel, then the age, the present moment and the animation buttons; the age box
    // takes that row while it is open. Neither text is cut by the other.
    grid->addWidget(leading, firstRow, 0, 1, 4);
    grid->addWidget(overlay, firstRow, 0, 1, 4);
    auto* strip = new QWidget(&panel_);
    auto* h = new QHBoxLayout(strip);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(2);
    h->addWidget(lblAge, 1);
    h->addWidget(lblPlanetAge);
    h->addWidget(ToolbarNow);
    h->addWidget(Toolbar12);
    h->addWidget(imgAutoTime);
    grid->addWidget(strip, firstRow + 1, 0, 1, 4);
    grid->addWidget(FrameAge, firstRow + 1, 0, 1, 4);
    FrameAge->setAutoFillBackground(true);
    for (QWidget* w : {leading, static_cast<QWidget*>(lblAge)}) {
        QSizePolicy policy = w->sizePolicy();
        policy.setHorizontalPolicy(QSizePolicy::Ignored);
        // The arc's row keeps its room while the label is hidden.
        policy.setRetainSizeWhenHidden(true);
        w->setSizePolicy(policy);
    }
    // The rows are as low as a line of text.
    const int line = lblAge->fontMetrics().height() + 2;
    for (QToolBar* bar : {ToolbarNow, Toolbar12}) {
        bar->setContentsMargins(0, 0, 0, 0);
        bar->setStyleSheet(QStringLiteral("QToolBar { padding: 0px; spacing: 1px; } QToolButton { padding: 0px 2px; }"));
        bar->setFixedHeight(line);
        bar->setMovable(false);
        for (QAction* a : bar->actions())
            if (QWidget* button = bar->widgetForAction(a))
                button->setFixedWidth(button->fontMetrics().horizontalAdvance(a->text()) + 6);
        bar->setFixedWidth(bar->sizeHint().width());
    }
    // What the age shows (a glyph in the symbol font among them) never changes the row.
    for (QLabel* label : {lblAge, lblPlanetAge}) label->setFixedHeight(line);
    leading->setFixedHeight(line);
    overlay->setFixedHeight(line);
    lblPlanetAge->setFixedWidth(line + 4);
    strip->setFixedHeight(line);
}

void SteppingControls::BindSlider() {
    QSlider* slider = panel_.SliderDay;
    slider->installEventFilter(this);
    connect(slider, &QSlider::sliderPressed, this, &SteppingControls::SliderDay_MouseDown);
    connect(slider, &QSlider::sliderMoved, this, &SteppingControls::SliderDay_Scroll);
    connect(slider, &QSlider::sliderReleased, this, &SteppingControls::SliderDay_MouseUp);
    // The user's own moves (page clicks, the wheel, Home and End) run Scroll and
    // Change; a drag runs Scroll with each move and Change on release. A value set
    // from code runs nothing here: the panel's commands run the change handling.
    connect(slider, &QSlider::actionTriggered, this, [this](int action) {
        if (action != QAbstractSlider::SliderMove) userMove_ = true;
    });
    connect(slider, &QSlider::valueChanged, this, [this] {
        if (!userMove_ || panel_.SliderDay->isSliderDown()) return;
        userMove_ = false;
        if (view_.TypedDateMode) {
            // A page step or the wheel is a release of its own: the row's OK computes it.
            if (panel_.SliderDay->value() == 0 && panel_.lblArc->text() == QLatin1String("0"))
                lblArc_DblClick();
            else
                typedSliderMove(panel_.SliderDay->value(), true);
            return;
        }
        SliderDay_Scroll();
        SliderDay_Change();
    });
    panel_.lblArc->installEventFilter(this);
    panel_.lblArc->setCursor(Qt::PointingHandCursor);
    connect(&panel_.session_, &shell::ChartSession::ringRecomputed, this, [this](int ring) {
        if (ring == 0 || ring == 1) followCentury();
    });
}

QLabel* SteppingControls::stepLabel(int ring, int index) const {
    if (ring == 0) return lblBirth.at(index);
    if (ring == 1) return lblJorn.at(index);
    return nullptr;
}

// ---------------------------------------------------------------- one step

bool SteppingControls::stepMoment(int ring, int unit, int count) {
    DTPicker* picker = panel_.dtPicker.at(ring);
    if (!picker) return false;
    // In typed-date mode the ring's moment is its typed row's, not its picker's.
    if (view_.TypedDateMode) return StepTypedRing(ring, unit, count);
    QDate date = picker->value();
    if (unit <= shell::StepLabelYear) {
        if (!shell::StepDate(date, unit, count) || !picker->setValue(date)) return false;
    } else if (unit <= shell::StepLabelSecond) {
        QLineEdit* box = panel_.txtTime[size_t(ring)];
        int seconds = 0;
        bool nextDay = false;
        if (!engine::ReadTimeBoxText(box->text(), true, seconds, nextDay))
            seconds = std::clamp<int>(state_.ChartHour[size_t(ring)], 0, 23) * 3600 +
                      std::clamp<int>(state_.ChartMinute[size_t(ring)], 0, 59) * 60 +
                      std::clamp<int>(state_.ChartSecond[size_t(ring)], 0, 59);
        else if (nextDay)
            seconds = 86400;
        int dayMove = 0;
        seconds = shell::StepClockSeconds(seconds, unit, count, dayMove);
        if (nextDay && dayMove == 0) dayMove = 1;
        if (dayMove != 0) {
            QDate moved = date.addDays(dayMove);
            if (moved < DTPicker::minimumDate() || moved > DTPicker::maximumDate() || !picker->setValue(moved))
                return false;
        }
        state_.ChartHour[size_t(ring)] = int16_t(seconds / 3600);
        state_.ChartMinute[size_t(ring)] = int16_t((seconds / 60) % 60);
        state_.ChartSecond[size_t(ring)] = int16_t(seconds % 60);
        box->setText(shell::TimeTextFromSeconds(seconds));
        panel_.acceptedTime_[size_t(ring)] = box->text();
    } else {
        return false;
    }
    panel_.lblKorSor[size_t(ring)]->setText(QString::number(picker->value().year()));
    panel_.ShowChartDate(ring);
    return true;
}

shell::TypedMoment SteppingControls::TypedRingMoment(int ring) const {
    const size_t r = ring == 0 ? 0 : 1;
    return {state_.ChartYear[r], state_.ChartMonth[r], state_.ChartDay[r],
            std::clamp<int>(state_.ChartHour[r], 0, 23) * 3600 + std::clamp<int>(state_.ChartMinute[r], 0, 59) * 60 +
                std::clamp<int>(state_.ChartSecond[r], 0, 59)};
}

bool SteppingControls::StepTypedRing(int ring, int unit, int count) {
    if (ring != 0 && ring != 1) return false;
    shell::TypedMoment moment = TypedRingMoment(ring);
    if (!shell::StepTypedMoment(moment, unit, count)) return false;
    return writeTypedRow(ring, moment);
}

bool SteppingControls::writeTypedRow(int ring, const shell::TypedMoment& moment) {
    if (ring != 0 && ring != 1) return false;
    QLineEdit* dateBox = panel_.txtDate.at(ring + 2);
    QLineEdit* timeBox = panel_.txtTime.at(ring + 2);
    if (!dateBox || !timeBox) return false;
    // A moment the step counting accepts names a day; a zero step writes it again.
    shell::TypedMoment checked = moment;
    if (!shell::StepTypedMoment(checked, shell::StepLabelDay, 0)) return false;
    // Read back by the typed rows' own readers, as a moment typed into the row is.
    view_.txtDate[size_t(ring + 2)] = shell::TypedMomentDateText(checked);
    engine::ParseDateText(state_, view_, ring);
    view_.txtTime[size_t(ring + 2)] = shell::TimeTextFromSeconds(checked.seconds);
    engine::NormalizePlaceTimeText(state_, view_, ring);
    dateBox->setText(view_.txtDate[size_t(ring + 2)]);
    timeBox->setText(view_.txtTime[size_t(ring + 2)]);
    panel_.acceptedTime_[size_t(ring + 2)] = timeBox->text();
    panel_.ShowChartDate(ring);
    return true;
}

bool SteppingControls::MoveTypedRing(int ring, const shell::TypedMoment& moment) {
    if (!view_.TypedDateMode || !writeTypedRow(ring, moment)) return false;
    panel_.entryDates_->cmdThaiMap_Click(ring + 4);
    return true;
}

void SteppingControls::typedStepRelease(int ring, int index, int count) {
    lastStepMoved_ = StepTypedRing(ring, index, count);
    // The row's OK: the ring and the directed ring recomputed from the rows, the age
    // of the typed moments; the heading follows the moment computed.
    panel_.entryDates_->cmdThaiMap_Click(ring + 4);
    panel_.enableTool(4);
}

// ---------------------------------------------------------------- step labels

void SteppingControls::StepLabel_MouseMove(int ring, int index) {
    QLabel* hovered = stepLabel(ring, index);
    if (!hovered) return;
    for (int i = 0; i <= 5; ++i) {
        QLabel* label = stepLabel(ring, i);
        QPalette pal = label->palette();
        pal.setColor(QPalette::WindowText, i == index ? Qt::red : Qt::black);
        label->setPalette(pal);
    }
}

void SteppingControls::StepLabel_MouseDown(int ring, int index, int buttonCode) {
    if (!stepLabel(ring, index) || index == shell::StepLabelZeroSeconds) return;
    if (ring == 0) view_.RecomputeOnChange = false;
    StepHoldTicks = 0;
    StepHold = {index, buttonCode, ring};
    Timer1[1]->start();
}

void SteppingControls::StepLabel_MouseUp(int ring, int index, int buttonCode, int modifierCode) {
    if (!stepLabel(ring, index)) return;
    Timer1[1]->stop();
    if (StepRepeated) {
        StepRepeated = false;
        // The release's own step follows; the last repeat is taken back first.
        stepMoment(StepHold.ring, StepHold.index, StepHold.button == 1 ? 1 : -1);
    }
    const int m = shell::StepMultiplier(ring, modifierCode);
    const int count = buttonCode == 1 ? -m : m;
    if (view_.TypedDateMode) {
        typedStepRelease(ring, index, count);
        return;
    }
    bool moved = true;
    if (index == shell::StepLabelZeroSeconds) {
        QLineEdit* box = panel_.txtTime[size_t(ring)];
        const int seconds = shell::TimeTextSeconds(box->text());
        if (seconds >= 0) {
            box->setText(shell::TimeTextFromSeconds(seconds - seconds % 60));
            panel_.acceptedTime_[size_t(ring)] = box->text();
        }
        ShowAge();
        if (ring == 1) SetSliderRange();
        view_.RecomputeOnChange = true;
        panel_.RingWithDirected(ring);
        panel_.enableTool(4);
    } else if (index >= shell::StepLabelHour) {
        if (ring == 1) view_.RecomputeOnChange = false;
        moved = stepMoment(ring, index, count);
        view_.RecomputeOnChange = true;
        redrawStepped(ring);
        panel_.ShowChartDate(ring);
        if (ring == 1) panel_.lblShow[1]->setText(kTransitTitle);
        panel_.enableTool(4);
    } else {
        view_.RecomputeOnChange = false;
        moved = stepMoment(ring, index, count);
        view_.RecomputeOnChange = true;
        redrawStepped(ring);
        const QDate date = panel_.pickerDate(ring);
        panel_.txtDate[size_t(ring)]->setText(shell::TypedDateText(date));
        panel_.ShowChartDate(ring);
        panel_.lblKorSor[size_t(ring)]->setText(QString::number(date.year()));
        panel_.setSliderDays(int(panel_.pickerDate(0).daysTo(panel_.pickerDate(1))), false);
        ShowAge();
        if (ring == 1) panel_.lblShow[1]->setText(kTransitTitle);
    }
    lastStepMoved_ = moved;
}

void SteppingControls::redrawStepped(int ring) {
    if (ring == 0) {
        {
            HeldHitList held(view_);
            panel_.redraw(0);
            panel_.redraw(1);
        }
        panel_.redraw(2);
    } else {
        panel_.RingWithDirected(1);
    }
}

// ---------------------------------------------------------------- timers

void SteppingControls::Timer1_Timer(int index) {
    QTimer* timer = Timer1.at(index);
    if (!timer) return;
    switch (index) {
    case 0:
        timer->setInterval(AutoStepInterval);
        StepLabel_MouseUp(1, AutoStepUnit, 2, AutoStepModifier);
        // At the end of the pickers' range the animation has nowhere to go.
        if (!lastStepMoved_) {
            timer->stop();
            releaseAutoButtons();
        }
        break;
    case 1:
        ++StepHoldTicks;
        if (StepHoldTicks >= 4) {
            StepRepeated = true;
            stepMoment(StepHold.ring, StepHold.index, StepHold.button == 1 ? -1 : 1);
        }
        break;
    case 2:
        showPresentMoment();
        afterPresentMoment();
        break;
    default:
        break;
    }
}

void SteppingControls::Toolbar12_ButtonClick(int button) {
    if (button < 1 || button > 6) return;
    QAction* pressed = Toolbar12Buttons[size_t(button)];
    const bool on = pressed->isChecked();
    for (int b = 1; b <= 6; ++b)
        if (b != button) Toolbar12Buttons[size_t(b)]->setChecked(false);
    imgAutoTime->setVisible(on);
    if (button <= 5) {
        AutoStepUnit = kAutoSteps[button].unit;
        AutoStepModifier = kAutoSteps[button].modifier;
        Timer1[2]->stop();
        if (on) {
            Timer1[0]->setInterval(AutoStepInterval);
            Timer1[0]->start();
        } else {
            Timer1[0]->stop();
        }
    } else {
        Timer1[0]->stop();
        if (on) {
            Timer1[2]->start();
            Timer1_Timer(2);   // the clock shows the present at once, not a minute later
        } else {
            Timer1[2]->stop();
        }
    }
}

void SteppingControls::AdoptAutoButtons(const std::array<QAction*, 7>& buttons) {
    for (int b = 1; b <= 6; ++b)
        if (!buttons[size_t(b)]) return;
    delete Toolbar12;
    Toolbar12 = nullptr;
    for (int b = 1; b <= 6; ++b) {
        Toolbar12Buttons[size_t(b)] = buttons[size_t(b)];
        connect(buttons[size_t(b)], &QAction::triggered, this, [this, b] { Toolbar12_ButtonClick(b); });
    }
}

void SteppingControls::releaseAutoButtons() {
    for (int b = 1; b <= 5; ++b) Toolbar12Buttons[size_t(b)]->setChecked(false);
    imgAutoTime->hide();
}

void SteppingControls::imgAutoTime_MouseUp(int buttonCode) {
    if (buttonCode != 1 && buttonCode != 2 && buttonCode != 4) return;
    AutoStepInterval = buttonCode * 1000;
    Timer1[0]->setInterval(AutoStepInterval);
    imgAutoTime->setToolTip(QString::number(buttonCode) + QStringLiteral(" วินาที"));
}

// ---------------------------------------------------------------- now and the clock

void SteppingControls::showPresentMoment() { panel_.SetDateToday(1, platform::Now()); }

void SteppingControls::afterPresentMoment() {
    SetSliderRange();
    if (view_.TypedDateMode)
        FollowTypedSlider();
    else
        panel_.setSliderDays(int(panel_.pickerDate(0).daysTo(panel_.pickerDate(1))), false);
    panel_.SliderDay->setFocus();
    ShowAge();
    panel_.RingWithDirected(1);
    markTransitMenu(0);
}

void SteppingControls::ToolbarNow_ButtonClick(int button) {
    if (button != 1) return;
    panel_.txtNoteView->clear();
    showPresentMoment();
    afterPresentMoment();
    // A typed transit keeps the heading its computation gave it ("ดวงจร" and the era
    // of its day), as after any other step of the typed rows.
    if (!view_.TypedDateMode) panel_.lblShow[1]->setText(kTransitTitle);
}

void SteppingControls::markTransitMenu(int item) {
    if (panel_.host_) panel_.host_->MarkTransitMenu(item);
}

// ---------------------------------------------------------------- age

void SteppingControls::setAge(const shell::AgeParts& age) {
    AgeParts = age;
    AgeYears = age.years;
    lblAge->setText(shell::AgeText(age));
    view_.lblAge = lblAge->text();
    const int ruler = shell::AgePeriodFactor(age.years);
    lblPlanetAge->setText(ruler >= 0 ? engine::Names().FactorGlyphs[size_t(ruler)] : QString());
    view_.imgStarAnalysis = false;
}

void SteppingControls::clearAge() {
    lblAge->clear();
    view_.lblAge.clear();
    lblPlanetAge->clear();
}

void SteppingControls::ShowAge() {
    // In typed-date mode the rings stand on their typed rows: the age is theirs, and
    // the transit's year label shows the transit's typed year (ShowChartDate), not
    // its picker's.
    if (view_.TypedDateMode) {
        ShowAgeLine();
        return;
    }
    const QDate birth = panel_.pickerDate(0);
    const QDate transit = panel_.pickerDate(1);
    if (!(transit > birth)) {
        clearAge();
        {
            HeldHitList held(view_);
            panel_.redraw(0);
        }
        panel_.redraw(1);
        return;
    }
    setAge(shell::AgeBetween(birth.year(), birth.month(), birth.day(), transit.year(), transit.month(), transit.day()));
    panel_.lblKorSor[1]->setText(QString::number(transit.year()));
    panel_.lblSolarArc->show();
}

void SteppingControls::ShowAgeAlt() {
    const auto age = shell::AgeAfterBirth(state_.ChartYear[0], state_.ChartMonth[0], state_.ChartDay[0],
                                          state_.ChartYear[1], state_.ChartMonth[1], state_.ChartDay[1]);
    if (age)
        setAge(*age);
    else
        clearAge();
}

void SteppingControls::ShowAgeLine() {
    std::optional<shell::AgeParts> age;
    if (view_.TypedDateMode) {
        age = shell::AgeAfterBirth(state_.ChartYear[0], state_.ChartMonth[0], state_.ChartDay[0],
                                   state_.ChartYear[1], state_.ChartMonth[1], state_.ChartDay[1]);
    } else {
        const QDate birth = panel_.pickerDate(0);
        const QDate transit = panel_.pickerDate(1);
        age = shell::AgeAfterBirth(birth.year(), birth.month(), birth.day(), transit.year(), transit.month(),
                                   transit.day());
    }
    // Every ring's redraw asks for the line: an age that stays leaves the analysis
    // mark where it is.
    if ((age ? shell::AgeText(*age) : QString()) == lblAge->text()) return;
    if (age)
        setAge(*age);
    else
        clearAge();
}

void SteppingControls::lblAge_DblClick() {
    FrameAge->show();
    FrameAge->raise();
    txtAge->setText(QString::number(AgeYears));
    txtAge->setFocus();
    txtAge->selectAll();
}

bool SteppingControls::txtAge_KeyPress(QChar ch) {
    const ushort code = ch.unicode();
    if (code == 27) {
        FrameAge->hide();
        return false;
    }
    if (code == 13) {
        bool ok = false;
        const int years = engine::AsciiDigits(txtAge->text().trimmed()).toInt(&ok);
        if (ok && years > 0) ageSearch(years);
        FrameAge->hide();
        return false;
    }
    return code == 8 || code == 58 || engine::IsDigit(ch);
}

void SteppingControls::txtAge_KeyUp(int key, int modifierCode) {
    if (txtAge->text().trimmed().isEmpty()) txtAge->setText(QStringLiteral("0"));
    if (key != 38 && key != 40) return;
    const int step = modifierCode == 0 ? 1 : modifierCode == shell::kShiftCode ? 5 : modifierCode == shell::kCtrlCode ? 10 : 0;
    int years = engine::AsciiDigits(txtAge->text().trimmed()).toInt();
    years = key == 38 ? years + step : years - step;
    if (years <= 0) years = 1;
    txtAge->setText(QString::number(years));
    ageSearch(years);
    txtAge->setCursorPosition(int(txtAge->text().size()));
}

void SteppingControls::ageSearch(int years) {
    if (view_.TypedDateMode) {
        // The birth's own typed day that many years on: the typed return's finder
        // looks near the birthday of the transit's year and lets the Sun tell the day,
        // whatever the calendars of the two days.
        shell::TypedMoment start = TypedRingMoment(0);
        start.seconds = TypedRingMoment(1).seconds;
        if (!shell::StepTypedMoment(start, shell::StepLabelYear, years) || !MoveTypedRing(1, start)) return;
        if (panel_.host_) panel_.host_->ShowSolarReturn();
        return;
    }
    const QDate start = shell::AgeSearchStart(panel_.pickerDate(0), years);
    if (!start.isValid() || !panel_.SetRingMoment(1, start, QString())) return;
    panel_.Recompute(1);
    if (panel_.host_) {
        panel_.host_->ShowSolarReturn();
    } else {
        // No solar-return search in this build: the chart shows where the search would start.
        panel_.RingWithDirected(1);
        panel_.ShowChartDate(1);
    }
}

// ---------------------------------------------------------------- the day slider

shell::SliderRange SteppingControls::rangeNow() const {
    if (view_.TypedDateMode) return shell::TypedSliderRange(TypedRingMoment(0), TypedRingMoment(1));
    // The century of the age the pickers hold now, not of the age last shown: a
    // range made from the age before a change could leave the new day difference
    // outside it, and the change would stop half-way.
    const QDate birth = panel_.pickerDate(0);
    const QDate transit = panel_.pickerDate(1);
    const int years = transit > birth
                          ? shell::AgeBetween(birth.year(), birth.month(), birth.day(), transit.year(), transit.month(),
                                              transit.day())
                                .years
                          : 0;
    return shell::SliderRangeFor(birth, years);
}

void SteppingControls::SetSliderRange() {
    const shell::SliderRange r = rangeNow();
    panel_.lblArc->setText(QString::number(r.century * 100));
    QSlider* slider = panel_.SliderDay;
    QSignalBlocker block(slider);
    slider->setMinimum(0);
    slider->setMaximum(r.maximum);
    slider->setMinimum(r.minimum);
}

// The century label shows the century of the age whatever moved a date (a natal
// step, a typed date, a search): a computed chart of another century gets its range.
void SteppingControls::followCentury() {
    if (view_.TypedDateMode) {
        FollowTypedSlider();
        return;
    }
    if (panel_.lblArc->text() == QString::number(rangeNow().century * 100)) return;
    SetSliderRange();
    const QDate birth = panel_.pickerDate(0);
    const QDate transit = panel_.pickerDate(1);
    if (!(transit > birth)) return;
    QSignalBlocker block(panel_.SliderDay);
    panel_.SliderDay->setValue(int(birth.daysTo(transit)));
}

void SteppingControls::FollowTypedSlider() {
    if (panel_.lblArc->text() != QString::number(rangeNow().century * 100)) SetSliderRange();
    QSlider* slider = panel_.SliderDay;
    const long long days = shell::TypedDaysBetween(TypedRingMoment(0), TypedRingMoment(1));
    if (days < 0 || days < slider->minimum() || days > slider->maximum() || days == slider->value()) return;
    QSignalBlocker block(slider);
    slider->setValue(int(days));
}

bool SteppingControls::typedSliderMove(int days, bool compute) {
    shell::TypedMoment transit = TypedRingMoment(0);
    transit.seconds = TypedRingMoment(1).seconds;
    if (!shell::StepTypedMoment(transit, shell::StepLabelDay, days)) return false;
    if (compute) return MoveTypedRing(1, transit);
    if (!writeTypedRow(1, transit)) return false;
    ShowAgeLine();
    requestTransitRedraw();
    return true;
}

void SteppingControls::typedTransitToBirth(bool withTime) {
    shell::TypedMoment transit = TypedRingMoment(0);
    if (!withTime) transit.seconds = TypedRingMoment(1).seconds;
    MoveTypedRing(1, transit);
}

void SteppingControls::SliderDay_Change() {
    QSlider* slider = panel_.SliderDay;
    if (slider->value() == 0 && panel_.lblArc->text() == QLatin1String("0")) {
        panel_.lblShow[1]->clear();
        panel_.lblShowData[1]->clear();
        view_.lblShow[3].clear();
        view_.lblShowData[3].clear();
        panel_.lblPersession[1]->hide();
        view_.imgStarUraV.fill(false);
        view_.imgStarUraT.fill(false);
    }
    ShowAge();
    view_.PatternViewsStale = true;
    panel_.ShowChartDate(1);
}

void SteppingControls::SliderDay_Scroll() {
    QSlider* slider = panel_.SliderDay;
    const int v = slider->value();
    if (view_.TypedDateMode) {
        // The slider counts days from the birth's typed day: the transit's typed row
        // moves with it, and the chart follows it.
        if (v == 0 && panel_.lblArc->text() == QLatin1String("0")) {
            lblArc_DblClick();
            return;
        }
        typedSliderMove(v, false);
        view_.PatternViewsStale = true;
        return;
    }
    const QDate birth = panel_.pickerDate(0);
    panel_.dtPicker[1]->setValue(birth.addDays(v));
    if (v == 0 && panel_.lblArc->text() == QLatin1String("0")) {
        panel_.txtTime[1]->setText(panel_.txtTime[0]->text());
        view_.lblSolarArc.clear();
        lblArc_DblClick();
    }
    ShowAge();
    if (panel_.pickerDate(1) > birth) {
        panel_.ShowChartDate(1);
        requestTransitRedraw();
    }
    view_.PatternViewsStale = true;
}

// A drag or a held arrow key moves the slider faster than the charts compute: the
// moves set the date at once and share one redraw, run when the window is next idle.
void SteppingControls::requestTransitRedraw() {
    if (transitRedrawPending_) return;
    transitRedrawPending_ = true;
    QTimer::singleShot(0, this, [this] {
        if (!transitRedrawPending_) return;   // a release redrew in the meantime
        transitRedrawPending_ = false;
        if (view_.TypedDateMode) {
            if (shell::TypedDaysBetween(TypedRingMoment(0), TypedRingMoment(1)) <= 0) return;
        } else if (!(panel_.pickerDate(1) > panel_.pickerDate(0))) {
            return;
        }
        panel_.redraw(1);
        panel_.redraw(2);
    });
}

void SteppingControls::SliderDay_MouseDown() {
    if (view_.TypedDateMode) return;   // the typed row moves with the drag (Scroll)
    view_.RecomputeOnChange = false;
    panel_.dtPicker[1]->setValue(panel_.pickerDate(0).addDays(panel_.SliderDay->value()));
    ShowAge();
}

void SteppingControls::SliderDay_MouseUp() {
    transitRedrawPending_ = false;
    if (view_.TypedDateMode) {
        // The row's OK computes the day the drag left the row on.
        if (panel_.SliderDay->value() != 0 || panel_.lblArc->text() != QLatin1String("0"))
            typedSliderMove(panel_.SliderDay->value(), true);
        view_.PatternViewsStale = true;
        return;
    }
    panel_.RingWithDirected(1);
    // The press held the picker's recomputation; the release gives it back.
    view_.RecomputeOnChange = true;
    SliderDay_Change();
}

bool SteppingControls::SliderDay_KeyDown(int key, bool shift) {
    if (key < 37 || key > 40) return false;
    if (view_.TypedDateMode) {
        // The same steps of the transit's typed day: Shift years (left and right one,
        // up and down ten), else months (left, right) and days (up, down).
        const int unit = shift ? shell::StepLabelYear : (key == 37 || key == 39) ? shell::StepLabelMonth
                                                                               : shell::StepLabelDay;
        const int count = shift ? (key == 37 ? -1 : key == 39 ? 1 : key == 38 ? -10 : 10)
                                : (key == 37 || key == 38) ? -1 : 1;
        shell::TypedMoment target = TypedRingMoment(1);
        if (!shell::StepTypedMoment(target, unit, count)) return true;
        const long long days = shell::TypedDaysBetween(TypedRingMoment(0), target);
        // A transit before the birth is no day of the slider; another century's day
        // moves the transit, and the century follows the computed chart.
        if (days < 0) return true;
        QSlider* slider = panel_.SliderDay;
        {
            QSignalBlocker block(slider);
            if (days < slider->minimum()) slider->setMinimum(int(days));
            if (days > slider->maximum()) slider->setMaximum(int(days));
        }
        {
            QSignalBlocker block(slider);
            slider->setValue(int(days));
        }
        MoveTypedRing(1, target);
        return true;
    }
    const QDate birth = panel_.pickerDate(0);
    const QDate transit = panel_.pickerDate(1);
    QDate target;
    if (shift) {
        const int years = key == 37 ? -1 : key == 39 ? 1 : key == 38 ? -10 : 10;
        target = transit.addYears(years);
    } else if (key == 37 || key == 39) {
        target = transit.addMonths(key == 37 ? -1 : 1);
    } else {
        target = transit.addDays(key == 38 ? -1 : 1);
    }
    QSlider* slider = panel_.SliderDay;
    int v = int(birth.daysTo(target));
    v = std::max(v, slider->minimum());
    if (v > slider->maximum()) {
        QSignalBlocker block(slider);
        slider->setMaximum(v);
    }
    if (v != slider->value()) {
        {
            QSignalBlocker block(slider);
            slider->setValue(v);
        }
        SliderDay_Scroll();
        SliderDay_Change();
    }
    return true;
}

// ---------------------------------------------------------------- century label

void SteppingControls::lblArc_MouseUp(int buttonCode) {
    int value = panel_.lblArc->text().toInt();
    if (buttonCode == 1) {
        if (value <= 0) {
            {
                QSignalBlocker block(panel_.SliderDay);
                panel_.SliderDay->setValue(0);
            }
            if (view_.TypedDateMode) {
                typedTransitToBirth(false);
                return;
            }
            panel_.dtPicker[1]->setValue(panel_.pickerDate(0));
            SliderDay_Change();
            return;
        }
        value -= 100;
    } else {
        if (value >= 500) return;
        value += 100;
    }
    panel_.lblArc->setText(QString::number(value));
    centuryChanged();
}

void SteppingControls::centuryChanged() {
    const int value = panel_.lblArc->text().toInt();
    if (view_.TypedDateMode) {
        // The transit on the birth's typed day and month that many years on, at its
        // own clock time; the slider takes that century's range.
        shell::TypedMoment transit = TypedRingMoment(0);
        transit.seconds = TypedRingMoment(1).seconds;
        if (!shell::StepTypedMoment(transit, shell::StepLabelYear, value)) return;
        QSlider* slider = panel_.SliderDay;
        const shell::SliderRange r = shell::TypedSliderRange(TypedRingMoment(0), transit);
        {
            QSignalBlocker block(slider);
            slider->setMinimum(0);
            slider->setMaximum(r.maximum);
            slider->setMinimum(r.minimum);
        }
        slider->setFocus();
        MoveTypedRing(1, transit);
        return;
    }
    const QDate birth = panel_.pickerDate(0);
    const QDate transit = shell::SameDayYearsLater(birth, value);
    if (transit.isValid()) panel_.dtPicker[1]->setValue(transit);
    const int low = (value / 100) * 36525;
    QSlider* slider = panel_.SliderDay;
    {
        QSignalBlocker block(slider);
        slider->setMinimum(0);
        slider->setMaximum(low + shell::CenturySpanDays(birth));
        slider->setMinimum(low);
        slider->setValue(int(birth.daysTo(panel_.pickerDate(1))));
    }
    slider->setFocus();
    ShowAge();
    panel_.RingWithDirected(1);
    panel_.ShowChartDate(1);
}

void SteppingControls::lblArc_DblClick() {
    panel_.lblArc->setText(QStringLiteral("0"));
    {
        QSignalBlocker block(panel_.SliderDay);
        panel_.SliderDay->setMinimum(0);
        panel_.SliderDay->setValue(0);
    }
    if (view_.TypedDateMode) {
        // The transit's typed row takes the birth's typed moment, and its OK computes it.
        view_.lblSolarArc.clear();
        panel_.lblShow[1]->clear();
        panel_.lblShowData[1]->clear();
        if (panel_.host_) panel_.host_->ResetFormulaPoints();
        typedTransitToBirth(true);
        return;
    }
    panel_.dtPicker[1]->setValue(panel_.pickerDate(0));
    panel_.txtTime[1]->setText(panel_.txtTime[0]->text());
    view_.lblSolarArc.clear();
    panel_.lblShow[1]->clear();
    panel_.lblShowData[1]->clear();
    SliderDay_Change();
    if (panel_.host_) panel_.host_->ResetFormulaPoints();
    panel_.redraw(1);
    panel_.lblKorSor[1]->setText(panel_.lblKorSor[0]->text());
}

// ---------------------------------------------------------------- events

bool SteppingControls::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    for (int r = 0; r < 2; ++r)
        for (int i = 0; i < 7; ++i) {
            if (watched != stepLabel(r, i)) continue;
            if (type == QEvent::MouseMove || type == QEvent::Enter) StepLabel_MouseMove(r, i);
            if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) {
                StepLabel_MouseDown(r, i, ButtonCode(static_cast<QMouseEvent*>(event)->button()));
                return true;
            }
            if (type == QEvent::MouseButtonRelease) {
                auto* m = static_cast<QMouseEvent*>(event);
                StepLabel_MouseUp(r, i, ButtonCode(m->button()), ModifierCode(m->modifiers()));
                return true;
            }
            return false;
        }
    if (watched == panel_.lblArc) {
        if (type == QEvent::MouseButtonDblClick) {
            lblArc_DblClick();
            return true;
        }
        if (type == QEvent::MouseButtonRelease) {
            lblArc_MouseUp(ButtonCode(static_cast<QMouseEvent*>(event)->button()));
            return true;
        }
        return false;
    }
    if (watched == lblAge && type == QEvent::MouseButtonDblClick) {
        lblAge_DblClick();
        return true;
    }
    if (watched == imgAutoTime && type == QEvent::MouseButtonRelease) {
        imgAutoTime_MouseUp(ButtonCode(static_cast<QMouseEvent*>(event)->button()));
        return true;
    }
    if (watched == txtAge) {
        if (type == QEvent::FocusIn) {
            SetKeyboardLayout(1);
            QTimer::singleShot(0, txtAge, &QLineEdit::selectAll);
        }
        if (type == QEvent::FocusOut) FrameAge->hide();
        if (type == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(event);
            if (k->key() == Qt::Key_Escape) return !txtAge_KeyPress(QChar(27));
            QChar ch;
            if (!OldKeyChar(*k, ch)) return false;
            return !txtAge_KeyPress(ch);
        }
        if (type == QEvent::KeyRelease) {
            auto* k = static_cast<QKeyEvent*>(event);
            txtAge_KeyUp(OldKeyCode(k->key()), ModifierCode(k->modifiers()));
        }
        return false;
    }
    if (watched == panel_.SliderDay && type == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        return SliderDay_KeyDown(OldKeyCode(k->key()), k->modifiers().testFlag(Qt::ShiftModifier));
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace shellui
