#pragma once
// The formula list's side of the formula topics: a topic's members as rows of
// lvwData, and the formula text the topic questions name.
#include "search/formulalist.h"
#include "store/bookmarks.h"

#include <QList>
#include <array>
#include <vector>

namespace search {

// The members of a topic as list rows (sub-items 1..9): codes and Thai names joined
// "+" and "-" for a picture, "/" for a pair; sub-item 9 the topic's BID, which marks
// the row as listed from a topic.
std::vector<FormulaListRow> BookmarkRows(const QList<store::BookFormulaRow>& members, const engine::NameTables& names);

// The selected formula (FactorIndex A, B, C; -1 none) as codes: "A" when B is -1,
// "A+B" when only C is -1, "A+B-C" otherwise.
QString SelectedFormulaText(const engine::NameTables& names, const std::array<int, 3>& factors);

// The cids of the ticked rows in list order (sub-item 5; a row whose text is not a
// positive number is left out).
QList<int32_t> CheckedFormulaCids(const std::vector<FormulaListRow>& rows);

}  // namespace search
