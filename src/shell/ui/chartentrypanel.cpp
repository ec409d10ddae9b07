#include "shell/ui/chartentrypanel.h"
#include "shell/ui/controlarray.h"

#include "engine/chartring.h"
#include "engine/directions.h"
#include "engine/texts.h"
#include "engine/timetext.h"
#include "engine/datesearch.h"
#include "shell/arcbox.h"
#include "shell/chartdate.h"
#include "shell/chartheadings.h"
#include "shell/placelookup.h"
#include "shell/registry.h"
#include "shell/ringcaptions.h"
#include "shell/session.h"
#include "shell/startup.h"
#include "shell/ui/dtpicker.h"
#include "shell/ui/placetoolbars.h"
#include <QToolBar>
#include "shell/ui/steppingcontrols.h"
#include "shell/ui/toolwindow.h"
#include "shell/ui/keycodes.h"
#include "shell/ui/windowhelpers.h"
#include "shell/windownames.h"
#include "store/lookups.h"
#include "store/records.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace shellui {

namespace {
const QString kThaiCoordinates = QStringLiteral("พิกัดประเทศไทย");
const QString kTransitTitle = QStringLiteral("ดวงจร");
const QString kRadixTitle = QStringLiteral("ดวงกำเนิด");
const char16_t* const kGenderNames[3] = {u"เพศหญิง", u"เพศชาย", u"ไม่ระบุเพศ"};
const char16_t* const kGenderMarks[3] = {u"\u2640", u"\u2642", u"\u26b2"};

// An impossible clock time typed into a time box.
constexpr const char* kBadTimeMessage =
    "เวลาไม่ถูกต้อง : ชั่วโมง 0-23 นาที 0-59 วินาที 0-59\r\nกรุณาพิมพ์ใหม่อีกครั้ง";


bool IsLatinLetter(QChar c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }
}  // namespace

