// The formula listing's toolbar, point filter, texts and hand-backs: the buttons of
// Toolbar1, the orb box and its label, CheckMod and CheckFilter, the clicks on the
// rows of both lists, Copy & Paste into the report pane, the export, and the picks
// the main window takes when it becomes active.
#include "midpoints/ui/frmmidpoint.h"

#include "engine/texts.h"
#include "listings/resultexport.h"
#include "listings/ui/listingcommands.h"
#include "listings/ui/panerender.h"
#include "midpoints/copypaste.h"
#include "midpoints/formulaexport.h"
#include "shell/ui/divadudozu.h"
#include "shell/ui/saveexportdialog.h"
#include "shell/ui/windowhelpers.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QItemSelectionModel>
#include <QTableView>
#include <QTextEdit>
#include <QTimer>

namespace midpointsui {

namespace {

using shellui::Hourglass;

// A factor index kept as text (txtStar), range-checked.
std::optional<int> FactorOfText(const QString& text) {
    // An empty or non-numeric txtStar makes toInt fail, so an unset factor and one outside the
    // valid range both come back as nullopt.
    bool ok = false;
    const int f = text.trimmed().toInt(&ok);
    if (!ok || !engine::ValidFactor(f)) return std::nullopt;
    return f;
}

}  // namespace

// Wires the orb box, the tick boxes and both lists. Both views must already have their models,
// since the selection models connected here would be replaced by a later setModel. A second call
// would double the connections and run each handler twice.
void frmMidpoint::connectFilterControls() {
    // The store is read when plain is still empty; the click, tick and copy handlers below share
    // the loaded lookups_.
    if (!lookups_.plain) lookups_ = midpoints::StoreMeaningLookups();

    for (int b = 1; b <= 5; ++b)
        connect(Toolbar1Buttons[size_t(b)], &QAction::triggered, this, [this, b] { Toolbar1_ButtonClick(b); });

    txtFormula->installEventFilter(this);
    lblChkOrb[0]->installEventFilter(this);
    // textChanged also fires for setText, so an orb changed by a double-click or by the label goes
    // through txtFormula_Change just as typing does.
    connect(txtFormula, &QLineEdit::textChanged, this, [this] { txtFormula_Change(); });

    // clicked comes from the user alone, so setting CheckMod from code does not start a filter
    // run.
    connect(CheckMod, &QCheckBox::clicked, this, [this] { CheckMod_Click(); });
    // The tick-all runs whenever the box changes, also when a new list or the natal
    // reset clears it.
    connect(CheckFilter, &QCheckBox::toggled, this, [this] { CheckFilter_Click(); });

    connect(filterModel_, &shellui::RowTableModelBase::rowChecked, this, [this](int row) { lvwFilter_ItemCheck(row); });
    // Header sections count from 0 and the column handlers from 1: a click on section 0 arrives as
    // column 1.
    lvwFilter->horizontalHeader()->setSectionsClickable(true);
    connect(lvwFilter->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int section) { lvwFilter_ColumnClick(section + 1); });

