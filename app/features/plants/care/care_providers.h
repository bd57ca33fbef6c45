#pragma once

#include "data/services/care/public/plant_disease_rules.h"
#include "data/services/fertilizer/public/feeding_timeline.h"
#include "data/services/fertilizer/public/fert_season_summary.h"
#include "data/services/fertilizer/public/fertilizer_recommendation.h"
#include "data/services/fertilizer/public/plant_care_context.h"
#include "data/services/fertilizer/public/planting_fertigation.h"
#include "shared/providers/providers.h"

#include <optional>
#include <tuple>
#include <vector>

namespace vd {

// Which target's season of feedings: the area given (none: the one the feedings recorded), the
// target's id and type.
struct FertSeasonKey {
    std::optional<double> areaSqft;
    QString id;
    EntityType type = EntityType::planting;
    bool operator<(const FertSeasonKey& o) const {
        return std::tie(areaSqft, id, type) < std::tie(o.areaSqft, o.id, o.type);
    }
};

struct FertHistoryKey {
    QString id;
    EntityType type = EntityType::planting;
    bool operator<(const FertHistoryKey& o) const { return std::tie(id, type) < std::tie(o.id, o.type); }
};

// The providers of the care cards of one planting. All are disposed when nothing watches them.

// The planting with its variety and crop, read once.
extern const Family<FutureProvider<PlantingCropContext>, QString> plantingCareContextProvider;
// The soil tests tagged to the planting or its plots, newest first; read once.
extern const Family<FutureProvider<std::vector<SoilTest>>, QString> taggedSoilTestsProvider;
// The general fertiliser advice of the planting; none without a crop. Read once, after the
// tagged tests.
extern const Family<FutureProvider<std::optional<FertilizerRecommendation>>, QString> fertilizerRecProvider;
// Every fertiliser product by name (any letter case); follows its table.
extern const StreamProvider<std::vector<FertilizerProduct>> fertilizerProductsProvider;
// This calendar year's nitrogen of a target; follows the applications and the refills.
extern const Family<StreamProvider<FertSeasonSummary>, FertSeasonKey> fertSeasonSummaryProvider;
// Every application of a target, newest first; follows its table.
extern const Family<StreamProvider<std::vector<FertilizerApplication>>, FertHistoryKey>
    fertilizerHistoryProvider;
// The enabled fertigation set-up that feeds the planting with its refill plan; read once.
extern const Family<FutureProvider<std::optional<PlantingFertigation>>, QString>
    fertigationForPlantingProvider;
// The crop's own feeding schedule; follows its table.
extern const Family<StreamProvider<std::optional<CustomFeedingProgram>>, QString> customProgramProvider;
// The feeding timeline of the planting; re-runs when its feedings, its crop's own schedule or its
// tagged tests change, and when the panel pins a stage (it invalidates it).
extern const Family<FutureProvider<std::optional<FeedingTimelineData>>, QString> feedingTimelineProvider;
// The planting's active diseases, most severe first, and its resolved ones, newest first.
extern const Family<StreamProvider<std::vector<PlantDisease>>, QString> activeDiseasesProvider;
extern const Family<StreamProvider<std::vector<PlantDisease>>, QString> pastDiseasesProvider;

} // namespace vd
