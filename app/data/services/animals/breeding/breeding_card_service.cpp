/*
 * Gathers what the breeding cards show and writes back a single trait. The reading methods build a
 * short-lived lineage or observed-traits helper on the same database and run its queries inside
 * one transaction, so the parts of a card belong together. The writing methods read the row again,
 * decode its stored traits, change one and store the whole text.
 */
#include "data/services/animals/breeding/breeding_card_service.h"

#include "data/db/garden_database.h"
#include "data/errors.h"
#include "data/services/animals/breeding/trait_readers.h"
#include "data/services/animals/public/bird_breeding_traits.h"
#include "data/services/animals/public/livestock_breeding_traits.h"
#include "data/tables/birds_table.h"
#include "data/tables/livestock_table.h"
#include "platform/clock.h"

#include <algorithm>

namespace vd {

// Both lines are walked in one transaction, so a change to the records cannot fall between the
// mother's and the father's side.
BirdParentLines BreedingCardService::birdLines(const Bird& bird) {
    return m_db.transaction([&] {
        BirdLineage lineage(m_db);
        return BirdParentLines{lineage.walkMother(bird), lineage.walkFather(bird)};
    });
}

LivestockParentLines BreedingCardService::livestockLines(const LivestockData& animal) {
    return m_db.transaction([&] {
        LivestockLineage lineage(m_db);
        return LivestockParentLines{lineage.walkMother(animal), lineage.walkFather(animal)};
    });
}

BirdLoggedTraits BreedingCardService::birdLogged(const Bird& bird) {
    return m_db.transaction([&] {
        BirdObservedTraits observed(m_db);
        BirdLoggedTraits out;
        out.eggsLastYear = observed.observedEggsLastYear(bird.id);
        out.weights = observed.observedWeights(bird.id, bird.hatchedDate);
        const auto& fields = traitFieldsFor(bird.poultryKind);
        // Broodiness is worked out only for poultry kinds whose trait fields include it; for
        // others it keeps its default.
        if (std::find(fields.begin(), fields.end(), BirdTraitField::broodiness) != fields.end())
            out.broodiness =
                observed.observedBroodiness(bird.id, bird.hatchedDate.value_or(bird.acquiredDate));
        return out;
    });
}

// Measurements are read for every kind, parasite resistance only where the kind's fields list it.
// Tracking starts at the acquired date, whereas birds prefer the hatch date.
LivestockLoggedTraits BreedingCardService::livestockLogged(const LivestockData& animal) {
    return m_db.transaction([&] {
        LivestockObservedTraits observed(m_db);
        LivestockLoggedTraits out;
        out.measurements = observed.observedMeasurements(animal.id);
        const auto& fields = traitFieldsFor(animal.kind);
        if (std::find(fields.begin(), fields.end(), LivestockTraitField::parasiteResistance) != fields.end())
            out.parasiteResistance = observed.observedParasiteResistance(animal.id, animal.acquiredDate);
        return out;
    });
}

// The read, the change and the update share one transaction, so the traits written back are built
// on the row just read. Both refusals throw before the update is reached.
void BreedingCardService::setBirdBroodiness(const QString& birdId, BroodinessLevel level) {
    m_db.transaction([&] {
        const auto row = m_db.birds().findById(birdId);
        if (!row)
            throw StateError(QStringLiteral("That bird was deleted meanwhile."));
        // tryDecode gives none for text it cannot read, and encoding fresh traits over that text
        // would lose it.
        const auto stored = BirdBreedingTraits::tryDecode(row->breedingTraitsJson);
        if (!stored)
            refuseUnreadableTraits();
        m_db.birds().update(BirdsCompanion{.breedingTraitsJson = stored->withBroodiness(level).encode(),
                                           .updatedAt = Clock::now()},
                            QStringLiteral("\"id\" = ?"), {birdId});
    });
}

// Follows the same steps as setBirdBroodiness: a deleted animal or unreadable traits throw before
// anything is written, and updatedAt moves together with the traits.
void BreedingCardService::setLivestockParasiteResistance(const QString& animalId,
                                                         ParasiteResistanceLevel level) {
    m_db.transaction([&] {
        const auto row = m_db.livestock().findById(animalId);
        if (!row)
            throw StateError(QStringLiteral("That animal was deleted meanwhile."));
        const auto stored = LivestockBreedingTraits::tryDecode(row->breedingTraitsJson);
        if (!stored)
            refuseUnreadableTraits();
        m_db.livestock().update(
            LivestockCompanion{.breedingTraitsJson = stored->withParasiteResistance(level).encode(),
                               .updatedAt = Clock::now()},
            QStringLiteral("\"id\" = ?"), {animalId});
    });
}

} // namespace vd
