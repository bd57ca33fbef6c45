#pragma once

#include "data/enums.h"
#include "data/services/animals/public/applied_treatment.h"

#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>

namespace vd {

class GardenDatabase;

// The one event save of an animal, a bird or a flock; each kind hands its own table's writes.
// The checks are the same for all: an amount that is not a number is refused before anything is
// written (std::invalid_argument), and a new event of a record deleted meanwhile is refused
// (StateError naming `ownerName`), as is a correction of an event deleted meanwhile.
struct AnimalEventSave {
    std::optional<QString> editId{};
    QString ownerId{};
    const char* ownerName = "animal"; // "The <ownerName> was deleted meanwhile."
    EntityType ownerType = EntityType::livestock;
    QDateTime occurredAt{};
    std::optional<double> value{};
    std::optional<QString> subject{};
    // Whether the event's type carries a treatment (and a cost): one left over from another type
    // the form showed is not written.
    bool takesTreatment = false;
    std::optional<AppliedTreatment> treatment{};
    // A cost that is not a positive number writes no expense.
    std::optional<double> cost{};
    QString currencyCode{};

    // The kind's own rows: whether the owner is still there, the correction (rows changed) and
    // the new event under the given id.
    std::function<bool()> ownerExists;
    std::function<int()> updateEvent;
    std::function<void(const QString& eventId)> insertEvent;
};

struct AnimalEventSaved {
    QString eventId{};
    std::optional<QString> expenseId{};
    std::optional<QString> treatmentId{};
};

// In one transaction: the event, and for a new one its expense and treatment rows.
AnimalEventSaved saveAnimalEvent(GardenDatabase& db, const std::function<QString()>& newId,
                                 const AnimalEventSave& save);

} // namespace vd
