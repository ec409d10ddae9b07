/*
 * Sorts in place by insertion at shrinking gaps, each exchange passing the value that moves up
 * through a helper that rounds and clamps it.
 */
#include "shell/sortvalues.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace shell {

namespace {
int32_t ThroughInt32(double v) {
    if (std::isnan(v)) return 0;
    const double r = std::nearbyint(v);
    // Clamping comes before the cast because converting an out-of-range double to int32_t is
    // undefined.
    if (r >= double(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    if (r <= double(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
    return int32_t(r);
}
}  // namespace

void SortValues(std::vector<double>& values) {
    // An empty array gives -1 here and a lone element 0, so no pass runs.
    const int last = std::min<int>(21, int(values.size()) - 1);
    for (int gap = 10; gap >= 1; gap /= 2) {
        for (int i = gap; i <= last; ++i) {
            for (int j = i - gap; j >= 1; j -= gap) {
                if (values[size_t(j)] < values[size_t(j + gap)]) break;
                const int32_t carried = ThroughInt32(values[size_t(j)]);
                values[size_t(j)] = values[size_t(j + gap)];
                values[size_t(j + gap)] = carried;
            }
        }
    }
}

}  // namespace shell
