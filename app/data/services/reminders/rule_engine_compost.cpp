// Compost reminders: turn, moisture and temperature checks, each due by the bin's method and its
// last logged event of that kind.
#include "data/services/reminders/rule_engine.h"

#include "data/db/garden_database.h"
#include "data/helpers/property_time_zone.h"
#include "data/helpers/readable_rows.h"
#include "data/services/compost/compost_cadence.h"
#include "data/tables/compost_bins_table.h"
#include "l10n/app_localizations.h"

#include <QHash>
#include <algorithm>

namespace vd {

namespace {

QString compostMethodPhrase(const AppLocalizations& t, CompostMethod method) {
    switch (method) {
    case CompostMethod::tumbler:
        return t.reminderCompostTumbler();
    case CompostMethod::hotPile:
        return t.reminderCompostHotPile();
    case CompostMethod::standardPile:
        return t.reminderCompostStandardPile();
    case CompostMethod::coldPile:
        return t.reminderCompostSlowPile();
    case CompostMethod::vermicompost:
        break;
    }
    return {};
}

// The latest event of each bin and kind, in seconds since the epoch: one read for every bin, each
// bin's and kind's latest taken from the end of its stretch of the (bin, type, time) index. The
// join is CROSS so the bins lead.
QHash<QString, qint64> latestCompostEvents(GardenDatabase& db) {
    QHash<QString, qint64> latest;
    for (const ResultRow& row : db.select(QStringLiteral(
             "SELECT bin_id, type, at FROM (SELECT b.id AS bin_id, k.type AS type, (SELECT "
             "MAX(e.occurred_at) "
             "FROM compost_events e WHERE e.bin_id = b.id AND e.type = k.type) AS at FROM compost_bins b "
             "CROSS JOIN (SELECT 'turned' AS type UNION ALL SELECT 'watered' UNION ALL SELECT "
             "'temperatureCheck') k) WHERE at IS NOT NULL")))
        latest.insert(row.text(QStringLiteral("bin_id")) + u'/' + row.text(QStringLiteral("type")),
                      row.integer(QStringLiteral("at")));
    return latest;
}

} // namespace

void RuleEngine::_evalCompostReminders(const UserProfileData&, const QString& defaultTime,
                                       RuleEngineReport& report) {
    QString sql = QStringLiteral("SELECT * FROM compost_bins WHERE status = 'active' AND "
                                 "(property_id IS NULL OR property_id = ''");
    SqlValues binds;
    if (m_activePropertyId) {
        sql += QStringLiteral(" OR property_id = ?");
        binds.push_back(*m_activePropertyId);
    }
    sql += QStringLiteral(") ORDER BY rowid");
    const std::vector<CompostBin> bins = readableRows<CompostBin>(
        m_db.select(sql, binds), QStringLiteral("compost bin"), QStringLiteral("compost reminders"));
    if (bins.empty())
        return;

    const QDateTime nowLocal = propertyNow();
    const QDateTime scheduled = _atTimeToday(defaultTime);
    const QHash<QString, qint64> latest = latestCompostEvents(m_db);
    const AppLocalizations& t = texts();

    for (const CompostBin& bin : bins) {
        const qint64 started = bin.startedAt.toSecsSinceEpoch();
        // An event logged before the bin was started never moves its last date back.
        // Whole days on the property's calendar: a day with a clock change still counts as one.
        const auto daysSince = [&](CompostEventType type) {
            const qint64 last = std::max(started, latest.value(bin.id + u'/' + enumName(type), started));
            const QDateTime from = asPropertyTime(QDateTime::fromSecsSinceEpoch(last));
            int days = static_cast<int>(from.date().daysTo(nowLocal.date()));
            if (days > 0 && from.time() > nowLocal.time())
                --days;
            return days;
        };
        const auto create = [&](const QString& title, const QString& body, const QString& prefix, int days) {
            _createReminderIfNew(NewReminder{.title = title,
                                             .body = body,
                                             .key = prefix + bin.id,
                                             .cooldown = std::chrono::days(days),
                                             .scheduledFor = scheduled,
                                             .targetId = bin.id},
                                 report);
        };
        const CompostCadence cadence = compostCadence(bin.method);
        if (cadence.turnDays) {
            const int days = daysSince(CompostEventType::turned);
            if (days >= *cadence.turnDays)
                create(t.reminderCompostTurnTitle(bin.name),
                       t.reminderCompostTurnBody(days, compostMethodPhrase(t, bin.method), *cadence.turnDays),
                       QStringLiteral("compost-turn-"), *cadence.turnDays);
        }
        if (daysSince(CompostEventType::watered) >= cadence.moistureDays)
            create(t.reminderCompostMoistureTitle(bin.name), t.reminderCompostMoistureBody(),
                   QStringLiteral("compost-moisture-"), cadence.moistureDays);
        if (cadence.temperatureDays &&
            daysSince(CompostEventType::temperatureCheck) >= *cadence.temperatureDays)
            create(t.reminderCompostTempTitle(bin.name),
                   units() == Units::metric ? t.reminderCompostTempBodyMetric()
                                            : t.reminderCompostTempBodyImperial(),
                   QStringLiteral("compost-temp-"), *cadence.temperatureDays);
    }
}

} // namespace vd
