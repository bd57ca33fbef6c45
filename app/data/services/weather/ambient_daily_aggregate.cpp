#include "data/services/weather/public/ambient_daily_aggregate.h"

#include "data/db/raw_field.h"
#include "data/repositories/weather_sample_repository.h"
#include "data/tables/weather_samples_table.h"

#include <QHash>
#include <algorithm>

namespace vd {

namespace {
std::optional<double> higher(std::optional<double> a, std::optional<double> b) {
    if (!a)
        return b;
    if (!b)
        return a;
    return std::max(*a, *b);
}
std::optional<double> lower(std::optional<double> a, std::optional<double> b) {
    if (!a)
        return b;
    if (!b)
        return a;
    return std::min(*a, *b);
}
} // namespace

std::vector<AmbientDailyAggregate> aggregateAmbientDaily(const std::vector<WeatherSample>& samples) {
    AmbientDailyAggregator days;
    for (const WeatherSample& s : samples)
        if (s.source != WeatherSource::openMeteo)
            days.add(s.sampledAt.toLocalTime().date(), s.tempF, s.precipTodayIn);
    return days.take();
}

std::vector<AmbientDailyAggregate>
readAmbientDaily(GardenDatabase& db, const std::optional<QString>& propertyId, const QDateTime& since) {
    AmbientDailyAggregator days;
    StoredEnums<WeatherSource> sources;
    WeatherSampleRepository(db).forEachReadingRow(propertyId, since, [&](const RawRow& row) {
        // Each value read as readingsForProperty() reads it, in the same order.
        const RawValue sampledAt = row.stored(0);
        const bool inSeconds = sampledAt.type() == RawValue::integer;
        const qint64 at = inSeconds ? sampledAt.asInteger() : 0;
        const QDateTime stamp = inSeconds ? QDateTime() : DateTime::fromSql(sampledAt.value(), "sampled_at");
        const auto stored = sources(row, 1, "source");
        const WeatherSource source =
            stored ? *stored : EnumOf<WeatherSource>::fromSql(row.value(1), "source");
        const auto tempF = row.realOrNull(2, "temp_f");
        const auto precip = row.realOrNull(3, "precip_today_in");
        if (source == WeatherSource::openMeteo)
            return;
        if (inSeconds)
            days.addAt(at, tempF, precip);
        else
            days.add(stamp.toLocalTime().date(), tempF, precip);
    });
    return days.take();
}

void AmbientDailyAggregator::add(const QDate& localDay, std::optional<double> tempF,
                                 std::optional<double> precipTodayIn) {
    auto it = m_slotOf.constFind(localDay);
    if (it == m_slotOf.constEnd()) {
        it = m_slotOf.insert(localDay, m_days.size());
        m_days.push_back({QDateTime(localDay, QTime(0, 0)), std::nullopt, std::nullopt, std::nullopt});
    }
    AmbientDailyAggregate& day = m_days[*it];
    day.dailyRainIn = higher(day.dailyRainIn, precipTodayIn);
    day.highF = higher(day.highF, tempF);
    day.lowF = lower(day.lowF, tempF);
}

void AmbientDailyAggregator::addAt(qint64 secsSinceEpoch, std::optional<double> tempF,
                                   std::optional<double> precipTodayIn) {
    add(localDayOf(secsSinceEpoch), tempF, precipTodayIn);
}

QDate AmbientDailyAggregator::localDayOf(qint64 secsSinceEpoch) {
    if (m_day.isValid() && secsSinceEpoch >= m_dayStart && secsSinceEpoch < m_dayEnd)
        return m_day;
    const QDate day = QDateTime::fromMSecsSinceEpoch(secsSinceEpoch * 1000, Qt::LocalTime).date();
    // Kept only for a day of 24 hours at one offset from UTC, whose instants all fall on it; a
    // day the clocks change is worked out sample by sample.
    const QDateTime first = day.startOfDay(Qt::LocalTime);
    const QDateTime last = day.endOfDay(Qt::LocalTime);
    if (first.date() == day && last.date() == day && first.offsetFromUtc() == last.offsetFromUtc() &&
        last.toSecsSinceEpoch() - first.toSecsSinceEpoch() == 86'399) {
        m_day = day;
        m_dayStart = first.toSecsSinceEpoch();
        m_dayEnd = m_dayStart + 86'400;
    }
    return day;
}

} // namespace vd
