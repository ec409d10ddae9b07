/*
 * Groups the formulas that repeat each other in the formula listing and shows the groups in a
 * small tool window beside it. Loading, the Refresh button and the modulus options read the
 * listing anew through RunSameAsAnalysis, which keeps its working rows in copy_; Enter in the orb
 * box regroups those kept rows without going back to the listing. Both ways end in showGroups,
 * which fills the list. A click on a row stores its data in fields_ and draws marks, and a
 * double-click posts what that click stored, so the click has to come first. The shown rows can
 * also be dragged out by the orb label.
 */
#include "midpoints/ui/frmmidpointana.h"

#include "midpoints/ui/frmmidpoint.h"
#include "midpoints/ui/midpointanapick.h"
#include "platform/encoding.h"
#include "shell/ui/textfit.h"
#include "shell/ui/controldrag.h"
#include "shell/ui/divadudozu.h"
#include "shell/ui/fonts.h"
#include "shell/ui/modmain.h"
#include "shell/ui/wheelroles.h"
#include "shell/ui/windowhelpers.h"
#include "shell/windownames.h"

#include <QAction>
#include <QApplication>
#include <QDrag>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace midpointsui {

namespace {

using shellui::GlyphFont;
using shellui::PlaceInTwips;

using shellui::Indexed;
using shellui::TwipsToPixels;

// Sizes and positions are in twips and pass through TwipsToPixels or PlaceInTwips. The heights
// depend on each other: the list runs from 450 to 5355, the result box from 5370 to 7125, inside a
// client height of 7155.
constexpr int kClientWidth = 3330;
constexpr int kClientHeight = 7155;
// Size of the column vector, whatever SameAsColumns returns. The loops stop at the shorter of the
// two, so a missing description leaves a blank column instead of reading past the end.
constexpr int kColumnCount = 17;
// Where the window stands against the listing's top left corner (twips).
constexpr int kLeftOfListing = 500;
constexpr int kBelowListingTop = 1100;

// Left edges of the modulus options and, below, of their labels, paired by index. A label starts
// 210 twips right of its button (375 and 585), the fourth one 75 (1710 and 1785).
constexpr int kOptionLefts[5] = {375, 795, 1245, 1710, 2115};
constexpr int kLabelLefts[5] = {585, 1005, 1455, 1785, 2325};



QFont Tahoma() {
    QFont f(QStringLiteral("Tahoma"));
    f.setPointSizeF(8.25);
    return f;
}


}  // namespace

// Builds the column descriptions for the model. The text functions call SameAsSubItemText when a
// cell is asked for, so the columns hold no row data themselves.
shellui::RowColumns<midpoints::SameAsRow> SameAsListColumns() {
    using midpoints::SameAsRow;
    const std::vector<midpoints::SameAsColumn> spec = midpoints::SameAsColumns();
    auto columns = shellui::RowColumns<SameAsRow>(size_t(kColumnCount));
    for (int c = 0; c < kColumnCount && c < int(spec.size()); ++c) {
        shellui::RowColumn<SameAsRow>& column = columns[size_t(c)];
        column.header = spec[size_t(c)].title;
        // Column 0 gets no text function, as it stands for the item text, which is empty here. The
        // column number is captured by value because the loop variable is gone when the function
        // runs.
        if (c > 0) column.text = [c](const SameAsRow& r) { return midpoints::SameAsSubItemText(r, c); };
        if (spec[size_t(c)].right) column.align = int(Qt::AlignRight | Qt::AlignVCenter);
    }
    // The aspect glyphs and the formula texts: glyphs of the symbol font among Thai text.
    for (int c : {1, 2})
        columns[size_t(c)].font = [](const SameAsRow&) -> QVariant { return shell::TextWithSymbolsFont(QApplication::font()); };
    return columns;
}

