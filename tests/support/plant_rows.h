/*
 * Fills a database with the places, plots, crops and varieties that plant records refer to, and
 * reads a planting back for checking. Rows are joined by the ids the test passes, so a place comes
 * before its plots and a crop before its extra varieties. Plantings themselves come from the
 * included planting writer, after which linkPlot() can attach them to plots.
 */
#pragma once

// Writers for the rows plant-record tests need: a profile with places, plots, crops with their
// placeholder variety, and plantings with the fields a test cares about.
#include "data/db/garden_database.h"
#include "data/tables/crops_table.h"
#include "data/tables/planting_zones_table.h"
#include "data/tables/plantings_table.h"
#include "data/tables/varieties_table.h"
#include "data/tables/zones_table.h"
#include "support/planting_row.h"
#include "support/temp_database.h"

#include <QDateTime>

namespace vd::test {

// Local time, at noon unless an hour is given: day(2024, 4, 10, 8) is 08:00 that day.
inline QDateTime day(int y, int m, int d, int hour = 12) {
    return QDateTime(QDate(y, m, d), QTime(hour, 0));
}

// Can be called repeatedly: once u1 exists, the insert is ignored.
inline void addProfile(GardenDatabase& db) {
    db.execute(QStringLiteral("INSERT OR IGNORE INTO user_profile (id, display_name) VALUES ('u1', 'Ana')"));
}

inline void addPlace(GardenDatabase& db, const QString& id, const QString& name = QStringLiteral("Home"),
                     qint64 createdAt = 1'700'000'000) {
    // The place row names u1 as its owner, so the profile is put in first.
    addProfile(db);
    db.execute(QStringLiteral("INSERT INTO properties (id, user_profile_id, name, status, created_at) "
                              "VALUES (?, 'u1', ?, 'active', ?)"),
               {id, name, std::int64_t{createdAt}});
}

// The name is stored as passed, with no fallback to the id.
inline void addPlot(GardenDatabase& db, const QString& id, const QString& propertyId, const QString& name,
                    ZoneKind kind = ZoneKind::bed, std::optional<GrowingMedium> medium = std::nullopt) {
    db.zones().insert(ZonesCompanion{
        .id = id, .propertyId = propertyId, .name = name, .kind = kind, .growingMedium = medium});
}

// Describes the crop row alone; the placeholder variety takes just the id from it.
struct PlantCrop {
    QString id;
    QString name;
    std::optional<QString> latinName = std::nullopt;
    PlantUse use = PlantUse::vegetable;
    bool perennial = false;
    GrowthHabit habit = GrowthHabit::unknown;
    std::optional<QString> alsoKnownAs = std::nullopt;
};

// The crop and its default "Unspecified" variety ("<id>-unspec").
inline void addPlantCrop(GardenDatabase& db, const PlantCrop& c) {
    db.crops().insert(CropsCompanion{.id = c.id,
                                     .name = c.name,
                                     .latinName = c.latinName,
                                     .plantUse = c.use,
                                     .habit = c.habit,
                                     .isPerennial = c.perennial,
                                     .alsoKnownAs = c.alsoKnownAs});
    // A planting of the crop with no particular variety uses this id, such as "basil-unspec" for
    // "basil".
    db.varieties().insert(VarietiesCompanion{.id = c.id + QStringLiteral("-unspec"),
                                             .cropId = c.id,
                                             .name = QStringLiteral("Unspecified"),
                                             .isDefault = true});
}

// Adds a named variety beside the placeholder without marking it as the default.
inline void addPlantVariety(GardenDatabase& db, const QString& id, const QString& cropId, const QString& name,
                            std::optional<QString> latinName = std::nullopt) {
    db.varieties().insert(
        VarietiesCompanion{.id = id, .cropId = cropId, .name = name, .latinName = latinName});
}

// Writes just the link row; the planting's own zoneId stays as it was.
inline void linkPlot(GardenDatabase& db, const QString& plantingId, const QString& plotId) {
    db.plantingZones().insert(PlantingZonesCompanion{.plantingId = plantingId, .zoneId = plotId});
}

// The planting must exist, as the lookup result is dereferenced directly. It's returned by value,
// so call again after a change to see the new state.
inline Planting plantingOf(GardenDatabase& db, const QString& id) {
    return *db.plantings().findById(id);
}

} // namespace vd::test