ChartEntryPanel::ChartEntryPanel(shell::ChartSession& session, QWidget* parent)
    : QWidget(parent), session_(session), state_(session.state()), view_(session.view()) {
    setObjectName(QStringLiteral("panelEntry"));
    stepping_ = new SteppingControls(*this, state_, view_);
    places_ = new PlaceToolbars(*this);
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

    txtName = new QLineEdit(panel);
    txtName->setObjectName(QStringLiteral("txtName"));
    txtPersonID = new QLineEdit(panel);
    txtPersonID->setObjectName(QStringLiteral("txtPersonID"));
    txtPersonID->hide();
    txtJornID = new QLineEdit(panel);
    txtJornID->setObjectName(QStringLiteral("txtJornID"));
    txtJornID->hide();
    txtNoteView = new QLineEdit(panel);
    txtNoteView->setObjectName(QStringLiteral("txtNoteView"));
    cboCategory = new QComboBox(panel);
    cboCategory->setObjectName(QStringLiteral("cboCategory"));
    cboCategory->installEventFilter(this);
    imgGender = new QToolButton(panel);
    imgGender->setObjectName(QStringLiteral("imgGender"));
    connect(imgGender, &QToolButton::clicked, this, &ChartEntryPanel::imgGender_Click);
    for (int i = 0; i < 7; ++i) {
        lblPersession[size_t(i)] = new QLabel(panel);
        lblPersession[size_t(i)]->setObjectName(Indexed("lblPersession", i));
        lblPersession[size_t(i)]->installEventFilter(this);
        if (i != 6) lblPersession[size_t(i)]->hide();
    }
    lblPersession[6]->setText(QStringLiteral("ชื่อ"));
    lblPersession[6]->setCursor(Qt::PointingHandCursor);
    imgGender->setCursor(Qt::PointingHandCursor);

    grid->addWidget(lblPersession[6], 0, 0);
    grid->addWidget(txtName, 0, 1, 1, 2);
    grid->addWidget(imgGender, 0, 3);
    grid->addWidget(cboCategory, 1, 1, 1, 2);

    for (int r = 0; r < 2; ++r) {
        // Each ring: heading over its step labels, date, place, hand-typed place,
        // typed date, data.
        const int base = 2 + r * 6;
        lblShow[size_t(r)] = new QLabel(panel);
        lblShow[size_t(r)]->setObjectName(Indexed("lblShow", r));
        lblShowData[size_t(r)] = new QLabel(panel);
        lblShowData[size_t(r)]->setObjectName(Indexed("lblShowData", r));
        // The heading and the step labels share one cell: no spacing between them.
        auto* headingCell = new QWidget(panel);
        auto* headingRows = new QVBoxLayout(headingCell);
        headingRows->setContentsMargins(0, 0, 0, 0);
        headingRows->setSpacing(0);
        lblShow[size_t(r)]->setParent(headingCell);
        headingRows->addWidget(lblShow[size_t(r)]);
        headingRows->addWidget(stepping_->StepRow(r));
        grid->addWidget(headingCell, base, 0, 1, 4);
        lblShow[size_t(r)]->installEventFilter(this);
        lblShow[size_t(r)]->setCursor(Qt::PointingHandCursor);
        // The transit headings come and go with the transit ring; their rows stay
        // reserved so that the controls below (the transit box among them) keep
        // their places under the mouse.
        for (QLabel* heading : {lblShow[size_t(r)], lblShowData[size_t(r)]}) {
            QSizePolicy policy = heading->sizePolicy();
            policy.setRetainSizeWhenHidden(true);
            heading->setSizePolicy(policy);
        }
        // Room for what they show: a title, and the date, place and coordinates lines.
        const auto reserve = [](QLabel* label, const QString& sample) {
            label->setText(sample);
            label->setMinimumHeight(label->sizeHint().height());
            label->clear();
        };
        reserve(lblShow[size_t(r)], kTransitTitle);
        reserve(lblShowData[size_t(r)], QStringLiteral("อา 13/12/2569 08:56:04\nกรุงเทพมหานคร\n13N45,100E30,7"));

        auto* picker = new DTPicker(panel);
        picker->setObjectName(Indexed("DTPicker", r));
        // Room for the longest Thai month name with a day and a Buddhist year.
        picker->setMinimumWidth(picker->fontMetrics().horizontalAdvance(QStringLiteral("30 พฤศจิกายน 25699")) + 40);
        dtPicker[size_t(r)] = picker;
        txtShowDate[size_t(r)] = new QLineEdit(panel);
        txtShowDate[size_t(r)]->setObjectName(Indexed("txtShowDate", r));
        txtShowDate[size_t(r)]->setReadOnly(true);
        txtShowDate[size_t(r)]->installEventFilter(this);
        txtDate[size_t(r)] = new QLineEdit(panel);
        txtDate[size_t(r)]->setObjectName(Indexed("txtDate", r));
        txtDate[size_t(r)]->hide();
        // The three share one cell: the long date lies over the picker, the typed box over both.
        grid->addWidget(picker, base + 1, 0, 1, 2);
        grid->addWidget(txtShowDate[size_t(r)], base + 1, 0, 1, 2);
        grid->addWidget(txtDate[size_t(r)], base + 1, 0, 1, 2);
        lblKorSor[size_t(r)] = new QLabel(panel);
        lblKorSor[size_t(r)]->setObjectName(Indexed("lblKorSor", r));
        grid->addWidget(lblKorSor[size_t(r)], base + 1, 2);
        txtTime[size_t(r)] = new QLineEdit(panel);
        txtTime[size_t(r)]->setObjectName(Indexed("txtTime", r));
        // Room for a full time, no more: the panel keeps one width.
        txtTime[size_t(r)]->setFixedWidth(txtTime[size_t(r)]->fontMetrics().horizontalAdvance(QStringLiteral("00:00:00")) + 16);
        grid->addWidget(txtTime[size_t(r)], base + 1, 3);

        cboPlace[size_t(r)] = new QComboBox(panel);
        cboPlace[size_t(r)]->setObjectName(Indexed("cboPlace", r));
        cboPlace[size_t(r)]->setEditable(true);
        cboPlace[size_t(r)]->setCompleter(nullptr);
        cboPlace[size_t(r)]->setInsertPolicy(QComboBox::NoInsert);
        cboPlace[size_t(r)]->setMaxVisibleItems(30);
        cboPlace[size_t(r)]->installEventFilter(this);
        cboPlace[size_t(r)]->lineEdit()->installEventFilter(this);
        grid->addWidget(cboPlace[size_t(r)], base + 2, 0, 1, 3);

        cmdThaiMap[size_t(r + 2)] = new QPushButton(QStringLiteral("..."), panel);
        cmdThaiMap[size_t(r + 2)]->setObjectName(Indexed("cmdThaiMap", r + 2));
        cmdThaiMap[size_t(r + 2)]->setMinimumWidth(24);
        cmdThaiMap[size_t(r + 2)]->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        // The place toolbar and the typed-date switch share the time box's column.
        auto* placeTools = new QHBoxLayout;
        placeTools->setContentsMargins(0, 0, 0, 0);
        placeTools->setSpacing(1);
        placeTools->addWidget(places_->ToolbarAtlas[size_t(r + 2)]);
        placeTools->addWidget(cmdThaiMap[size_t(r + 2)], 1);
        grid->addLayout(placeTools, base + 2, 3);

        // The hand-typed place's frame.
        FramePlace[size_t(r)] = new QFrame(panel);
        FramePlace[size_t(r)]->setObjectName(Indexed("FramePlace", r));
        auto* fp = new QHBoxLayout(FramePlace[size_t(r)]);
        fp->setContentsMargins(0, 0, 0, 0);
        lblPlace[size_t(r)] = new QLabel(FramePlace[size_t(r)]);
        lblPlace[size_t(r)]->setObjectName(Indexed("lblPlace", r));
        cmdThaiMap[size_t(r)] = new QPushButton(kThaiCoordinates, FramePlace[size_t(r)]);
        cmdThaiMap[size_t(r)]->setObjectName(Indexed("cmdThaiMap", r));
        fp->addWidget(lblPlace[size_t(r)], 1);
        fp->addWidget(cmdThaiMap[size_t(r)]);
        // The Thailand map's button stands beside the own place only while there is a
        // map window to open; its caption would otherwise call a world place Thai.
        if (!ToolWindows().IsRegistered(shell::windows::frmThaiLandMap)) cmdThaiMap[size_t(r)]->hide();
        fp->addWidget(places_->ToolbarAtlas[size_t(r)]);
        FramePlace[size_t(r)]->hide();
        places_->FollowOwnPlaceFrame(r, FramePlace[size_t(r)]);
        grid->addWidget(FramePlace[size_t(r)], base + 3, 0, 1, 4);

        // The typed-date frame of the ring.
        const int t = r + 2;
        FramePlace[size_t(t)] = new QFrame(panel);
        FramePlace[size_t(t)]->setObjectName(Indexed("FramePlace", t));
        auto* ft = new QHBoxLayout(FramePlace[size_t(t)]);
        ft->setContentsMargins(0, 0, 0, 0);
        txtDate[size_t(t)] = new QLineEdit(FramePlace[size_t(t)]);
        txtDate[size_t(t)]->setObjectName(Indexed("txtDate", t));
        txtTime[size_t(t)] = new QLineEdit(FramePlace[size_t(t)]);
        txtTime[size_t(t)]->setObjectName(Indexed("txtTime", t));
        cmdThaiMap[size_t(t + 2)] = new QPushButton(QStringLiteral("OK"), FramePlace[size_t(t)]);
        cmdThaiMap[size_t(t + 2)]->setObjectName(Indexed("cmdThaiMap", t + 2));
        ft->addWidget(txtDate[size_t(t)]);
        ft->addWidget(txtTime[size_t(t)]);
        ft->addWidget(cmdThaiMap[size_t(t + 2)]);
        FramePlace[size_t(t)]->hide();
        grid->addWidget(FramePlace[size_t(t)], base + 4, 0, 1, 4);
        grid->addWidget(lblPersession[size_t(t)], base + 5, 0, 1, 4);
        grid->addWidget(lblShowData[size_t(r)], base + 5, 0, 1, 4);
        lblShowData[size_t(r)]->installEventFilter(this);
        lblShowData[size_t(r)]->setMouseTracking(true);

        connect(picker, &DTPicker::Change, this, [this, r] { DTPicker_Change(r); });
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
    for (int i = 0; i < 6; ++i)
        connect(cmdThaiMap[size_t(i)], &QPushButton::clicked, this, [this, i] { cmdThaiMap_Click(i); });
    for (int i = 0; i < 4; ++i) {
        txtDate[size_t(i)]->installEventFilter(this);
        txtTime[size_t(i)]->installEventFilter(this);
        connect(txtTime[size_t(i)], &QLineEdit::textChanged, this, [this, i] { txtTime_Change(i); });
    }
    for (int r = 0; r < 2; ++r) {
        connect(cboPlace[size_t(r)]->lineEdit(), &QLineEdit::textEdited, this, [this, r] { cboPlace_Change(r); });
        connect(cboPlace[size_t(r)], &QComboBox::activated, this, [this, r] { cboPlace_Click(r); });
    }

    SliderDay = new QSlider(Qt::Horizontal, panel);
    SliderDay->setObjectName(QStringLiteral("SliderDay"));
    SliderDay->setRange(0, 36525);
    grid->addWidget(SliderDay, 15, 0, 1, 4);
    lblArc = new QLabel(QStringLiteral("0"), panel);
    lblArc->setObjectName(QStringLiteral("lblArc"));
    grid->addWidget(lblArc, 16, 0);
    lblSolarArc = new QLabel(panel);
    lblSolarArc->setObjectName(QStringLiteral("lblSolarArc"));
    lblSolarArc->installEventFilter(this);
    FrameArc = new QFrame(panel);
    FrameArc->setObjectName(QStringLiteral("FrameArc"));
    auto* arcRow = new QHBoxLayout(FrameArc);
    arcRow->setContentsMargins(0, 0, 0, 0);
    txtSolarArc = new QLineEdit(FrameArc);
    txtSolarArc->setObjectName(QStringLiteral("txtSolarArc"));
    txtSolarArc->installEventFilter(this);
    cboSolarArc = new QComboBox(FrameArc);
    cboSolarArc->setObjectName(QStringLiteral("cboSolarArc"));
    cboSolarArc->setMaxVisibleItems(26);
    // The list is reached by the mouse: a focus passed on from the hidden arc box
    // would show that box again.
    cboSolarArc->setFocusPolicy(Qt::ClickFocus);
    cboSolarArc->installEventFilter(this);
    connect(cboSolarArc, &QComboBox::activated, this, [this] { cboSolarArc_Click(); });
    arcRow->addWidget(txtSolarArc, 1);
    arcRow->addWidget(cboSolarArc, 1);
    txtSolarArc->hide();
    cboSolarArc->hide();
    FrameArc->hide();
    FrameArc->setAutoFillBackground(true);
    grid->addWidget(txtNoteView, 16, 1, 1, 3);
    stepping_->PlaceBottomRows(grid, 18, lblSolarArc, FrameArc);
    stepping_->BindSlider();
    showGender();
    // The texts the panel shows (headings, place summaries, the arc) are cut to the
    // panel rather than widening it, and the panel keeps the width its boxes need:
    // nothing it shows moves the picture beside it.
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
    const int yearWidth = lblKorSor[0]->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 4;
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
    for (int r = 0; r < 2; ++r) {
        if (view_.DTPicker[size_t(r)] != dtPicker[size_t(r)]->serial())
            dtPicker[size_t(r)]->setSerial(view_.DTPicker[size_t(r)]);
        if (view_.cboPlace[size_t(r)] != cboPlace[size_t(r)]->currentIndex() && view_.cboPlace[size_t(r)] >= 0 &&
            view_.cboPlace[size_t(r)] < cboPlace[size_t(r)]->count()) {
            QSignalBlocker block(cboPlace[size_t(r)]);
            cboPlace[size_t(r)]->setCurrentIndex(view_.cboPlace[size_t(r)]);
        }
        lblShow[size_t(r)]->setText(view_.lblShow[size_t(r)]);
        lblShowData[size_t(r)]->setText(view_.lblShowData[size_t(r)]);
        lblPersession[size_t(r)]->setText(view_.lblPersession[size_t(r)]);
        lblPersession[size_t(r)]->setVisible(view_.lblPersessionVisible[size_t(r)]);
    }
    lblSolarArc->setText(view_.lblSolarArc);
    if (lblSolarArc->toolTip() != view_.lblSolarArc) lblSolarArc->setToolTip(view_.lblSolarArc);
    for (int i = 0; i < 4; ++i) {
        if (txtTime[size_t(i)]->text() != view_.txtTime[size_t(i)]) txtTime[size_t(i)]->setText(view_.txtTime[size_t(i)]);
        if (i >= 2 && txtDate[size_t(i)]->text() != view_.txtDate[size_t(i)]) txtDate[size_t(i)]->setText(view_.txtDate[size_t(i)]);
    }
}

QDate ChartEntryPanel::pickerDate(int ring) const { return dtPicker[size_t(ring)]->value(); }

void ChartEntryPanel::redraw(int ring) {
    // The picture that follows the rings may blank, skip or queue the ring; a ring it
    // lets through is computed here and laid out on the session's announcement.
    if (follower_ && !follower_->BeginRing(ring)) return;
    Recompute(ring);
    if (follower_) follower_->EndRing(ring);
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
    view_.HoldHitList = true;
    redraw(ring);
    view_.HoldHitList = false;
    redraw(2);
    emit dateTimeEdited(ring);
}

void ChartEntryPanel::RingWithDirected(int ring) {
    view_.HoldHitList = true;
    redraw(ring);
    view_.HoldHitList = false;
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
    if (pickerTexts) lblKorSor[size_t(ring)]->setText(QString::number(pickerDate(ring).year()));
    view_.imgStarAnalysis = false;
    view_.PatternViewsStale = true;
    if (pickerTexts) ShowChartDate(ring);
}

void ChartEntryPanel::ShowChartDate(int ring) {
    QLineEdit* shown = txtShowDate.at(ring);
    if (!shown) return;
    shown->setText(engine::LongThaiDate(pickerDate(ring)));
    view_.txtShowDate[size_t(ring)] = shown->text();
    if (!view_.DateEntryFocused) shown->show();
}

void ChartEntryPanel::DTPicker_Click(int ring) {
    QLineEdit* box = ring <= 1 ? txtDate.at(ring) : nullptr;
    if (!box) return;
    txtShowDate[size_t(ring)]->hide();
    box->show();
    box->raise();
    box->setFocus();
    box->setText(shell::TypedDateText(pickerDate(ring)));
    box->setSelection(0, int(box->text().size()));
    if (!box->isVisible() && isVisible()) {
        box->hide();
        txtShowDate[size_t(ring)]->show();
    }
}

void ChartEntryPanel::DTPicker_KeyDown(int) { view_.RecomputeOnChange = false; }

void ChartEntryPanel::DTPicker_KeyUp(int ring, int key) {
    if (!dtPicker.at(ring)) return;
    if (key == 13) {
        // Enter only moves on; it recomputes nothing, but it must not leave the
        // recomputation held by its key press, or the next place change would
        // not reach the chart.
        txtTime[size_t(ring)]->setFocus();
        view_.RecomputeOnChange = true;
        return;
    }
    RedrawFromRing(ring);
    view_.RecomputeOnChange = true;
}

void ChartEntryPanel::DTPicker_DropDown(int ring) {
    if (!dtPicker.at(ring)) return;
    view_.RecomputeOnChange = false;
    dtPicker[size_t(ring)]->setFocus();
    txtDate[size_t(ring)]->hide();
}

void ChartEntryPanel::DTPicker_CloseUp(int ring) {
    if (!dtPicker.at(ring)) return;
    view_.RecomputeOnChange = true;
    RedrawFromRing(ring);
}

void ChartEntryPanel::DTPicker_GotFocus(int ring) {
    if (!dtPicker.at(ring)) return;
    txtShowDate[size_t(ring)]->hide();
    view_.DateEntryFocused = true;
}

void ChartEntryPanel::DTPicker_LostFocus(int ring) {
    if (!dtPicker.at(ring)) return;
    PreviousChart.Gender = CurrentGender;
    enableTool(4);
    txtShowDate[size_t(ring)]->show();
    txtShowDate[size_t(ring)]->raise();
    view_.DateEntryFocused = false;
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

QDateTime ChartEntryPanel::PresentInstant() const { return stepping_->Clock(); }

void ChartEntryPanel::txtDate_GotFocus(int index) {
    QLineEdit* box = txtDate.at(index);
    if (!box) return;
    SetKeyboardLayout(1);
    box->selectAll();
    view_.DateEntryFocused = true;
}

bool ChartEntryPanel::txtDate_KeyPress(int index, QChar& ch) {
    if (!txtDate.at(index)) return false;
    const bool typed = index >= 2;
    const shell::DateKeyResult k = shell::FilterDateKey(typed, ch);
    switch (k.action) {
    case shell::DateKey::CtrlZ:
        if (!typed) dtPicker[size_t(index)]->setFocus();
        return false;
    case shell::DateKey::Enter:
        if (!typed) {
            QLineEdit* box = txtDate[size_t(index)];
            const QDate today = shell::MomentInZone(PresentInstant(), state_.ChartTimeZone[size_t(index)]).date;
            box->setText(shell::CompleteDateOnEnter(box->text(), today));
            lblShow[1]->setText(kTransitTitle);
        }
        txtTime[size_t(index)]->setFocus();
        return false;
    case shell::DateKey::Drop:
        return false;
    case shell::DateKey::Accept:
        ch = k.ch;
        return true;
    }
    return false;
}

void ChartEntryPanel::txtDate_KeyUp(int index, int key, bool shift) {
    if (!txtDate.at(index)) return;
    if (index < 2) {
        view_.DateFromText = true;
        // Only the arrows step the date, and they give the hit list back before the
        // change handling; a released digit or letter must not leave it held, or no
        // later redraw would rebuild the hit list.
        if (key < 37 || key > 40) return;
        view_.HoldHitList = true;
        QDate d = pickerDate(index);
        shell::StepPickerDate(d, key, shift);
        if (d.month() <= 3 && d.year() + shell::kEraOffset <= 2484) d = d.addYears(-1);
        view_.HoldHitList = false;
        dtPicker[size_t(index)]->setValue(d);
        DTPicker_Change(index);
        return;
    }
    QString out;
    if (shell::StepTypedDate(txtDate[size_t(index)]->text(), key, shift, state_.GregorianFlag != 0, out)) {
        txtDate[size_t(index)]->setText(out);
        cmdThaiMap_Click(index + 2);
    }
}

void ChartEntryPanel::txtDate_LostFocus(int index) {
    if (parsingDate_ || !txtDate.at(index)) return;
    parsingDate_ = true;
    view_.RecomputeOnChange = false;
    view_.DateFromText = true;
    const int ring = ringOfIndex(index);
    if (index < 2) {
        const shell::PickerDateParse p = shell::ParsePickerDateText(txtDate[size_t(index)]->text(), pickerDate(ring));
        if (p.kind == shell::PickerDateParse::TypedFrame) {
            txtDate[size_t(index + 2)]->setText(p.text);
            if (!view_.TypedDateMode) cmdThaiMap_Click(2);
            finishDateRead();
            txtTime[size_t(index + 2)]->setFocus();
        } else {
            if (p.date.isValid()) dtPicker[size_t(ring)]->setValue(p.date);
            txtDate[size_t(index)]->clear();
            txtDate[size_t(index)]->hide();
            view_.DateEntryFocused = false;
            view_.RecomputeOnChange = true;
            DTPicker_Change(ring);
        }
        parsingDate_ = false;
        return;
    }
    const shell::TypedDateParse t = shell::ConvertTypedDateText(txtDate[size_t(index)]->text(), index);
    txtDate[size_t(index)]->setText(t.text);
    if (t.kind == shell::TypedDateParse::ToPicker) {
        txtDate[0]->setText(t.text);
        if (view_.TypedDateMode) cmdThaiMap_Click(2);
        parsingDate_ = false;
        txtDate_LostFocus(0);
        return;
    }
    if (t.parseParts) {
        pushView();
        engine::ParseDateText(state_, view_, ring);
        txtDate[size_t(index)]->setText(view_.txtDate[size_t(index)]);
    }
    finishDateRead();
    parsingDate_ = false;
}

// The typed-frame boxes and a picker text sent on to them end here instead of in
// the picker's change handling. Left as the read set them, the old-year flag would
// move the next picker date set from code (a restored birth of 15 February 1935
// would come back as 1936) and a cleared recompute flag would leave a later place
// change without its chart.
void ChartEntryPanel::finishDateRead() {
    view_.DateFromText = false;
    view_.RecomputeOnChange = true;
    view_.DateEntryFocused = false;
    view_.HoldHitList = false;
}

void ChartEntryPanel::txtDate_DblClick(int index) {
    if (!txtDate.at(index)) return;
    if (index >= 2) return;
    dtPicker[size_t(index)]->setFocus();
    txtDate[size_t(index)]->hide();
}

void ChartEntryPanel::txtTime_KeyDown(int index, int key, bool shift) {
    if (!txtTime.at(index)) return;
    const int step = shell::TimeStepSeconds(key, shift);
    if (step == 0) return;
    int seconds = 0;
    bool nextDay = false;
    if (!engine::ReadTimeBoxText(txtTime[size_t(index)]->text(), index < 2, seconds, nextDay)) {
        acceptTimeText(index);   // reports it and puts the last good time back
        return;
    }
    if (nextDay) seconds = 86400;   // a bare 24 is midnight of the next day
    seconds += step;
    const int ring = ringOfIndex(index);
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
            dtPicker[size_t(index)]->setValue(pickerDate(index).addDays(dayMove));
            lblKorSor[size_t(index)]->setText(QString::number(pickerDate(index).year()));
        }
    } else {
        seconds = ((seconds % 86400) + 86400) % 86400;
    }
    state_.ChartHour[size_t(ring)] = int16_t(seconds / 3600);
    state_.ChartMinute[size_t(ring)] = int16_t((seconds / 60) % 60);
    state_.ChartSecond[size_t(ring)] = int16_t(seconds % 60);
    txtTime[size_t(index)]->setText(shell::TimeTextFromSeconds(seconds));
    acceptedTime_[size_t(index)] = txtTime[size_t(index)]->text();
    if (index < 2)
        ShowChartDate(ring);
    else
        cmdThaiMap_Click(index + 2);
}