// Packs the given rows as text cells into a drag payload that names the orb label, index 0, as its
// source control.
shell::ControlPayload SameAsRowsDrag(const QWidget* window, const std::vector<midpoints::SameAsRow>& rows) {
    shell::ControlPayload ref = shellui::SourceRef(window, QStringLiteral("lblChkOrb"), 0);
    std::vector<std::vector<QString>> cells;
    cells.reserve(rows.size());
    for (const midpoints::SameAsRow& r : rows) {
        std::vector<QString>& row = cells.emplace_back(size_t(kSameAsDragCells));   // cell 0: the empty item text
        // Starts at 1, so cell 0 stays an empty string and the cell numbers agree with the
        // sub-item numbers.
        for (int s = 1; s < kSameAsDragCells; ++s) row[size_t(s)] = midpoints::SameAsSubItemText(r, s);
    }
    shell::SetRowCells(ref, cells);
    return ref;
}

frmMidpointAna::frmMidpointAna(const shellui::ToolContext& context)
    : shellui::ToolWindow(context, shellui::Standing::AboveMain, shellui::kWholeTitleBar) {
    setWindowTitle(QStringLiteral(" กรองสมการดาวซ้ำ(Same as)"));
    // The controls have to exist before the two calls below, which work on the finished captions
    // and on lvwFilter.
    buildControls();
    shellui::FitCaptionsToText(this);
    shellui::FollowListColumns(lvwFilter);
}

frmMidpointAna::~frmMidpointAna() = default;

