/*
 * Derives a bird's traits from its logged eggs, weighings and broody events. Each method runs one
 * query for the bird and leaves a result unset when the records do not support it. Broodiness
 * takes its counts and tracked days from the helpers shared with livestock, then turns them into a
 * suggested level.
 */
#include "data/services/animals/breeding/bird_observed_traits.h"

#include "data/db/garden_database.h"
#include "data/services/animals/breeding/observed_frequency.h"
#include "data/services/animals/livestock_units.h"
#include "platform/clock.h"

#include <cmath>

namespace vd {

std::optional<std::int64_t> BirdObservedTraits::observedEggsLastYear(const QString& birdId) {
    const QDateTime cutOff = Clock::now().addSecs(-kObservedYearSeconds);
    const auto row =
        m_db.selectFirst(QStringLiteral("SELECT COUNT(*) AS n, COALESCE(SUM(\"count\"), 0) AS eggs FROM "
                                        "\"egg_logs\" WHERE \"bird_id\" = ? AND \"logged_for_date\" >= ?"),
                         {birdId, std::int64_t(cutOff.toSecsSinceEpoch())});
    // The row count separates a bird without logs, which gives none, from one whose logs add up to
    // 0 eggs, which gives 0.
    if (!row || row->integer(QStringLiteral("n")) == 0)
        return std::nullopt;
    return row->integer(QStringLiteral("eggs"));
}

ObservedBirdWeights BirdObservedTraits::observedWeights(const QString& birdId,
                                                        const std::optional<QDateTime>& hatched) {
    ObservedBirdWeights out;
    const auto rows =
        m_db.select(QStringLiteral("SELECT \"occurred_at\" AS at, \"value\" AS v, \"unit\" AS u FROM "
                                   "\"bird_events\" WHERE \"bird_id\" = ? AND \"event_type\" = "
                                   "'weighed' AND \"value\" IS NOT NULL ORDER BY \"occurred_at\" DESC, "
                                   "rowid DESC"),
                    {birdId});
    if (rows.empty())
        return out;
    const auto pounds = [](const ResultRow& row) {
        const SqlValue unit = row.value(QStringLiteral("u"));
        return LivestockUnits::toPounds(isNull(unit) ? std::nullopt
                                                     : std::optional(row.text(QStringLiteral("u"))),
                                        row.real(QStringLiteral("v")));
    };
    // The rows come newest first, so the front one is the latest weighing; rowid settles equal
    // times.
    out.adultLb = pounds(rows.front());
    if (!hatched)
        return out;
    // The four-month weight is the weighing nearest to day 120 after hatching, within 45 days
    // either way, so day 75 to day 165. The strict comparison keeps the newer of two equally near:
    // with weighings on days 100 and 140, day 140 is visited first and stays.
    const qint64 target = hatched->toSecsSinceEpoch() + 120 * 86400;
    std::optional<qint64> best;
    for (const ResultRow& row : rows) {
        const qint64 distance = std::llabs(row.integer(QStringLiteral("at")) - target);
        if (distance <= 45 * 86400 && (!best || distance < *best)) {
            best = distance;
            out.at4MoLb = pounds(row);
        }
    }
    return out;
}

ObservedBroodiness BirdObservedTraits::observedBroodiness(const QString& birdId, const QDateTime& since) {
    const auto counts = observedEventCounts(m_db, QStringLiteral("bird_events"), QStringLiteral("bird_id"),
                                            birdId, QStringLiteral("broody"));
    ObservedBroodiness out;
    out.total = counts.total;
    out.inLast12Months = counts.recent;
    out.daysTracked = observedDaysSince(since);
    const double years = out.daysTracked / 365.0;
    // Two recent events suggest frequent however short the tracking. Otherwise two years of 365
    // days are needed before a rate is trusted, and below that no level is suggested.
    if (out.total > 0 && out.inLast12Months >= 2)
        out.suggested = BroodinessLevel::frequent;
    else if (years >= 2) {
        // Over three years, 4 events give 1.33 a year and frequent, 3 give 1.0 and yearly, 2 give
        // 0.67 and occasional.
        const double rate = out.total / years;
        out.suggested = out.total == 0 ? BroodinessLevel::none
                        : rate > 1.3   ? BroodinessLevel::frequent
                        : rate >= 0.75 ? BroodinessLevel::yearly
                                       : BroodinessLevel::occasional;
    }
    return out;
}

} // namespace vd
