/*
 * Declares the asynchronous entry point to animal and breed suggestions and their preferences.
 * Livestock and poultry have separate preference types, each with its own load and save.
 */
#pragma once

#include "data/api/result.h"
#include "data/services/recommendation/livestock_recommendation_service.h"
#include "data/services/recommendation/poultry_recommendation_service.h"

#include <QFuture>
#include <memory>
#include <optional>
#include <vector>

namespace vd {

// A forward declaration is enough for a shared_ptr member; code that dereferences it needs the
// full header, as the .cpp includes.
class GardenDatabase;

// Which animals and breeds suit the place: the ranked suggestions and their saved preferences.
class AnimalRecommendationApi {
public:
    explicit AnimalRecommendationApi(std::shared_ptr<GardenDatabase> db);

    QFuture<Result<std::vector<LivestockKindRec>>>
    livestockSuggestions(std::optional<QString> propertyId) const;
    QFuture<Result<LivestockPrefsData>> livestockPrefs() const;
    QFuture<Result<void>> saveLivestockPrefs(LivestockPrefsData prefs) const;
    QFuture<Result<std::vector<RecResult>>>
    poultrySuggestions(QString kind, std::optional<QString> propertyId, int limit) const;
    QFuture<Result<PoultryPrefsData>> poultryPrefs() const;
    QFuture<Result<void>> savePoultryPrefs(PoultryPrefsData prefs) const;

private:
    // Shared ownership, so that pending work can hold the database too.
    std::shared_ptr<GardenDatabase> m_db;
};

} // namespace vd
