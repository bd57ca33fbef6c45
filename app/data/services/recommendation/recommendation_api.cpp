#include "data/services/recommendation/public/recommendation_api.h"

#include "data/api/on_data.h"
#include "data/db/garden_database.h"
#include "data/services/recommendation/livestock_recommendation_service.h"
#include "data/services/recommendation/plant_recommendation_service.h"
#include "data/services/recommendation/poultry_recommendation_service.h"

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

QFuture<Result<std::pair<RecommendationPrefsData, int>>> RecommendationApi::plantPrefsAndNativeCount() const {
    return onData([db = m_db] {
        PlantRecommendationService service(*db);
        return std::make_pair(service.loadPrefs(), service.unlockedNativeCount());
    });
}

QFuture<Result<void>> RecommendationApi::savePlantPrefs(RecommendationPrefsData prefs) const {
    return onData(
        [db = m_db, prefs = std::move(prefs)] { PlantRecommendationService(*db).savePrefs(prefs); });
}

QFuture<Result<std::vector<LivestockKindRec>>>
RecommendationApi::livestockSuggestions(std::optional<QString> propertyId) const {
    return onData(
        [db = m_db, propertyId] { return LivestockRecommendationService(*db).recommend(propertyId); });
}

QFuture<Result<LivestockPrefsData>> RecommendationApi::livestockPrefs() const {
    return onData([db = m_db] { return LivestockRecommendationService(*db).loadPrefs(); });
}

QFuture<Result<void>> RecommendationApi::saveLivestockPrefs(LivestockPrefsData prefs) const {
    return onData([db = m_db, prefs] { LivestockRecommendationService(*db).savePrefs(prefs); });
}

QFuture<Result<std::vector<RecResult>>>
RecommendationApi::poultrySuggestions(QString kind, std::optional<QString> propertyId, int limit) const {
    return onData([db = m_db, kind, propertyId, limit] {
        return PoultryRecommendationService(*db).recommend(kind, propertyId, limit);
    });
}

QFuture<Result<PoultryPrefsData>> RecommendationApi::poultryPrefs() const {
    return onData([db = m_db] { return PoultryRecommendationService(*db).loadPrefs(); });
}

QFuture<Result<void>> RecommendationApi::savePoultryPrefs(PoultryPrefsData prefs) const {
    return onData([db = m_db, prefs] { PoultryRecommendationService(*db).savePrefs(prefs); });
}

} // namespace vd
