/*
 * Builds the formula search page, which stands in for the chart picture while its tab is chosen,
 * and runs everything the user does on it. Searches and drops fill the list model; the work
 * buttons go through cmdSearch_Click, which prepares columns and rings and then calls evaluations
 * by name from the Work table. A clicked row is copied into the Selected fields, and the recall,
 * edit and bookmark controls work from those. A scan is bracketed by BeginScan and EndScan, which
 * lock the work buttons and hold the busy cursor in between. AttachFormulaSearch makes the page,
 * binds its helpers and waits for the tab strip if needed.
 */
#include "search/ui/formulasearchpage.h"
#include "shell/ui/comboheights.h"
#include "shell/ui/controlarray.h"
#include "shell/ui/controldrag.h"
#include "search/ui/personalsave.h"
#include "search/ui/bookmarkbar.h"
#include "search/ui/degreebox.h"
#include "search/ui/pointrecall.h"

#include "engine/nametables.h"
#include "engine/timetext.h"
#include "search/ui/formulawork.h"
#include "search/ui/hitlistpanel.h"
#include "shell/menutable.h"
#include "shell/personlist.h"
#include "shell/ui/divadudozu.h"
#include "shell/ui/mainmenus.h"
#include "shell/ui/modmain.h"
#include "shell/ui/personpanel.h"
#include "shell/ui/windowhelpers.h"
#include "shell/windownames.h"
#include "store/lookups.h"
#include "store/records.h"
#include "wheel/ui/chartpicture.h"
#include "wheel/ui/formulabar.h"
#include "wheel/ui/wheelattach.h"
#include "shell/ui/toolwindow.h"
#include "wheel/wheelstate.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QTabBar>
#include <QTextEdit>
#include <QToolBar>
#include <QTreeView>
#include <algorithm>

namespace searchui {

namespace {

using shellui::Indexed;

// The one test for the boxes that are not made here. Their slots in CheckRahu stay empty, and
// OptionBox then looks for the box in the whole window.
constexpr bool IsWheelAspectBox(int i) { return i == 3 || i == 14 || i == 16; }

// The option boxes: tool tip, caption, state at start.
struct RahuBoxSpec {
    const char* toolTip;
    const char* caption;
    bool ticked;
};
// The position in the table is the box number that Ticked and OptionBox take, so entries cannot be
// moved or removed. Entries 3, 14 and 16 only hold their places: build skips them.
constexpr RahuBoxSpec kCheckRahu[18] = {
    {"ใช้ราหูเป็นจุดเจ้าชะตา", "", true},
    {"ดวงโค้งวังกะไม่เกิน 30 ลิปดา", "", false},
    {"วังกะไม่เกิน 1 องศาในทุกกรณี", "", true},
    {"ใช้มุม 22:30 หรือ 45", "22.5", false},
    {"ใช้ PSP บางรายการ", "", false},
    {"วังกะแสดงผลแบบละเอียด 5 ลิปดา", "", false},
    {"แสดงสมการครบวงจร", "", true},
    {"ดวงจรอายุขัยทำงาน วังกะ +15", "", false},
    {"ดวงจรอายุขัยทำงาน วังกะ +15", "", false},
    {"กรองเฉพาะสมการที่แสดงผลตามโค้งอายุ", "", true},
    {"แสดงผลใน Velmar Browser", "", false},
    {"ไม่ใช้ AR/MO,AS/MO,MC/MO,P/NO", "", true},
    {"ใช้ LA, LM", "", false},
    {"ดวงจรอายุขัยทำงาน วังกะ +15", "", false},
    {"เฉพาะมุม 0 กับ 180 องศา", "0,180", false},
    {"ใช้เฉพาะ r,v,w", "", true},
    {"มุม 90", "90", false},
    {"ใช้เฉพาะ r,v,w", "", true},
};

struct SearchButton {
    const char* caption;
    const char* toolTip;
};
// The position is the index passed to cmdSearch_Click, so a button's place here and its case there
// must change together. An empty tip sets no tool tip.
constexpr SearchButton kSearchButtons[16] = {
    {"Search", ""},
    {"ค้น", ""},
    {"P", "ตรวจสมการสัมพันธ์กับจุดเจ้าชะตา"},
    {"PP", "ตรวจสมการสัมพันธ์กับจุดเจ้าชะตาและ Midpoint"},
    {"ครบวงจร", "ตรวจสมการสัมพันธ์กับจุดเจ้าชะตาทั้งหมดครบวงจร"},
    {"P,PP", "ตรวจสมการสัมพันธ์กับจุดเจ้าชะตา P และ PP ครบวงจร"},
    {"ละเอียด", "อ่านข้อมูลละเอียด"},
    {"สรุป", "อ่านข้อมูลแบบสรุป"},
    {"R", "อ่านดวงกำเนิด,PP หรือ PSP"},
    {"Save", "Save เข้าสู่สมการเฉพาะ"},
    {"V", ""},
    {"+", "ขยายหรือย่อแถบแสดงผล A/B"},
    {"-", "ขยายหรือย่อแถบแสดงผล A/B"},
    {"วันเกิด", "ดวงผู้ที่เกิดวันเดียวกับดวงกำเนิด"},
    {"rvt", "ตรวจ P ทั้ง r v t"},
    {"rvt+", "ตรวจ P,PP ทั้ง r v t"},
};

}  // namespace

// ---------------------------------------------------------------- the model

shellui::RowColumns<search::FormulaListRow> FormulaRowColumns() {
    // The returned columns have the same order as the cells of a row: column c reads cells[c].
    // Only column 0 carries the check box, and only an align value of 2 changes the alignment, to
    // centred.
    const auto& specs = search::FormulaListColumns();
    shellui::RowColumns<search::FormulaListRow> columns(static_cast<size_t>(search::kFormulaColumns));
    for (int c = 0; c < search::kFormulaColumns; ++c) {
        shellui::RowColumn<search::FormulaListRow>& column = columns[size_t(c)];
        column.header = specs[size_t(c)].header;
        if (specs[size_t(c)].align == 2) column.align = int(Qt::AlignCenter);
        column.checkBox = c == 0;
        // The index is captured by value because the function is called long after the loop
        // variable is gone.
        column.text = [c](const search::FormulaListRow& r) { return r.cells[size_t(c)]; };
        column.sortKind = specs[size_t(c)].sortKind;
    }
    return columns;
}

// ---------------------------------------------------------------- the page

FormulaSearchPage::FormulaSearchPage(shellui::divAdudozu& main, QWidget* parent) : QWidget(parent), main_(main) {
    setObjectName(QStringLiteral("pageFormulaSearch"));
    // The page takes the chart picture's place and its width, never more.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
    setMinimumSize(300, 300);
    // The controls must exist first: SetupFormulaListColumns works on both the view and the model,
    // and the combo boxes are filled right after it.
    build();
    SetupFormulaListColumns();
    // FillSearchCombos: the kinds, the connectives, the keyword search chosen.
    cboFormula->addItems({QStringLiteral("พระเคราะห์สนธิ"), QStringLiteral("เรือนชะตา"), QStringLiteral("ดาวในราศี"),
                          QStringLiteral("ค้นจากคำสำคัญ")});
    for (QComboBox* c : cboAndOr) c->addItems({QStringLiteral("and"), QStringLiteral("or"), QStringLiteral("not")});
    // Setting the index by code does not emit activated, the signal cboFormula_Click hangs on, so
    // the handler is called by hand to show the right frame.
    cboFormula->setCurrentIndex(3);
    cboFormula_Click();
}

// The override cursor belongs to the application, not to the page. BeginScan pushed one and
// EndScan will no longer come to take it off, so it is removed here, or the busy cursor would
// outlive the page.
FormulaSearchPage::~FormulaSearchPage() {
    // A scan still running is cancelled and waited for with the page's children.
    if (scanRunning_) QApplication::restoreOverrideCursor();
}

void FormulaSearchPage::build() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(3);

