#pragma once

// Writers for reminder rows, so tests state only what matters to them.
#include "data/db/garden_database.h"
#include "data/tables/reminder_suppressions_table.h"
#include "data/tables/reminders_table.h"

#include <QDateTime>
#include <optional>

namespace vd::test {

struct ReminderSpec {
    QString id;
    QString title = QStringLiteral("Task");
    std::optional<QString> notes = std::nullopt;
    ReminderStatus status = ReminderStatus::pending;
    QDateTime scheduledFor = QDateTime::fromSecsSinceEpoch(1'750'000'000);
    QDateTime createdAt = QDateTime::fromSecsSinceEpoch(1'750'000'000);
    std::optional<QDateTime> updatedAt = std::nullopt; // defaults to createdAt
    std::optional<QDateTime> completedAt = std::nullopt;
    std::optional<QString> body = std::nullopt;
    std::optional<QString> propertyId = std::nullopt;
    std::optional<QString> ruleTemplateId = std::nullopt;
    std::optional<EntityType> targetType = std::nullopt;
    std::optional<QString> targetId = std::nullopt;
};

inline void addReminder(GardenDatabase& db, const ReminderSpec& r) {
    db.reminders().insert(RemindersCompanion{.id = r.id,
                                             .ruleTemplateId = r.ruleTemplateId,
                                             .targetType = r.targetType,
                                             .targetId = r.targetId,
                                             .propertyId = r.propertyId,
                                             .title = r.title,
                                             .body = r.body,
                                             .scheduledFor = r.scheduledFor,
                                             .status = r.status,
                                             .completedAt = r.completedAt,
                                             .notes = r.notes,
                                             .createdAt = r.createdAt,
                                             .updatedAt = r.updatedAt.value_or(r.createdAt)});
}

inline std::optional<Reminder> reminder(GardenDatabase& db, const QString& id) {
    return db.reminders().findById(id);
}

// Reminders whose notes are exactly "[key]".
inline std::vector<Reminder> remindersKeyed(GardenDatabase& db, const QString& key) {
    return db.reminders().select(QStringLiteral("\"notes\" = ?"), {u'[' + key + u']'},
                                 QStringLiteral("rowid"));
}

inline void addSuppression(GardenDatabase& db, const QString& key, const QDateTime& at) {
    db.reminderSuppressions().insert(ReminderSuppressionsCompanion{.dedupeKey = key, .suppressedAt = at});
}

} // namespace vd::test