    // Gives the row behind an index, or nullptr for an invalid or outdated one. The pointer leads
    // into the model's own vector, so it holds only until the rows are replaced or reordered.
    auto rowOf = [](FormulaModel* model, const QModelIndex& index) -> const midpoints::FormulaRow* {
        if (!index.isValid() || index.row() < 0 || index.row() >= int(model->rows().size())) return nullptr;
        return &model->rows()[size_t(index.row())];
    };
    connect(lvwFormula, &QTableView::clicked, this, [this, rowOf](const QModelIndex& index) {
        if (const auto* row = rowOf(formulaModel_, index)) RowClick(*row, false);
    });
    connect(lvwFilter, &QTableView::clicked, this, [this, rowOf](const QModelIndex& index) {
        if (const auto* row = rowOf(filterModel_, index)) RowClick(*row, true);
    });
    // A row reached with the arrow keys is selected as a click selects it; a mouse
    // press moves the current row too, and its click follows on the release.
    auto keyed = [this, rowOf](FormulaModel* model, bool filtered) {
        return [this, rowOf, model, filtered](const QModelIndex& current) {
            if (QApplication::mouseButtons() != Qt::NoButton) return;
            // Clearing the selection, as a filter run does, reports an invalid current index;
            // rowOf turns that into nullptr and no click is played.
            if (const auto* row = rowOf(model, current)) RowClick(*row, filtered);
        };
    };
    connect(lvwFormula->selectionModel(), &QItemSelectionModel::currentRowChanged, this, keyed(formulaModel_, false));
    connect(lvwFilter->selectionModel(), &QItemSelectionModel::currentRowChanged, this, keyed(filterModel_, true));
    connect(lvwFormula, &QTableView::doubleClicked, this, [this, rowOf](const QModelIndex& index) {
        if (const auto* row = rowOf(formulaModel_, index)) RowDoubleClick(*row, false);
    });
    connect(lvwFilter, &QTableView::doubleClicked, this, [this, rowOf](const QModelIndex& index) {
        if (const auto* row = rowOf(filterModel_, index)) RowDoubleClick(*row, true);
    });

    connect(cmdSolarArc, &QPushButton::clicked, this, [this] { cmdSolarArc_Click(); });
}

// True swallows the event, false lets the widget handle it as usual.
bool frmMidpoint::filterEvent(QObject* watched, QEvent* event) {
    if (watched == txtFormula) {
        switch (event->type()) {
        case QEvent::KeyPress: {
            auto* key = static_cast<QKeyEvent*>(event);
            // The main Enter key and the one on the keypad act alike; the key goes no further, so
            // the line edit does not process it as well.
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                txtFormula_Enter();
                return true;
            }
            const QString text = key->text();
            // Keys without a character (arrows, Delete, Home …) are not typed text.
            if (text.isEmpty() || text.at(0).unicode() == 127) return false;
            // txtFormula_KeyPress sets drop for a character that OrbKey refuses, and returning it
            // as true keeps that character out of the box.
            bool drop = false;
            txtFormula_KeyPress(text.at(0), drop);
            return drop;
        }
        case QEvent::FocusIn:
            // After the click that gave the focus has placed the caret.
            QTimer::singleShot(0, txtFormula, [box = txtFormula] { box->selectAll(); });
            return false;
        case QEvent::MouseButtonDblClick:
            // Swallowed after the handler, as the line edit would otherwise follow with its own
            // selection of a word.
            txtFormula_DblClick();
            return true;
        default: return false;
        }
    }
    if (watched == lblChkOrb[0] && event->type() == QEvent::MouseButtonRelease) {
        lblChkOrb_MouseUp(0, static_cast<QMouseEvent*>(event)->button());
        return true;
    }
    return false;
}

// ---------------------------------------------------------------- toolbar

void frmMidpoint::Toolbar1_ButtonClick(int button) {
    // Numbers match the index in Toolbar1Buttons, which is filled from 1. A QAction changes its
    // check state before it emits triggered, so case 2 reads the state the click has just
    // produced.
    switch (button) {
    case 1: RefreshFormulaList(); break;
    case 2:
        if (Toolbar1Buttons[2]->isChecked()) {
            lvwFilter->show();
            FilterFormulasByPoint();
            Toolbar1Buttons[3]->setEnabled(true);
            // Cleared after the new rows are in. If the box was ticked, this runs
            // CheckFilter_Click over the new rows; if it was already clear, nothing fires.
            CheckFilter->setChecked(false);
        } else {
            // The filtered rows stay in the model while the list is hidden; button 3 is disabled
            // so that they cannot be copied from the toolbar meanwhile.
            lvwFilter->hide();
            CheckFilter->hide();
            lblCount->clear();
            Toolbar1Buttons[3]->setEnabled(false);
        }
        break;
    case 3: CopyAndPaste(); break;
    case 4: {
        // The direction arc is the point, whatever was handed over.
        if (const engine::ChartState* c = chart()) SetPoint(0, c->ChartPositions[2][0], 2);
        // setChecked does not emit triggered, so the list is not hidden by case 2. With the button
        // left up, the next click on it presses it down and filters again instead of hiding the
        // list.
        Toolbar1Buttons[2]->setChecked(false);
        lvwFilter->show();
        FilterFormulasByPoint();
        Toolbar1Buttons[3]->setEnabled(true);
        CheckFilter->setChecked(false);
        break;
    }
    case 5: ExportFormulaList(); break;
    default: break;
    }
}

