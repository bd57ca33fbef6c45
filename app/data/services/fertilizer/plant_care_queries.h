#pragma once

#include "data/services/advisories/public/fert_target.h"
#include "data/services/fertilizer/public/fertilizer_recommendation.h"
#include "data/services/fertilizer/public/plant_care_context.h"
#include "data/tables/crops_table.h"
#include "data/tables/plantings_table.h"
#include "data/tables/soil_tests_table.h"
#include "data/tables/varieties_table.h"

#include <QString>
#include <optional>
#include <vector>

namespace vd {

class GardenDatabase;

// The reads behind the care cards of one planting. Each call is a one-off read.
class PlantCareQueries : public PlantCareRules {
public:
    explicit PlantCareQueries(GardenDatabase& db)
        : m_db(db) {}

    PlantingCropContext context(const QString& plantingId);

    // Whether the fertiliser card belongs on the planting: not for mushroom crops, not for
    // soilless plantings. A missing crop keeps the card (it then says it has no guidance).
    bool showsFertilizerCard(const QString& plantingId);
    // Whether the hydroponic card belongs on the planting: not a mushroom crop, and grown without
    // soil by itself or by its plot (a plot with a soilless medium counts here). False when the
    // planting is missing.
    bool showsHydroCard(const QString& plantingId);

    // The soil tests tagged to the planting, tagged to one of its plots or recorded for one of
    // them, each once, newest sample first (the creation time standing in for a missing date).
    std::vector<SoilTest> taggedSoilTests(const QString& plantingId);

    // The general fertiliser advice for the planting's crop and growing medium (its own, else its
    // plot's, else soil), with the newest tagged test when there is one and the planting's own
    // property. None when the planting, its variety or its crop is missing.
    std::optional<FertilizerRecommendation> recommendation(const QString& plantingId,
                                                           const std::vector<SoilTest>& taggedTests);

    // What a feeding can be logged for on the property: its plots (with their area), then its active
    // plantings that sit in no plot (labelled with the crop's name, else "Plant"). Plots and
    // plantings of other properties are not offered.
    std::vector<FertTarget> fertilizerTargetChoices(const std::optional<QString>& propertyId);

private:
    GardenDatabase& m_db;
};

} // namespace vd
