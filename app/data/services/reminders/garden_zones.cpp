/*
 * Turns instants into local dates and back in each place's time zone, reusing offsets already
 * looked up. Conversions go through spanAt, which finds or caches the stretch of constant offset
 * around an instant; clearInstant builds on it and gives none near a change, where startOf and
 * addDays turn to Qt. GardenZones makes the clocks once and picks one by property id. Const calls
 * write to the cache, so a clock is for one thread at a time.
 */
#include "data/services/reminders/garden_zones.h"

#include "data/db/garden_database.h"
#include "data/helpers/property_time_zone.h"
#include "data/tables/properties_table.h"

#include <limits>

namespace vd {

namespace {

constexpr qint64 kDaySeconds = 86'400;
constexpr qint64 kEpochJulianDay = 2'440'588; // 1 January 1970

// Rounds down, where plain division would round toward zero: -1 gives day -1, not 0, and -86400
// gives -1 as well.
qint64 floorDays(qint64 secs) {
    return secs >= 0 ? secs / kDaySeconds : -((-secs + kDaySeconds - 1) / kDaySeconds);
}

} // namespace

ZoneClock::Span ZoneClock::spanAt(qint64 secs) const {
    if (m_last < m_spans.size() && m_spans[m_last].from <= secs && secs < m_spans[m_last].to)
        return m_spans[m_last];
    for (std::size_t i = 0; i < m_spans.size(); ++i)
        if (m_spans[i].from <= secs && secs < m_spans[i].to) {
            m_last = i;
            return m_spans[i];
        }
    const QDateTime at = QDateTime::fromSecsSinceEpoch(secs, Qt::UTC);
    Span span{std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max(),
              m_zone.offsetFromUtc(at)};
    // previousTransition looks strictly before its argument, so a second is added to catch a
    // change at this very instant. A side with no change stays unbounded.
    if (m_zone.hasTransitions()) {
        // The latest change at or before the instant, the first after it.
        if (const auto previous = m_zone.previousTransition(at.addSecs(1)); previous.atUtc.isValid())
            span.from = previous.atUtc.toSecsSinceEpoch();
        if (const auto next = m_zone.nextTransition(at); next.atUtc.isValid())
            span.to = next.atUtc.toSecsSinceEpoch();
    }
    // Kept only when the zone agrees at both ends; otherwise good for this instant alone.
    const bool consistent =
        span.from <= secs && secs < span.to &&
        (span.from == std::numeric_limits<qint64>::min() ||
         m_zone.offsetFromUtc(QDateTime::fromSecsSinceEpoch(span.from, Qt::UTC)) == span.offset) &&
        (span.to == std::numeric_limits<qint64>::max() ||
         m_zone.offsetFromUtc(QDateTime::fromSecsSinceEpoch(span.to - 1, Qt::UTC)) == span.offset);
    if (!consistent)
        return Span{secs, secs + 1, span.offset};
    m_last = m_spans.size();
    m_spans.push_back(span);
    return span;
}

QDate ZoneClock::dateAt(qint64 secs) const {
    // At offset 7200, second 82800 reads as 90000 locally, which is day 1: 2 January 1970.
    return QDate::fromJulianDay(floorDays(secs + spanAt(secs).offset) + kEpochJulianDay);
}

std::optional<qint64> ZoneClock::clearInstant(qint64 local) const {
    // Offsets differ by less than a day: an instant a day clear of both ends of its span is the
    // only one that shows its local time.
    const qint64 instant = local - spanAt(local - spanAt(local).offset).offset;
    const Span span = spanAt(instant);
    // A local time that a change skips does not read back as itself.
    if (instant + span.offset != local)
        return std::nullopt;
    if (span.from != std::numeric_limits<qint64>::min() && instant - span.from <= kDaySeconds)
        return std::nullopt;
    if (span.to != std::numeric_limits<qint64>::max() && span.to - instant <= kDaySeconds)
        return std::nullopt;
    return instant;
}

QDateTime ZoneClock::startOf(const QDate& day) const {
    if (const auto instant = clearInstant((day.toJulianDay() - kEpochJulianDay) * kDaySeconds))
        return QDateTime::fromSecsSinceEpoch(*instant, Qt::UTC);
    return day.startOfDay(m_zone);
}

QDateTime ZoneClock::addDays(qint64 secs, int days) const {
    // Days are added to local time, so the time of day holds: going from offset 3600 to 7200, 14
    // days come to 1206000 seconds, not 1209600.
    const qint64 local = secs + spanAt(secs).offset + qint64(days) * kDaySeconds;
    if (const auto instant = clearInstant(local))
        return QDateTime::fromSecsSinceEpoch(*instant, Qt::UTC);
    return QDateTime::fromSecsSinceEpoch(secs, m_zone).addDays(days);
}

GardenZones::GardenZones(GardenDatabase& database) {
    // clock falls back to the front, so this one must go in first.
    m_clocks.emplace_back(PropertyTimeZone::zone().value_or(QTimeZone::systemTimeZone()));
    for (const auto& property :
         database.properties().select(QStringLiteral("\"time_zone_name\" IS NOT NULL"))) {
        const QTimeZone zone(property.timeZoneName->toUtf8());
        // An unknown zone name gets no entry, so its place uses the fallback clock.
        if (zone.isValid()) {
            m_places.insert(property.id, m_clocks.size());
            m_clocks.emplace_back(zone);
        }
    }
}

const ZoneClock& GardenZones::clock(const std::optional<QString>& propertyId) const {
    if (propertyId)
        if (const auto found = m_places.constFind(*propertyId); found != m_places.constEnd())
            return m_clocks[*found];
    return m_clocks.front();
}

} // namespace vd
