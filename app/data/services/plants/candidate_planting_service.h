#pragma once

#include "data/services/plants/public/planting_candidate.h"
#include "data/tables/plantings_table.h"

#include <QDateTime>
#include <functional>
#include <optional>
#include <vector>

namespace vd {

class GardenDatabase;

// What the candidate plantings screen reads and writes.
class CandidatePlantingService : public PlantingCandidateRules {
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

    using Added = AddedCandidate;
    // Adds the observation as an active planting, creating its crop and default variety when
    // needed, in one transaction; none when its taxon is no plant or fungus.
    std::optional<Added> add(const PlantingCandidate& candidate, const NotesFor& notesFor,
                             const std::function<QDateTime(const QDateTime&)>& dateOnly);
    // Never offered again.
    void skip(const QString& observationId);

private:
    GardenDatabase& m_db;
    UuidSource m_newId;
};

} // namespace vd
