/*
 * Puts the rows of a small garden plan straight into a database, so a test can state just the
 * values it cares about and leave the rest to defaults. Plain ids tie the writers together: plots
 * and plantings name a place, crops name a care template, and a planting names the variety whose
 * id unspecified() derives from its crop. The usual order is place, plots, crops, then plantings,
 * because each later row refers to earlier ones. Rules fit in anywhere, as their writer creates
 * the template when it is absent.
 */
#pragma once

// Writers for the rows garden-planning tests stand on: a place with plots, crops with a family and
// a placeholder variety, care templates with rules, plantings with the dates that matter (and,
// through fixed_frost_dates.h, a frost-date source with fixed dates).
#include "data/db/garden_database.h"
#include "data/tables/care_templates_table.h"
#include "data/tables/crops_table.h"
#include "data/tables/lifecycle_rules_table.h"
#include "data/tables/planting_zones_table.h"
#include "data/tables/plantings_table.h"
#include "data/tables/varieties_table.h"
#include "data/tables/zones_table.h"
#include "support/fixed_frost_dates.h"
#include "support/temp_database.h"

#include <QDateTime>
#include <atomic>
#include <optional>

namespace vd::test {

// Without a time zone argument the result is in local time. Noon is the default because it stays
// on the same calendar day under shifts of less than twelve hours: on(2024, 4, 10) is 10 April at
// 12:00.
inline QDateTime on(int y, int m, int d, int hour = 12) {
    return QDateTime(QDate(y, m, d), QTime(hour, 0));
}

// A profile and an active place "home" (plus any others named).
inline void addPlanningPlace(GardenDatabase& db, const QString& id = QStringLiteral("home"),
                             qint64 createdAt = 1'700'000'000) {
    // OR IGNORE lets several places share the profile: the second call finds u1 already there and
    // goes on to its own insert.
    db.execute(QStringLiteral("INSERT OR IGNORE INTO user_profile (id, display_name) VALUES ('u1', 'Ana')"));
    // The id is bound twice, so the place's name equals its id. This insert has no OR IGNORE, so
    // each place needs its own id.
    db.execute(QStringLiteral("INSERT INTO properties (id, user_profile_id, name, status, created_at) "
                              "VALUES (?, 'u1', ?, 'active', ?)"),
               {id, id, std::int64_t{createdAt}});
}

// The default place matches the default of addPlanningPlace(); a plot elsewhere must pass the id
// that place was added with.
inline void addPlanningPlot(GardenDatabase& db, const QString& id, const QString& name = {},
                            ZoneKind kind = ZoneKind::bed, const QString& placeId = QStringLiteral("home")) {
    // An empty name falls back to the id, so addPlanningPlot(db, "bed1") stores "bed1" in both
    // columns.
    db.zones().insert(
        ZonesCompanion{.id = id, .propertyId = placeId, .name = name.isEmpty() ? id : name, .kind = kind});
}

// One crop together with its placeholder variety; addPlanCrop() splits the fields between the two
// rows.
struct PlanCrop {
    QString id{};
    QString name{};
    std::optional<RotationFamily> family = std::nullopt;
    PlantUse use = PlantUse::vegetable;
    bool perennial = false;
    GrowthHabit habit = GrowthHabit::unknown;
    // Of the placeholder variety "<id>-unspec".
    std::optional<std::int64_t> daysToMaturity = std::nullopt;
    // Stored independently of daysToMaturity: setting just one of them doesn't fill in the other.
    std::optional<std::int64_t> daysToMaturityMax = std::nullopt;
    // Three states: hardy, tender, or not stated.
    std::optional<bool> frostHardy = std::nullopt;
    // Goes on the crop row as its default care template, not on the variety.
    std::optional<QString> templateId = std::nullopt;
};

// The single place where the placeholder's id is formed: "tomato" gives "tomato-unspec". Use it
// for PlanPlanting::varietyId so that the planting matches what addPlanCrop() wrote.
inline QString unspecified(const QString& cropId) {
    return cropId + QStringLiteral("-unspec");
}

inline void addPlanCrop(GardenDatabase& db, const PlanCrop& c) {
    // The template is written before the crop that refers to it, and only when absent, since
    // another crop or addRule() may have created it already. Its id doubles as its name.
    if (c.templateId && db.careTemplates().count(QStringLiteral("id = ?"), {*c.templateId}) == 0)
        db.careTemplates().insert(CareTemplatesCompanion{.id = *c.templateId, .name = *c.templateId});
    db.crops().insert(CropsCompanion{.id = c.id,
                                     .name = c.name,
                                     .plantUse = c.use,
                                     .habit = c.habit,
                                     .isPerennial = c.perennial,
                                     .defaultCareTemplateId = c.templateId,
                                     .rotationFamily = c.family});
    // The variety follows its crop because it carries the crop's id. Being the default one, it
    // also holds the maturity and hardiness values.
    db.varieties().insert(VarietiesCompanion{.id = unspecified(c.id),
                                             .cropId = c.id,
                                             .name = QStringLiteral("Unspecified"),
                                             .daysToMaturity = c.daysToMaturity,
                                             .daysToMaturityMax = c.daysToMaturityMax,
                                             .frostHardy = c.frostHardy,
                                             .isDefault = true});
}

// Offsets are signed day counts from the reference and are stored as given, with no check that
// minDays is at most maxDays.
inline void addRule(GardenDatabase& db, const QString& templateId, LifecycleAction action,
                    LifecycleReference reference, std::int64_t minDays, std::int64_t maxDays) {
    // Shared by the whole process and not reset between tests, so ids run rule-1, rule-2 and
    // onwards across databases. A test shouldn't expect a particular rule id.
    static std::atomic<int> next{0};
    if (db.careTemplates().count(QStringLiteral("id = ?"), {templateId}) == 0)
        db.careTemplates().insert(CareTemplatesCompanion{.id = templateId, .name = templateId});
    db.lifecycleRules().insert(LifecycleRulesCompanion{.id = QStringLiteral("rule-%1").arg(++next),
                                                       .careTemplateId = templateId,
                                                       .action = action,
                                                       .reference = reference,
                                                       .offsetMinDays = minDays,
                                                       .offsetMaxDays = maxDays,
                                                       .label = QStringLiteral("rule")});
}

// A planting described by its differences from an active one started on 10 April 2024 at "home".
struct PlanPlanting {
    QString id{};
    QString varietyId{};
    PlantingStatus status = PlantingStatus::active;
    QDateTime started = on(2024, 4, 10);
    // Not tied to status: a test that wants an archived planting sets both.
    std::optional<QDateTime> archivedAt = std::nullopt;
    std::optional<QDateTime> transplanted = std::nullopt;
    // Set it to nullopt for a planting without a place.
    std::optional<QString> placeId = QStringLiteral("home");
    // The plot column of the planting row itself; links to plots are separate rows, written by
    // addPlantingIn().
    std::optional<QString> zoneId = std::nullopt;
    std::optional<GrowingMedium> medium = std::nullopt;
    std::optional<HydroSystem> hydro = std::nullopt;
    // Taken as given, not worked out from an empty zoneId.
    bool needsPlacement = false;
    std::optional<std::int64_t> quantity = std::nullopt;
    std::optional<QString> rowLabel = std::nullopt;
};

// The start method is directSow even when a transplant date is set.
inline void addPlanPlanting(GardenDatabase& db, const PlanPlanting& p) {
    db.plantings().insert(PlantingsCompanion{.id = p.id,
                                             .varietyId = p.varietyId,
                                             .propertyId = p.placeId,
                                             .zoneId = p.zoneId,
                                             .rowLabel = p.rowLabel,
                                             .startedMethod = StartedMethod::directSow,
                                             .startedDate = p.started,
                                             .transplantedDate = p.transplanted,
                                             .quantity = p.quantity,
                                             .needsPlacement = p.needsPlacement,
                                             .growingMedium = p.medium,
                                             .status = p.status,
                                             .archivedAt = p.archivedAt,
                                             .hydroSystem = p.hydro});
}

// A planting linked to each of the plots.
inline void addPlantingIn(GardenDatabase& db, const PlanPlanting& p, std::initializer_list<QString> plotIds) {
    // The planting goes in first because the link rows carry its id.
    addPlanPlanting(db, p);
    // An empty list leaves the planting without links, and p.zoneId is stored unchanged whichever
    // plots are listed.
    for (const QString& plot : plotIds)
        db.plantingZones().insert(PlantingZonesCompanion{.plantingId = p.id, .zoneId = plot});
}

} // namespace vd::test
