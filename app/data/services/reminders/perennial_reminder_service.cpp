/*
 * Writes a reminder for the day a perennial plan's planting window opens and hands it to the
 * notification service. What the plans have in common (season, hardiness zone, varieties, crops
 * and the garden's present time) is read once, and then each plan is judged alone. A catch around
 * each plan keeps one failure from stopping the rest, and an outer one covers the shared reads.
 * The key in the notes, made of plan and year, is what later runs recognise a written reminder by.
 */
#include "data/services/reminders/perennial_reminder_service.h"

#include "data/db/garden_database.h"
#include "data/helpers/crash_log.h"
#include "data/helpers/property_time_zone.h"
#include "data/helpers/region_rules.h"
#include "data/repositories/reminder_identity.h"
#include "data/repositories/user_profile_repository.h"
#include "data/services/climate/perennial_season.h"
#include "data/services/notifications/notification_service.h"
#include "data/services/planning/perennial_planning_window_service.h"
#include "data/tables/crops_table.h"
#include "data/tables/perennial_plans_table.h"
#include "data/tables/reminders_table.h"
#include "data/tables/varieties_table.h"

#include <QDebug>
#include <QHash>

namespace vd {

// The year is the one the window opens in: plan p1 opening in November 2025 gives
// "[perennial-p1-2025]", even if it closes in 2026. Stored notes are compared with this text as a
// whole, so a changed form would let reminders be written again.
QString PerennialReminderService::dedupeKeyFor(const QString& planId, int year) {
    return QStringLiteral("[perennial-%1-%2]").arg(planId).arg(year);
}

// Blanks next to each other give empty words, which are skipped but joined back, so the spacing
// stays. The rest of a word is left alone: "red McIntosh" becomes "Red McIntosh".
QString PerennialReminderService::_titleCase(const QString& text) {
    QStringList words = text.split(QLatin1Char(' '));
    for (QString& word : words)
        if (!word.isEmpty())
            word[0] = word[0].toUpper();
    return words.join(QLatin1Char(' '));
}

int PerennialReminderService::scheduleWindowReminders() {
    int written = 0;
    try {
        // The hardiness zone is worked out from this profile, so without one no plan is judged.
        const auto profile = UserProfileRepository(m_db).loadActiveLocationProfile();
        if (!profile)
            return 0;
        const std::vector<PerennialPlan> plans =
            m_db.perennialPlans().select({}, {}, QStringLiteral("rowid"));
        if (plans.empty())
            return 0;
        // The garden's own calendar: a window opens on the garden's day, not the computer's.
        const QDateTime now = propertyNow();
        const std::optional<SeasonWindow> season = PerennialSeason::window(m_db);
        const std::optional<QString> zone =
            usdaZoneForEngine(profile->hardinessZone, profile->latitude, profile->longitude);
        // The plans' varieties and crops, each read once for the whole run (it runs at every start).
        QHash<QString, Variety> varieties;
        // The subquery keeps the read to varieties that some plan names, not the whole catalogue;
        // the crops below are narrowed the same way.
        for (Variety& v : m_db.varieties().select(
                 QStringLiteral("\"id\" IN (SELECT \"variety_id\" FROM \"perennial_plans\")"), {}, {}))
            varieties.insert(v.id, std::move(v));
        QHash<QString, Crop> crops;
        for (Crop& c :
             m_db.crops().select(QStringLiteral("\"id\" IN (SELECT v.\"crop_id\" FROM \"varieties\" v "
                                                "JOIN \"perennial_plans\" p ON p.\"variety_id\" = v.\"id\")"),
                                 {}, {}))
            crops.insert(c.id, std::move(c));
        for (const PerennialPlan& plan : plans) {
            try {
                // A plan whose variety or crop is not found is passed over without a log entry, as
                // there is nothing to work a window out from.
                const auto variety = varieties.constFind(plan.varietyId);
                if (variety == varieties.constEnd())
                    continue;
                const auto crop = crops.constFind(variety->cropId);
                if (crop == crops.constEnd())
                    continue;
                // Counts only plans that got a new row; one with no window or with a reminder
                // already there returns false.
                if (_scheduleForPlan(*crop, now, plan, season, zone, *variety))
                    ++written;
            } catch (...) {
                CrashLog::instance().log(QStringLiteral("PerennialReminderService: plan ") + plan.id,
                                         std::current_exception());
            }
        }
    } catch (...) {
        CrashLog::instance().log(QStringLiteral("PerennialReminderService"), std::current_exception());
    }
    return written;
}

bool PerennialReminderService::_scheduleForPlan(const Crop& crop, const QDateTime& now,
                                                const PerennialPlan& plan,
                                                const std::optional<SeasonWindow>& season,
                                                const std::optional<QString>& zone, const Variety& variety) {
    const std::optional<PlantingWindow> window =
        PerennialPlanningWindowService::windowFor(crop, season, zone, variety);
    // No window can be given for this plant, so there is no day to remind about.
    if (!window)
        return false;
    const QDate today = now.date();
    int year = today.year();
    // An opening already past moves on to next year. On 10 June 2025 a window opening on 1 April
    // is taken for 2026, while one opening on 10 June itself stays in 2025.
    if (window->openDate(year) < today)
        ++year;
    const QDate open = window->openDate(year);
    // A window over the new year closes in the next one.
    QDate close = window->closeDate(year);
    // For a window from 15 November to 15 February, taken for 2025, the first close is 15 February
    // 2025, before the opening, so the close becomes 15 February 2026.
    if (close < open)
        close = window->closeDate(year + 1);
    if (close < today)
        return false;

    // Taken after the year is settled. The key finds reminders that are already closed; the second
    // half of the query below finds an open one for the plan whose notes say something else.
    const QString key = dedupeKeyFor(plan.id, year);
    // Midnight in the garden's zone on the opening day, used both as the lower bound of the search
    // and as the due time of the new row.
    const QDateTime from = propertyDateTime(open, QTime(0, 0));
    const QDateTime until = propertyDateTime(close, QTime(0, 0));
    // That year's reminder in any status (one completed or dismissed before the window opened
    // included), or an open one for this plan inside the window.
    const qint64 existing = m_db.reminders().count(
        QStringLiteral("\"notes\" = ? OR (\"target_type\" = ? AND \"target_id\" = ? AND \"status\" IN "
                       "('pending', 'snoozed') AND \"scheduled_for\" BETWEEN ? AND ?)"),
        {key, enumName(EntityType::perennialPlan), plan.id,
         static_cast<std::int64_t>(from.toSecsSinceEpoch()),
         static_cast<std::int64_t>(until.toSecsSinceEpoch())});
    if (existing > 0)
        return false;

    // The default variety adds nothing to the name. Otherwise both are joined, as in "Asparagus —
    // Mary Washington".
    QString plant = _titleCase(crop.name);
    if (!variety.isDefault)
        plant += QStringLiteral(" — ") + _titleCase(variety.name);
    const QString title = QStringLiteral("Time to plant your ") + plant;
    const QString body = QStringLiteral("Your planting window is open (") + window->label() +
                         QStringLiteral("). Plant now for the best root establishment.");
    // The same id goes into the row and into the number of the notification, which lets other code
    // withdraw the notification from the reminder's id alone.
    const QString id = ReminderIdentity::newId(m_db, key, title, now);
    // The row goes in before the notification service is called. If that call throws, the plan is
    // logged and not counted, but the row is there and the next run finds its key. The outcome of
    // the call is ignored, because the reminder counts as written once the row exists.
    m_db.reminders().insert(RemindersCompanion{.id = id,
                                               .targetType = EntityType::perennialPlan,
                                               .targetId = plan.id,
                                               .title = title,
                                               .body = body,
                                               .scheduledFor = from,
                                               .notes = key});
    (void)m_notifications.scheduleOneShot(NotificationService::idFor(id), title, body, from, id);
    qDebug().noquote() << QStringLiteral("Scheduled perennial reminder for \"%1\" on %2")
                              .arg(plant, open.toString(Qt::ISODate));
    return true;
}

} // namespace vd
