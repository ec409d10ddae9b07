/*
 * Connects two reports to the main menus by filling their step structures with lambdas: the point
 * report and the memo formula report. Attaching binds at once when the menus exist, otherwise on
 * the wheel's start signal. The memo steps share the counters in MemoFormulaRun and depend on
 * order: prepare resets them, then each formula needs evaluate before pictureRows and
 * listMeanings, and finish closes the run. Window parts are looked up when a step runs, not when
 * it is bound.
 */
#include "listings/ui/analysisreports.h"

#include "listings/ui/listingcommands.h"
#include "listings/ui/panerender.h"
#include "search/ui/hitlistpanel.h"
#include "shell/ui/divadudozu.h"
#include "shell/ui/mainmenus.h"
#include "shell/ui/toolwindow.h"
#include "shell/windownames.h"
#include "wheel/ui/chartpicture.h"
#include "wheel/ui/focus.h"
#include "wheel/ui/formulabar.h"
#include "wheel/ui/wheelattach.h"
#include "wheel/wheelstate.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QTextCursor>
#include <QTextEdit>

namespace listingsui {

namespace {

const QString kMemoWindow = shell::windows::frmMemoFormula;

// Null comes back both when there is no window and when it has no child of that name and type, so
// callers need just one test.
template <class T>
T* MemoControl(const char* name) {
    QWidget* window = shellui::ToolWindows().Window(kMemoWindow);
    return window ? window->findChild<T*>(QString::fromLatin1(name)) : nullptr;
}

// The model is fetched anew on each call, so no step keeps a pointer to it between calls.
QAbstractItemModel* FormulaTable() {
    auto* list = MemoControl<QAbstractItemView>("lvwFormula");
    return list ? list->model() : nullptr;
}

// Row r is 1-based, as the steps count them; column c is sub-item c.
QModelIndex Cell(QAbstractItemModel* model, int r, int c) {
    // Row 1, column 4 becomes index (0, 4); in a table of three rows, row 4 gives an invalid
    // index. Reading data from an invalid index yields an empty value, which the formula step
    // relies on.
    if (!model || r < 1 || r > model->rowCount() || c >= model->columnCount()) return {};
    return model->index(r - 1, c);
}

QString FilterCode() {
    QLineEdit* box = MemoControl<QLineEdit>("txtFormula");
    return box ? box->text() : QString();
}

// A SetO glyph is switched on in two places, the link's formula view and the picture's state; for
// other sets only the second applies.
void ShowGlyph(shellui::divAdudozu& main, int set, int index) {
    // The user points' flags are the formula layer's too: a redraw copies them back.
    if (wheel::MainWheelLink* link = main.part<wheel::MainWheelLink>(); link && set == wheel::SetO)
        link->formulaView.imgStarO[size_t(index)] = true;
    if (wheel::ChartPicture* picture = main.part<wheel::ChartPicture>()) {
        wheel::SetGlyphShown(main.view(), picture->wheelState(), set, index, true);
        picture->update();
    }
}

// Without a chart picture every glyph counts as hidden.
bool Shown(shellui::divAdudozu& main, int set, int index) {
    wheel::ChartPicture* picture = main.part<wheel::ChartPicture>();
    return picture && wheel::GlyphShown(main.view(), picture->wheelState(), set, index);
}

void BindPointReport(shellui::divAdudozu& main, shellui::MainMenus& menus) {
    shell::PointReportSteps& s = menus.pointReport;
    // The lambdas stay in the menus after this function returns, so they carry the window's
    // address by value; the window has to live as long as a step can run.
    shellui::divAdudozu* w = &main;
    s.specialShown = [w](int slot) { return Shown(*w, wheel::SetStarLabel, slot); };
    s.userShown = [w](int slot) { return Shown(*w, wheel::SetO, slot); };
    s.specialFocus = [w](int slot) {
        if (wheel::FocusControls* focus = w->part<wheel::FocusControls>()) focus->PointDblClick(wheel::SetStarLabel, slot);
    };
    s.userFocus = [w](int slot) {
        if (wheel::FocusControls* focus = w->part<wheel::FocusControls>()) focus->PointDblClick(wheel::SetO, slot);
    };
    // The point's formula chain: codes, one line, every row.
    s.listMeanings = [w] {
        searchui::HitListPanel* panel = w->part<searchui::HitListPanel>();
        QTextEdit* pane = ReportPane(*w);
        if (!panel || !pane) return;
        listings::Document doc;
        listings::AppendHitFormulas(
            doc, HitListHeaderOf(*w, panel->state),
            panel->model->rows(), {0, 0, true, false, panel->state.PictureListSortKey, {}});
        // The renderer inserts at the caret, so the caret goes to the end first and the text
        // already in the pane stays in front.
        pane->moveCursor(QTextCursor::End);
        AppendToPane(pane, doc);
    };
}

void BindMemoFormulaReport(shellui::divAdudozu& main, shellui::MainMenus& menus) {
    shell::MemoFormulaReportSteps& s = menus.memoFormulaReport;
    shellui::divAdudozu* w = &main;
    s.rowCount = [] {
        QAbstractItemModel* model = FormulaTable();
        // No table counts as no rows, so a loop over the rows has nothing to do.
        return model ? model->rowCount() : 0;
    };
    s.checked = [](int r) {
        const QModelIndex cell = Cell(FormulaTable(), r, 0);
        // Only a full tick counts; a partly ticked box and a missing cell both read as false.
        return cell.isValid() && cell.data(Qt::CheckStateRole).toInt() == Qt::Checked;
    };
    s.formula = [](int r) { return Cell(FormulaTable(), r, 1).data().toString(); };
    s.setMeanings = [](int r, const QString& mark) {
        QAbstractItemModel* model = FormulaTable();
        // The mark goes into column 4 of the formula's row; if the table has no such cell, nothing
        // is written.
        if (const QModelIndex cell = Cell(model, r, 4); cell.isValid()) model->setData(cell, mark);
    };
    s.prepare = [w] {
        // The radix ring alone, the local meridian and ascendant of the radix shown.
        if (searchui::HitListPanel* panel = w->part<searchui::HitListPanel>()) {
            // The buttons and the wheel's pressed flags are set to the same pattern, 1 on and 2
            // and 3 off, so the list and the wheel agree on the ring. Index 0 is not touched in
            // either.
            for (int i = 1; i <= 3; ++i)
                if (QAction* b = panel->Toolbar2Buttons[size_t(i)]) b->setChecked(i == 1);
            if (wheel::ChartPicture* picture = w->part<wheel::ChartPicture>())
                for (int i = 1; i <= 3; ++i) picture->wheelState().Toolbar2Pressed[size_t(i)] = i == 1;
        }
        ShowGlyph(*w, wheel::SetO, 10);
        ShowGlyph(*w, wheel::SetO, 11);
        // The counters run on from formula to formula, so a new report has to start from fresh
        // ones. The part is used without a null test: AttachAnalysisReports adds it before it
        // binds the steps.
        w->part<listingsui::MemoFormulaRun>()->counts = {};
        if (QTextEdit* pane = ReportPane(*w)) {
            pane->clear();
            pane->setFocus(Qt::OtherFocusReason);
        }
        // Override cursors stack up in Qt, so each prepare needs exactly one finish, or the wait
        // cursor stays.
        QApplication::setOverrideCursor(Qt::WaitCursor);
    };
    s.evaluate = [w](const QString& formula) {
        // The code is read again for each formula, and the glyph is shown before the formula is
        // entered.
        if (FilterCode() == QStringLiteral("3")) ShowGlyph(*w, wheel::SetR, 9);
        // The formula box's Enter places the formula's point and lists what falls on
        // it. The list is emptied first: a formula that gives no point lists nothing,
        // rather than the hits of the formula before it.
        if (searchui::HitListPanel* panel = w->part<searchui::HitListPanel>()) panel->model->setRows({});
        if (wheel::FormulaBar* bar = w->part<wheel::FormulaBar>()) bar->EnterFormula(formula);
    };
    s.pictureRows = [w] {
        searchui::HitListPanel* panel = w->part<searchui::HitListPanel>();
        // Because evaluate empties the model first, a count above zero belongs to the formula just
        // entered.
        return panel && panel->model->rowCount() > 0;
    };
    s.listMeanings = [w] {
        listings::MemoFormulaCounts& counts = w->part<listingsui::MemoFormulaRun>()->counts;
        // Cleared for each formula and ahead of the early return, so hits of the previous formula
        // cannot be reported again; the formula and item totals are not reset here.
        counts.hasHits = 0;
        searchui::HitListPanel* panel = w->part<searchui::HitListPanel>();
        QTextEdit* pane = ReportPane(*w);
        wheel::FormulaBar* bar = w->part<wheel::FormulaBar>();
        if (!panel || !pane || !bar) return 0;
        // A missing box counts as unticked.
        QCheckBox* checkLM = MemoControl<QCheckBox>("CheckLM");
        const auto hits =
            listings::ListMemoFormulaHits(panel->model->rows(), panel->state.PictureListSortKey, FilterCode(),
                                          checkLM && checkLM->isChecked(), w->state().DirectionMode,
                                          w->state().LunarArcType);
        // The helper works on a copy of the pane's text, and the pane is rewritten only when it
        // returns true. The formula is read from the bar, so this step must follow evaluate for
        // the same formula.
        QString text = pane->toPlainText();
        // The pane's whole text is replaced: it holds plain text afterwards, with the
        // caret at its start, where the closing summary goes.
        if (listings::AppendMemoFormulaHits(counts, text, bar->FormulaText(), hits)) pane->setPlainText(text);
        return counts.hasHits;
    };
    s.formulaCount = [w] { return w->part<listingsui::MemoFormulaRun>()->counts.formulas; };
    s.itemCount = [w] { return w->part<listingsui::MemoFormulaRun>()->counts.items; };
    s.finish = [] { QApplication::restoreOverrideCursor(); };
}

}  // namespace

// The counters are added only when absent, so a second call keeps the existing set, and before any
// binding, because the steps use them unchecked.
void AttachAnalysisReports(shellui::divAdudozu& main) {
    // The report's counters, one set per main window.
    if (!main.findPart<listingsui::MemoFormulaRun>()) main.addPart(new MemoFormulaRun(&main));
    // Captures nothing, so the signal connection below can hold its own copy after this function
    // has returned.
    auto bind = [](shellui::divAdudozu& m, shellui::MainMenus& menus) {
        BindPointReport(m, menus);
        BindMemoFormulaReport(m, menus);
        // The items follow their steps now, whichever library refreshed them last.
        menus.RefreshItems();
    };
    if (shellui::MainMenus* menus = main.findPart<shellui::MainMenus>()) {
        bind(main, *menus);
        return;
    }
    // The menus are made after the wheel attaches.
    QObject::connect(&main, &shellui::divAdudozu::wheelStarted, &main, [&main, bind] {
        // The window is also the connection's context object, so the connection ends with it and
        // the captured reference is not used afterwards.
        if (shellui::MainMenus* menus = main.part<shellui::MainMenus>()) bind(main, *menus);
    });
}

}  // namespace listingsui