void frmMidpointAna::buildControls() {
    setFixedSize(TwipsToPixels(kClientWidth), TwipsToPixels(kClientHeight));

    Toolbar1 = new QToolBar(this);
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1->setMovable(false);
    Toolbar1->setIconSize(QSize(10, 10));
    // Two buttons of 12 pixels: the place is widened to 360 twips to hold both.
    PlaceInTwips(Toolbar1, 15, 45, 360, 330);
    // Entry 0 is a filler: buttons count from 1, as in Toolbar1Buttons and Toolbar1_ButtonClick.
    const char* tips[3] = {"", "Refresh", "Copy & Paste"};
    const char* icons[3] = {"", "R", "C"};
    for (int b = 1; b <= 2; ++b) {
        QAction* a = Toolbar1->addAction(shellui::TextIcon(QString::fromLatin1(icons[b]), 10, 0.5, 2, 8), QString());
        a->setObjectName(Indexed("Toolbar1", b));
        a->setToolTip(QString::fromLatin1(tips[b]));
        Toolbar1Buttons[size_t(b)] = a;
        connect(a, &QAction::triggered, this, [this, b] { Toolbar1_ButtonClick(b); });
    }
    shellui::PackToolbar(Toolbar1, 2);

    for (int i = 0; i < 5; ++i) {
        // Radio buttons with the same parent exclude each other in Qt, so no button group is
        // needed.
        auto* o = new QRadioButton(this);
        o->setObjectName(Indexed("OptionHarmo", i));
        PlaceInTwips(o, kOptionLefts[i], 180, 195, 195);
        OptionHarmo[size_t(i)] = o;
        // clicked rather than toggled: toggled would fire for the option going off as well as the
        // one going on. It would also fire for the setChecked below, before the orb box and the
        // model exist.
        connect(o, &QRadioButton::clicked, this, [this] { RunSameAsAnalysis(); });
        auto* l = new QLabel(midpoints::SameAsModulusLabel(i), this);
        l->setObjectName(Indexed("Label8", i));
        l->setFont(GlyphFont(11.25, true));
        PlaceInTwips(l, kLabelLefts[i], 150, 300, 255);
        Label8[size_t(i)] = l;
    }
    // Gives optionIndex a choice for the first analysis that Load runs.
    OptionHarmo[0]->setChecked(true);

    lblChkOrb[0] = new QLabel(QStringLiteral("Orb"), this);
    lblChkOrb[0]->setObjectName(QStringLiteral("lblChkOrb(0)"));
    lblChkOrb[0]->setCursor(Qt::OpenHandCursor);
    PlaceInTwips(lblChkOrb[0], 2595, 165, 300, 195);
    lblChkOrb[0]->installEventFilter(this);

    // The default goes in as text because every run reads the orb back from this box.
    txtFormula = new QLineEdit(QString::number(midpoints::kSameAsDefaultOrbMinutes), this);
    txtFormula->setObjectName(QStringLiteral("txtFormula"));
    txtFormula->setAlignment(Qt::AlignCenter);
    txtFormula->setFont(Tahoma());
    PlaceInTwips(txtFormula, 2895, 135, 375, 255);
    txtFormula->installEventFilter(this);

    lvwFilter = new QTableView(this);
    lvwFilter->setObjectName(QStringLiteral("lvwFilter"));
    model_ = new SameAsModel(SameAsListColumns(), lvwFilter);
    lvwFilter->setModel(model_);
    shellui::SetUpGlyphList(lvwFilter);
    const std::vector<midpoints::SameAsColumn> spec = midpoints::SameAsColumns();
    for (int c = 0; c < kColumnCount && c < int(spec.size()); ++c) {
        // A width of 0 marks a column that is kept but not shown. Model and view are both told,
        // and the column keeps its index, so the numbers used for sorting and cell texts do not
        // shift.
        const int width = spec[size_t(c)].widthTwips;
        model_->setColumnShown(c, width != 0);
        if (width == 0) lvwFilter->setColumnHidden(c, true);
        else lvwFilter->setColumnWidth(c, TwipsToPixels(width));
    }
    PlaceInTwips(lvwFilter, 0, 450, 3330, 4905);
    // The handler counts columns from 1, hence the 1 added to the section number.
    lvwFilter->horizontalHeader()->setSectionsClickable(true);
    connect(lvwFilter->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int logical) { lvwFilter_ColumnClick(logical + 1); });
    connect(lvwFilter, &QTableView::clicked, this, [this](const QModelIndex& i) { lvwFilter_ItemClick(i.row()); });
    connect(lvwFilter, &QTableView::doubleClicked, this, [this](const QModelIndex& i) { lvwFilter_DblClick(i.row()); });
    // The release reaches this filter before the view turns it into a click, so
    // the marks of the clicked row are drawn after the old ones were hidden.
    lvwFilter->viewport()->installEventFilter(this);

    txtResult = new QPlainTextEdit(this);
    txtResult->setObjectName(QStringLiteral("txtResult"));
    txtResult->setFont(Tahoma());
    txtResult->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    PlaceInTwips(txtResult, 0, 5370, 3300, 1755);
}

// Looked up afresh on each call instead of being stored, so no pointer outlives a closed listing.
// The callers check the result for null.
frmMidpoint* frmMidpointAna::listing() const {
    return shellui::ToolWindows().WindowAs<frmMidpoint>(shell::windows::frmMidpoint);
}

// Runs when the window is opened: lookups, place and font first, then the first analysis.
void frmMidpointAna::Load() {
    if (!lookups_.plain) lookups_ = midpoints::StoreMeaningLookups();
    // Over the listing, further left and lower than its top left corner.
    if (const frmMidpoint* list = listing()) {
        const QPoint corner = list->frameGeometry().topLeft();
        shellui::PlaceWindow(this, QRect(QPoint(corner.x() - TwipsToPixels(kLeftOfListing), corner.y() + TwipsToPixels(kBelowListingTop)),
                                         size()));
    }
    QFont f = txtResult->font();
    // Qt refuses a point size of 0 or less, so an unset or negative option is lifted to 1.
    f.setPointSize(std::max(1, context().session.options().FontSize));
    txtResult->setFont(f);
    RunSameAsAnalysis();
}

void frmMidpointAna::QueryUnload() {
    // The listing's toggle: its next click opens the window again.
    if (frmMidpoint* list = listing()) list->state().SameAsWindowShown = false;
}

