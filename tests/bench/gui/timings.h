#pragma once

// Order statistics of measured times, shared by the GUI benchmarks.

#include <algorithm>
#include <cstddef>
#include <vector>

namespace varnoki::bench {

// The measurement a share `p` (0 to 1) of the others lie at or below: 0.5 the median, 1 the worst.
inline double Percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(p * static_cast<double>(values.size() - 1))];
}

inline double Median(std::vector<double> values) { return Percentile(std::move(values), 0.5); }

}  // namespace varnoki::bench
