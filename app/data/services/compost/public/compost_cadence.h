#pragma once

#include "data/enums.h"

#include <optional>

namespace vd {

// How often each kind of pile wants its work, in days: what colours a bin's freshness and when its
// reminders come due. Worm bins are never turned; only hot piles take temperature checks.
struct CompostCadence {
    std::optional<int> turnDays;
    int moistureDays = 7;
    std::optional<int> temperatureDays;
};

constexpr CompostCadence compostCadence(CompostMethod method) {
    switch (method) {
    case CompostMethod::tumbler:
        return {3, 7, std::nullopt};
    case CompostMethod::hotPile:
        return {5, 7, 3};
    case CompostMethod::standardPile:
        return {10, 10, std::nullopt};
    case CompostMethod::coldPile:
        return {30, 30, std::nullopt};
    case CompostMethod::vermicompost:
        return {std::nullopt, 7, std::nullopt};
    }
    return {};
}

} // namespace vd