// Index of the chosen modulus, or -1 when no option is checked; the callers hand it to
// SameAsModulus as it is.
int frmMidpointAna::optionIndex() const {
    for (int i = 0; i < 5; ++i)
        if (OptionHarmo[size_t(i)]->isChecked()) return i;
    return -1;
}

// The rows must come already ordered by row key in the direction of sort_.descending; both callers
// pass that flag to the grouping. Nothing is sorted here.
void frmMidpointAna::showGroups(std::vector<midpoints::SameAsRow> rows) {
    // The key goes back to RowKey while the direction stays, so the state matches the new rows and
    // a later header click starts from the right place.
    sort_ = {midpoints::SameAsSortKey::RowKey, sort_.descending};
    model_->setRows(std::move(rows));
    lvwFilter->scrollToTop();
}

void frmMidpointAna::RunSameAsAnalysis() {
    shellui::Hourglass busy;
    // With no listing open the source keeps its default values. The analysis still runs, and its
    // result replaces the kept rows and the groups.
    midpoints::SameAsSource source;
    if (const frmMidpoint* list = listing()) {
        // Reads the listing's full model, not its point-filtered list.
        source.rows = list->formulaModel()->rows();
        source.formulaType = list->state().FormulaType;
        source.checkMirror = list->mirrorTicked();
        source.specialListActive = list->state().SpecialListActive;
    }
    midpoints::SameAsAnalysis a =
        midpoints::RunSameAsAnalysis(source, midpoints::SameAsModulus(optionIndex()),
                                     midpoints::SameAsOrbSeconds(txtFormula->text()), sort_.descending);
    // Kept for later: Enter regroups these rows, and the row clicks take the formula type from
    // here. Changes in the listing reach this window with the next full analysis.
    copy_ = std::move(a.copy);
    showGroups(std::move(a.groups));
}

void frmMidpointAna::Toolbar1_ButtonClick(int button) {
    // Button 2 ("Copy & Paste") has no action in this window.
    if (button == 1) RunSameAsAnalysis();
}

// Enter in the orb box does nothing, refuses the value with a message and leaves the groups alone,
// or regroups.
void frmMidpointAna::txtFormula_Enter() {
    switch (midpoints::SameAsOrbEnter(txtFormula->text())) {
    case midpoints::SameAsEnterAction::Nothing: return;
    case midpoints::SameAsEnterAction::Refuse:
        shellui::VelmarMessage(this, QMessageBox::Critical, midpoints::SameAsOrbLimitMessage());
        return;
    case midpoints::SameAsEnterAction::Regroup: {
        // The braces around this case are needed: the hourglass is a local object, and it ends
        // with the scope.
        shellui::Hourglass busy;
        // Works on the rows of the last analysis. Another orb changes which of them fall together
        // but needs no new reading of the listing.
        showGroups(midpoints::FindSameAsGroups(copy_.rows, midpoints::SameAsModulus(optionIndex()),
                                               midpoints::SameAsOrbSeconds(txtFormula->text()), sort_.descending));
        return;
    }
    }
}

void frmMidpointAna::lvwFilter_ColumnClick(int column) {
    // Columns count from 1 here, so 1 to 17 are accepted.
    if (column < 1 || column > kColumnCount) return;
    sort_ = midpoints::ClickSameAsColumn(sort_, column);
    const midpoints::SameAsSort sort = sort_;
    // The sort is copied into the lambda, and reorder lets the model rearrange its own rows.
    model_->reorder([sort](std::vector<midpoints::SameAsRow>& rows) { midpoints::SortSameAsRows(rows, sort); });
}