bool ChartEntryPanel::acceptTimeText(int index) {
    QLineEdit* box = txtTime.at(index);
    if (!box) return false;
    int seconds = 0;
    bool nextDay = false;
    if (engine::ReadTimeBoxText(box->text(), index < 2, seconds, nextDay)) {
        acceptedTime_[size_t(index)] = box->text();
        return true;
    }
    if (checkingTime_) return false;
    checkingTime_ = true;
    // Back to the last time this box accepted, else to the ring's clock, which the
    // last computation took from it.
    QString previous = acceptedTime_[size_t(index)];
    if (!engine::ReadTimeBoxText(previous, index < 2, seconds, nextDay)) {
        const int ring = ringOfIndex(index);
        previous = engine::ClockText(std::clamp<int>(state_.ChartHour[size_t(ring)], 0, 23),
                                     std::clamp<int>(state_.ChartMinute[size_t(ring)], 0, 59),
                                     std::clamp<int>(state_.ChartSecond[size_t(ring)], 0, 59));
    }
    box->setText(previous);
    box->setModified(false);
    VelmarMessage(this, QMessageBox::Warning, QString::fromUtf8(kBadTimeMessage));
    checkingTime_ = false;
    return false;
}

// A time of the picker rows changed: the copy-place button comes back and the
// analysis marks and planet patterns are stale.
void ChartEntryPanel::txtTime_Change(int index) {
    if (!dtPicker.at(index)) return;   // the picker rows only
    enableTool(5);
    view_.imgStarAnalysis = false;
    view_.PatternViewsStale = true;
}

