/*
 * Decides whether a reminder opens an action, trying the tests that need only its notes before the
 * one that may look up a lifecycle rule, and its target last.
 */
#include "data/services/tasks/reminder_action_routing.h"

#include "data/db/garden_database.h"
#include "data/reminder_keys.h"
#include "data/services/tasks/public/reminder_action_kind.h"
#include "data/tables/lifecycle_rules_table.h"
#include "data/tables/reminders_table.h"

#include <array>

namespace vd {

namespace {

constexpr std::array kFertilizePrefixes{QLatin1String("cat-fert-"), QLatin1String("midseason-"),
                                        QLatin1String("feedstage-")};

} // namespace

bool isFertilizeReminder(GardenDatabase& db, const QString& key) {
    for (const auto& prefix : kFertilizePrefixes)
        if (key.startsWith(prefix))
            return true;
    if (key.isEmpty())
        return false;
    // Care-step keys, with or without the planting and the spring window the engine adds.
    const auto lifecycle = lifecycleKeyIn(bracketedKey(key));
    // Building the key again from its parsed parts and comparing the two accepts only a key that
    // is a care-step key as a whole, not one that merely contains such a key.
    if (!lifecycle ||
        bracketedKey(key) != bracketedKey(lifecycleKey(lifecycle->ruleId, lifecycle->year, lifecycle->spring,
                                                       lifecycle->plantingId)))
        return false;
    const auto rule = db.lifecycleRules().findById(lifecycle->ruleId);
    // A rule deleted since the reminder was made gives false.
    return rule && rule->action == LifecycleAction::fertilize;
}

bool reminderRoutesToAction(GardenDatabase& db, const Reminder& reminder) {
    if (reminderActionKind(reminder))
        return true;
    const QString key = reminderDedupeKey(reminder).value_or(QString());
    if (isIntervalBundleKey(key) || isFertilizeReminder(db, key))
        return true;
    // Reached also by reminders without a bracketed key, so a hive reminder with bare notes still
    // leads to an action.
    if (!reminder.targetId || !reminder.targetType)
        return false;
    const EntityType type = *reminder.targetType;
    return type == EntityType::hive || type == EntityType::flock || type == EntityType::livestock;
}

} // namespace vd
