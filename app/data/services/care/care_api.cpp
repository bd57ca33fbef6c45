#include "data/services/care/public/care_api.h"

#include "data/api/on_data.h"
#include "data/api/on_worker.h"
#include "data/db/garden_database.h"
#include "data/services/care/perenual_client.h"
#include "data/services/care/plant_disease_service.h"
#include "data/services/fertilizer/plant_care_queries.h"

namespace vd {

CareApi::CareApi(std::shared_ptr<GardenDatabase> db)
    : m_db(std::move(db)) {}

QFuture<Result<PlantingCropContext>> CareApi::careContext(QString plantingId) const {
    return onData([db = m_db, plantingId] { return PlantCareQueries(*db).context(plantingId); });
}

QFuture<Result<std::vector<SoilTest>>> CareApi::taggedSoilTests(QString plantingId) const {
    return onData([db = m_db, plantingId] { return PlantCareQueries(*db).taggedSoilTests(plantingId); });
}

QFuture<Result<std::optional<FertilizerRecommendation>>>
CareApi::fertilizerAdvice(QString plantingId, std::vector<SoilTest> tagged) const {
    return onData([db = m_db, plantingId, tagged = std::move(tagged)] {
        return PlantCareQueries(*db).recommendation(plantingId, tagged);
    });
}

QFuture<Result<bool>> CareApi::showsHydroCard(QString plantingId) const {
    return onData([db = m_db, plantingId] { return PlantCareQueries(*db).showsHydroCard(plantingId); });
}

QFuture<Result<std::vector<FertTarget>>>
CareApi::fertilizerTargetChoices(std::optional<QString> propertyId) const {
    return onData(
        [db = m_db, propertyId] { return PlantCareQueries(*db).fertilizerTargetChoices(propertyId); });
}

std::shared_ptr<QueryStream<std::vector<PlantDisease>>>
CareApi::watchActiveDiseases(const QString& plantingId) const {
    return PlantDiseaseService::watchActive(*m_db, plantingId);
}

std::shared_ptr<QueryStream<std::vector<PlantDisease>>>
CareApi::watchPastDiseases(const QString& plantingId) const {
    return PlantDiseaseService::watchPast(*m_db, plantingId);
}

QFuture<Result<QString>> CareApi::addDisease(QString plantingId, NewPlantDisease disease) const {
    return onData([db = m_db, plantingId, disease = std::move(disease)] {
        return PlantDiseaseService(*db).insert(plantingId, disease);
    });
}

QFuture<Result<void>> CareApi::resolveDisease(QString id, DiseaseResolutionMethod method,
                                              QString notes) const {
    return onData([db = m_db, id, method, notes] { PlantDiseaseService(*db).resolve(id, method, notes); });
}

QFuture<Result<void>> CareApi::removeDisease(QString id) const {
    return onData([db = m_db, id] { PlantDiseaseService(*db).remove(id); });
}

QFuture<Result<void>> CareApi::restoreDisease(QString id) const {
    return onData([db = m_db, id] { PlantDiseaseService(*db).restore(id); });
}

QFuture<Result<PerenualLookup>> CareApi::careGuide(QString key, QString name) const {
    return onWorker([db = m_db, key, name] { return PerenualClient().lookup(*db, key, name); });
}

} // namespace vd
