#pragma once
// The reading of the ticked rows of the search tab's formula list: for every ticked
// formula how its transit value meets its radix and directed values, what falls on
// it in each ring, and its name and meaning. One text for the report pane and one
// page body (tmpHtml) from the same rows.
#include "engine/chartstate.h"
#include "engine/nametables.h"
#include "formula/hittexts.h"
#include "listings/document.h"
#include "search/formulalist.h"

#include <vector>

namespace listings {

// 0 detailed, 1 summary, 2 natal reading with the personal pictures, 3 natal reading.
enum class CheckedFormulaMode { Detailed = 0, Summary = 1, NatalPictures = 2, Natal = 3 };

struct CheckedFormulaOptions {
    bool chkOrb2230 = false;
    formula::HitOptions hits;
};

struct CheckedFormulaListing {
    Document pane;   // plain text, the whole new content of the report pane
    Document page;   // the page body: the rows red, the names bold, the meanings blue
    int listed = 0;  // ticked rows read
};

// The chart must hold solar arc V1 in ring 2 (the caller switches the method around
// the call). Rows whose factors lie outside the chart's factors are passed over.
CheckedFormulaListing ListCheckedFormulas(const engine::ChartState& chart, const engine::NameTables& names,
                                          const std::vector<search::FormulaListRow>& rows, CheckedFormulaMode mode,
                                          const CheckedFormulaOptions& options);

}  // namespace listings
