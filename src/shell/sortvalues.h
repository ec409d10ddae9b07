#pragma once
// The small sort of the glyph layout: elements 1..21 of an array of positions in
// ascending order, element 0 and anything past 21 untouched.
#include <vector>

namespace shell {

// Shell sort with the gaps 10, 5, 2, 1 over elements 1..21 (fewer when the array is
// shorter). The exchange carries the moved value through a 32-bit integer, so a
// fractional value that moves up comes out rounded (halves to even); the values are
// whole arc-seconds in practice.
void SortValues(std::vector<double>& values);

}  // namespace shell
