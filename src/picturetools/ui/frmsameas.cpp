/*
 * Scans the chart for pictures in one of three modes, or by a midpoint test, and shows the rows
 * found with their kind and count. Each scan takes its settings from request() and passes its
 * result to showListing, which leaves the rows in next_ and rebuilds the list; the list's source
 * then takes them out of next_. A click on a row fills the hidden txtStar boxes, the wheel marks
 * and txtResult. A double click posts a pick made from those boxes, so it depends on an earlier
 * click. The two labels act as buttons and drag sources through the event filter.
 */
#include "picturetools/ui/frmsameas.h"
#include "engine/digits.h"

#include "listings/ui/listingcommands.h"
#include "listings/ui/panerender.h"
#include "picturetools/picturehandback.h"
#include "picturetools/ui/picturelist.h"
#include "shell/ui/divadudozu.h"
#include "shell/ui/fonts.h"
#include "shell/ui/modmain.h"
#include "shell/ui/wheelroles.h"
#include "shell/ui/windowhelpers.h"
#include "shell/windownames.h"
#include "shell/windowplace.h"
#include "wheel/ui/chartpicture.h"
#include "wheel/ui/layercontrols.h"
#include "wheel/wheelstate.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QDrag>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScreen>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>

#include <algorithm>
#include <utility>

