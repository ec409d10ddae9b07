/*
 * Builds the arm window's controls and turns presses, clicks and ticks into calls on the midpoints
 * functions, then shows the rows, texts and marks they return. The toolbars write the arm factor
 * and the two ring tags into s_; RelistArms joins these with the main window's current view in an
 * ArmRequest and refills the model. A row click fills the text box and marks the main wheel, which
 * the mouse release just before it has cleared. Sorting and relisting move rows, so both forget
 * s_.clickedRow. Load has to run before LayoutList is of use, since it measures the height
 * correction kept in s_.
 */
#include "midpoints/ui/frmmidpointbirth.h"

#include "engine/nametables.h"
#include "listings/ui/listingcommands.h"
#include "listings/ui/panerender.h"
#include "midpoints/ui/midpointbirthpick.h"
#include "shell/ui/divadudozu.h"
#include "shell/ui/fonts.h"
#include "shell/ui/modmain.h"
#include "shell/ui/wheelroles.h"
#include "shell/ui/textfit.h"
#include "shell/ui/windowhelpers.h"
#include "shell/windownames.h"
#include "shell/windowplace.h"
#include "wheel/ui/chartpicture.h"
#include "wheel/wheelstate.h"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QEvent>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QTableView>
#include <QTextEdit>
#include <QGridLayout>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace midpointsui {

