#pragma once

#include "data/services/apiary/public/winter_readiness.h"

#include <QString>
#include <algorithm>
#include <numeric>
#include <utility>
#include <vector>

namespace vd {

// The worst verdict first, then by name whatever its case; rows alike keep their order. Each name
// is lowered once, not at every comparison: a yard of thousands of hives sorts in a blink.
template <class Row> void sortWorstFirst(std::vector<Row>& rows) {
    std::vector<std::pair<int, QString>> keys;
    keys.reserve(rows.size());
    for (const Row& r : rows)
        keys.emplace_back(WinterReadiness::rank(r.verdict), r.name.toLower());
    std::vector<std::size_t> order(rows.size());
    std::iota(order.begin(), order.end(), std::size_t(0));
    // The hives mostly come in by name already: then the ranks alone order them, and the names are
    // compared once each rather than at every step of the sort.
    const bool byName = std::is_sorted(keys.begin(), keys.end(),
                                       [](const auto& a, const auto& b) { return a.second < b.second; });
    if (byName)
        std::stable_sort(order.begin(), order.end(),
                         [&keys](std::size_t a, std::size_t b) { return keys[a].first < keys[b].first; });
    else
        std::stable_sort(order.begin(), order.end(),
                         [&keys](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
    std::vector<Row> sorted;
    sorted.reserve(rows.size());
    for (const std::size_t i : order)
        sorted.push_back(std::move(rows[i]));
    rows = std::move(sorted);
}

} // namespace vd
