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
// The same for number keys and for text keys held side by side (the kind's texts).
std::vector<int> SortedRowOrder(const std::vector<double>& numbers, bool descending = false);
std::vector<int> SortedRowOrder(SortKind kind, const std::vector<QString>& texts, bool descending = false);

// Puts row order[i] at place i, moving each row once and in place (order is a
// permutation of the row indices, as SortedRowOrder gives it). The rows are taken
// along each cycle of the permutation, which jumps about the list: the row a few
// moves ahead is fetched while the earlier ones move.
template <class Row>
void PermuteRows(std::vector<Row>& rows, const std::vector<int>& order) {
    if (order.size() != rows.size()) return;
    constexpr int kAhead = 4;
    const auto fetch = [&rows](size_t at) {
        const char* p = reinterpret_cast<const char*>(&rows[at]);
        for (size_t b = 0; b < sizeof(Row); b += 64) __builtin_prefetch(p + b, 1);
    };
    std::vector<char> placed(rows.size(), 0);
    for (size_t start = 0; start < rows.size(); ++start) {
        if (placed[start]) continue;
        placed[start] = 1;
        if (size_t(order[start]) == start) continue;
        size_t ahead = start;
        for (int k = 0; k < kAhead; ++k) {
            ahead = size_t(order[ahead]);
            fetch(ahead);
        }
        Row held = std::move(rows[start]);
        size_t at = start;
        for (;;) {
            const size_t from = size_t(order[at]);
            if (from == start) {
                rows[at] = std::move(held);
                break;
            }
            ahead = size_t(order[ahead]);
            fetch(ahead);
            rows[at] = std::move(rows[from]);
            placed[from] = 1;
            at = from;
        }
    }
}

// Sorts rows by keyOf(row) (an engine::SortKey) as SortedRowOrder orders them.
template <class Row, class KeyOf>
void SortRows(std::vector<Row>& rows, SortKind kind, KeyOf keyOf, bool descending = false) {
    if (rows.size() < 2) return;
    std::vector<int> order;
    if (kind == SortKind::Number) {
        std::vector<double> numbers;
        numbers.reserve(rows.size());
        for (const Row& row : rows) numbers.push_back(keyOf(row).number);
        order = SortedRowOrder(numbers, descending);
    } else {
        std::vector<QString> texts;
        texts.reserve(rows.size());
        for (const Row& row : rows) texts.push_back(keyOf(row).text);
        order = SortedRowOrder(kind, texts, descending);
    }
    PermuteRows(rows, order);
}

}  // namespace engine
