#pragma once
// What the search tab's evaluation and scan buttons need between the window and the
// computations of formulascan.h: the options snapshot from the controls' values,
// the list rows in and out, and the preparation of a scan that evaluates elsewhere
// (on a worker thread) over its own copy of the chart.
//
// Plain computation: no widget; the window reads its controls into SearchTabControls,
// calls these and hands the FormulaListUpdate to the list.
#include "engine/chartstate.h"
#include "search/formulalist.h"
#include "search/formulascan.h"

#include <QSqlDatabase>
#include <QString>
#include <array>
#include <memory>
#include <vector>

namespace engine {
struct ChartView;
}

namespace search {

// The controls of the search tab and of the wheel that the evaluations and scans
// read, as the window finds them.
struct SearchTabControls {
    std::array<bool, 18> CheckRahu{};   // ticked (value 1) boxes; a missing box counts clear
    bool chkOrb2230 = false;
    std::array<bool, 4> Toolbar2{};     // the ring buttons 1 radix, 2 directed, 3 transit
    int vColumnTwips = 0;               // width of column header 12 ("V") of lvwData
    int FormulaRing = 0;
};

// The snapshot a run reads: the controls above, the reflection boxes, the transit
// box, the two date pickers and typed-date mode from the chart view.
FormulaScanOptions ScanOptionsOf(const SearchTabControls& controls, const engine::ChartView& view);

// The listed rows as the evaluations read them (codes range-checked per row).
std::vector<FormulaEvalRow> EvalRowsOf(const std::vector<FormulaListRow>& rows);
// The ticks and sub-items 10..17 of evaluated rows as an update of the same list
// (row i of rows is row i of the list); the count label when given.
FormulaListUpdate EvalUpdateOf(const std::vector<FormulaEvalRow>& rows,
                               std::optional<QString> countText = std::nullopt);
// The list after a scan: its rows replace the list and the label shows its count.
// A scan that did not run (same year, failed) changes nothing.
FormulaListUpdate ScanUpdateOf(const ScanResult& result);

// A scan made ready to evaluate: the formulas read once and the chart as the scan
// sees it. status is Done when there is something to evaluate; SameYear and Failed
// (with the database's message) end the scan before it.
struct PreparedScan {
    ScanStatus status = ScanStatus::Done;
    QString error;
    std::shared_ptr<const engine::ChartState> chart;
    std::vector<ReferenceFormula> formulas;
};
// The same-year guard, the one read on the reference database (on the caller's
// thread, the connection's own), and a copy of the chart taken while solar arc V1 is
// in force for the four full scans: the direction method is switched through select
// only for the copy and is back in force on return, whatever the way out.
PreparedScan PrepareFormulaScan(ScanKind kind, engine::ChartState& chart, const SelectDirectionItem& select,
                                const FormulaScanOptions& o, const QSqlDatabase& referenceDb);

// Whole percent of a scan's progress, 0..100 (0 for an empty scan).
int ScanPercent(int done, int total);

}  // namespace search
