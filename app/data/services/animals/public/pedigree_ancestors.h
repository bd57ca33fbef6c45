#pragma once

#include "data/services/animals/public/birds_row.h"
#include "data/services/animals/public/livestock_row.h"

#include <optional>

namespace vd {

// The two generations above an animal, as a pedigree shows them. A parent id that names no row,
// or names the animal itself (a record that loops back to it), reads as not recorded.
template <class Row> struct PedigreeAncestors {
    std::optional<Row> mother{};
    std::optional<Row> father{};
    std::optional<Row> mothersMother{};
    std::optional<Row> mothersFather{};
    std::optional<Row> fathersMother{};
    std::optional<Row> fathersFather{};
    bool operator==(const PedigreeAncestors&) const = default;
};

using BirdAncestors = PedigreeAncestors<Bird>;
using LivestockAncestors = PedigreeAncestors<LivestockData>;

} // namespace vd