void frmMidpointAna::lvwFilter_ItemClick(int row) {
    // An invalid index reports row -1, which ends here.
    if (row < 0 || row >= int(model_->rows().size())) return;
    const std::optional<midpoints::SameAsClick> click =
        midpoints::ClickSameAsRow(model_->rows()[size_t(row)], copy_.formulaType, lookups_);
    // When the click yields nothing, the text, the stored fields and the marks are left untouched.
    if (!click) return;
    // Stored for lvwFilter_DblClick, which builds its pick from these fields and not from the row.
    fields_ = click->fields;
    txtResult->clear();
    txtResult->setPlainText(shellui::ForResultBox(click->text));
    // Marks are added one by one. Those of the previous row went away in lvwFilter_MouseUp, which
    // saw the same mouse release earlier.
    for (const midpoints::SameAsMarks::Glyph& g : click->marks.glyphs) context().marks.HighlightGlyph(g.factor, g.ring, g.marker, false);
    if (click->marks.picturePoint) context().marks.MarkPicturePoint(*click->marks.picturePoint, 2);
}

// Runs for a release of any mouse button over the list's viewport, also beside the rows; there the
// marks vanish and no new ones follow.
void frmMidpointAna::lvwFilter_MouseUp() {
    context().marks.HideMarkers();
}

void frmMidpointAna::lvwFilter_DblClick(int row) {
    if (row < 0 || row >= int(model_->rows().size())) return;
    MidpointAnaPick pick;
    // The type comes from the analysis, not from the listing, which may have moved on to another
    // type since.
    pick.Kind = midpoints::SameAsKindText(copy_.formulaType);
    pick.RingText = fields_.ring;
    pick.A = fields_.star[0];
    pick.B = fields_.star[1];
    pick.C = fields_.star[2];
    pick.Name = fields_.name;
    pick.ManualPointPosition = fields_.manualPointPosition;
    pick.ManualPointFactors = fields_.manualPointFactors;
    context().picks.Post(pick);
}

void frmMidpointAna::StartRowsDrag() {
    // Takes all rows in their present order, not just a selected one.
    const shell::ControlPayload ref = SameAsRowsDrag(this, model_->rows());
    auto* drag = new QDrag(lblChkOrb[0]);
    drag->setMimeData(shellui::MakeControlDrag(ref));
    // exec returns when the drag has ended, and Qt disposes of the QDrag object itself, so it is
    // not deleted here.
    drag->exec(Qt::CopyAction);
}

bool frmMidpointAna::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtFormula) {
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                txtFormula_Enter();
                return true;
            }
            const QString text = key->text();
            // Keys without text, and character 127, go on to the box; the other characters have to
            // pass OrbKey, and a refused one is swallowed.
            if (text.isEmpty() || text.at(0).unicode() == 127) return false;
            return !midpoints::OrbKey(text.at(0));
        }
        if (event->type() == QEvent::FocusIn) {
            // Delayed by one pass of the event loop, so that the caret set by the focusing click
            // does not undo the selection. With the box as context object the call is dropped if
            // the box is destroyed first.
            QTimer::singleShot(0, txtFormula, [box = txtFormula] { box->selectAll(); });
            return false;
        }
    }
    // The event is not swallowed: the view still needs the release to emit clicked, which draws
    // the new marks.
    if (watched == lvwFilter->viewport() && event->type() == QEvent::MouseButtonRelease) lvwFilter_MouseUp();
    // The drag starts on the press itself, without waiting for the mouse to move; other buttons go
    // to the base class.
    if (watched == lblChkOrb[0] && event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        StartRowsDrag();
        return true;
    }
    return shellui::ToolWindow::eventFilter(watched, event);
}

// Hands over a factory, not a finished window. The last entry is the same name that listing()
// looks up, so both have to keep using one constant.
void RegisterFrmMidpointAna(shellui::ToolWindowRegistry& registry) {
    // Kept over the listing it filters: the listing's own window.
    registry.Register({shell::windows::frmMidpointAna, 1, shellui::OnMinimise::Stay,
                       [](const shellui::ToolContext& context) { return new frmMidpointAna(context); },
                       QString(shell::windows::frmMidpoint)});
}

}  // namespace midpointsui