namespace picturetoolsui {

namespace {

using picturetools::SameAsRow;
using shellui::Indexed;
using shellui::PlaceInTwips;

constexpr int kClientWidth = 3375;
constexpr int kClientHeight = 8250;
constexpr int kListTop = 420;
// The list starts at 420, so the short one ends at 420 + 5520 = 5940, just above txtResult at
// 5955. The tall one ends at 8220, exactly where txtResult ends (5955 + 2265). Change these
// together with the place of txtResult.
constexpr int kListShort = 5520;
constexpr int kListTall = 7800;   // covers txtResult
// Equals the left edge and width given to lblCount in the constructor: 2670 + 390.
constexpr int kCountRight = 3060;  // lblCount's right edge, just before cmdMidpoint
constexpr int kLabelGap = 4;       // pixels between the kind's name and the count
// fitTypeAndCount stops shrinking the type at about this size, even if the name is still too wide.
constexpr qreal kLeastTypePoints = 6;

// Widths in twips (0 hidden) and alignment of the columns 1..18.
struct ColumnLook {
    int width;
    Qt::Alignment align;
};
// Entry 0 belongs to column 1. The visible widths add up to 3050 twips of the list's 3315, so a
// wider column soon brings a sideways scroll.
constexpr ColumnLook kLooks[picturetools::kSameAsColumns] = {
    {0, Qt::AlignLeft},     {360, Qt::AlignCenter}, {320, Qt::AlignCenter}, {800, Qt::AlignLeft},
    {650, Qt::AlignRight},  {600, Qt::AlignRight},  {0, Qt::AlignLeft},     {0, Qt::AlignLeft},
    {0, Qt::AlignLeft},     {0, Qt::AlignLeft},     {0, Qt::AlignLeft},     {0, Qt::AlignLeft},
    {0, Qt::AlignLeft},     {0, Qt::AlignLeft},     {0, Qt::AlignLeft},     {320, Qt::AlignLeft},
    {0, Qt::AlignLeft},     {0, Qt::AlignLeft},
};

// The lowest byte is red, then green, then blue: 0x0000FF gives red and 0xFF0000 blue, the reverse
// of the usual RGB notation.
QColor ToolkitColour(int32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

// An empty QVariant leaves the colour to the view, so default rows follow its palette.
QVariant ColourOf(int32_t c) {
    return c == picturetools::kRowColourDefault ? QVariant() : QVariant(ToolkitColour(c));
}

// The row's cells and the Sa... constants count from 1, the list's columns from 0; hence the + 1
// and - 1 throughout.
shellui::RowColumns<SameAsListRow> Columns() {
    const std::array<QString, picturetools::kSameAsColumns> headers = picturetools::SameAsColumnHeaders();
    shellui::RowColumns<SameAsListRow> columns(headers.size());
    for (size_t c = 0; c < columns.size(); ++c) {
        const int column = int(c) + 1;
        columns[c].header = headers[c];
        columns[c].align = int(kLooks[c].align | Qt::AlignVCenter);
        columns[c].text = [column](const SameAsListRow& r) { return r.row.cell(column); };
    }
    columns[picturetools::SaFactor - 1].foreground = [](const SameAsListRow& r) { return ColourOf(r.row.factorColour); };
    columns[picturetools::SaPicture - 1].foreground = [](const SameAsListRow& r) {
        return ColourOf(r.row.pictureColour);
    };
    columns[picturetools::SaOrb - 1].foreground = [](const SameAsListRow& r) { return ColourOf(r.row.orbColour); };
    // Rows without the bold flag return an empty QVariant and keep the list's own font.
    columns[picturetools::SaOrb - 1].font = [](const SameAsListRow& r) {
        if (!r.row.orbBold) return QVariant();
        QFont f(shell::kGlyphFontFamily, 9);
        f.setBold(true);
        return QVariant(f);
    };
    return columns;
}

// The list's values: no class, orb or ring controls of its own, header clicks that
// toggle the order and sort by a hidden column, the aspect lines hidden on mouse-up.
PictureListProfile Profile() {
    PictureListProfile p;
    for (int column = 1; column <= picturetools::kSameAsColumns; ++column) {
        // A result of 0 means that the header does not sort. Otherwise both numbers move down by
        // one: if column 4 sorts by column 7, the entry is [3] = 6.
        if (const int sorts = picturetools::SameAsSortColumnOf(column)) p.headerSortColumns[column - 1] = sorts - 1;
        if (kLooks[column - 1].width == 0) p.hiddenColumns.push_back(column - 1);
    }
    p.sortKey = 0;   // the empty item text: loop order until a header is clicked
    p.hidesAspectLines = true;
    // The list has no class, orb or ring controls and no row drag; the window reads and
    // marks its rows itself.
    p.listName = QStringLiteral("lvwAspect");
    p.listControls = false;
    p.ownRowClick = true;
    p.rowDrags = false;
    return p;
}

// Reads a whole number from a text box, with spaces around it allowed. " 12 " gives 12; an empty
// text or "12a" gives the fallback.
int NumberOr(const QString& text, int fallback) {
    bool ok = false;
    const int v = engine::AsciiDigits(text.trimmed()).toInt(&ok);
    return ok ? v : fallback;
}

}  // namespace

// Builds all the controls, the list included, but runs no scan. Load sets the starting state
// afterwards.
frmSameAs::frmSameAs(const shellui::ToolContext& context)
    : shellui::ToolWindow(context, shellui::Standing::AboveMain, shellui::kWholeTitleBar) {
    setWindowTitle(QStringLiteral(" Reciprocal , SameAs Pictures"));
    setFixedSize(shellui::TwipsToPixels(kClientWidth), shellui::TwipsToPixels(kClientHeight));

    Toolbar2 = new QToolBar(this);
    Toolbar2->setObjectName(QStringLiteral("Toolbar2"));
    Toolbar2->setIconSize(QSize(14, 14));
    PlaceInTwips(Toolbar2, 30, 45, 1725, 330);
    struct Button {
        const char* key;
        const char* face;
        const char16_t* tip;
        bool checkable;
    };
    // Entry 0 is empty so that the index is the button number the handler gets.
    static const Button buttons[6] = {
        {},
        {"0", "R", u"T=R Reciprocal", true},
        {"2", "V", u"T=V Reciprocal", true},
        {"1", "S", u"SameAs Pictures", true},
        {"4", "F", u"Refresh", false},
        {"", "D", u"พิจารณาดาวทำงานในโค้งด้วย", true},
    };
    // Only the three modes exclude one another; button 4 is a plain command and 5 switches on and
    // off by itself.
    auto* modes = new QActionGroup(Toolbar2);
    modes->setExclusive(true);
    for (int b = 1; b <= 5; ++b) {
        QAction* a = Toolbar2->addAction(shellui::TextIcon(QString::fromLatin1(buttons[b].face), 14, 0.5, 2, 10),
                                         QString::fromUtf16(buttons[b].tip));
        a->setObjectName(Indexed("Toolbar2", b));
        a->setData(QString::fromLatin1(buttons[b].key));
        a->setCheckable(buttons[b].checkable);
        if (b <= 3) modes->addAction(a);
        Toolbar2Buttons[size_t(b)] = a;
        // Uses triggered, which setChecked does not emit, so checkModeButtons and Load can set the
        // buttons without starting a scan.
        connect(a, &QAction::triggered, this, [this, b] { Toolbar2_ButtonClick(b); });
    }
    Toolbar2Buttons[3]->setChecked(true);
    // Five buttons in 1725 twips: without a handle, margins or gaps none goes behind
    // the overflow arrow.
    shellui::PackToolbar(Toolbar2, 3);

    CheckSingle = new QCheckBox(this);
    CheckSingle->setObjectName(QStringLiteral("CheckSingle"));
    CheckSingle->setToolTip(QStringLiteral("เฉพาะปัจจัยเดี่ยว"));
    PlaceInTwips(CheckSingle, 1770, 15, 240, 195);
    CheckOrb60 = new QCheckBox(this);
    CheckOrb60->setObjectName(QStringLiteral("CheckOrb60"));
    CheckOrb60->setToolTip(QStringLiteral("ระยะวังกะไม่เกิน 1 องศา"));
    PlaceInTwips(CheckOrb60, 1770, 210, 240, 195);
    connect(CheckSingle, &QCheckBox::clicked, this, [this] { CheckSingle_Click(); });
    connect(CheckOrb60, &QCheckBox::clicked, this, [this] { CheckOrb60_Click(); });

    lblType = new QLabel(this);
    lblType->setObjectName(QStringLiteral("lblType"));
    PlaceInTwips(lblType, 2025, 105, 750, 240);
    // A QLabel has no click signal, so the clicks and drags of both labels are made in
    // eventFilter.
    lblType->installEventFilter(this);
    lblCount = new QLabel(QStringLiteral("0"), this);
    lblCount->setObjectName(QStringLiteral("lblCount"));
    lblCount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    PlaceInTwips(lblCount, 2670, 90, 390, 240);
    lblCount->installEventFilter(this);
    cmdMidpoint = new QToolButton(this);
    cmdMidpoint->setObjectName(QStringLiteral("cmdMidpoint"));
    cmdMidpoint->setToolTip(QStringLiteral("A/Bt =A/Br//A/Bv"));
    PlaceInTwips(cmdMidpoint, 3090, 105, 225, 225);
    connect(cmdMidpoint, &QToolButton::clicked, this, [this] { cmdMidpoint_Click(); });

    // The shared picture list stands for lvwAspect.
    // The registry makes the window on its context, which the constructor has.
    list = new PictureList(context, Profile(), this);
    lvwAspect = list->revAzideve;
    // The exchange hands the rows over once and leaves next_ empty. A rebuild without newly filled
    // rows therefore empties the list, which SetupSameAsColumns uses on purpose.
    model_ = list->bind<SameAsListRow>(
        Columns(), [this](const PictureListRequest&) { return std::exchange(next_, {}); },
        [](const SameAsListRow& r) {
            picturetools::ListedPicture p;
            p.a = r.row.i;
            p.b = r.row.j;
            p.c = r.row.k;
            p.ring = r.row.ring;
            return p;
        });
    connect(list, &PictureList::rowClicked, this, &frmSameAs::lvwAspect_ItemClick);
    for (int c = 0; c < picturetools::kSameAsColumns; ++c)
        if (kLooks[c].width > 0) lvwAspect->setColumnWidth(c, shellui::TwipsToPixels(kLooks[c].width));
    list->Pick = [this](int row) { lvwAspect_DblClick(row); };

    txtResult = new QPlainTextEdit(this);
    txtResult->setObjectName(QStringLiteral("txtResult"));
    txtResult->setFont(QFont(QStringLiteral("Tahoma"), 8));
    txtResult->setReadOnly(true);
    txtResult->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    PlaceInTwips(txtResult, 30, 5955, 3315, 2265);

    // Never shown: they carry the texts of the last row read from lvwAspect_ItemClick to
    // lvwAspect_DblClick.
    for (int i = 0; i < 5; ++i) {
        txtStar[size_t(i)] = new QLineEdit(this);
        txtStar[size_t(i)]->setObjectName(Indexed("txtStar", i));
        txtStar[size_t(i)]->hide();
    }
    // Comes after txtResult is made, because a widget created later would lie above the list and
    // the tall list could not cover it.
    setListHeight(kListShort);
    SetupSameAsColumns();
    fitTypeAndCount();
}

// Resets the mode, the filter and the columns. No scan runs here, so the list stays empty until a
// button or check box is used.
void frmSameAs::Load() {
    shellui::PlaceBesideMain(this, context());
    QFont f = txtResult->font();
    // A point size must be above zero, so an option of 0 becomes 1.
    f.setPointSize(std::max(1, context().session.options().FontSize));
    txtResult->setFont(f);
    // A pick of a former window is not this one's.
    context().picks.Clear(picturetools::SameAsPick::kEntry);
    directedFilter_ = false;
    Toolbar2Buttons[5]->setChecked(false);
    mode_ = picturetools::SameAsPictures;
    checkModeButtons();
    SetupSameAsColumns();
}

// Withdraws a posted pick, so that it does not outlive the window it came from.
void frmSameAs::QueryUnload() {
    context().picks.Clear(picturetools::SameAsPick::kEntry);
}

// Keeps the height in listTwips_, from which lblType_DblClick tells which way to switch. The raise
// lets the tall list cover txtResult.
void frmSameAs::setListHeight(int twips) {
    listTwips_ = twips;
    PlaceInTwips(list, 30, kListTop, 3315, twips);
    list->raise();
}

// Must run again whenever the text of lblType or lblCount changes, as both places are worked out
// from the texts.
void frmSameAs::fitTypeAndCount() {
    // The count keeps its digits, right-aligned before cmdMidpoint; the kind's name
    // takes the rest of the row from its place, in a smaller type where it would not
    // fit ("Reciprocal" is wider than the row leaves it on a common desktop font).
    const int right = shellui::TwipsToPixels(kCountRight);
    const int countWidth = lblCount->fontMetrics().horizontalAdvance(lblCount->text()) + 2;
    lblCount->setGeometry(right - countWidth, lblCount->y(), countWidth, lblCount->height());
    const int room = std::max(0, lblCount->x() - kLabelGap - lblType->x());
    // Starts from the window's font each time, so a short name gets its full size back after a
    // long one.
    QFont f = font();
    // Goes down in half points: 9, 8.5 and so on to 6.5 and 6, where 6 is no longer above 6.25. A
    // font set in pixels reports a point size of -1 and is left as it is.
    while (f.pointSizeF() > kLeastTypePoints + 0.25 && QFontMetrics(f).horizontalAdvance(lblType->text()) > room)
        f.setPointSizeF(f.pointSizeF() - 0.5);
    lblType->setFont(f);
    lblType->resize(room, lblType->height());
}

// Makes the buttons follow mode_, not the other way round. Checking one unchecks the other two
// through the action group.
void frmSameAs::checkModeButtons() {
    const int button = mode_ == picturetools::SameAsReciprocalRadix ? 1
                       : mode_ == picturetools::SameAsReciprocalDirected ? 2
                                                                         : 3;
    Toolbar2Buttons[size_t(button)]->setChecked(true);
}

// Puts back the standard headers, two of which showListing may have replaced, and empties the list
// by a rebuild with no rows waiting.
void frmSameAs::SetupSameAsColumns() {
    const std::array<QString, picturetools::kSameAsColumns> headers = picturetools::SameAsColumnHeaders();
    for (int c = 0; c < picturetools::kSameAsColumns; ++c) model_->setHeaderText(c, headers[size_t(c)]);
    next_.clear();
    list->rebuild();
}

// Collects the settings afresh at each call, so a scan sees the check boxes and the wheel as they
// are now.
picturetools::SameAsRequest frmSameAs::request() const {
    picturetools::SameAsRequest q;
    q.mode = mode_;
    q.single = CheckSingle->isChecked();
    q.orb60 = CheckOrb60->isChecked();
    q.directedFilter = directedFilter_;
    q.module2230 = context().readout.Boxes().layerOrb2230;
    // Notes for the factors 0..22 whether their glyph is shown in each of the three rings.
    for (int f = 0; f < 23; ++f) {
        q.glyphs.imgStarR[size_t(f)] = context().readout.GlyphShown(wheel::SetR, f);
        q.glyphs.imgStarT[size_t(f)] = context().readout.GlyphShown(wheel::SetT, f);
        q.glyphs.imgStarV[size_t(f)] = context().readout.GlyphShown(wheel::SetV, f);
    }
    return q;
}

// Takes the listing by value so that its rows can be moved out. A header or type text the scan did
// not set leaves the former one standing.
void frmSameAs::showListing(picturetools::SameAsListing listing) {
    if (listing.header2) model_->setHeaderText(picturetools::SaFactor - 1, *listing.header2);
    if (listing.header4) model_->setHeaderText(picturetools::SaPicture - 1, *listing.header4);
    if (listing.typeText) lblType->setText(*listing.typeText);
    next_.clear();
    next_.reserve(listing.rows.size());
    for (SameAsRow& r : listing.rows) next_.push_back({std::move(r), false});
    // This empties next_ into the model, so the count below must be read from the model, and only
    // after this line.
    list->rebuild();
    lblCount->setText(QString::number(model_->rowCount()));
    fitTypeAndCount();
}

void frmSameAs::RunCurrentMode() {
    midpointTest_ = false;
    // A copy: the scan may leave table cells reduced.
    engine::ChartState chart = context().session.state();
    showListing(picturetools::RunSameAsMode(chart, request()));
}

// Qt has already switched the clicked button when this runs. That is why the early return must set
// the buttons back, and why button 5 can simply be read.
void frmSameAs::Toolbar2_ButtonClick(int button) {
    if (button < 1 || button > 5) return;
    const engine::ChartView& view = context().session.view();
    if (view.DTPicker[0] == view.DTPicker[1]) {
        // The transit is the birth: nothing to compare. The buttons keep showing
        // the mode and the filter in force.
        checkModeButtons();
        Toolbar2Buttons[5]->setChecked(directedFilter_);
        return;
    }
    switch (button) {
    case 1: mode_ = picturetools::SameAsReciprocalRadix; break;
    case 2: mode_ = picturetools::SameAsReciprocalDirected; break;
    case 3: mode_ = picturetools::SameAsPictures; break;
    case 5: directedFilter_ = Toolbar2Buttons[5]->isChecked(); break;
    // Button 4 lands here: the mode and filter stay, and the scan below is the refresh.
    default: break;
    }
    checkModeButtons();
    RunCurrentMode();
}

void frmSameAs::CheckSingle_Click() { RunCurrentMode(); }

void frmSameAs::CheckOrb60_Click() { RunCurrentMode(); }

// Leaves mode_ as it is, so Refresh or a check box afterwards goes back to the scan of the chosen
// mode.
void frmSameAs::cmdMidpoint_Click() {
    midpointTest_ = true;
    engine::ChartState chart = context().session.state();
    showListing(picturetools::ScanSameAsMidpoint(chart, request()));
}

// Switches between the short list with the result box below it and the tall list that covers the
// box.
void frmSameAs::lblType_DblClick() { setListHeight(listTwips_ == kListShort ? kListTall : kListShort); }

// The test for the report pane comes before the wait cursor is set: each override needs its
// restore, and a return in between would leave the cursor waiting.
void frmSameAs::lblCount_Click() {
    if (!context().report.Available()) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const listings::Document doc =
        picturetools::SameAsTextReport(context().session.state(), ListedRows(), Toolbar2Buttons[3]->isChecked(), directedFilter_,
                                       picturetools::StoreSameAsLookups());
    // The new report replaces what the pane held; it was built in full before the pane is emptied.
    context().report.Clear();
    listingsui::AppendToReport(context().report, doc);
    QApplication::restoreOverrideCursor();
}

// Reads one row into the hidden boxes, the marks and the result text. The row number is checked
// first, since r refers straight into the model's rows.
void frmSameAs::lvwAspect_ItemClick(int row) {
    if (row < 0 || row >= int(model_->rows().size())) return;
    const SameAsRow& r = model_->rows()[size_t(row)].row;
    engine::ChartState chart = context().session.state();
    const std::optional<picturetools::SameAsClick> click =
        picturetools::ClickSameAsRow(chart, r, directedFilter_, request().glyphs, picturetools::StoreSameAsLookups());
    // With no reading for the row, the former texts and marks stay as they are.
    if (!click) return;
    for (size_t i = 0; i < txtStar.size(); ++i) txtStar[i]->setText(click->txtStar[i]);
    txtResult->clear();
    // Rows of the midpoint test bring text only; the marks already on the wheel are not touched.
    if (!r.midpointTest()) {
        context().marks.HideMarkers();
        context().marks.HideAspectMarks();
        using M = picturetools::SameAsMark;
        for (const M& m : click->marks) {
            switch (m.kind) {
            case M::Glyph: context().marks.HighlightGlyph(m.factor, m.ring, m.index, false); break;
            case M::HideCircle: break;   // hidden with the others above
            case M::PictureLine: context().marks.DrawPictureLineOnRing(m.index, m.from, m.to, m.ring); break;
            case M::AspectLine: context().marks.DrawAspectLine(m.index, m.from, m.to, m.ring, m.aspect); break;
            case M::PicturePoint: context().marks.MarkPicturePointOnRing(m.from, m.index, m.ring); break;
            }
        }
    }
    txtResult->setPlainText(shellui::ForResultBox(click->text));
}

void frmSameAs::lvwAspect_MouseUp() { list->revAzideve_MouseUp(); }

// Ignores the row number and works from the txtStar texts of the last row read. Texts "3", "7" and
// "" give A = 3, B = 7 and Third = 0; an unreadable A or B becomes -1.
void frmSameAs::lvwAspect_DblClick(int) {
    if (model_->rows().empty()) return;
    picturetools::SameAsPick pick;
    pick.A = NumberOr(txtStar[0]->text(), -1);
    pick.B = NumberOr(txtStar[1]->text(), -1);
    pick.Third = NumberOr(txtStar[2]->text(), 0);
    // Looks at box 4, the fifth one; box 3 has no part in the pick.
    pick.FourthEmpty = txtStar[4]->text().trimmed().isEmpty();
    context().picks.Post(pick);
}

void frmSameAs::lvwAspect_ColumnClick(int column) { list->HeaderClick(column); }

// Copies the rows in the model's order and without their ticks, for the text report.
std::vector<SameAsRow> frmSameAs::ListedRows() const {
    std::vector<SameAsRow> out;
    out.reserve(model_->rows().size());
    for (const SameAsListRow& r : model_->rows()) out.push_back(r.row);
    return out;
}

// Any label other than these two gets the bare reference. For these two the rows go along with all
// their cells, those of hidden columns included.
shellui::ControlRef frmSameAs::LabelDragPayload(const QString& label) const {
    shellui::ControlRef ref = shellui::SourceRef(this, label);
    if (label != QLatin1String("lblType") && label != QLatin1String("lblCount")) return ref;
    std::vector<std::vector<QString>> rows;
    rows.reserve(model_->rows().size());
    for (const SameAsListRow& r : model_->rows()) rows.emplace_back(r.row.cells.begin(), r.row.cells.end());
    shell::SetRowCells(ref, rows);
    return ref;
}

// The drag is made with new and not deleted here because Qt disposes of it. exec returns only when
// the drag has ended.
void frmSameAs::startLabelDrag(QLabel* label) {
    auto* drag = new QDrag(label);
    drag->setMimeData(shellui::MakeControlDrag(LabelDragPayload(label->objectName())));
    drag->exec(Qt::CopyAction);
}

// Turns raw mouse events on the two labels into click, double click and drag. labelPressed_ holds
// the label whose press is still open; handled events return true and go no further.
bool frmSameAs::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lblType || watched == lblCount) {
        auto* label = static_cast<QLabel*>(watched);
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            const auto* e = static_cast<QMouseEvent*>(event);
            if (e->button() == Qt::LeftButton) {
                labelPressed_ = label;
                labelPressAt_ = e->position().toPoint();
            }
            return true;
        }
        case QEvent::MouseMove: {
            const auto* e = static_cast<QMouseEvent*>(event);
            // The distance is the sum of both directions: with a start distance of 10, a move of 6
            // across and 5 down starts the drag.
            if (labelPressed_ == label && (e->buttons() & Qt::LeftButton) &&
                (e->position().toPoint() - labelPressAt_).manhattanLength() >= QApplication::startDragDistance()) {
                // Cleared before the drag starts, because exec runs its own event loop and a
                // release arriving later must not count as a click.
                labelPressed_ = nullptr;   // a drag, not a click
                startLabelDrag(label);
            }
            return true;
        }
        case QEvent::MouseButtonRelease: {
            // Counts as a click only if the press was on this label and has not become a drag.
            const bool clicked = labelPressed_ == label;
            labelPressed_ = nullptr;
            if (clicked && label == lblCount) lblCount_Click();
            return true;
        }
        case QEvent::MouseButtonDblClick:
            // A double click arrives as press, release, double click, release. The first release
            // has already run lblCount_Click; clearing this keeps the second from running it
            // again.
            labelPressed_ = nullptr;
            if (label == lblType) lblType_DblClick();
            return true;
        default: break;
        }
    }
    return shellui::ToolWindow::eventFilter(watched, event);
}

// One instance, registered to hide when the main window is minimised, where frmCloseCircuit is
// registered to stay.
void RegisterSameAsWindow(shellui::ToolWindowRegistry& registry) {
    registry.Register({shell::windows::frmSameAs, 1, shellui::OnMinimise::Hide, [](const shellui::ToolContext& context) { return new frmSameAs(context); }});
}

}  // namespace picturetoolsui
