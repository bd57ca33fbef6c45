#pragma once

#include "data/services/advisories/public/crop_nutrition.h"
#include "data/services/climate/frost_date_service.h"
#include "data/services/recommendation/public/plant_recommender.h"
#include "data/services/recommendation/public/recommendation_prefs_data.h"
#include "data/tables/crops_table.h"
#include "data/tables/varieties_table.h"

#include <QMap>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

namespace vd {

class GardenDatabase;

// Where one climate back-fill stores what it computed: the place whose coordinates it used.
struct ClimateBackfillRequest {
    QString databasePath;
    QString propertyId;
    double latitude = 0;
    double longitude = 0;
};

// Gathers what the plant recommender reads from the database and the nutrition table, runs it, and
// keeps the user's plant priorities. Synchronous and blocking (the frost service may ask the
// climate archive): callers run it off the UI thread. Database errors reach the caller.
class PlantRecommendationService {
public:
    static constexpr const char* kDomain = "plants";
    static constexpr qint64 kClimateStaleSeconds = 15'552'000; // 180 days

    using NutritionLoader = std::function<QMap<QString, CropNutrition>()>;
    using BackfillStarter = std::function<void(const ClimateBackfillRequest&)>;

    explicit PlantRecommendationService(GardenDatabase& db);
    PlantRecommendationService(GardenDatabase& db, FrostDateService frost, NutritionLoader nutrition,
                               BackfillStarter startBackfill);

    std::vector<RecResult> recommend(int limit, bool backfillClimate = true);
    PlantRecInput gather(bool backfillClimate = true);
    RecommendationPrefsData loadPrefs();
    // The stored extras overlaid with those of `data`; the priorities of `data`.
    void savePrefs(const RecommendationPrefsData& data);
    // Distinct species recorded native at the active place's iNaturalist state; 0 without one.
    int unlockedNativeCount();

    // Computes and stores the place's climate statistics; nothing when none could be computed.
    // Blocking. The default starter runs it on a background thread, one at a time.
    static void runClimateBackfill(const ClimateBackfillRequest& request, const FrostDateService& frost);
    static void startBackfillInBackground(const ClimateBackfillRequest& request);

    // The candidate's crop and default variety as the catalogue holds them now; none when either
    // has gone since the list was made.
    std::optional<std::pair<Crop, Variety>> catalogueRows(const PlantCandidateFacts& facts);

    // A variety's pollination note asks for a second plant.
    static bool needsPollinizer(const std::optional<QString>& note);

private:
    std::optional<std::int64_t> statePlaceId();

    GardenDatabase& m_db;
    FrostDateService m_frost;
    NutritionLoader m_nutrition;
    BackfillStarter m_startBackfill;
};

} // namespace vd
