// Succession sowing reminders, and the auto-mute of successions that were ignored.
#include "data/services/reminders/rule_engine.h"

#include "data/db/garden_database.h"
#include "data/services/notifications/notification_service.h"
#include "data/services/reminders/reminder_keys.h"
#include "data/services/succession/succession_service.h"
#include "data/tables/reminder_suppressions_table.h"
#include "l10n/app_localizations.h"
#include "platform/clock.h"
#include "data/helpers/property_time_zone.h"

namespace vd {

bool RuleEngine::_autoMuteIgnoredSuccession(const QString& key, int intervalDays, int overdueDays) {
    ReminderIndex::Entry* open = nullptr;
    for (auto* e : reminders().withKey(key))
        if (e->isOpen() && _ownedByActiveProperty(*e)) {
            open = e;
            break;
        }
    if (!open)
        return false;
    const QDateTime now = propertyNow();
    dismiss(*open, now.toSecsSinceEpoch());
    m_db.reminderSuppressions().insertOnConflictUpdate(
        ReminderSuppressionsCompanion{.dedupeKey = mutedSuppressionKey(key),
                                      .suppressedAt = now,
                                      .reason = texts().reminderSuccessionAutoMuted(overdueDays, intervalDays)});
    return true;
}

void RuleEngine::_evalSuccessionReminders(const UserProfileData&, const QString& defaultTime, RuleEngineReport& report) {
    for (const SuccessionDue& due : SuccessionService(m_db).suggestions(14)) {
        const QString key = QStringLiteral("succession-%1-%2").arg(due.crop.id, due.planting.id);
        const int overdue = -due.daysUntilDue;
        if (overdue >= 2 * due.intervalDays && _autoMuteIgnoredSuccession(key, due.intervalDays, overdue))
            continue;
        const QString& crop = due.crop.name;
        QString body;
        if (due.daysUntilDue < 0)
            body = texts().reminderSuccessionOverdue(overdue, due.intervalDays, crop);
        else if (due.daysUntilDue > 0)
            body = texts().reminderSuccessionUpcoming(crop, due.daysUntilDue, due.intervalDays);
        else
            body = texts().reminderSuccessionDueToday(crop, due.intervalDays);
        _createReminderIfNew({.title = texts().reminderSuccessionTitle(crop),
                              .body = body,
                              .key = key,
                              .cooldown = std::chrono::seconds(qint64(due.intervalDays) * 86400),
                              .scheduledFor = _atTimeToday(defaultTime),
                              .ruleTemplateId = std::nullopt,
                              .targetType = EntityType::planting,
                              .targetId = due.planting.id},
                             report);
    }
}

} // namespace vd
