#pragma once

#include "data/services/animals/breeding/bird_lineage.h"
#include "data/services/animals/breeding/bird_observed_traits.h"
#include "data/services/animals/breeding/livestock_lineage.h"
#include "data/services/animals/breeding/livestock_observed_traits.h"

#include <optional>
#include <vector>

namespace vd {

class GardenDatabase;

struct BirdParentLines {
    std::vector<BirdLineageNode> mother{};
    std::vector<BirdLineageNode> father{};
};

struct LivestockParentLines {
    std::vector<LivestockLineageNode> mother{};
    std::vector<LivestockLineageNode> father{};
};

// What a bird's logs show for its breeding card; broodiness only for kinds that record it.
struct BirdLoggedTraits {
    std::optional<std::int64_t> eggsLastYear{};
    ObservedBirdWeights weights{};
    std::optional<ObservedBroodiness> broodiness{};
};

// What an animal's logs show; parasite resistance only for kinds that record it.
struct LivestockLoggedTraits {
    ObservedLivestockMeasurements measurements{};
    std::optional<ObservedParasiteResistance> parasiteResistance{};
};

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
