/*
 * Runs a yearly scan for important days on a worker and shows its rows in a small tool window
 * beside the main one. A year typed in the box becomes a request, the run scans a chart it holds
 * by value, and its end refills the list, the count and the progress display. At most one run is
 * current: a new scan, unloading or destruction stops the old one first, and a late end from a
 * replaced run is ignored. A click remembers a row, and a double-click posts that row's date and
 * clock text as a pick.
 */
#include "timing/ui/frmimportantday.h"

#include "engine/chartview.h"
#include "shell/chartdate.h"
#include "shell/stepping.h"
#include "shell/ui/chartentry.h"
#include "shell/ui/divadudozu.h"
#include "shell/ui/keycodes.h"
#include "shell/ui/modmain.h"
#include "shell/ui/textboxevents.h"
#include "shell/ui/textfit.h"
#include "shell/ui/windowhelpers.h"
#include "shell/windownames.h"
#include "timing/importantdaybox.h"
#include "timing/importantdayhandback.h"

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>

#include <algorithm>
#include <iterator>

namespace timingui {

namespace {

int px(int twips) { return shellui::TwipsToPixels(twips); }

// These sizes are in twips and pass through px() before they reach a widget.
constexpr int kDesignWidth = 3330;
constexpr int kDesignHeight = 8205;
constexpr int kListTop = 450;
constexpr int kListMargin = 30;
constexpr int kListMinHeight = 3150;

// The columns of lvwFormula: title, width in twips (0: a data column, not shown) and
// alignment.
struct ColumnSpec {
    const char* title;
    int width;
    int align;
};
constexpr int kLeft = int(Qt::AlignLeft) | int(Qt::AlignVCenter);
constexpr int kRight = int(Qt::AlignRight) | int(Qt::AlignVCenter);
// The order must match the cells a scan row delivers, since a cell is looked up by its column
// index. The shown widths add up to 1300 + 1100 + 580 = 2980 twips of the 3270 the list gets (3330
// less two margins of 30), which leaves room for the frame and a scroll bar.
constexpr ColumnSpec kColumns[] = {
    {"", 0, kLeft},         {"FormulaID", 0, kLeft}, {"Formula", 1300, int(Qt::AlignCenter)}, {"Date", 1100, kRight},
    {"Time", 580, kRight},  {"d", 0, kLeft},         {"m", 0, kLeft},                     {"y", 0, kLeft},
    {"ymd", 0, kLeft},      {"time", 0, kLeft},      {"i", 0, kLeft},
};
constexpr int kColumnCount = int(std::size(kColumns));
// Indices into kColumns; they have to move with the Date and Time entries there.
constexpr int kDateColumn = 3;
constexpr int kTimeColumn = 4;

// The program's letters at the largest size, up to their own, at which `sample`
// stands whole in a column `width` pixels wide beside the cell's margins.
QFont FittingTextFont(const QString& sample, int width) {
    constexpr int kCellMargins = 8;
    constexpr double kSmallest = 6;
    QFont f = QApplication::font();
    // A font sized in pixels reports a point size of -1, so the search then starts from 9 points.
    double points = f.pointSizeF() > 0 ? f.pointSizeF() : 9;
    f.setPointSizeF(points);
    // Goes down in half points, for example 9, 8.5, 8, and ends at 6 even if the sample is still
    // too wide there.
    while (points > kSmallest && QFontMetrics(f).horizontalAdvance(sample) + kCellMargins > width) {
        points -= 0.5;
        f.setPointSizeF(points);
    }
    return f;
}

shellui::RowColumns<frmImportantDay::Row> Columns() {
    shellui::RowColumns<frmImportantDay::Row> columns(static_cast<size_t>(kColumnCount));
    for (int c = 0; c < kColumnCount; ++c) {
        auto& col = columns[size_t(c)];
        col.header = QString::fromLatin1(kColumns[c].title);
        col.align = kColumns[c].align;
        // A row with fewer cells than columns shows blanks instead of reading past its end.
        col.text = [c](const frmImportantDay::Row& r) { return c < r.cells.size() ? r.cells[c] : QString(); };
    }
    // The list's symbol font draws its digits at about half the letters' height: the
    // dates and times stand in the program's letters, as in its other lists, at the
    // largest size up to the letters' own at which they stay whole in their columns.
    const QFont date = FittingTextFont(QStringLiteral("00/00/0000"), px(kColumns[kDateColumn].width));
    const QFont time = FittingTextFont(QStringLiteral("00:00"), px(kColumns[kTimeColumn].width));
    // The fonts are measured once and captured by value, so painting a cell measures nothing.
    columns[size_t(kDateColumn)].font = [date](const frmImportantDay::Row&) { return QVariant(date); };
    columns[size_t(kTimeColumn)].font = [time](const frmImportantDay::Row&) { return QVariant(time); };
    return columns;
}


}  // namespace

// ---------------------------------------------------------------- the worker

ImportantDayRun::ImportantDayRun(engine::ChartState chart, timing::ImportantDayRequest request, QObject* parent)
    : WorkerRun(parent), chart_(std::move(chart)), request_(std::move(request)) {}

// The stop has to happen here and not be left to the base class: the work uses chart_, request_
// and scan_, which are destroyed before the base destructor runs.
ImportantDayRun::~ImportantDayRun() { stopWork(); }

// Hands over two steps: the scan itself, and the report of its end. The scan moves chart_ away, so
// a run object serves for one start only.
void ImportantDayRun::start() {
    startWork(
        [this] {
            // The product is widened to 64 bits because done * 100 would overflow an int above
            // about 21 million steps. A total of 0 counts as 100 percent. The result of
            // reportPercent goes back to the scan.
            const timing::ScanProgress progress = [this](int done, int total) {
                return reportPercent(total > 0 ? int(int64_t(done) * 100 / total) : 100);
            };
            try {
                scan_ = timing::ScanImportantDays(std::move(chart_), request_, progress);
            } catch (...) {
                // A scan that cannot run lists nothing.
                scan_ = {};
                // With this status the window lists zero rows and skips the message about an
                // uncovered year.
                scan_.status = timing::ScanStatus::Stopped;
            }
        },
        [this] {
            // The result is passed by reference, and the receiver may move the rows out of it.
            if (Finished) Finished(scan_);
        });
}

// ---------------------------------------------------------------- the window

frmImportantDay::frmImportantDay(const shellui::ToolContext& context)
    : shellui::ToolWindow(context, shellui::Standing::AboveMain, shellui::kWholeTitleBar) {
    setWindowTitle(QStringLiteral("วันสำคัญในรอบปี"));
    // The design width is kept on every resize; the height follows the main window.
    setFixedWidth(px(kDesignWidth));
    // Leaves room for the strip above the list, the shortest list and the bottom margin: 450 +
    // 3150 + 30 twips.
    setMinimumHeight(px(kListTop + kListMinHeight + kListMargin));
    resize(px(kDesignWidth), px(kDesignHeight));

    Check2230 = new QCheckBox(QStringLiteral("22:30"), this);
    Check2230->setObjectName(QStringLiteral("Check2230"));
    shellui::PlaceInTwips(Check2230, 60, 90, 735, 240);

    Label2 = new QLabel(QStringLiteral("พ.ศ."), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    shellui::PlaceInTwips(Label2, 810, 105, 390, 225);

    txtYear = new QLineEdit(this);
    txtYear->setObjectName(QStringLiteral("txtYear"));
    txtYear->setAlignment(Qt::AlignCenter);
    // Routes the box's focus and key events through eventFilter, where the year rules are applied.
    txtYear->installEventFilter(this);
    shellui::PlaceInTwips(txtYear, 1200, 60, 705, 300);

    cmdOK = new QPushButton(QStringLiteral("คำนวณ"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    shellui::PlaceInTwips(cmdOK, 1950, 45, 780, 330);
    connect(cmdOK, &QPushButton::clicked, this, &frmImportantDay::cmdOK_Click);

    lblCount = new QLabel(this);
    lblCount->setObjectName(QStringLiteral("lblCount"));
    lblCount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    shellui::PlaceInTwips(lblCount, 2760, 105, 510, 225);

    lvwFormula = new QTreeView(this);
    lvwFormula->setObjectName(QStringLiteral("lvwFormula"));
    lvwFormula->setFont(shellui::GlyphFont(9));
    lvwFormula->setRootIsDecorated(false);
    lvwFormula->setUniformRowHeights(true);
    lvwFormula->setItemsExpandable(false);
    lvwFormula->setAllColumnsShowFocus(true);
    lvwFormula->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvwFormula->setSelectionMode(QAbstractItemView::SingleSelection);
    lvwFormula->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvwFormula->header()->setSectionsMovable(false);
    // Keeps the last shown column at its set width instead of filling the rest of the list.
    lvwFormula->header()->setStretchLastSection(false);
    model_ = new shellui::RowTableModel<Row>(Columns(), this);
    lvwFormula->setModel(model_);
    connect(lvwFormula, &QTreeView::clicked, this, [this](const QModelIndex& i) { lvwFormula_ItemClick(i.row()); });
    connect(lvwFormula, &QTreeView::doubleClicked, this, [this](const QModelIndex& i) { lvwFormula_DblClick(i.row()); });

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setTextVisible(false);
    shellui::PlaceInTwips(ProgressBar1, 45, kListTop + 15, 3240, 240);
    ProgressBar1->hide();

    // Needs the model in place, because hiding and sizing work on columns the header already has.
    SetupImportantDayColumns();
    shellui::FitCaptionsToText(this);
    LayoutImportantDay();
}

// Besides ending the run, this gives back the wait cursor, which is set for the whole application
// and would outlive the window.
frmImportantDay::~frmImportantDay() { stopScan(); }

void frmImportantDay::Load() {
    // The height follows the anchor window but stays at or above the minimum; it is set before
    // placing, so that the placement works with the final size.
    resize(width(), std::max(minimumHeight(), context().anchor->height()));
    shellui::PlaceBesideMain(this, context());
    SetupImportantDayColumns();
    chosen_.reset();
    // A pick a former finder left waiting is not this window's.
    context().picks.Clear(timing::ImportantDayPick::kEntry);
    const QDate transit = context().entry.RingDate(1);
    // The default is worked out from the transit year in the era of the year box and the birth
    // year. Without a valid transit date the box keeps its text.
    if (transit.isValid())
        txtYear->setText(QString::number(timing::DefaultImportantYear(transit.year() + shell::kEraOffset, birthYear())));
}

void frmImportantDay::QueryUnload() { stopScan(); }

const std::vector<frmImportantDay::Row>& frmImportantDay::rows() const { return model_->rows(); }

int frmImportantDay::birthYear() const {
    const QDate birth = context().entry.RingDate(0);
    // 0 stands for an unknown birth year and is passed on as such to the year rules.
    return birth.isValid() ? birth.year() + shell::kEraOffset : 0;
}

void frmImportantDay::SetupImportantDayColumns() {
    for (int c = 0; c < kColumnCount; ++c) {
        const bool shown = kColumns[c].width > 0;
        lvwFormula->setColumnHidden(c, !shown);
        if (shown) lvwFormula->setColumnWidth(c, px(kColumns[c].width));
    }
}

void frmImportantDay::LayoutImportantDay() {
    if (!lvwFormula) return;
    // At the design height of 8205 twips the list gets about 8205 - 480 = 7725; below 3150 it
    // stops shrinking.
    const int listHeight = std::max(px(kListMinHeight), height() - px(kListTop + kListMargin));
    lvwFormula->setGeometry(px(kListMargin), px(kListTop), width() - 2 * px(kListMargin), listHeight);
    // The bar lies over the top of the list, so it has to be lifted again while a scan shows it.
    if (ProgressBar1->isVisible()) ProgressBar1->raise();
}

void frmImportantDay::resizeEvent(QResizeEvent* event) {
    shellui::ToolWindow::resizeEvent(event);
    if (isMinimized()) return;
    LayoutImportantDay();
}

// ---------------------------------------------------------------- the scan

void frmImportantDay::ScanImportantDays() {
    timing::ImportantDayRequest request;
    request.yearText = txtYear->text();
    request.module2230 = Check2230->isChecked();
    // Checked before anything is stopped or cleared, so a bad year also leaves a running scan
    // alone.
    if (!timing::ImportantDayYear(request.yearText)) {
        // Nothing is scanned; the list of the last year stays.
        shellui::VelmarMessage(this, QMessageBox::Information, timing::ImportantDayNoYearMessage());
        return;
    }
    const QDate birth = context().entry.RingDate(0);
    // Without a valid birth date from the entry, the serial held by the session's view is used.
    request.birthSerial = birth.isValid() ? engine::PickerSerial(birth) : context().session.view().DTPicker[0];

    // Ends an earlier run and takes back its wait cursor before a new one is set, so the override
    // cursors do not pile up.
    stopScan();
    model_->setRows({});
    lblCount->clear();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Remembers that one override cursor is owed, so stopScan restores it once however often it is
    // called.
    busyPointer_ = true;
    ProgressBar1->setValue(0);
    ProgressBar1->show();
    ProgressBar1->raise();

    // The run takes the chart by value, so later changes to the session's chart do not reach the
    // scan.
    auto* run = new ImportantDayRun(context().session.state(), std::move(request), this);
    run->Progressed = [this](int percent) { ProgressBar1->setValue(percent); };
    // The comparison drops the end of a run that has since been stopped or replaced.
    run->Finished = [this, run](timing::ImportantDayScan& scan) {
        if (run_ != run) return;
        scanEnded(scan);
    };
    // Set before the start, so the check in Finished recognises the run however soon it ends.
    run_ = run;
    run->start();
}

void frmImportantDay::scanEnded(timing::ImportantDayScan& scan) {
    // Deletion is deferred because this is called from the run's own Finished callback, and scan
    // still refers to the run's member.
    if (run_) run_->deleteLater();
    run_ = nullptr;
    std::vector<Row> listed;
    listed.reserve(scan.rows.size());
    for (timing::ImportantDayRow& r : scan.rows) {
        // The cells are made before the row is moved from; the other order would read an emptied
        // row.
        QStringList cells = r.cells();
        listed.push_back({std::move(r), std::move(cells)});
    }
    model_->setRows(std::move(listed));
    lblCount->setText(QString::number(model_->rows().size()));
    // run_ is already null here, so this only hides the bar and restores the cursor.
    stopScan();
    if (scan.status == timing::ScanStatus::Uncovered)
        if (const std::optional<int> year = timing::ImportantDayYear(txtYear->text()))
            shellui::VelmarMessage(this, QMessageBox::Information, timing::ImportantDayUncoveredMessage(*year));
}

void frmImportantDay::stopScan() {
    if (run_) {
        ImportantDayRun* run = run_;
        // Cleared before the delete, so nothing that happens while the run is going down can take
        // it for the current one.
        run_ = nullptr;
        delete run;   // cancels and waits for the thread; its end is not delivered
    }
    if (ProgressBar1) ProgressBar1->hide();
    if (busyPointer_) QApplication::restoreOverrideCursor();
    busyPointer_ = false;
}

// ---------------------------------------------------------------- the year box

void frmImportantDay::cmdOK_Click() {
    if (!timing::ImportantDayYear(txtYear->text())) {
        ScanImportantDays();   // says that the box holds no year
        return;
    }
    // A readable year that fails the birth-year rule starts nothing, and the list stays as it is.
    if (timing::ImportantYearAccepted(txtYear->text(), birthYear())) ScanImportantDays();
}

void frmImportantDay::txtYear_GotFocus() {
    // After the focus change has settled, or the click that brought it would undo it.
    QTimer::singleShot(0, txtYear, [box = QPointer<QLineEdit>(txtYear)] {
        // The box may be gone by the time the timer fires; the guarded pointer is null then.
        if (box) box->selectAll();
    });
}

void frmImportantDay::txtYear_KeyPress(QChar ch, bool* drop) {
    switch (timing::FilterImportantYearKey(ch)) {
    case timing::YearKey::Pass: *drop = false; break;
    case timing::YearKey::Drop: *drop = true; break;
    case timing::YearKey::Enter:
        *drop = true;
        ScanImportantDays();   // any year: Enter skips the birth-year bound of cmdOK
        break;
    }
}

void frmImportantDay::txtYear_KeyUp(int key, Qt::KeyboardModifiers modifiers) {
    if (key != Qt::Key_Up && key != Qt::Key_Down) return;
    // The modifier keys held with Up or Down decide how many years one press moves.
    const int step = shell::StepMultiplier(0, shellui::ModifierCode(modifiers));
    txtYear->setText(timing::ImportantYearKeyUp(txtYear->text(), key, step));
}

void frmImportantDay::txtYear_LostFocus() {
    // Leaving the box may rewrite its text, with the birth year taken into account.
    txtYear->setText(timing::ImportantYearOnLeave(txtYear->text(), birthYear()));
}

// ---------------------------------------------------------------- the list

void frmImportantDay::lvwFormula_ItemClick(int row) {
    if (row < 0 || row >= int(model_->rows().size())) return;
    // Keeps the scan row itself rather than its index, so the double-click does not look it up in
    // the model again.
    chosen_ = model_->rows()[size_t(row)].row;
}

void frmImportantDay::lvwFormula_DblClick(int row) {
    // The click before it chose the row; a double-click before any click does nothing.
    if (row < 0 || row >= int(model_->rows().size()) || !chosen_) return;
    // A day serial that gives no valid date posts no pick.
    const QDate date = engine::PickerDate(chosen_->day);
    if (!date.isValid()) return;
    context().picks.Post(timing::ImportantDayPick{{date, chosen_->clockText()}});
}

// ---------------------------------------------------------------- events

bool frmImportantDay::eventFilter(QObject* watched, QEvent* event) {
    // Only the year box gets the handlers; events of other watched objects go to the base class.
    if (watched == txtYear) {
        shellui::TextBoxEvents h;
        h.gotFocus = [this] { txtYear_GotFocus(); };
        h.lostFocus = [this] { txtYear_LostFocus(); };
        h.keyPress = [this](QChar ch, bool* drop) { txtYear_KeyPress(ch, drop); };
        h.keyUp = [this](int key, Qt::KeyboardModifiers m) { txtYear_KeyUp(key, m); };
        return shellui::RouteTextBoxEvent(event, h);
    }
    return shellui::ToolWindow::eventFilter(watched, event);
}

void RegisterImportantDayWindow(shellui::ToolWindowRegistry& registry) {
    // Only a factory is registered here; a window is built when the registry calls it with a
    // context.
    registry.Register({QString(shell::windows::frmImportantDay), 1, shellui::OnMinimise::Hide,
                       [](const shellui::ToolContext& context) { return new frmImportantDay(context); }});
}

}  // namespace timingui