// ---------------------------------------------------------------- the point filter

void frmMidpoint::FilterFormulasByPoint() {
    // Without a chart the method leaves early, and the old rows, count text and sort stay as they
    // were.
    const engine::ChartState* c = chart();
    if (!c) return;
    const engine::Angle arc = c->ChartPositions[2][0];
    std::optional<engine::Angle> handedOver;
    // Three outcomes are told apart: an empty text means nothing was handed over, "3600" gives
    // 3600, and an unreadable text such as "abc" or a lone blank counts as a handed-over point of
    // 0.
    if (!s_.txtSumpus.isEmpty()) {
        bool ok = false;
        const qlonglong seconds = s_.txtSumpus.trimmed().toLongLong(&ok);
        handedOver = ok ? engine::Angle(seconds) : 0;
    }
    const auto point = midpoints::FilterPointOf(handedOver, request().directedShown, arc);
    if (!point) return;
    // When the direction arc was chosen as the point, it is also set as the window's point, with
    // the same arguments as toolbar button 4.
    if (point->fromArc) SetPoint(0, arc, 2);
    // The tick-all box stands on the filtered list's first title.
    CheckFilter->show();
    CheckFilter->raise();

    Hourglass wait;
    midpoints::PointFilterRequest q;
    // The input is the full listing in formulaModel_ and the result goes to filterModel_, so each
    // run starts from all formulas and not from what the last filter left over.
    q.point = point->seconds;
    q.orbText = txtFormula->text();
    q.checkMod = CheckMod->isChecked();
    q.formulaType = s_.FormulaType;
    q.moduli = s_.moduli;
    midpoints::PointFilterResult result = midpoints::FilterFormulasByPoint(formulaModel_->rows(), q);
    // Cleared before the rows change, so that no selection from the old list carries over to a row
    // that merely has the same number.
    lvwFilter->selectionModel()->clear();
    filterModel_->setRows(std::move(result.rows));
    lvwFilter->scrollToTop();
    // ClickFormulaColumn works from the last sort, so the state is reset together with the rows; a
    // leftover one would make the first header click continue the order of the previous list.
    s_.filterSort = midpoints::FormulaSort{midpoints::FormulaSortKey::Value2, false};
    lblCount->setText(result.countText);
}

void frmMidpoint::lvwFilter_ColumnClick(int column) {
    // The new sort is derived from the old one and the clicked column, so the state has to be
    // stored before the rows are reordered.
    s_.filterSort = midpoints::ClickFormulaColumn(s_.filterSort, column);
    const midpoints::FormulaSort sort = s_.filterSort;
    filterModel_->reorder([sort](std::vector<midpoints::FormulaRow>& rows) { midpoints::SortFormulaRows(rows, sort); });
}

void frmMidpoint::CheckMod_Click() {
    // The button is set without triggering it, which is why the filter is called here directly and
    // runs once.
    Toolbar1Buttons[2]->setChecked(true);
    FilterFormulasByPoint();
}

