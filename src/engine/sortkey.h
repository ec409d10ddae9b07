#pragma once
// The typed sort keys of list columns: a column orders its rows by a number, a
// text or a Thai name that each row keeps beside its shown text, so a sort never
// reads a shown text back nor formats a number to compare it.
#include <QString>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

// How a column's keys compare.
enum class SortKind : uint8_t {
    Text,        // code-point order, letter case counts
    TextNoCase,  // code-point order of the case-folded texts
    Number,      // numeric order: counts, arc-seconds, signed angles (-22.5 before 0)
    ThaiText,    // Thai dictionary order, as the place lists sort (CompareThaiText)
};

// One row's key in a column: `number` for SortKind::Number, `text` for the others.
struct SortKey {
    double number = 0;
    QString text;

    static SortKey OfNumber(double value) { return {value, {}}; }
    static SortKey OfText(QString value) { return {0, std::move(value)}; }
};

// Negative, zero or positive as a sorts before, with or after b.
int CompareSortKeys(SortKind kind, const SortKey& a, const SortKey& b);

// The rows' order by their keys (keys[i] is row i's key): the row indices from the
// first shown to the last. The sort is stable both ways: rows whose keys compare
// equal keep the order they had, ascending or descending.
std::vector<int> SortedRowOrder(SortKind kind, const std::vector<SortKey>& keys, bool descending = false);

// Puts rows into the order of SortedRowOrder over keyOf(row); each row is moved once.
template <class Row, class KeyOf>
void SortRows(std::vector<Row>& rows, SortKind kind, KeyOf keyOf, bool descending = false) {
    if (rows.size() < 2) return;
    std::vector<SortKey> keys;
    keys.reserve(rows.size());
    for (const Row& row : rows) keys.push_back(keyOf(row));
    const std::vector<int> order = SortedRowOrder(kind, keys, descending);
    std::vector<Row> sorted;
    sorted.reserve(rows.size());
    for (int i : order) sorted.push_back(std::move(rows[size_t(i)]));
    rows = std::move(sorted);
}

}  // namespace engine
