#pragma once

#include "data/services/catalogue/public/breeds_row.h"

#include <QString>
#include <optional>

namespace vd {

// The breed finder's filter. The group words are compared exactly as the catalogue stores them.
struct BreedQuery {
    std::optional<QString> eggColorGroup{};
    std::optional<int> minEggsPerYear{};
    std::optional<QString> purpose{};
    std::optional<QString> temperament{};
    std::optional<QString> broody{}; // "often" or "rarely"
    std::optional<QString> size{};
    bool heritageOnly = false;
    bool bantamFriendly = false; // lets true bantams through

    static const BreedQuery& empty();
    // Any filter set: only then does the finder offer Reset and count its matches.
    bool isActive() const;
    // True bantams fail unless `bantamFriendly`, even for the empty query.
    bool matches(const Breed& breed) const;

    bool operator==(const BreedQuery&) const = default;
};

} // namespace vd
