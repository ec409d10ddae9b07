/*
 * Lists the scores of one ring of the main chart, closed by a totals row, beside a narrow list of
 * body pairs. CalcDominance is the path the data takes: it runs the computation on the session's
 * state, keeps the outcome in result_, wraps the column texts into rows for the two models and
 * refits the widths. The radio buttons, the refresh button and a double-click on the result list
 * lead there, with ring_ holding the chosen ring between them. Label1 computes nothing and only
 * shows or puts away the code column. The models have to be in place before column widths are set
 * or measured.
 */
#include "analysis/ui/frmdominance.h"

#include "engine/angles.h"
#include "engine/nametables.h"
#include "shell/ui/chartentrypanel.h"
#include "shell/ui/divadudozu.h"
#include "shell/ui/modmain.h"
#include "shell/ui/textfit.h"
#include "shell/ui/windowhelpers.h"
#include "shell/windownames.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>
#include <QTextDocument>
#include <QtMath>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace analysisui {

namespace {

constexpr int kNarrowList = 2025;   // twips
constexpr int kWideList = 2625;
constexpr int kCodeColumn = 20;     // " ": the digit code
constexpr int kCodeWide = 600;
constexpr int kGlyphColumn = analysis::ColGlyph;

int px(int twips) { return shellui::TwipsToPixels(twips); }

Qt::Alignment Align(int align) {
    switch (align) {
    case 1:
        return Qt::AlignRight | Qt::AlignVCenter;
    case 2:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    default:
        return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

// Widths are fixed for the user and set only by code. The minimum of 0 lets a column shrink to
// nothing, which is how the code column is put away.
QTreeView* MakeList(const QString& name, QWidget* parent) {
    auto* list = new QTreeView(parent);
    list->setObjectName(name);
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setSortingEnabled(false);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->header()->setStretchLastSection(false);
    list->header()->setSectionResizeMode(QHeaderView::Fixed);
    list->header()->setMinimumSectionSize(0);
    return list;
}

// The columns of a list of texts: header, alignment and, where the glyphs stand, the
// symbol font. The lists keep the computation's order; nothing sorts them here.
shellui::RowColumns<DominanceListRow> TextColumns(const QStringList& headers, const std::vector<int>& aligns,
                                                  const std::vector<int>& glyphColumns, const QFont& glyph) {
    // There is one column per header, and aligns is indexed without a check, so it needs at least
    // as many entries as headers. The numbers in glyphColumns must be valid column indexes too.
    shellui::RowColumns<DominanceListRow> columns(size_t(headers.size()));
    for (int c = 0; c < int(columns.size()); ++c) {
        auto& col = columns[size_t(c)];
        col.header = headers[c];
        col.align = int(Align(aligns[size_t(c)]));
        // The index is captured by value because the lambda outlives the loop. A row with fewer
        // cells than columns shows blanks at its end instead of reading past the list.
        col.text = [c](const DominanceListRow& r) { return c < r.cells.size() ? r.cells[c] : QString(); };
    }
    for (int c : glyphColumns)
        columns[size_t(c)].font = [glyph](const DominanceListRow&) { return QVariant(glyph); };
    return columns;
}

}  // namespace

frmDominance::frmDominance(const shellui::ToolContext& context)
    : shellui::ToolWindow(context, shellui::Standing::AboveMain, shellui::kWholeTitleBar) {
    setWindowTitle(QStringLiteral(" ดาวเด่น-"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(2, 2, 2, 2);
    row->setSpacing(2);

    auto* left = new QVBoxLayout;
    auto* choices = new QHBoxLayout;
    const QString types[2] = {QStringLiteral("ดวงกำเนิด"), QStringLiteral("ดวงจร")};
    for (int i = 0; i < 2; ++i) {
        optType[size_t(i)] = new QRadioButton(types[i], this);
        optType[size_t(i)]->setObjectName(QStringLiteral("optType(%1)").arg(i));
        // clicked comes from the user's action and not from setChecked, so checking a button in
        // code starts no computation.
        connect(optType[size_t(i)], &QRadioButton::clicked, this, [this, i] { optType_Click(i); });
        choices->addWidget(optType[size_t(i)]);
    }
    cmdRefresh = new QToolButton(this);
    cmdRefresh->setObjectName(QStringLiteral("cmdRefresh"));
    cmdRefresh->setIcon(shellui::TextIcon(QStringLiteral("R"), 16, 1, 3, 11));
    cmdRefresh->setToolTip(QStringLiteral("Refresh"));
    connect(cmdRefresh, &QToolButton::clicked, this, [this] { cmdRefresh_Click(); });
    choices->addWidget(cmdRefresh);
    Label1 = new QLabel(QStringLiteral("<>"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    // A QLabel has no click signal, so eventFilter watches for the mouse release and turns it into
    // Label1_Click.
    Label1->installEventFilter(this);
    choices->addWidget(Label1);
    choices->addStretch(1);
    left->addLayout(choices);

    lvwFilter = MakeList(QStringLiteral("lvwFilter"), this);
    connect(lvwFilter, &QAbstractItemView::doubleClicked, this, [this] { lvwFilter_DblClick(); });
    left->addWidget(lvwFilter, 1);
    row->addLayout(left);

    auto* right = new QVBoxLayout;
    Text1 = new QTextEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setReadOnly(true);
    Text1->setPlainText(QStringLiteral("ดาว\nโคจร \nเข้า->สู่"));
    Text1->setFixedHeight(px(900));
    Text1->setFixedWidth(px(800));
    right->addWidget(Text1);
    lvwJornInto = MakeList(QStringLiteral("lvwJornInto"), this);
    lvwJornInto->setFixedWidth(px(800));
    right->addWidget(lvwJornInto, 1);
    row->addLayout(right);

    // The order matters: fitWidths measures columns that exist only once SetupDominanceColumns has
    // given the lists their models.
    SetupDominanceColumns();
    fitWidths();
    resize(px(kNarrowList + 900), px(5000));
}

void frmDominance::fitWidths() {
    // The legend's lines whole, with no scroll bar.
    QTextDocument* legend = Text1->document();
    // A text width of -1 turns wrapping off, so idealWidth is that of the longest legend line and
    // the height counts only the real line breaks.
    legend->setTextWidth(-1);
    const int frame = 2 * Text1->frameWidth();
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Text1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Text1->setFixedSize(std::max(px(800), qCeil(legend->idealWidth()) + frame),
                        std::max(px(900), qCeil(legend->size().height()) + frame));
    lvwJornInto->setFixedWidth(std::max(Text1->width(), shellui::FitListColumns(lvwJornInto)));
    // The result list without the code column, or with it after Label1.
    const int code = lvwFilter->columnWidth(kCodeColumn);
    // The code column is closed while the others are measured and gets its width back afterwards,
    // so narrowWidth_ means the same in both states of the list.
    lvwFilter->setColumnWidth(kCodeColumn, 0);
    // The width only grows: a later result with shorter texts leaves the list as wide as it was,
    // and the window does not jump between computations.
    narrowWidth_ = std::max(narrowWidth_, std::max(px(kNarrowList), shellui::FitListColumns(lvwFilter)));
    lvwFilter->setColumnWidth(kCodeColumn, code);
    lvwFilter->setFixedWidth(wide_ ? narrowWidth_ + px(kCodeWide) : narrowWidth_);
}

void frmDominance::SetupDominanceColumns() {
    // pointSizeF is -1 for a font sized in pixels, and the glyph font then falls back to 10
    // points.
    const QFont glyph = shellui::GlyphFont(font().pointSizeF() > 0 ? font().pointSizeF() + 2 : 10);
    const auto& columns = analysis::DominanceFilterColumns();
    QStringList headers;
    std::vector<int> aligns;
    for (const auto& c : columns) {
        headers << QString::fromUtf8(c.header);
        aligns.push_back(c.align);
    }
    filterModel = new DominanceRowModel(TextColumns(headers, aligns, {kGlyphColumn}, glyph), lvwFilter);
    lvwFilter->setModel(filterModel);
    // The design widths are in twips and can be applied only after setModel, since a view without
    // a model has no columns to size.
    for (int i = 0; i < analysis::kDominanceColumnCount; ++i) lvwFilter->setColumnWidth(i, px(columns[size_t(i)].width));

    // The pairs have three centred columns. The first two are drawn in the glyph font, and the
    // third stays in the model but is hidden.
    pairModel = new DominanceRowModel(TextColumns({QString(), QString(), QString()}, {2, 2, 2}, {0, 1}, glyph), lvwJornInto);
    lvwJornInto->setModel(pairModel);
    lvwJornInto->setColumnWidth(0, px(350));
    lvwJornInto->setColumnWidth(1, px(350));
    lvwJornInto->setColumnWidth(2, 0);
    lvwJornInto->setColumnHidden(2, true);
}

void frmDominance::Load() {
    open_ = true;
    const QRect frame = context().anchor->frameGeometry();
    // The window goes to the left of the main window. With the main window at 200 and this one 300
    // wide, left would be -100, so it opens at px(100) instead.
    int left = frame.left() - frameGeometry().width();
    if (left < 0) left = px(100);
    shellui::PlaceWindow(this, QRect(QPoint(left, frame.top() + px(1000)), size()));
    // setChecked emits no clicked signal, so the first computation has to be called here, with
    // ring_ set to match the button.
    optType[0]->setChecked(true);
    ring_ = 0;
    CalcDominance(0);
}

void frmDominance::QueryUnload() { open_ = false; }

// The ring passed in is not stored. Refresh and the double-click use ring_, so a caller that wants
// them to repeat its choice sets ring_ first, as optType_Click does.
void frmDominance::CalcDominance(int ring) {
    setWindowTitle(analysis::DominanceCaption(context().entry.ChartName()));
    result_ = analysis::CalcDominance(context().session.state(), ring);

    std::vector<DominanceListRow> rows;
    rows.reserve(result_.rows.size() + 1);
    for (const analysis::DominanceRow& r : result_.rows) rows.push_back({r.columns});
    // The totals row is added only below real rows, so an empty result leaves an empty list. The
    // reserve above counts it with its + 1.
    if (!result_.rows.empty()) rows.push_back({result_.totalColumns});
    filterModel->setRows(std::move(rows));

    std::vector<DominanceListRow> pairs;
    pairs.reserve(result_.pairs.size());
    for (const analysis::DominancePair& p : result_.pairs) pairs.push_back({p.columns});
    pairModel->setRows(std::move(pairs));
    fitWidths();
}

void frmDominance::optType_Click(int index) {
    if (index < 0 || index > 1) return;
    // Needed when the method is called from code; after a user's click the button is already
    // checked.
    optType[size_t(index)]->setChecked(true);
    ring_ = index;
    CalcDominance(ring_);
}

void frmDominance::cmdRefresh_Click() { CalcDominance(ring_); }

void frmDominance::lvwFilter_DblClick() { CalcDominance(ring_); }

void frmDominance::Label1_Click() {
    // The code column's design width is what the wide list adds to the narrow one.
    static_assert(kWideList - kNarrowList == kCodeWide);
    wide_ = !wide_;
    lvwFilter->setColumnWidth(kCodeColumn, wide_ ? px(kCodeWide) : 0);
    // narrowWidth_ comes from the last fitWidths, so the toggle needs no new measuring: at the
    // design widths the list goes from 2025 to 2625 twips and back.
    lvwFilter->setFixedWidth(wide_ ? narrowWidth_ + px(kCodeWide) : narrowWidth_);
}

bool frmDominance::eventFilter(QObject* watched, QEvent* event) {
    // A release of any mouse button counts as the click, and it is consumed here so the label does
    // not handle it as well.
    if (watched == Label1 && event->type() == QEvent::MouseButtonRelease) {
        Label1_Click();
        return true;
    }
    return shellui::ToolWindow::eventFilter(watched, event);
}

void RegisterDominanceWindow(shellui::ToolWindowRegistry& registry) {
    registry.Register(
        {shell::windows::frmDominance, 1, shellui::OnMinimise::Hide, [](const shellui::ToolContext& context) { return new frmDominance(context); }});
}

}  // namespace analysisui
