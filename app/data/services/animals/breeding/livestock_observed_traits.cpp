/*
 * Derives an animal's growth, average offspring and parasite resistance from its logged events,
 * and holds the event counting and day counting that birds use too. Each query is limited to one
 * animal, and a result stays unset when the events do not support it. The resistance level comes
 * from how often the animal was dewormed, so fewer treatments suggest more resistance.
 */
#include "data/services/animals/breeding/livestock_observed_traits.h"

#include "data/db/garden_database.h"
#include "data/services/animals/breeding/observed_frequency.h"
#include "data/services/animals/livestock_units.h"
#include "platform/clock.h"

namespace vd {

// The comparison inside SUM yields 1 or 0 per row, so one pass gives both the total and the recent
// count; COALESCE turns the NULL sum of no rows into 0. The cut-off is bound first because its
// placeholder stands in the select list, ahead of the id and the event type.
ObservedEventCounts observedEventCounts(GardenDatabase& db, const QString& table, const QString& idColumn,
                                        const QString& id, const QString& eventType) {
    // Table and column names are this file's own constants, never outside input.
    const auto row =
        db.selectFirst(QStringLiteral("SELECT COUNT(*) AS n, COALESCE(SUM(\"occurred_at\" >= ?), 0) AS "
                                      "recent FROM \"%1\" WHERE \"%2\" = ? AND \"event_type\" = ?")
                           .arg(table, idColumn),
                       {std::int64_t(Clock::now().toSecsSinceEpoch() - kObservedYearSeconds), id, eventType});
    if (!row)
        return {};
    return {int(row->integer(QStringLiteral("n"))), int(row->integer(QStringLiteral("recent")))};
}

// Part days are dropped, so 36 hours count as 1.
int observedDaysSince(const QDateTime& since) {
    const qint64 seconds = since.secsTo(Clock::now());
    return seconds <= 0 ? 0 : int(seconds / 86400);
}

ObservedLivestockMeasurements LivestockObservedTraits::observedMeasurements(const QString& animalId) {
    ObservedLivestockMeasurements out;
    const auto weighings =
        m_db.select(QStringLiteral("SELECT \"occurred_at\" AS at, \"value\" AS v, \"unit\" AS u "
                                   "FROM \"livestock_events\" WHERE \"livestock_id\" = ? AND "
                                   "\"event_type\" = 'weighed' AND \"value\" IS NOT NULL ORDER BY "
                                   "\"occurred_at\", rowid"),
                    {animalId});
    // Growth needs two weighings and compares only the oldest with the newest, which the ascending
    // order puts at the front and back.
    if (weighings.size() >= 2) {
        const auto pounds = [](const ResultRow& row) {
            const SqlValue unit = row.value(QStringLiteral("u"));
            return LivestockUnits::toPounds(isNull(unit) ? std::nullopt
                                                         : std::optional(row.text(QStringLiteral("u"))),
                                            row.real(QStringLiteral("v")));
        };
        const qint64 days = (weighings.back().integer(QStringLiteral("at")) -
                             weighings.front().integer(QStringLiteral("at"))) /
                            86400;
        // Less than a whole day apart gives 0 days, which would divide by zero. From 60 to 120 lb
        // over 40 days is 1.5 lb a day; a loss or no change leaves the rate unset.
        if (days > 0) {
            const double gain = (pounds(weighings.back()) - pounds(weighings.front())) / double(days);
            if (gain > 0)
                out.growthRateLbPerDay = gain;
        }
    }
    const auto births =
        m_db.selectFirst(QStringLiteral("SELECT COUNT(*) AS n, AVG(\"value\") AS avg FROM "
                                        "\"livestock_events\" WHERE \"livestock_id\" = ? AND "
                                        "\"event_type\" = 'gaveBirth' AND \"value\" IS NOT NULL"),
                         {animalId});
    // AVG is NULL when no birth has a value, so the count is checked before the average is read.
    if (births && births->integer(QStringLiteral("n")) > 0)
        out.avgOffspring = births->real(QStringLiteral("avg"));
    return out;
}

ObservedParasiteResistance LivestockObservedTraits::observedParasiteResistance(const QString& animalId,
                                                                               const QDateTime& since) {
    const auto counts =
        observedEventCounts(m_db, QStringLiteral("livestock_events"), QStringLiteral("livestock_id"),
                            animalId, QStringLiteral("dewormed"));
    ObservedParasiteResistance out;
    out.total = counts.total;
    out.inLast12Months = counts.recent;
    out.daysTracked = observedDaysSince(since);
    const double years = out.daysTracked / 365.0;
    // Two dewormings within the last 365 days suggest susceptible at once, without waiting for two
    // years of tracking.
    if (out.inLast12Months >= 2)
        out.suggested = ParasiteResistanceLevel::susceptible;
    else if (years >= 2) {
        // Over four years, 6 dewormings give 1.5 a year and susceptible, 2 give 0.5 and moderate,
        // 1 gives 0.25 and resistant.
        const double rate = out.total / years;
        out.suggested = out.total == 0 ? ParasiteResistanceLevel::resistant
                        : rate > 1.3   ? ParasiteResistanceLevel::susceptible
                        : rate >= 0.5  ? ParasiteResistanceLevel::moderate
                                       : ParasiteResistanceLevel::resistant;
    }
    return out;
}

} // namespace vd
