#pragma once

#include "data/api/result.h"
#include "data/rows/crops_row.h"
#include "data/rows/varieties_row.h"
#include "data/services/recommendation/public/livestock_recommender.h"
#include "data/services/recommendation/public/plant_recommender.h"
#include "data/services/recommendation/public/poultry_recommender.h"
#include "data/services/recommendation/public/recommendation_prefs_data.h"

#include <QFuture>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace vd {

class GardenDatabase;

// What suits the place: the ranked crops to grow next, the animal kinds and breeds to keep, and
// the priorities the user saved for each.
class RecommendationApi {
public:
    explicit RecommendationApi(std::shared_ptr<GardenDatabase> db);

    QFuture<Result<std::vector<RecResult>>> plantSuggestions(int limit) const;
    // The crop and variety a suggestion stands for; none when either has gone.
    QFuture<Result<std::optional<std::pair<Crop, Variety>>>> catalogueRows(PlantCandidateFacts facts) const;
    // The stored plant priorities, with how many native species iNaturalist knows at the place.
    QFuture<Result<std::pair<RecommendationPrefsData, int>>> plantPrefsAndNativeCount() const;
    QFuture<Result<void>> savePlantPrefs(RecommendationPrefsData prefs) const;

    QFuture<Result<std::vector<LivestockKindRec>>>
    livestockSuggestions(std::optional<QString> propertyId) const;
    QFuture<Result<LivestockPrefsData>> livestockPrefs() const;
    QFuture<Result<void>> saveLivestockPrefs(LivestockPrefsData prefs) const;

    QFuture<Result<std::vector<RecResult>>>
    poultrySuggestions(QString kind, std::optional<QString> propertyId, int limit) const;
    QFuture<Result<PoultryPrefsData>> poultryPrefs() const;
    QFuture<Result<void>> savePoultryPrefs(PoultryPrefsData prefs) const;

private:
    std::shared_ptr<GardenDatabase> m_db;
};

} // namespace vd
