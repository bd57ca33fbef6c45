#pragma once

#include "data/rows/crops_row.h"

#include <QString>
#include <optional>

namespace vd {

// Which of a crop's names is still to find: its common name from its Latin one, or the other way.
enum class CropNameDirection { latinToCommon, commonToLatin };

// One crop whose common or Latin name is missing, with the top iNaturalist hit for it.
struct CropNameSuggestion {
    Crop crop{};
    CropNameDirection direction = CropNameDirection::commonToLatin;
    // The common name (Latin to common) or the Latin name (common to Latin) found.
    std::optional<QString> proposed{};
    std::optional<QString> latinToStore{};
    // Why there is no suggestion.
    std::optional<QString> note{};
    bool selected = false;

    bool hasSuggestion() const { return proposed.has_value(); }
    bool applies() const { return hasSuggestion() && selected; }
};

} // namespace vd
