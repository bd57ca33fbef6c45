#include "features/tasks/reminder_category.h"

#include "data/services/tasks/task_reminder_queries.h"
#include "features/tasks/task_texts.h"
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
        default:
            break;
        }
    }
    const QString notes = reminder.notes.value_or(QString());
    if (notes.startsWith(QLatin1String("[compost-")))
        return ReminderCategory::compost;
    if (isUserTask(reminder))
        return ReminderCategory::user;
    return ReminderCategory::other;
}

QColor categoryColor(ReminderCategory category, const ColorScheme& scheme) {
    switch (category) {
    case ReminderCategory::plants:
        return QColor(0x43A047); // green 600
    case ReminderCategory::hives:
        return QColor(0xFFA000); // amber 700
    case ReminderCategory::flock:
        return QColor(0xEF5350); // red 400
    case ReminderCategory::livestock:
        return QColor(0x8D6E63); // brown 400
    case ReminderCategory::compost:
        return QColor(0x26A69A); // teal 400
    case ReminderCategory::user:
        return scheme.primary;
    case ReminderCategory::other:
        return scheme.outline.isValid() ? scheme.outline : scheme.onSurface;
    }
    return scheme.outline;
}

} // namespace vd
