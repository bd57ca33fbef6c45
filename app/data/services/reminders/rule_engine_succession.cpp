// Succession sowing reminders, and the auto-mute of successions that were ignored.
#include "data/services/reminders/rule_engine.h"

#include "data/db/garden_database.h"
#include "data/helpers/property_time_zone.h"
#include "data/reminder_keys.h"
#include "data/services/notifications/notification_service.h"
#include "data/services/succession/succession_service.h"
#include "data/tables/reminder_suppressions_table.h"
#include "l10n/app_localizations.h"
#include "platform/clock.h"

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
    m_db.reminderSuppressions().insertOnConflictUpdate(ReminderSuppressionsCompanion{
        .dedupeKey = mutedSuppressionKey(key),
        .suppressedAt = now,
        .reason = texts().reminderSuccessionAutoMuted(overdueDays, intervalDays)});
    if (m_suppressions)
        m_suppressions->insert(mutedSuppressionKey(key), now);
    return true;
}

namespace {
QString successionKey(const QString& cropId, const QString& plantingId) {
    return QStringLiteral("succession-%1-%2").arg(cropId, plantingId);
}
} // namespace

// A newer round retires the crop's open reminders about the rounds before it, due or not. One pass
// over the open succession reminders, however many reminders the garden has.
void RuleEngine::supersedeEarlierRounds(const std::vector<SuccessionRound>& rounds) {
    std::vector<ReminderIndex::Entry*> open;
    reminders().forEach([&](ReminderIndex::Entry& e) {
        if (e.isOpen() && e.notes && e.notes->contains(QLatin1String("[succession-"), Qt::CaseInsensitive) &&
            _ownedByActiveProperty(e))
            open.push_back(&e);
    });
    if (open.empty())
        return;
    const qint64 now = Clock::nowSeconds();
    for (const SuccessionRound& round : rounds)
        for (auto* e : open) {
            // The key names the crop and the planting it was made for: exact, so one crop's id that
            // begins another's never matches.
            if (!e->isOpen() || !e->targetId || *e->targetId == round.planting.id)
                continue;
            const QString earlier = bracketedKey(successionKey(round.cropId, *e->targetId));
            if (ReminderIndex::asciiFolded(*e->notes).contains(ReminderIndex::asciiFolded(earlier)))
                dismiss(*e, now);
        }
}

void RuleEngine::_evalSuccessionReminders(const UserProfileData&, const QString& defaultTime,
                                          RuleEngineReport& report) {
    std::vector<SuccessionRound> rounds;
    const std::vector<SuccessionDue> due = SuccessionService(m_db).suggestions(14, &rounds);
    supersedeEarlierRounds(rounds);
    for (const SuccessionDue& next : due) {
        const QString key = successionKey(next.crop.id, next.planting.id);
        const int overdue = -next.daysUntilDue;
        if (overdue >= 2 * next.intervalDays && _autoMuteIgnoredSuccession(key, next.intervalDays, overdue))
            continue;
        const QString& crop = next.crop.name;
        QString body;
        if (next.daysUntilDue < 0)
            body = texts().reminderSuccessionOverdue(overdue, next.intervalDays, crop);
        else if (next.daysUntilDue > 0)
            body = texts().reminderSuccessionUpcoming(crop, next.daysUntilDue, next.intervalDays);
        else
            body = texts().reminderSuccessionDueToday(crop, next.intervalDays);
        const QString title = texts().reminderSuccessionTitle(crop);
        // The open reminder keeps telling the days left as they run down.
        if (_reconcileBundle(key, true, title, body))
            continue;
        // Shown on its due day, or today once that has come.
        const QDateTime scheduled = next.daysUntilDue > 0 ? _setTimeOnDate(next.dueDate.date(), defaultTime)
                                                          : _atTimeToday(defaultTime);
        _createReminderIfNew({.title = title,
                              .body = body,
                              .key = key,
                              .cooldown = std::chrono::seconds(qint64(next.intervalDays) * 86400),
                              .scheduledFor = scheduled,
                              .ruleTemplateId = std::nullopt,
                              .targetType = EntityType::planting,
                              .targetId = next.planting.id},
                             report);
    }
}

} // namespace vd