    // Makes work button i and stores it in cmdSearch, where BeginScan and EndScan find it. The
    // ignored horizontal size lets a full row of buttons shrink with the page, down to 24 pixels
    // each; buttons 0 and 1, which share a frame with the search fields, are set back to a fixed
    // size afterwards.
    auto button = [this](int i, QWidget* parent) {
        auto* b = new QPushButton(QString::fromUtf8(kSearchButtons[i].caption), parent);
        b->setObjectName(Indexed("cmdSearch", i));
        if (*kSearchButtons[i].toolTip) b->setToolTip(QString::fromUtf8(kSearchButtons[i].toolTip));
        connect(b, &QPushButton::clicked, this, [this, i] { cmdSearch_Click(i); });
        b->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        b->setMinimumWidth(24);
        cmdSearch[size_t(i)] = b;
        return b;
    };

    // The search kind and its two frames.
    auto* searchRow = new QHBoxLayout;
    cboFormula = new QComboBox(this);
    cboFormula->setObjectName(QStringLiteral("cboFormula"));
    connect(cboFormula, qOverload<int>(&QComboBox::activated), this, [this](int) { cboFormula_Click(); });
    searchRow->addWidget(cboFormula);
    // Frame 4 holds the star lists and frame 0 the search words. Both stand in the same row
    // because cboFormula_Click shows one and hides the other.
    for (int f : {4, 0}) {
        auto* frame = new QFrame(this);
        frame->setObjectName(Indexed("Frame3", f));
        auto* fl = new QHBoxLayout(frame);
        fl->setContentsMargins(0, 0, 0, 0);
        Frame3[size_t(f)] = frame;
        searchRow->addWidget(frame, 1);
    }
    for (int i = 0; i < 3; ++i) {
        cboStar[size_t(i)] = new QComboBox(Frame3[4]);
        cboStar[size_t(i)]->setObjectName(Indexed("cboStar", i));
        cboStar[size_t(i)]->setMaxVisibleItems(shellui::kFactorListRows);
        Frame3[4]->layout()->addWidget(cboStar[size_t(i)]);
    }
    Frame3[4]->layout()->addWidget(button(0, Frame3[4]));
    cmdSearch[0]->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    for (int i = 0; i < 3; ++i) {
        txtSearch[size_t(i)] = new QLineEdit(Frame3[0]);
        txtSearch[size_t(i)]->setObjectName(Indexed("txtSearch", i));
        txtSearch[size_t(i)]->installEventFilter(this);
        Frame3[0]->layout()->addWidget(txtSearch[size_t(i)]);
        // A connective stands between two words, so three words need two of them and the row reads
        // word, connective, word, connective, word.
        if (i < 2) {
            cboAndOr[size_t(i)] = new QComboBox(Frame3[0]);
            cboAndOr[size_t(i)]->setObjectName(Indexed("cboAndOr", i));
            cboAndOr[size_t(i)]->installEventFilter(this);
            Frame3[0]->layout()->addWidget(cboAndOr[size_t(i)]);
        }
    }
    CheckMidpointFilter = new QCheckBox(QStringLiteral("A/B"), Frame3[0]);
    CheckMidpointFilter->setObjectName(QStringLiteral("CheckMidpointFilter"));
    CheckMidpointFilter->setToolTip(QStringLiteral("สืบค้นเฉพาะพระเคราะห์สนธิ"));
    CheckMidpointFilter->setChecked(true);
    // The signal clicked comes from the user alone, so a setChecked by code, like the one above,
    // starts no search.
    connect(CheckMidpointFilter, &QCheckBox::clicked, this, [this] { CheckMidpointFilter_Click(); });
    Frame3[0]->layout()->addWidget(CheckMidpointFilter);
    Frame3[0]->layout()->addWidget(button(1, Frame3[0]));
    cmdSearch[1]->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    CheckPlanetEng = new QCheckBox(QStringLiteral("English"), this);
    CheckPlanetEng->setObjectName(QStringLiteral("CheckPlanetEng"));
    CheckPlanetEng->setVisible(shell::HiddenModeOn(main_.session().options().DefaultFormulaRVT));
    searchRow->addWidget(CheckPlanetEng);
    layout->addLayout(searchRow);

    // The work buttons, the ring toolbars and the count.
    auto* workRow = new QHBoxLayout;
    CheckLvwData = new QCheckBox(this);
    CheckLvwData->setObjectName(QStringLiteral("CheckLvwData"));
    CheckLvwData->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(CheckLvwData, &QCheckBox::clicked, this, [this] { CheckLvwData_Click(); });
    workRow->addWidget(CheckLvwData);
    for (int i = 2; i <= 9; ++i) workRow->addWidget(button(i, this));
    auto* moreRow = new QHBoxLayout;
    for (int i = 10; i <= 15; ++i) moreRow->addWidget(button(i, this));
    const bool hidden = shell::HiddenModeOn(main_.session().options().DefaultFormulaRVT);
    cmdSearch[14]->setVisible(hidden);
    cmdSearch[15]->setVisible(hidden);
    Toolbar7 = new QToolBar(this);
    Toolbar7->setObjectName(QStringLiteral("Toolbar7"));
    auto* group = new QActionGroup(Toolbar7);
    // Buttons and ring numbers run in different orders. Button 2 (SolarArc) carries ring 2 and
    // button 3 (Transit) carries ring 1, so the ring has to be read from the action's data, not
    // from its position. Slot 0 is unused because the buttons count from 1.
    const char* ringTips[4] = {"", "Radix", "SolarArc", "Transit"};
    const char* ringTags[4] = {"", "0", "2", "1"};
    for (int i = 1; i <= 3; ++i) {
        QAction* a = Toolbar7->addAction(QString::fromLatin1(ringTips[i]).left(1));
        a->setObjectName(Indexed("Toolbar7", i));
        a->setToolTip(QString::fromLatin1(ringTips[i]));
        a->setData(QString::fromLatin1(ringTags[i]));
        a->setCheckable(true);
        group->addAction(a);
        connect(a, &QAction::triggered, this, [this, i] { Toolbar7_ButtonClick(i); });
        Toolbar7Buttons[size_t(i)] = a;
    }
    Toolbar7Buttons[1]->setChecked(true);
    moreRow->addWidget(Toolbar7);
    Toolbar10 = new QToolBar(this);
    Toolbar10->setObjectName(QStringLiteral("Toolbar10"));
    const char* arcTips[3] = {"", "สมการดาว(กน)=จุดเจ้าชะตา(จย)", "สมการดาว(จย)=จุดเจ้าชะตา(กน)"};
    for (int i = 1; i <= 2; ++i) {
        QAction* a = Toolbar10->addAction(QString::number(i));
        a->setObjectName(Indexed("Toolbar10", i));
        a->setToolTip(QString::fromUtf8(arcTips[i]));
        connect(a, &QAction::triggered, this, [this, i] { Toolbar10_ButtonClick(i); });
        // Each button opens its search window: greyed while this build has none.
        a->setEnabled(shellui::ToolWindows().IsRegistered(i == 1 ? shell::windows::frmFormulaBorn
                                                                 : shell::windows::frmFormulaArc));
        Toolbar10Buttons[size_t(i)] = a;
    }
    moreRow->addWidget(Toolbar10);
    lblRecCount0 = new QLabel(this);
    lblRecCount0->setObjectName(QStringLiteral("lblRecCount(0)"));
    lblRecCount0->installEventFilter(this);
    moreRow->addWidget(lblRecCount0);
    layout->addLayout(workRow);
    layout->addLayout(moreRow);

