/*
 * Puts a filtered copy of the main window's hit list into a narrow window and sends a clicked row
 * back out as marks and a reading. The constructor builds only the top row of controls; Load makes
 * the list, binds its row source, lays the strip of boxes over the header and fills it. Each fill
 * goes through FillLists and the bound source, which stores the point in point_ together with the
 * rows. Clicks and the Copy button read those rows against point_, with the wheel's rotation taken
 * at that moment.
 */
#include "picturetools/ui/frmclosecircuit.h"

#include "engine/nametables.h"
#include "listings/ui/listingcommands.h"
#include "listings/ui/panerender.h"
#include "picturetools/ui/picturelist.h"
#include "search/ui/hitlistpanel.h"
#include "shell/ui/divadudozu.h"
#include "shell/ui/fonts.h"
#include "shell/ui/modmain.h"
#include "shell/ui/wheelroles.h"
#include "shell/ui/textfit.h"
#include "shell/ui/windowhelpers.h"
#include "shell/windownames.h"
#include "wheel/ui/chartpicture.h"
#include "wheel/ui/formulabar.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>
#include <QTextEdit>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>

namespace picturetoolsui {

using picturetools::CircuitColumn;
using picturetools::CircuitRow;

namespace {

constexpr int kDesignWidth = 3300;    // twips
constexpr int kDesignHeight = 7200;
constexpr int kLeftOfMain = 2000;     // the window stands this far left of the main window
constexpr int kBelowMainTop = 800;
// Used only when the place left of the main window would fall off the left edge (see Load).
constexpr int kLeftAtLeast = 100;

int px(int twips) { return shellui::TwipsToPixels(twips); }

// Codes 1 and 2 are right and centre; 0 and anything unknown fall to left, so a new code in the
// column table needs a case here.
Qt::Alignment AlignmentOf(int align) {
    switch (align) {
    case 1: return Qt::AlignRight | Qt::AlignVCenter;
    case 2: return Qt::AlignCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

// Column c of the list shows cell c of the row, so the column table and CircuitRow::cells must
// keep the same order.
shellui::RowColumns<CircuitRow> CircuitColumns() {
    const auto& described = picturetools::CircuitListColumns();
    shellui::RowColumns<CircuitRow> columns(described.size());
    const QFont glyphFont(shell::kGlyphFontFamily, 9);
    for (size_t c = 0; c < described.size(); ++c) {
        columns[c].header = described[c].header;
        columns[c].align = int(AlignmentOf(described[c].align));
        // Captures c by value: the function is called long after this loop has ended.
        columns[c].text = [c](const CircuitRow& r) { return r.cells[c]; };
        // The header stands under the strip of sort boxes, which are as high as the
        // list's symbol font: the header keeps that font's height. A word ("Orb") is
        // in the program's letters: the symbol font's strokes would spell it.
        columns[c].headerFont = shellui::HeaderIsWord(columns[c].header) ? shellui::RowTableModelBase::PlainHeaderFont()
                                                                        : QVariant(glyphFont);
    }
    columns[picturetools::CcItem].checkBox = true;
    return columns;
}

// The list's own values: no orb, class or ring of its own (the rows keep the main
// list's), the main list's order kept, the drag of the main picture list.
PictureListProfile CircuitProfile() {
    PictureListProfile p;
    p.sortKey = -1;
    // These columns are hidden, not dropped. Their cells are still copied from the hit list and go
    // with the row into the filter, the reading and the report.
    for (int c = picturetools::CcSort1; c < picturetools::kCircuitColumns; ++c) p.hiddenColumns.push_back(c);
    p.dragKind = -1;
    p.dragKindPlusRing = false;
    p.dragSource = 1;
    p.listControls = false;
    p.ownRowClick = true;   // the reading writes SelectedPicture 0..6 and marks (ShowReading)
    return p;
}

// The header boxes over the header row, left to right, and the column each lies over
// (two boxes share a column in halves).
struct StripBox {
    // The index into zavIzidado, not the position in the strip.
    int box;
    int column;
    int half;   // -1 the whole column, 0 its left half, 1 its right half
};
// Boxes 3 and 9 share one column, as do 2 and 4. Boxes missing from this table stay hidden but
// still receive the main window's text at each fill.
constexpr StripBox kStripBoxes[] = {
    {3, picturetools::CcGlyph, 0}, {9, picturetools::CcGlyph, 1}, {0, picturetools::CcPicture, -1},
    {1, picturetools::CcPosition, -1}, {2, picturetools::CcOrb, 0}, {4, picturetools::CcOrb, 1},
};

}  // namespace

// The list is not made here, so list and model are null until Load has run; the methods that may
// be called earlier test for that.
frmCloseCircuit::frmCloseCircuit(const shellui::ToolContext& context)
    : shellui::ToolWindow(context, shellui::Standing::AboveMain, shellui::kWholeTitleBar) {
    setWindowTitle(QString::fromUtf8(" กรองเฉพาะสมการที่มีปัจจัยซ้ำกัน"));
    // Load places the window with this size and then locks this width.
    resize(px(kDesignWidth), px(kDesignHeight));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* top = new QHBoxLayout;
    Toolbar1 = new QToolBar(this);
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1->setIconSize(QSize(16, 16));
    // Entry 0 is empty so that the button numbers 1 and 2 index the arrays directly.
    const char* const tips[3] = {nullptr, "Refresh", "Copy สมการ"};
    const char* const faces[3] = {nullptr, "R", "C"};
    for (int i = 1; i <= 2; ++i) {
        QAction* a = Toolbar1->addAction(shellui::TextIcon(QString::fromLatin1(faces[i]), 16, 1, 3, 11), QString());
        a->setObjectName(shellui::Indexed("Toolbar1", i));
        a->setToolTip(QString::fromUtf8(tips[i]));
        connect(a, &QAction::triggered, this, [this, i] { Toolbar1_ButtonClick(i); });
        Toolbar1Buttons[size_t(i)] = a;
    }
    top->addWidget(Toolbar1);
    CheckStar = new QCheckBox(QString::fromUtf8("แสดงจุดเจ้าชะตาทั้งหมด"), this);
    CheckStar->setObjectName(QStringLiteral("CheckStar"));
    // Uses clicked, which a setChecked from code does not emit, so only the user's own click fills
    // the list again.
    connect(CheckStar, &QCheckBox::clicked, this, [this] { CheckStar_Click(); });
    top->addWidget(CheckStar, 1);
    column->addLayout(top);
}

// The order of steps matters: the strip is a child of the list's header, and the row source writes
// into the strip's boxes. So the list comes first, then the strip, and the fill last.
void frmCloseCircuit::Load() {
    // The window stands left of the main window and a little below its top.
    const QRect frame = context().anchor->frameGeometry();
    // At 96 dpi 2000 twips are about 133 pixels: a main window at x = 100 would put this one at
    // -33, and it takes kLeftAtLeast instead.
    int left = frame.left() - px(kLeftOfMain);
    if (left < 0) left = px(kLeftAtLeast);
    shellui::PlaceWindow(this, QRect(QPoint(left, frame.top() + px(kBelowMainTop)), size()));

    list = new PictureList(context(), CircuitProfile(), this);
    // The first function supplies the rows at each rebuild. The second returns an empty
    // ListedPicture, so the shared list learns no picture from a row; ShowReading does that work.
    model = list->bind<CircuitRow>(
        CircuitColumns(),
        [this](const PictureListRequest&) {
            std::vector<CircuitRow> copied;
            shellui::HitListAccess& hits = context().hits;
            // The point as the main window listed it, copied with the rows.
            const std::array<QString, 14> boxes = hits.HeaderBoxes();
            // The main window hands over 14 texts, but the loop stops at this window's own boxes,
            // so the last ones are not kept.
            for (int i = 0; i < int(zavIzidado.size()); ++i) {
                point_.header[size_t(i)] = boxes[size_t(i)];
                zavIzidado[size_t(i)]->setText(boxes[size_t(i)]);
                zavIzidado[size_t(i)]->setToolTip(hits.HeaderBoxTip(i));
                zavIzidado[size_t(i)]->setFont(hits.HeaderBoxFont(i));
            }
            const std::array<int16_t, 3> selected = hits.SelectedFactors();
            for (int i = 0; i < 3; ++i) point_.selectedFactors[size_t(i)] = selected[size_t(i)];
            point_.pictureListRing = hits.PictureRing();
            std::vector<search::HitRow> listed;
            hits.Rows(listed);
            copied.reserve(listed.size());
            for (const search::HitRow& hit : listed) {
                CircuitRow row;
                // Starts at 1: cell 0 is left as a new CircuitRow has it and is not taken from the
                // hit list.
                for (int c = 1; c < picturetools::kCircuitColumns; ++c) row.cells[size_t(c)] = hit.cells[size_t(c)];
                copied.push_back(std::move(row));
            }
            // CheckStar is read here, at the fill, which is why its click handler needs nothing
            // but a new fill.
            return picturetools::FillCloseCircuit(
                copied, {hits.RelationListShown(), CheckStar->isChecked(), point_.selectedFactors});
        },
        [](const CircuitRow&) { return ListedPicture{}; });
    connect(list, &PictureList::rowClicked, this, &frmCloseCircuit::ShowReading);
    QHeaderView* header = list->revAzideve->header();
    // The boxes cover the header, and the rows keep the main list's order, so a header click must
    // not sort.
    header->setSectionsClickable(false);
    header->setStretchLastSection(false);
    layout()->addWidget(list);
    buildHeaderStrip();
    // Widths come first, because the strip is laid out from the section sizes.
    connect(list, &PictureList::rebuilt, this, [this] {
        setColumnWidths();
        placeHeaderStrip();
    });
    connect(header, &QHeaderView::sectionResized, this, [this] { placeHeaderStrip(); });
    connect(header, &QHeaderView::geometriesChanged, this, [this] { placeHeaderStrip(); });
    // Mouse releases arrive at the viewport and focus changes at the view itself, so the filter is
    // needed on both.
    list->revAzideve->viewport()->installEventFilter(this);
    list->revAzideve->installEventFilter(this);
    // Only the width is locked; the height can still be changed.
    FixedWidth = width();
    setFixedWidth(FixedWidth);
    FillLists();
}

// Runs once the list exists. The strip is a child of the header, so it is shown, hidden and
// deleted with it.
void frmCloseCircuit::buildHeaderStrip() {
    QHeaderView* header = list->revAzideve->header();
    headerStrip_ = new QWidget(header);
    Text1 = new QLineEdit(headerStrip_);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setReadOnly(true);
    Text1->setFrame(false);
    Text1->setToolTip(QString::fromUtf8("คลิ๊กเพื่อเรียงลำดับ"));
    for (int i = 0; i < int(zavIzidado.size()); ++i) {
        auto* box = new QLineEdit(headerStrip_);
        box->setObjectName(shellui::Indexed("zavIzidado", i));
        box->setReadOnly(true);
        box->setContextMenuPolicy(Qt::NoContextMenu);   // a sort box, not a text to copy
        box->setFrame(false);
        box->hide();
        zavIzidado[size_t(i)] = box;
    }
    // Stand-by texts until the first fill writes the main window's texts over them.
    zavIzidado[0]->setText(QStringLiteral("T"));
    zavIzidado[1]->setText(QStringLiteral("359.59"));
    for (const StripBox& s : kStripBoxes) zavIzidado[size_t(s.box)]->show();
    checkListRezevoz = new QCheckBox(headerStrip_);
    checkListRezevoz->setObjectName(QStringLiteral("checkListRezevoz"));
    checkListRezevoz->setToolTip(QString::fromUtf8("ติ๊กเครื่องหมายถูกทุกรายการ"));
    // Refresh unticks this box from code; with clicked that does not run the handler.
    connect(checkListRezevoz, &QCheckBox::clicked, this, [this] { checkListRezevoz_Click(); });
    placeHeaderStrip();
}

// Lays the strip over the header again after each change of its columns or geometry. It first
// widens columns that are too narrow for their boxes, then places the boxes on the resulting
// sizes.
void frmCloseCircuit::placeHeaderStrip() {
    if (!list || !headerStrip_) return;
    QHeaderView* header = list->revAzideve->header();
    headerStrip_->setGeometry(header->rect());
    Text1->setGeometry(headerStrip_->rect());
    const int h = std::max(header->height() - 2, 4);
    // Each box's text whole: a column is at least as wide as its boxes need.
    for (const StripBox& s : kStripBoxes) {
        QLineEdit* box = zavIzidado[size_t(s.box)];
        // A box in half a column needs the column twice as wide. A text 40 pixels wide asks for
        // (40 + 2) * 2 = 84; its half is then 42, and less the 2 pixels of margin the box gets its
        // 40.
        const int need = (shellui::TextBoxWidth(box, box->text()) + 2) * (s.half < 0 ? 1 : 2);
        // This emits sectionResized, which enters this method again. The nested call finds the
        // column wide enough, so the recursion ends; a test other than "smaller than needed" could
        // make it endless.
        if (header->sectionSize(s.column) < need) header->resizeSection(s.column, need);
    }
    // The right half takes the odd pixel: a column of 85 splits into 42 and 43, without a gap.
    // Positions are those in the viewport, so the boxes follow a sideways scroll.
    auto span = [&](int column, int half) {
        const int x = header->sectionViewportPosition(column);
        const int w = header->sectionSize(column);
        if (half < 0) return std::pair{x, w};
        return half == 0 ? std::pair{x, w / 2} : std::pair{x + w / 2, w - w / 2};
    };
    for (const StripBox& s : kStripBoxes) {
        const auto [x, w] = span(s.column, s.half);
        zavIzidado[size_t(s.box)]->setGeometry(x + 1, 1, std::max(w - 2, 4), h);
        // Keeps the box above Text1, which fills the whole strip as its background.
        zavIzidado[size_t(s.box)]->raise();
    }
    const auto [x, w] = span(picturetools::CcItem, -1);
    checkListRezevoz->setGeometry(x + 1, 1, std::max(w - 2, 12), h);
    checkListRezevoz->raise();
}

// Runs after each rebuild, so a width the user has dragged lasts only until the next fill.
void frmCloseCircuit::setColumnWidths() {
    QHeaderView* header = list->revAzideve->header();
    const auto& described = picturetools::CircuitListColumns();
    // A column without a design width is not touched here.
    for (int c = 0; c < int(described.size()); ++c)
        if (described[size_t(c)].widthTwips > 0) header->resizeSection(c, px(described[size_t(c)].widthTwips));
    // No narrower than the headers and the rows need.
    shellui::FitListColumns(list->revAzideve);
}

// Before Load there is no model; the static empty vector gives callers a reference that stays
// valid.
const std::vector<CircuitRow>& frmCloseCircuit::Rows() const {
    static const std::vector<CircuitRow> none;
    return model ? model->rows() : none;
}

// The rebuild calls the source bound in Load, so the rows and point_ are renewed together and
// belong to the same moment.
void frmCloseCircuit::FillLists() {
    if (list) list->rebuild();
}

void frmCloseCircuit::CheckStar_Click() { FillLists(); }

// Sets the tick of each listed row to the header box's state, also over ticks set one by one.
void frmCloseCircuit::checkListRezevoz_Click() {
    if (model) model->setAllChecked(checkListRezevoz->isChecked());
}

// Refresh also unticks the header box, because the new rows are fresh copies, and ends a drag that
// is still marked active.
void frmCloseCircuit::Toolbar1_ButtonClick(int button) {
    if (button == 1) {
        checkListRezevoz->setChecked(false);
        FillLists();
        if (list) list->PictureDragActive = 0;
        return;
    }
    const picturetools::CircuitReport report = picturetools::CircuitCopyReport(
        Rows(), readingContext(), context().session.state(), engine::Names(), picturetools::StoreCircuitLookups());
    listingsui::AppendToReport(context().report, report.document);
    // Only this button leaves its text on the clipboard: the last body.
    QApplication::clipboard()->setText(report.clipboard);
}

// The point is that of the last fill, but the rotation is read now, since the wheel may have been
// turned in between. Works on a copy, so point_ is unchanged.
picturetools::CircuitContext frmCloseCircuit::readingContext() const {
    picturetools::CircuitContext reading = point_;
    reading.wheelRotation = context().readout.WheelRotation();
    return reading;
}

// Hands the row to the shared list only; ShowReading hangs on that list's rowClicked signal and is
// not called from here.
void frmCloseCircuit::revAzideve_ItemClick(int row) {
    if (!list) return;
    list->revAzideve_ItemClick(row);
}

// A row outside the list, such as -1, leaves the marks and the result box as they are.
void frmCloseCircuit::ShowReading(int row) {
    if (!list || row < 0 || row >= int(Rows().size())) return;
    const picturetools::CircuitReading reading = picturetools::ReadCircuitRow(
        Rows()[size_t(row)], readingContext(), context().session.state(), engine::Names(), picturetools::StoreCircuitLookups());
    // Slots 0..6; the family and the longitude of the last sensitive-point row stay.
    picturetools::SelectedPictureCells selected = list->SelectedPicture();
    // Starts from the list's present cells and overwrites only the front ones; an array built anew
    // would lose the rest.
    std::copy(reading.selectedPicture.begin(), reading.selectedPicture.end(), selected.begin());
    list->SetSelectedPicture(selected);
    using M = picturetools::CircuitMark;
    // Carried out in the order the reading lists them, since HideAll can stand among the marks to
    // be drawn.
    for (const M& m : reading.marks) {
        switch (m.kind) {
        case M::HideAll: context().marks.HideMarkers(); break;
        case M::Line: context().marks.DrawPictureLine(m.index, m.a, m.b); break;
        case M::LineOnRing: context().marks.DrawPictureLineOnRing(m.index, m.a, m.b, m.ring); break;
        case M::Glyph: context().marks.HighlightGlyph(m.factor, m.ring, m.index, m.mirror); break;
        case M::Point: context().marks.MarkPicturePoint(m.a, m.index); break;
        }
    }
    context().formulaRow.SetResultText(reading.result);
}

// Unlike ClearDrag this leaves PictureDragSource alone.
void frmCloseCircuit::revAzideve_MouseUp() {
    if (!list) return;
    list->revAzideve_MouseUp();
    list->PictureDragActive = 0;
}

void frmCloseCircuit::ClearDrag() {
    if (!list) return;
    list->PictureDragActive = 0;
    list->PictureDragSource = 0;
}

// The event still goes on to the base class after the drag state is cleared.
bool frmCloseCircuit::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) ClearDrag();
    return shellui::ToolWindow::event(event);
}

// Only looks on: it consumes neither event itself, so the list still handles the release and the
// focus change.
bool frmCloseCircuit::eventFilter(QObject* watched, QEvent* event) {
    if (list && watched == list->revAzideve && event->type() == QEvent::FocusIn) ClearDrag();
    if (list && watched == list->revAzideve->viewport()) {
        // Runs before the list's own handling of the same release.
        if (event->type() == QEvent::MouseButtonRelease) revAzideve_MouseUp();
    }
    return shellui::ToolWindow::eventFilter(watched, event);
}

// The function only constructs the window; the list appears with Load.
void RegisterCloseCircuitWindow(shellui::ToolWindowRegistry& registry) {
    registry.Register(
        {shell::windows::frmCloseCircuit, 1, shellui::OnMinimise::Stay, [](const shellui::ToolContext& context) { return new frmCloseCircuit(context); }});
}

}  // namespace picturetoolsui
