#include "data/services/reminders/garden_reminder_rows.h"

#include "data/db/garden_database.h"
#include "data/repositories/reminder_identity.h"
#include "data/tables/crops_table.h"
#include "data/tables/reminders_table.h"
#include "data/tables/varieties_table.h"

namespace vd {

GardenReminderKeys::GardenReminderKeys(GardenDatabase& db, const QString& prefix) {
    for (const auto& reminder :
         db.reminders().select(QStringLiteral("substr(\"notes\", 1, ?) = ?"),
                               {SqlValue(std::int64_t(prefix.size())), SqlValue(prefix)})) {
        const QString key = *reminder.notes;
        m_any.insert(key);
        if (ReminderIdentity::isDone(enumName(reminder.status))) {
            const QDateTime closed = reminder.completedAt.value_or(reminder.updatedAt);
            const auto found = m_closed.find(key);
            if (found == m_closed.end() || closed > *found)
                m_closed.insert(key, closed);
        } else {
            m_open.insert(key);
        }
    }
}

std::optional<QDateTime> GardenReminderKeys::lastClosed(const QString& key) const {
    if (const auto found = m_closed.constFind(key); found != m_closed.constEnd())
        return *found;
    return std::nullopt;
}

QString GardenReminderLabels::of(const QString& varietyId, const QString& fallback) const {
    auto found = m_names.constFind(varietyId);
    if (found == m_names.constEnd()) {
        QString name;
        if (const auto variety = m_db.varieties().findById(varietyId)) {
            name = variety->name;
            if (name == QStringLiteral("Unspecified")) {
                const auto crop = m_db.crops().findById(variety->cropId);
                name = crop ? crop->name : QString();
            }
        }
        found = m_names.insert(varietyId, name);
    }
    return found->isEmpty() ? fallback : *found;
}

void insertGardenReminder(GardenDatabase& db, const QDateTime& now, const QString& key,
                          const QString& plantingId, const std::optional<QString>& propertyId,
                          const QString& title, const QString& body, const QDateTime& scheduledFor) {
    db.reminders().insert(RemindersCompanion{.id = ReminderIdentity::newId(db, key, title, now),
                                             .targetType = EntityType::planting,
                                             .targetId = plantingId,
                                             .propertyId = propertyId,
                                             .title = title,
                                             .body = body,
                                             .scheduledFor = scheduledFor,
                                             .notes = key});
}

} // namespace vd
