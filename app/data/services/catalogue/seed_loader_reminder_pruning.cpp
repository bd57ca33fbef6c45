#include "data/db/garden_database.h"
#include "data/reminder_keys.h"
#include "data/services/catalogue/seed_loader.h"
#include "data/services/notifications/notification_service.h"
#include "data/sql_id_lists.h"
#include "data/sql_like.h"
#include "data/tables/lifecycle_rules_table.h"
#include "data/tables/reminders_table.h"
#include "platform/notifications_plugin.h"
#include "platform/platform.h"

#include <QHash>
#include <QSet>

namespace vd {

namespace {

using sql_id_lists::placeholders;

struct OpenReminder {
    QString id;
    std::optional<QString> targetType;
    std::optional<QString> targetId;
    std::optional<QString> notes;
};

std::optional<QString> optionalColumnText(const ResultRow& row, const char* column) {
    const SqlValue v = row.value(QString::fromLatin1(column));
    if (isNull(v))
        return std::nullopt;
    return row.text(QString::fromLatin1(column));
}

// Reminders in one of `statuses` of every property; `extraWhere` narrows the read further.
std::vector<OpenReminder> openReminders(GardenDatabase& db, const QStringList& statuses,
                                        const QString& extraWhere = {}, const SqlValues& extraBinds = {}) {
    SqlValues binds;
    for (const QString& s : statuses)
        binds.push_back(s);
    for (const SqlValue& v : extraBinds)
        binds.push_back(v);
    QString sql =
        QStringLiteral("SELECT id, target_type, target_id, notes FROM reminders WHERE status IN (%1)")
            .arg(placeholders(statuses.size()));
    if (!extraWhere.isEmpty())
        sql += QStringLiteral(" AND ") + extraWhere;
    std::vector<OpenReminder> out;
    for (const ResultRow& row : db.select(sql, binds))
        out.push_back({row.text(QStringLiteral("id")), optionalColumnText(row, "target_type"),
                       optionalColumnText(row, "target_id"), optionalColumnText(row, "notes")});
    return out;
}

QSet<QString> idsWhere(GardenDatabase& db, const QString& sql, const SqlValues& binds) {
    QSet<QString> out;
    for (const ResultRow& row : db.select(sql, binds))
        out.insert(row.text(QStringLiteral("id")));
    return out;
}

QSet<QString> archivedIds(GardenDatabase& db, const char* table) {
    return idsWhere(db, QStringLiteral("SELECT id FROM %1 WHERE status = ?").arg(QLatin1String(table)),
                    {QStringLiteral("archived")});
}

} // namespace

const QStringList& SeedLoader::_activeReminderStatuses() {
    static const QStringList statuses{QStringLiteral("pending"), QStringLiteral("fired"),
                                      QStringLiteral("snoozed")};
    return statuses;
}

std::optional<QString> SeedLoader::lifecycleRuleIdOf(const std::optional<QString>& notes) {
    const auto key = lifecycleKeyIn(notes.value_or(QString()));
    return key ? std::optional<QString>(key->ruleId) : std::nullopt;
}

QString SeedLoader::_likeContaining(const QString& text) {
    return likeContaining(text);
}

void SeedLoader::_deleteRemindersById(const QStringList& reminderIds) {
    if (reminderIds.isEmpty())
        return;
    // Chunked statements in one transaction keep the all-or-none of a single delete.
    m_db.transaction([&] {
        sql_id_lists::forEachChunk(reminderIds, [&](const QStringList& chunk) {
            m_db.reminders().deleteWhere(QStringLiteral("\"id\" IN (%1)").arg(placeholders(chunk.size())),
                                         sql_id_lists::bindsOf(chunk));
        });
    });
}

int SeedLoader::pruneOrphanedLifecycleReminders() {
    QSet<QString> ruleIds;
    for (const ResultRow& row : m_db.select(QStringLiteral("SELECT id FROM lifecycle_rules")))
        ruleIds.insert(row.text(QStringLiteral("id")));

    QStringList doomed;
    const auto reminders =
        openReminders(m_db, _activeReminderStatuses(), QStringLiteral("notes LIKE ? ESCAPE '!'"),
                      {_likeContaining(QStringLiteral("[lifecycle-"))});
    for (const OpenReminder& r : reminders) {
        const std::optional<QString> ruleId = lifecycleRuleIdOf(r.notes);
        if (ruleId && !ruleIds.contains(*ruleId))
            doomed << r.id;
    }
    if (doomed.isEmpty())
        return 0;
    _deleteRemindersById(doomed);
    _cancelNotifications(doomed, Platform::get<NotificationsPlugin>().get());
    return static_cast<int>(doomed.size());
}

int SeedLoader::pruneRemindersForArchivedTargets() {
    const QSet<QString> properties = archivedIds(m_db, "properties");
    QSet<QString> plots;
    if (!properties.isEmpty()) {
        const QStringList ids(properties.begin(), properties.end());
        sql_id_lists::forEachChunk(ids, [&](const QStringList& chunk) {
            plots.unite(idsWhere(m_db,
                                 QStringLiteral("SELECT id FROM zones WHERE property_id IN (%1)")
                                     .arg(placeholders(chunk.size())),
                                 sql_id_lists::bindsOf(chunk)));
        });
    }
    const QHash<QString, QSet<QString>> archivedByType{
        {QStringLiteral("property"), properties},
        {QStringLiteral("zone"), plots},
        {QStringLiteral("planting"), archivedIds(m_db, "plantings")},
        {QStringLiteral("hive"), archivedIds(m_db, "hives")},
        {QStringLiteral("flock"), archivedIds(m_db, "flocks")},
        {QStringLiteral("bird"), archivedIds(m_db, "birds")},
        {QStringLiteral("livestock"), archivedIds(m_db, "livestock")},
    };

    const auto isDoomed = [&](const OpenReminder& r) {
        if (!r.targetId || !r.targetType)
            return false;
        const auto it = archivedByType.constFind(*r.targetType);
        return it != archivedByType.constEnd() && it->contains(*r.targetId);
    };
    QStringList doomed;
    for (const OpenReminder& r : openReminders(m_db, _activeReminderStatuses()))
        if (isDoomed(r))
            doomed << r.id;
    if (doomed.isEmpty())
        return 0;
    _deleteRemindersById(doomed);
    _cancelNotifications(doomed, Platform::get<NotificationsPlugin>().get());
    return static_cast<int>(doomed.size());
}

int SeedLoader::_notificationIdFor(const QString& reminderId) {
    return NotificationService::idFor(reminderId);
}

void SeedLoader::_cancelNotifications(const QStringList& reminderIds, NotificationsPlugin* service) {
    if (!service)
        return;
    const QStringList ids = reminderIds; // a copy: the caller's list may change while we loop
    for (const QString& id : ids) {
        try {
            service->cancel(_notificationIdFor(id));
        } catch (...) {
            // One notification that cannot be withdrawn must not keep the others.
        }
    }
}

} // namespace vd