void frmMidpoint::CheckFilter_Click() {
    Hourglass wait;
    // Ticks are set first, so each row reaches LoadFormulaMeaning with its new tick. The meanings
    // are loaded for ticking and for clearing alike.
    filterModel_->setAllChecked(CheckFilter->isChecked());
    auto& rows = filterModel_->rows();
    for (midpoints::FormulaRow& r : rows) r.meaning = midpoints::LoadFormulaMeaning(r, lookups_);
}

void frmMidpoint::lvwFilter_ItemCheck(int row) {
    if (row < 0 || row >= int(filterModel_->rows().size())) return;
    // Ticking a row counts as clicking it: the hand-back fields and the text box follow the ticked
    // row before its meaning is loaded.
    RowClick(filterModel_->rows()[size_t(row)], true);
    midpoints::FormulaRow& r = filterModel_->rows()[size_t(row)];
    r.meaning = midpoints::LoadFormulaMeaning(r, lookups_);
}

// ---------------------------------------------------------------- the orb box

void frmMidpoint::txtFormula_KeyPress(QChar typed, bool& drop) { drop = !midpoints::OrbKey(typed).has_value(); }

// Judges the text on Enter: it is ignored, refused with a message that leaves the list as it is,
// or used for a filter run.
void frmMidpoint::txtFormula_Enter() {
    switch (midpoints::OrbEnter(txtFormula->text())) {
    case midpoints::OrbEnterAction::Nothing: break;
    case midpoints::OrbEnterAction::Refuse:
        shellui::VelmarMessage(this, QMessageBox::Critical, midpoints::OrbLimitMessage());
        break;
    case midpoints::OrbEnterAction::Filter:
        FilterFormulasByPoint();
        // Editing the orb released this button through txtFormula_Change; a run with the new orb
        // presses it again.
        Toolbar1Buttons[2]->setChecked(true);
        break;
    }
}

// A changed orb no longer matches the filtered list. Releasing the button leaves the list visible,
// and the next click on the button filters with the new text.
void frmMidpoint::txtFormula_Change() { Toolbar1Buttons[2]->setChecked(false); }

void frmMidpoint::txtFormula_DblClick() {
    txtFormula->setText(midpoints::OrbDoubleClick(txtFormula->text()));
    txtFormula->selectAll();
}

void frmMidpoint::lblChkOrb_MouseUp(int index, Qt::MouseButton button) {
    if (index != 0) return;
    // The left button passes true and every other button false to OrbLabelClick, which works out
    // the new text.
    txtFormula->setText(midpoints::OrbLabelClick(txtFormula->text(), button == Qt::LeftButton));
}

// ---------------------------------------------------------------- row clicks and hand-backs

void frmMidpoint::RowClick(const midpoints::FormulaRow& row, bool filtered) {
    // The hand-back fields: the row's factors as it stores them, its value, and the
    // ring of the last ring choice.
    const int a = row.f[0], b = row.f[1], c = row.f[2];
    // The pick is only stored here; RowDoubleClick posts it.
    MidpointPick pick;
    pick.Kind = QString::number(s_.FormulaType);
    pick.A = a;
    pick.B = b;
    pick.C = c;
    pick.Ring = s_.ListRing;
    pick.Name = midpoints::FormulaText(row);
    pick.ManualPointPosition = row.value;
    pick.ManualPointFactors = {a, b, c};
    s_.pick = pick;

    shell::ArcRowPick arc;
    // Brings the value into 0 to 323999, also when it is negative, because % keeps the sign in
    // C++. For -3600 the first remainder is -3600, adding 324000 gives 320400, and the second %
    // leaves it; 330000 becomes 6000.
    arc.ArcRowArc = engine::FormatDegMin(engine::Angle(((int64_t(row.value) % 324000) + 324000) % 324000));
    arc.ArcRowKind = 9;
    // Seven slots: the three factors, three zeros, then the formula type shifted by 10, so type 2
    // is handed over as 12.
    arc.ArcRowFactors = {a, b, c, 0, 0, 0, s_.FormulaType + 10};
    s_.arcRow = arc;
    // Opens the way for cmdSolarArc_Click and tells RowDoubleClick that the fields are filled.
    s_.rowClicked = true;

    midpoints::PictureTextContext context;
    // From here on the local variable hides the method context() in this function.
    context.star = FactorOfText(s_.txtStar);
    // The factor comes from PictureFactors and not from row.f, and it is checked before it serves
    // as an index into ChartPositions. Without the button, a valid factor or a chart, the radix
    // position stays unset.
    const int pictureA = midpoints::PictureFactors(row)[0];
    if (Toolbar7Buttons[1]->isChecked() && engine::ValidFactor(pictureA))
        if (const engine::ChartState* chartState = chart())
            context.radixPositionOfA = chartState->ChartPositions[0][size_t(pictureA)];
    txtResult->setPlainText(shellui::ForResultBox(midpoints::PictureClickText(row, filtered, context, lookups_)));
}

