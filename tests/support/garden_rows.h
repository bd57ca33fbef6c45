/*
 * Each writer inserts one row through the database's typed tables, sets the columns the tests care
 * about and leaves the rest to their defaults. Rows point at each other by the ids a test passes
 * in, and nothing here checks that the row referred to exists. The larger rows take a spec, so
 * that a test names just the fields that matter to it. Dates the caller does not pass are fixed
 * values, which keeps the data equal from run to run.
 */
#pragma once

// Writers for the profile, places, plots, plantings and animals that reminder tests stand on.
#include "data/db/garden_database.h"
#include "data/tables/birds_table.h"
#include "data/tables/egg_logs_table.h"
#include "data/tables/flocks_table.h"
#include "data/tables/hive_inspections_table.h"
#include "data/tables/hives_table.h"
#include "data/tables/properties_table.h"
#include "data/tables/rule_templates_table.h"
#include "data/tables/user_profile_table.h"
#include "data/tables/zones_table.h"
#include "support/planting_row.h"

#include <QDateTime>
#include <optional>

namespace vd::test {

// As it stands this describes a gardener with no known position and no animals; anything that
// depends on coordinates, bees or chickens has to be switched on.
struct ProfileSpec {
    std::optional<double> latitude = std::nullopt;
    std::optional<double> longitude = std::nullopt;
    QString defaultTime = QStringLiteral("08:00");
    Units units = Units::imperial;
    bool hasBees = false;
    bool hasChickens = false;
    QString localeCode = QStringLiteral("en");
    // None keeps the column's default (organic).
    std::optional<FertilizerStyle> fertilizerStyle = std::nullopt;
};

// The id is always `me`, and addProperty() writes the same text as the owner of each place, so the
// two have to change together.
inline void addGardenProfile(GardenDatabase& db, const ProfileSpec& p = {}) {
    db.userProfile().insert(UserProfileCompanion{.id = QStringLiteral("me"),
                                                 .latitude = p.latitude,
                                                 .longitude = p.longitude,
                                                 .notificationDefaultTime = p.defaultTime,
                                                 .units = p.units,
                                                 .hasBees = p.hasBees,
                                                 .hasChickens = p.hasChickens,
                                                 .localeCode = p.localeCode});
    // A separate update, so that without a chosen style the insert above never names the column.
    if (p.fertilizerStyle)
        db.userProfile().update(UserProfileCompanion{.fertilizerStyle = *p.fertilizerStyle}, {});
}

// An active place; the newest one made is the active one unless another is chosen.
inline void addProperty(GardenDatabase& db, const QString& id, qint64 createdAt = 0,
                        std::optional<double> latitude = std::nullopt,
                        std::optional<double> longitude = std::nullopt) {
    // `createdAt` is an offset in seconds from a fixed moment, not a time of its own: 0 gives
    // 1,700,000,000 and 60 gives 1,700,000,060, so the second place is the newer. Places that both
    // use the default tie, so pass different offsets where the newest one matters.
    const QDateTime created = QDateTime::fromSecsSinceEpoch(1'700'000'000 + createdAt);
    db.properties().insert(PropertiesCompanion{.id = id,
                                               .userProfileId = QStringLiteral("me"),
                                               .name = id,
                                               .latitude = latitude,
                                               .longitude = longitude,
                                               .createdAt = created,
                                               .updatedAt = created});
}

// The plot is always a bed. Without an environment the column is passed none, which lets a test
// cover plots whose surroundings were never stated.
inline void addGardenPlot(GardenDatabase& db, const QString& id, const QString& propertyId,
                          const QString& name, std::optional<GrowEnvironment> environment = std::nullopt) {
    db.zones().insert(ZonesCompanion{.id = id,
                                     .propertyId = propertyId,
                                     .name = name,
                                     .kind = ZoneKind::bed,
                                     .growEnvironment = environment});
}

// A test has to supply the id and the variety; by default the planting is active, belongs to no
// place or plot and has not been transplanted.
struct GardenPlantingSpec {
    QString id;
    QString varietyId;
    std::optional<QString> propertyId = std::nullopt;
    std::optional<QString> zoneId = std::nullopt;
    // Noon local time, so a shift of a few hours between time zones leaves the date at 1 April.
    QDateTime startedDate = QDateTime(QDate(2026, 4, 1), QTime(12, 0));
    std::optional<QDateTime> transplantedDate = std::nullopt;
    PlantingStatus status = PlantingStatus::active;
    std::optional<GrowEnvironment> growEnvironment = std::nullopt;
};

// Hands the spec on to addPlantRow(), where startedDate becomes `started`. Designated initializers
// must follow the order in which the target declares its fields, so a new field goes in at its
// place there, not simply at the end.
inline void addGardenPlanting(GardenDatabase& db, const GardenPlantingSpec& p) {
    addPlantRow(db, {.id = p.id,
                     .varietyId = p.varietyId,
                     .propertyId = p.propertyId,
                     .status = p.status,
                     .started = p.startedDate,
                     .zoneId = p.zoneId,
                     .transplantedDate = p.transplantedDate,
                     .growEnvironment = p.growEnvironment});
}

// The place has no default on purpose of the signature: pass std::nullopt for a hive that stands
// at none. The founding date is fixed, so a test about a hive's age needs its own insert.
inline void addHive(GardenDatabase& db, const QString& id, const QString& name,
                    std::optional<QString> propertyId, HiveStatus status = HiveStatus::active) {
    db.hives().insert(HivesCompanion{.id = id,
                                     .name = name,
                                     .propertyId = propertyId,
                                     .establishedDate = QDateTime::fromSecsSinceEpoch(1'700'000'000),
                                     .status = status});
}

// The time is stored as given, so a test sets the gap since the last inspection by choosing `at`
// relative to its own clock.
inline void addInspection(GardenDatabase& db, const QString& id, const QString& hiveId, const QDateTime& at) {
    db.hiveInspections().insert(HiveInspectionsCompanion{.id = id, .hiveId = hiveId, .inspectedAt = at});
}

// Always three eggs. `day` is not cut to midnight here; a test that wants a bare date passes one.
inline void addEggLog(GardenDatabase& db, const QString& id, const QString& flockId, const QDateTime& day) {
    db.eggLogs().insert(EggLogsCompanion{.id = id, .flockId = flockId, .loggedForDate = day, .count = 3});
}

// `trigger` and `filter` are JSON texts that are stored unparsed, so a malformed one goes in
// unnoticed and shows only when it is read. Always name `kind`: left out of the braces, it
// silently becomes the enumeration's zero value.
struct TemplateSpec {
    QString id;
    QString name;
    RuleKind kind;
    QString trigger;
    std::optional<QString> description = std::nullopt;
    std::optional<QString> filter = std::nullopt;
    bool enabled = true;
};

// The scope is fixed to `property` whatever the kind; a template with another scope needs its own
// insert.
inline void addTemplate(GardenDatabase& db, const TemplateSpec& t) {
    db.ruleTemplates().insert(RuleTemplatesCompanion{.id = t.id,
                                                     .name = t.name,
                                                     .description = t.description,
                                                     .kind = t.kind,
                                                     .appliesTo = RuleAppliesTo::property,
                                                     .appliesToFilterJson = t.filter,
                                                     .triggerDefinitionJson = t.trigger,
                                                     .isEnabled = t.enabled});
}

// Adds the flock alone. Its birds are rows of their own from addBird(), so a new flock is active
// and yet has no birds.
inline void addFlock(GardenDatabase& db, const QString& id, const QString& name,
                     std::optional<QString> propertyId, FlockStatus status = FlockStatus::active) {
    db.flocks().insert(FlocksCompanion{.id = id, .name = name, .propertyId = propertyId, .status = status});
}

// The bird's status is set apart from its flock's, so a test can have an active flock with no
// active bird left. The acquisition date is the same fixed moment for all birds.
inline void addBird(GardenDatabase& db, const QString& id, const QString& flockId,
                    BirdStatus status = BirdStatus::active) {
    db.birds().insert(BirdsCompanion{.id = id,
                                     .flockId = flockId,
                                     .acquiredDate = QDateTime::fromSecsSinceEpoch(1'700'000'000),
                                     .status = status});
}

} // namespace vd::test
