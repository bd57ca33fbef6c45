/*
 * Writes the reminders that are due for active hydroponic plantings: one to check the solution,
 * one to change it fully. A run reads the plantings, then the stored reminder keys, then folds the
 * solution logs into the plantings through an index, and only then works out due dates, since
 * these depend on all three. Each kind of reminder has its own key per planting, which holds back
 * a second one while the first is open and moves the next due date once it is closed.
 */
#include "data/services/reminders/hydro_reminder_service.h"

#include "data/db/garden_database.h"
#include "data/db/raw_rows.h"
#include "data/services/reminders/garden_reminder_rows.h"
#include "data/services/reminders/garden_zones.h"
#include "data/services/reminders/reminder_texts.h"
#include "data/table/column.h"
#include "data/tables/hydro_solution_logs_table.h"
#include "l10n/app_localizations.h"
#include "platform/clock.h"

namespace vd {

namespace {

constexpr int kHydroFullChangeDays = 14;

// Days between readings; none for systems that are left alone.
std::optional<int> hydroCheckDays(HydroSystem system) {
    // Systems read every 3 days are told apart from those read every 7; none also keeps the caller
    // from making a check reminder at all.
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

// An active hydroponic planting as the run needs it, with its latest log and latest full change
// or flush (seconds since the epoch).
struct HydroPlanting {
    QString id;
    // Keys are built from these bytes, so no QString has to be converted for plantings that need
    // no reminder.
    std::string idBytes; // as stored, for the keys
    std::optional<QString> propertyId;
    HydroSystem system;
    qint64 anchor = 0; // when the system started, else the transplant, else the start
    QString label;
    // Kept apart from lastLog because a planting whose logs all lack a time is treated differently
    // from one without logs.
    bool logged = false;
    std::optional<qint64> lastLog{}; // none when no log has a time
    std::optional<qint64> lastChange{};
};

} // namespace

// Reads and inserts share one transaction and one value of now. The result is the number of
// reminders written, 0 when nothing is due.
int HydroReminderService::scheduleUpcoming() {
    const QDateTime now = Clock::now();
    const AppLocalizations& texts = gardenReminderTexts(m_db);
    return m_db.transaction([&] {
        // The active hydroponic plantings with their names: one read, taken straight from the
        // statement.
        std::vector<HydroPlanting> plantings;
        // Holds positions in plantings rather than pointers, which would dangle as the vector
        // grows.
        GardenPlantingIndex index;
        {
            // One cache for each column: a shared one would be overwritten by the next column and
            // hardly ever hit.
            GardenTextCache places, varieties, crops;
            GardenEnumReader<HydroSystem> systems("hydro_system");
            const QString fallback = texts.hydroReminderSomeCrop();
            forEachRawRow(
                m_db,
                QStringLiteral(
                    "SELECT p.\"id\", p.\"property_id\", p.\"hydro_system\", p.\"system_started_date\", "
                    "p.\"transplanted_date\", p.\"started_date\", v.\"name\", c.\"name\" FROM \"plantings\" "
                    "p "
                    "LEFT JOIN \"varieties\" v ON v.\"id\" = p.\"variety_id\" LEFT JOIN \"crops\" c ON "
                    "c.\"id\" = "
                    "v.\"crop_id\" WHERE p.\"hydro_system\" IS NOT NULL AND p.\"archived_at\" IS NULL AND "
                    "p.\"status\" = 'active' ORDER BY p.rowid"),
                {}, [&](const RawRow& row) {
                    // Checked before the anchor is chosen, so a NULL here is refused even when an
                    // earlier date would have been used.
                    if (row.isNull(5))
                        throwUnreadable("started_date", QStringLiteral("NULL in a NOT NULL column"));
                    // With no system start, a transplant at 500 and a start at 100, the anchor is
                    // 500.
                    const qint64 anchor = !row.isNull(3)   ? row.integer(3)
                                          : !row.isNull(4) ? row.integer(4)
                                                           : row.integer(5);
                    // The size before push_back is the position this planting is about to take, so
                    // the two calls must stay in this order.
                    index.add(row.text(0), plantings.size());
                    plantings.push_back(HydroPlanting{
                        .id = gardenText(row, 0),
                        .idBytes = std::string(row.text(0)),
                        .propertyId =
                            row.isNull(1) ? std::nullopt : std::optional<QString>(places(row.text(1))),
                        .system = systems(row.text(2)),
                        .anchor = anchor,
                        .label = gardenReminderLabel(varieties(row.text(6)), crops(row.text(7)), fallback)});
                });
        }
        // Leaves before the zones, keys and logs are read, as none of them would be used.
        if (plantings.empty())
            return 0;
        const GardenZones zones(m_db);
        // The prefix has to cover the start of every key made below. A kind outside it would not
        // be found again, and its open reminders would not hold back new ones.
        GardenReminderKeys keys(m_db, QStringLiteral("hydro:"));
        // Each planting's latest log and latest full change or flush: the logs read once, straight
        // from the statement, those of other plantings passed over.
        {
            const QByteArray fullChange = enumName(HydroSolutionAction::fullChange).toUtf8();
            const QByteArray cleanFlush = enumName(HydroSolutionAction::cleanFlush).toUtf8();
            const auto isChange = [&](std::string_view action) {
                return action == std::string_view(fullChange.constData(), std::size_t(fullChange.size())) ||
                       action == std::string_view(cleanFlush.constData(), std::size_t(cleanFlush.size()));
            };
            forEachRawRow(m_db,
                          QStringLiteral("SELECT \"planting_id\", \"logged_at\", \"action\" FROM "
                                         "\"hydro_solution_logs\""),
                          {}, [&](const RawRow& row) {
                              const auto at = index.find(row.text(0));
                              if (!at)
                                  return;
                              HydroPlanting& planting = plantings[*at];
                              // Set before the time is looked at, so a log without one still
                              // counts as a log.
                              planting.logged = true;
                              if (row.isNull(1))
                                  return;
                              const qint64 logged = row.integer(1);
                              // The query gives no order, so the latest time is kept by
                              // comparison. A full change or flush moves both lastLog and
                              // lastChange.
                              if (!planting.lastLog || logged > *planting.lastLog)
                                  planting.lastLog = logged;
                              if (isChange(row.text(2)) &&
                                  (!planting.lastChange || logged > *planting.lastChange))
                                  planting.lastChange = logged;
                          });
        }

        int created = 0;
        const qint64 nowMs = now.toMSecsSinceEpoch();
        std::string key;
        // The texts are made only for a reminder to write.
        const auto ensure = [&](const HydroPlanting& planting, const char* kind, qint64 since, int days,
                                const auto& title, const auto& body) {
            key.assign(kind);
            key += planting.idBytes;
            // A closed reminder counts as dealt with at the time it was closed.
            qint64 from = since;
            // With a log on day 0, a 7-day interval and a reminder closed on day 5, the next is
            // due on day 12, not day 7.
            if (const auto closed = keys.lastClosed(std::string_view(key)); closed && *closed > from)
                from = *closed;
            const QDateTime due = zones.clock(planting.propertyId).addDays(from, days);
            // Due exactly now counts as due. Only an open reminder blocks; a closed one has
            // already moved the date through lastClosed, so asking exists here would stop the
            // reminders after the first.
            if (due.toMSecsSinceEpoch() > nowMs || keys.isOpen(std::string_view(key)))
                return;
            // The due date may lie well in the past. With a 3-day interval and nothing since day
            // 0, a run on day 10 writes one reminder for day 3, not one for each missed interval.
            insertGardenReminder(m_db, keys, now, QString::fromStdString(key), planting.id,
                                 planting.propertyId, title(), body(), due);
            ++created;
        };
        for (const HydroPlanting& planting : plantings) {
            // Logs without any time count from 0, the epoch, which makes the check overdue; a
            // planting with no logs counts from its anchor.
            if (const auto check = hydroCheckDays(planting.system))
                ensure(
                    planting,
                    "hydro:check:", planting.logged ? planting.lastLog.value_or(0) : planting.anchor, *check,
                    [&] { return texts.hydroCheckTitle(planting.label); },
                    [&] { return texts.hydroCheckBody(); });
            // Ordinary readings do not put off the full change: it counts from the last change or
            // flush, else from the anchor.
            if (planting.system != HydroSystem::kratky)
                ensure(
                    planting, "hydro:fullchange:", planting.lastChange.value_or(planting.anchor),
                    kHydroFullChangeDays, [&] { return texts.hydroFullChangeTitle(planting.label); },
                    [&] { return texts.hydroFullChangeBody(); });
        }
        return created;
    });
}

} // namespace vd