void frmMidpoint::RowDoubleClick(const midpoints::FormulaRow& row, bool filtered) {
    // The click on the same row has just written the fields; a double-click that
    // reached the list without it writes them now.
    if (!s_.rowClicked) RowClick(row, filtered);
    context().picks.Post(s_.pick);
}

void frmMidpoint::cmdSolarArc_Click() {
    // Nothing to hand back before a row was clicked.
    if (!s_.rowClicked) return;
    context().picks.Post(s_.arcRow);
}

// ---------------------------------------------------------------- Copy & Paste

void frmMidpoint::CopyAndPaste() {
    if (!context().report.Available()) return;
    // Takes the rows in the order the filtered list shows, so a header sort also changes the order
    // of the copy.
    const midpoints::CopyPasteResult result =
        midpoints::CopyAndPaste(filterModel_->rows(), s_.FormulaType, FactorOfText(s_.txtStar), lookups_.name);
    // The pane is emptied before the text is appended, so each copy replaces the last one.
    context().report.Clear();
    listingsui::AppendToReport(context().report, result.pane);
    context().report.BringForward();
    // Result text and clipboard text are both optional; where one is missing, the box or the
    // clipboard keeps its content.
    if (result.result) txtResult->setPlainText(shellui::ForResultBox(*result.result));
    if (result.clipboard) QApplication::clipboard()->setText(*result.clipboard);
}

// ---------------------------------------------------------------- export

void frmMidpoint::ExportFormulaList() {
    // The dialog receives the writer as a callback and calls it with the chosen path. Types
    // without row lines are announced as None.
    shellui::SaveExportDialog(this, shellui::kExportDialogTitle,
                              [this](const QString& path) { return WriteFormulaFile(path); },
                              midpoints::FormulaTypeHasRowLines(s_.FormulaType) ? shellui::ExportRows::Listed
                                                                                : shellui::ExportRows::None);
}

listings::ExportOutcome frmMidpoint::WriteFormulaFile(const QString& path) {
    // Folds the ring choice to two captions: 0 stays 0 and any other value, such as 2, becomes 1.
    const int ring = s_.ListRing == 0 ? 0 : 1;
    const QString chartLine =
        listings::ExportChartLine(context().entry.RingCaption(ring), context().entry.RingCaptionData(ring));
    Hourglass wait;
    // The lines are made and written in one piece; the bar shows the run and goes
    // when it ends, also when the write fails.
    ProgressBar1->setValue(0);
    ProgressBar1->show();
    const midpoints::FormulaExport file = midpoints::BuildFormulaExport(s_.FormulaType, formulaModel_->rows(), s_.moduli);
    ProgressBar1->setValue(100);
    // The outcome is held in a variable so that the bar can be hidden before it is returned.
    listings::ExportOutcome outcome = listings::WriteResultExportFile(path, chartLine, file.header, file.rows);
    ProgressBar1->hide();
    return outcome;
}

}  // namespace midpointsui
