/*
 * Sets up flocks, birds, bird events and egg logs for poultry tests, with dates given as calendar
 * days. The specs take a plain QDate, and the writers convert it with the property time zone
 * helpers, so tests and stored rows use the same day convention. Birds and eggs name their flock
 * by id, so the flock goes in first, for instance through the ready-made layer garden.
 */
#pragma once

#include "data/db/garden_database.h"
#include "data/helpers/property_time_zone.h"
#include "data/tables/bird_events_table.h"
#include "data/tables/birds_table.h"
#include "data/tables/egg_logs_table.h"
#include "support/garden_rows.h"
#include "support/reminder_rows.h"

#include <QDate>
#include <optional>

namespace vd::test {

// A garden at "home" with the flock "f1" (Layers), its egg reminder "eggs-f1" and the egg bundle
// reminder "bundle" due at `bundleDue`: the rows a logged egg completes.
inline void addLayersWithEggReminders(GardenDatabase& db, const QDateTime& bundleDue) {
    // Built from the outside in: profile, place, flock, then the rule template that the first
    // reminder refers to.
    addGardenProfile(db);
    addProperty(db, QStringLiteral("home"));
    addFlock(db, QStringLiteral("f1"), QStringLiteral("Layers"), QStringLiteral("home"));
    addTemplate(
        db, {QStringLiteral("prod"), QStringLiteral("Eggs"), RuleKind::productionDue, QStringLiteral("{}")});
    // Tied to the flock through targetId and to the "prod" rule through ruleTemplateId. No due
    // time is given here, so the default of the reminder writer applies.
    addReminder(db, {.id = QStringLiteral("eggs-f1"),
                     .notes = QStringLiteral("[eggs-f1]"),
                     .ruleTemplateId = QStringLiteral("prod"),
                     .targetType = EntityType::flock,
                     .targetId = QStringLiteral("f1")});
    // Targets flocks as a type but names no flock and no rule template; the bracketed note is what
    // marks it as the egg bundle.
    addReminder(db, {.id = QStringLiteral("bundle"),
                     .notes = QStringLiteral("[interval-bundle-flock-eggs]"),
                     .scheduledFor = bundleDue,
                     .targetType = EntityType::flock});
}

// A hen (or batch) row with its dates given as days of the property's calendar.
struct HenSpec {
    QString id;
    QString flockId;
    QDate acquired;
    std::optional<QDate> hatched = std::nullopt;
    // Setting this day is what makes the bird archived; there's no separate status field to keep
    // in step.
    std::optional<QDate> archived = std::nullopt;
    // Above 1 the single row stands for a batch.
    std::int64_t groupSize = 1;
    BirdSex sex = BirdSex::hen;
    PoultryKind kind = PoultryKind::chicken;
    std::optional<QString> name = std::nullopt;
};

// Status and archive time both derive from h.archived, so they can't disagree. With archived set
// to 3 May, the row is archived at 18:00 on 3 May in property time; unset, it is active with no
// archive time. The other dates carry no chosen hour and go through dateOnly().
inline void addHen(GardenDatabase& db, const HenSpec& h) {
    db.birds().insert(
        BirdsCompanion{.id = h.id,
                       .flockId = h.flockId,
                       .name = h.name,
                       .groupSize = h.groupSize,
                       .poultryKind = h.kind,
                       .sex = h.sex,
                       .hatchedDate = h.hatched ? std::optional(dateOnly(*h.hatched)) : std::nullopt,
                       .acquiredDate = dateOnly(h.acquired),
                       .status = h.archived ? BirdStatus::archived : BirdStatus::active,
                       .archivedAt = h.archived ? std::optional(propertyDateTime(*h.archived, QTime(18, 0)))
                                                : std::nullopt});
}

// The bird is named by id, so add it with addHen() first.
inline void addBirdEventOn(GardenDatabase& db, const QString& id, const QString& birdId, BirdEventType type,
                           const QDate& day) {
    db.birdEvents().insert(
        BirdEventsCompanion{.id = id, .birdId = birdId, .eventType = type, .occurredAt = dateOnly(day)});
}

// One log entry, by default a single egg credited to the flock and to no particular bird.
struct EggSpec {
    QString id;
    QString flockId;
    QDate day;
    std::int64_t count = 1;
    // Marks the entry as a stash find; the count is still stored as given.
    bool stash = false;
    std::optional<QString> birdId = std::nullopt;
    // Not looked up from the bird or flock: left unset, the log states no kind.
    std::optional<PoultryKind> kind = std::nullopt;
    std::optional<EggSize> size = std::nullopt;
};

// Writes the log row alone; it doesn't touch the reminders that addLayersWithEggReminders()
// creates.
inline void addEggs(GardenDatabase& db, const EggSpec& e) {
    db.eggLogs().insert(EggLogsCompanion{.id = e.id,
                                         .flockId = e.flockId,
                                         .birdId = e.birdId,
                                         .poultryKind = e.kind,
                                         .loggedForDate = dateOnly(e.day),
                                         .count = e.count,
                                         .size = e.size,
                                         .isStashFind = e.stash});
}

} // namespace vd::test
