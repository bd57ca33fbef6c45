#pragma once

#include "data/api/result.h"
#include "data/services/recommendation/plant_recommendation_service.h"
#include "data/services/recommendation/plant_recommender.h"

#include <QFuture>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace vd {

class GardenDatabase;

// What to grow next: the ranked suggestions and the catalogue rows behind one.
class RecommendationApi {
public:
    explicit RecommendationApi(std::shared_ptr<GardenDatabase> db);

    QFuture<Result<std::vector<RecResult>>> plantSuggestions(int limit) const;
    // The crop and variety a suggestion stands for; none when either has gone.
    QFuture<Result<std::optional<std::pair<Crop, Variety>>>> catalogueRows(PlantCandidateFacts facts) const;

    // The stored priorities, with how many native species iNaturalist knows at the place.
    QFuture<Result<std::pair<RecommendationPrefsData, int>>> prefsAndNativeCount() const;
    QFuture<Result<void>> savePrefs(RecommendationPrefsData prefs) const;

private:
    std::shared_ptr<GardenDatabase> m_db;
};

} // namespace vd
