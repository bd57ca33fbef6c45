/*
 * Turns active, unarchived mushroom plantings into reminder rows within one database transaction.
 * The plantings are read first, then the flush rows are folded into them through an index from the
 * stored id to the position in the vector. Each planting that is not spent is then held against
 * the timings of its method, and a missing timing switches off the reminder that rests on it. A
 * due date is worked out on the clock of the planting's own garden, and a single lambda looks up
 * the key before it writes a row.
 */
#include "data/services/reminders/mushroom_reminder_service.h"

#include "data/db/garden_database.h"
#include "data/db/raw_rows.h"
#include "data/services/reminders/garden_reminder_rows.h"
#include "data/services/reminders/garden_zones.h"
#include "data/services/reminders/reminder_texts.h"
#include "data/table/column.h"
#include "l10n/app_localizations.h"
#include "platform/clock.h"

#include <cmath>

namespace vd {

namespace {

// Lengths in days, except the last two. The table below fills this by position, so the order of
// the fields and the order of the values there have to change together.
struct MushroomTimings {
    // Days from the anchor to the due date of the spawn run reminder.
    std::optional<int> spawnRunShortest;
    // Feeds only the number of months named in the text, not the due date.
    std::optional<int> spawnRunLongest;
    std::optional<int> restDays;
    std::optional<int> productiveYears;
    // Looked at only when productiveYears is empty.
    std::optional<int> typicalFlushes;
};

// Logs and beds get a spawn run reminder and an end after 3 years. Blocks and buckets have
// neither, so theirs are the rest of 12 days after a harvest and the spent notice from the third
// flush on. Beds have no rest days and so get no next-flush reminder.
MushroomTimings mushroomTimingsOf(MushroomMethod method) {
    switch (method) {
    case MushroomMethod::log:
        return {180, 540, 49, 3, std::nullopt};
    case MushroomMethod::blockBucket:
        return {std::nullopt, std::nullopt, 12, std::nullopt, 3};
    case MushroomMethod::bed:
        return {60, 180, std::nullopt, 3, std::nullopt};
    }
    // Reached only by a value outside the three cases; with all timings empty such a planting gets
    // no reminder.
    return {};
}

// The same month and day some years on; a day the year lacks rolls over (29 February -> 1 March).
QDate mushroomYearsOn(const QDate& day, int years) {
    // Only 29 February can be missing in another year. From 29 February 2024, 3 years on, the
    // exact date is invalid, so 1 February 2027 plus one month gives 1 March 2027.
    const QDate exact(day.year() + years, day.month(), day.day());
    return exact.isValid() ? exact : QDate(day.year() + years, day.month(), 1).addMonths(1);
}

// A kept mushroom planting as the run needs it, with its flush count and newest harvest.
struct MushroomPlanting {
    QString id;
    std::string idBytes; // as stored, for the keys
    std::optional<QString> propertyId;
    MushroomMethod method;
    std::optional<MushroomStage> stage;
    qint64 anchor = 0; // inoculated, else started (seconds since the epoch)
    QString label;
    int flushes = 0;
    std::optional<qint64> newest{}; // none when no flush has a date
};

} // namespace

int MushroomReminderService::scheduleUpcoming() {
    // Read once, so that all rows of a run are written with the same time; it is also the due time
    // of the spent notice.
    const QDateTime now = Clock::now();
    const AppLocalizations& texts = gardenReminderTexts(m_db);
    return m_db.transaction([&] {
        // The active mushroom plantings with their names: one read, taken straight from the
        // statement.
        std::vector<MushroomPlanting> plantings;
        // Maps an id to a position, not to an address, because the vector may move its elements
        // while it grows.
        GardenPlantingIndex index;
        {
            GardenTextCache places, varieties, crops;
            GardenEnumReader<MushroomMethod> methods("mushroom_method");
            GardenEnumReader<MushroomStage> stages("mushroom_stage");
            const QString fallback = texts.mushroomReminderSomeMushrooms();
            forEachRawRow(
                m_db,
                QStringLiteral(
                    "SELECT p.\"id\", p.\"property_id\", p.\"mushroom_method\", p.\"mushroom_stage\", "
                    "p.\"inoculated_date\", p.\"started_date\", v.\"name\", c.\"name\" FROM \"plantings\" p "
                    "LEFT JOIN \"varieties\" v ON v.\"id\" = p.\"variety_id\" LEFT JOIN \"crops\" c ON "
                    "c.\"id\" = "
                    "v.\"crop_id\" WHERE p.\"mushroom_method\" IS NOT NULL AND p.\"archived_at\" IS NULL AND "
                    "p.\"status\" = 'active' ORDER BY p.rowid"),
                {}, [&](const RawRow& row) {
                    // Checked even when the inoculation date is there and would be used instead,
                    // since the column must hold a value in any row.
                    if (row.isNull(5))
                        throwUnreadable("started_date", QStringLiteral("NULL in a NOT NULL column"));
                    // The size before the push is the position the new element will take, so this
                    // has to stay ahead of the push_back.
                    index.add(row.text(0), plantings.size());
                    plantings.push_back(MushroomPlanting{
                        .id = gardenText(row, 0),
                        .idBytes = std::string(row.text(0)),
                        .propertyId =
                            row.isNull(1) ? std::nullopt : std::optional<QString>(places(row.text(1))),
                        .method = methods(row.text(2)),
                        .stage =
                            row.isNull(3) ? std::nullopt : std::optional<MushroomStage>(stages(row.text(3))),
                        .anchor = row.isNull(4) ? row.integer(5) : row.integer(4),
                        .label = gardenReminderLabel(varieties(row.text(6)), crops(row.text(7)), fallback)});
                });
        }
        // With no plantings the zones, the keys and the flushes are not read at all.
        if (plantings.empty())
            return 0;
        const GardenZones zones(m_db);
        // The three kinds of key built below all start with this prefix; a new kind has to keep to
        // it as well.
        GardenReminderKeys keys(m_db, QStringLiteral("mushroom:"));
        // Each planting's flush count and newest harvest: the flushes read once, straight from the
        // statement, those of other plantings passed over.
        forEachRawRow(m_db,
                      QStringLiteral("SELECT \"planting_id\", \"harvested_date\" FROM \"mushroom_flushes\""),
                      {}, [&](const RawRow& row) {
                          const auto at = index.find(row.text(0));
                          if (!at)
                              return;
                          MushroomPlanting& planting = plantings[*at];
                          // Counted before the date is looked at: a flush without a date still
                          // ends the spawn run and still counts towards the typical number of
                          // flushes.
                          ++planting.flushes;
                          if (row.isNull(1))
                              return;
                          // The flushes are read in no set order, so the newest is found by
                          // comparing.
                          const qint64 harvested = row.integer(1);
                          if (!planting.newest || harvested > *planting.newest)
                              planting.newest = harvested;
                      });

        int created = 0;
        // One buffer reused for all keys. The lambda below reads it by reference, so the key must
        // be complete before each call of ensure.
        std::string key;
        // The texts are made only for a reminder to write.
        const auto ensure = [&](const MushroomPlanting& planting, const QDateTime& due, const auto& title,
                                const auto& body) {
            if (keys.exists(std::string_view(key)))
                return;
            insertGardenReminder(m_db, keys, now, QString::fromStdString(key), planting.id,
                                 planting.propertyId, title(), body(), due);
            ++created;
        };
        for (const MushroomPlanting& planting : plantings) {
            // A spent planting gets nothing more, not even the end-of-run reminder.
            if (planting.stage == MushroomStage::spent)
                continue;
            const MushroomMethod method = planting.method;
            const MushroomTimings timings = mushroomTimingsOf(method);
            const ZoneClock& clock = zones.clock(planting.propertyId);
            const QString& label = planting.label;
            // A planting with no stage recorded counts as early, so the spawn run reminder does
            // not depend on the stage being filled in.
            const bool early = !planting.stage || *planting.stage == MushroomStage::inoculated ||
                               *planting.stage == MushroomStage::spawnRun;
            const bool logs = method == MushroomMethod::log;

            // Either a flush or a later stage shows that the spawn run is over.
            if (timings.spawnRunShortest && planting.flushes == 0 && early) {
                // The longest run in months of 30 days: 540 days give 18 for logs, 180 days give 6
                // for beds. The reminder itself falls due after the shortest run, 180 or 60 days.
                const int months =
                    int(std::lround(timings.spawnRunLongest.value_or(*timings.spawnRunShortest) / 30.0));
                key.assign("mushroom:spawnrun:");
                key += planting.idBytes;
                ensure(
                    planting, clock.addDays(planting.anchor, *timings.spawnRunShortest),
                    [&] { return texts.mushroomSpawnRunTitle(label); },
                    [&] {
                        return logs ? texts.mushroomSpawnRunLogsBody(months)
                                    : texts.mushroomSpawnRunOtherBody(months);
                    });
            }
            if (timings.restDays && planting.flushes > 0) {
                const qint64 harvested = planting.newest.value_or(0);
                const QDate day = clock.dateAt(harvested);
                // Put together, not formatted: an id may hold "%1".
                key.assign("mushroom:retrigger:");
                key += planting.idBytes;
                // The harvest day is part of the key, so a newer harvest day gets a reminder of
                // its own while a second harvest on the same day does not. Month and day carry no
                // leading zero, as in 2025-3-7; another form would not match the keys already
                // stored.
                key += ':';
                key += std::to_string(day.year());
                key += '-';
                key += std::to_string(day.month());
                key += '-';
                key += std::to_string(day.day());
                // For logs a harvest on 1 March falls due 49 days later, on 19 April.
                ensure(
                    planting, clock.addDays(harvested, *timings.restDays),
                    [&] { return texts.mushroomNextFlushTitle(label); },
                    [&] {
                        return logs ? texts.mushroomNextFlushLogsBody() : texts.mushroomNextFlushOtherBody();
                    });
            }
            // Both branches below share this key, so a planting gets one end-of-run or spent
            // reminder, not one of each.
            key.assign("mushroom:eol:");
            key += planting.idBytes;
            if (timings.productiveYears) {
                // Counted in calendar years from the anchor's day in the garden: 10 April 2024
                // gives the start of 10 April 2027.
                ensure(
                    planting,
                    clock.startOf(mushroomYearsOn(clock.dateAt(planting.anchor), *timings.productiveYears)),
                    [&] { return texts.mushroomEndOfRunTitle(label); },
                    [&] {
                        const QString methodName = method == MushroomMethod::log ? texts.mushroomMethodLogs()
                                                   : method == MushroomMethod::blockBucket
                                                       ? texts.mushroomMethodBlockBucket()
                                                       : texts.mushroomMethodBed();
                        return texts.mushroomEndOfRunBody(methodName, *timings.productiveYears);
                    });
            } else if (timings.typicalFlushes && planting.flushes >= *timings.typicalFlushes) {
                // Due at once, because the flush count has already reached the limit. A block with
                // a fourth flush finds the key of the third and adds nothing.
                ensure(
                    planting, now, [&] { return texts.mushroomSpentTitle(label); },
                    [&] { return texts.mushroomSpentBody(*timings.typicalFlushes); });
            }
        }
        return created;
    });
}

} // namespace vd
