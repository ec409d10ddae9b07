#include "midpoints/ui/frmmidpointzoom.h"

#include "midpoints/zoomtexts.h"
#include "search/ui/hitlistpanel.h"
#include "shell/ui/divadudozu.h"
#include "shell/ui/fonts.h"
#include "shell/ui/modmain.h"
#include "shell/ui/wheelroles.h"
#include "shell/ui/textfit.h"
#include "shell/ui/windowhelpers.h"
#include "shell/windownames.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableView>

#include <algorithm>
#include <array>

namespace midpointsui {

namespace {

constexpr int kTwipsPerPixel = 15;
constexpr int kDesignWidth = 3330;     // twips
constexpr int kDesignHeight = 8130;    // twips
constexpr int kLoadHeight = 8700;      // HeightCorrection = this less the outer height at load
constexpr int kResultHeight = 1485;    // twips

int px(int twips) { return shellui::TwipsToPixels(twips); }

// The header band's boxes from left to right: box, left and width in twips, font
// family, point size, dark red, alignment.
struct BandBox {
    int box, left, width;
    bool symbols;
    double points;
    bool darkRed;
    Qt::Alignment align;
};
constexpr std::array<BandBox, 6> kBand = {{
    {5, 30, 380, true, 14.25, true, Qt::AlignCenter},
    {3, 410, 380, true, 12, true, Qt::AlignCenter},
    {0, 790, 450, true, 14.25, false, Qt::AlignLeft},
    {1, 1240, 750, false, 11.25, false, Qt::AlignRight},
    {2, 1990, 450, true, 14.25, false, Qt::AlignCenter},
    {4, 2440, 600, false, 9.75, false, Qt::AlignRight},
}};

}  // namespace

frmMidpointZoom::frmMidpointZoom(const shellui::ToolContext& context)
    : shellui::ToolWindow(context, shellui::Standing::AboveMain, shellui::kWholeTitleBar) {
    setWindowTitle(QStringLiteral(" Zoom MidPoint"));
    // The main window keeps the keys when it opens the zoom list beside itself.
    setAttribute(Qt::WA_ShowWithoutActivating);
    resize(px(kDesignWidth), px(kDesignHeight));
    buildControls();
}

void frmMidpointZoom::buildControls() {
    QFont small = font();
    small.setPixelSize(11);
    setFont(small);

    // The light blue band over the list's own headers.
    const QString band = QStringLiteral("QLineEdit { background: rgb(192,192,255); border: none; }");
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setReadOnly(true);
    Text1->setStyleSheet(band);
    Text1->setGeometry(px(30), px(30), px(3015), px(315));
    for (const BandBox& b : kBand) {
        auto* box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("zavIzidado(%1)").arg(b.box));
        box->setReadOnly(true);
        box->setStyleSheet(band + (b.darkRed ? QStringLiteral("QLineEdit { color: rgb(128,0,0); }") : QString()));
        QFont f(b.symbols ? shell::kDialGlyphFontFamily : QStringLiteral("Arial"));
        f.setPointSizeF(b.points);
        box->setFont(f);
        box->setAlignment(b.align | Qt::AlignVCenter);
        box->setGeometry(px(b.left), px(30), px(b.width), px(315));
        box->installEventFilter(this);
        zavIzidado[b.box] = box;
    }