    // The progress of a scan and its cancel, shown only while one runs.
    auto* progressRow = new QHBoxLayout;
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 100);
    ProgressBar1->hide();
    progressRow->addWidget(ProgressBar1, 1);
    cmdCancelScan = new QPushButton(QStringLiteral("ยกเลิก"), this);
    cmdCancelScan->setObjectName(QStringLiteral("cmdCancelScan"));
    cmdCancelScan->setToolTip(QStringLiteral("หยุดการตรวจสมการ (Esc)"));
    cmdCancelScan->hide();
    connect(cmdCancelScan, &QPushButton::clicked, this, [this] { CancelScan(); });
    progressRow->addWidget(cmdCancelScan);
    layout->addLayout(progressRow);
    // Escape is bound for the whole window, so it works wherever the focus is. It is enabled only
    // between BeginScan and EndScan; left on, it would take the key from other controls that use
    // it.
    escCancel_ = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escCancel_->setContext(Qt::WindowShortcut);
    escCancel_->setEnabled(false);
    connect(escCancel_, &QShortcut::activated, this, [this] { CancelScan(); });

    // The option boxes.
    auto* optionRow = new QHBoxLayout;
    for (int i = 0; i < 18; ++i) {
        // The aspect-class boxes 3, 14 and 16 stand under the wheel's pages and are
        // the wheel's (with their MouseUp); the page reads those.
        if (IsWheelAspectBox(i)) continue;
        auto* box = new QCheckBox(QString::fromUtf8(kCheckRahu[i].caption), this);
        box->setObjectName(Indexed("CheckRahu", i));
        box->setToolTip(QString::fromUtf8(kCheckRahu[i].toolTip));
        box->setChecked(kCheckRahu[i].ticked);
        CheckRahu[size_t(i)] = box;
        optionRow->addWidget(box);
    }
    // The HTML page of the ticked formulas' reading belongs to the hidden mode.
    CheckRahu[10]->setVisible(hidden);
    CheckAuto = new QCheckBox(this);
    CheckAuto->setObjectName(QStringLiteral("CheckAuto"));
    CheckAuto->setToolTip(QStringLiteral("คำนวณผลอัตโนมัติ"));
    CheckAuto->setChecked(true);
    optionRow->addWidget(CheckAuto);
    Frame2 = new QFrame(this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Frame2->setFrameShape(QFrame::Panel);
    Frame2->setFrameShadow(QFrame::Raised);
    Frame2->setFixedSize(14, 14);
    Frame2->setCursor(Qt::OpenHandCursor);
    Frame2->installEventFilter(this);
    optionRow->addWidget(Frame2);
    optionRow->addStretch(1);
    layout->addLayout(optionRow);

    // The list.
    lvwData = new QTreeView(this);
    lvwData->setObjectName(QStringLiteral("lvwData"));
    lvwData->setRootIsDecorated(false);
    shellui::FitUniformRowsToThai(lvwData);
    lvwData->setAllColumnsShowFocus(true);
    lvwData->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The view is the model's parent because setModel does not take ownership.
    model = new FormulaRowModel(FormulaRowColumns(), lvwData);
    connect(model, &shellui::RowTableModelBase::rowChecked, this, &FormulaSearchPage::lvwData_ItemCheck);
    // Toolbar10's picture lists time the list's pictures: greyed while the list is empty
    // or holds houses or planets in signs, where the buttons open nothing.
    const auto updateToolbar10 = [this] {
        const int kind = cboFormula->currentIndex();
        // Kinds 1 and 2 are houses and planets in signs. With 40 rows and kind 0 or 3 the buttons
        // can be used; with kind 1, or with no rows, both are grey. The window must also be
        // registered in either case.
        const bool pictures = model->rowCount() > 0 && kind != 1 && kind != 2;
        for (int i = 1; i <= 2; ++i)
            Toolbar10Buttons[size_t(i)]->setEnabled(
                pictures && shellui::ToolWindows().IsRegistered(i == 1 ? shell::windows::frmFormulaBorn
                                                                       : shell::windows::frmFormulaArc));
    };
    connect(model, &QAbstractItemModel::modelReset, this, updateToolbar10);
    connect(model, &QAbstractItemModel::rowsInserted, this, updateToolbar10);
    connect(model, &QAbstractItemModel::rowsRemoved, this, updateToolbar10);
    // Unlike activated, this signal also comes when code changes the choice, so the buttons follow
    // that as well.
    connect(cboFormula, &QComboBox::currentIndexChanged, this, updateToolbar10);
    updateToolbar10();
    // The model is set before fitCodeColumn is connected below. Qt calls slots in the order of
    // their connection, so the view has taken in a reset before the column is measured.
    lvwData->setModel(model);
    // The code column holds its codes whole whatever fills the list (a search, a drop,
    // the bookmarks' topic listed at start), once the list has taken the new rows.
    connect(model, &QAbstractItemModel::modelReset, this, [this] { fitCodeColumn(); });
    connect(model, &QAbstractItemModel::rowsInserted, this, [this] { fitCodeColumn(); });
    lvwData->header()->setSectionsClickable(true);
    lvwData->header()->setStretchLastSection(false);
    // Header sections count from 0, while this page's column methods count from 1.
    connect(lvwData->header(), &QHeaderView::sectionClicked, this, [this](int s) { lvwData_ColumnClick(s + 1); });
    connect(lvwData, &QTreeView::clicked, this, [this](const QModelIndex& i) { lvwData_ItemClick(i.row()); });
    connect(lvwData, &QTreeView::doubleClicked, this, [this](const QModelIndex&) { lvwData_DblClick(); });
    lvwData->installEventFilter(this);
    // Rows dragged from the list windows (payload v2) drop on the list's viewport.
    lvwData->viewport()->setAcceptDrops(true);
    // Drop events reach the viewport and not the view around it, so the viewport needs the filter
    // as well as the permission to accept drops.
    lvwData->viewport()->installEventFilter(this);
    layout->addWidget(lvwData, 3);

    // The row's text, its topics and the buttons the row events enable.
    auto* detailRow = new QHBoxLayout;
    txtDetail = new QPlainTextEdit(this);
    txtDetail->setObjectName(QStringLiteral("txtDetail"));
    detailRow->addWidget(txtDetail, 1);
    auto* side = new QVBoxLayout;
    lblBookMarks = new QLabel(this);
    lblBookMarks->setObjectName(QStringLiteral("lblBookMarks"));
    lblBookMarks->setWordWrap(true);
    side->addWidget(lblBookMarks);
    // The buttons start disabled because no row is selected or ticked yet; lvwData_ItemClick,
    // lvwData_ItemCheck and a successful search enable the ones that apply.
    auto sideButton = [this, side](const char* name, const char* caption) {
        auto* b = new QPushButton(QString::fromUtf8(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        b->setEnabled(false);
        side->addWidget(b);
        return b;
    };
    cmdEditMidpointData = sideButton("cmdEditMidpointData", "Edit");
    connect(cmdEditMidpointData, &QPushButton::clicked, this, [this] { cmdEditMidpointData_Click(); });
    cmdSaveBookFormula = sideButton("cmdSaveBookFormula", "+");
    cmdSaveBookFormulaMulti = sideButton("cmdSaveBookFormulaMulti", "++");
    cmdDeleteBookFomula = sideButton("cmdDeleteBookFomula", "-");
    side->addStretch(1);
    detailRow->addLayout(side);
    layout->addLayout(detailRow, 1);
}

void FormulaSearchPage::SetupFormulaListColumns() {
    model->setRows({});
    for (int c = 0; c < search::kFormulaColumns; ++c) SetColumnWidth(c + 1, search::FormulaListColumns()[size_t(c)].widthTwips);
    SetListHeight(4875);
}

// Column numbers start at 1 and widths are in twips. A width of zero or less hides the column in
// the view and in the model, so the two agree on what is shown. The value is kept because
// fitCodeColumn uses it as the least width; other columns outside 1 to kFormulaColumns are
// ignored.
void FormulaSearchPage::SetColumnWidth(int column, int twips) {
    if (column < 1 || column > search::kFormulaColumns) return;
    widthTwips_[size_t(column)] = twips;
    lvwData->setColumnHidden(column - 1, twips <= 0);
    model->setColumnShown(column - 1, twips > 0);
    if (twips > 0) lvwData->setColumnWidth(column - 1, shellui::TwipsToPixels(twips));
}

// A number outside the list gives 0, the same answer as a column hidden with width 0.
int FormulaSearchPage::ColumnWidth(int column) const {
    return column >= 1 && column <= search::kFormulaColumns ? widthTwips_[size_t(column)] : 0;
}

// The full height is remembered for button 10, which compares it, but only half of it becomes the
// minimum, so the layout can still make the list smaller. For 4875 twips that is half its pixel
// height.
void FormulaSearchPage::SetListHeight(int twips) {
    listHeightTwips_ = twips;
    lvwData->setMinimumHeight(shellui::TwipsToPixels(twips) / 2);
}

// ---------------------------------------------------------------- state read

QCheckBox* FormulaSearchPage::OptionBox(int i) const {
    // The page's own boxes come first. For 3, 14 and 16 the slot is empty and the box is searched
    // by object name in the main window at each call, so it is found even when it was made after
    // this page. The result may be null.
    if (QCheckBox* own = CheckRahu.at(i)) return own;
    if (i < 0 || i >= 18) return nullptr;
    return main_.findChild<QCheckBox*>(Indexed("CheckRahu", i));
}

// A box that does not exist counts as not ticked, so callers need no null check.
bool FormulaSearchPage::Ticked(int i) const {
    const QCheckBox* box = OptionBox(i);
    return box && box->checkState() == Qt::Checked;
}

bool FormulaSearchPage::sameMoment() const { return engine::IsSameMoment(main_.view()); }
bool FormulaSearchPage::transitOn() const { return main_.view().CheckTransit; }
// The state is held by the chart picture's toolbar, where a pressed button 1 means that the radix
// is off. Without a picture the radix counts as shown.
bool FormulaSearchPage::radixOff() const {
    wheel::ChartPicture* picture = main_.part<wheel::ChartPicture>();
    return picture && picture->wheelState().Toolbar8Pressed[1];
}
bool FormulaSearchPage::reflectionsShown() const {
    return main_.view().CheckBirthMirror[1] || main_.view().CheckMirror;
}

// The first set entry of mnuDirection wins. If none is set, the state decides: DirectionMode 1
// gives item 1 and any other mode item 0. Both functions hold a pointer to the page, so the
// returned menu must not be used after the page is gone.
search::DirectionMenu FormulaSearchPage::directionMenu() {
    search::DirectionMenu menu;
    menu.selectedItem = [this] {
        const auto& items = main_.view().mnuDirection;
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i]) return int(i);
        return main_.state().DirectionMode == 1 ? 1 : 0;
    };
    menu.select = [this](int item) { main_.entry().SelectDirection(item); };
    return menu;
}

