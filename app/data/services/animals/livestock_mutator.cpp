/*
 * Writes animals and their events: adding, editing, archiving, restoring and deleting, plus feed
 * and water entries for one animal or a whole herd. Methods that change an animal's row run in a
 * transaction on the shared database and check that the row still exists. Events from the form and
 * quick entries both pass through saveEvent(), which hands the common work to saveAnimalEvent()
 * and supplies the livestock table steps as callbacks. Deletions leave a tombstone behind. Trait
 * changes read the stored JSON first and write it back merged.
 */
#include "data/services/animals/livestock_mutator.h"

#include "data/services/animals/animal_event_save.h"
#include "data/services/animals/animal_write_checks.h"
#include "data/services/animals/breeding/trait_readers.h"

#include "data/db/garden_database.h"
#include "data/errors.h"
#include "data/helpers/new_uuid.h"
#include "data/helpers/property_time_zone.h"
#include "data/repositories/active_property_repository.h"
#include "data/repositories/tombstone_repository.h"
#include "data/services/animals/livestock_records.h"
#include "data/tables/livestock_events_table.h"
#include "data/tables/livestock_table.h"
#include "platform/clock.h"

#include <cmath>
#include <stdexcept>

namespace vd {

// Decides whether saveEvent() marks the event as one that takes a treatment; every other type is
// passed on with takesTreatment false.
bool livestockEventTakesTreatment(LivestockEventType type) {
    return type == LivestockEventType::vaccinated || type == LivestockEventType::dewormed ||
           type == LivestockEventType::treatedManual;
}

namespace {

// A reason for an unknown parent is kept only while that parent is unset. With a mother chosen, a
// reason still held by the form is dropped, so the row never states both.
std::optional<QString> livestockReasonName(const std::optional<QString>& parent,
                                           const std::optional<ParentUnknownReason>& reason) {
    if (parent || !reason)
        return std::nullopt;
    return enumName(*reason);
}

// What the form says of the event, written alike by a correction and a new event.
LivestockEventsCompanion livestockEventFromForm(const LivestockEventInput& in) {
    return {.eventType = in.type,
            .occurredAt = in.occurredAt,
            .value = in.value,
            .unit = in.unit,
            .subject = in.subject,
            .notes = in.notes};
}

} // namespace

// An empty newId falls back to newUuid, so m_newId can be called without a check.
LivestockMutator::LivestockMutator(GardenDatabase& db, UuidSource newId)
    : m_db(db)
    , m_newId(newId ? std::move(newId) : UuidSource(newUuid)) {}

// Adds one row for a single animal or a whole batch. The size is checked before an id is drawn or
// a transaction opened, so a refused value touches nothing.
QString LivestockMutator::add(const NewLivestock& a) {
    if (a.groupSize < 1 || a.groupSize > kMaxLivestockGroupSize)
        throw std::invalid_argument("A batch holds 1 to 100,000 animals.");
    const QString id = m_newId();
    // Taken once, so createdAt and updatedAt of a new row are equal.
    const QDateTime now = Clock::now();
    // A size above 1 makes the row a batch, which has a group label but no name, ear tag or
    // tattoo. With groupSize 25 and name Bella the name is dropped; with groupSize 1 the name
    // stays and the label is dropped. A tattoo is kept only for a single rabbit.
    const bool batch = a.groupSize > 1;
    m_db.transaction([&] {
        // The row belongs to the place it was added at, not to whichever place is oldest.
        m_db.livestock().insert(LivestockCompanion{
            .id = id,
            .kind = a.kind,
            .propertyId = a.placeUnknown ? ActivePropertyRepository(m_db).resolveReadOnly() : a.propertyId,
            .name = batch ? std::nullopt : a.name,
            .groupLabel = batch ? a.groupLabel : std::nullopt,
            .groupSize = a.groupSize,
            .breed = a.breed,
            .sex = a.sex,
            .purpose = a.purpose,
            .birthDate = a.birthDate,
            .acquiredDate = a.acquiredDate,
            .acquiredMethod = a.acquiredMethod,
            .earTag = batch ? std::nullopt : a.earTag,
            .tattoo = batch || a.kind != LivestockKind::rabbit ? std::nullopt : a.tattoo,
            .notes = a.notes,
            .createdAt = now,
            .updatedAt = now});
    });
    return id;
}

// Reads the row and updates it in the same transaction, so the stored traits being merged are the
// ones being replaced.
void LivestockMutator::edit(const LivestockEdit& e) {
    m_db.transaction([&] {
        const auto row = m_db.livestock().findById(e.id);
        if (!row)
            throw StateError(QStringLiteral("The animal was deleted meanwhile."));
        // Thrown inside the transaction but before the update, so the row keeps its old values.
        if ((e.motherId && *e.motherId == e.id) || (e.fatherId && *e.fatherId == e.id))
            throw std::invalid_argument("An animal can't be its own parent.");
        // Unreadable stored traits are replaced by the form's (the form says so before saving).
        LivestockBreedingTraits form = e.traits;
        // Purpose is held both in its own column and in the traits. Copying the form's purpose
        // here keeps the two in step.
        form.purpose = e.purpose;
        // Merging into the stored traits, instead of writing the form's alone, keeps the feeding
        // plan and the keys the form doesn't know.
        const LivestockBreedingTraits traits =
            LivestockBreedingTraits::decode(row->breedingTraitsJson).withFormTraits(form);
        animal_writes::mustHaveUpdated(
            m_db.livestock().update(
                LivestockCompanion{
                    .name = e.name,
                    .breed = e.breed,
                    .sex = e.sex,
                    .purpose = e.purpose,
                    .notes = e.notes,
                    .motherId = e.motherId,
                    .fatherId = e.fatherId,
                    .motherUnknownReason = livestockReasonName(e.motherId, e.motherUnknownReason),
                    .fatherUnknownReason = livestockReasonName(e.fatherId, e.fatherUnknownReason),
                    .breedingTraitsJson = traits.encode(),
                    .purchasedFrom = e.purchasedFrom,
                    .updatedAt = Clock::now()},
                QStringLiteral("\"id\" = ?"), {e.id}),
            "animal");
    });
}

// Describes the event to saveAnimalEvent() and returns the ids of the event, expense and treatment
// it reports. The callbacks capture the input by reference, so they may run only during this call.
LivestockEventOutcome LivestockMutator::saveEvent(const LivestockEventInput& in) {
    const AnimalEventSaved saved = saveAnimalEvent(
        m_db, m_newId,
        {.editId = in.editId,
         .ownerId = in.livestockId,
         .ownerName = "animal",
         .ownerType = EntityType::livestock,
         .occurredAt = in.occurredAt,
         .value = in.value,
         .subject = in.subject,
         .takesTreatment = livestockEventTakesTreatment(in.type),
         .treatment = in.treatment,
         .cost = in.cost,
         .currencyCode = in.currencyCode,
         .ownerExists = [&] { return m_db.livestock().findById(in.livestockId).has_value(); },
         .updateEvent =
             [&] {
                 // The update leaves out livestockId, so correcting an event never moves it to
                 // another animal. It dereferences editId and so may run only when one is given.
                 LivestockEventsCompanion row = livestockEventFromForm(in);
                 row.updatedAt = Clock::now();
                 return m_db.livestockEvents().update(row, QStringLiteral("\"id\" = ?"), {*in.editId});
             },
         .insertEvent =
             [&](const QString& eventId) {
                 // A new event takes the id handed in by saveAnimalEvent() and is tied to its
                 // animal here, the two values the shared form helper leaves unset.
                 LivestockEventsCompanion row = livestockEventFromForm(in);
                 row.id = eventId;
                 row.livestockId = in.livestockId;
                 m_db.livestockEvents().insert(row);
             }});
    return {saved.eventId, saved.expenseId, saved.treatmentId};
}

// Logs the same feed or water entry for each active animal of the place, or only those of one
// kind. With three goat rows and two sheep rows, a top-up for goats writes three events and
// returns 3. A batch row gets one event whatever its size.
int LivestockMutator::topUpHerd(const HerdTopUp& t) {
    if (t.type != LivestockEventType::fed && t.type != LivestockEventType::watered)
        throw std::invalid_argument("Only feed and water are logged for a whole herd.");
    // Refuses NaN and infinity; a missing amount is allowed and logs the event without a value.
    if (t.amount && !std::isfinite(*t.amount))
        throw std::invalid_argument("Enter the amount as a number.");
    return m_db.transaction([&] {
        int written = 0;
        for (const auto& animal : LivestockRecords(m_db).active(t.propertyId)) {
            if (t.kind && animal.kind != *t.kind)
                continue;
            // Each event draws its own id, and the unit is stored only beside an amount, so no
            // unit stands without a number.
            m_db.livestockEvents().insert(LivestockEventsCompanion{.id = m_newId(),
                                                                   .livestockId = animal.id,
                                                                   .eventType = t.type,
                                                                   .occurredAt = t.occurredAt,
                                                                   .value = t.amount,
                                                                   .unit = t.amount ? t.unit : std::nullopt});
            ++written;
        }
        return written;
    });
}

// Leaves editId unset and gives no value, treatment or cost, so it takes the same path as a plain
// new event from the form.
QString LivestockMutator::quickEvent(const QString& animalId, LivestockEventType type) {
    return saveEvent(LivestockEventInput{.livestockId = animalId, .type = type, .occurredAt = Clock::now()})
        .eventId;
}

// The tombstone is recorded only when a row was really deleted, and in the same transaction, so
// neither is kept without the other. A second call with the same id deletes nothing and returns
// false.
bool LivestockMutator::deleteEvent(const QString& eventId) {
    return m_db.transaction([&] {
        const int deleted = m_db.livestockEvents().deleteWhere(QStringLiteral("\"id\" = ?"), {eventId});
        if (deleted > 0)
            TombstoneRepository(m_db).record(QStringLiteral("livestock_events"), eventId);
        return deleted > 0;
    });
}

// Matches on the id alone, so archiving an animal that is already archived replaces its reason and
// date.
void LivestockMutator::archive(const QString& animalId, ArchivedReason reason, const QDateTime& day) {
    m_db.transaction([&] {
        animal_writes::mustHaveUpdated(
            m_db.livestock().update(LivestockCompanion{.status = LivestockStatus::archived,
                                                       .archivedReason = reason,
                                                       .archivedAt = dateOnly(day),
                                                       .updatedAt = Clock::now()},
                                    QStringLiteral("\"id\" = ?"), {animalId}),
            "animal");
    });
}

// Covers the same columns as archive(): the status goes back to active, and the reason and date
// are passed as none.
void LivestockMutator::restore(const QString& animalId) {
    m_db.transaction([&] {
        animal_writes::mustHaveUpdated(
            m_db.livestock().update(LivestockCompanion{.status = LivestockStatus::active,
                                                       .archivedReason = std::nullopt,
                                                       .archivedAt = std::nullopt,
                                                       .updatedAt = Clock::now()},
                                    QStringLiteral("\"id\" = ?"), {animalId}),
            "animal");
    });
}

// Changes one key of the stored traits and writes the whole object back. Reading and writing share
// a transaction, so the other keys written back are the current ones.
void LivestockMutator::setFeedingPlan(const QString& animalId, const std::optional<QString>& plan) {
    m_db.transaction([&] {
        const auto row = m_db.livestock().findById(animalId);
        if (!row)
            throw StateError(QStringLiteral("The animal was deleted meanwhile."));
        // Uses tryDecode() because decode() would turn unreadable text into empty traits, and the
        // update would then overwrite that text. refuseUnreadableTraits() must not return, since
        // stored is dereferenced right after it.
        const auto stored = LivestockBreedingTraits::tryDecode(row->breedingTraitsJson);
        if (!stored)
            refuseUnreadableTraits();
        const auto traits = stored->withFeedingPlan(plan);
        // The row was found in this same transaction, so the update isn't checked for a missing
        // animal again.
        m_db.livestock().update(
            LivestockCompanion{.breedingTraitsJson = traits.encode(), .updatedAt = Clock::now()},
            QStringLiteral("\"id\" = ?"), {animalId});
    });
}

// For an event removed from the list. deleteEvent() is the counterpart for undoing a quick entry
// and records only the table and id.
bool LivestockMutator::removeEvent(const QString& eventId) {
    return TombstoneRepository(m_db).deleteAndRecord(QStringLiteral("livestock_events"), eventId);
}

bool LivestockMutator::deleteAnimal(const QString& animalId) {
    // The row goes into its tombstone, so the recently-deleted page can bring it back.
    return TombstoneRepository(m_db).deleteAndRecord(QStringLiteral("livestock"), animalId);
}

} // namespace vd
