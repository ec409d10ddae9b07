#pragma once
// Plain numbers sorted in counting passes: the arc tables' row keys.
#include <cstdint>
#include <vector>

namespace analysis {

// Sorts into ascending order, as std::sort does, a byte at a time from the lowest:
// one counting pass per byte in which the numbers differ. A long table's keys
// (thousands of rows at a wide orb) are ordered in a few passes over them instead of
// a comparison per key and level; a short list is left to std::sort.
void SortNumbers(std::vector<uint64_t>& numbers);

}  // namespace analysis
