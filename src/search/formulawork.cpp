/*
 * Carries values between the search tab and the formula computations: control values become an
 * options snapshot, list rows become evaluation rows, and results come back as list updates. For a
 * scan, PrepareFormulaScan does the database read and chart copy first; the evaluation can then
 * run on that copy, and ScanUpdateOf turns its result into new list contents.
 */
#include "search/formulawork.h"

#include "engine/chartview.h"

#include <utility>

namespace search {

FormulaScanOptions ScanOptionsOf(const SearchTabControls& controls, const engine::ChartView& view) {
    FormulaScanOptions o;
    o.CheckRahu = controls.CheckRahu;
    o.chkOrb2230 = controls.chkOrb2230;
    o.Toolbar2 = controls.Toolbar2;
    // Index 0 belongs to no ring button, so whatever the window put there is dropped.
    o.Toolbar2[0] = false;
    // A width of zero means that the column is hidden.
    o.TransitColumnsShown = controls.vColumnTwips != 0;
    o.FormulaRing = controls.FormulaRing;
    o.CheckMirror = view.CheckMirror;
    o.CheckBirthMirror1 = view.CheckBirthMirror[1];
    o.CheckTransit = view.CheckTransit;
    o.BirthDate = view.DTPicker[0];
    o.TransitDate = view.DTPicker[1];
    o.TypedDateMode = view.TypedDateMode;
    return o;
}

std::vector<FormulaEvalRow> EvalRowsOf(const std::vector<FormulaListRow>& rows) {
    std::vector<FormulaEvalRow> out;
    out.reserve(rows.size());
    for (const FormulaListRow& r : rows) out.push_back(EvalRowFromSubItems(r.cells, r.checked));
    return out;
}

FormulaListUpdate EvalUpdateOf(const std::vector<FormulaEvalRow>& rows, std::optional<QString> countText) {
    FormulaListUpdate u;
    u.updates.reserve(rows.size());
    // One buffer serves all rows; only columns 10 to 17 are taken from it.
    std::array<QString, kFormulaColumns> cells{};
    for (size_t i = 0; i < rows.size(); ++i) {
        bool checked = false;
        WriteEvalRow(rows[i], cells, checked);
        FormulaRowUpdate row;
        row.row = int(i);
        row.checked = checked;
        row.cells.reserve(8);
        for (int c = FlHitR; c <= FlSort; ++c) row.cells.emplace_back(c, cells[size_t(c)]);
        u.updates.push_back(std::move(row));
    }
    u.countText = std::move(countText);
    return u;
}

FormulaListUpdate ScanUpdateOf(const ScanResult& result) {
    FormulaListUpdate u;
    // A cancelled scan passes this test, so its partial rows do replace the list.
    if (result.status == ScanStatus::SameYear || result.status == ScanStatus::Failed) return u;
    std::vector<FormulaListRow> rows;
    rows.reserve(result.rows.size());
    for (const ScanRow& s : result.rows) {
        FormulaListRow r;
        r.cells = s.subItems;
        r.checked = s.checked;
        rows.push_back(std::move(r));
    }
    u.rows = std::move(rows);
    u.countText = result.countText;
    return u;
}

PreparedScan PrepareFormulaScan(ScanKind kind, engine::ChartState& chart, const SelectDirectionItem& select,
                                const FormulaScanOptions& o, const QSqlDatabase& referenceDb) {
    PreparedScan p;
    // Checked before the switch: a scan that ends here leaves the rings untouched.
    if (ScanStopsForSameYear(kind, o)) {
        p.status = ScanStatus::SameYear;
        return p;
    }
    if (!ReadScanFormulas(referenceDb, p.formulas, &p.error)) {
        p.status = ScanStatus::Failed;
        return p;
    }
    if (ScanSwitchesDirection(kind)) {
        // The copy must be made while the guard lives: it then holds the V1 rings, and the
        // caller's chart is switched back at the closing brace.
        const SolarArcV1Guard v1(chart, select);
        p.chart = std::make_shared<const engine::ChartState>(chart);
    } else {
        p.chart = std::make_shared<const engine::ChartState>(chart);
    }
    return p;
}

int ScanPercent(int done, int total) {
    if (total <= 0 || done <= 0) return 0;
    if (done >= total) return 100;
    // Widened first, because done * 100 overflows a 32-bit int beyond about 21 million. The
    // division rounds down, so 999 of 1000 gives 99 and only a finished scan reaches 100.
    return int(int64_t(done) * 100 / total);
}

}  // namespace search