// ---------------------------------------------------------------- helpers

void FormulaSearchPage::runWork(const char* name, int argument) {
    // A name that is not registered, or has an empty function, does nothing and reports nothing.
    // The caller still goes on to sort and count, so a misspelt name shows up only as missing
    // hits.
    const auto it = Work.find(QString::fromLatin1(name));
    if (it != Work.end() && it->second) it->second(*this, argument);
}

// Besides the chosen set, the widths depend on whether reflections are shown. Only columns 5 and
// 11 to 14 are touched; the others keep the width they have.
void FormulaSearchPage::applyWidths(search::WidthSet set) {
    const search::FormulaWidthSet w = search::Widths(set, reflectionsShown());
    SetColumnWidth(5, w.meaning);
    SetColumnWidth(11, w.r);
    SetColumnWidth(12, w.v);
    SetColumnWidth(13, w.t);
    SetColumnWidth(14, w.circuit);
}

// Keeps three places in step: this page's Toolbar7, the hit list's Toolbar2 and the picture's
// pressed states. The call (0, 0, 1) leaves only button 3, Transit, pressed in each. Checking an
// action by code does not emit triggered, so FormulaRing is not changed here and the caller has to
// set it.
void FormulaSearchPage::setRingButtons(int radix, int directed, int transit) {
    const int values[4] = {0, radix, directed, transit};
    for (int i = 1; i <= 3; ++i) Toolbar7Buttons[size_t(i)]->setChecked(values[i] != 0);
    HitListPanel* hits = main_.part<searchui::HitListPanel>();
    wheel::ChartPicture* picture = main_.part<wheel::ChartPicture>();
    for (int i = 1; i <= 3; ++i) {
        if (hits && hits->Toolbar2Buttons[size_t(i)]) hits->Toolbar2Buttons[size_t(i)]->setChecked(values[i] != 0);
        if (picture) picture->wheelState().Toolbar2Pressed[size_t(i)] = values[i] != 0;
    }
}

// The order is remembered in sortState, so that the next click on a header continues from a sort
// made by a work button as it does from one made by the user.
void FormulaSearchPage::sortList(int subItem, bool descending) {
    model->sortBy(subItem, descending);
    sortState = {subItem, descending};
}

void FormulaSearchPage::showCount(int n) { lblRecCount0->setText(QString::number(n)); }

bool FormulaSearchPage::datesDiffer() const { return main_.view().DTPicker[0] != main_.view().DTPicker[1]; }

// Closes an evaluation in up to two steps. Marking the complete rows sets the count first. Without
// a transit, or with one at the same moment, the rows are then sorted by the r hits, the sort
// column is emptied once it has served, and the number of ticked rows replaces any earlier count.
// With a transit at another moment the rows keep their order.
void FormulaSearchPage::finishHitSearch(bool markComplete) {
    if (markComplete) {
        const int n = search::MarkCompleteRows(model->rows());
        model->refresh();
        showCount(n);
    }
    if (!transitOn() || sameMoment()) {
        sortList(search::FlHitR, true);
        for (auto& r : model->rows()) r.cells[search::FlSort].clear();
        model->refresh();
        showCount(search::CountChecked(model->rows()));
    }
}