    revAzideve = new QTableView(this);
    revAzideve->setObjectName(QStringLiteral("revAzideve"));
    shellui::RowColumns<search::HitRow> columns = searchui::HitRowColumns();
    const auto& specs = midpoints::ZoomListColumns();
    for (int c = 0; c < search::kHitColumns; ++c) columns[size_t(c)].header = specs[size_t(c)].header;
    model_ = new ZoomModel(std::move(columns), revAzideve);
    revAzideve->setModel(model_);
    QFont listFont(shell::kGlyphFontFamily);
    listFont.setPointSizeF(11.25);
    revAzideve->setFont(listFont);
    for (int c = 0; c < search::kHitColumns; ++c) {
        // Column 0 carries the rows' check boxes (ItemCheck explains a row): as wide
        // as the hit list's, so that they can be ticked; the picture column gives up
        // that width, so the value and orb columns stay inside the list.
        const int boxes = search::HitListColumns()[0].widthTwips;
        const int w = c == 0 ? boxes : c == 2 ? specs[size_t(c)].widthTwips - boxes : specs[size_t(c)].widthTwips;
        model_->setColumnShown(c, w != 0);
        if (w == 0) revAzideve->setColumnHidden(c, true);
        else revAzideve->setColumnWidth(c, px(w));
    }
    revAzideve->verticalHeader()->hide();
    revAzideve->verticalHeader()->setDefaultSectionSize(18);
    revAzideve->horizontalHeader()->setStretchLastSection(false);
    // Its columns follow their texts and stay whole beside the scroll bar that a low
    // window gives the list.
    shellui::HoldListColumnsInSight(revAzideve);
    revAzideve->setSelectionBehavior(QAbstractItemView::SelectRows);
    revAzideve->setSelectionMode(QAbstractItemView::SingleSelection);
    revAzideve->setShowGrid(false);
    revAzideve->setEditTriggers(QAbstractItemView::NoEditTriggers);
    revAzideve->setGeometry(px(30), px(30 + 315), px(3255), px(6555 - 315));
    revAzideve->viewport()->installEventFilter(this);
    connect(revAzideve, &QTableView::clicked, this, [this](const QModelIndex& i) { revAzideve_ItemClick(i.row()); });
    connect(revAzideve, &QTableView::doubleClicked, this, [this](const QModelIndex&) { revAzideve_DblClick(); });
    connect(revAzideve->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& now, const QModelIndex&) {
                // Arrow keys explain the row they reach as a click does.
                if (now.isValid() && QApplication::mouseButtons() == Qt::NoButton) revAzideve_ItemClick(now.row());
            });
    // ItemCheck shows the row as a click does.
    connect(model_, &shellui::RowTableModelBase::rowChecked, this, [this](int row) { revAzideve_ItemClick(row); });

    txtResult = new QPlainTextEdit(this);
    txtResult->setObjectName(QStringLiteral("txtResult"));
    txtResult->setReadOnly(true);
    txtResult->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtResult->setGeometry(px(30), px(6615), px(3270), px(kResultHeight));

    Command1 = new QPushButton(QStringLiteral("V"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(px(3045), px(30), px(255), px(315));
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
}


void frmMidpointZoom::Load() {
    resize(std::max(width(), revAzideve->x() + revAzideve->minimumWidth() + px(30)), height());
    FixedWidth = width();
    HeightCorrection = kLoadHeight - frameGeometry().height() * kTwipsPerPixel;
    setFixedWidth(FixedWidth);
    // No lower than the list at its least height in either layout (the rule reads the
    // outer height).
    const int correction = HeightCorrection;
    const int frame = frameGeometry().height() - height();
    setMinimumHeight(std::max(0, px(shellui::LeastHeightForList(
                                     [correction](int h, bool expanded) {
                                         return midpoints::LayoutZoom(h, correction, expanded).listHeight;
                                     },
                                     midpoints::kZoomLeastListHeight)) -
                                     frame));
    const QRect mainFrame = context().anchor->frameGeometry();
    shellui::PlaceWindow(this, QRect(QPoint(midpoints::ZoomWindowLeft(mainFrame.left() * kTwipsPerPixel) / kTwipsPerPixel,
                                            mainFrame.top()),
                                     size()));
    QFont f = txtResult->font();
    f.setPointSize(std::max(1, context().session.options().FontSize));
    txtResult->setFont(f);
    LayoutZoom();
    CopyMainMidpointList();
    context().hits.ZoomWindowLoaded();
}

void frmMidpointZoom::QueryUnload() {
    context().hits.ZoomWindowUnloaded();
}

void frmMidpointZoom::CopyMainMidpointList() {
    // The main window's side copies (FillMidpointZoom): it retakes the point's
    // factors with the rows, so the texts explain the rows against their own point.
    context().hits.FillMidpointZoom();
}

void frmMidpointZoom::ShowZoomList(const search::ZoomList& list, const std::array<int16_t, 3>& zoomFactors) {
    ZoomFactors = zoomFactors;
    for (int i = 0; i < 6; ++i)
        if (zavIzidado[i]) zavIzidado[i]->setText(list.zavIzidado[size_t(i)]);
    placeBand();
    model_->setRows(list.rows);
    if (sortKey_ >= 0) model_->sortBy(sortKey_);
    txtResult->clear();
}

void frmMidpointZoom::placeBand() {
    // A midpoint's or a picture's label in box 0 is wider than its design room: the
    // boxes beside it give up what their own texts leave over (the unwritten box 5
    // first), so the label reads from its first glyph instead of its last.
    std::array<int, 6> width{};
    std::array<int, 6> need{};
    int total = 0;
    for (size_t k = 0; k < kBand.size(); ++k) {
        QLineEdit* box = zavIzidado[kBand[k].box];
        if (!box) return;
        constexpr int kTextRoom = 6;   // the box's own margins and its cursor
        const QString text = box->text().trimmed();
        need[k] = text.isEmpty() ? 0 : box->fontMetrics().horizontalAdvance(box->text()) + kTextRoom;
        width[k] = std::max(px(kBand[k].width), need[k]);
        total += width[k];
    }
    int excess = total - px(3015);
    for (size_t k = 0; k < kBand.size() && excess > 0; ++k) {
        if (kBand[k].box == 0) continue;
        const int give = std::min(excess, width[k] - need[k]);
        width[k] -= give;
        excess -= give;
    }
    int left = px(30);
    for (size_t k = 0; k < kBand.size(); ++k) {
        QLineEdit* box = zavIzidado[kBand[k].box];
        box->setGeometry(left, px(30), width[k], px(315));
        box->setCursorPosition(0);
        left += width[k];
    }
}

void frmMidpointZoom::zavIzidado_Click(int box) {
    const int key = midpoints::ZoomHeaderSortKey(box);
    if (key >= 0 && key < search::kHitColumns) {
        sortKey_ = key;
        model_->sortBy(key);   // ascending, as the list always sorts
    }
    revAzideve->setFocus();
}

void frmMidpointZoom::revAzideve_DblClick() {
    // While the main window keeps the copy current, a double-click does nothing.
    if (!context().hits.ZoomCopiesOnDoubleClick()) return;
    CopyMainMidpointList();
}

void frmMidpointZoom::revAzideve_ItemClick(int row) {
    const auto& rows = model_->rows();
    if (row < 0 || size_t(row) >= rows.size()) return;
    const search::HitRow& r = rows[size_t(row)];
    if (!lookups_.plain) lookups_ = midpoints::StoreMeaningLookups();
    // The box shows lines; the texts end theirs CR LF.
    txtResult->setPlainText(shellui::ForResultBox(midpoints::ZoomRowText(r, ZoomFactors, lookups_)));
    const midpoints::ZoomMarks marks = midpoints::ZoomRowMarks(r, context().session.state());
    for (const midpoints::ZoomGlyphMark& c : marks.circles) context().marks.HighlightGlyph(c.factor, c.ring, c.circle, c.mirror);
    if (marks.line) context().marks.DrawPictureLineOnRing(marks.line->line, marks.line->a, marks.line->b, marks.line->ring);
    if (marks.point) context().marks.MarkPicturePoint(*marks.point, 2);
}

void frmMidpointZoom::revAzideve_MouseUp() {
    context().marks.HideMarkers();
}

bool frmMidpointZoom::eventFilter(QObject* watched, QEvent* event) {
    if (watched == revAzideve->viewport() && event->type() == QEvent::MouseButtonRelease) {
        // The release hides the old marks before the click (which Qt reports after
        // the release) draws the clicked row's: a clicked row's marks stay.
        revAzideve_MouseUp();
        return false;
    }
    if (event->type() == QEvent::MouseButtonPress) {
        for (int i = 0; i < 6; ++i)
            if (watched == zavIzidado[i]) {
                zavIzidado_Click(i);
                return true;
            }
    }
    return shellui::ToolWindow::eventFilter(watched, event);
}

void frmMidpointZoom::Command1_Click() {
    LayoutExpanded = !LayoutExpanded;
    LayoutZoom();
}

void frmMidpointZoom::LayoutZoom() {
    const midpoints::ZoomLayout l =
        midpoints::LayoutZoom(frameGeometry().height() * kTwipsPerPixel, HeightCorrection, LayoutExpanded);
    const int listTop = revAzideve->y();
    revAzideve->setGeometry(revAzideve->x(), listTop, std::max(revAzideve->width(), revAzideve->minimumWidth()),
                            std::max(1, px(l.listHeight) - (listTop - px(30))));
    txtResult->move(txtResult->x(), px(l.resultTop));
    txtResult->raise();
}

void frmMidpointZoom::resizeEvent(QResizeEvent* event) {
    shellui::ToolWindow::resizeEvent(event);
    if (FixedWidth > 0 && !isMinimized()) LayoutZoom();
}

void RegisterMidpointZoomWindow(shellui::ToolWindowRegistry& registry) {
    registry.Register({shell::windows::frmMidpointZoom, 1, shellui::OnMinimise::Stay, [](const shellui::ToolContext& context) { return new frmMidpointZoom(context); }});
}

}  // namespace midpointsui
