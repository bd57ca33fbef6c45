#pragma once

#include "data/api/result.h"
#include "data/services/advisories/public/fert_target.h"
#include "data/services/care/public/perenual_guide.h"
#include "data/services/care/public/plant_disease_rules.h"
#include "data/services/fertilizer/public/fertilizer_recommendation.h"
#include "data/services/fertilizer/public/plant_care_context.h"
#include "data/services/soil/public/soil_tests_row.h"
#include "data/stream/query_stream.h"

#include <QFuture>
#include <memory>
#include <optional>
#include <vector>

namespace vd {

class GardenDatabase;

// The care of one planting: its crop, its tagged soil tests and fertiliser advice, its
// diseases, the Perenual care guide.
class CareApi {
public:
    explicit CareApi(std::shared_ptr<GardenDatabase> db);

    QFuture<Result<PlantingCropContext>> careContext(QString plantingId) const;
    QFuture<Result<std::vector<SoilTest>>> taggedSoilTests(QString plantingId) const;
    QFuture<Result<std::optional<FertilizerRecommendation>>>
    fertilizerAdvice(QString plantingId, std::vector<SoilTest> tagged) const;
    QFuture<Result<bool>> showsHydroCard(QString plantingId) const;
    // What a feeding can be logged for on the place.
    QFuture<Result<std::vector<FertTarget>>> fertilizerTargetChoices(std::optional<QString> propertyId) const;

    std::shared_ptr<QueryStream<std::vector<PlantDisease>>>
    watchActiveDiseases(const QString& plantingId) const;
    std::shared_ptr<QueryStream<std::vector<PlantDisease>>>
    watchPastDiseases(const QString& plantingId) const;
    QFuture<Result<QString>> addDisease(QString plantingId, NewPlantDisease disease) const;
    QFuture<Result<void>> resolveDisease(QString id, DiseaseResolutionMethod method, QString notes) const;
    QFuture<Result<void>> removeDisease(QString id) const;
    QFuture<Result<void>> restoreDisease(QString id) const;

    // The species' care guide with the user's key: a network call (the answer cached in the
    // file), on a worker of its own.
    QFuture<Result<PerenualLookup>> careGuide(QString key, QString name) const;

private:
    std::shared_ptr<GardenDatabase> m_db;
};

} // namespace vd
