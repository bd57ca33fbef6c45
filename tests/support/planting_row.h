/*
 * Turns a short description of a planting into one inserted row, so that test writers with
 * different needs agree on how it is stored. The variety and any place or plot are given by id and
 * are expected to come from other writers.
 */
#pragma once

// One planting row with the fields tests set; the plant and the reminder test writers share it.
#include "data/db/garden_database.h"
#include "data/tables/plantings_table.h"

#include <QDateTime>
#include <optional>

namespace vd::test {

// Only id and varietyId lack a meaningful default; with nothing else set, the row is an active
// planting without a place.
struct PlantRow {
    QString id;
    QString varietyId;
    std::optional<QString> propertyId = std::nullopt;
    PlantingStatus status = PlantingStatus::active;
    // A fixed date keeps results independent of the day the tests run.
    QDateTime started = QDateTime(QDate(2024, 4, 10), QTime(12, 0));
    std::optional<QString> locationText = std::nullopt;
    std::optional<double> latitude = std::nullopt;
    std::optional<double> longitude = std::nullopt;
    std::optional<std::int64_t> quantity = std::nullopt;
    std::optional<QString> zoneId = std::nullopt;
    std::optional<QDateTime> transplantedDate = std::nullopt;
    std::optional<GrowEnvironment> growEnvironment = std::nullopt;
};

// The start method is always directSow, and zoneId fills the row's own column without creating a
// plot link.
inline void addPlantRow(GardenDatabase& db, const PlantRow& p) {
    db.plantings().insert(PlantingsCompanion{.id = p.id,
                                             .varietyId = p.varietyId,
                                             .propertyId = p.propertyId,
                                             .zoneId = p.zoneId,
                                             .latitude = p.latitude,
                                             .longitude = p.longitude,
                                             .locationText = p.locationText,
                                             .startedMethod = StartedMethod::directSow,
                                             .startedDate = p.started,
                                             .transplantedDate = p.transplantedDate,
                                             .quantity = p.quantity,
                                             .growEnvironment = p.growEnvironment,
                                             .status = p.status});
}

} // namespace vd::test
