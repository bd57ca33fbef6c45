#pragma once

#include "data/services/plant_names/name_resolution_service.h"
#include "data/tables/crops_table.h"

#include <QString>
#include <optional>
#include <vector>

namespace vd {

class GardenDatabase;
class HttpClient;

// One crop whose common or Latin name is missing, with the top iNaturalist hit for it.
struct CropNameSuggestion {
    Crop crop{};
    NameResolutionService::Direction direction = NameResolutionService::Direction::commonToLatin;
    // The common name (Latin to common) or the Latin name (common to Latin) found.
    std::optional<QString> proposed{};
    std::optional<QString> latinToStore{};
    // Why there is no suggestion.
    std::optional<QString> note{};
    bool selected = false;

    bool hasSuggestion() const { return proposed.has_value(); }
    bool applies() const { return hasSuggestion() && selected; }
};

// Suggestions the user reviews before anything is written, unlike the background pass, which
// only takes exact matches. Blocking.
class CropNameSuggestions {
public:
    // Every crop with a name to find, in the order read.
    static std::vector<CropNameSuggestion> scan(GardenDatabase& db);
    // Asks the taxa search for the crop's top hit. Never throws: a failure is the row's note.
    static CropNameSuggestion lookUp(HttpClient& client, CropNameSuggestion row);
    // Writes the selected suggestions, one row each, in order; stops at the first failure
    // (rows before it stay written) and throws it. The number written.
    static int apply(GardenDatabase& db, const std::vector<CropNameSuggestion>& rows);
};

} // namespace vd
