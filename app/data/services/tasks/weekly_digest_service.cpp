#include "data/services/tasks/weekly_digest_service.h"

#include "data/db/garden_database.h"
#include "data/helpers/property_time_zone.h"
#include "data/helpers/units.h"
#include "data/repositories/active_property_repository.h"
#include "data/repositories/forecast_repository.h"
#include "data/repositories/user_profile_repository.h"
#include "data/services/reminders/reminder_keys.h"
#include "data/services/succession/succession_service.h"
#include "data/services/tasks/reminder_action_kind.h"
#include "data/tables/forecasts_table.h"
#include "data/tables/reminder_suppressions_table.h"
#include "data/tables/reminders_table.h"
#include "data/tables/user_profile_table.h"
#include "l10n/app_localizations.h"

#include <QLocale>
#include <QSet>
#include <algorithm>

namespace vd {

namespace {

constexpr double kFrostF = 32.0;
constexpr double kColdSnapF = 38.0;

bool isOpen(ReminderStatus status) {
    return status == ReminderStatus::pending || status == ReminderStatus::fired ||
           status == ReminderStatus::snoozed;
}

QDateTime midnightOf(const QDate& date) {
    const auto zone = PropertyTimeZone::zone();
    return zone ? QDateTime(date, QTime(0, 0), *zone) : QDateTime(date, QTime(0, 0));
}

} // namespace

QString WeeklyDigestService::_dayLabel(const QDateTime& time, const QDateTime& digestDay) const {
    const QDate date = asPropertyTime(time).date();
    const qint64 days = asPropertyTime(digestDay).date().daysTo(date);
    if (days == 0)
        return m_texts.digestToday();
    if (days == 1)
        return m_texts.digestTomorrow();
    if (days < 7)
        return QLocale(m_texts.localeName()).dayName(date.dayOfWeek(), QLocale::ShortFormat);
    return QStringLiteral("%1/%2").arg(date.month()).arg(date.day());
}

WeeklyDigest WeeklyDigestService::compute(const std::optional<IrrigationRecommendation>& irrigation,
                                          const std::vector<PestAlert>& pestAlerts) {
    const QDateTime now = propertyNow();
    const QDateTime today = midnightOf(now.date());
    const QDateTime weekEnd = today.addSecs(7 * 24 * 3600);
    const auto profile = UserProfileRepository(m_db).loadActiveLocationProfile();
    const UnitSystem units = profile ? UnitSystem(profile->units) : std::nullopt;
    std::vector<DigestEntry> entries;

    // Tasks: what is overdue, and what falls inside the week (only those rows are read: a garden
    // of some years keeps tens of thousands of finished ones). Those of the active place and those
    // of no place, as the dashboard's task counts take them, so the two never disagree.
    const auto place = ActivePropertyRepository::ownedOrLegacy(
        QStringLiteral("property_id"), ActivePropertyRepository(m_db).resolveReadOnly());
    SqlValues taskBinds{DateTime::toSql(weekEnd)};
    taskBinds.insert(taskBinds.end(), place.binds.begin(), place.binds.end());
    std::vector<Reminder> overdue, thisWeek;
    for (auto& reminder : m_db.reminders().select(
             QStringLiteral("status IN ('pending', 'fired', 'snoozed') AND scheduled_for < ? AND ") +
                 place.sql,
             taskBinds)) {
        if (!isOpen(reminder.status))
            continue;
        if (reminder.scheduledFor < today)
            overdue.push_back(std::move(reminder));
        else if (reminder.scheduledFor < weekEnd)
            thisWeek.push_back(std::move(reminder));
    }
    std::stable_sort(thisWeek.begin(), thisWeek.end(),
                     [](const Reminder& a, const Reminder& b) { return a.scheduledFor < b.scheduledFor; });
    if (!overdue.empty()) {
        const int count = int(overdue.size());
        const QString detail =
            count > 2 ? m_texts.digestOverdueMore(overdue.front().title, count - 1)
                      : (count == 1 ? overdue[0].title
                                    : overdue[0].title + QStringLiteral(" · ") + overdue[1].title);
        entries.push_back({DigestPriority::critical, QStringLiteral("warning"),
                           m_texts.digestOverdueTitle(count), detail, std::nullopt});
    }
    for (std::size_t i = 0; i < thisWeek.size() && i < std::size_t(kMaxWeekEntries); ++i)
        entries.push_back({DigestPriority::thisWeek, QStringLiteral("event_note"), thisWeek[i].title,
                           _dayLabel(thisWeek[i].scheduledFor, today), thisWeek[i].scheduledFor});
    if (thisWeek.size() > std::size_t(kMaxWeekEntries))
        entries.push_back({DigestPriority::thisWeek, QStringLiteral("more_horiz"),
                           m_texts.digestMoreThisWeek(int(thisWeek.size()) - kMaxWeekEntries),
                           m_texts.digestOpenTasks(), weekEnd});

    // Irrigation advice.
    if (irrigation) {
        const QString heatNote = irrigation->heatNote.value_or(QString());
        if (irrigation->heatTier == HeatTier::hot)
            entries.push_back({DigestPriority::critical, QStringLiteral("wb_sunny"),
                               m_texts.digestHeatAdvisory(), heatNote, std::nullopt});
        else if (irrigation->heatTier == HeatTier::extreme)
            entries.push_back({DigestPriority::critical, QStringLiteral("warning"),
                               m_texts.digestExtremeHeatAdvisory(), heatNote, std::nullopt});
        if (irrigation->rainComing)
            entries.push_back({DigestPriority::thisWeek, QStringLiteral("umbrella"),
                               m_texts.digestSkipIrrigation(), irrigation->detail, std::nullopt});
        else if (irrigation->restructure)
            entries.push_back({DigestPriority::headsUp, QStringLiteral("water_drop"), irrigation->headline,
                               irrigation->detail, std::nullopt});
        else if (irrigation->heatTier == HeatTier::mild && irrigation->heatNote)
            entries.push_back({DigestPriority::headsUp, QStringLiteral("ac_unit"),
                               m_texts.digestCoolStretch(), heatNote, std::nullopt});
    }

    // Frost and cold nights in the forecast.
    auto forecasts = ForecastRepository(m_db).forActiveProperty();
    std::stable_sort(forecasts.begin(), forecasts.end(),
                     [](const Forecast& a, const Forecast& b) { return a.validForDate < b.validForDate; });
    for (const auto& forecast : forecasts) {
        if (forecast.validForDate < today || forecast.validForDate >= weekEnd || !forecast.lowF)
            continue;
        const double low = *forecast.lowF;
        const QString lowText = formatTempF(low, units);
        const QString day = _dayLabel(forecast.validForDate, today);
        if (low <= kFrostF)
            entries.push_back({DigestPriority::critical, QStringLiteral("severe_cold"),
                               m_texts.digestFrostRisk(day), m_texts.digestFrostDetail(lowText),
                               forecast.validForDate});
        else if (low <= kColdSnapF)
            entries.push_back({DigestPriority::thisWeek, QStringLiteral("ac_unit"),
                               m_texts.digestColdSnap(day), m_texts.digestColdSnapDetail(lowText),
                               forecast.validForDate});
    }

    // Succession sowings that are not muted this year and were not already done.
    const int year = now.date().year();
    QSet<QString> muted;
    for (const auto& row : m_db.reminderSuppressions().select())
        if (asPropertyTime(row.suppressedAt).date().year() == year)
            muted.insert(row.dedupeKey);
    QSet<QString> done;
    for (const auto& reminder : m_db.reminders().select(
             QStringLiteral("status IN ('completed', 'dismissed') AND notes LIKE '%succession-%'")))
        if (const auto key = reminderDedupeKey(reminder);
            key && key->startsWith(QLatin1String("succession-")))
            done.insert(*key);
    for (const auto& due : SuccessionService(m_db).suggestions(7)) {
        const QString key = QStringLiteral("succession-%1-%2").arg(due.crop.id, due.planting.id);
        if (muted.contains(mutedSuppressionKey(key)) || done.contains(key))
            continue;
        const int days = due.daysUntilDue;
        const DigestPriority priority = days < -7  ? DigestPriority::critical
                                        : days < 0 ? DigestPriority::thisWeek
                                                   : DigestPriority::headsUp;
        const QString detail = days >= 0 ? m_texts.digestSuccessionIn(days)
                                         : m_texts.digestSuccessionOverdue(-days, due.intervalDays);
        entries.push_back({priority, QStringLiteral("spa"), m_texts.digestSuccessionTitle(due.crop.name),
                           detail, due.dueDate});
    }

    // Pest pressure nearby.
    for (std::size_t i = 0; i < pestAlerts.size() && i < std::size_t(kMaxPestAlerts); ++i) {
        const PestAlert& alert = pestAlerts[i];
        entries.push_back(
            {alert.pest.severity == PestSeverity::high ? DigestPriority::critical : DigestPriority::thisWeek,
             QStringLiteral("bug_report"), m_texts.digestPestTitle(alert.pest.commonName, alert.placeName),
             m_texts.digestPestDetail(alert.nearbyCount,
                                      alert.matchingCrops.mid(0, 2).join(QStringLiteral(", "))),
             std::nullopt});
    }

    std::stable_sort(entries.begin(), entries.end(), [&](const DigestEntry& a, const DigestEntry& b) {
        if (a.priority != b.priority)
            return a.priority < b.priority;
        return a.date.value_or(today) < b.date.value_or(today);
    });
    return {today, std::move(entries)};
}

} // namespace vd
