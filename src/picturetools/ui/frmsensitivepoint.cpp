/*
 * Lists the pictures found for one sensitive point taken from the main hit list, inside a narrow
 * tool window beside the main window. Controls only change member state and then ask the
 * PictureList to rebuild; the rebuild calls back into scan, which packs that state into a request,
 * runs it on a copy of the chart and returns the rows. readPoint must run before a rebuild that
 * should see a new point. News from the hit list arrives through a queued followHitList, held back
 * by the shared tool flags. Clicking a row writes its reading, and picking one posts it to the
 * main window.
 */
#include "picturetools/ui/frmsensitivepoint.h"

#include "listings/ui/listingcommands.h"
#include "listings/ui/panerender.h"
#include "picturetools/picturehandback.h"
#include "picturetools/sensitivepoint.h"
#include "picturetools/picturetoolflags.h"
#include "picturetools/ui/picturelist.h"
#include "picturetools/ui/picturetoolwindows.h"
#include "platform/encoding.h"
#include "search/ui/hitlistpanel.h"
#include "shell/ui/divadudozu.h"
#include "shell/ui/fonts.h"
#include "shell/ui/modmain.h"
#include "shell/ui/windowhelpers.h"
#include "shell/windownames.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace picturetoolsui {

namespace {

using picturetools::PictureRow;

// At 15 twips a pixel the design width of 3540 twips is 236 pixels and the height of 8025 is 535.
constexpr int kTwipsPerPixel = 15;
constexpr int kDesignWidth = 3540;
constexpr int kDesignHeight = 8025;
constexpr int kLeftOfMain = 3300;
constexpr int kStartSortKey = picturetools::SpSort4;
constexpr int kSlimColumn = 120;   // the blank columns under the header boxes that sort by hidden keys

int px(int twips) { return shellui::TwipsToPixels(twips); }

// The packed colour keeps red in its lowest byte and blue in the third, the reverse of Qt's RGB
// integers: 255 gives pure red and 0xFF0000 pure blue.
QColor ToolkitColour(int32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

// Column widths in twips; 0 hides the column. The slim blank columns carry the header
// boxes whose sort columns hold only keys.
constexpr int kWidths[picturetools::kSensitiveColumns] = {
    0, 330, 1200, 700, 610, 0, 0, 0, 0, 0, 0, kSlimColumn, 0, kSlimColumn, 0, 0, 0, 0, kSlimColumn, kSlimColumn,
    0, 0, 0, kSlimColumn};

// The width itself is the mark of a slim column, so an ordinary column given exactly 120 twips
// would also turn blank and sort by its hidden key.
bool Slim(int column) { return kWidths[column] == kSlimColumn; }

// The loop gives every column a header and a text source first; the lines after it overwrite
// single columns, so they have to stay below it.
shellui::RowColumns<SensitiveListRow> SensitiveColumns() {
    using namespace picturetools;
    static const char* const kHeaders[kSensitiveColumns] = {
        "",      "",      "",     "356:57", "Orb",   "Sort1", "i",     "j",     "k",        "Sort2",    "Check",     "Sort3",
        "Fortune", "Sort4", "Aspect", "Libda", "Sort5", "bType", "bType", " ! ", " ", "AspAngle", "CPsort", "LastPoint"};
    shellui::RowColumns<SensitiveListRow> columns(kSensitiveColumns);
    const QFont glyphs(shell::kGlyphFontFamily, 9);
    for (int c = 0; c < kSensitiveColumns; ++c) {
        shellui::RowColumn<SensitiveListRow>& column = columns[size_t(c)];
        column.header = QString::fromLatin1(kHeaders[c]);
        if (Slim(c)) {
            // Blank on screen; the list sorts by the hidden key all the same.
            column.text = [](const SensitiveListRow&) { return QString(); };
            // The column number is captured by value because the lambda outlives the loop. The key
            // comes from the same cell text that the blank column keeps off the screen.
            column.sortKey = [c](const SensitiveListRow& r) { return engine::SortKey::OfText(r.cell(c)); };
        } else {
            column.text = [c](const SensitiveListRow& r) { return r.cell(c); };
        }
    }
    columns[SpGlyph].header = QString(platform::GlyphChar(227));
    columns[SpGlyph].align = int(Qt::AlignCenter);
    columns[SpFormula].header = QString(platform::GlyphChar(196)) + u'/' + platform::GlyphChar(200) + u'/' +
                                platform::GlyphChar(193);
    // A negative colour means the row has none of its own; the empty variant then leaves the
    // choice to the view. Zero is a real colour, black.
    columns[SpFormula].foreground = [](const SensitiveListRow& r) -> QVariant {
        return r.formulaColour >= 0 ? QVariant(ToolkitColour(r.formulaColour)) : QVariant();
    };
    columns[SpPosition].align = int(Qt::AlignRight | Qt::AlignVCenter);
    columns[SpOrb].align = int(Qt::AlignRight | Qt::AlignVCenter);
    columns[SpOrb].foreground = [](const SensitiveListRow& r) -> QVariant {
        return r.orbColour >= 0 ? QVariant(ToolkitColour(r.orbColour)) : QVariant();
    };
    // Only bold rows get a font. It starts from a copy of the glyph font, so a bold orb keeps that
    // family and size 9.
    columns[SpOrb].font = [glyphs](const SensitiveListRow& r) -> QVariant {
        if (!r.orbBold) return {};
        QFont f = glyphs;
        f.setBold(true);
        return f;
    };
    columns[SpMark].header = QStringLiteral("!");
    columns[SpLastPoint].header = QString();
    columns[SpSort3].header = QString();
    columns[SpSort4].header = QString();
    return columns;
}

// Gathers everything in which this window's list differs from other users of PictureList: orb
// limits, ring buttons, header boxes, sort key, hidden columns and drag kind.
PictureListProfile SensitiveProfile() {
    using picturetools::SensitiveHeaderBoxSortKey;
    PictureListProfile p;
    p.orbStart = p.orbDefault = QStringLiteral("30");
    p.orbCap = 120;
    p.orbPresets = {15, 30, 45, 60};
    p.presetRebuildsWhenKept = true;
    p.ringButtons = {{1, QString::fromUtf8("ดวงกำเนิด"), 0},
                     {2, QString::fromUtf8("ดวงโค้ง"), 2},
                     {3, QString::fromUtf8("ดวงจร"), 1}};
    p.birthEqualsTransitTest = false;
    // Each box over a column it sorts; boxes 6 and 10 only hold the request's mode and ring.
    const int over[11] = {picturetools::SpFormula, picturetools::SpPosition, picturetools::SpSort3,
                          picturetools::SpGlyph,   picturetools::SpOrb,      picturetools::SpSort4,
                          -1,                      picturetools::SpMark,     picturetools::SpLastPoint,
                          picturetools::SpRing,    -1};
    // The box number does three jobs: it indexes the column table, chooses the sort key and picks
    // the tip. A column of -1 means the box lies over no column.
    for (int box = 0; box < 11; ++box) {
        QString tip;
        if (box == 8) tip = QString::fromUtf8("เรียงตามปัจจัยตัวหลัง");
        if (box == 9) tip = QString::fromUtf8("คลิ๊กเพื่อเรียงลำดับตามค่าวังกะ");
        p.headerBoxes.push_back({box, over[box], SensitiveHeaderBoxSortKey(box), tip});
    }
    p.sortKey = kStartSortKey;
    // Zero-width columns have to be named here, since applyColumnWidths passes over them and would
    // not hide them.
    for (int c = 0; c < picturetools::kSensitiveColumns; ++c)
        if (kWidths[c] == 0) p.hiddenColumns.push_back(c);
    p.dragKind = 20;
    p.dragKindPlusRing = true;
    p.dragSource = 2;
    return p;
}

picturetools::ListedPicture PictureOf(const PictureRow& r) {
    return picturetools::ListedPictureOf(r, r.handBackKind, picturetools::SpSort5, picturetools::SpOrb);
}

// Takes the rows by value and moves each into the PictureRow part of a fresh list row, so the
// fields that SensitiveListRow adds keep their initial values. Order and count are unchanged.
std::vector<SensitiveListRow> Listed(std::vector<PictureRow> rows) {
    std::vector<SensitiveListRow> out(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) static_cast<PictureRow&>(out[i]) = std::move(rows[i]);
    return out;
}

// Day 0 is 30 December 1899, so serial 2 falls on 1 January 1900 and serial 36526 on 1 January
// 2000, giving the year 2000.
int YearOfSerial(int32_t serial) { return QDate(1899, 12, 30).addDays(serial).year(); }

}  // namespace

// ---------------------------------------------------------------- the window

frmSensitivePoint::frmSensitivePoint(const shellui::ToolContext& context)
    : shellui::ToolWindow(context, shellui::Standing::AboveMain, shellui::kWholeTitleBar) {
    setWindowTitle(QStringLiteral(" SensitivePoint"));
    // Fetched once here and then used for both the single reading and the whole report.
    lookups_ = picturetools::StoreReadingLookups();
    resize(px(kDesignWidth), px(kDesignHeight));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(2, 2, 2, 2);
    column->setSpacing(2);

    // The families and their narrowing boxes.
    auto* families = new QGridLayout;
    static const char* const kFamilies[4] = {"A+B-C", "A+B+C", "A-B-C", "A/B//C"};
    for (int i = 0; i < 4; ++i) {
        auto* option = new QRadioButton(QString::fromLatin1(kFamilies[i]), this);
        option->setObjectName(shellui::Indexed("OptFormula", i));
        // The clicked signal fires for the user but not for setChecked, so Load and CheckAR_Click
        // can move the selection without starting an extra scan. With toggled, each of them would
        // list twice.
        connect(option, &QRadioButton::clicked, this, [this, i] { OptFormula_Click(i); });
        families->addWidget(option, i / 2, i % 2);
        OptFormula[size_t(i)] = option;
    }
    OptFormula[0]->setChecked(true);
    static const char* const kArTips[2] = {"เฉพาะ A+B", "เฉพาะ A-B"};
    for (int i = 0; i < 2; ++i) {
        auto* box = new QCheckBox(this);
        box->setObjectName(shellui::Indexed("CheckAR", i));
        box->setToolTip(QString::fromUtf8(kArTips[i]));
        connect(box, &QCheckBox::clicked, this, [this, i] { CheckAR_Click(i); });
        families->addWidget(box, i, 2);
        CheckAR[size_t(i)] = box;
    }
    column->addLayout(families);

    auto* switches = new QHBoxLayout;
    Label2 = new QLabel(QStringLiteral("Orb"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    // QLabel has no double-click signal, so eventFilter watches for the event instead.
    Label2->installEventFilter(this);
    switches->addWidget(Label2);
    CheckAuto = new QCheckBox(this);
    CheckAuto->setObjectName(QStringLiteral("CheckAuto"));
    CheckAuto->setToolTip(QString::fromUtf8("Lock สมการไม่ให้ทำงานอัตโนมัติ"));
    connect(CheckAuto, &QCheckBox::clicked, this, [this] { CheckAuto_Click(); });
    switches->addWidget(CheckAuto);
    cmdFilterAspect = new QPushButton(QStringLiteral("F"), this);
    cmdFilterAspect->setObjectName(QStringLiteral("cmdFilterAspect"));
    cmdFilterAspect->setToolTip(QString::fromUtf8("กรองสมการที่แสดงผล"));
    cmdFilterAspect->setMaximumWidth(24);
    connect(cmdFilterAspect, &QPushButton::clicked, this, [this] { cmdFilterAspect_Click(); });
    switches->addWidget(cmdFilterAspect);
    switches->addStretch(1);
    column->addLayout(switches);

    auto* body = new QHBoxLayout;
    body->setSpacing(1);
    Toolbar2 = new QToolBar(this);
    Toolbar2->setObjectName(QStringLiteral("Toolbar2"));
    Toolbar2->setOrientation(Qt::Vertical);
    Toolbar2->setIconSize(QSize(16, 16));
    struct Button {
        const char* face;
        const char* tip;
        bool check;
    };
    // Entries 0 and 7 are blank so that the index equals the button number used by
    // Toolbar2_ButtonClick; 7 becomes the separator.
    static const Button kButtons[9] = {{nullptr, nullptr, false},
                                       {"P", "เฉพาะที่มีจุดเจ้าชะตาประกอบ", true},
                                       {"C", "Copy คำแปลไปหน้าแสดงข้อมูล", false},
                                       {"T", nullptr, false},
                                       {"4", "คำนวณจากสมการทุกประเภท", false},
                                       {"5", "เฉพาะที่มีจุดเจ้าชะตาเท่านั้น", true},
                                       {"6", "t A+B-C=r[A+B-C]/v[A+B-C]", false},
                                       {nullptr, nullptr, false},
                                       {"M", "เปิดปิดคำแปล", true}};
    for (int i = 1; i <= 8; ++i) {
        if (i == 7) {
            Toolbar2->addSeparator();
            continue;
        }
        QAction* a = Toolbar2->addAction(shellui::TextIcon(QString::fromLatin1(kButtons[i].face), 16, 1, 3, 11),
                                         QString());
        a->setObjectName(shellui::Indexed("Toolbar2", i));
        if (kButtons[i].tip) a->setToolTip(QString::fromUtf8(kButtons[i].tip));
        a->setCheckable(kButtons[i].check);
        // A checkable action has already changed its state when triggered arrives, so the handler
        // can read isChecked as the new setting.
        connect(a, &QAction::triggered, this, [this, i] { Toolbar2_ButtonClick(i); });
        Toolbar2Buttons[size_t(i)] = a;
    }
    body->addWidget(Toolbar2, 0, Qt::AlignTop);

    list = new PictureList(context, SensitiveProfile(), this);
    // From here every rebuild of the list runs scan with the ring, class and orb the list holds at
    // that moment. The returned model is the one that ListedRows, the filter and the click
    // handlers read.
    model = list->bind<SensitiveListRow>(
        SensitiveColumns(),
        [this](const PictureListRequest& r) { return scan(r.ring, r.harmonicClass, r.orbMinutes); },
        [](const SensitiveListRow& r) { return PictureOf(r); });
    list->Pick = [this](int row) { pick(row); };
    for (int box : {0, 9})
        if (QLineEdit* edit = list->zavIzidado[box]) edit->setFont(QFont(shell::kGlyphFontFamily, 9));
    // Toolbar1 button 5 lists the checked family again.
    list->Toolbar1->addSeparator();
    Toolbar1Reset = list->Toolbar1->addAction(QStringLiteral("5"));
    Toolbar1Reset->setObjectName(QStringLiteral("Toolbar1(5)"));
    Toolbar1Reset->setToolTip(QStringLiteral("Reset"));
    connect(Toolbar1Reset, &QAction::triggered, this, [this] { Toolbar1_Reset(); });
    // A ring button leaves the t=r/v list before the list is built again.
    connect(list, &PictureList::ringChosen, this, [this] { trv_ = false; });
    connect(list, &PictureList::classChosen, this, [this] { enableTreeButton(); });
    connect(list, &PictureList::rowClicked, this, &frmSensitivePoint::revAzideve_ItemClick);
    // Each model reset puts the widths from kWidths back, so any other width a visible column had
    // is lost with the next listing.
    connect(model, &QAbstractItemModel::modelReset, this, [this] { applyColumnWidths(); });
    body->addWidget(list, 1);
    column->addLayout(body, 1);

    txtResult = new QTextEdit(this);
    txtResult->setObjectName(QStringLiteral("txtResult"));
    txtResult->setFont(QFont(QStringLiteral("Tahoma")));
    txtResult->setReadOnly(true);
    txtResult->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    column->addWidget(txtResult);
    applyColumnWidths();

    // Queued: the hit list ends its listing (and marks this window stale) first.
    context.hits.OnFilled(this, [this] {
        // Several fills before the event loop runs again lead to one followHitList. changeEvent
        // shares this guard, so a fill and an activation together also list only once.
        if (followQueued_) return;
        followQueued_ = true;
        QMetaObject::invokeMethod(this, [this] { followHitList(); }, Qt::QueuedConnection);
    });
}

// Copies only the PictureRow part of each row, in the model's present order. The result is a
// snapshot that later rebuilds do not touch; before the model is bound it is empty.
std::vector<PictureRow> frmSensitivePoint::ListedRows() const {
    if (!model) return {};
    return {model->rows().begin(), model->rows().end()};
}

int frmSensitivePoint::ListedPoint() const { return point_; }

void frmSensitivePoint::Load() {
    // A pick left from an earlier showing is dropped first, so it can't be taken for a new one.
    context().picks.Clear(picturetools::SensitivePointPick::kEntry);
    ToolFlags().SensitivePointStale = false;
    const QRect frame = context().anchor->frameGeometry();
    // The window stands 3300 twips left of the main window, 220 pixels at 15 twips each, but never
    // beyond coordinate 0: a main window at 400 gives 180, one at 100 gives 0.
    const int left = std::max(0, frame.left() - px(kLeftOfMain));
    shellui::PlaceWindow(this, QRect(QPoint(left, frame.top()), QSize(width(), context().anchor->height())));
    QFont result = txtResult->font();
    // QFont refuses point sizes of zero or less, so an unset option becomes 1.
    result.setPointSize(std::max(1, context().session.options().FontSize));
    txtResult->setFont(result);
    // Taken after placement, since this is the width resizeEvent will hold from now on. Until it
    // is positive, resizeEvent leaves the layout alone.
    fixedWidth_ = width();
    setFixedWidth(fixedWidth_);
    family_ = 0;
    OptFormula[0]->setChecked(true);
    personalPictures_ = personalPoints_ = false;
    list->setHarmonicClass(0);
    list->FollowMainRing();
    list->txtFormula->setText(QStringLiteral("30"));
    list->setSortKey(kStartSortKey);
    // Everything the request reads, the point included, must be set before the rebuild, because
    // scan runs from it.
    readPoint();
    list->rebuild();
    // Class 0 was set above, and button 3 needs a class of at least 2.
    Toolbar2Buttons[3]->setEnabled(false);
    layoutPane();
}

// ---------------------------------------------------------------- the scan

void frmSensitivePoint::readPoint() {
    // Text that isn't a number leaves the earlier point, its known mark and the request together
    // as they were, so the three never come from different listings.
    bool ok = false;
    const qlonglong d = context().hits.HeaderBoxes()[8].trimmed().toLongLong(&ok);
    // Before any request the box is empty: nothing is listed until a point comes.
    if (!ok) return;
    // The remainder of a negative number is negative in C++, so a full circle is added and the
    // remainder taken again: -1 becomes kFullCircle - 1, and kFullCircle itself becomes 0.
    point_ = int(((d % engine::kFullCircle) + engine::kFullCircle) % engine::kFullCircle);
    pointKnown_ = true;
    hitRequest_ = context().hits.HitListRequest();
}

// Joins three sources: the list's arguments, this window's switches, and the hit list's boxes and
// options read afresh. The point and hit request are those saved by readPoint, not the live ones.
picturetools::PictureScanRequest frmSensitivePoint::request(int ring, int harmonicClass, int orbMinutes) const {
    picturetools::PictureScanRequest q;
    q.point = point_;
    q.pointKnown = pointKnown_;
    q.hitListRequest = hitRequest_;
    q.ring = ring;
    q.harmonicClass = harmonicClass;
    q.orbMinutes = orbMinutes;
    q.family = family_;
    q.transitRadixVerso = trv_;
    q.personalPicturesOnly = personalPictures_;
    q.personalPointsOnly = personalPoints_;
    for (int i = 0; i < 2; ++i) q.CheckAR[size_t(i)] = CheckAR[size_t(i)]->isChecked();
    // The start key stands in while no list exists yet.
    q.sortKey = list ? list->sortKey() : kStartSortKey;
    {
        const std::array<QString, 14> boxes = context().hits.HeaderBoxes();
        // The hit list has 14 header boxes, of which the request takes the first 11.
        for (int i = 0; i < 11; ++i) q.mainHeaderBoxes[size_t(i)] = boxes[size_t(i)];
        q.pointLabel = boxes[0];
        search::HitOptions o;
        context().hits.Snapshot(o);
        q.chkTransNeptune = o.chkTransNeptune;
        q.Check2Direction = o.Check2Direction;
        q.glyphs.imgStarR = o.imgStarR;
        q.glyphs.imgStarT = o.imgStarT;
        q.glyphs.imgStarV = o.imgStarV;
        q.chartYears = {YearOfSerial(o.DTPicker[0]), YearOfSerial(o.DTPicker[1])};
        // The dates are compared as whole serials; sharing a year is not enough.
        q.birthEqualsTransit = o.DTPicker[0] == o.DTPicker[1];
    }
    return q;
}

std::vector<SensitiveListRow> frmSensitivePoint::scan(int ring, int harmonicClass, int orbMinutes) {
    // Any scan takes up the news, so a later activation need not list again.
    ToolFlags().SensitivePointStale = false;
    const picturetools::PictureScanRequest q = request(ring, harmonicClass, orbMinutes);
    const engine::ChartState chart = context().session.state();
    picturetools::PictureScanResult result;
    if (allFamilies_) {
        // The request for all families holds for one scan. It is cleared before the run, and the
        // next rebuild returns to the single family.
        allFamilies_ = false;
        result = picturetools::RunAllFamilyScans(chart, q);
    } else {
        result = picturetools::RunSensitiveScan(chart, q);
    }
    headerBoxes_ = result.headerBoxes;
    // The scan's own text for box 4 gives way to the number of rows. Count them here, before the
    // rows are moved out below.
    headerBoxes_[4] = QString::number(result.rows.size());
    showHeaderBoxes();
    return Listed(std::move(result.rows));
}

// Writes headerBoxes_ to the screen, so callers must fill it first. Boxes 0, 4 and 9 go to both
// the column title and the edit; 6 and 10 have only an edit.
void frmSensitivePoint::showHeaderBoxes() {
    // The boxes lying over the header show their columns' titles.
    model->setHeaderText(picturetools::SpFormula, headerBoxes_[0]);
    model->setHeaderText(picturetools::SpOrb, headerBoxes_[4]);
    model->setHeaderText(picturetools::SpRing, headerBoxes_[9]);
    for (int box : {0, 4, 9})
        if (QLineEdit* edit = list->zavIzidado[box]) edit->setText(headerBoxes_[size_t(box)]);
    for (int box : {6, 10})
        if (QLineEdit* edit = list->zavIzidado[box]) edit->setText(headerBoxes_[size_t(box)]);
}

// Lists the current point at once, without asking whether CheckAuto has locked the window.
void frmSensitivePoint::RunSensitiveScan() {
    readPoint();
    list->rebuild();
}

void frmSensitivePoint::followHitList() {
    // Cleared before the lock is tested; otherwise one locked call would leave the guard set and
    // no later news would be queued.
    followQueued_ = false;
    picturetools::PictureToolFlags& flags = ToolFlags();
    if (flags.SensitivePointAuto) return;
    readPoint();
    // The main window's return of this window's own pick lists the point again: the
    // list already shows it.
    if (!std::exchange(flags.SensitivePointReturned, false)) list->rebuild();
    // Needed for the returned pick: without a rebuild, scan has not cleared the flag, and the next
    // activation would list again.
    flags.SensitivePointStale = false;
    context().picks.Activate();
}

// ---------------------------------------------------------------- layout

void frmSensitivePoint::applyColumnWidths() {
    QHeaderView* header = list->revAzideve->header();
    // Otherwise the last visible column would stretch over the spare width and lose its set size.
    header->setStretchLastSection(false);
    for (int c = 0; c < picturetools::kSensitiveColumns; ++c)
        if (kWidths[c] > 0) header->resizeSection(c, px(kWidths[c]));
}

void frmSensitivePoint::layoutPane() {
    // The layout works in twips: a window 535 pixels high is passed as 8025.
    const picturetools::PaneLayout l = picturetools::SensitivePaneLayout(height() * kTwipsPerPixel, meaningsHidden_);
    // The minimum is capped at 3150 twips, 210 pixels at 15 each, so a tall layout does not stop
    // the user from shrinking the window.
    list->revAzideve->setMinimumHeight(std::min(px(l.listHeight), px(3150)));
    txtResult->setVisible(!meaningsHidden_);
}

void frmSensitivePoint::resizeEvent(QResizeEvent* event) {
    shellui::ToolWindow::resizeEvent(event);
    if (isMinimized() || fixedWidth_ <= 0) return;
    // Holds the width from Load, so a resize can change only the height.
    setFixedWidth(fixedWidth_);
    layoutPane();
}

void frmSensitivePoint::changeEvent(QEvent* event) {
    shellui::ToolWindow::changeEvent(event);
    // A point that came while the window was not told (stale) is taken up on activation.
    if (event->type() != QEvent::ActivationChange || !isActiveWindow() || followQueued_) return;
    if (!ToolFlags().SensitivePointStale) return;
    followQueued_ = true;
    // Queued so that the activation is finished before the list is rebuilt and the picks are
    // activated.
    QMetaObject::invokeMethod(this, [this] { followHitList(); }, Qt::QueuedConnection);
}

bool frmSensitivePoint::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Label2 && event->type() == QEvent::MouseButtonDblClick) {
        Label2_DblClick();
        // Returning true ends the event here; other events go on to the base class.
        return true;
    }
    return shellui::ToolWindow::eventFilter(watched, event);
}

// ---------------------------------------------------------------- handlers

void frmSensitivePoint::enableTreeButton() { Toolbar2Buttons[3]->setEnabled(list->harmonicClass() > 1); }

void frmSensitivePoint::OptFormula_Click(int index) {
    if (index < 0 || index > 3) return;
    family_ = index;
    // Has no effect after a real click, but keeps the button in step when code calls this method
    // directly.
    OptFormula[size_t(index)]->setChecked(true);
    enableTreeButton();
    list->rebuild();
}

void frmSensitivePoint::CheckAR_Click(int index) {
    if (index < 0 || index > 1) return;
    // The two boxes exclude each other, though both may be off: index 0 clears box 1 and index 1
    // clears box 0.
    CheckAR[size_t(1 - index)]->setChecked(false);
    // Unticking a box also selects its family; the scan then sees neither box set. The family
    // constant doubles as the OptFormula index, so it must stay within 0 to 3.
    family_ = index == 0 ? picturetools::FamilySumMinus : picturetools::FamilyMinusMinus;
    OptFormula[size_t(family_)]->setChecked(true);
    list->rebuild();
}

void frmSensitivePoint::Toolbar1_Reset() {
    trv_ = false;
    // The family is read back from the radio buttons, so the list again agrees with what they
    // show.
    for (int i = 0; i < 4; ++i)
        if (OptFormula[size_t(i)]->isChecked()) family_ = i;
    list->rebuild();
}

void frmSensitivePoint::Toolbar2_ButtonClick(int button) {
    QAction* a = Toolbar2Buttons.at(button);
    if (!a) return;
    switch (button) {
    case 1:
        personalPictures_ = a->isChecked();
        list->rebuild();
        return;
    case 2: {
        // Both the document and the report window are checked before anything is cleared, so a
        // failed request leaves the old report standing.
        const std::optional<listings::Document> doc =
            picturetools::SensitiveMeaningReport(ListedRows(), list->harmonicClass(), lookups_);
        if (!doc) return;
        if (!context().report.Available()) return;
        // Override cursors stack, so a return added between this line and the restore would leave
        // the wait cursor showing.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        context().report.Clear();
        listingsui::AppendToReport(context().report, *doc);
        context().report.BringForward();
        QApplication::restoreOverrideCursor();
        return;
    }
    case 3:
        // Repeats the rule of enableTreeButton for calls that don't come through the button.
        if (list->harmonicClass() >= 2) openTree();
        return;
    case 4:
        // Only marks the wish; scan uses it up in the rebuild that follows.
        allFamilies_ = true;
        list->rebuild();
        return;
    case 5:
        personalPoints_ = a->isChecked();
        list->rebuild();
        return;
    case 6: {
        // While the two dates are equal the three rings are one chart: nothing to list.
        if (context().session.view().DTPicker[0] == context().session.view().DTPicker[1]) return;
        // Stays set for later rebuilds until a ring button or Toolbar1_Reset clears it.
        trv_ = true;
        list->rebuild();
        return;
    }
    case 8:
        // Checked means hidden. Only the layout changes, so no scan is needed.
        meaningsHidden_ = a->isChecked();
        layoutPane();
        return;
    default:
        return;
    }
}

void frmSensitivePoint::openTree() { shellui::ToolWindows().Show(QString(shell::windows::frmSensitivePointListing)); }

// Opens the listing for any harmonic class, unlike button 3.
void frmSensitivePoint::Label2_DblClick() { openTree(); }

void frmSensitivePoint::CheckAuto_Click() {
    picturetools::PictureToolFlags& flags = ToolFlags();
    // Locking leaves the present rows in place and only stops followHitList; the window's own
    // buttons still scan.
    if (CheckAuto->isChecked()) {
        flags.SensitivePointAuto = true;
        return;
    }
    flags.SensitivePointAuto = false;
    // Unlocked: the list follows the main window again, from a partly reset window.
    personalPictures_ = false;
    // Ring, orb and sort key return to their start before the point is read and listed; family_
    // and personalPoints_ keep their values.
    list->FollowMainRing();
    list->txtFormula->setText(QStringLiteral("30"));
    list->setSortKey(kStartSortKey);
    readPoint();
    list->rebuild();
    Toolbar2Buttons[3]->setEnabled(false);
}

void frmSensitivePoint::cmdFilterAspect_Click() {
    picturetools::AspectFilterPoint p;
    p.request = hitRequest_;
    p.point = point_;
    p.birthEqualsTransit = context().session.view().DTPicker[0] == context().session.view().DTPicker[1];
    // Works on the rows now listed, so a second filter narrows the first. An empty optional leaves
    // the list unchanged, while an empty vector clears it.
    std::optional<std::vector<PictureRow>> kept = picturetools::FilterSensitiveAspect(ListedRows(), p, context().session.state());
    if (!kept) return;
    headerBoxes_[4] = QString::number(kept->size());
    // The rows go straight into the model without a scan, so the next rebuild brings the
    // unfiltered list back. The count above is taken first because this line moves the rows away.
    model->setRows(Listed(std::move(*kept)));
    showHeaderBoxes();
}

void frmSensitivePoint::revAzideve_ItemClick(int row) {
    if (row < 0 || row >= int(model->rows().size())) return;
    const PictureRow& r = model->rows()[size_t(row)];
    // Uses the request saved with the point, so the reading fits the listed rows even if the hit
    // list has since moved on.
    const int mode = hitRequest_[picturetools::kRequestMode];
    const QString text = picturetools::SensitiveReadingText(r, family_, mode, hitRequest_[1], lookups_);
    txtResult->setPlainText(shellui::ForResultBox(text));
    // A row without a reading empties the box, but the last real text is kept.
    if (!text.isEmpty()) lastMeaning_ = text;
}

void frmSensitivePoint::pick(int row) {
    if (row < 0 || row >= int(model->rows().size())) return;
    const PictureRow& r = model->rows()[size_t(row)];
    // The pick carries copies of the row's values, so a later rebuild cannot change what was
    // posted.
    picturetools::SensitivePointPick p;
    p.Kind = QString::number(r.handBackKind);
    p.A = r.a;
    p.B = r.b;
    p.C = r.c;
    p.Ring = r.ring;
    p.Longitude = r.longitude;
    context().picks.Post(p);
}

void RegisterSensitivePointWindow(shellui::ToolWindowRegistry& registry) {
    // Only a factory is stored; a window is built when the registry calls it.
    registry.Register(
        {shell::windows::frmSensitivePoint, 1, shellui::OnMinimise::Stay,
         [](const shellui::ToolContext& context) -> shellui::ToolWindow* { return new frmSensitivePoint(context); }});
}

}  // namespace picturetoolsui
