#pragma once

#include "data/api/result.h"
#include "data/services/animals/public/breeding_card.h"
#include "data/services/animals/public/breeding_stock_tab.h"
#include "data/services/animals/public/feed_domain.h"
#include "data/services/animals/public/pedigree_ancestors.h"
#include "data/services/animals/public/processing_input.h"
#include "data/services/animals/public/withdrawal_warning.h"
#include "data/services/apiary/public/breeding_stock_row.h"
#include "data/stream/query_stream.h"

#include <QDateTime>
#include <QFuture>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

namespace vd {

class GardenDatabase;

// What birds and livestock share: their feed and diets, the breeding cards, the pedigrees, the
// breeding stock of all animals (the hives beside them), processing for meat and the withdrawal
// check of food taken from them. The flocks are PoultryApi's, the herds LivestockApi's.
class AnimalsApi {
public:
    explicit AnimalsApi(std::shared_ptr<GardenDatabase> db);

    // What they are fed now, feed changes one by one or for a whole group, and the diet screen's
    // rows.
    std::shared_ptr<QueryStream<std::optional<QString>>> watchCurrentFeed(FeedDomain domain,
                                                                          QString animalId) const;
    QFuture<Result<int>> logFeedChange(FeedDomain domain, QStringList animalIds, QString feed,
                                       QDateTime occurredAt, std::optional<QString> notes) const;
    QFuture<Result<std::vector<DietAnimal>>> dietAnimals(FeedDomain domain, QString flockId,
                                                         LivestockKind kind,
                                                         std::optional<QString> propertyId) const;
    QFuture<Result<DietSaveOutcome>> applyDiet(FeedDomain domain, std::vector<DietChange> changes,
                                               QDateTime at) const;

    // The breeding cards: parent lines, what the logs show, and the one suggestion a card can
    // store.
    QFuture<Result<BirdParentLines>> birdLines(Bird bird) const;
    QFuture<Result<LivestockParentLines>> livestockLines(LivestockData animal) const;
    QFuture<Result<BirdLoggedTraits>> birdLogged(Bird bird) const;
    QFuture<Result<LivestockLoggedTraits>> livestockLogged(LivestockData animal) const;
    QFuture<Result<void>> setBirdBroodiness(QString birdId, BroodinessLevel level) const;
    QFuture<Result<void>> setLivestockParasiteResistance(QString animalId,
                                                         ParasiteResistanceLevel level) const;

    // The pedigree of a bird or an animal.
    QFuture<Result<BirdAncestors>> birdAncestors(Bird subject) const;
    QFuture<Result<LivestockAncestors>> livestockAncestors(LivestockData subject) const;
    std::shared_ptr<QueryStream<std::vector<Bird>>> watchBirdOffspring(QString birdId) const;

    // The active hives of every place with their queens' genetics, for the breeding stock screen.
    QFuture<Result<std::vector<BreedingStockRow>>> hiveBreedingStock() const;
    // The tabs of the breeding stock page of all animals, read and ordered on the data thread.
    QFuture<Result<std::vector<BreedingStockTab>>> breedingStockTabs() const;

    QFuture<Result<Bird>> processBirds(QString birdId, ProcessingInput input) const;
    QFuture<Result<LivestockData>> processLivestock(QString animalId, ProcessingInput input) const;
    // The treatments whose withdrawal covers food taken on the query's day (a bird's own and its
    // flock's, a flock's and its birds', an animal's); see WithdrawalService.
    QFuture<Result<std::vector<WithdrawalWarning>>> withdrawalWarnings(WithdrawalQuery query) const;

private:
    std::shared_ptr<GardenDatabase> m_db;
};

} // namespace vd
