#pragma once
// The evaluations and scans behind the search tab's work buttons, registered by name
// in FormulaSearchPage::Work. An evaluation runs at once over the listed rows; a scan
// reads the reference formulas on the window's thread and evaluates them on a worker
// thread over a copy of the chart, with the page's progress bar, its cancel button
// and Esc, and no event pumping inside the evaluation.
#include "search/formulascan.h"
#include "search/formulawork.h"
#include "shell/ui/workerrun.h"

#include <functional>

namespace shellui {
class divAdudozu;
}

namespace searchui {

class FormulaSearchPage;

// The search tab's and the wheel's controls as the evaluations and scans read them.
search::FormulaScanOptions ScanOptionsOf(const FormulaSearchPage& page, shellui::divAdudozu& main);

// Registers EvaluateFormulaList, FillPointHitColumns, EvaluateFormulaListPairs,
// FillPairHitColumns, EvaluateTransitFormulaList, EvaluateTransitFormulaListPairs and
// the five scans in page.Work.
void BindFormulaWork(FormulaSearchPage& page, shellui::divAdudozu& main);

// The evaluation of a prepared scan (search::ScanFormulaRows unless a caller gives
// another); it runs on the worker thread.
using ScanEvaluator =
    std::function<search::ScanResult(search::ScanKind, const engine::ChartState&, const search::FormulaScanOptions&,
                                     const std::vector<search::ReferenceFormula>&, const search::ScanProgress&)>;

// Starts a scan from the page: the same-year guard and the read (a failed read is
// reported), the list emptied, then the evaluation on a worker thread. Does nothing
// while another scan of the page runs. The rows come into the list when it ends;
// a cancelled scan shows the rows found up to the cancel.
void StartFormulaScan(FormulaSearchPage& page, shellui::divAdudozu& main, search::ScanKind kind,
                      ScanEvaluator evaluator = {});

// One scan on its worker thread. Lives as a child of the page; its end (or the
// page's end) cancels and waits for the thread. cancel() (heard after the formula
// the evaluation is on) and Progressed (a new whole percent, on the thread that
// made the run) come from shellui::WorkerRun.
class FormulaScanRun : public shellui::WorkerRun {
    Q_OBJECT
public:
    FormulaScanRun(search::ScanKind kind, search::PreparedScan prepared, search::FormulaScanOptions options,
                   ScanEvaluator evaluator, QObject* parent);
    ~FormulaScanRun() override;

    void start();

    // On the thread that made the run: the end.
    std::function<void(const search::ScanResult&)> Finished;

private:
    search::ScanKind kind_;
    search::PreparedScan prepared_;
    search::FormulaScanOptions options_;
    ScanEvaluator evaluator_;
    search::ScanResult result_;
};

}  // namespace searchui
