#include "data/services/reminders/garden_reminder_rows.h"

#include "data/db/connection.h"
#include "data/db/garden_database.h"
#include "data/repositories/reminder_identity.h"
#include "data/tables/crops_table.h"
#include "data/tables/reminders_table.h"
#include "data/tables/varieties_table.h"

namespace vd {

GardenReminderKeys::GardenReminderKeys(GardenDatabase& db, const QString& prefix)
    : m_db(db) {
    db.connection()->selectEach(
        QStringLiteral("SELECT \"notes\" AS key, \"status\" AS status, COALESCE(\"completed_at\", "
                       "\"updated_at\") AS closed FROM \"reminders\" WHERE substr(\"notes\", 1, ?) = ?"),
        {SqlValue(std::int64_t(prefix.size())), SqlValue(prefix)}, [&](ResultRow&& row) {
            // By position: the columns are the query's own.
            const QString key = sqlValueText(row.at(0));
            m_any.insert(key);
            const QString* status = std::get_if<QString>(&row.at(1));
            if (status && ReminderIdentity::isDone(*status)) {
                const QDateTime closed = QDateTime::fromSecsSinceEpoch(row.integer(QStringLiteral("closed")));
                const auto found = m_closed.find(key);
                if (found == m_closed.end() || closed > *found)
                    m_closed.insert(key, closed);
            } else {
                m_open.insert(key);
            }
        });
}

QString GardenReminderKeys::claim(const QString& key, const QString& title, const QDateTime& now) {
    // Read at the first reminder a run makes: a run that makes none needs none of them.
    if (!m_idsRead) {
        m_db.connection()->selectEach(QStringLiteral("SELECT \"id\" FROM \"reminders\""), {},
                                      [&](ResultRow&& row) { m_ids.insert(sqlValueText(row.at(0))); });
        m_idsRead = true;
    }
    const QString id = ReminderIdentity::newId(
        [this](const QString& candidate) { return m_ids.contains(candidate); }, key, title, now);
    m_ids.insert(id);
    m_any.insert(key);
    m_open.insert(key);
    return id;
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

void insertGardenReminder(GardenDatabase& db, GardenReminderKeys& keys, const QDateTime& now,
                          const QString& key, const QString& plantingId,
                          const std::optional<QString>& propertyId, const QString& title, const QString& body,
                          const QDateTime& scheduledFor) {
    db.reminders().insert(RemindersCompanion{.id = keys.claim(key, title, now),
                                             .targetType = EntityType::planting,
                                             .targetId = plantingId,
                                             .propertyId = propertyId,
                                             .title = title,
                                             .body = body,
                                             .scheduledFor = scheduledFor,
                                             .notes = key});
}

} // namespace vd
