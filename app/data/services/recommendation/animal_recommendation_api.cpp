/*
 * Offers the livestock and poultry recommendation services as futures. Each call hands onData a
 * closure that builds a service on the database, runs one method and discards the service, so no
 * service state survives between calls; what lasts is the saved preferences.
 */
#include "data/services/recommendation/animal_recommendation_api.h"

#include "data/api/on_data.h"
#include "data/db/garden_database.h"

namespace vd {

AnimalRecommendationApi::AnimalRecommendationApi(std::shared_ptr<GardenDatabase> db)
    : m_db(std::move(db)) {}

QFuture<Result<std::vector<LivestockKindRec>>>
AnimalRecommendationApi::livestockSuggestions(std::optional<QString> propertyId) const {
    // The closure copies the shared pointer instead of capturing this, so the database stays alive
    // for the work even if this object is destroyed first. The arguments are captured by value for
    // the same reason.
    return onData(
        [db = m_db, propertyId] { return LivestockRecommendationService(*db).recommend(propertyId); });
}

QFuture<Result<LivestockPrefsData>> AnimalRecommendationApi::livestockPrefs() const {
    return onData([db = m_db] { return LivestockRecommendationService(*db).loadPrefs(); });
}

QFuture<Result<void>> AnimalRecommendationApi::saveLivestockPrefs(LivestockPrefsData prefs) const {
    // The closure returns nothing, so the caller's result tells only success or failure.
    return onData([db = m_db, prefs] { LivestockRecommendationService(*db).savePrefs(prefs); });
}

QFuture<Result<std::vector<RecResult>>>
AnimalRecommendationApi::poultrySuggestions(QString kind, std::optional<QString> propertyId,
                                            int limit) const {
    return onData([db = m_db, kind, propertyId, limit] {
        return PoultryRecommendationService(*db).recommend(kind, propertyId, limit);
    });
}

QFuture<Result<PoultryPrefsData>> AnimalRecommendationApi::poultryPrefs() const {
    return onData([db = m_db] { return PoultryRecommendationService(*db).loadPrefs(); });
}

QFuture<Result<void>> AnimalRecommendationApi::savePoultryPrefs(PoultryPrefsData prefs) const {
    return onData([db = m_db, prefs] { PoultryRecommendationService(*db).savePrefs(prefs); });
}

} // namespace vd
