/*
 * Offers captive iNaturalist observations as plantings and records the user's decision on each.
 * candidates() filters the observations, sorts them and pairs each with a catalogue crop where a
 * name matches; add() turns one into a planting, and skip() dismisses it. The decision lives in
 * the observation's plantingId: while that is empty the observation is still offered, and both
 * add() and skip() fill it. add() relies on the crop paired earlier and does not search the
 * catalogue again.
 */
#include "data/services/plants/candidate_planting_service.h"

#include "data/db/garden_database.h"
#include "data/helpers/new_uuid.h"
#include "data/repositories/inat_observation_repository.h"
#include "data/repositories/planting_repository.h"
#include "data/tables/inat_observations_table.h"
#include "data/tables/varieties_table.h"
#include "platform/clock.h"

#include <QHash>
#include <algorithm>

namespace vd {

namespace {
// Any non-empty plantingId counts as a decision, whether it is a real planting's id or the
// "skipped" marker.
bool undecided(const InatObservation& o) {
    return o.captive && (!o.plantingId || o.plantingId->isEmpty());
}
} // namespace

CandidatePlantingService::CandidatePlantingService(GardenDatabase& db, UuidSource newId)
    : m_db(db)
    , m_newId(newId ? std::move(newId) : UuidSource(newUuid)) {}

std::vector<PlantingCandidate> CandidatePlantingService::candidates() {
    std::vector<InatObservation> observations;
    for (auto& o : InatObservationRepository(m_db).forProperty())
        if (undecided(o) && isGrowable(o))
            observations.push_back(std::move(o));
    // Stable, so observations with the same date keep the order the repository gave them.
    std::stable_sort(
        observations.begin(), observations.end(),
        [](const InatObservation& a, const InatObservation& b) { return a.observedOn > b.observedOn; });
    std::vector<PlantingCandidate> out;
    // With nothing to offer, the whole crop table need not be read.
    if (observations.empty())
        return out;
    QHash<QString, Crop> byLatin, byName;
    // QHash::insert replaces an earlier value, so when two crops share a name the one with the
    // higher rowid wins. The explicit order keeps that choice the same on every call.
    for (const Crop& c : m_db.crops().select({}, {}, QStringLiteral("rowid ASC"))) {
        if (c.latinName && !c.latinName->trimmed().isEmpty())
            byLatin.insert(c.latinName->trimmed().toLower(), c);
        if (!c.name.trimmed().isEmpty())
            byName.insert(c.name.trimmed().toLower(), c);
    }
    for (auto& o : observations) {
        std::optional<Crop> crop;
        // The Latin name decides first, and the common name is tried only when it finds nothing.
        // "Ocimum Basilicum" finds a crop stored as " ocimum basilicum ", since the keys are
        // trimmed and lower-cased.
        if (const auto it = byLatin.constFind(o.scientificName.toLower()); it != byLatin.constEnd())
            crop = *it;
        else if (o.commonName)
            if (const auto n = byName.constFind(o.commonName->trimmed().toLower()); n != byName.constEnd())
                crop = *n;
        // The observation is moved out only after both look-ups have read its names. An empty crop
        // tells add() to create one.
        out.push_back({std::move(o), std::move(crop)});
    }
    return out;
}

// Repeats the filter of candidates() without sorting or matching crops; a change to one filter
// must be made in the other, or the count and the list disagree.
int CandidatePlantingService::candidateCount() {
    int count = 0;
    for (const auto& o : InatObservationRepository(m_db).forProperty())
        if (undecided(o) && isGrowable(o))
            ++count;
    return count;
}

// A planting knows its crop only through its variety, hence the join. The earliest start date
// comes first.
std::vector<Planting> CandidatePlantingService::openPlantingsOf(const QString& cropId) {
    std::vector<Planting> out;
    for (const auto& row :
         m_db.select(QStringLiteral("SELECT p.* FROM plantings AS p "
                                    "INNER JOIN varieties AS v ON v.id = p.variety_id "
                                    "WHERE v.crop_id = ? AND p.status IN ('active', 'planned') "
                                    "ORDER BY p.started_date ASC"),
                     {cropId}))
        out.push_back(Planting::fromResult(row));
    return out;
}

std::optional<AddedCandidate>
CandidatePlantingService::add(const PlantingCandidate& candidate, const NotesFor& notesFor,
                              const std::function<QDateTime(const QDateTime&)>& dateOnly) {
    const InatObservation& o = candidate.observation;
    // Checked again here, before the transaction opens, so an observation that cannot be grown
    // writes nothing.
    if (!isGrowable(o))
        return std::nullopt;
    const QDateTime now = Clock::now();
    // One transaction: no crop or variety is left behind without its planting.
    return m_db.transaction([&] {
        Added added;
        if (candidate.crop) {
            added.cropId = candidate.crop->id;
        } else {
            added.cropId = m_newId();
            // A missing or empty common name falls back to the scientific one.
            const QString name = o.commonName && !o.commonName->isEmpty() ? *o.commonName : o.scientificName;
            // sourceRef ties the crop to its taxon: taxon 123 becomes "inat:123".
            m_db.crops().insert(
                CropsCompanion{.id = added.cropId,
                               .name = name,
                               .latinName = o.scientificName,
                               .plantUse = plantUseFor(o),
                               .isPerennial = false,
                               .source = SourceKind::api,
                               .sourceRef = QStringLiteral("inat:") + QString::number(o.taxonId),
                               .createdAt = now,
                               .updatedAt = now});
        }
        // Covers a crop created above as well as a catalogue crop that has no default variety yet.
        if (const auto v = m_db.varieties().selectOne(
                QStringLiteral("\"crop_id\" = ? AND \"is_default\" = 1"), {added.cropId})) {
            added.varietyId = v->id;
        } else {
            added.varietyId = m_newId();
            m_db.varieties().insert(VarietiesCompanion{.id = added.varietyId,
                                                       .cropId = added.cropId,
                                                       .name = QStringLiteral("Unspecified"),
                                                       .latinName = o.scientificName,
                                                       .isDefault = true,
                                                       .source = SourceKind::api,
                                                       .createdAt = now,
                                                       .updatedAt = now});
        }
        added.plantingId = m_newId();
        // The caller's dateOnly reduces the observation time to a date, in keeping with the day
        // precision stored beside it.
        PlantingRepository(m_db).insert(PlantingsCompanion{.id = added.plantingId,
                                                           .varietyId = added.varietyId,
                                                           .latitude = o.latitude,
                                                           .longitude = o.longitude,
                                                           .startedMethod = StartedMethod::purchased,
                                                           .startedDate = dateOnly(o.observedOn),
                                                           .startedDatePrecision = DatePrecision::day,
                                                           .status = PlantingStatus::active,
                                                           .notes = notesFor(o),
                                                           .createdAt = now,
                                                           .updatedAt = now});
        // This link takes the observation off the candidate list. Being in the same transaction,
        // it is undone if the add fails, so the observation is offered again and no planting is
        // left over.
        m_db.inatObservations().update(InatObservationsCompanion{.plantingId = added.plantingId},
                                       QStringLiteral("\"id\" = ?"), {o.id});
        return std::optional<Added>(added);
    });
}

// Stores a marker where a planting id normally stands, so code that follows plantingId must expect
// a value that names no planting.
void CandidatePlantingService::skip(const QString& observationId) {
    m_db.inatObservations().update(InatObservationsCompanion{.plantingId = QStringLiteral("skipped")},
                                   QStringLiteral("\"id\" = ?"), {observationId});
}

} // namespace vd
