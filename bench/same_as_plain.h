#pragma once
// The same-as grouping written plainly, as two list views hold it: the listing's
// rows are sub-item texts; the copy copies sub-items 1..15 of every row as text and
// sorts the copy by the text of sub-item 1; the grouping compares sub-items 9, 10,
// 11 and 14 as texts, reads sub-item 12 as a number for every test and builds every
// group row as texts; the group list is then sorted by the text of sub-item 14.
#include <QString>

#include <array>
#include <vector>

namespace plainsameas {

struct PlainRow {
    std::array<QString, 17> sub;  // sub-items 1..16 (0 unused)
};

// The listing's rows (in the listing's order) to the group list, ascending, with
// the plain variant's pair test (rings compared).
std::vector<PlainRow> PlainSameAs(const std::vector<PlainRow>& listing, bool checkMirror, qint64 modulus,
                                  qint64 orbMinutes);

}  // namespace plainsameas
