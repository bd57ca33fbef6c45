#include "data/services/recommendation/recommendation_api.h"

#include "data/api/on_data.h"
#include "data/db/garden_database.h"

namespace vd {

RecommendationApi::RecommendationApi(std::shared_ptr<GardenDatabase> db)
    : m_db(std::move(db)) {}

QFuture<Result<std::vector<RecResult>>> RecommendationApi::plantSuggestions(int limit) const {
    return onData([db = m_db, limit] { return PlantRecommendationService(*db).recommend(limit); });
}

QFuture<Result<std::optional<std::pair<Crop, Variety>>>>
RecommendationApi::catalogueRows(PlantCandidateFacts facts) const {
    return onData([db = m_db, facts = std::move(facts)] {
        return PlantRecommendationService(*db).catalogueRows(facts);
    });
}

QFuture<Result<std::pair<RecommendationPrefsData, int>>> RecommendationApi::prefsAndNativeCount() const {
    return onData([db = m_db] {
        PlantRecommendationService service(*db);
        return std::make_pair(service.loadPrefs(), service.unlockedNativeCount());
    });
}

QFuture<Result<void>> RecommendationApi::savePrefs(RecommendationPrefsData prefs) const {
    return onData(
        [db = m_db, prefs = std::move(prefs)] { PlantRecommendationService(*db).savePrefs(prefs); });
}

} // namespace vd