namespace {

using shellui::GlyphFont;
using shellui::PlaceInTwips;

using shellui::Indexed;
using shellui::TwipsToPixels;

constexpr int kArmColumnCount = 17;
constexpr int kTwipsPerPixel = 15;
constexpr int kDesignHeight = 8670;
constexpr int kWindowWidth = 3330;
// The client height the window is built with: 8010 twips, or 534 pixels at 15 twips each. Opened
// at that height, Load finds a HeightCorrection of 8670 - 8010 = 660.
constexpr int kDesignClientHeight = 8010;
constexpr int kListTop = 1020;
// The header row's buttons: "..." then "V", ending at the list's right edge (3315).
constexpr int kSortButtonWidth = 195;
constexpr int kLayoutButtonWidth = 240;
// 15 + 3300 is the list's right edge, so the pair starts at 3315 - 195 - 240 = 2880 twips.
// Widening either button moves this start to the left and keeps the end at 3315.
constexpr int kHeaderButtonsLeft = 15 + 3300 - kSortButtonWidth - kLayoutButtonWidth;
// The shown columns (twips); the others are hidden.
constexpr int kArmColumnWidths[kArmColumnCount] = {270, 320, 1150, 700, 580, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
constexpr const char16_t* kArmTitles[kArmColumnCount] = {u"", u"", u"Midpoint", u"Value", u"Orb", u"", u"", u"", u"",
                                                         u"", u"", u"", u"", u"", u"", u"", u""};
// The factor buttons' tool tips (1..6); the others show the factor's glyph only.
constexpr const char16_t* kFactorTips[7] = {u"", u"เมษ", u"เมอริเดียน", u"ลัคนา", u"อาทิตย์", u"จันทร์", u"ราหู"};
// The ring buttons: "Radix" tag 0, "SolarArc" tag 2, "Transit" tag 1.
constexpr const char16_t* kRingTips[4] = {u"", u"Radix", u"SolarArc", u"Transit"};
// Indexed by button, not by ring: button 2 gives ring 2 (directed) and button 3 gives ring 1
// (transit), the numbering that request() follows. Entry 0 is unused because the buttons count
// from 1.
constexpr int kRingTags[4] = {0, 0, 2, 1};



// The colour number holds red in its lowest byte, then green, then blue, the reverse of QRgb. For
// example 0xFF8000 gives red 0, green 128, blue 255.
QColor ToolkitColour(int32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

QIcon TextIcon(const QString& text) { return shellui::TextIcon(text, 14, 0.5, 2, text.size() > 1 ? 7 : 10); }

}  // namespace

// The text and sort key of a column both come from its sub-item number c, so a column's place here
// must stay equal to its sub-item. The hidden columns get the same set-up as the shown ones.
shellui::RowColumns<midpoints::ArmRow> ArmColumns() {
    using midpoints::ArmRow;
    auto columns = shellui::RowColumns<ArmRow>(size_t(kArmColumnCount));
    for (int c = 0; c < kArmColumnCount; ++c) {
        auto& col = columns[size_t(c)];
        col.header = QString::fromUtf16(kArmTitles[c]);
        // c is captured by value: the lambdas outlive the loop, and a reference would dangle.
        col.text = [c](const ArmRow& r) { return midpoints::ArmSubItemText(r, c); };
        col.sortKind = midpoints::ArmSortKindOf(c);
        col.sortKey = [c](const ArmRow& r) { return midpoints::ArmSortKeyOf(r, c); };
        col.foreground = [](const ArmRow& r) -> QVariant {
            // A negative colour means the row has none of its own; the empty QVariant then stands
            // for no answer. 0 is a real colour, black, which is why the test is >= 0.
            return r.colour >= 0 ? QVariant(ToolkitColour(r.colour)) : QVariant();
        };
        col.font = [](const ArmRow& r) -> QVariant { return r.bold ? QVariant(GlyphFont(9, true)) : QVariant(); };
        // Midpoint values and orbs are numbers, so these two columns are set to the right to line
        // up their digits.
        if (c == 3 || c == 4) col.align = int(Qt::AlignRight | Qt::AlignVCenter);
    }
    // Ticks in this column reach the window through the model's rowChecked signal, which
    // buildControls connects to revAzideve_ItemCheck.
    columns[0].checkBox = true;
    // The glyph column's title is the arm glyph 227, centred.
    columns[1].header = QString(QChar(0xF000 + 227));
    columns[1].headerFont = GlyphFont(9);
    columns[1].align = int(Qt::AlignCenter);
    return columns;
}

frmMidpointBirth::frmMidpointBirth(const shellui::ToolContext& context)
    : shellui::ToolWindow(context) {
    setWindowTitle(QStringLiteral("ปัจจัยเป็นแขน"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    buildControls();
}

frmMidpointBirth::~frmMidpointBirth() = default;

// Creates the controls once, from the constructor. The sizes given to the list and the text box
// here are only starting values, which LayoutList replaces as soon as Load runs.
void frmMidpointBirth::buildControls() {
    resize(TwipsToPixels(kWindowWidth), TwipsToPixels(kDesignClientHeight));
    QFont small = font();
    small.setPixelSize(11);
    setFont(small);

    // Toolbar1: the 22 factor buttons, refresh and report in three rows of eight.
    Toolbar1 = new QWidget(this);
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    auto* grid = new QGridLayout(Toolbar1);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    auto* factors = new QActionGroup(this);
    factors->setExclusive(true);
    // Buttons count from 1 and the glyph table from 0, hence b - 1; slot 0 of Toolbar1Buttons
    // stays null.
    for (int b = 1; b <= 24; ++b) {
        QString text;
        if (b <= 22) text = engine::Names().FactorGlyphs[size_t(b - 1)];
        else text = b == 23 ? QStringLiteral("R") : QStringLiteral("P");
        auto* a = new QAction(text, Toolbar1);
        a->setObjectName(Indexed("Toolbar1", b));
        if (b <= 6) a->setToolTip(QString::fromUtf16(kFactorTips[b]));
        else if (b == 23) a->setToolTip(QStringLiteral("Refresh"));
        else if (b == 24) a->setToolTip(QStringLiteral("Report"));
        else a->setToolTip(QString());
        // Only the factors are checkable and in the exclusive group, so pressing refresh or report
        // leaves the chosen factor pressed.
        if (b <= 22) {
            a->setCheckable(true);
            factors->addAction(a);
        }
        Toolbar1Buttons[size_t(b)] = a;
        connect(a, &QAction::triggered, this, [this, b] { Toolbar1_ButtonClick(b); });
        auto* button = new QToolButton(Toolbar1);
        button->setDefaultAction(a);
        button->setFont(b <= 22 ? GlyphFont(10) : font());
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        button->setAutoRaise(true);
        // Eight buttons to a row: button 9 starts row 1, and button 23 lands at row 2, column 6.
        grid->addWidget(button, (b - 1) / 8, (b - 1) % 8);
    }
    // The three toolbars meet without gaps: the left ring bar ends at 15 + 330 = 345, this one at
    // 345 + 2640 = 2985, and the right ring bar at 2985 + 330 = 3315, the list's right edge.
    PlaceInTwips(Toolbar1, 345, 15, 2640, 1005);

    // Toolbar3 (left, the midpoint ring) and Toolbar2 (right, the point ring).
    auto ringBar = [this](const char* name, shellui::ControlArray<QAction, 4>& buttons, int left,
                          void (frmMidpointBirth::*handler)(int)) {
        auto* bar = new QWidget(this);
        bar->setObjectName(QString::fromLatin1(name));
        auto* column = new QVBoxLayout(bar);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        auto* group = new QActionGroup(bar);
        group->setExclusive(true);
        const char* icons[4] = {"", "r", "v", "t"};
        for (int b = 1; b <= 3; ++b) {
            auto* a = new QAction(TextIcon(QString::fromLatin1(icons[b])), QString::fromUtf16(kRingTips[b]), bar);
            a->setObjectName(Indexed(name, b));
            a->setToolTip(QString::fromUtf16(kRingTips[b]));
            a->setCheckable(true);
            group->addAction(a);
            buttons[size_t(b)] = a;
            // The handler is a member function pointer, so one builder serves both ring bars while
            // each writes its own ring in s_.
            connect(a, &QAction::triggered, this, [this, handler, b] { (this->*handler)(b); });
            auto* button = new QToolButton(bar);
            button->setDefaultAction(a);
            button->setIconSize(QSize(14, 14));
            button->setAutoRaise(true);
            column->addWidget(button);
        }
        // setChecked does not emit triggered, so no listing starts while the window is still being
        // built. The first button is the radix, tag 0, which matches the defaults of s_.
        buttons[1]->setChecked(true);
        PlaceInTwips(bar, left, 15, 330, 1005);
        return bar;
    };
    Toolbar3 = ringBar("Toolbar3", Toolbar3Buttons, 15, &frmMidpointBirth::Toolbar3_ButtonClick);
    Toolbar2 = ringBar("Toolbar2", Toolbar2Buttons, 2985, &frmMidpointBirth::Toolbar2_ButtonClick);

    Check1 = new QCheckBox(this);
    Check1->setObjectName(QStringLiteral("Check1"));
    PlaceInTwips(Check1, 45, kListTop + 15, 225, 225);
    // Connected to clicked, which setChecked does not emit. Code that unticks the box itself
    // therefore has to call Check1_Click as well, as Toolbar1_ButtonClick does.
    connect(Check1, &QCheckBox::clicked, this, [this] { Check1_Click(); });

    // "..." and "V" sit at the right end of the header row: "V" over the header's
    // free end (above the scroll bar), "..." over the end of the "Orb" column, whose
    // title the header keeps at the column's left so the buttons leave it readable.
    cmdSort = new QPushButton(QStringLiteral("..."), this);
    cmdSort->setObjectName(QStringLiteral("cmdSort"));
    PlaceInTwips(cmdSort, kHeaderButtonsLeft, kListTop + 15, kSortButtonWidth, 225);
    connect(cmdSort, &QPushButton::clicked, this, [this] { cmdSort_Click(); });

    Command1 = new QPushButton(QStringLiteral("V"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    PlaceInTwips(Command1, kHeaderButtonsLeft + kSortButtonWidth, kListTop + 15, kLayoutButtonWidth, 225);
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    for (QPushButton* b : {cmdSort, Command1}) b->setStyleSheet(QStringLiteral("padding: 0px;"));

    revAzideve = new QTableView(this);
    revAzideve->setObjectName(QStringLiteral("revAzideve"));
    model_ = new ArmModel(ArmColumns(), revAzideve);
    revAzideve->setModel(model_);
    shellui::SetUpGlyphList(revAzideve);
    revAzideve->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // A width of 0 marks a hidden column. Both the model and the view are told, so the two must be
    // changed together.
    for (int c = 0; c < kArmColumnCount; ++c) {
        model_->setColumnShown(c, kArmColumnWidths[c] != 0);
        if (kArmColumnWidths[c] == 0) revAzideve->setColumnHidden(c, true);
        else revAzideve->setColumnWidth(c, TwipsToPixels(kArmColumnWidths[c]));
    }
    revAzideve->horizontalHeader()->setSectionsClickable(true);
    connect(revAzideve->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int section) { revAzideve_ColumnClick(section); });
    connect(revAzideve, &QTableView::clicked, this, [this](const QModelIndex& i) { revAzideve_ItemClick(i.row()); });
    connect(revAzideve, &QTableView::doubleClicked, this, [this](const QModelIndex& i) { revAzideve_DblClick(i.row()); });
    connect(model_, &shellui::RowTableModelBase::rowChecked, this, [this](int row) { revAzideve_ItemCheck(row); });
    // Mouse events of a table view go to its viewport, so a filter on the view itself would not
    // see the release.
    revAzideve->viewport()->installEventFilter(this);
    PlaceInTwips(revAzideve, 15, kListTop, 3300, 4605);

    txtResult = new QPlainTextEdit(this);
    txtResult->setObjectName(QStringLiteral("txtResult"));
    txtResult->setReadOnly(true);
    PlaceInTwips(txtResult, 15, kListTop + 4605 + 50, 3300, 2300);
    // These three were created before the list, and a later sibling is stacked on top; without
    // raise() the list would cover them in its header row.
    Check1->raise();
    cmdSort->raise();
    Command1->raise();
}

// ---------------------------------------------------------------- opening

void frmMidpointBirth::Load() {
    // Each opening starts from the defaults: arm 0, both rings radix, the short layout and no
    // clicked row. The lookups are not part of s_ and survive.
    s_ = BirthWindowState{};
    // Lookups given through setLookups before this point are kept; the store's own are fetched
    // only when none are set.
    if (!lookups_.plain) lookups_ = midpoints::StoreMeaningLookups();
    // Measured before the width is fixed. A FixedWidth above 0 is also what lets resizeEvent lay
    // the window out.
    s_.FixedWidth = width();
    s_.HeightCorrection = kDesignHeight - height() * kTwipsPerPixel;
    setFixedWidth(s_.FixedWidth);
    // No lower than the list at its least height in either layout.
    const int correction = s_.HeightCorrection;
    // The lambda asks the same LayoutBirth that LayoutList uses, with the same correction, so the
    // least height and the real layout cannot drift apart. It works in twips; only the result
    // becomes pixels.
    setMinimumHeight(TwipsToPixels(shellui::LeastHeightForList(
        [correction](int h, bool expanded) { return midpoints::LayoutBirth(h, correction, expanded).listHeight; },
        midpoints::kArmLeastListHeight)));
    // Beside the main window, which stays where it is.
    const QRect frame = context().anchor->frameGeometry();
    const QRect available = shellui::AvailableArea(context().anchor, frame.center());
    const shell::BesidePlacement p = shell::PlaceBesideMain(frame.left(), frame.top(), frame.width(), width(),
                                                            available.left(), available.width());
    shellui::PlaceWindow(this, QRect(QPoint(p.left, p.top), size()));
    QFont f = txtResult->font();
    // QFont does not accept a point size of 0 or less, so an unset or bad option becomes 1.
    f.setPointSize(std::max(1, context().session.options().FontSize));
    txtResult->setFont(f);
    LayoutList();
}

void frmMidpointBirth::QueryUnload() { s_.clickedRow = -1; }

void frmMidpointBirth::resizeEvent(QResizeEvent* event) {
    shellui::ToolWindow::resizeEvent(event);
    // Until Load has set FixedWidth there is no height correction to lay out with, and a minimised
    // window has no useful height.
    if (s_.FixedWidth > 0 && !isMinimized()) LayoutList();
}

// Shares the height between the list and the text box below it. The window's pixels are turned
// into twips first, because LayoutBirth and the positions here are in twips.
void frmMidpointBirth::LayoutList() {
    const midpoints::ArmListLayout l =
        midpoints::LayoutBirth(height() * kTwipsPerPixel, s_.HeightCorrection, s_.LayoutExpanded);
    PlaceInTwips(revAzideve, 15, kListTop, 3300, l.listHeight);
    // The text box takes what is left below resultTop less a 30 twip margin: at 8010 twips and a
    // resultTop of 5675 that is 2305. It does not go below 300 twips (20 pixels), even if its end
    // then falls outside the window.
    PlaceInTwips(txtResult, 15, l.resultTop, 3300, std::max(300, height() * kTwipsPerPixel - l.resultTop - 30));
}

void frmMidpointBirth::Command1_Click() {
    s_.LayoutExpanded = !s_.LayoutExpanded;
    LayoutList();
}

// ---------------------------------------------------------------- the list

const engine::ChartState* frmMidpointBirth::chart() const { return &context().session.state(); }

// Read afresh for each listing, so changes in the main window's view or shown glyphs take effect
// at the next relisting, for example through the refresh button.
midpoints::ArmRequest frmMidpointBirth::request() const {
    midpoints::ArmRequest q;
    q.arm = s_.ArmFactor;
    q.midpointRing = s_.MidpointRing;
    q.pointRing = s_.PointRing;
    const engine::ChartView& view = context().session.view();
    q.checkMirror = view.CheckMirror;
    q.transNeptune = view.chkTransNeptune;
    q.chkOrb2230 = context().readout.Boxes().chkOrb2230;
    // Chart rings 0 radix, 1 transit, 2 directed: imgStarR, T, V and the reflected RM, TM, VM.
    const int sets[3] = {wheel::SetR, wheel::SetT, wheel::SetV};
    const int mirrors[3] = {wheel::SetRM, wheel::SetTM, wheel::SetVM};
    // The first index is the ring number that the toolbar tags use, so the order of sets and
    // mirrors must follow it. Both arrays hold three entries, which kArmRingCount must not exceed.
    for (int r = 0; r < midpoints::kArmRingCount; ++r)
        for (int f = 0; f < engine::kFactorCount; ++f) {
            q.shown[size_t(r)][size_t(f)] = context().readout.GlyphShown(sets[r], f);
            q.mirrorShown[size_t(r)][size_t(f)] = context().readout.GlyphShown(mirrors[r], f);
        }
    return q;
}

void frmMidpointBirth::RelistArms() {
    const engine::ChartState* c = chart();
    std::vector<midpoints::ArmRow> rows;
    if (c) rows = midpoints::ListArmRows(*c, request());
    model_->setRows(std::move(rows));
    // New rows are put in order by the list's own key, whatever column was clicked last; only the
    // direction is taken from s_.sort.
    model_->sortBy(midpoints::kArmListSortKey, s_.sort.descending);
    // The old row number would now point at a different row.
    s_.clickedRow = -1;
    revAzideve->scrollToTop();
}

void frmMidpointBirth::Toolbar1_ButtonClick(int button) {
    if (button >= 1 && button <= 22) {
        // The header box is unticked, and the ticks it stands for undone, while the old rows are
        // still in the model. Otherwise it would stay ticked above a fresh list.
        if (Check1->isChecked()) {
            Check1->setChecked(false);
            Check1_Click();
        }
        // The arm is stored from 0, so button 7 gives factor 6. The relisting follows at once,
        // which keeps the arm named in Report equal to that of the rows.
        s_.ArmFactor = button - 1;
        RelistArms();
    } else if (button == 23) {
        if (Check1->isChecked()) {
            Check1->setChecked(false);
            Check1_Click();
        }
        RelistArms();
    } else if (button == 24) {
        Report();
    }
}

void frmMidpointBirth::Toolbar3_ButtonClick(int button) {
    s_.MidpointRing = kRingTags[button];
    RelistArms();
}

void frmMidpointBirth::Toolbar2_ButtonClick(int button) {
    s_.PointRing = kRingTags[button];
    RelistArms();
}

void frmMidpointBirth::Check1_Click() {
    // Works on a copy of the rows and puts the whole list back in one step. It does not pass
    // through revAzideve_ItemCheck, so ticking everything neither changes the text box nor draws
    // marks.
    std::vector<midpoints::ArmRow> rows = model_->rows();
    midpoints::CheckAllArmRows(rows, Check1->isChecked(), lookups_);
    model_->replaceRows(std::move(rows));
}

void frmMidpointBirth::revAzideve_ColumnClick(int section) {
    // Qt counts header sections from 0 and ClickArmColumn counts from 1: section 2, the midpoint,
    // is passed as 3.
    s_.sort = midpoints::ClickArmColumn(s_.sort, section + 1);
    model_->sortBy(s_.sort.key, s_.sort.descending);
    s_.clickedRow = -1;
}

void frmMidpointBirth::cmdSort_Click() {
    s_.sort = midpoints::ToggleArmSortOrder(s_.sort);
    model_->sortBy(s_.sort.key, s_.sort.descending);
    s_.clickedRow = -1;
}

// ---------------------------------------------------------------- rows

QString frmMidpointBirth::resultText() const { return txtResult->toPlainText(); }

// Explains one row and adds its marks to the main wheel. It removes nothing itself: old marks have
// been cleared by revAzideve_MouseUp when the call comes from a mouse click.
void frmMidpointBirth::revAzideve_ItemClick(int row) {
    const engine::ChartState* c = chart();
    if (!c || row < 0 || row >= int(model_->rows().size())) return;
    const midpoints::ArmClick click = midpoints::ArmRowClick(model_->rows()[size_t(row)], *c, lookups_);
    s_.clickedRow = row;
    txtResult->setPlainText(shellui::ForResultBox(click.text));
    const midpoints::ArmMarks& m = click.marks;
    for (const midpoints::ArmMarks::Circle& circle : m.circles)
        context().marks.HighlightGlyph(circle.body, circle.ring, circle.marker, false);
    context().marks.DrawAspectLine(m.aspectLine.line, m.aspectLine.a, m.aspectLine.b, m.aspectRing, m.aspectIndex);
    for (const midpoints::ArmMarks::Line& line : m.pictureLines) context().marks.DrawPictureLine(line.line, line.a, line.b);
    context().marks.MarkPicturePoint(m.picturePoint, m.pictureMarker);
}

void frmMidpointBirth::revAzideve_ItemCheck(int row) {
    if (row < 0 || row >= int(model_->rows().size())) return;
    // A tick also explains the row, and does so before the edit, so the click reads the row as it
    // was listed.
    revAzideve_ItemClick(row);
    // Changed through editRow rather than through rows(), which leaves the model in charge of the
    // row. The bold flag is what the font lambda in ArmColumns looks at.
    model_->editRow(row, [this](midpoints::ArmRow& r) {
        midpoints::CollectArmRow(r, lookups_);
        r.bold = true;
    });
}

void frmMidpointBirth::revAzideve_DblClick(int row) {
    if (row < 0 || row >= int(model_->rows().size())) return;
    const midpoints::ArmRow& r = model_->rows()[size_t(row)];
    // The pick carries its own copies of the fields, with the rings as decimal text, so ring 2
    // travels as "2".
    MidpointBirthPick pick;
    pick.Arm = r.arm;
    pick.Row1 = r.partner;
    pick.Row2 = r.point;
    pick.Ring1Text = QString::number(r.midpointRing);
    pick.Ring2Text = QString::number(r.pointRing);
    context().picks.Post(pick);
}

void frmMidpointBirth::revAzideve_MouseUp() {
    // Every mark of the row clicked before goes (circles, picture lines, aspect lines
    // and their signs); the click that follows draws its own.
    context().marks.HideMarkers();
    context().marks.HideAspectMarks();
}

bool frmMidpointBirth::eventFilter(QObject* watched, QEvent* event) {
    // The release reaches the filter before the view turns it into a click.
    if (watched == revAzideve->viewport() && event->type() == QEvent::MouseButtonRelease)
        revAzideve_MouseUp();
    // The event is passed on, not swallowed, or the view would never make its click. The test
    // above looks at neither button nor row, so a release on empty space clears the marks too.
    return shellui::ToolWindow::eventFilter(watched, event);
}

// ---------------------------------------------------------------- report

void frmMidpointBirth::Report() {
    // Tested before anything is cleared; without a report pane the button does nothing.
    if (!context().report.Available()) return;
    context().report.Clear();
    // The rows go over in their present sort order, together with the current arm.
    listingsui::AppendToReport(context().report, midpoints::ArmReport(model_->rows(), s_.ArmFactor, lookups_.name));
    context().report.BringForward();
}

// ---------------------------------------------------------------- registration

void RegisterMidpointBirthWindow(shellui::ToolWindowRegistry& registry) {
    registry.Register(
        {shell::windows::frmMidpointBirth, 1, shellui::OnMinimise::Hide, [](const shellui::ToolContext& context) { return new frmMidpointBirth(context); }});
}

}  // namespace midpointsui
