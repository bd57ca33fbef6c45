/*
 * Finds the open reminders that a piece of logged work answers and marks them complete. Each path
 * first selects reminder ids, by rule template kind, by bundle key or by exact compost key, and
 * then hands them to `completeReminders` with the current time. The log row has to be written
 * before the egg bundle is reconciled, because that path reads the egg logs back.
 */
#include "data/services/tasks/reminder_auto_complete.h"

#include "data/db/garden_database.h"
#include "data/helpers/property_time_zone.h"
#include "data/reminder_keys.h"
#include "data/repositories/active_property_repository.h"
#include "data/services/tasks/reminder_status_writes.h"
#include "data/services/tasks/reminder_work_checks.h"
#include "data/tables/flocks_table.h"
#include "platform/clock.h"

namespace vd {

namespace {

// Every query that uses this must alias the reminders table as `r`.
const QString kOpen = QStringLiteral("r.status IN ('pending', 'fired', 'snoozed')");

// The query must select a text column named id; a row without it breaks the dereference.
QStringList idsOf(const std::vector<ResultRow>& rows) {
    QStringList ids;
    for (const auto& row : rows)
        ids << std::get<QString>(*row.find(QStringLiteral("id")));
    return ids;
}

} // namespace

QStringList ReminderAutoComplete::openSatisfiedBy(GardenDatabase& db, const std::set<RuleKind>& kinds,
                                                  const QString& targetId, EntityType targetType) {
    if (kinds.empty())
        return {};
    // The binds follow the order of the question marks in the statement: target type, target id,
    // then one for each kind. Two kinds give "IN (?,?)" and four binds.
    SqlValues binds{enumName(targetType), targetId};
    QStringList marks;
    for (RuleKind kind : kinds) {
        binds.push_back(enumName(kind));
        marks << QStringLiteral("?");
    }
    return idsOf(db.select(
        QStringLiteral("SELECT r.id FROM reminders r JOIN rule_templates t ON t.id = r.rule_template_id "
                       "WHERE r.target_type = ? AND r.target_id = ? AND ") +
            kOpen + QStringLiteral(" AND t.kind IN (") + marks.join(u',') +
            QStringLiteral(") ORDER BY r.rowid"),
        binds));
}

int ReminderAutoComplete::markSatisfiedBy(GardenDatabase& db, const std::set<RuleKind>& kinds,
                                          const QString& targetId, EntityType targetType) {
    const QStringList ids = openSatisfiedBy(db, kinds, targetId, targetType);
    completeReminders(db, ids, Clock::now());
    return static_cast<int>(ids.size());
}

void ReminderAutoComplete::reconcileEggLogBundle(GardenDatabase& db, const QDate& day) {
    // The property's calendar day, as the rule engine counts it; a clock-change day is not 24 hours.
    const std::int64_t from = propertyDateTime(day, QTime(0, 0)).toSecsSinceEpoch();
    // The end is the next day's midnight and is left out of the range, so a log dated exactly then
    // counts for the next day.
    const std::int64_t to = propertyDateTime(day.addDays(1), QTime(0, 0)).toSecsSinceEpoch();
    const auto flocks = activeFlocksOfActivePlace(db);
    // Without this return the loop below would find no flock lacking a log, and the bundle would
    // be completed although nothing was logged.
    if (flocks.empty())
        return;
    // The first flock without a log on the day ends the work: with two of three flocks logged, the
    // bundle stays open.
    for (const auto& flock : flocks)
        if (!db.selectFirst(
                QStringLiteral("SELECT 1 FROM egg_logs WHERE flock_id = ? AND logged_for_date >= ? "
                               "AND logged_for_date < ? LIMIT 1"),
                {flock.id, from, to}))
            return;
    // Only this place's bundle: the flocks checked above are this place's.
    auto owned = ActivePropertyRepository::ownedOrLegacy(QStringLiteral("r.property_id"),
                                                         ActivePropertyRepository(db).resolveReadOnly());
    // The pattern's question mark comes before those of the ownership condition, so its value is
    // bound first. The added "]%" asks for a closing bracket after the prefix and lets other text
    // follow it.
    SqlValues binds{keyPrefixLikePattern(QStringLiteral("interval-bundle-")) + u']' + u'%'};
    binds.insert(binds.end(), owned.binds.begin(), owned.binds.end());
    const auto ids =
        idsOf(db.select(QStringLiteral("SELECT r.id FROM reminders r WHERE ") + kOpen +
                            QStringLiteral(" AND r.target_type = 'flock' AND r.notes LIKE ? ESCAPE '!' "
                                           "AND (") +
                            owned.sql + QStringLiteral(") ORDER BY r.rowid LIMIT 1"),
                        binds));
    completeReminders(db, ids, Clock::now());
}

int ReminderAutoComplete::markCompostWorkLogged(GardenDatabase& db, const QString& binId,
                                                CompostEventType type) {
    QString prefix;
    switch (type) {
    case CompostEventType::turned:
        prefix = QStringLiteral("compost-turn-");
        break;
    case CompostEventType::watered:
        prefix = QStringLiteral("compost-moisture-");
        break;
    case CompostEventType::temperatureCheck:
        prefix = QStringLiteral("compost-temp-");
        break;
    default:
        return 0; // no reminder asks for browns, greens, curing or a harvest
    }
    // The whole trimmed key is compared, not a prefix: a turn logged for bin b1 matches
    // "[compost-turn-b1]" but not "[compost-turn-b10]". Reminders with null notes never match.
    const auto ids =
        idsOf(db.select(QStringLiteral("SELECT r.id FROM reminders r WHERE ") + kOpen +
                            QStringLiteral(" AND r.target_id = ? AND trim(r.notes) = ? ORDER BY r.rowid"),
                        {binId, bracketedKey(prefix + binId)}));
    completeReminders(db, ids, Clock::now());
    return static_cast<int>(ids.size());
}

} // namespace vd
