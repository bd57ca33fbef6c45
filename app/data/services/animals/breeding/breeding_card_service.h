#pragma once

#include "data/services/animals/breeding/bird_lineage.h"
#include "data/services/animals/breeding/bird_observed_traits.h"
#include "data/services/animals/breeding/livestock_lineage.h"
#include "data/services/animals/breeding/livestock_observed_traits.h"
#include "data/services/animals/public/breeding_card.h"

#include <QString>

namespace vd {

class GardenDatabase;

// The reads and the one write of the breeding cards of a bird and an animal.
class BreedingCardService {
public:
    explicit BreedingCardService(GardenDatabase& db)
        : m_db(db) {}

    BirdParentLines birdLines(const Bird& bird);
    LivestockParentLines livestockLines(const LivestockData& animal);
    BirdLoggedTraits birdLogged(const Bird& bird);
    LivestockLoggedTraits livestockLogged(const LivestockData& animal);
    // The trait is set over the traits stored now (a change made meanwhile stays); unreadable
    // stored traits are refused rather than overwritten.
    void setBirdBroodiness(const QString& birdId, BroodinessLevel level);
    void setLivestockParasiteResistance(const QString& animalId, ParasiteResistanceLevel level);

private:
    GardenDatabase& m_db;
};

} // namespace vd
