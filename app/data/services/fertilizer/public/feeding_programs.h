#pragma once

#include "data/services/fertilizer/public/feeding_archetype.h"

#include <utility>
#include <vector>

namespace vd {

// The built-in feeding programmes, the crop-name keys that pick one, and the fact sheets their
// citations name. Tables only; the rules over them are in feeding_program_service.
class FeedingPrograms {
public:
    // Empty for perennial archetypes.
    static const std::vector<FeedingStage>& annual(FeedingArchetype archetype);
    // Empty for annual archetypes. Every programme runs from -182 to 183.
    static const std::vector<SeasonalFeedingStage>& seasonal(FeedingArchetype archetype);
    // Lower-case crop-name keys in matching order.
    static const std::vector<std::pair<QString, FeedingArchetype>>& cropNameKeys();

    struct FactSheet {
        QString key; // the title, with its quotation marks where the match needs them
        QString url;
    };
    static const std::vector<FactSheet>& factSheets();
};

} // namespace vd
