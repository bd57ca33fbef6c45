/*
 * Inserts animals and their events into a garden database from small specs in which every field
 * has a default, so a test names just the fields it cares about. Each helper copies its spec field
 * by field into the table's companion and inserts one row. The default event refers to the id of
 * the default animal, so both helpers called with untouched ids give an animal "a" with an event
 * "e".
 */
#pragma once

#include "data/db/garden_database.h"
#include "data/tables/breeding_records_table.h"
#include "data/tables/livestock_events_table.h"
#include "data/tables/livestock_table.h"

#include <QDateTime>
#include <optional>

namespace vd::test {

// Designated initializers must keep the order of these fields: {.id = "b", .groupSize = 12}
// compiles, the reverse does not.
struct AnimalSpec {
    const char* id = "a";
    LivestockKind kind = LivestockKind::goat;
    std::optional<QString> propertyId{};
    std::optional<QString> name{};
    std::int64_t groupSize = 1;
    std::optional<QString> groupLabel{};
    LivestockSex sex = LivestockSex::female;
    LivestockStatus status = LivestockStatus::active;
    // A fixed instant, 2023-11-14 22:13:20 UTC, so rows do not depend on the clock of the run.
    QDateTime acquired = QDateTime::fromSecsSinceEpoch(1'700'000'000);
    std::optional<QString> motherId{};
    std::optional<QString> fatherId{};
    std::optional<QString> traitsJson{};
    std::optional<QDateTime> processed{};
    std::optional<double> dressedLb{};
    std::optional<QDateTime> archivedAt{};
    std::optional<QString> earTag{};
};

inline void addAnimal(GardenDatabase& db, const AnimalSpec& a) {
    // The companion has its own field order (groupLabel before groupSize, unlike the spec), and a
    // new field must go in at the companion's place.
    db.livestock().insert(LivestockCompanion{.id = QString::fromLatin1(a.id),
                                             .kind = a.kind,
                                             .propertyId = a.propertyId,
                                             .name = a.name,
                                             .groupLabel = a.groupLabel,
                                             .groupSize = a.groupSize,
                                             .sex = a.sex,
                                             .acquiredDate = a.acquired,
                                             .earTag = a.earTag,
                                             .status = a.status,
                                             .archivedAt = a.archivedAt,
                                             .processedDate = a.processed,
                                             .dressedWeightLb = a.dressedLb,
                                             .motherId = a.motherId,
                                             .fatherId = a.fatherId,
                                             .breedingTraitsJson = a.traitsJson});
}

struct AnimalEventSpec {
    const char* id = "e";
    const char* animal = "a";
    LivestockEventType type = LivestockEventType::other;
    // Default-constructed and therefore invalid, unlike AnimalSpec::acquired; set it wherever the
    // event's time matters.
    QDateTime at{};
    std::optional<double> value{};
    std::optional<QString> unit{};
};

inline void addAnimalEvent(GardenDatabase& db, const AnimalEventSpec& e) {
    db.livestockEvents().insert(LivestockEventsCompanion{.id = QString::fromLatin1(e.id),
                                                         .livestockId = QString::fromLatin1(e.animal),
                                                         .eventType = e.type,
                                                         .occurredAt = e.at,
                                                         .value = e.value,
                                                         .unit = e.unit});
}

} // namespace vd::test
