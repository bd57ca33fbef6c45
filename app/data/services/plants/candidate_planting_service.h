#pragma once

#include "data/tables/crops_table.h"
#include "data/tables/inat_observations_table.h"
#include "data/tables/plantings_table.h"

#include <QDateTime>
#include <functional>
#include <optional>
#include <vector>

namespace vd {

class GardenDatabase;

// A cultivated iNaturalist observation of the active property not yet decided, with the crop of
// the catalogue it names, if any.
struct PlantingCandidate {
    InatObservation observation;
    std::optional<Crop> crop;
    bool operator==(const PlantingCandidate&) const = default;
};

// What the candidate plantings screen reads and writes. Observations of animals (and other
// non-plant, non-fungus taxa) are never offered: they cannot become plantings.
class CandidatePlantingService {
public:
    using UuidSource = std::function<QString()>;
    // The planting notes of an added observation (the screen passes them in its language).
    using NotesFor = std::function<QString(const InatObservation&)>;

    explicit CandidatePlantingService(GardenDatabase& db, UuidSource newId = {});

    // Newest observation first.
    std::vector<PlantingCandidate> candidates();
    // The number candidates() would list.
    int candidateCount();
    // The active and planned plantings of the crop (the duplicate question).
    std::vector<Planting> openPlantingsOf(const QString& cropId);

    struct Added {
        QString plantingId;
        QString varietyId;
        QString cropId;
    };
    // Adds the observation as an active planting, creating its crop and default variety when
    // needed, in one transaction; none when its taxon is no plant or fungus.
    std::optional<Added> add(const PlantingCandidate& candidate, const NotesFor& notesFor,
                             const std::function<QDateTime(const QDateTime&)>& dateOnly);
    // Never offered again.
    void skip(const QString& observationId);

    // Plants and fungi (and observations without an iconic taxon) may become plantings.
    static bool isGrowable(const InatObservation& observation);
    static PlantUse plantUseFor(const InatObservation& observation);

private:
    GardenDatabase& m_db;
    UuidSource m_newId;
};

} // namespace vd
