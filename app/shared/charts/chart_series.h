#pragma once

// A chart series: one entry per observation, oldest first; an empty entry is a gap (an
// observation without that value).

#include <optional>
#include <vector>

namespace vd {

using IntSeries = std::vector<std::optional<int>>;
using RealSeries = std::vector<std::optional<double>>;

inline RealSeries toReal(const IntSeries& series) {
    RealSeries out;
    out.reserve(series.size());
    for (const auto& v : series)
        out.push_back(v ? std::optional<double>(*v) : std::nullopt);
    return out;
}

} // namespace vd
