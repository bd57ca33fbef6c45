#include "data/services/animals/animal_event_save.h"

#include "data/db/garden_database.h"
#include "data/errors.h"
#include "data/repositories/finance_entry_repository.h"
#include "data/services/animals/animal_write_checks.h"
#include "data/tables/finance_entries_table.h"
#include "data/tables/treatments_table.h"

#include <cmath>
#include <stdexcept>

namespace vd {

AnimalEventSaved saveAnimalEvent(GardenDatabase& db, const std::function<QString()>& newId,
                                 const AnimalEventSave& in) {
    if (in.value && !std::isfinite(*in.value))
        throw std::invalid_argument("Enter the amount as a number.");
    AnimalEventSaved out;
    db.transaction([&] {
        if (in.editId) {
            out.eventId = *in.editId;
            animal_writes::mustHaveUpdated(in.updateEvent(), "event");
            return;
        }
        // The record may have been deleted while its form was open: no event of nothing.
        if (!in.ownerExists())
            throw StateError(
                QStringLiteral("The %1 was deleted meanwhile.").arg(QString::fromLatin1(in.ownerName)));
        out.eventId = newId();
        in.insertEvent(out.eventId);
        if (!in.takesTreatment)
            return;
        if (in.cost && std::isfinite(*in.cost) && *in.cost > 0) {
            out.expenseId = newId();
            FinanceEntryRepository(db).insert(FinanceEntriesCompanion{.id = *out.expenseId,
                                                                      .entryType = FinanceEntryType::expense,
                                                                      .amount = *in.cost,
                                                                      .currencyCode = in.currencyCode,
                                                                      .occurredAt = in.occurredAt,
                                                                      .category = FinanceCategory::vetMedical,
                                                                      .relatedEntityType = in.ownerType,
                                                                      .relatedEntityId = in.ownerId,
                                                                      .notes = in.subject});
        }
        if (in.treatment) {
            out.treatmentId = newId();
            db.treatments().insert(TreatmentsCompanion{
                .id = *out.treatmentId,
                .targetType = in.ownerType,
                .targetId = in.ownerId,
                .treatmentTypeId = in.treatment->treatmentTypeId,
                .appliedAt = in.occurredAt,
                .seriesApplicationCount = animal_writes::cadenceValue(in.treatment->cadence.count),
                .seriesIntervalDays = animal_writes::cadenceValue(in.treatment->cadence.intervalDays)});
        }
    });
    return out;
}

} // namespace vd
