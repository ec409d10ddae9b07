#include "analysis/numbersort.h"

#include <algorithm>
#include <array>
#include <utility>

namespace analysis {

void SortNumbers(std::vector<uint64_t>& numbers) {
    const size_t n = numbers.size();
    if (n < 256) {
        std::sort(numbers.begin(), numbers.end());
        return;
    }
    std::array<std::array<uint32_t, 256>, 8> counts{};
    for (const uint64_t x : numbers)
        for (int b = 0; b < 8; ++b) ++counts[size_t(b)][(x >> (8 * b)) & 0xFFu];
    std::vector<uint64_t> moved(n);
    for (int b = 0; b < 8; ++b) {
        std::array<uint32_t, 256>& at = counts[size_t(b)];
        if (at[(numbers.front() >> (8 * b)) & 0xFFu] == n) continue;   // every number has this byte
        // Each byte value's first place; then every number to its place, in order.
        uint32_t start = 0;
        for (uint32_t& c : at) start += std::exchange(c, start);
        for (const uint64_t x : numbers) moved[at[(x >> (8 * b)) & 0xFFu]++] = x;
        numbers.swap(moved);
    }
}

}  // namespace analysis
