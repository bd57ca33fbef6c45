// Adaptive flock reminders: learns how often each flock is fed and watered from the logged events
// and reminds when the time since the last one has run past the usual gap.
#include "data/services/reminders/rule_engine.h"

#include "data/db/garden_database.h"
#include "data/db/raw_rows.h"
#include "data/helpers/property_time_zone.h"
#include "data/tables/flocks_table.h"
#include "l10n/app_localizations.h"

#include <QHash>
#include <cmath>

namespace vd {

namespace {

// A flock `owned` picks, with its newest feedings and waterings, newest first, in seconds.
struct FlockRhythm {
    QString flockId;
    std::vector<qint64> fed, watered;
};

std::vector<FlockRhythm> newestFlockEvents(GardenDatabase& db, const QString& owned, const SqlValues& binds) {
    std::vector<FlockRhythm> flocks;
    QHash<QString, std::size_t> slotOf;
    // Every flock, with or without events, in the order of the table.
    forEachRawRow(
        db, QStringLiteral("SELECT f.id FROM flocks f WHERE ") + owned + QStringLiteral(" ORDER BY f.rowid"),
        binds, [&](const RawRow& row) {
            const std::string_view id = row.text(0);
            QString flockId = QString::fromUtf8(id.data(), qsizetype(id.size()));
            slotOf.insert(flockId, flocks.size());
            flocks.push_back({std::move(flockId), {}, {}});
        });
    if (flocks.empty())
        return flocks;
    // The ten newest events of each watched kind of each flock (all the mean needs), newest first:
    // one read for every flock, each flock's and kind's ten taken from the end of its stretch of the
    // (flock, type, time) index. The joins are CROSS so the flocks lead: led by the events, the ten
    // would be looked for once per event.
    forEachRawRow(
        db,
        QStringLiteral("SELECT f.id, k.kind = 'fed', e.occurred_at "
                       "FROM flocks f CROSS JOIN (SELECT 'fed' AS kind UNION ALL SELECT 'watered') k "
                       "CROSS JOIN flock_events e WHERE ") +
            owned +
            QStringLiteral(" AND e.rowid IN (SELECT rowid FROM flock_events x WHERE x.flock_id = f.id "
                           "AND x.event_type = k.kind ORDER BY x.occurred_at DESC LIMIT 10) "
                           "ORDER BY f.id, k.kind, e.occurred_at DESC"),
        binds, [&](const RawRow& row) {
            const std::string_view id = row.text(0);
            const auto slot = slotOf.constFind(QString::fromUtf8(id.data(), qsizetype(id.size())));
            if (slot == slotOf.constEnd())
                return;
            FlockRhythm& flock = flocks[*slot];
            (row.integer(1) != 0 ? flock.fed : flock.watered).push_back(row.integer(2));
        });
    return flocks;
}

double flockDaysOf(qint64 seconds) {
    // Whole hours, truncated, as a day count.
    return static_cast<double>(seconds / 3600) / 24.0;
}

} // namespace

void RuleEngine::_evalAdaptiveFlockReminders(const UserProfileData& profile, const QString& defaultTime,
                                             RuleEngineReport& report) {
    if (!profile.hasChickens && !profile.hasOtherAnimals)
        return;
    // The place's active flocks and those of none.
    QString owned = QStringLiteral("f.status = 'active' AND (f.property_id IS NULL OR f.property_id = ''");
    SqlValues binds;
    if (m_activePropertyId) {
        owned += QStringLiteral(" OR f.property_id = ?");
        binds.push_back(*m_activePropertyId);
    }
    owned += u')';
    const std::vector<FlockRhythm> flocks = newestFlockEvents(m_db, owned, binds);
    if (flocks.empty())
        return;

    const qint64 now = propertyNow().toSecsSinceEpoch();
    const QString today = _todayKey();
    const AppLocalizations& t = texts();
    const struct {
        FlockEventType type;
        std::vector<qint64> FlockRhythm::*events;
        QString title;
        QString action;
    } kinds[] = {
        {FlockEventType::fed, &FlockRhythm::fed, t.reminderAdaptiveFedTitle(), t.reminderAdaptiveFeeder()},
        {FlockEventType::watered, &FlockRhythm::watered, t.reminderAdaptiveWateredTitle(),
         t.reminderAdaptiveWaterer()},
    };
    for (const FlockRhythm& flock : flocks)
        for (const auto& kind : kinds) {
            const std::vector<qint64>& at = flock.*kind.events;
            if (at.size() < 3)
                continue;
            const double sinceLast = flockDaysOf(now - at[0]);
            // From the second-newest on, at most eight gaps; the newest gap is the one running late.
            double sum = 0;
            int gaps = 0;
            for (std::size_t i = 1; i + 1 < at.size() && gaps < 8; ++i, ++gaps)
                sum += flockDaysOf(at[i] - at[i + 1]);
            const double usualGap = sum / gaps;
            // Feedings logged within the hour make a gap of 0: "every 0.0 days" is no rhythm.
            if (std::round(usualGap * 10) <= 0 || !(sinceLast > usualGap))
                continue;
            const QString prefix = QStringLiteral("adaptive-%1-%2-").arg(enumName(kind.type), flock.flockId);
            const QString key = prefix + today;
            _supersedeStaleDatedRemindersByPrefix(key, prefix);
            _createReminderIfNew(
                NewReminder{.title = kind.title,
                            .body = t.reminderAdaptiveBody(kind.action, QString::number(usualGap, 'f', 1),
                                                           QString::number(sinceLast, 'f', 1)),
                            .key = key,
                            .cooldown = std::chrono::days(1),
                            .scheduledFor = _atTimeToday(defaultTime),
                            .targetType = EntityType::flock,
                            .targetId = flock.flockId},
                report);
        }
}

} // namespace vd
