#include "data/services/animals/animal_care_api.h"

#include "data/api/on_data.h"
#include "data/db/garden_database.h"

namespace vd {

AnimalCareApi::AnimalCareApi(std::shared_ptr<GardenDatabase> db)
    : m_db(std::move(db)) {}

std::shared_ptr<QueryStream<std::optional<QString>>> AnimalCareApi::watchCurrentFeed(FeedDomain domain,
                                                                                     QString animalId) const {
    return m_db->watch<std::optional<QString>>(
        AnimalFeedService::tables(domain),
        [db = m_db, domain, animalId] { return AnimalFeedService(*db).currentFeed(domain, animalId); });
}

QFuture<Result<int>> AnimalCareApi::logFeedChange(FeedDomain domain, QStringList animalIds, QString feed,
                                                  QDateTime occurredAt, std::optional<QString> notes) const {
    return onData([db = m_db, domain, animalIds, feed, occurredAt, notes] {
        return AnimalFeedService(*db).logFeedChange(domain, animalIds, feed, occurredAt, notes);
    });
}

QFuture<Result<std::vector<DietAnimal>>> AnimalCareApi::dietAnimals(FeedDomain domain, QString flockId,
                                                                    LivestockKind kind,
                                                                    std::optional<QString> propertyId) const {
    return onData([db = m_db, domain, flockId, kind, propertyId] {
        return AnimalFeedService(*db).dietAnimals(domain, flockId, kind, propertyId);
    });
}

QFuture<Result<DietSaveOutcome>> AnimalCareApi::applyDiet(FeedDomain domain, std::vector<DietChange> changes,
                                                          QDateTime at) const {
    return onData(
        [db = m_db, domain, changes, at] { return AnimalFeedService(*db).applyDiet(domain, changes, at); });
}

} // namespace vd
