#pragma once

#include "data/api/result.h"
#include "data/services/animals/breeding/breeding_card_service.h"

#include <QFuture>
#include <memory>

namespace vd {

class GardenDatabase;

// The breeding cards of a bird and an animal: parent lines, what the logs show, and the one
// suggestion a card can store.
class BreedingCardsApi {
public:
    explicit BreedingCardsApi(std::shared_ptr<GardenDatabase> db);

    QFuture<Result<BirdParentLines>> birdLines(Bird bird) const;
    QFuture<Result<LivestockParentLines>> livestockLines(LivestockData animal) const;
    QFuture<Result<BirdLoggedTraits>> birdLogged(Bird bird) const;
    QFuture<Result<LivestockLoggedTraits>> livestockLogged(LivestockData animal) const;
    QFuture<Result<void>> setBirdBroodiness(QString birdId, BroodinessLevel level) const;
    QFuture<Result<void>> setLivestockParasiteResistance(QString animalId,
                                                         ParasiteResistanceLevel level) const;

private:
    std::shared_ptr<GardenDatabase> m_db;
};

} // namespace vd
