#pragma once

#include "data/api/result.h"
#include "data/db/query_stream.h"
#include "data/services/animals/animal_feed_service.h"

#include <QFuture>
#include <memory>
#include <optional>
#include <vector>

namespace vd {

class GardenDatabase;

// The care of birds and animals beyond their records: what they are fed now, feed changes one
// by one or for a whole group, and the diet screen's rows.
class AnimalCareApi {
public:
    explicit AnimalCareApi(std::shared_ptr<GardenDatabase> db);

    std::shared_ptr<QueryStream<std::optional<QString>>> watchCurrentFeed(FeedDomain domain,
                                                                          QString animalId) const;
    QFuture<Result<int>> logFeedChange(FeedDomain domain, QStringList animalIds, QString feed,
                                       QDateTime occurredAt, std::optional<QString> notes) const;
    QFuture<Result<std::vector<DietAnimal>>> dietAnimals(FeedDomain domain, QString flockId,
                                                         LivestockKind kind,
                                                         std::optional<QString> propertyId) const;
    QFuture<Result<DietSaveOutcome>> applyDiet(FeedDomain domain, std::vector<DietChange> changes,
                                               QDateTime at) const;

private:
    std::shared_ptr<GardenDatabase> m_db;
};

} // namespace vd
