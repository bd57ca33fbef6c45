#include "data/services/reminders/hydro_reminder_service.h"

#include "data/db/connection.h"
#include "data/db/garden_database.h"
#include "data/services/reminders/garden_reminder_rows.h"
#include "data/services/reminders/garden_zones.h"
#include "data/services/reminders/reminder_texts.h"
#include "data/tables/hydro_solution_logs_table.h"
#include "data/tables/plantings_table.h"
#include "l10n/app_localizations.h"
#include "platform/clock.h"

#include <QHash>

namespace vd {

namespace {

constexpr int kHydroFullChangeDays = 14;

// Days between readings; none for systems that are left alone.
std::optional<int> hydroCheckDays(HydroSystem system) {
    switch (system) {
    case HydroSystem::nft:
    case HydroSystem::aeroponics:
    case HydroSystem::ebbAndFlow:
        return 3;
    case HydroSystem::deepWaterCulture:
    case HydroSystem::dripMedia:
    case HydroSystem::wick:
    case HydroSystem::aquaponics:
        return 7;
    case HydroSystem::kratky:
        return std::nullopt;
    }
    return std::nullopt;
}

struct HydroLastLogs {
    std::optional<QDateTime> any;
    std::optional<QDateTime> change;
};

} // namespace

int HydroReminderService::scheduleUpcoming() {
    const QDateTime now = Clock::now();
    const AppLocalizations& texts = gardenReminderTexts(m_db);
    return m_db.transaction([&] {
        const auto plantings = m_db.plantings().select(
            QStringLiteral(
                "\"hydro_system\" IS NOT NULL AND \"archived_at\" IS NULL AND \"status\" = 'active'"),
            {}, QStringLiteral("rowid"));
        if (plantings.empty())
            return 0;
        const GardenZones zones(m_db);
        GardenReminderKeys keys(m_db, QStringLiteral("hydro:"));
        const GardenReminderLabels labels(m_db);
        // Each planting's latest log and latest full change or flush: one read, a row a planting.
        QHash<QString, HydroLastLogs> last;
        m_db.connection()->selectEach(
            QStringLiteral(
                "SELECT \"planting_id\" AS planting, MAX(\"logged_at\") AS any, MAX(CASE WHEN "
                "\"action\" IN (?, ?) THEN \"logged_at\" END) AS change FROM \"hydro_solution_logs\" "
                "WHERE \"planting_id\" IN (SELECT \"id\" FROM \"plantings\" WHERE \"hydro_system\" IS "
                "NOT NULL AND \"archived_at\" IS NULL) GROUP BY \"planting_id\""),
            {enumName(HydroSolutionAction::fullChange), enumName(HydroSolutionAction::cleanFlush)},
            [&](ResultRow&& row) {
                HydroLastLogs& logs = last[row.text(QStringLiteral("planting"))];
                logs.any = QDateTime::fromSecsSinceEpoch(row.integer(QStringLiteral("any")));
                if (const SqlValue* change = row.find(QStringLiteral("change")); change && !isNull(*change))
                    logs.change = QDateTime::fromSecsSinceEpoch(row.integer(QStringLiteral("change")));
            });

        int created = 0;
        const auto ensure = [&](const Planting& planting, const QString& key, const QDateTime& since,
                                int days, const QString& title, const QString& body) {
            // A closed reminder counts as dealt with at the time it was closed.
            QDateTime from = since;
            if (const auto closed = keys.lastClosed(key); closed && *closed > from)
                from = *closed;
            const QDateTime due = from.toTimeZone(zones.of(planting.propertyId)).addDays(days);
            if (due > now || keys.isOpen(key))
                return;
            insertGardenReminder(m_db, keys, now, key, planting.id, planting.propertyId, title, body, due);
            ++created;
        };
        for (const Planting& planting : plantings) {
            const QDateTime anchor =
                planting.systemStartedDate.value_or(planting.transplantedDate.value_or(planting.startedDate));
            const HydroLastLogs logs = last.value(planting.id);
            const QString label = labels.of(planting.varietyId, texts.hydroReminderSomeCrop());
            if (const auto check = hydroCheckDays(*planting.hydroSystem))
                ensure(planting, QStringLiteral("hydro:check:") + planting.id, logs.any.value_or(anchor),
                       *check, texts.hydroCheckTitle(label), texts.hydroCheckBody());
            if (*planting.hydroSystem != HydroSystem::kratky)
                ensure(planting, QStringLiteral("hydro:fullchange:") + planting.id,
                       logs.change.value_or(anchor), kHydroFullChangeDays, texts.hydroFullChangeTitle(label),
                       texts.hydroFullChangeBody());
        }
        return created;
    });
}

} // namespace vd