// The result box belongs to another part of the window and is found by name. The three casts cover
// the edit types it may be; if it is absent or of another type, nothing is cleared.
void FormulaSearchPage::clearResultBox() {
    QWidget* box = main_.findChild<QWidget*>(QStringLiteral("txtResult"));
    if (auto* t = qobject_cast<QTextEdit*>(box)) t->clear();
    else if (auto* p = qobject_cast<QPlainTextEdit*>(box)) p->clear();
    else if (auto* l = qobject_cast<QLineEdit*>(box)) l->clear();
}

void FormulaSearchPage::reportFailure(const QString& error) {
    shellui::VelmarMessage(this, QMessageBox::Critical,
                           QStringLiteral("ค้นข้อมูลจากฐานข้อมูลไม่สำเร็จ") + QStringLiteral("\n") + error);
}

// Must be paired with EndScan, and a second scan must not begin before that: each call pushes one
// override cursor and EndScan takes off one. The list is emptied here, so a scan that needs the
// old rows has to read them first. The function passed in is kept until EndScan and is called when
// the user cancels.
void FormulaSearchPage::BeginScan(std::function<void()> cancel) {
    scanRunning_ = true;
    cancelScan_ = std::move(cancel);
    CheckLvwData->setChecked(false);
    model->setRows({});
    clearResultBox();
    lblRecCount0->clear();
    for (QPushButton* b : cmdSearch)
        if (b) b->setEnabled(false);
    CheckLvwData->setEnabled(false);
    ProgressBar1->setValue(0);
    ProgressBar1->show();
    cmdCancelScan->setEnabled(true);
    cmdCancelScan->show();
    escCancel_->setEnabled(true);
    QApplication::setOverrideCursor(Qt::BusyCursor);
}

// A report that arrives after EndScan is ignored. Values outside the range are clamped, so 130
// shows as 100.
void FormulaSearchPage::ShowScanProgress(int percent) {
    if (scanRunning_) ProgressBar1->setValue(std::clamp(percent, 0, 100));
}

// This only asks the scan to stop; the page stays locked until EndScan is called. The button is
// disabled at once, but Escape stays active, so the cancel function may be called more than once
// and has to bear that.
void FormulaSearchPage::CancelScan() {
    if (!scanRunning_) return;
    cmdCancelScan->setEnabled(false);
    if (cancelScan_) cancelScan_();
}

// A second call returns at once, which keeps the cursor stack balanced: restoring twice would
// remove a cursor that someone else had set. A cancelled scan has to come through here as well, or
// the buttons stay disabled.
void FormulaSearchPage::EndScan() {
    if (!scanRunning_) return;
    scanRunning_ = false;
    cancelScan_ = nullptr;
    escCancel_->setEnabled(false);
    ProgressBar1->hide();
    cmdCancelScan->hide();
    for (QPushButton* b : cmdSearch)
        if (b) b->setEnabled(true);
    CheckLvwData->setEnabled(true);
    QApplication::restoreOverrideCursor();
}

void FormulaSearchPage::FocusList() { lvwData->setFocus(); }

// The rows are changed in place, which the model cannot notice, hence the refresh. The count label
// keeps its text when the update brings none.
void FormulaSearchPage::ApplyListUpdate(const search::FormulaListUpdate& update) {
    search::ApplyFormulaListUpdate(model->rows(), update);
    model->refresh();
    if (update.countText) lblRecCount0->setText(*update.countText);
}

// ---------------------------------------------------------------- the dispatcher

void FormulaSearchPage::cmdSearch_Click(int index) {
    // This is the model's own storage, not a copy, so each direct change to it below is followed
    // by model->refresh() to make the view show it.
    auto& rows = model->rows();
    switch (index) {
    case 0:
    case 1:
        applyWidths(search::WidthSet::W0);
        SearchFormulas();
        if (index == 0) SelectedFormulaThaiText.clear();
        // SearchFormulas sets the record number to 0 before it starts and fills it again only when
        // rows were found, so 0 here means that there is nothing to edit.
        if (SelectedFormulaCid == 0) cmdEditMidpointData->setEnabled(false);
        return;
    // Picks one of three runs. Radix off with the transit on evaluates the transit alone on ring
    // 1. A transit at another moment beside the radix, or a radix switched off without a transit,
    // takes the combined run. What remains, such as a radix without a transit, is evaluated on
    // ring 0.
    case 2: {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // Hits from an earlier run are removed first, so a formula without a hit this time does
        // not keep its old values.
        search::ClearHitColumns(rows, {10, 11, 12, 13, 17});
        model->refresh();
        const bool transitOnly = radixOff() && transitOn();
        if (transitOnly) {
            applyWidths(search::WidthSet::W2t);
            setRingButtons(0, 0, 1);
            PictureListRing = 1;
            FormulaRing = 1;
            runWork("EvaluateTransitFormulaList");
            sortList(search::FlHitT, true);
            QApplication::restoreOverrideCursor();
            showCount(search::CountChecked(rows));
        } else if ((transitOn() && !sameMoment()) || radixOff()) {
            applyWidths(search::WidthSet::W2a);
            // Ticks left from before would be counted with the new ones, so all are cleared before
            // the evaluation.
            search::SetAllChecked(rows, false);
            model->refresh();
            runWork("EvaluateFormulaList");
            runWork("FillPointHitColumns");
            finishHitSearch(!radixOff() && datesDiffer() && transitOn());
            QApplication::restoreOverrideCursor();
        } else {
            applyWidths(search::WidthSet::W2r);
            PictureListRing = 0;
            FormulaRing = 0;
            runWork("EvaluateFormulaList");
            runWork("FillPointHitColumns");
            sortList(search::FlHitR, true);
            QApplication::restoreOverrideCursor();
            showCount(search::CountChecked(model->rows()));
        }
        return;
    }
    case 3: {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        search::ClearHitColumns(rows, {10, 11, 12, 13, 17});
        model->refresh();
        const bool transitOnly = radixOff() && transitOn();
        // Pairs are evaluated before single points in both branches. The first branch covers the
        // radix alone and the radix with a transit; the second, with the radix off, works on the
        // transit and sorts by the t hits.
        if (!transitOnly) {
            applyWidths(transitOn() && !sameMoment() ? search::WidthSet::W3a : search::WidthSet::W3r);
            runWork("EvaluateFormulaListPairs");
            runWork("FillPairHitColumns");
            runWork("EvaluateFormulaList");
            runWork("FillPointHitColumns");
            // The radix needs no test here: this branch with the transit on already means that the
            // radix is shown.
            finishHitSearch(datesDiffer() && transitOn());
        } else {
            applyWidths(search::WidthSet::W3t);
            setRingButtons(0, 0, 1);
            PictureListRing = 1;
            FormulaRing = 1;
            runWork("EvaluateTransitFormulaListPairs");
            runWork("EvaluateTransitFormulaList");
            sortList(search::FlHitT, true);
            setRingButtons(0, 0, 1);
            PictureListRing = 1;
            showCount(search::CountChecked(model->rows()));
        }
        QApplication::restoreOverrideCursor();
        return;
    }
    // The scans choose their column widths here and nothing more. This dispatcher neither sorts
    // nor counts after them; cases 5, 14 and 15 below work the same way.
    case 4:
        if (transitOn() && !sameMoment()) {
            applyWidths(search::WidthSet::W4a);
            runWork("ScanFormulas", 4);
        } else {
            applyWidths(search::WidthSet::W4r);
            runWork("ScanFormulasRadix", 4);
        }
        return;
    case 5:
    case 14:
    case 15:
        search::ClearHitColumns(rows, {10, 11, 12, 13});
        model->refresh();
        applyWidths(search::WidthSet::W5);
        if (index == 5) runWork("ScanFormulasPairs");
        else if (index == 14) runWork("ScanFormulasAllRings", 5);
        else runWork("ScanFormulasPairsAllRings");
        return;
    case 6: runWork("ListCheckedFormulas", 0); return;
    case 7: runWork("ListCheckedFormulas", 1); return;
    // The argument chooses the reading: buttons 6 and 7 pass 0 and 1, while this one passes 2 if
    // option box 4 is ticked and 3 if it is not.
    case 8: runWork("ListCheckedFormulas", Ticked(4) ? 2 : 3); return;
    case 9: runWork("SavePersonalMulti"); return;
    // Switches between two heights: from 4875 twips the list goes to 6945, and from any other
    // height back to 4875.
    case 10: SetListHeight(listHeightTwips_ != 4875 ? 4875 : 6945); return;
    case 11:
    case 12:
        // The compact layout of the left column is its standard one; the full layout
        // gives the hit list and the person lists more height.
        if (shellui::MainMenus* menus = main_.part<shellui::MainMenus>()) {
            // Both buttons do the same: the flag kept in MainMenus decides between enlarging and
            // restoring. Controls that are not found are passed over, and the flag is set all the
            // same, so the next click restores.
            if (menus->LeftPanelEnlarged) {
                menus->RestoreStandardLayout();
            } else {
                struct Row { const char* control; int height; };
                static const Row kFull[] = {
                    {"revAzideve", 5120}, {"txtResult", 2365}, {"lvwPerson", 4290}, {"lvwPersonJorn", 2495},
                };
                for (const Row& r : kFull)
                    if (QWidget* w = main_.findChild<QWidget*>(QString::fromLatin1(r.control)))
                        w->setFixedHeight(shellui::TwipsToPixels(r.height));
                menus->LeftPanelEnlarged = true;
            }
        }
        return;
    // The persons born on the radix date's day and month, in the data tab's list.
    case 13: main_.person().ListPerson(0, -3, QString()); return;
    default: return;
    }
}

