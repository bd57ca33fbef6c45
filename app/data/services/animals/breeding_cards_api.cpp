#include "data/services/animals/breeding_cards_api.h"

#include "data/api/on_data.h"
#include "data/db/garden_database.h"

namespace vd {

BreedingCardsApi::BreedingCardsApi(std::shared_ptr<GardenDatabase> db)
    : m_db(std::move(db)) {}

QFuture<Result<BirdParentLines>> BreedingCardsApi::birdLines(Bird bird) const {
    return onData([db = m_db, bird] { return BreedingCardService(*db).birdLines(bird); });
}

QFuture<Result<LivestockParentLines>> BreedingCardsApi::livestockLines(LivestockData animal) const {
    return onData([db = m_db, animal] { return BreedingCardService(*db).livestockLines(animal); });
}

QFuture<Result<BirdLoggedTraits>> BreedingCardsApi::birdLogged(Bird bird) const {
    return onData([db = m_db, bird] { return BreedingCardService(*db).birdLogged(bird); });
}

QFuture<Result<LivestockLoggedTraits>> BreedingCardsApi::livestockLogged(LivestockData animal) const {
    return onData([db = m_db, animal] { return BreedingCardService(*db).livestockLogged(animal); });
}

QFuture<Result<void>> BreedingCardsApi::setBirdBroodiness(QString birdId, BroodinessLevel level) const {
    return onData([db = m_db, birdId, level] { BreedingCardService(*db).setBirdBroodiness(birdId, level); });
}

QFuture<Result<void>> BreedingCardsApi::setLivestockParasiteResistance(QString animalId,
                                                                       ParasiteResistanceLevel level) const {
    return onData([db = m_db, animalId, level] {
        BreedingCardService(*db).setLivestockParasiteResistance(animalId, level);
    });
}

} // namespace vd
