#pragma once

#include "data/services/plant_names/public/crop_name_suggestion.h"

#include <QString>
#include <optional>
#include <vector>

namespace vd {

class GardenDatabase;
class HttpClient;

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
