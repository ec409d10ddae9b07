/*
 * Offers thirteen kinds of moment and takes each down one of two paths from RunReturnCalc: a type
 * the main window computes is posted at once as a pick, any other is listed by a worker. startList
 * hands a YearListRun its chart and request, the worker fills an outcome, and listEnded puts that
 * outcome into the list on the window's thread. What follows (double-click, report, sending to the
 * wheel) works from the list as it was run, through listType_, listMoonMinusSun_ and mansions_,
 * not from the buttons as they stand now. stopRun must come before a new run and before the window
 * goes, because it also undoes the wait pointer and hides the progress bar.
 */
#include "timing/ui/frmsolarreturn.h"

#include "engine/chartview.h"
#include "engine/digits.h"
#include "engine/nametables.h"
#include "listings/ui/listingcommands.h"
#include "listings/ui/panerender.h"
#include "shell/chartdate.h"
#include "shell/ui/divadudozu.h"
#include "shell/ui/modmain.h"
#include "shell/ui/textboxevents.h"
#include "shell/ui/textfit.h"
#include "shell/ui/wheelroles.h"
#include "shell/ui/windowhelpers.h"
#include "shell/windownames.h"
#include "timing/solarreturnhandback.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QTreeView>

namespace timingui {

namespace {

int px(int twips) { return shellui::TwipsToPixels(twips); }

// Widths and heights here are in twips and pass through px() or PlaceInTwips before they reach Qt.
constexpr int kNarrowWidth = 2150;   // the type column alone
constexpr int kWideWidth = 4605;     // with the list
constexpr int kHeight = 4530;
constexpr int kMainTopOffset = 3130; // below the main window's top

// The type buttons top to bottom.
constexpr int kTypeOrder[timing::kListTypeCount] = {0, 1, 8, 2, 3, 4, 5, 6, 7, 12, 10, 11, 9};

// True for the solar return and for types 2 to 5. RunReturnCalc posts these with the year text
// alone and starts no worker.
bool HandedToMain(int type) { return type == timing::SolarReturnType || (type >= 2 && type <= 5); }

// Qt reports the main Enter key as Key_Return and the keypad's as Key_Enter, so both are tested.
bool IsEnter(const QKeyEvent* k) { return k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter; }

// lvwFilter's columns 1..7 (model columns 0..6); only the moment's text shows.
shellui::RowColumns<frmSolarReturn::ReturnRow> ReturnColumns() {
    using Row = frmSolarReturn::ReturnRow;
    // SetupReturnColumns hides every column but index 1. The others still hold the row's values as
    // text, and column 2 carries a numeric sort key.
    shellui::RowColumns<Row> c(7);
    const char16_t* const headers[7] = {u"", u"วัน เดือน ปี     เวลา  ", u"0", u"1", u"1", u"Su", u"Mo"};
    for (int i = 0; i < 7; ++i) c[size_t(i)].header = QString::fromUtf16(headers[i]);
    // A negative angle means no value and gives an empty cell; 0 is a real position and is
    // printed.
    const auto angle = [](engine::Angle a) { return a >= 0 ? QString::number(a) : QString(); };
    c[0].text = [](const Row&) { return QString(); };
    c[1].text = [](const Row& r) { return r.row.Text; };
    c[1].align = Qt::AlignRight | Qt::AlignVCenter;
    // A mansion that was not found has an empty cell here, though its sort key below is still the
    // row's serial.
    c[2].text = [](const Row& r) { return r.moment ? QString::number(r.row.At.Serial) : QString(); };
    c[2].sortKind = engine::SortKind::Number;
    c[2].sortKey = [](const Row& r) { return engine::SortKey::OfNumber(r.row.At.Serial); };
    c[3].text = [](const Row& r) { return r.row.Time; };
    c[4].text = [](const Row& r) { return r.row.SortKey; };
    c[5].text = [angle](const Row& r) { return angle(r.row.Sun); };
    c[6].text = [angle](const Row& r) { return angle(r.row.Moon); };
    return c;
}

// A mansion entry as a list row: its text, day and time, the Moon in both angle cells.
frmSolarReturn::ReturnRow MansionRow(const timing::MansionEntry& e) {
    frmSolarReturn::ReturnRow r;
    r.row.Text = e.text();
    r.row.At = {e.day, e.hour, e.minute, e.second};
    r.row.Time = e.timeText();
    // Sun and Moon keep their defaults when the search found nothing. With moment then false,
    // lvwFilter_DblClick refuses the row.
    if (e.found) r.row.Sun = r.row.Moon = e.moon;
    r.moment = e.found;
    return r;
}

}  // namespace

// ---------------------------------------------------------------- the worker

YearListRun::YearListRun(engine::ChartState chart, timing::ListRequest request, timing::YearListMemory memory,
                         QObject* parent)
    : WorkerRun(parent), chart_(std::move(chart)), request_(std::move(request)), memory_(std::move(memory)) {}

// The thread has to stop here and not in the base destructor: its work uses chart_, request_,
// memory_ and outcome_, which are destroyed before the base part is.
YearListRun::~YearListRun() { stopWork(); }

// Serves one run per object, since the work moves chart_ into the lister and leaves nothing usable
// for a second call.
void YearListRun::start() {
    startWork(
        [this] {
            const auto progress = [this](int done, int total) {
                // The product is taken in 64 bits so a large count cannot overflow, and the
                // division rounds down: 5 of 12 gives 500 / 12 = 41. A total of 0 counts as
                // complete and avoids dividing by zero. The result of reportPercent goes back to
                // the lister.
                return reportPercent(total > 0 ? int(int64_t(done) * 100 / total) : 100);
            };
            // Set before anything can throw, so that listEnded files even a failed, empty list
            // under the right type.
            outcome_.type = request_.Type;
            try {
                if (request_.Type == timing::LunarMansionList)
                    outcome_.mansions = timing::ListLunarMansions(std::move(chart_), request_.TransitSerial, progress);
                else
                    outcome_.list = timing::RunYearList(std::move(chart_), request_, progress, &memory_);
            } catch (...) {
                // A list that cannot run shows nothing.
                outcome_.list = {};
                outcome_.mansions = {};
            }
        },
        [this] {
            // The test matters because calling an empty std::function throws.
            if (Finished) Finished(outcome_);
        });
}

// ---------------------------------------------------------------- the window

frmSolarReturn::frmSolarReturn(const shellui::ToolContext& context)
    : shellui::ToolWindow(context, shellui::Standing::AboveMain,
                         Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setWindowTitle(QStringLiteral(" เครื่องมือช่วยคำนวณดวงจร Transit"));
    // Laid out at the wide width; the captions fitted to their text set both widths.
    setFixedSize(px(kWideWidth), px(kHeight));

    // A running offset in twips, moved down after each row. Thirteen buttons of 255 take it from
    // 60 to 3375, the month row to 3765 and the year row to 4125; the 360 high OK button then ends
    // at 4485, inside kHeight.
    int top = 60;
    // One exclusive group: a click on the chosen type keeps it chosen.
    auto* types = new QButtonGroup(this);
    types->setExclusive(true);
    // Position and type number differ: type 8 is third from the top, at 60 + 2 * 255 = 570.
    // optType is indexed by the type and not by the position.
    for (int type : kTypeOrder) {
        auto* option = new QRadioButton(timing::ListTypeCaption(type), this);
        option->setObjectName(shellui::Indexed("optType", type));
        option->installEventFilter(this);
        shellui::PlaceInTwips(option, 60, top, 2000, 255);
        // clicked fires for the user's action but not for setChecked, so code that checks a button
        // must call optType_Click itself, as Load does.
        connect(option, &QRadioButton::clicked, this, [this, type] { optType_Click(type); });
        optType[size_t(type)] = option;
        types->addButton(option, type);
        top += 255;
    }
    // The month of the lunar ingresses, over the rows below the types while shown.
    cboMonth = new QComboBox(this);
    cboMonth->setObjectName(QStringLiteral("cboMonth"));
    cboMonth->setMaxVisibleItems(15);
    // The prompt takes index 0, which makes the index of each month its number 1 to 12.
    // RunReturnCalc relies on this: it passes currentIndex as the month and treats 0 as none
    // chosen.
    cboMonth->addItem(QStringLiteral("--เลือกเดือน--"));
    for (int m = 1; m <= 12; ++m) cboMonth->addItem(engine::Names().ThaiMonthNames[size_t(m)]);
    cboMonth->setCurrentIndex(0);
    shellui::PlaceInTwips(cboMonth, 60, top + 30, 2000, 315);
    cboMonth->hide();
    top += 390;

    Label1 = new QLabel(QStringLiteral("เลือกปี พ.ศ."), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    shellui::PlaceInTwips(Label1, 60, top, 1000, 285);
    txtYear = new QLineEdit(this);
    txtYear->setObjectName(QStringLiteral("txtYear"));
    txtYear->setAlignment(Qt::AlignCenter);
    txtYear->installEventFilter(this);
    shellui::PlaceInTwips(txtYear, 1080, top, 960, 300);
    top += 360;

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    shellui::PlaceInTwips(cmdOK, 60, top, 1300, 360);
    connect(cmdOK, &QPushButton::clicked, this, &frmSolarReturn::cmdOK_Click);

    Toolbar2 = new QToolBar(this);
    Toolbar2->setObjectName(QStringLiteral("Toolbar2"));
    Toolbar2Button = Toolbar2->addAction(shellui::TextIcon(QStringLiteral("T"), 20, 1.5, 3, 11), QString());
    Toolbar2Button->setObjectName(QStringLiteral("Toolbar2(1)"));
    Toolbar2Button->setToolTip(QStringLiteral("เขียนรายการไปหน้าแสดงผล"));
    connect(Toolbar2Button, &QAction::triggered, this, [this] { Toolbar2_ButtonClick(1); });
    shellui::PackToolbar(Toolbar2, 2);
    shellui::PlaceInTwips(Toolbar2, 1500, top, 450, 360);

    // The synodic variant, below the types' column, shown for type 8 only.
    FrameSOtMOt = new QFrame(this);
    FrameSOtMOt->setObjectName(QStringLiteral("FrameSOtMOt"));
    shellui::PlaceInTwips(FrameSOtMOt, kNarrowWidth + 30, 60, 2300, 300);
    auto* variantGroup = new QButtonGroup(this);
    variantGroup->setExclusive(true);
    const char* const variants[2] = {"SOt-MOt", "MOt-SOt"};
    for (int i = 0; i < 2; ++i) {
        auto* option = new QRadioButton(QString::fromLatin1(variants[i]), FrameSOtMOt);
        option->setObjectName(shellui::Indexed("OptSOtMOt", i));
        shellui::PlaceInTwips(option, i * 1100, 0, 1050, 285);
        // Choosing a variant runs the list at once. The setChecked below does not emit clicked, so
        // building the window starts nothing.
        connect(option, &QRadioButton::clicked, this, [this, i] { OptSOtMOt_Click(i); });
        OptSOtMOt[size_t(i)] = option;
        variantGroup->addButton(option, i);
    }
    OptSOtMOt[0]->setChecked(true);
    FrameSOtMOt->hide();

    lvwFilter = new QTreeView(this);
    lvwFilter->setObjectName(QStringLiteral("lvwFilter"));
    lvwFilter->setRootIsDecorated(false);
    lvwFilter->setUniformRowHeights(true);
    lvwFilter->setItemsExpandable(false);
    lvwFilter->setAllColumnsShowFocus(true);
    lvwFilter->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvwFilter->setSelectionMode(QAbstractItemView::SingleSelection);
    lvwFilter->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvwFilter->header()->setStretchLastSection(false);
    // The list spans 2180 to 4545 across and 390 to 4020 down, which leaves room above for the
    // variant frame and below for cmdSend at 4050.
    shellui::PlaceInTwips(lvwFilter, kNarrowWidth + 30, 390, kWideWidth - kNarrowWidth - 90, kHeight - 900);
    model_ = new shellui::RowTableModel<ReturnRow>(ReturnColumns(), this);
    lvwFilter->setModel(model_);
    connect(lvwFilter, &QTreeView::clicked, this, [this](const QModelIndex& i) { lvwFilter_ItemClick(i.row()); });
    connect(lvwFilter, &QTreeView::doubleClicked, this, [this](const QModelIndex& i) { lvwFilter_DblClick(i.row()); });

    cmdSend = new QPushButton(QStringLiteral("แสดงในจาน"), this);
    cmdSend->setObjectName(QStringLiteral("cmdSend"));
    shellui::PlaceInTwips(cmdSend, kNarrowWidth + 30, kHeight - 480, 1300, 360);
    connect(cmdSend, &QPushButton::clicked, this, &frmSolarReturn::cmdSend_Click);
    cmdSend->hide();

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setTextVisible(false);
    // Lies over the top of the list, so startList raises it when a run begins.
    shellui::PlaceInTwips(ProgressBar1, kNarrowWidth + 30, 390, kWideWidth - kNarrowWidth - 90, 240);
    ProgressBar1->hide();

    SetupReturnColumns();
    optType[size_t(timing::NewMoonList)]->setChecked(true);
    shellui::FitCaptionsToText(this);
    // The type column ends where the list begins.
    narrowWidth_ = lvwFilter->x() - px(30);
    SetWidthFollowsTitle(false);
    // Read while the window is still wide. Calling setWide(false) any earlier would store the
    // narrow width here, and the list could never be uncovered. fitListToColumn may then add to
    // it.
    wideWidth_ = width();
    fitListToColumn();
    setWide(false);
}

// Stopping here, while the members and child controls still exist, lets stopRun reach the progress
// bar and the pointer flag. Left to QObject's deletion of children, the run would outlive this
// window's members and the wait pointer would stay.
frmSolarReturn::~frmSolarReturn() { stopRun(); }

void frmSolarReturn::Load() {
    // At the main window's left edge, below its top.
    const QRect frame = context().anchor->frameGeometry();
    shellui::PlaceWindow(this, QRect(QPoint(frame.left(), frame.top() + px(kMainTopOffset)), size()));
    const QDate transit = context().entry.RingDate(1);
    // The box holds a Buddhist-era year, so the offset is added to the Gregorian one. Without a
    // valid transit date the box keeps its text.
    if (transit.isValid()) txtYear->setText(QString::number(transit.year() + shell::kEraOffset));
    optType[size_t(timing::NewMoonList)]->setChecked(true);
    optType_Click(timing::NewMoonList);
    // Deferred to the event loop, so the focus is set after Load has returned. With txtYear as the
    // context object, the call is dropped if the box is destroyed first.
    QTimer::singleShot(0, txtYear, [this] { txtYear->setFocus(); });
}

void frmSolarReturn::QueryUnload() {
    stopRun();
    context().picks.Clear(timing::SolarReturnPick::kEntry);
}

void frmSolarReturn::SetupReturnColumns() {
    lvwFilter->header()->setVisible(true);
    for (int c = 0; c < model_->columnCount(); ++c) lvwFilter->setColumnHidden(c, c != 1);
    lvwFilter->setColumnWidth(1, px(2100));
}

// Falls back to the new moon list when no button is checked, so callers always get a valid index.
int frmSolarReturn::chosenType() const {
    for (int t = 0; t < timing::kListTypeCount; ++t)
        if (optType[size_t(t)] && optType[size_t(t)]->isChecked()) return t;
    return timing::NewMoonList;
}

const std::vector<frmSolarReturn::ReturnRow>& frmSolarReturn::rows() const { return model_->rows(); }

// Only the window's width changes. The list, its rows and the variant frame stay in place and are
// cut off by the narrow edge.
void frmSolarReturn::setWide(bool wide) { setFixedWidth(wide ? wideWidth_ : narrowWidth_); }

// Grows only: a list 180 wide that needs 200 adds 20 to itself and to wideWidth_, and a later
// shorter list does not take it back. A window shown narrow keeps its width now and picks up the
// new one at the next setWide(true).
void frmSolarReturn::fitListToColumn() {
    const int need = shellui::FitListColumns(lvwFilter);
    if (need <= lvwFilter->width()) return;
    const int grow = need - lvwFilter->width();
    lvwFilter->resize(need, lvwFilter->height());
    if (FrameSOtMOt->width() < need) FrameSOtMOt->resize(need, FrameSOtMOt->height());
    ProgressBar1->resize(need, ProgressBar1->height());
    wideWidth_ += grow;
    if (width() > narrowWidth_) setFixedWidth(wideWidth_);
}

void frmSolarReturn::say(const QString& text) {
    shellui::VelmarMessage(this, QMessageBox::Information, text);
}

// ---------------------------------------------------------------- the run

void frmSolarReturn::RunReturnCalc() {
    // Hidden before any check, so the button comes back only when a new or full moon run gets as
    // far as starting.
    cmdSend->hide();
    const int t = chosenType();
    const QString year = txtYear->text();
    // Every type but the mansions needs a whole year; any other text scans nothing
    // and the list stays.
    if (t != timing::LunarMansionList && !timing::ChristianYearOf(year)) {
        say(QStringLiteral("กรุณาพิมพ์ปี พ.ศ. เป็นตัวเลข"));
        return;
    }
    if (HandedToMain(t)) {
        // No moment goes with this pick, in contrast to the one from lvwFilter_DblClick, which
        // names an exact time.
        context().picks.Post(timing::SolarReturnPick{t, year, std::nullopt});
        return;
    }
    FrameSOtMOt->setVisible(t == timing::SynodicReturnList);
    // Index 0 is the prompt, so without a month nothing starts. This stands before setWide, and
    // the window therefore stays narrow.
    if (t == timing::LunarIngressList && cboMonth->currentIndex() <= 0) return;
    setWide(true);
    if (t == timing::NewMoonList || t == timing::FullMoonList) cmdSend->show();

    timing::ListRequest request;
    request.Type = t;
    request.YearText = year;
    request.Month = cboMonth->currentIndex();
    request.MoonMinusSun = OptSOtMOt[1]->isChecked();
    request.AdjustSeason = context().session.options().DefaultAdjustSeason;
    const QDate transit = context().entry.RingDate(1);
    // When the entry holds no valid transit date, the session's stored picker value takes its
    // place.
    request.TransitSerial = transit.isValid() ? engine::PickerSerial(transit) : context().session.view().DTPicker[1];
    startList(request);
}

void frmSolarReturn::startList(const timing::ListRequest& request) {
    // Goes first so that there is one run at a time. It also takes back the old run's wait
    // pointer: Qt stacks override cursors, and a second push without a restore would leave one
    // behind.
    stopRun();
    // The lunar returns and the mansions keep the ordinary pointer.
    if (request.Type != timing::LunarReturnList && request.Type != timing::LunarMansionList) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        busyPointer_ = true;
    }
    ProgressBar1->setValue(0);
    ProgressBar1->show();
    ProgressBar1->raise();
    // Remembered for the report, because the variant button may be changed after the list was
    // made.
    listMoonMinusSun_ = request.MoonMinusSun;
    auto* run = new YearListRun(context().session.state(), request, listMemory_, this);
    run->Progressed = [this](int percent) { ProgressBar1->setValue(percent); };
    run->Finished = [this, run](const YearListOutcome& outcome) {
        // Drops a delivery from a run that is no longer the current one.
        if (run_ != run) return;
        listEnded(outcome);
    };
    // Set before start(), so that the comparison in Finished finds this run.
    run_ = run;
    run->start();
}

void frmSolarReturn::listEnded(const YearListOutcome& outcome) {
    // Not deleted directly: this is called from the run's own Finished, and outcome refers to a
    // member of the run. deleteLater waits until control is back in the event loop.
    if (run_) run_->deleteLater();
    run_ = nullptr;
    ProgressBar1->hide();
    if (busyPointer_) QApplication::restoreOverrideCursor();
    busyPointer_ = false;

    std::vector<ReturnRow> rows;
    if (outcome.type == timing::LunarMansionList) {
        // The entries are kept beside the rows because the mansion report is written from them;
        // any other list empties them.
        mansions_ = outcome.mansions.entries;
        for (const timing::MansionEntry& e : mansions_) rows.push_back(MansionRow(e));
    } else {
        mansions_.clear();
        for (const timing::ListRow& r : outcome.list.Rows) rows.push_back({r, true, false});
    }
    // Taken from the outcome, as the user may have clicked another type while the worker ran.
    listType_ = outcome.type;
    model_->setRows(std::move(rows));
    fitListToColumn();
    // The choice belonged to the old rows. Until a new row is clicked, a double-click has nothing
    // to post.
    chosen_.reset();
}

// May be called with no run under way. run_ is cleared before the delete, so the run no longer
// counts as current while its thread is being waited for.
void frmSolarReturn::stopRun() {
    if (run_) {
        YearListRun* run = run_;
        run_ = nullptr;
        delete run;   // cancels and waits for the thread; its end is not delivered
    }
    if (ProgressBar1) ProgressBar1->hide();
    if (busyPointer_) QApplication::restoreOverrideCursor();
    busyPointer_ = false;
}

// ---------------------------------------------------------------- the controls

void frmSolarReturn::optType_Click(int index) {
    // Starts no run and stops none. It narrows the window until RunReturnCalc widens it, and shows
    // the month box for the lunar ingresses only.
    if (index < 0 || index >= timing::kListTypeCount) return;
    setWide(false);
    cboMonth->setVisible(index == timing::LunarIngressList);
    if (index == timing::LunarIngressList) cboMonth->raise();
}

void frmSolarReturn::OptSOtMOt_Click(int index) {
    if (!OptSOtMOt.at(index)) return;
    RunReturnCalc();
}

void frmSolarReturn::txtYear_KeyPress(QChar ch, bool* drop) {
    // 13 is the carriage return that Enter types and 8 is Backspace. Enter is dropped after
    // starting the run so it never reaches the box as text.
    if (ch.unicode() == 13) {
        *drop = true;
        RunReturnCalc();
        return;
    }
    *drop = !(ch.unicode() == 8 || engine::IsDigit(ch));
}

void frmSolarReturn::txtYear_KeyUp(int key, Qt::KeyboardModifiers modifiers) {
    if (key != Qt::Key_Up && key != Qt::Key_Down) return;
    // The arrow gives the direction, and Shift, Ctrl and Alt are passed along to choose the step.
    // The new text only changes the box; no run starts.
    const int step = timing::YearKeyStep(key == Qt::Key_Up, modifiers & Qt::ShiftModifier,
                                         modifiers & Qt::ControlModifier, modifiers & Qt::AltModifier);
    txtYear->setText(timing::SteppedYearText(txtYear->text(), step));
}

void frmSolarReturn::lvwFilter_ItemClick(int row) {
    if (row < 0 || row >= int(model_->rows().size())) return;
    // A copy of the row and not its index, so the choice does not depend on where the row stands
    // later.
    chosen_ = model_->rows()[size_t(row)];
}

void frmSolarReturn::lvwFilter_DblClick(int row) {
    (void)row;   // the click before it chose the row
    if (!chosen_ || !chosen_->moment) return;
    // Interpreted by the type that was listed, not by the button now checked.
    const engine::FoundMoment m = timing::PickedMoment(listType_, chosen_->row);
    if (!m.Found) return;
    const shell::TransitMoment moment{engine::PickerDate(m.Serial), m.Time};
    context().picks.Post(timing::SolarReturnPick{listType_, txtYear->text(), moment});
}

void frmSolarReturn::Toolbar2_ButtonClick(int button) {
    // listType_ is -1 until a first list has ended, so there is nothing to write before then.
    if (button != 1 || listType_ < 0) return;
    if (!context().report.Available()) return;
    // The report of the list shown (its type and synodic variant as listed).
    if (listType_ == timing::LunarMansionList) {
        if (mansions_.empty()) return;
        // The mansions replace what the report holds, while the other lists below are appended to
        // it.
        context().report.Clear();
        listingsui::AppendToReport(context().report, timing::LunarMansionText(mansions_));
        return;
    }
    std::vector<timing::ListRow> listed;
    listed.reserve(model_->rows().size());
    for (const ReturnRow& r : model_->rows()) listed.push_back(r.row);
    const listings::Document doc = timing::ReturnTextReport(listType_, listMoonMinusSun_, listed);
    if (!doc.empty()) listingsui::AppendToReport(context().report, doc);
}

void frmSolarReturn::cmdSend_Click() {
    std::vector<timing::ListRow> listed;
    listed.reserve(model_->rows().size());
    for (const ReturnRow& r : model_->rows()) listed.push_back(r.row);
    // An empty result leaves the wheel as it is.
    const std::vector<timing::SentLunation> lunations = timing::SentLunations(listType_, listed);
    if (lunations.empty()) return;
    std::vector<shellui::SentMoment> moments;
    moments.reserve(lunations.size());
    for (const timing::SentLunation& l : lunations) moments.push_back({l.Glyph, l.Sun, l.Moon, l.Serial, l.Time, l.Tip});
    context().redraw.SendLunations(moments);
}

// ---------------------------------------------------------------- events

bool frmSolarReturn::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtYear) {
        shellui::TextBoxEvents h;
        h.gotFocus = [this] {
            // Selecting is put off to the event loop because the mouse press that brought the
            // focus would otherwise place the cursor and clear the selection.
            if (!txtYear->text().trimmed().isEmpty()) QTimer::singleShot(0, txtYear, [this] { txtYear->selectAll(); });
        };
        h.keyPress = [this](QChar ch, bool* drop) { txtYear_KeyPress(ch, drop); };
        h.keyUp = [this](int key, Qt::KeyboardModifiers m) { txtYear_KeyUp(key, m); };
        return shellui::RouteTextBoxEvent(event, h);
    }
    // The same filter serves the year box, handled above, and the type buttons. Enter on a button
    // runs the checked type, since RunReturnCalc asks chosenType, and returning true keeps the key
    // from going further.
    if (event->type() == QEvent::KeyPress && IsEnter(static_cast<QKeyEvent*>(event)))
        for (QRadioButton* option : optType)
            if (watched == option) {
                RunReturnCalc();
                return true;
            }
    return shellui::ToolWindow::eventFilter(watched, event);
}

void RegisterSolarReturnWindow(shellui::ToolWindowRegistry& registry) {
    registry.Register({QString(shell::windows::frmSolarReturn), 1, shellui::OnMinimise::Hide,
                       [](const shellui::ToolContext& context) { return new frmSolarReturn(context); }});
}

}  // namespace timingui
