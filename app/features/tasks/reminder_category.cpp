/*
 * Sorts a reminder into one category and picks that category's marker colour from the active
 * scheme.
 */
#include "features/tasks/reminder_category.h"

#include "data/services/tasks/public/tasks_api.h"
#include "features/tasks/task_texts.h"
#include "shared/accent_hues.h"
#include "shared/theme.h"

namespace vd {

ReminderCategory categorizeReminder(const Reminder& reminder) {
    if (reminder.targetType) {
        switch (*reminder.targetType) {
        case EntityType::planting:
            return ReminderCategory::plants;
        case EntityType::hive:
        case EntityType::queen:
        case EntityType::hiveInspection:
        case EntityType::honeyHarvest:
            return ReminderCategory::hives;
        case EntityType::flock:
        case EntityType::bird:
            return ReminderCategory::flock;
        case EntityType::livestock:
            return ReminderCategory::livestock;
        // A target of any other kind settles nothing here: control goes on to the notes and the
        // user-task check, so such a reminder can still come out as compost or user.
        default:
            break;
        }
    }
    const QString notes = reminder.notes.value_or(QString());
    // The key must be the very start of the notes; "[compost-" after a space or other text does
    // not count. It is tested before isUserTask, so compost wins where both would fit.
    if (notes.startsWith(QLatin1String("[compost-")))
        return ReminderCategory::compost;
    if (isUserTask(reminder))
        return ReminderCategory::user;
    return ReminderCategory::other;
}

QColor categoryColor(ReminderCategory category, const ColorScheme& scheme) {
    switch (category) {
    case ReminderCategory::plants:
        return accentColor(AccentHue::green, AccentTone::mark, scheme.dark);
    case ReminderCategory::hives:
        return accentColor(AccentHue::amber, AccentTone::mark, scheme.dark);
    case ReminderCategory::flock:
        return accentColor(AccentHue::red, AccentTone::mark, scheme.dark);
    case ReminderCategory::livestock:
        return accentColor(AccentHue::brown, AccentTone::mark, scheme.dark);
    case ReminderCategory::compost:
        return accentColor(AccentHue::teal, AccentTone::mark, scheme.dark);
    case ReminderCategory::user:
        return scheme.primary;
    case ReminderCategory::other:
        // A scheme may carry no valid outline colour; onSurface then keeps the marker drawable.
        return scheme.outline.isValid() ? scheme.outline : scheme.onSurface;
    }
    return scheme.outline;
}

} // namespace vd
