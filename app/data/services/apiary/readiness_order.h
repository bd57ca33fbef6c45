#pragma once

#include "data/services/apiary/public/winter_readiness.h"

#include <QString>
#include <algorithm>
#include <numeric>
#include <utility>
#include <vector>

namespace vd {

// The names of rows to be ordered, lowered once each in their order, and whether they already
// come in order: made before the rows are judged, the work is done while their last rows are read.
struct ReadinessNames {
    std::vector<QString> lowered;
    bool inOrder = true;

    void add(const QString& name) {
        QString low = name.toLower();
        if (!lowered.empty() && low < lowered.back())
            inOrder = false;
        lowered.push_back(std::move(low));
    }
};

// The worst verdict first, then by name whatever its case; rows alike keep their order. `names`
// are the rows' names, in their order.
template <class Row> void sortWorstFirst(std::vector<Row>& rows, const ReadinessNames& names) {
    std::vector<int> ranks;
    ranks.reserve(rows.size());
    for (const Row& r : rows)
        ranks.push_back(WinterReadiness::rank(r.verdict));
    std::vector<std::size_t> order(rows.size());
    std::iota(order.begin(), order.end(), std::size_t(0));
    // The hives mostly come in by name already: then the ranks alone order them, and the names are
    // compared once each rather than at every step of the sort.
    const std::vector<QString>& lowered = names.lowered;
    if (names.inOrder)
        std::stable_sort(order.begin(), order.end(),
                         [&ranks](std::size_t a, std::size_t b) { return ranks[a] < ranks[b]; });
    else
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            return ranks[a] != ranks[b] ? ranks[a] < ranks[b] : lowered[a] < lowered[b];
        });
    std::vector<Row> sorted;
    sorted.reserve(rows.size());
    for (const std::size_t i : order)
        sorted.push_back(std::move(rows[i]));
    rows = std::move(sorted);
}

// The same, each name lowered once, not at every comparison: a yard of thousands of hives sorts in
// a blink.
template <class Row> void sortWorstFirst(std::vector<Row>& rows) {
    ReadinessNames names;
    names.lowered.reserve(rows.size());
    for (const Row& r : rows)
        names.add(r.name);
    sortWorstFirst(rows, names);
}

} // namespace vd