void ChartEntryPanel::txtTime_GotFocus(int index) {
    QLineEdit* box = txtTime.at(index);
    if (!box) return;
    int seconds = 0;
    bool nextDay = false;
    if (engine::ReadTimeBoxText(box->text(), index < 2, seconds, nextDay)) acceptedTime_[size_t(index)] = box->text();
    SetKeyboardLayout(1);
    box->selectAll();
    view_.RecomputeOnChange = true;
}

bool ChartEntryPanel::txtTime_KeyPress(int index, QChar& ch) {
    if (!txtTime.at(index)) return false;
    const char16_t c = ch.unicode();
    if (c == 8) return true;
    if (c == 13) {
        // Enter moves on as Tab does; leaving the box applies the time.
        if (index == 1) lblShow[1]->setText(kTransitTitle);
        PlaceTypedPrefix.clear();
        PlaceLastKey.clear();
        focusNextChild();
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
void ChartEntryPanel::txtTime_KeyUp(int index, int key) {
    if (!dtPicker.at(index)) return;   // the picker rows only
    if (key >= 37 && key <= 40) {
        if (index == 0) redraw(0);
        view_.RecomputeOnChange = true;
        view_.HoldHitList = true;
        redraw(1);
        view_.HoldHitList = false;
        redraw(2);
        if (index == 1) lblShow[1]->setText(kTransitTitle);
        emit dateTimeEdited(index);
    }
    enableTool(5);
}

// Leaving a box checks its time (an impossible one is reported and the last good
// text comes back). The typed frames store the clock and wait for their OK button;
// the picker rows refresh the age and, when the time was edited, redraw their ring
// (the transit ring with the hit list held) and the directed ring.
void ChartEntryPanel::txtTime_LostFocus(int index) {
    QLineEdit* box = txtTime.at(index);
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
    stepping_->ShowAge();
    if (accepted && edited && view_.RecomputeOnChange) RingWithDirected(index);
    enableTool(4);
}

void ChartEntryPanel::setTypedFrames(bool on) {
    if (on) {
        FramePlace[2]->show();
        FramePlace[3]->show();
        view_.TypedDateMode = true;
        auto fill = [this](int to, QLineEdit* const* boxes, int from) {
            if (boxes[to]->text().isEmpty()) boxes[to]->setText(boxes[from]->text());
        };
        // The picker rows' date boxes are written on a date change only; a picker set
        // otherwise (the first chart, a loaded person) gives its own date, so that a
        // typed frame never opens on an empty date (read as the year 0).
        for (int r : {0, 1})
            if (txtDate[size_t(r)]->text().isEmpty())
                txtDate[size_t(r)]->setText(shell::PlainDateText(pickerDate(r)));
        fill(2, txtDate.data(), 0);
        fill(2, txtTime.data(), 0);
        fill(3, txtDate.data(), 1);
        fill(3, txtTime.data(), 1);
        fill(3, txtDate.data(), 0);
        fill(3, txtTime.data(), 0);
        lblPersession[2]->show();
        lblPersession[3]->show();
        if (pickerDate(0) == pickerDate(1)) {
            dtPicker[1]->setValue(pickerDate(1).addDays(1));
            ShowChartDate(1);
        }
    } else {
        FramePlace[2]->hide();
        FramePlace[3]->hide();
        lblPersession[2]->hide();
        lblPersession[3]->hide();
        lblPersession[2]->clear();
        lblPersession[3]->clear();
        view_.TypedDateMode = false;
    }
}

void ChartEntryPanel::cmdThaiMap_Click(int index) {
    switch (index) {
    case 0:
    case 1:
        view_.PlaceTargetRing = index;   // the Thailand map window takes the place from here
        if (host_) host_->OpenPlaceWindow(index, false);
        break;
    case 2:
    case 3:
        setTypedFrames(!FramePlace[size_t(index)]->isVisibleTo(FramePlace[size_t(index)]->parentWidget()));
        break;
    case 4:
    case 5:
        DTPicker_Change(index - 4);
        stepping_->ShowAgeAlt();
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------- places

int ChartEntryPanel::FindPlaceId(int ring) const {
    const QComboBox* combo = cboPlace.at(ring);
    if (!combo) return shell::kOtherPlacePosition + 1;
    // The own place shows its own name, which is no name of the built-in list.
    if (combo->currentIndex() == shell::kOtherPlacePosition && combo->currentText() == lblPlace[size_t(ring)]->text())
        return shell::kOtherPlacePosition + 1;
    return shell::PlaceRowOfName(view_.PlaceTable, combo->currentText(), shell::kOtherPlacePosition + 1);
}

void ChartEntryPanel::SelectPlace(int ring, int position) {
    QComboBox* combo = cboPlace.at(ring);
    if (!combo || position < 0 || position >= combo->count()) return;
    {
        QSignalBlocker block(combo);
        combo->setCurrentIndex(position);
    }
    cboPlace_Click(ring);
}

bool ChartEntryPanel::cboPlace_KeyPress(int ring, QChar ch) {
    if (!cboPlace.at(ring)) return false;
    const ushort code = ch.unicode();
    if (ring == 1 && code == 2) {
        state_.ChartPlaceLatitude[1] = state_.ChartPlaceLatitude[0];
        state_.ChartPlaceLongitude[1] = state_.ChartPlaceLongitude[0];
        state_.ChartTimeZone[1] = state_.ChartTimeZone[0];
        SelectPlace(1, cboPlace[0]->currentIndex());
        return false;
    }
    if (code == 26) {
        // The emptied side makes the next own place start from the default place. A
        // ring that stands on its own place keeps it: closing the atlas without a
        // choice must not move the chart to the default under the place's name.
        if (cboPlace[size_t(ring)]->currentIndex() != shell::kOtherPlacePosition)
            state_.ChartPlaceFields[size_t(ring)][engine::EW].clear();
        view_.PlaceTargetRing = ring;   // the atlas window takes the place from here
        if (host_) host_->OpenPlaceWindow(ring, true);
        return false;
    }
    if (IsLatinLetter(ch)) {
        SetKeyboardLayout(0);
        VelmarMessage(this, QMessageBox::NoIcon,
                      QStringLiteral("แป้นพิมพ์เป็นภาษาอังกฤษ จึงได้เปลี่ยนเป็นไทยให้แล้ว \r\nกรุณาพิมพ์ใหม่อีกครั้ง"));
        PlaceTypedPrefix.clear();
        PlaceLastKey.clear();
        cboPlace[size_t(ring)]->setFocus();
        return false;
    }
    if (code == 13) {
        if (ring == 1)
            focusNextChild();
        else
            DTPicker_Click(1);
        return false;
    }
    if (code == 8 || code == 32) {
        PlaceTypedPrefix.clear();
        PlaceLastKey.clear();
        return true;
    }
    if (code <= 64) return false;
    PlaceLastKey = QString(ch);
    PlaceTypedPrefix += ch;
    return true;
}

void ChartEntryPanel::cboPlace_Change(int ring) {
    QComboBox* combo = cboPlace.at(ring);
    if (!combo) return;
    if (!PlaceTypedPrefix.isEmpty()) {
        const int best = shell::FirstPlaceRowWithPrefix(view_.PlaceTable, PlaceTypedPrefix);
        if (best < 0) {
            PlaceTypedPrefix = PlaceLastKey;
        } else {
            QSignalBlocker block(combo);
            combo->setCurrentIndex(best - 1);
        }
    }
    combo->lineEdit()->setSelection(int(PlaceTypedPrefix.size()), int(combo->currentText().size()));
    cboPlace_Click(ring);
    view_.PatternViewsStale = true;
}

void ChartEntryPanel::cboPlace_Click(int ring) {
    if (!cboPlace.at(ring)) return;
    const int p = cboPlace[size_t(ring)]->currentIndex();
    if (p == shell::kOtherPlacePosition) {
        FramePlace[size_t(ring)]->show();
        if (lblPlace[size_t(ring)]->text().isEmpty()) return;
        showOwnPlaceName(ring);
        RedrawFromRing(ring);
        return;
    }
    if (view_.RecomputeOnChange) RedrawFromRing(ring);
    enableTool(5);
}

void ChartEntryPanel::cboPlace_GotFocus(int) {
    SetKeyboardLayout(0);
    PlaceTypedPrefix.clear();
    PlaceLastKey.clear();
}

void ChartEntryPanel::cboPlace_LostFocus(int ring) {
    if (!cboPlace.at(ring)) return;
    SelectPlace(ring, FindPlaceId(ring) - 1);
    PreviousChart.Place[size_t(ring)] = cboPlace[size_t(ring)]->currentIndex() + 1;
}

void ChartEntryPanel::cboPlace_KeyUp(int ring, int key) {
    if (!cboPlace.at(ring)) return;
    if (key == 38 || key == 40) cboPlace_Click(ring);
}

void ChartEntryPanel::showOwnPlaceName(int ring) {
    // The combo names the place itself: its list entry "พิกัดประเทศไทย" would call a
    // place of the world atlas Thai.
    QComboBox* combo = cboPlace.at(ring);
    const QString name = lblPlace[size_t(ring)]->text();
    if (!combo || name.trimmed().isEmpty() || combo->currentIndex() != shell::kOtherPlacePosition) return;
    QSignalBlocker block(combo);
    combo->setEditText(name);
}

void ChartEntryPanel::SetPlaceLabel(int ring, const QString& name) {
    QLabel* label = lblPlace.at(ring);
    if (!label || label->text() == name) return;
    label->setText(name);
    showOwnPlaceName(ring);
    lblPlace_Change(ring);
}

void ChartEntryPanel::lblPlace_Change(int ring) {
    if (!lblPlace.at(ring)) return;
    // A new place under a solar-return chart recomputes that chart for the new
    // place like any other place change.
    RedrawFromRing(ring);
}

bool ChartEntryPanel::cboCategory_KeyPress(QChar ch) {
    if (ch.unicode() != 13) return true;
    DTPicker_Click(0);
    return false;
}

void ChartEntryPanel::cboCategory_LostFocus() { PreviousChart.Category = cboCategory->currentIndex(); }

void ChartEntryPanel::showGender() {
    const int g = CurrentGender >= 0 && CurrentGender <= 2 ? CurrentGender : 2;
    imgGender->setText(QString::fromUtf16(kGenderMarks[g]));
    imgGender->setToolTip(QString::fromUtf16(kGenderNames[g]));
}

void ChartEntryPanel::SetGender(int gender) {
    CurrentGender = gender >= 0 && gender <= 2 ? gender : 2;
    showGender();
}

void ChartEntryPanel::ShowPickerYears() {
    for (int r = 0; r < 2; ++r) lblKorSor[size_t(r)]->setText(QString::number(pickerDate(r).year()));
}

void ChartEntryPanel::imgGender_Click() {
    CurrentGender = (CurrentGender + 1) % 3;
    showGender();
}

void ChartEntryPanel::lblPersession_Click(int index) {
    if (index == 6) {
        if (VelmarMessage(this, QMessageBox::Information, QStringLiteral("ต้องการบันทึก Session ข้อมูลดวงชะตานี้หรือไม่ ?"),
                          QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes)
            if (host_) host_->SaveSession();
    } else if (QLabel* label = index <= 5 ? lblPersession.at(index) : nullptr) {
        label->hide();
    }
}

void ChartEntryPanel::lblShow_MouseDown(int index, Qt::MouseButton button) {
    QLabel* heading = lblShow.at(index);
    if (!heading) return;
    if (button == Qt::LeftButton) {
        if (host_) host_->LoadRingSession(index);
    } else if (button == Qt::RightButton) {
        if (!heading->text().trimmed().isEmpty())
            heading->setText(QString(37, u' '));
        else if (index == 0)
            heading->setText(txtName->text().isEmpty() ? kRadixTitle : txtName->text());
        else
            heading->setText(txtNoteView->text().isEmpty() ? kTransitTitle : txtNoteView->text());
    }
}

QString ChartEntryPanel::ChartDataText(int ring) const {
    shell::ChartDataPlace place;
    const int position = cboPlace[size_t(ring)]->currentIndex();
    place.handTyped = position > engine::kBuiltInPlaceLast;
    if (place.handTyped) {
        place.fields = state_.ChartPlaceFields[size_t(ring)];
    } else if (position + 1 >= 1 && size_t(position + 1) < view_.PlaceTable.size()) {
        const engine::PlaceRow& row = view_.PlaceTable[size_t(position + 1)];
        place.name = cboPlace[size_t(ring)]->currentText();
        place.latText = row.LatText;
        place.longText = row.LongText;
        place.zoneText = row.TimeZoneText;
    }
    return shell::ChartDataText(pickerDate(ring), txtTime[size_t(ring)]->text(), place);
}

void ChartEntryPanel::lblShowData_DblClick(int ring) {
    QLabel* label = lblShowData.at(ring);
    if (!label) return;
    if (label->text().trimmed().isEmpty())
        label->setText(ChartDataText(ring));
    else
        label->setText(QString(54, u' '));
}

void ChartEntryPanel::lblShowData_MouseDown(int ring, Qt::MouseButton button) {
    QLabel* label = lblShowData.at(ring);
    if (!label || button != Qt::RightButton) return;
    if (label->text().trimmed().isEmpty()) {
        label->setText(ChartDataText(ring));
        if (state_.Persession == 1) lblPersession[size_t(ring)]->show();
    } else {
        label->setText(QString(56, u' '));
        lblPersession[size_t(ring)]->hide();
    }
}

void ChartEntryPanel::lblShowData_Click(int ring) {
    if (!lblShowData.at(ring)) return;
    if (host_) host_->HideWheelMarks();
    SliderDay->setFocus();
}

void ChartEntryPanel::lblSolarArc_DblClick() {
    const QString caption = lblSolarArc->text();
    if (state_.DirectionMode == 3) {
        // Progression: the transit goes to the date where the progressed chart stands.
        QString kept = caption;
        kept.replace(QStringLiteral("Progression = "), QStringLiteral("Progression="));
        const engine::ProgressedMomentRecord& p = view_.ProgressedMoment;
        if (!SetRingMoment(1, engine::PickerDate(p.DateSerial), p.TimeText)) return;
        DTPicker_Change(1);
        lblShow[1]->setText(kept + u'(' + txtDate[1]->text() + u' ' + txtTime[1]->text() + u')');
        return;
    }
    if (caption.contains(QStringLiteral("LunarArc"))) {
        const bool first = caption.contains(QStringLiteral("สค"));
        lblSolarArc->setText(first ? QStringLiteral("LunarArc(จค)") : QStringLiteral("LunarArc(สค)"));
        view_.lblSolarArc = lblSolarArc->text();
        state_.LunarArcType = first ? 1 : 0;
        DTPicker_Change(1);
        return;
    }
    if (txtSolarArc->isVisible()) {
        hideArcEntry();
        return;
    }
    lblSolarArc->show();
    if (lblSolarArc->text().isEmpty()) lblSolarArc->setText(QStringLiteral("Solar Arc"));
    FrameArc->show();
    FrameArc->raise();
    txtSolarArc->show();
    cboSolarArc->show();
    txtSolarArc->setText(engine::FormatDegMinSec(state_.ChartPositions[2][0]));
    txtSolarArc->setFocus();
    txtSolarArc->selectAll();
    view_.txtSolarArcVisible = true;
    view_.cboSolarArcVisible = true;
}

void ChartEntryPanel::hideArcEntry() {
    txtSolarArc->hide();
    cboSolarArc->hide();
    FrameArc->hide();
    view_.txtSolarArcVisible = false;
    view_.cboSolarArcVisible = false;
}

void ChartEntryPanel::lblSolarArc_MouseDown(Qt::MouseButton button) {
    if (button == Qt::RightButton) lblSolarArc->hide();
}

void ChartEntryPanel::cboSolarArc_GotFocus() { txtSolarArc->show(); }

void ChartEntryPanel::cboSolarArc_Click() {
    txtSolarArc->show();
    txtSolarArc->setText(cboSolarArc->currentText());
    txtSolarArc_Enter();
    cboSolarArc->hide();
}

bool ChartEntryPanel::cboSolarArc_KeyPress(QChar ch) {
    if (ch.unicode() != 27) return true;
    hideArcEntry();
    lblSolarArc->show();
    return false;
}

void ChartEntryPanel::txtSolarArc_GotFocus() {
    SetKeyboardLayout(1);
    txtSolarArc->show();
    view_.txtSolarArcVisible = true;
    txtSolarArc->selectAll();
}

void ChartEntryPanel::txtSolarArc_LostFocus() {
    txtSolarArc->hide();
    view_.txtSolarArcVisible = false;
    // The frame goes with the last of its two controls.
    if (!cboSolarArc->isVisibleTo(FrameArc)) FrameArc->hide();
}

bool ChartEntryPanel::txtSolarArc_KeyPress(QChar& ch) {
    if (ch.unicode() == 27) {
        txtSolarArc->hide();
        view_.txtSolarArcVisible = false;
    }
    if (txtSolarArc->text().isEmpty()) return true;
    if (ch.unicode() == 13) {
        txtSolarArc_Enter();
        return false;
    }
    const std::optional<QChar> typed = shell::ArcBoxKey(ch, false);
    if (!typed) return false;
    ch = *typed;
    return true;
}

void ChartEntryPanel::txtSolarArc_KeyUp(int key, Qt::KeyboardModifiers modifiers) {
    if (key != 38 && key != 40) return;
    modifiers &= ~Qt::KeypadModifier;
    const std::optional<int64_t> arc = shell::ReadSteppedArc(txtSolarArc->text());
    if (!arc) return;
    const std::optional<int64_t> stepped =
        shell::StepArc(*arc, key == 38, modifiers == Qt::ShiftModifier, modifiers != Qt::NoModifier && modifiers != Qt::ShiftModifier);
    if (!stepped) return;
    txtSolarArc->setText(engine::FormatDegMinSec(engine::Angle(*stepped)));
    view_.txtSolarArc = txtSolarArc->text();
}

void ChartEntryPanel::txtSolarArc_DblClick() {
    const std::optional<int64_t> arc = shell::ReadHalvedArc(txtSolarArc->text());
    if (!arc) return;
    txtSolarArc->setText(engine::FormatDegMinSec(engine::Angle(shell::HalfArc(*arc))));
    QChar enter(13);
    txtSolarArc_KeyPress(enter);
}

void ChartEntryPanel::txtSolarArc_Enter() {
    const QString text = shell::CompleteArcText(txtSolarArc->text());
    txtSolarArc->setText(text);
    view_.txtSolarArc = text;
    if (!applyArcText(text)) {
        // The box gives the focus on, as Tab would.
        if (txtSolarArc->hasFocus()) focusNextChild();
        return;
    }
    hideArcEntry();
    // The reflected directed points come back when only the transit ones show.
    if (engine::DirectedMirrorsWanted(view_)) emit directedMirrorsWanted();
}

bool ChartEntryPanel::applyArcText(const QString& text) {
    engine::BirthMoment birth = engine::RadixBirthMoment(state_, view_);
    birth.Serial = shell::DaySerial(RingDate(0));
    const std::optional<int32_t> days = engine::SolarArcToDays(state_, birth, text);
    if (!days) return false;
    view_.HoldHitList = true;
    const bool written = SetRingMoment(1, RingDate(0).addDays(*days), QString());
    view_.HoldHitList = false;
    if (!written) return false;
    RingDateChanged(1);
    SelectDirection(0);
    return true;
}

void ChartEntryPanel::EnterSolarArc(const QString& arc) {
    txtSolarArc->setText(arc);
    if (arc.isEmpty()) return;
    txtSolarArc_Enter();
}

// ---------------------------------------------------------------- events

bool ChartEntryPanel::eventFilter(QObject* watched, QEvent* event) {
    if (!built_) return QWidget::eventFilter(watched, event);
    for (int i = 0; i < 4; ++i) {
        if (watched == txtDate[size_t(i)]) {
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
                    txtDate[size_t(i)]->insert(QString(ch));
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
        if (watched == txtTime[size_t(i)]) {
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
                    txtTime[size_t(i)]->insert(QString(ch));
                    return true;
                }
                return false;
            }
            if (event->type() == QEvent::KeyRelease)
                txtTime_KeyUp(i, OldKeyCode(static_cast<QKeyEvent*>(event)->key()));
            return false;
        }
    }
    for (int r = 0; r < 2; ++r) {
        QComboBox* combo = cboPlace[size_t(r)];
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
    for (int r = 0; r < 2; ++r)
        if (watched == txtShowDate[size_t(r)] &&
            (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::FocusIn)) {
            DTPicker_Click(r);
            return event->type() == QEvent::MouseButtonPress;
        }
    if (watched == lblSolarArc) {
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
    if (watched == cboSolarArc) {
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
    if (watched == txtSolarArc) {
        switch (event->type()) {
        case QEvent::FocusIn:
            txtSolarArc_GotFocus();
            return false;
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
                event->accept();
                return true;
            }
            return false;
        case QEvent::KeyPress: {
            auto* k = static_cast<QKeyEvent*>(event);
            QChar ch;
            if (k->key() == Qt::Key_Escape) ch = QChar(27);
            else if (!OldKeyChar(*k, ch)) return false;
            const QChar typed = ch;
            if (!txtSolarArc_KeyPress(ch)) return true;
            if (ch != typed) {
                txtSolarArc->insert(QString(ch));
                return true;
            }
            return false;
        }
        case QEvent::KeyRelease: {
            auto* k = static_cast<QKeyEvent*>(event);
            if (!k->isAutoRepeat()) txtSolarArc_KeyUp(OldKeyCode(k->key()), k->modifiers());
            return false;
        }
        default:
            return false;
        }
    }
    for (int r = 0; r < 2; ++r) {
        if (watched != lblShowData[size_t(r)]) continue;
        switch (event->type()) {
        case QEvent::MouseButtonDblClick:
            lblShowData_DblClick(r);
            return true;
        case QEvent::MouseButtonPress:
            lblShowData_MouseDown(r, static_cast<QMouseEvent*>(event)->button());
            return true;
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) lblShowData_Click(r);
            return true;
        case QEvent::MouseMove:
            if (r == 0 && host_) host_->HideWheelMarks();
            lblShowData[size_t(r)]->setCursor(Qt::CrossCursor);
            return false;
        default:
            return false;
        }
    }
    for (int r = 0; r < 2; ++r)
        if (watched == lblShow[size_t(r)] && event->type() == QEvent::MouseButtonPress) {
            lblShow_MouseDown(r, static_cast<QMouseEvent*>(event)->button());
            return true;
        }
    for (int i = 0; i < 7; ++i)
        if (watched == lblPersession[size_t(i)] && event->type() == QEvent::MouseButtonPress) {
            lblPersession_Click(i);
            return true;
        }
    if (watched == cboCategory) {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return)
            return !cboCategory_KeyPress(QChar(13));
        if (event->type() == QEvent::FocusOut) cboCategory_LostFocus();
    }
    return QWidget::eventFilter(watched, event);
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
        SelectPlace(r, id - 1);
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
    DTPicker* picker = dtPicker.at(ring);
    if (!picker || !date.isValid() || date < DTPicker::minimumDate()) return false;
    int seconds = 0;
    bool nextDay = false;
    if (!time.isEmpty() && !engine::ReadTimeBoxText(time, true, seconds, nextDay)) return false;
    const bool recompute = view_.RecomputeOnChange;
    view_.RecomputeOnChange = false;
    const bool written = picker->setValue(date);
    if (written && !time.isEmpty()) {
        txtTime[size_t(ring)]->setText(time);
        acceptedTime_[size_t(ring)] = time;
    }
    view_.RecomputeOnChange = recompute;
    return written;
}

void ChartEntryPanel::RingDateChanged(int ring) { DTPicker_Change(ring); }

bool ChartEntryPanel::SelectRingPlace(int ring, int position) {
    const QComboBox* combo = cboPlace.at(ring);
    if (!combo || position < 0 || position >= combo->count()) return false;
    SelectPlace(ring, position);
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
        showOwnPlaceName(ring);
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
    showOwnPlaceName(ring);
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

void ChartEntryPanel::RedrawRing(int ring) { redraw(ring); }

void ChartEntryPanel::RecomputeDirected() { Recompute(2); }

void ChartEntryPanel::SetSliderRange() { stepping_->SetSliderRange(); }

void ChartEntryPanel::SetSliderDays(int days) { setSliderDays(days, false); }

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
    if (ring != 0 && ring != 1) return false;
    QLineEdit* dateBox = txtDate.at(ring + 2);
    QLineEdit* timeBox = txtTime.at(ring + 2);
    if (!dateBox || !timeBox) return false;
    if (!date.isEmpty()) dateBox->setText(date);
    timeBox->setText(time);
    if (apply) cmdThaiMap_Click(ring + 4);
    return true;
}

void ChartEntryPanel::FocusControl(const QString& objectName) {
    if (QWidget* control = window()->findChild<QWidget*>(objectName)) control->setFocus();
}

void ChartEntryPanel::FreezeCaptionSizes() {
    const auto freeze = [](QLabel* label) {
        if (label && label->width() > 0 && label->height() > 0) label->setFixedSize(label->size());
    };
    for (int r = 0; r < 2; ++r)
        for (QLabel* heading : {lblShow[size_t(r)], lblShowData[size_t(r)]}) freeze(heading);
    freeze(lblSolarArc);
    freeze(stepping_->lblAge);
}

}  // namespace shellui