// ---------------------------------------------------------------- searches

void FormulaSearchPage::cboFormula_Click() {
    // Item 3 is the keyword search. The other items show the star lists, whose argument is one
    // more than the item: item 0 fills them for argument 1 and item 2 for argument 3.
    const int item = cboFormula->currentIndex();
    if (item == 3) {
        Frame3[4]->hide();
        Frame3[0]->show();
    } else {
        Frame3[4]->show();
        Frame3[0]->hide();
        FillStarCombos(item + 1);
    }
}

// Each list begins with "-" at index 0, followed by the codes in the order StarComboCodes gives.
// SearchFormulas later turns an index back into a code with StarComboCode, so the extra first
// entry and the order must match what that function expects.
void FormulaSearchPage::FillStarCombos(int argument) {
    const engine::NameTables& names = engine::Names();
    for (int i = 0; i < 3; ++i) {
        QComboBox* combo = cboStar[size_t(i)];
        combo->clear();
        combo->setEnabled(true);
        combo->addItem(QStringLiteral("-"));
        for (int code : search::StarComboCodes(argument, i))
            combo->addItem(engine::PointName(names, engine::NameThai, code));
    }
    // For argument 3, planets in signs, the third list is not used. It is enabled again at the top
    // of the loop when another kind is chosen.
    if (argument == 3) cboStar[2]->setEnabled(false);
    for (QComboBox* combo : cboStar) combo->setCurrentIndex(0);
}

// Reads all the controls into a request, empties the page and then searches. The list is therefore
// already empty when the search does not run or fails, and a failure is reported only after the
// wait cursor is gone.
void FormulaSearchPage::SearchFormulas() {
    search::FormulaSearchRequest request;
    // With no item chosen the index is -1, which the clamp turns into 0, the first kind.
    request.kind = static_cast<search::SearchKind>(std::clamp(cboFormula->currentIndex(), 0, 3));
    const int argument = static_cast<int>(request.kind) + 1;
    // The argument must be the one FillStarCombos was given, since an index stands for different
    // codes under different arguments. Kind 2 gives argument 3, just as item 2 does in
    // cboFormula_Click.
    request.a = search::StarComboCode(argument, 0, cboStar[0]->currentIndex());
    request.b = search::StarComboCode(argument, 1, cboStar[1]->currentIndex());
    request.c = search::StarComboCode(argument, 2, cboStar[2]->currentIndex());
    for (int i = 0; i < 3; ++i) request.words[size_t(i)] = txtSearch[size_t(i)]->text();
    for (int i = 0; i < 2; ++i) request.connectives[size_t(i)] = cboAndOr[size_t(i)]->currentText();
    request.midpointFilter = CheckMidpointFilter->isChecked();
    request.pictureTable = CheckPlanetEng->isChecked();

    CheckLvwData->setChecked(false);
    SelectedFormulaCid = 0;
    model->setRows({});
    clearResultBox();
    lblRecCount0->clear();

    QApplication::setOverrideCursor(Qt::WaitCursor);
    search::FormulaSearchResult result = search::SearchFormulas(request, FormulaSeparators, engine::Names());
    QApplication::restoreOverrideCursor();
    if (!result.ran) return;
    if (!result.ok) {
        reportFailure(result.error);
        return;
    }
    // The number of rows and the selection are taken from the result before its rows are moved
    // into the model; afterwards they can no longer be counted there.
    lblRecCount0->setText(store::FormatCount(qint64(result.rows.size())));
    if (!result.rows.empty()) {
        txtDetail->setPlainText(result.detail);
        SelectedFormulaCid = result.selectedCid;
        SelectedFormulaFactors = result.selectedFactors;
        cmdEditMidpointData->setEnabled(true);
    }
    model->setRows(std::move(result.rows));
    lvwData->setFocus();
}

void FormulaSearchPage::fitCodeColumn() {
    // The widths are stored by column number from 1, hence the + 1. A hidden column has a stored
    // width of zero or less and is left alone, because giving it a width is not wanted here.
    const int column = search::FlCode, set = shellui::TwipsToPixels(widthTwips_[size_t(column + 1)]);
    if (set <= 0) return;
    // The call goes through the base class because sizeHintForColumn is public in
    // QAbstractItemView but protected in QTreeView.
    const QAbstractItemView* view = lvwData;
    // The largest of three widths wins: with 60 pixels set, 85 for the codes and 40 for the
    // header, the column becomes 85. It does not fall below the set width when the codes are
    // short.
    lvwData->setColumnWidth(column, std::max({set, view->sizeHintForColumn(column), lvwData->header()->sectionSizeHint(column)}));
}

void FormulaSearchPage::CheckMidpointFilter_Click() { SearchFormulas(); }

