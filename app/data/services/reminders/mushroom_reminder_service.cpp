#include "data/services/reminders/mushroom_reminder_service.h"

#include "data/db/connection.h"
#include "data/db/garden_database.h"
#include "data/services/reminders/garden_reminder_rows.h"
#include "data/services/reminders/garden_zones.h"
#include "data/services/reminders/reminder_texts.h"
#include "data/tables/plantings_table.h"
#include "l10n/app_localizations.h"
#include "platform/clock.h"

#include <QHash>
#include <cmath>

namespace vd {

namespace {

struct MushroomTimings {
    std::optional<int> spawnRunShortest;
    std::optional<int> spawnRunLongest;
    std::optional<int> restDays;
    std::optional<int> productiveYears;
    std::optional<int> typicalFlushes;
};

MushroomTimings mushroomTimingsOf(MushroomMethod method) {
    switch (method) {
    case MushroomMethod::log:
        return {180, 540, 49, 3, std::nullopt};
    case MushroomMethod::blockBucket:
        return {std::nullopt, std::nullopt, 12, std::nullopt, 3};
    case MushroomMethod::bed:
        return {60, 180, std::nullopt, 3, std::nullopt};
    }
    return {};
}

// The same month and day some years on; a day the year lacks rolls over (29 February -> 1 March).
QDate mushroomYearsOn(const QDate& day, int years) {
    const QDate exact(day.year() + years, day.month(), day.day());
    return exact.isValid() ? exact : QDate(day.year() + years, day.month(), 1).addMonths(1);
}

} // namespace

int MushroomReminderService::scheduleUpcoming() {
    const QDateTime now = Clock::now();
    const AppLocalizations& texts = gardenReminderTexts(m_db);
    return m_db.transaction([&] {
        const auto plantings = m_db.plantings().select(
            QStringLiteral(
                "\"mushroom_method\" IS NOT NULL AND \"archived_at\" IS NULL AND \"status\" = 'active'"),
            {}, QStringLiteral("rowid"));
        if (plantings.empty())
            return 0;
        const GardenZones zones(m_db);
        GardenReminderKeys keys(m_db, QStringLiteral("mushroom:"));
        const GardenReminderLabels labels(m_db);
        // Each planting's flush count and newest harvest: one read, a row a planting.
        QHash<QString, std::pair<int, QDateTime>> flushes;
        m_db.connection()->selectEach(
            QStringLiteral(
                "SELECT \"planting_id\" AS planting, COUNT(*) AS n, MAX(\"harvested_date\") AS newest "
                "FROM \"mushroom_flushes\" WHERE \"planting_id\" IN (SELECT \"id\" FROM \"plantings\" "
                "WHERE \"mushroom_method\" IS NOT NULL AND \"archived_at\" IS NULL) GROUP BY "
                "\"planting_id\""),
            {}, [&](ResultRow&& row) {
                flushes.insert(row.text(QStringLiteral("planting")),
                               {int(row.integer(QStringLiteral("n"))),
                                QDateTime::fromSecsSinceEpoch(row.integer(QStringLiteral("newest")))});
            });

        int created = 0;
        const auto ensure = [&](const Planting& planting, const QString& key, const QDateTime& due,
                                const QString& title, const QString& body) {
            if (keys.exists(key))
                return;
            insertGardenReminder(m_db, keys, now, key, planting.id, planting.propertyId, title, body, due);
            ++created;
        };
        for (const Planting& planting : plantings) {
            if (planting.mushroomStage == MushroomStage::spent)
                continue;
            const MushroomMethod method = *planting.mushroomMethod;
            const MushroomTimings timings = mushroomTimingsOf(method);
            const QTimeZone zone = zones.of(planting.propertyId);
            const QDateTime anchor = planting.inoculatedDate.value_or(planting.startedDate).toTimeZone(zone);
            const auto [flushCount, newest] = flushes.value(planting.id, {0, QDateTime()});
            const QString label = labels.of(planting.varietyId, texts.mushroomReminderSomeMushrooms());
            const bool early = !planting.mushroomStage ||
                               *planting.mushroomStage == MushroomStage::inoculated ||
                               *planting.mushroomStage == MushroomStage::spawnRun;
            const bool logs = method == MushroomMethod::log;

            if (timings.spawnRunShortest && flushCount == 0 && early) {
                const int months =
                    int(std::lround(timings.spawnRunLongest.value_or(*timings.spawnRunShortest) / 30.0));
                ensure(planting, QStringLiteral("mushroom:spawnrun:") + planting.id,
                       anchor.addDays(*timings.spawnRunShortest), texts.mushroomSpawnRunTitle(label),
                       logs ? texts.mushroomSpawnRunLogsBody(months)
                            : texts.mushroomSpawnRunOtherBody(months));
            }
            if (timings.restDays && flushCount > 0) {
                const QDateTime harvested = newest.toTimeZone(zone);
                const QDate day = harvested.date();
                ensure(planting,
                       QStringLiteral("mushroom:retrigger:%1:%2-%3-%4")
                           .arg(planting.id)
                           .arg(day.year())
                           .arg(day.month())
                           .arg(day.day()),
                       harvested.addDays(*timings.restDays), texts.mushroomNextFlushTitle(label),
                       logs ? texts.mushroomNextFlushLogsBody() : texts.mushroomNextFlushOtherBody());
            }
            const QString eol = QStringLiteral("mushroom:eol:") + planting.id;
            if (timings.productiveYears) {
                const QString methodName = method == MushroomMethod::log ? texts.mushroomMethodLogs()
                                           : method == MushroomMethod::blockBucket
                                               ? texts.mushroomMethodBlockBucket()
                                               : texts.mushroomMethodBed();
                ensure(planting, eol,
                       mushroomYearsOn(anchor.date(), *timings.productiveYears).startOfDay(zone),
                       texts.mushroomEndOfRunTitle(label),
                       texts.mushroomEndOfRunBody(methodName, *timings.productiveYears));
            } else if (timings.typicalFlushes && flushCount >= *timings.typicalFlushes) {
                ensure(planting, eol, now, texts.mushroomSpentTitle(label),
                       texts.mushroomSpentBody(*timings.typicalFlushes));
            }
        }
        return created;
    });
}

} // namespace vd
