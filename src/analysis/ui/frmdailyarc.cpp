#include "analysis/ui/frmdailyarc.h"

#include "analysis/arcreading.h"
#include "engine/chartview.h"
#include "engine/texts.h"
#include "listings/ui/listingcommands.h"
#include "listings/ui/panerender.h"
#include "shell/chartdate.h"
#include "shell/stepping.h"
#include "shell/ui/divadudozu.h"
#include "shell/ui/dtpicker.h"
#include "shell/ui/keycodes.h"
#include "shell/ui/modmain.h"
#include "shell/ui/textboxevents.h"
#include "shell/ui/textfit.h"
#include "shell/ui/saveexportdialog.h"
#include "shell/ui/windowhelpers.h"
#include "shell/windownames.h"
#include "wheel/ui/chartpicture.h"
#include "wheel/wheelstate.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressBar>
#include <QRadioButton>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QTreeView>

#include <algorithm>

namespace analysisui {

namespace {

using analysis::ArcDateRow;
using analysis::ArcHit;

int px(int twips) { return shellui::TwipsToPixels(twips); }

// Columns 1..15 (arc list) and 1..19 (date list) are model columns 0..; a column of
// width 0 is hidden. Only "Formula", "Arc" and "Date" show.
constexpr int kArcColumns = 15;
constexpr int kDateColumns = 19;
constexpr int kFormulaColumn = 2;   // model column of "Formula"
constexpr int kShownWidths[3] = {1280, 670, 1070};

const char* const kArcHeaders[kArcColumns] = {"",  "FormulaID", "Formula", "Arc",   "Date",    "Sumpus", "22", "45",
                                              "90", "j",         "i",       "BP",    "BP",      "Factype", "Sign"};
const char* const kDateHeaders[kDateColumns] = {"",  "FormulaID", "Formula", "Arc", "Date", "Sumpus", "22",
                                                "45", "90",       "d",       "m",   "y",    "j",      "i",
                                                "BP", "BP",       "FacType", "Type", "Sign"};

// cellText(row, column) gives a row's text in a column.
template <class Row, class CellText>
shellui::RowColumns<Row> ListColumns(const char* const* headers, int count, CellText cellText) {
    shellui::RowColumns<Row> columns(size_t(count), shellui::RowColumn<Row>{});
    for (int c = 0; c < count; ++c) {
        auto& col = columns[size_t(c)];
        col.header = QString::fromLatin1(headers[c]);
        col.text = [c, cellText](const Row& r) { return cellText(r, c); };
    }
    columns[kFormulaColumn].align = Qt::AlignCenter;
    columns[kFormulaColumn + 1].align = Qt::AlignRight | Qt::AlignVCenter;
    columns[kFormulaColumn + 2].align = Qt::AlignRight | Qt::AlignVCenter;
    return columns;
}

QVariant FormulaColour(analysis::ArcFormulaColour colour) {
    switch (colour) {
    case analysis::ArcFormulaColour::Red: return QColor(analysis::kArcFormulaRed, 0, 0);
    case analysis::ArcFormulaColour::Blue: return QColor(Qt::blue);
    case analysis::ArcFormulaColour::Magenta: return QColor(Qt::magenta);
    case analysis::ArcFormulaColour::Unchanged: break;
    }
    return {};
}

QTreeView* MakeList(QWidget* parent, const QString& name) {
    auto* list = new QTreeView(parent);
    list->setObjectName(name);
    list->setFont(shellui::GlyphFont(9));
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setItemsExpandable(false);
    // The further display switch: whole-row selection.
    list->setAllColumnsShowFocus(true);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->header()->setSectionsMovable(false);
    list->header()->setSectionsClickable(true);
    list->header()->setStretchLastSection(false);
    return list;
}


// Steps of the labels and the orb box's arrows: 1, Shift 5, Ctrl 10, otherwise 0.
int StepCount(Qt::KeyboardModifiers m) { return shell::StepMultiplier(0, shellui::ModifierCode(m)); }

}  // namespace

// ---------------------------------------------------------------- the dating worker

DailyArcDating::DailyArcDating(engine::ChartState chart, engine::BirthMoment birth, std::vector<ArcHit> rows,
                               QObject* parent)
    : WorkerRun(parent), chart_(std::move(chart)), birth_(birth), rows_(std::move(rows)) {}

DailyArcDating::~DailyArcDating() { stopWork(); }

void DailyArcDating::start() {
    startWork(
        [this] {
            const analysis::ArcDateProgress progress = [this](int done, int total) {
                return reportPercent(total > 0 ? int(int64_t(done) * 100 / total) : 100);
            };
            try {
                dated_ = analysis::ArcRowsToDates(chart_, birth_, rows_, progress);
            } catch (...) {
                dated_.clear();
            }
        },
        [this] {
            if (Finished) Finished(dated_);
        });
}

// ---------------------------------------------------------------- the window

frmDailyArc::frmDailyArc(const shellui::ToolContext& context)
    : shellui::ToolWindow(context, shellui::Standing::AboveMain, shellui::kWholeTitleBar) {
    setWindowTitle(QStringLiteral(" ตารางรวมการวิเคราะห์โค้งสุริยาตร์"));
    setFixedSize(px(3330), px(8145));

    const char* const stepCaptions[3] = {"วันที่", "เดือน", "ปี"};
    const int stepPlaces[3][3] = {{45, 525}, {585, 600}, {1140, 525}};
    for (int i = 0; i < 3; ++i) {
        auto* label = new QLabel(QString::fromUtf8(stepCaptions[i]), this);
        label->setObjectName(shellui::Indexed("lblBirth", i));
        label->setCursor(Qt::SizeHorCursor);
        label->installEventFilter(this);
        shellui::PlaceInTwips(label, stepPlaces[i][0], 60, stepPlaces[i][1], 240);
        lblBirth[size_t(i)] = label;
    }

    DTPicker0 = new shellui::DTPicker(this);
    DTPicker0->setObjectName(QStringLiteral("DTPicker(0)"));
    shellui::PlaceInTwips(DTPicker0, 105, 255, 1830, 315);
    connect(DTPicker0, &shellui::DTPicker::Change, this, &frmDailyArc::DTPicker_Change);
    connect(DTPicker0, &shellui::DTPicker::Click, this, &frmDailyArc::DTPicker_Click);
    connect(DTPicker0, &shellui::DTPicker::DropDown, this, [this] { txtDate0->hide(); });
    connect(DTPicker0, &shellui::DTPicker::KeyPress, this, [this](QChar ch, bool* drop) {
        if (ch.unicode() == 26) {
            *drop = true;
            DTPicker_Click();
        } else if (ch.unicode() == 13) {
            *drop = true;
            txtOrb->setFocus();
        }
    });

    txtDate0 = new QLineEdit(this);
    txtDate0->setObjectName(QStringLiteral("txtDate(0)"));
    shellui::MarkDateBox(txtDate0, shellui::DateBoxKind::ToolDate);
    txtDate0->setFrame(false);
    txtDate0->installEventFilter(this);
    shellui::PlaceInTwips(txtDate0, 135, 315, 1485, 195);
    txtDate0->hide();

    Label2 = new QLabel(QStringLiteral("SolarArc"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    shellui::PlaceInTwips(Label2, 1980, 75, 780, 165);
    txtSolarArc = new QLineEdit(QStringLiteral("1"), this);
    txtSolarArc->setObjectName(QStringLiteral("txtSolarArc"));
    shellui::PlaceInTwips(txtSolarArc, 1980, 270, 840, 300);

    lblChkOrb = new QLabel(QStringLiteral("Orb"), this);
    lblChkOrb->setObjectName(QStringLiteral("lblChkOrb"));
    lblChkOrb->setCursor(Qt::SizeHorCursor);
    lblChkOrb->installEventFilter(this);
    shellui::PlaceInTwips(lblChkOrb, 2865, 75, 360, 165);
    txtOrb = new QLineEdit(QStringLiteral("0"), this);
    txtOrb->setObjectName(QStringLiteral("txtOrb"));
    txtOrb->setAlignment(Qt::AlignCenter);
    txtOrb->installEventFilter(this);
    shellui::PlaceInTwips(txtOrb, 2865, 270, 390, 300);

    // The families in their rows (tops 600, 840, 1080), between the switches.
    const char* const familyCaptions[analysis::kArcFamilyCount] = {
        "2 ปัจจัย(A,B)", "3 ปัจจัย(A,B,C)", "A/B = P1/P2", "A,B,P", "A+B-C = P", "รวมรายวัน", "2/3"};
    const int familyPlaces[analysis::kArcFamilyCount][3] = {{45, 600, 1080},   {1140, 615, 1080}, {1380, 840, 1470},
                                                            {45, 840, 600},    {1575, 1080, 1290}, {2235, 600, 1050},
                                                            {2865, 1080, 435}};
    for (int i = 0; i < analysis::kArcFamilyCount; ++i) {
        auto* option = new QRadioButton(QString::fromUtf8(familyCaptions[i]), this);
        option->setObjectName(shellui::Indexed("OptFactor", i));
        shellui::PlaceInTwips(option, familyPlaces[i][0], familyPlaces[i][1], familyPlaces[i][2], 225);
        connect(option, &QRadioButton::clicked, this, [this, i] { OptFactor_Click(i); });
        OptFactor[size_t(i)] = option;
    }
    OptFactor[size_t(analysis::ArcFamilyDaily)]->setChecked(true);

    const QString ownPointsTip = QStringLiteral("เฉพาะจุดเจ้าชะตา");
    CheckFactorPP = new QCheckBox(QStringLiteral("P/P"), this);
    CheckFactorPP->setObjectName(QStringLiteral("CheckFactorPP"));
    CheckFactorPP->setChecked(true);
    CheckFactorPP->setToolTip(ownPointsTip);
    shellui::PlaceInTwips(CheckFactorPP, 645, 840, 720, 210);
    connect(CheckFactorPP, &QCheckBox::clicked, this, &frmDailyArc::CheckFactorPP_Click);
    CheckFactorP = new QCheckBox(QStringLiteral("C"), this);
    CheckFactorP->setObjectName(QStringLiteral("CheckFactorP"));
    CheckFactorP->setToolTip(ownPointsTip);
    shellui::PlaceInTwips(CheckFactorP, 2880, 870, 420, 210);
    connect(CheckFactorP, &QCheckBox::clicked, this, &frmDailyArc::CheckFactorP_Click);
    Check2230 = new QCheckBox(QStringLiteral("22.5"), this);
    Check2230->setObjectName(QStringLiteral("Check2230"));
    Check2230->setChecked(true);
    shellui::PlaceInTwips(Check2230, 75, 1080, 810, 255);
    CheckMirror = new QCheckBox(QStringLiteral("สะท้อน"), this);
    CheckMirror->setObjectName(QStringLiteral("CheckMirror"));
    shellui::PlaceInTwips(CheckMirror, 765, 1080, 810, 255);

    Toolbar1 = new QToolBar(this);
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    const char* const tips[5] = {nullptr, "คัดลอกสมการไปหน้าแสดงผล", "Refresh ค่าโค้งตามดวงจร", "ประมวลผล",
                                 "Export Text File(*.csv)"};
    const char* const faces[5] = {nullptr, "C", "R", "P", "E"};
    for (int b = 1; b <= 4; ++b) {
        QAction* a = Toolbar1->addAction(shellui::TextIcon(QString::fromLatin1(faces[b]), 18, 1.5, 3, 10), QString());
        a->setObjectName(shellui::Indexed("Toolbar1", b));
        a->setToolTip(QString::fromUtf8(tips[b]));
        a->setCheckable(b == 2);   // shown pressed while the date list stands for the box's arc
        connect(a, &QAction::triggered, this, [this, b] { Toolbar1_ButtonClick(b); });
        Toolbar1Buttons[size_t(b)] = a;
    }
    // Four buttons within the toolbar's width, none behind an overflow arrow.
    Toolbar1->setIconSize(QSize(18, 18));
    shellui::PackToolbar(Toolbar1, 2);
    shellui::PlaceInTwips(Toolbar1, 1935, 1260, 1440, 330);

    lblFormula = new QLabel(this);
    lblFormula->setObjectName(QStringLiteral("lblFormula"));
    lblFormula->setAlignment(Qt::AlignCenter);
    lblFormula->setFont(shellui::GlyphFont(9));
    shellui::PlaceInTwips(lblFormula, 60, 1380, 1155, 225);
    lblSolarArc = new QLabel(this);
    lblSolarArc->setObjectName(QStringLiteral("lblSolarArc"));
    shellui::PlaceInTwips(lblSolarArc, 1260, 1380, 660, 225);

    lvwFormula = MakeList(this, QStringLiteral("lvwFormula"));
    shellui::PlaceInTwips(lvwFormula, 30, 1620, 3270, 4485);
    lvwFilter = MakeList(this, QStringLiteral("lvwFilter"));
    shellui::PlaceInTwips(lvwFilter, 30, 1605, 3270, 4485);
    lvwFilter->hide();

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setTextVisible(false);
    shellui::PlaceInTwips(ProgressBar1, 45, 1635, 3240, 240);
    ProgressBar1->hide();

    txtResult = new QTextEdit(this);
    txtResult->setObjectName(QStringLiteral("txtResult"));
    txtResult->setReadOnly(true);
    txtResult->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    shellui::PlaceInTwips(txtResult, 30, 6120, 3270, 1980);

    txtSumpus = new QLineEdit(this);
    txtSumpus->setObjectName(QStringLiteral("txtSumpus"));
    txtSumpus->hide();
    for (int i = 0; i < 2; ++i) {
        txtStar[size_t(i)] = new QLineEdit(this);
        txtStar[size_t(i)]->setObjectName(shellui::Indexed("txtStar", i));
        txtStar[size_t(i)]->hide();
    }
    for (int i = 0; i < 3; ++i) {
        txtDateSerial[size_t(i)] = new QLineEdit(this);
        txtDateSerial[size_t(i)]->setObjectName(shellui::Indexed("txtDateSerial", i));
        txtDateSerial[size_t(i)]->hide();
    }

    // The arc rows keep numbers: a cell's text is made when the list shows or sorts it.
    arcModel_ = new shellui::RowTableModel<ArcListRow>(
        ListColumns<ArcListRow>(kArcHeaders, kArcColumns, [](const ArcListRow& r, int c) { return r.hit.Cell(c); }),
        this);
    auto dateColumns = ListColumns<DateListRow>(kDateHeaders, kDateColumns, [](const DateListRow& r, int c) {
        return c < int(r.row.cells.size()) ? r.row.cells[size_t(c)] : QString();
    });
    dateColumns[kFormulaColumn].foreground = [](const DateListRow& r) { return FormulaColour(r.row.colour); };
    dateModel_ = new shellui::RowTableModel<DateListRow>(std::move(dateColumns), this);
    lvwFormula->setModel(arcModel_);
    lvwFilter->setModel(dateModel_);

    connect(lvwFormula, &QTreeView::clicked, this, [this](const QModelIndex& i) { lvwFormula_ItemClick(i.row()); });
    connect(lvwFormula, &QTreeView::doubleClicked, this, [this](const QModelIndex& i) { lvwFormula_DblClick(i.row()); });
    connect(lvwFormula->header(), &QHeaderView::sectionClicked, this, [this](int c) { lvwFormula_ColumnClick(c + 1); });
    connect(lvwFilter, &QTreeView::clicked, this, [this](const QModelIndex& i) { lvwFilter_ItemClick(i.row()); });
    connect(lvwFilter, &QTreeView::doubleClicked, this, [this](const QModelIndex& i) { lvwFilter_DblClick(i.row()); });
    connect(lvwFilter->header(), &QHeaderView::sectionClicked, this, [this](int c) { lvwFilter_ColumnClick(c + 1); });
    SetupArcColumns();
    // The arcs these two show come later; they get the room of the widest one.
    const QString widestArc = QStringLiteral("359:59:59");
    shellui::ReserveText(txtSolarArc, widestArc);
    shellui::ReserveText(lblSolarArc, widestArc);
    shellui::FitCaptionsToText(this);
}

frmDailyArc::~frmDailyArc() { stopDating(); }

void frmDailyArc::Load() {
    shellui::PlaceBesideMain(this, context());
    // A double-click gives the main window the focus, and its window manager brings
    // it to the front; once the main window has shown the picked moment, the table
    // comes back in front of it (the focus stays there) for the next row.
    connect(&context().session, &shell::ChartSession::ringRecomputed, this, [this](int ring) {
        if (ring != 1 || !frontAfterPick_) return;
        frontAfterPick_ = false;
        BringToFront();
    });
    QFont font = txtResult->font();
    font.setPointSize(std::max(1, context().session.options().FontSize));
    txtResult->setFont(font);
    takeMainArc();
    SetupArcColumns();
    OptFactor_Click(analysis::ArcFamilyDaily);
    OptFactor[size_t(analysis::ArcFamilyDaily)]->setChecked(true);
    // Buttons 1 to 3 work from the start (a user must be able to compute); the export
    // waits for dated rows.
    for (int b = 1; b <= 3; ++b) Toolbar1Buttons[size_t(b)]->setEnabled(true);
    Toolbar1Buttons[4]->setEnabled(false);
}

void frmDailyArc::QueryUnload() {
    stopDating();
    context().picks.Clear(analysis::DailyArcPick::kEntry);
    context().picks.Clear(shell::ArcRowPick::kEntry);
}

const std::vector<frmDailyArc::ArcListRow>& frmDailyArc::arcRows() const { return arcModel_->rows(); }
const std::vector<frmDailyArc::DateListRow>& frmDailyArc::dateRows() const { return dateModel_->rows(); }

QDate frmDailyArc::birthDate() const { return context().entry.RingDate(0); }

void frmDailyArc::SetupArcColumns() {
    arcModel_->setRows({});
    dateModel_->setRows({});
    for (QTreeView* list : {lvwFormula, lvwFilter}) {
        list->header()->setVisible(true);
        for (int c = 0; c < list->model()->columnCount(); ++c) {
            const bool shown = c >= kFormulaColumn && c <= kFormulaColumn + 2;
            list->setColumnHidden(c, !shown);
            if (shown) list->setColumnWidth(c, px(kShownWidths[c - kFormulaColumn]));
        }
    }
    Toolbar1Buttons[4]->setEnabled(false);
}

// ---------------------------------------------------------------- the date

void frmDailyArc::takeMainArc() {
    setDate(context().entry.RingDate(1));
    const engine::Angle arc = context().session.state().ChartPositions[2][0];
    txtSumpus->setText(QString::number(arc));
    txtSolarArc->setText(engine::FormatDegMinSec(arc));
}

void frmDailyArc::setDate(const QDate& date) {
    if (date.isValid()) DTPicker0->setValue(date);
}

void frmDailyArc::DTPicker_Change() {
    const QDate birth = birthDate();
    // A date before the birth, however it came (typed, stepped, taken from the main
    // window), becomes the birth date; the rest runs for it, so the arc beside the date
    // is the arc of the date shown.
    if (birth.isValid() && DTPicker0->value() < birth) DTPicker0->setValue(birth);
    txtDate0->setText(shell::PlainDateText(DTPicker0->value()));
    // The date list stood for the former date; a dating under way goes on into it
    // (Enter in the orb box shows it again).
    showDateList(false);
    Toolbar1Buttons[2]->setChecked(false);
    if (!birth.isValid()) return;
    const engine::Angle arc =
        analysis::CalcArcForDate(context().session.state(), engine::PickerSerial(birth), DTPicker0->serial());
    txtSumpus->setText(QString::number(arc));
    txtSolarArc->setText(engine::FormatDegMinSec(arc));
}

void frmDailyArc::DTPicker_Click() {
    txtDate0->setText(shell::PlainDateText(DTPicker0->value()));
    txtDate0->show();
    txtDate0->raise();
    txtDate0->setFocus();
    txtDate0->selectAll();
}

void frmDailyArc::txtDate_LostFocus() {
    if (!txtDate0->isVisible() || txtDate0->hasFocus()) return;
    const shell::ToolDateRead read = analysis::ReadDailyArcDate(txtDate0->text());
    if (read.refusal == shell::DateRefusal::None) setDate(read.date);
    DTPicker_Change();
    txtDate0->clear();
    txtDate0->hide();
    // A date outside the table's days is refused with its reason; the table keeps its date.
    shellui::SayDateRefused(this, read.refusal, analysis::FirstDailyArcDate(), analysis::LastDailyArcDate());
}

void frmDailyArc::txtDate_KeyUp(int key, Qt::KeyboardModifiers modifiers) {
    const bool shiftAlone = shellui::ModifierCode(modifiers) == shell::kShiftCode;
    const analysis::DailyArcKeyStep step = analysis::DailyArcDateKeyUp(key, shiftAlone);
    if (!step.changes) return;
    QDate date = DTPicker0->value();
    if (step.count != 0 && shell::StepDate(date, step.unit, step.count)) setDate(date);
    DTPicker_Change();
    txtDate0->setText(shell::PlainDateText(DTPicker0->value()));
}

void frmDailyArc::lblBirth_MouseUp(int index, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
    if (index < 0 || index > 2) return;
    const int count = StepCount(modifiers) * (button == Qt::LeftButton ? -1 : 1);
    QDate date = DTPicker0->value();
    if (count != 0 && shell::StepDate(date, index, count)) setDate(date);
    DTPicker_Change();
}

// ---------------------------------------------------------------- the orb

void frmDailyArc::txtOrb_KeyPress(QChar ch, bool* drop) {
    switch (analysis::FilterDailyArcOrbKey(ch)) {
    case analysis::DailyArcOrbKey::Pass: *drop = false; break;
    case analysis::DailyArcOrbKey::Drop: *drop = true; break;
    case analysis::DailyArcOrbKey::Enter:
        *drop = true;
        // The date list of the last computation, for the arc in the box; nothing is computed.
        showDateList(true);
        txtResult->show();
        Toolbar1Buttons[2]->setChecked(true);
        break;
    }
}

void frmDailyArc::txtOrb_KeyUp(int key, Qt::KeyboardModifiers modifiers) {
    if (key != Qt::Key_Up && key != Qt::Key_Down) return;
    txtOrb->setText(analysis::DailyArcOrbKeyUp(txtOrb->text(), key, StepCount(modifiers)));
}

void frmDailyArc::txtOrb_LostFocus() { txtOrb->setText(analysis::DailyArcOrbLeave(txtOrb->text())); }

void frmDailyArc::txtOrb_DblClick() {
    txtOrb->setText(analysis::DailyArcOrbCycle(txtOrb->text()));
    txtOrb->selectAll();
}

void frmDailyArc::lblChkOrb_MouseUp(Qt::MouseButton button) {
    txtOrb->setText(analysis::DailyArcOrbLabelStep(txtOrb->text(), button == Qt::LeftButton));
}

// ---------------------------------------------------------------- the switches

void frmDailyArc::OptFactor_Click(int index) {
    if (index < 0 || index >= analysis::kArcFamilyCount) return;
    family_ = index;
}

void frmDailyArc::CheckFactorPP_Click() {
    CheckFactorPP->setText(CheckFactorPP->isChecked() ? QStringLiteral("P1/P2") : QStringLiteral("C/D"));
}

void frmDailyArc::CheckFactorP_Click() {
    CheckFactorP->setText(CheckFactorP->isChecked() ? QStringLiteral("P") : QStringLiteral("C"));
}

analysis::ArcScanInputs frmDailyArc::scanInputs() const {
    analysis::ArcScanInputs in;
    in.arcText = txtSumpus->text();
    in.orbText = txtOrb->text();
    in.use2230 = Check2230->isChecked();
    in.mirror = CheckMirror->isChecked();
    in.personalPairs = CheckFactorPP->isChecked();
    in.personalP = CheckFactorP->isChecked();
    for (int f = 0; f < int(in.shown.size()); ++f) in.shown[size_t(f)] = context().readout.GlyphShown(wheel::SetR, f);
    return in;
}

// ---------------------------------------------------------------- the toolbar

void frmDailyArc::Toolbar1_ButtonClick(int button) {
    // (The default-orb reduction starts at 0 with every command; RunArcFamily takes
    // the family's own.)
    switch (button) {
    case 1: {
        if (!context().report.Available()) return;
        shellui::Hourglass wait;
        const listings::Document doc = analysis::ReadAllArcMeanings(readingRows(), analysis::StoreArcReadingLookups());
        context().report.Clear();
        listingsui::AppendToReport(context().report, doc);
        break;
    }
    case 2: takeMainArc(); break;
    case 3: {
        stopDating();
        Toolbar1Buttons[2]->setChecked(false);
        showDateList(false);
        std::vector<ArcHit> hits;
        {
            shellui::Hourglass wait;
            hits = analysis::RunArcFamily(family_, context().session.state(), scanInputs(), scanState_);
        }
        std::vector<ArcListRow> rows;
        rows.reserve(hits.size());
        for (ArcHit& h : hits) rows.push_back({std::move(h)});
        arcModel_->setRows(std::move(rows));
        arcRowClicked_ = false;
        showDateList(true);
        ArcRowsToDates();
        break;
    }
    case 4: {
        if (dateModel_->rows().empty()) return;
        const std::vector<analysis::ArcReadingRow> rows = readingRows();
        const QString title = context().entry.RingCaption(0);
        const QString data = context().entry.RingCaptionData(0);
        shellui::SaveExportDialog(this, shellui::kExportDialogTitle, [rows, title, data](const QString& path) {
            shellui::Hourglass wait;
            return analysis::WriteArcFile(path, title, data, rows);
        });
        break;
    }
    default: break;
    }
}

std::vector<analysis::ArcReadingRow> frmDailyArc::readingRows() const {
    std::vector<analysis::ArcReadingRow> out;
    out.reserve(dateModel_->rows().size());
    for (const DateListRow& r : dateModel_->rows()) out.push_back(analysis::ArcReadingRowOf(r.row.hit, r.row.date.Text));
    return out;
}

// ---------------------------------------------------------------- the dating

void frmDailyArc::ArcRowsToDates() {
    stopDating();
    Toolbar1Buttons[2]->setEnabled(true);
    Toolbar1Buttons[3]->setEnabled(true);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    busyPointer_ = true;
    ProgressBar1->setValue(0);
    ProgressBar1->show();
    ProgressBar1->raise();
    // The arc list rising by its seven-digit arc, as the dating walks it.
    arcModel_->sortBy(5, false);
    dateModel_->setRows({});
    Toolbar1Buttons[4]->setEnabled(false);

    std::vector<ArcHit> hits;
    hits.reserve(arcModel_->rows().size());
    for (const ArcListRow& r : arcModel_->rows()) hits.push_back(r.hit);
    engine::ChartState chart = context().session.state();
    const QDate birth = birthDate();
    const engine::BirthMoment moment =
        analysis::DailyArcBirth(chart, birth.isValid() ? engine::PickerSerial(birth) : context().session.view().DTPicker[0]);
    auto* run = new DailyArcDating(std::move(chart), moment, std::move(hits), this);
    run->Progressed = [this](int percent) { ProgressBar1->setValue(percent); };
    run->Finished = [this, run](std::vector<ArcDateRow>& rows) {
        if (run_ != run) return;
        datingEnded(rows);
    };
    run_ = run;
    run->start();
}

void frmDailyArc::datingEnded(std::vector<ArcDateRow>& rows) {
    if (run_) run_->deleteLater();
    run_ = nullptr;
    std::vector<DateListRow> listed;
    listed.reserve(rows.size());
    for (ArcDateRow& r : rows) listed.push_back({std::move(r)});
    dateModel_->setRows(std::move(listed));
    datePick_.reset();
    ProgressBar1->hide();
    if (busyPointer_) QApplication::restoreOverrideCursor();
    busyPointer_ = false;
    dateSort_ = analysis::DateListSort{};
    Toolbar1Buttons[4]->setEnabled(!dateModel_->rows().empty());
}

void frmDailyArc::stopDating() {
    if (run_) {
        DailyArcDating* run = run_;
        run_ = nullptr;
        delete run;   // cancels and waits for the thread; its end is not delivered
    }
    if (ProgressBar1) ProgressBar1->hide();
    if (busyPointer_) QApplication::restoreOverrideCursor();
    busyPointer_ = false;
}

void frmDailyArc::showDateList(bool shown) {
    lvwFilter->setVisible(shown);
    if (shown) lvwFilter->raise();
    if (ProgressBar1->isVisible()) ProgressBar1->raise();
}

// ---------------------------------------------------------------- the lists

void frmDailyArc::lvwFormula_ItemClick(int row) {
    if (row < 0 || row >= int(arcModel_->rows().size())) return;
    const ArcHit& h = arcModel_->rows()[size_t(row)].hit;
    arcRow_ = analysis::DailyArcRowPickOf(h);
    arcRowClicked_ = true;
    lblFormula->setText(h.GlyphText());
    lblSolarArc->setText(h.ArcDms());
}

void frmDailyArc::lvwFormula_DblClick(int row) {
    if (row < 0 || row >= int(arcModel_->rows().size()) || !arcRowClicked_) return;
    // Set before the post, whose activation of the main window may come at once.
    frontAfterPick_ = true;
    context().picks.Post(arcRow_);
}

void frmDailyArc::lvwFormula_ColumnClick(int column) {
    // Always rising; a column the list does not have leaves the order.
    arcModel_->sortBy(analysis::ArcListSortColumn(column) - 1, false);
}

void frmDailyArc::lvwFilter_ItemClick(int row) {
    if (row < 0 || row >= int(dateModel_->rows().size())) return;
    const ArcDateRow& r = dateModel_->rows()[size_t(row)].row;
    for (int i = 0; i < 3; ++i) txtDateSerial[size_t(i)]->setText(r.cells[size_t(9 + i)]);
    txtStar[0]->setText(r.cells[12]);
    txtStar[1]->setText(r.cells[13]);
    lblFormula->setText(r.cells[2]);
    lblSolarArc->setText(r.cells[6]);
    datePick_ = analysis::DailyArcPickOf(r);
    txtResult->clear();
    listingsui::AppendToPane(txtResult, analysis::ReadArcRowMeaning(analysis::ArcReadingRowOf(r.hit, r.date.Text),
                                                                    analysis::StoreArcReadingLookups()));
}

void frmDailyArc::lvwFilter_DblClick(int row) {
    (void)row;   // the click before it chose the row
    if (txtDateSerial[0]->text().isEmpty() || !datePick_) return;
    // Set before the post, whose activation of the main window may come at once.
    frontAfterPick_ = true;
    context().picks.Post(*datePick_);
}

void frmDailyArc::lvwFilter_ColumnClick(int column) {
    const int key = analysis::ClickDateListColumn(dateSort_, column);
    dateModel_->sortBy(key - 1, dateSort_.descending);
}

// ---------------------------------------------------------------- events

bool frmDailyArc::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtDate0) {
        shellui::TextBoxEvents h;
        h.keyPress = [this](QChar ch, bool* drop) {
            const analysis::DailyArcDateKeyResult r = analysis::FilterDailyArcDateKey(ch);
            switch (r.action) {
            case analysis::DailyArcDateKey::CtrlZ: DTPicker0->setFocus(); *drop = true; return;
            case analysis::DailyArcDateKey::Enter: txtOrb->setFocus(); *drop = true; return;
            case analysis::DailyArcDateKey::Drop: *drop = true; return;
            case analysis::DailyArcDateKey::Pass:
                if (r.ch != ch) {
                    txtDate0->insert(QString(r.ch));
                    *drop = true;
                }
                return;
            }
        };
        h.keyUp = [this](int key, Qt::KeyboardModifiers m) { txtDate_KeyUp(key, m); };
        h.dblClick = [this] {
            txtDate0->hide();
            DTPicker0->setFocus();
        };
        h.lostFocus = [this] { txtDate_LostFocus(); };
        return shellui::RouteTextBoxEvent(event, h);
    }
    if (watched == txtOrb) {
        shellui::TextBoxEvents h;
        h.gotFocus = [this] { QTimer::singleShot(0, txtOrb, [this] { txtOrb->selectAll(); }); };
        h.lostFocus = [this] { txtOrb_LostFocus(); };
        h.dblClick = [this] { txtOrb_DblClick(); };
        h.keyPress = [this](QChar ch, bool* drop) { txtOrb_KeyPress(ch, drop); };
        h.keyUp = [this](int key, Qt::KeyboardModifiers m) { txtOrb_KeyUp(key, m); };
        return shellui::RouteTextBoxEvent(event, h);
    }
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto* m = static_cast<QMouseEvent*>(event);
        if (watched == lblChkOrb) {
            lblChkOrb_MouseUp(m->button());
            return true;
        }
        for (int i = 0; i < 3; ++i)
            if (watched == lblBirth[size_t(i)]) {
                lblBirth_MouseUp(i, m->button(), m->modifiers());
                return true;
            }
    }
    return shellui::ToolWindow::eventFilter(watched, event);
}

void frmDailyArc::changeEvent(QEvent* event) {
    shellui::ToolWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && lvwFilter->isVisible()) lvwFilter->setFocus();
}

void RegisterDailyArcWindow(shellui::ToolWindowRegistry& registry) {
    registry.Register({QString(shell::windows::frmDailyArc), 1, shellui::OnMinimise::Hide,
                       [](const shellui::ToolContext& context) { return new frmDailyArc(context); }});
}

}  // namespace analysisui
