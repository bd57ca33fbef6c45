#include "data/services/irrigation/irrigation_pause_tracker.h"

#include "data/db/garden_database.h"
#include "data/helpers/cache_store.h"
#include "data/helpers/property_time_zone.h"
#include "data/reminder_keys.h"
#include "data/repositories/reminder_identity.h"
#include "data/services/irrigation/irrigation_advisor.h"
#include "data/tables/reminder_suppressions_table.h"
#include "data/tables/reminders_table.h"
#include "platform/clock.h"

namespace vd {

namespace {

QString isoNow(const QDateTime& now) {
    return now.toLocalTime().toString(Qt::ISODate);
}

} // namespace

QString IrrigationPauseTracker::resumeBody(const QStringList& plantLabels) {
    if (plantLabels.isEmpty())
        return QStringLiteral(
            "The rain pause is over. Forecast no longer shows enough rain in the next 48 hours "
            "to skip — turn your timer back on if you flipped it off.");
    return QStringLiteral(
               "The rain pause is over — forecast no longer shows enough rain in the next 48 hours to "
               "skip.\nResume watering: ") +
           plantLabels.join(QStringLiteral(", ")) + u'.';
}

void IrrigationPauseTracker::closeOpenReminders(GardenDatabase& db, bool completed, bool includeSnoozed) {
    const QDateTime now = Clock::now();
    const ReminderStatus snoozedOrNot = includeSnoozed ? ReminderStatus::snoozed : ReminderStatus::fired;
    db.reminders().update(
        RemindersCompanion{.status = completed ? ReminderStatus::completed : ReminderStatus::dismissed,
                           .completedAt = now,
                           .updatedAt = now},
        QStringLiteral("\"notes\" LIKE ? AND \"status\" IN (?, ?, ?)"),
        {QStringLiteral("%") + kKeyPrefix + u'%', enumName(ReminderStatus::pending),
         enumName(ReminderStatus::fired), enumName(snoozedOrNot)});
}

bool IrrigationPauseTracker::tick(IrrigationAdvisor* advisor,
                                  const std::vector<AmbientDailyAggregate>& aggregates,
                                  const std::optional<QString>& usdaZone, const QStringList& plantLabels,
                                  double latitude, double longitude,
                                  const std::optional<QString>& propertyId) {
    const QDateTime now = Clock::now();
    std::optional<DeficitState> balance;
    try {
        IrrigationAdvisor own;
        balance =
            (advisor ? *advisor : own).computeRainfedDeficit(aggregates, usdaZone, 1.0, latitude, longitude);
    } catch (const std::exception&) {
        return false;
    }
    if (!balance)
        return false;
    const bool rainComing = balance->rainExpected;

    // The state walk as one transaction: a second run waits and then sees this one's result.
    return m_db.transaction([&] {
        CacheStore cache(m_db);
        const auto entry = cache.read(kStateKey);
        // Anything malformed reads as not paused, and a "since" that is not a text as none.
        bool paused = false;
        std::optional<QString> since;
        if (entry && entry->value.is_object()) {
            const auto& state = entry->value;
            paused = state.contains("paused") && state["paused"].is_boolean() && state["paused"].get<bool>();
            if (state.contains("since") && state["since"].is_string())
                since = QString::fromStdString(state["since"].get<std::string>());
        }

        if (rainComing == paused)
            return false;
        if (rainComing) {
            closeOpenReminders(m_db, false, true);
            cache.write(kStateKey, {{"paused", true}, {"since", isoNow(now).toStdString()}});
            return false;
        }

        const QString key = kKeyPrefix + since.value_or(isoNow(now));
        const QString bracketed = bracketedKey(key);
        closeOpenReminders(m_db, true, true);
        const int year = propertyNow().date().year();
        bool muted = false;
        if (const auto suppression = m_db.reminderSuppressions().selectOne(
                QStringLiteral("\"dedupe_key\" = ?"), {mutedSuppressionKey(key)}))
            muted = asPropertyTime(suppression->suppressedAt).date().year() == year;
        const bool present = m_db.reminders().count(QStringLiteral("\"notes\" = ?"), {bracketed}) > 0;
        const bool rainfedOpen =
            m_db.reminders().count(QStringLiteral("\"notes\" LIKE ? AND \"status\" IN (?, ?, ?)"),
                                   {QStringLiteral("%[rainfed-%"), enumName(ReminderStatus::pending),
                                    enumName(ReminderStatus::fired), enumName(ReminderStatus::snoozed)}) > 0;
        bool inserted = false;
        if (!muted && !present && !rainfedOpen) {
            m_db.reminders().insert(RemindersCompanion{.id = ReminderIdentity::newId(m_db, bracketed, kTitle),
                                                       .propertyId = propertyId,
                                                       .title = kTitle,
                                                       .body = resumeBody(plantLabels),
                                                       .scheduledFor = now,
                                                       .notes = bracketed});
            inserted = true;
        }
        cache.write(kStateKey, {{"paused", false}, {"since", isoNow(now).toStdString()}});
        return inserted;
    });
}

} // namespace vd
