/*
 * Forwards each call to a service or free function working on the shared database. One-off reads
 * and writes go through onData and come back as a future Result, while the watch methods pair a
 * query with the set of tables it depends on. The lambdas capture the shared pointer and the
 * arguments by value, so the work relies neither on this object nor on the caller's variables
 * still existing. Services are built inside the lambda for a single call and carry no state from
 * one call to the next.
 */
#include "data/services/animals/public/animals_api.h"

#include "data/api/on_data.h"
#include "data/db/garden_database.h"
#include "data/services/animals/animal_feed_service.h"
#include "data/services/animals/breeding/breeding_card_service.h"
#include "data/services/animals/cross_animal_breeding_stock.h"
#include "data/services/animals/pedigree_reads.h"
#include "data/services/animals/processing_service.h"
#include "data/services/animals/withdrawal_service.h"
#include "data/services/apiary/hive_breeding_stock.h"

namespace vd {

// The pointer must not be null, since the methods dereference it without a check.
AnimalsApi::AnimalsApi(std::shared_ptr<GardenDatabase> db)
    : m_db(std::move(db)) {}

std::shared_ptr<QueryStream<std::optional<QString>>> AnimalsApi::watchCurrentFeed(FeedDomain domain,
                                                                                  QString animalId) const {
    // The table set depends on the domain, so a stream made for one domain cannot be reused for
    // another; a caller that switches domain needs a new stream.
    return m_db->watch<std::optional<QString>>(
        AnimalFeedService::tables(domain),
        [db = m_db, domain, animalId] { return AnimalFeedService(*db).currentFeed(domain, animalId); });
}

QFuture<Result<int>> AnimalsApi::logFeedChange(FeedDomain domain, QStringList animalIds, QString feed,
                                               QDateTime occurredAt, std::optional<QString> notes) const {
    return onData([db = m_db, domain, animalIds, feed, occurredAt, notes] {
        return AnimalFeedService(*db).logFeedChange(domain, animalIds, feed, occurredAt, notes);
    });
}

QFuture<Result<std::vector<DietAnimal>>> AnimalsApi::dietAnimals(FeedDomain domain, QString flockId,
                                                                 LivestockKind kind,
                                                                 std::optional<QString> propertyId) const {
    // Flock, kind and property are all passed on whatever the domain is; nothing at this level
    // checks that they fit together.
    return onData([db = m_db, domain, flockId, kind, propertyId] {
        return AnimalFeedService(*db).dietAnimals(domain, flockId, kind, propertyId);
    });
}

QFuture<Result<DietSaveOutcome>> AnimalsApi::applyDiet(FeedDomain domain, std::vector<DietChange> changes,
                                                       QDateTime at) const {
    // The whole batch goes to the service in one call with a single time, so its changes are
    // handled together rather than as separate requests.
    return onData(
        [db = m_db, domain, changes, at] { return AnimalFeedService(*db).applyDiet(domain, changes, at); });
}

QFuture<Result<BirdParentLines>> AnimalsApi::birdLines(Bird bird) const {
    // The full row is captured, not just its id, so a caller holding an outdated Bird passes on
    // its outdated fields.
    return onData([db = m_db, bird] { return BreedingCardService(*db).birdLines(bird); });
}

QFuture<Result<LivestockParentLines>> AnimalsApi::livestockLines(LivestockData animal) const {
    return onData([db = m_db, animal] { return BreedingCardService(*db).livestockLines(animal); });
}

QFuture<Result<BirdLoggedTraits>> AnimalsApi::birdLogged(Bird bird) const {
    return onData([db = m_db, bird] { return BreedingCardService(*db).birdLogged(bird); });
}

QFuture<Result<LivestockLoggedTraits>> AnimalsApi::livestockLogged(LivestockData animal) const {
    return onData([db = m_db, animal] { return BreedingCardService(*db).livestockLogged(animal); });
}

QFuture<Result<void>> AnimalsApi::setBirdBroodiness(QString birdId, BroodinessLevel level) const {
    // Only the id goes in and no row comes back, so a Bird the caller already holds keeps its old
    // traits until it is read again.
    return onData([db = m_db, birdId, level] { BreedingCardService(*db).setBirdBroodiness(birdId, level); });
}

QFuture<Result<void>> AnimalsApi::setLivestockParasiteResistance(QString animalId,
                                                                 ParasiteResistanceLevel level) const {
    return onData([db = m_db, animalId, level] {
        BreedingCardService(*db).setLivestockParasiteResistance(animalId, level);
    });
}

QFuture<Result<BirdAncestors>> AnimalsApi::birdAncestors(Bird subject) const {
    return onData([db = m_db, subject] { return PedigreeReads(*db).birdAncestors(subject); });
}

QFuture<Result<LivestockAncestors>> AnimalsApi::livestockAncestors(LivestockData subject) const {
    return onData([db = m_db, subject] { return PedigreeReads(*db).livestockAncestors(subject); });
}

// Offspring are a stream that follows the bird tables, whereas birdAncestors is a single read that
// has to be called again to see changes.
std::shared_ptr<QueryStream<std::vector<Bird>>> AnimalsApi::watchBirdOffspring(QString birdId) const {
    return m_db->watch<std::vector<Bird>>(PedigreeReads::birdTables(), [db = m_db, birdId] {
        return PedigreeReads(*db).birdOffspring(birdId);
    });
}

QFuture<Result<std::vector<BreedingStockRow>>> AnimalsApi::hiveBreedingStock() const {
    return onData([db = m_db] { return loadBreedingStock(*db); });
}

QFuture<Result<std::vector<BreedingStockTab>>> AnimalsApi::breedingStockTabs() const {
    // The vd:: prefix is needed: inside this method the plain name finds the member function first
    // and hides the free function that forms the tabs from the loaded stock.
    return onData([db = m_db] { return vd::breedingStockTabs(loadCrossAnimalStock(*db)); });
}

QFuture<Result<Bird>> AnimalsApi::processBirds(QString birdId, ProcessingInput input) const {
    return onData([db = m_db, birdId, input] { return ProcessingService(*db).processBirds(birdId, input); });
}

QFuture<Result<LivestockData>> AnimalsApi::processLivestock(QString animalId, ProcessingInput input) const {
    return onData(
        [db = m_db, animalId, input] { return ProcessingService(*db).processLivestock(animalId, input); });
}

QFuture<Result<std::vector<WithdrawalWarning>>> AnimalsApi::withdrawalWarnings(WithdrawalQuery query) const {
    return onData([db = m_db, query] { return WithdrawalService(*db).warningsFor(query); });
}

} // namespace vd