void FormulaSearchPage::cmdEditMidpointData_Click() {
    // This check holds for both clicks, so an empty or blank text is not saved as a meaning, and
    // nothing happens until a record is selected.
    if (SelectedFormulaCid == 0 || txtDetail->toPlainText().trimmed().isEmpty()) return;
    // The caption is the state. The first click changes it to Save and replaces the detail text
    // with the stored meaning alone, because the box may also hold the code line or an
    // explanation, which must not be saved as part of the meaning. The second click asks and then
    // stores.
    if (cmdEditMidpointData->text() == QLatin1String("Edit")) {
        cmdEditMidpointData->setText(QStringLiteral("Save"));
        txtDetail->setReadOnly(false);
        txtDetail->setPlainText(store::LookupFormulaByCID(SelectedFormulaCid));
        txtDetail->setFocus();
        return;
    }
    cmdEditMidpointData->setText(QStringLiteral("Edit"));
    if (shellui::VelmarMessage(this, QMessageBox::Warning, shell::EditMeaningQuestion(SelectedFormulaThaiText),
                               QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    // The meaning goes to the database as a bound value: quotes are stored as typed.
    if (store::UpdateFormulaMeaning(SelectedFormulaCid, txtDetail->toPlainText())) {
        // The listed rows of the record show what is stored now, on the next click too.
        std::vector<search::FormulaListRow> rows = model->rows();
        // The change is made on a copy of the rows, and the model receives it only if
        // SetRecordMeaning returns true. The meaning is read back from the database and not taken
        // from the box.
        if (search::SetRecordMeaning(rows, SelectedFormulaCid, store::LookupFormulaByCID(SelectedFormulaCid)))
            model->replaceRows(std::move(rows));
        shellui::VelmarMessage(this, QMessageBox::Information, QString::fromUtf8(shell::kMeaningSaved));
    } else
        shellui::VelmarMessage(this, QMessageBox::Critical, QString::fromUtf8(shell::kMeaningNotSaved));
    txtDetail->setReadOnly(true);
}

// ---------------------------------------------------------------- row events

void FormulaSearchPage::lvwData_ItemClick(int rowIndex) {
    const auto& rows = model->rows();
    if (rowIndex < 0 || rowIndex >= int(rows.size())) return;
    // A copy, because the calls below may lead to other code that changes the list, and a
    // reference into it could then point to nothing.
    const search::FormulaListRow row = rows[size_t(rowIndex)];
    QString detail;
    // The explanation is worked out only for a transit at another moment shown together with the
    // radix, and only if option box 6 is ticked. In all other cases the text is the code, the
    // names and the meaning.
    if (transitOn() && !sameMoment() && !(radixOff() && transitOn()) && Ticked(6)) {
        search::ExplainOptions options;
        if (wheel::ChartPicture* picture = main_.part<wheel::ChartPicture>())
            options.chkOrb2230 = picture->wheelState().chkOrb2230;
        options.hits.CheckMirror = main_.view().CheckMirror;
        options.hits.CheckRahu0 = Ticked(0);
        options.hits.CheckRahu4 = Ticked(4);
        options.hits.CheckRahu11 = Ticked(11);
        options.hits.CheckRahu12 = Ticked(12);
        const search::DirectionMenu menu = directionMenu();
        // v1 is built from menu and declared after it, so it is destroyed first. Both live until
        // the explanation has been made and must stay in this block with it.
        search::SolarArcV1Scope v1(menu);
        detail = search::ExplainFormulaRow(main_.state(), engine::Names(), row, options);
    }
    if (!detail.trimmed().isEmpty())
        detail += QStringLiteral("\r\n");
    else
        detail = row.cells[search::FlCode] + QStringLiteral("  ") + row.cells[search::FlNames] + QStringLiteral("\r\n");
    detail += row.cells[search::FlMean];
    txtDetail->setPlainText(detail);

    // The selection has to be stored before the automatic recall below, which takes its factors
    // from these fields and not from the row. A cell without a number gives 0, which the editing
    // code treats as no record.
    SelectedFormulaCid = row.cells[search::FlCid].toInt();
    SelectedFormulaBookId = row.cells[search::FlBookId];
    SelectedFormulaFactors = {row.a(), row.b(), row.c()};
    SelectedFormulaThaiText = row.cells[search::FlNames];
    cmdEditMidpointData->setEnabled(true);
    cmdEditMidpointData->setText(QStringLiteral("Edit"));
    txtDetail->setReadOnly(true);
    if (CheckAuto->isChecked()) lvwData_DblClick();
    lblBookMarks->setText(store::BookNamesOfFormula(SelectedFormulaCid));
    // A row with a book number came from a topic and can be taken out of it; a row without one can
    // be added. The two buttons are therefore never enabled together here.
    const bool fromTopic = !SelectedFormulaBookId.isEmpty();
    cmdDeleteBookFomula->setEnabled(fromTopic);
    cmdSaveBookFormula->setEnabled(!fromTopic);
}

// The number of factors decides the kind of recall, a negative one meaning absent. {5, -1, -1}
// calls RecallPoint(0, 5, 5, 0, ring), {3, 7, -1} calls it with 1, 3, 7, 0, and {3, 7, 9} with 2,
// 3, 7, 9. A second factor above 21 recalls nothing. Besides the double-click, Enter in the list
// and, with CheckAuto ticked, a single click come here.
void FormulaSearchPage::lvwData_DblClick() {
    const auto [a, b, c] = SelectedFormulaFactors;
    if (b > 21) return;
    // The factors come from list texts: anything outside the factor table recalls nothing.
    if (!engine::ValidFactor(a) || (b >= 0 && !engine::ValidFactor(b)) || (c >= 0 && !engine::ValidFactor(c))) return;
    // The manual point is hidden before the new one is recalled. Both functions are hooks that may
    // be unset, so each is tested before its call.
    if (HideManualPoint) HideManualPoint();
    if (!RecallPoint) return;
    if (b < 0)
        RecallPoint(0, a, a, 0, FormulaRing);
    else if (c < 0)
        RecallPoint(1, a, b, 0, FormulaRing);
    else
        RecallPoint(2, a, b, c, FormulaRing);
}

void FormulaSearchPage::lvwData_ColumnClick(int column) {
    if (column < 1 || column > search::kFormulaColumns) return;
    const search::FormulaSortState next = search::ColumnClickSort(sortState, column);
    sortList(next.key, next.descending);
}

// Which row changed does not matter: the button is enabled as long as at least one row in the list
// is ticked, so clearing one of two ticks leaves it enabled.
void FormulaSearchPage::lvwData_ItemCheck(int) {
    const auto& rows = model->rows();
    if (rows.empty()) return;
    cmdSaveBookFormulaMulti->setEnabled(
        std::any_of(rows.begin(), rows.end(), [](const search::FormulaListRow& r) { return r.checked; }));
}

void FormulaSearchPage::CheckLvwData_Click() {
    const bool on = CheckLvwData->isChecked();
    model->setAllChecked(on);
    cmdSaveBookFormulaMulti->setEnabled(on);
}

void FormulaSearchPage::lblRecCount_DblClick(int index) {
    if (index == 0) lblRecCount0->setText(QString::number(search::CountMarked(model->rows())));
}

void FormulaSearchPage::Toolbar7_ButtonClick(int button) {
    if (button < 1 || button > 3) return;
    // The data holds the ring number as text, so button 3 sets ring 1.
    FormulaRing = Toolbar7Buttons[size_t(button)]->data().toString().toInt();
}

void FormulaSearchPage::Toolbar10_ButtonClick(int button) {
    // The rule is the same as for greying the buttons, tested again so that it also holds when
    // this method is called directly.
    if (model->rows().empty()) return;
    const int kind = cboFormula->currentIndex();
    if (kind == 1 || kind == 2) return;
    const QString name = button == 1 ? shell::windows::frmFormulaBorn
                         : button == 2 ? shell::windows::frmFormulaArc
                                       : QString();
    if (!name.isEmpty() && shellui::ToolWindows().IsRegistered(name)) shellui::ToolWindows().Show(name);
}

void FormulaSearchPage::lvwData_DragDrop(const shell::ControlPayload& source) {
    // The Tag of a dragged label is its window's name; of the orb labels only
    // lblChkOrb(0) carries one. The rows come from the payload, never the sender.
    const bool tagged = source.control != QLatin1String("lblChkOrb") || source.index == 0;
    lvwData_DragDrop(source.control, tagged ? source.window : QString(), shell::RowCellsOf(source));
}

// The list is replaced only after the lookup has succeeded and brought rows. Unlike a search,
// which empties the list first, a failed or fruitless drop leaves the old rows standing.
void FormulaSearchPage::lvwData_DragDrop(const QString& name, const QString& tag,
                                         const std::vector<std::vector<QString>>& sourceRows) {
    // A scan fills the list meanwhile: like the work buttons, the drop waits for its end.
    if (scanRunning_ || sourceRows.empty()) return;
    const std::vector<search::DropSource> sources = search::DropSourcesFor(name, tag, sourceRows);
    if (sources.empty()) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    search::FormulaSearchResult result = search::DropFormulas(sources, engine::Names());
    QApplication::restoreOverrideCursor();
    if (!result.ok) {
        reportFailure(result.error);
        return;
    }
    if (result.rows.empty()) return;
    lblRecCount0->setText(store::FormatCount(qint64(result.rows.size())));
    model->setRows(std::move(result.rows));
    lvwData->setFocus();
    txtDetail->clear();
}

bool FormulaSearchPage::eventFilter(QObject* watched, QEvent* event) {
    // The filter is installed on the search fields while build is still running, before the list
    // is made, so the pointer is tested before its viewport is asked for.
    if (lvwData && watched == lvwData->viewport() &&
        shellui::TakeControlDrop(event, [this](const shellui::ControlRef& source) { lvwData_DragDrop(source); }))
        return true;
    if (watched == Frame2 && event->type() == QEvent::MouseButtonPress) {
        Frame2_MouseDown();
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (enter && watched == lvwData) {
            lvwData_DblClick();
            return true;
        }
        for (int i = 0; i < 3 && enter; ++i) {
            if (watched != txtSearch[size_t(i)]) continue;
            cmdSearch_Click(0);
            // The search moves the focus to the list when it has run; this brings it back, so the
            // user can go on changing the word.
            txtSearch[size_t(i)]->setFocus();
            return true;
        }
        for (int i = 0; i < 2 && enter; ++i) {
            if (watched != cboAndOr[size_t(i)]) continue;
            // Enter on a connective moves on to the next control and starts no search.
            focusNextChild();
            return true;
        }
    } else if (event->type() == QEvent::MouseButtonDblClick && watched == lblRecCount0) {
        lblRecCount_DblClick(0);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// ---------------------------------------------------------------- attach

namespace {

// Returns false, with nothing changed, while the tab strip does not exist. Each success adds
// another connection to the strip, so callers must stop once it has returned true. The page is the
// context object, so the connection ends with it.
bool BindSearchTab(shellui::divAdudozu& main, FormulaSearchPage& page) {
    shellui::MainMenus* menus = main.findPart<shellui::MainMenus>();
    if (!menus || !menus->SSTab1) return false;
    shellui::divAdudozu* m = &main;
    FormulaSearchPage* p = &page;
    menus->SetTabPage(1, 2, [m, p] { m->ShowPicturePage(p); });
    // Leaving the tab gives the picture back, unless the next tab's page has already
    // taken the column.
    QObject::connect(menus->SSTab1, &QTabBar::currentChanged, p, [m, p](int tab) {
        if (tab != 2 && p->isVisible()) m->ShowPicturePage(nullptr);
    });
    return true;
}

}  // namespace

TabBinder::TabBinder(shellui::divAdudozu& main, FormulaSearchPage& page) : QObject(&page), main_(main), page_(page) {}

// Tries again whenever the window is polished, shown or laid out, until the tab strip is there.
// The event itself is passed on in every case.
bool TabBinder::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type t = event->type();
    if (watched == &main_ && (t == QEvent::Show || t == QEvent::LayoutRequest || t == QEvent::Polish) &&
        BindSearchTab(main_, page_)) {
        // The binder has done its work and removes itself. It is still inside its own event
        // filter, so it must not be deleted directly; deleteLater waits until control is back in
        // the event loop.
        main_.removeEventFilter(this);
        deleteLater();
    }
    return QObject::eventFilter(watched, event);
}

FormulaSearchPage* AttachFormulaSearch(shellui::divAdudozu& main) {
    // One page per window: a second call returns the first page and binds nothing again.
    if (FormulaSearchPage* existing = main.findPart<searchui::FormulaSearchPage>()) return existing;
    QWidget* picture = main.picStar;
    // The page becomes a sibling of the chart picture so that it can take its place. Without a
    // picture it goes into the central widget, and if there is none either, into the window
    // itself.
    QWidget* host = picture ? picture->parentWidget() : main.centralWidget();
    auto* page = new FormulaSearchPage(main, host ? host : &main);
    main.addPart(page);
    // Hidden from the start, since the picture holds the place until the search tab is chosen.
    page->hide();
    BindFormulaWork(*page, main);
    BindPersonalSave(*page, main);
    AttachBookmarks(*page, main);
    BindPointRecall(*page, main);
    // The degree box needs both the picture and the formula bar. If either is not yet a part of
    // the window, it is left out and this function does not try again.
    if (wheel::ChartPicture* picture = main.part<wheel::ChartPicture>())
        if (wheel::FormulaBar* bar = main.part<wheel::FormulaBar>()) AttachDegreeBox(main, *picture, *bar);
    // The page stands where the chart picture stands and takes its place while its tab shows.
    main.AddPicturePage(page);
    // The hidden mode's controls follow the stored options, which the window loads
    // after the page is made.
    QObject::connect(&main, &shellui::divAdudozu::wheelStarted, page, [page, &main] {
        const bool hidden = shell::HiddenModeOn(main.session().options().DefaultFormulaRVT);
        for (QWidget* w : {static_cast<QWidget*>(page->cmdSearch[14]), static_cast<QWidget*>(page->cmdSearch[15]),
                           static_cast<QWidget*>(page->CheckRahu[10]), static_cast<QWidget*>(page->CheckPlanetEng)})
            if (w) w->setVisible(hidden);
    });
    // The tab strips are made after the chart picture: the page gives its tab once
    // they are there (at once, or when the window first lays itself out or shows).
    if (!BindSearchTab(main, *page)) {
        // The binder is a child of the page, so if the page goes first the binder goes with it,
        // and Qt then drops its filter from the window.
        auto* binder = new TabBinder(main, *page);
        main.installEventFilter(binder);
    }
    return page;
}

}  // namespace searchui
