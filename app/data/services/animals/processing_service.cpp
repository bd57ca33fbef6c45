/*
 * Records birds or livestock as processed for meat, either by archiving the whole row or by
 * splitting part of a group into a new archived row. Both public methods take the same path inside
 * one transaction: read the row, check the request against it, then choose archive or split by
 * comparing the quantity with the group size. The small helpers above them hold the rules that
 * birds and livestock share. Nothing is written before the checks pass, and the result is read
 * back from the database instead of being built from the input.
 */
#include "data/services/animals/processing_service.h"

#include "data/db/garden_database.h"
#include "data/errors.h"
#include "data/helpers/new_uuid.h"
#include "data/helpers/property_time_zone.h"
#include "platform/clock.h"

#include <stdexcept>

namespace vd {

namespace {

// Refuses a request that the stored row cannot meet. The quantity is tested before the archived
// state, so a bad quantity on an archived row is reported as std::invalid_argument, not as
// StateError. The noun only fills in the message.
void checkProcessing(std::int64_t groupSize, int quantity, bool archived, const char* noun) {
    // Both ends are allowed: a group of 12 accepts 1 to 12 and refuses 0 and 13. Callers rely on
    // this, as it keeps what remains after a split at 1 or more.
    if (quantity < 1 || quantity > groupSize)
        throw std::invalid_argument(QStringLiteral("quantity must be between 1 and %1, got %2")
                                        .arg(groupSize)
                                        .arg(quantity)
                                        .toStdString());
    // An archived row must not be processed again, since that would overwrite its archive reason,
    // dates and weight.
    if (archived)
        throw StateError(
            QStringLiteral("Cannot process an already-archived %1 row.").arg(QString::fromLatin1(noun)));
}

// Turns notes of nothing but spaces into none, so a blank form field is not stored as text.
std::optional<QString> processingNotesOf(const ProcessingInput& in) {
    if (!in.notes || in.notes->trimmed().isEmpty())
        return std::nullopt;
    // Trimming only decides whether there is text; the notes are stored as entered, with any
    // spaces around them.
    return in.notes;
}

// Label for the archived part of a split: "Layers" becomes "Layers (processed)", and a group
// without a label gets "Processed batch". The source row keeps its own label, so a second split
// from it gives "Layers (processed)" again, not a doubled suffix.
QString processedLabel(const std::optional<QString>& groupLabel) {
    return groupLabel ? *groupLabel + QStringLiteral(" (processed)") : QStringLiteral("Processed batch");
}

} // namespace

// An empty id source falls back to newUuid, so m_newId can be called without a check; passing a
// source lets the caller decide the ids of split rows.
ProcessingService::ProcessingService(GardenDatabase& db, UuidSource newId)
    : m_db(db)
    , m_newId(newId ? std::move(newId) : UuidSource(newUuid)) {}

Bird ProcessingService::processBirds(const QString& birdId, const ProcessingInput& in) {
    return m_db.transaction([&] {
        const auto row = m_db.birds().findById(birdId);
        if (!row)
            throw StateError(QStringLiteral("That bird was deleted meanwhile."));
        // A bird row may have no group size and then counts as one bird, so the only quantity it
        // accepts is 1 and it takes the whole-row branch below.
        const std::int64_t size = row->groupSize.value_or(1);
        checkProcessing(size, in.quantity, row->status == BirdStatus::archived, "bird");
        // One clock reading serves every write of the call, so both rows of a split carry the same
        // update time.
        const QDateTime now = Clock::now();
        // Processing everything reuses the row and keeps its id, so events that reference the bird
        // stay attached. The group size is not touched: a batch of 12 is archived still showing
        // 12.
        if (in.quantity == size) {
            m_db.birds().update(BirdsCompanion{.status = BirdStatus::archived,
                                               .archivedReason = ArchivedReason::processed,
                                               .archivedAt = dateOnly(in.processedDate),
                                               .processedDate = in.processedDate,
                                               .dressedWeightLb = in.dressedWeightLb,
                                               .processingNotes = processingNotesOf(in),
                                               .updatedAt = now},
                                QStringLiteral("\"id\" = ?"), {birdId});
            // The row was found earlier in this transaction and updated by the same id, which is
            // why the result is dereferenced directly.
            return *m_db.birds().findById(birdId);
        }
        const QString id = m_newId();
        // Here the quantity is below the size, so at least one bird stays: 5 out of 12 leaves 7 on
        // this row and puts 5 on the new one. The transaction must cover both writes, or a failed
        // insert would lose the 5 from the count.
        m_db.birds().update(BirdsCompanion{.groupSize = size - in.quantity, .updatedAt = now},
                            QStringLiteral("\"id\" = ?"), {birdId});
        // The new row copies flock, breed, sex and the hatching and acquisition facts from the
        // source. Name, leg band and general notes are left with the birds that remain.
        m_db.birds().insert(BirdsCompanion{.id = id,
                                           .flockId = row->flockId,
                                           .name = std::nullopt,
                                           .legBand = std::nullopt,
                                           .groupSize = std::int64_t{in.quantity},
                                           .groupLabel = processedLabel(row->groupLabel),
                                           .breed = row->breed,
                                           .poultryKind = row->poultryKind,
                                           .sex = row->sex,
                                           .hatchedDate = row->hatchedDate,
                                           .hatchedDatePrecision = row->hatchedDatePrecision,
                                           .acquiredDate = row->acquiredDate,
                                           .acquiredMethod = row->acquiredMethod,
                                           .status = BirdStatus::archived,
                                           .archivedReason = ArchivedReason::processed,
                                           .archivedAt = now,
                                           .processedDate = in.processedDate,
                                           .dressedWeightLb = in.dressedWeightLb,
                                           .processingNotes = processingNotesOf(in),
                                           .notes = std::nullopt,
                                           .createdAt = now,
                                           .updatedAt = now});
        // The caller gets the archived part, whose id differs from the birdId passed in.
        return *m_db.birds().findById(id);
    });
}

// Follows the same steps as processBirds on the livestock table; a change to the rules of one
// usually belongs in the other too.
LivestockData ProcessingService::processLivestock(const QString& animalId, const ProcessingInput& in) {
    return m_db.transaction([&] {
        const auto row = m_db.livestock().findById(animalId);
        if (!row)
            throw StateError(QStringLiteral("That animal was deleted meanwhile."));
        // The livestock group size is not optional, so it needs no default for a missing value.
        const std::int64_t size = row->groupSize;
        checkProcessing(size, in.quantity, row->status == LivestockStatus::archived, "livestock");
        const QDateTime now = Clock::now();
        if (in.quantity == size) {
            m_db.livestock().update(LivestockCompanion{.status = LivestockStatus::archived,
                                                       .archivedReason = ArchivedReason::processed,
                                                       .archivedAt = dateOnly(in.processedDate),
                                                       .processedDate = in.processedDate,
                                                       .dressedWeightLb = in.dressedWeightLb,
                                                       .processingNotes = processingNotesOf(in),
                                                       .updatedAt = now},
                                    QStringLiteral("\"id\" = ?"), {animalId});
            return *m_db.livestock().findById(animalId);
        }
        const QString id = m_newId();
        m_db.livestock().update(LivestockCompanion{.groupSize = size - in.quantity, .updatedAt = now},
                                QStringLiteral("\"id\" = ?"), {animalId});
        // The place, kind and purpose carry over with the breed and birth facts, while ear tag and
        // tattoo, like the name, stay with the source row.
        m_db.livestock().insert(LivestockCompanion{.id = id,
                                                   .kind = row->kind,
                                                   .propertyId = row->propertyId,
                                                   .name = std::nullopt,
                                                   .groupLabel = processedLabel(row->groupLabel),
                                                   .groupSize = std::int64_t{in.quantity},
                                                   .breed = row->breed,
                                                   .sex = row->sex,
                                                   .purpose = row->purpose,
                                                   .birthDate = row->birthDate,
                                                   .birthDatePrecision = row->birthDatePrecision,
                                                   .acquiredDate = row->acquiredDate,
                                                   .acquiredMethod = row->acquiredMethod,
                                                   .earTag = std::nullopt,
                                                   .tattoo = std::nullopt,
                                                   .status = LivestockStatus::archived,
                                                   .archivedReason = ArchivedReason::processed,
                                                   .archivedAt = now,
                                                   .processedDate = in.processedDate,
                                                   .dressedWeightLb = in.dressedWeightLb,
                                                   .processingNotes = processingNotesOf(in),
                                                   .notes = std::nullopt,
                                                   .createdAt = now,
                                                   .updatedAt = now});
        return *m_db.livestock().findById(id);
    });
}

} // namespace vd
