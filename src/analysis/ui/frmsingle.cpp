#include "analysis/ui/frmsingle.h"

#include "engine/chartview.h"
#include "listings/ui/listingcommands.h"
#include "listings/ui/panerender.h"
#include "platform/encoding.h"
#include "search/ui/hitlistpanel.h"
#include "shell/ui/divadudozu.h"
#include "shell/ui/modmain.h"
#include "shell/ui/wheelroles.h"
#include "shell/ui/textfit.h"
#include "shell/ui/windowhelpers.h"
#include "shell/windownames.h"
#include "store/lookups.h"
#include "wheel/ui/chartpicture.h"
#include "wheel/ui/wheelattach.h"
#include "wheel/wheelstate.h"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QColor>
#include <QEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTextEdit>
#include <QToolBar>
#include <QTreeView>

#include <algorithm>

namespace analysisui {

namespace {

constexpr int kTwipsPerPixel = 15;
constexpr int kDesignWidth = 3330;
constexpr int kDesignHeight = 8130;

int px(int twips) { return shellui::TwipsToPixels(twips); }

bool Checked(const QAction* action) { return action && action->isChecked(); }

// The list's headers and widths (twips), columns 1..17.
const char* const kHeaders[analysis::kSingleColumns] = {
    "", "", "", "", "", "Orb", "Sort1", "i", "j", "k", "Sort2", "Sort3", "Sort4",
    "SumpusA", "SumpusB", "Mirror", "Harmo"};
constexpr int kWidths[analysis::kSingleColumns] = {0, 450, 320, 550, 650, 600, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};

// SetupSingleColumns: columns 1..17 at 0..16. The window sorts the rows itself (by its
// header table), so the columns carry no sort keys.
shellui::RowColumns<SingleListRow> SingleColumns() {
    shellui::RowColumns<SingleListRow> columns(analysis::kSingleColumns);
    for (int c = 0; c < analysis::kSingleColumns; ++c) {
        auto& col = columns[size_t(c)];
        col.header = QString::fromLatin1(kHeaders[c]);
        col.text = [c](const SingleListRow& r) { return r.row.text(c + 1); };
    }
    // Column 3 is headed by the aspect symbol (code 227).
    columns[2].header = platform::GlyphChar(227);
    const auto red = [](int32_t colour) { return colour ? QVariant(QColor(colour, 0, 0)) : QVariant(); };
    columns[1].foreground = [red](const SingleListRow& r) { return red(r.row.colourA); };
    columns[3].foreground = [red](const SingleListRow& r) { return red(r.row.colourB); };
    columns[1].align = columns[2].align = Qt::AlignCenter;
    columns[4].align = columns[5].align = int(Qt::AlignRight | Qt::AlignVCenter);
    return columns;
}

}  // namespace

frmSingle::frmSingle(const shellui::ToolContext& context)
    : shellui::ToolWindow(context, shellui::Standing::AboveMain, shellui::kWholeTitleBar) {
    setWindowTitle(QStringLiteral(" อ่านปัจจัยเดี่ยวสัมพันธ์กัน"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    resize(px(kDesignWidth), px(kDesignHeight));

    struct Button {
        const char* key;
        const char* tip;
        const char* face;
    };
    Toolbar2 = new QToolBar(this);
    Toolbar2->setObjectName(QStringLiteral("Toolbar2"));
    Toolbar2->setIconSize(QSize(16, 16));
    Toolbar2->setGeometry(px(45), px(30), px(1725), px(330));
    auto* ringGroup = new QActionGroup(this);
    const Button ring2[6] = {{}, {"0", "ดวงกำเนิด", "R"}, {"2", "ดวงโค้ง", "V"}, {"1", "ดวง Transit", "T"},
                             {"4", "Refresh", "F"}, {"5", "AspectLine", "L"}};
    for (int i = 1; i <= 5; ++i) {
        QAction* a = Toolbar2->addAction(shellui::TextIcon(QString::fromLatin1(ring2[i].face), 16, 1, 3, 11), QString());
        a->setObjectName(shellui::Indexed("Toolbar2", i));
        a->setData(QString::fromLatin1(ring2[i].key));
        a->setToolTip(QString::fromUtf8(ring2[i].tip));
        a->setCheckable(i <= 3 || i == 5);
        if (i <= 3) ringGroup->addAction(a);
        connect(a, &QAction::triggered, this, [this, i] { Toolbar2_ButtonClick(i); });
        Toolbar2Buttons[size_t(i)] = a;
    }

    Toolbar1 = new QToolBar(this);
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1->setIconSize(QSize(16, 16));
    Toolbar1->setGeometry(px(1785), px(30), px(1515), px(330));
    const Button ring1[6] = {{}, {"0", "ดวงกำเนิด", "R"}, {"2", "ดวงโค้ง", "V"}, {"1", "ดวง Transit", "T"},
                             {}, {"", "Copy Text ไปยังหน้าจอหลัก", "C"}};
    for (int i = 1; i <= 5; ++i) {
        if (i == 4) {
            Toolbar1->addSeparator();
            continue;
        }
        QAction* a = Toolbar1->addAction(shellui::TextIcon(QString::fromLatin1(ring1[i].face), 16, 1, 3, 11), QString());
        a->setObjectName(shellui::Indexed("Toolbar1", i));
        a->setData(QString::fromLatin1(ring1[i].key));
        a->setToolTip(QString::fromUtf8(ring1[i].tip));
        a->setCheckable(i <= 3);
        connect(a, &QAction::triggered, this, [this, i] { Toolbar1_ButtonClick(i); });
        Toolbar1Buttons[size_t(i)] = a;
    }
    Toolbar1Buttons[1]->setChecked(true);

    chkOrb2230 = new QCheckBox(QStringLiteral("22:30"), this);
    chkOrb2230->setObjectName(QStringLiteral("chkOrb2230"));
    chkOrb2230->setToolTip(QStringLiteral("เปิดปิดมุม 22:30"));
    chkOrb2230->setChecked(true);
    chkOrb2230->setGeometry(px(60), px(405), px(810), px(255));
    connect(chkOrb2230, &QCheckBox::clicked, this, [this] { RunSingleRelations(); });

    CheckText = new QCheckBox(QStringLiteral("Text Data"), this);
    CheckText->setObjectName(QStringLiteral("CheckText"));
    CheckText->setGeometry(px(960), px(420), px(1110), px(225));
    connect(CheckText, &QCheckBox::clicked, this, [this] { CheckText_Click(); });

    CheckDouble = new QCheckBox(QStringLiteral("Double"), this);
    CheckDouble->setObjectName(QStringLiteral("CheckDouble"));
    CheckDouble->setChecked(true);
    CheckDouble->setGeometry(px(2085), px(405), px(840), px(225));
    connect(CheckDouble, &QCheckBox::clicked, this, [this] { RunSingleRelations(); });

    Command1 = new QPushButton(QStringLiteral("V"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setFont(QFont(QStringLiteral("Arial"), 8, QFont::Bold));
    Command1->setGeometry(px(3045), px(375), px(240), px(255));
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });

    lvwAspect = new QTreeView(this);
    lvwAspect->setObjectName(QStringLiteral("lvwAspect"));
    lvwAspect->setRootIsDecorated(false);
    lvwAspect->setUniformRowHeights(true);
    lvwAspect->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvwAspect->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvwAspect->setFont(QFont(QStringLiteral("VerirOda"), 9));
    lvwAspect->setGeometry(px(30), px(660), px(3255), px(4935));
    model_ = new SingleRowModel(SingleColumns(), lvwAspect);
    lvwAspect->setModel(model_);
    for (int c = 0; c < analysis::kSingleColumns; ++c) {
        if (kWidths[c] == 0)
            lvwAspect->setColumnHidden(c, true);
        else
            lvwAspect->setColumnWidth(c, px(kWidths[c]));
    }
    lvwAspect->header()->setSectionsClickable(true);
    lvwAspect->header()->setStretchLastSection(false);
    connect(lvwAspect->header(), &QHeaderView::sectionClicked, this,
            [this](int section) { lvwAspect_ColumnClick(section + 1); });
    connect(lvwAspect, &QAbstractItemView::pressed, this,
            [this](const QModelIndex& index) { lvwAspect_ItemClick(index.row()); });
    lvwAspect->viewport()->installEventFilter(this);

    const QFont thai(QStringLiteral("Tahoma"), 8);
    TextData = new QPlainTextEdit(this);
    TextData->setObjectName(QStringLiteral("TextData"));
    TextData->setFont(thai);
    TextData->setGeometry(px(30), px(660), px(3255), px(7440));
    TextData->hide();

    txtResult = new QPlainTextEdit(this);
    txtResult->setObjectName(QStringLiteral("txtResult"));
    txtResult->setFont(thai);
    txtResult->setGeometry(px(30), px(5625), px(3255), px(2475));

    for (int i = 0; i < 4; ++i) {
        txtStar[size_t(i)] = new QLineEdit(this);
        txtStar[size_t(i)]->setObjectName(shellui::Indexed("txtStar", i));
        txtStar[size_t(i)]->hide();
    }
    shellui::FitCaptionsToText(this);
}

void frmSingle::Load() {
    openingWidth_ = width();
    openingHeight_ = height() * kTwipsPerPixel;
    QFont resultFont = txtResult->font();
    resultFont.setPointSize(std::max(1, context().session.options().FontSize));
    txtResult->setFont(resultFont);
    const QRect frame = context().anchor->frameGeometry();
    shellui::PlaceWindow(this, QRect(QPoint(frame.left() + frame.width(), std::max(0, frame.top() - px(20))), size()));
    bool transitShown = true;
    transitShown = context().readout.Boxes().CheckTransit;
    const auto& dates = context().session.view().DTPicker;
    ringA_ = analysis::InitialSingleRing(transitShown, dates[1] > dates[0]);
    pressRingButton();
    RunSingleRelations();
}

bool frmSingle::datesDiffer() const {
    const auto& dates = context().session.view().DTPicker;
    return dates[0] != dates[1];
}

void frmSingle::pressRingButton() {
    const int button = ringA_ == 2 ? 2 : ringA_ == 1 ? 3 : 1;
    Toolbar2Buttons[size_t(button)]->setChecked(true);
}

void frmSingle::RunSingleRelations() {
    TextData->hide();
    CheckText->setChecked(false);
    rows_.clear();
    analysis::SingleRequest r;
    r.ringA = ringA_;
    r.withRadix = Checked(Toolbar1Buttons[1]);
    r.withDirected = Checked(Toolbar1Buttons[2]);
    r.withTransit = Checked(Toolbar1Buttons[3]);
    r.datesDiffer = datesDiffer();
    r.options.orb2230 = chkOrb2230->isChecked();
    r.options.checkDouble = CheckDouble->isChecked();
    const shellui::WheelBoxes boxes = context().readout.Boxes();
    r.checkMirror = boxes.CheckMirror;
    r.options.hypotheticals = boxes.chkTransNeptune;
    search::HitOptions hitOptions;
    context().hits.Snapshot(hitOptions);
    r.checkAspectSoft = hitOptions.CheckAspectSoft;
    r.options.checkOrb60 = hitOptions.CheckOrb60;
    for (int ring = 0; ring < 3; ++ring)
        for (int i = 0; i < engine::kFactorCount; ++i)
            r.options.glyphShown[size_t(ring)][size_t(i)] = context().readout.GlyphShown(ring, i);
    rows_ = analysis::RunSingleRelations(context().session.state(), r);
    fillList();
}

void frmSingle::fillList() {
    std::vector<SingleListRow> shown;
    shown.reserve(rows_.size());
    for (const analysis::SingleRow& row : rows_) shown.push_back({row});
    model_->setRows(std::move(shown));
}

void frmSingle::Toolbar2_ButtonClick(int button) {
    switch (button) {
    case 1:
        ringA_ = 0;
        RunSingleRelations();
        return;
    case 2:
    case 3:
        if (!datesDiffer()) {
            pressRingButton();   // the button stays as it was
            return;
        }
        ringA_ = button == 2 ? 2 : 1;
        RunSingleRelations();
        return;
    case 4:
        RunSingleRelations();
        return;
    case 5:
        if (!Checked(Toolbar2Buttons[5])) context().marks.HideAspectLines();
        return;
    default:
        return;
    }
}

void frmSingle::Toolbar1_ButtonClick(int button) {
    switch (button) {
    case 1:
        return;   // the list follows at its next rebuild
    case 2:
    case 3:
        if (datesDiffer()) RunSingleRelations();
        return;
    case 5:
        if (context().report.Available()) {
            context().report.Clear();
            listingsui::AppendToReport(context().report, analysis::SingleListingDocument(TextData->toPlainText()));
            context().report.BringForward();
        }
        return;
    default:
        return;
    }
}

void frmSingle::lvwAspect_ItemClick(int row) {
    if (row < 0 || row >= int(rows_.size())) return;
    const analysis::SingleRow& r = rows_[size_t(row)];
    txtStar[0]->setText(QString::number(r.i));
    txtStar[1]->setText(QString::number(r.j));
    txtStar[2]->setText(QString::number(r.ringA));
    txtStar[3]->setText(QString::number(r.ringB));
    const analysis::SingleMarks marks =
        analysis::SingleClickMarks(rows_, row, Checked(Toolbar2Buttons[5]), lastDrawnFactor_);
    if (marks.circles) {
        context().marks.HighlightGlyph(marks.circleFactor0, marks.circleRing0, 0, false);
        context().marks.HighlightGlyph(marks.circleFactor1, marks.circleRing1, 1, marks.circle1Mirrored);
    }
    context().marks.DrawAspectLine(1, marks.lineFrom, marks.lineTo, 0, marks.lineAspect);
    if (marks.linesShown) {
        if (marks.hideLinesFirst) context().marks.HideAspectLines();
        for (size_t c = 0; c < marks.lines.size(); ++c) {
            const analysis::SingleLine& line = marks.lines[c];
            context().marks.DrawAspectLineRings(int(c), line.from, line.to, line.ring, line.aspect);
            context().marks.SetAspectSignTip(int(c), line.toolTip);
        }
        lastDrawnFactor_ = marks.drawnFactor;
    }
    txtResult->setPlainText(analysis::SingleRowReading(
        rows_, row, [](int mode, int c1, int c2, int c3) { return store::LookupFormulaMeaning(mode, c1, c2, c3); }));
}

void frmSingle::lvwAspect_MouseUp() {
    context().marks.HideMarkers();
    context().marks.HideAspectMarks();
}

void frmSingle::lvwAspect_ColumnClick(int column) {
    descending_ = !descending_;
    const int sub = analysis::SingleHeaderSortSubItem(column);
    if (sub >= 0)
        analysis::SortSingleRows(rows_, sub, descending_);
    else
        std::reverse(rows_.begin(), rows_.end());
    fillList();
}

void frmSingle::CheckText_Click() {
    if (CheckText->isChecked() && !CheckDouble->isChecked()) {
        CheckDouble->setChecked(true);
        RunSingleRelations();
        CheckText->setChecked(true);
    }
    if (!CheckText->isChecked()) {
        TextData->hide();
        return;
    }
    analysis::SortSingleRows(rows_, 1);
    descending_ = false;
    fillList();
    const bool oneRing = analysis::SingleListingOneRing(ringA_, Checked(Toolbar1Buttons[1]), Checked(Toolbar1Buttons[3]));
    TextData->setPlainText(analysis::SingleTextListing(rows_, oneRing, Checked(Toolbar2Buttons[5])));
    TextData->show();
    TextData->raise();
}

void frmSingle::Command1_Click() {
    expanded_ = !expanded_;
    LayoutSingle();
}

void frmSingle::LayoutSingle() {
    if (openingHeight_ <= 0) return;
    const analysis::SingleLayout l = analysis::LayoutSingle(height() * kTwipsPerPixel, openingHeight_, expanded_);
    // The panes as wide as the window less its design margins (30 and 45 twips).
    const int paneWidth = width() - px(30) - px(45);
    lvwAspect->setGeometry(px(30), px(660), paneWidth, px(l.listHeight));
    txtResult->setGeometry(px(30), px(l.resultTop), paneWidth, txtResult->height());
    TextData->setGeometry(px(30), px(660), paneWidth, px(l.textHeight));
}

void frmSingle::resizeEvent(QResizeEvent* event) {
    shellui::ToolWindow::resizeEvent(event);
    if (isMinimized() || openingWidth_ <= 0) return;
    // The width it opens in is the one after its caption widened it, before it shows.
    if (!isVisible()) openingWidth_ = width();
    if (width() != openingWidth_) resize(openingWidth_, height());
    LayoutSingle();
}

bool frmSingle::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lvwAspect->viewport() && event->type() == QEvent::MouseButtonRelease) lvwAspect_MouseUp();
    return shellui::ToolWindow::eventFilter(watched, event);
}

void RegisterSingleWindow(shellui::ToolWindowRegistry& registry) {
    registry.Register({shell::windows::frmSingle, 1, shellui::OnMinimise::Stay, [](const shellui::ToolContext& context) { return new frmSingle(context); }});
}

}  // namespace analysisui
