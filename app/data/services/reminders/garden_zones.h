#pragma once

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QTimeZone>
#include <optional>
#include <vector>

namespace vd {

class GardenDatabase;

// One zone's dates and times, its offsets from UTC kept as the spans between its transitions as
// they are met: a run that converts thousands of instants asks the zone database once a span, not
// once an instant. Instants it gives are in UTC; near a change of offset it leaves the work to
// QDateTime, so every answer is QDateTime's.
class ZoneClock {
public:
    explicit ZoneClock(QTimeZone zone)
        : m_zone(std::move(zone)) {}

    const QTimeZone& zone() const { return m_zone; }
    // The zone's date at an instant (seconds since the epoch).
    QDate dateAt(qint64 secs) const;
    // The first instant of the day in the zone, as QDate::startOfDay gives it.
    QDateTime startOf(const QDate& day) const;
    // The same time of day in the zone `days` later, as QDateTime::addDays in the zone gives it.
    QDateTime addDays(qint64 secs, int days) const;

private:
    struct Span {
        qint64 from; // the first second with this offset
        qint64 to;   // the first second after
        int offset;
    };
    Span spanAt(qint64 secs) const;
    // The one instant whose local time is `local` (seconds since the epoch as read on the zone's
    // clock), when no change of offset lies within a day of it.
    std::optional<qint64> clearInstant(qint64 local) const;

    QTimeZone m_zone;
    mutable std::vector<Span> m_spans;
    mutable std::size_t m_last = 0;
};

// The time zone each place keeps its calendar in, read once per run: a reminder's dates are the
// garden's dates, not the computer's. A place without a known zone takes the active place's zone,
// and without that the computer's.
class GardenZones {
public:
    explicit GardenZones(GardenDatabase& database);

    QTimeZone of(const std::optional<QString>& propertyId) const { return clock(propertyId).zone(); }
    const ZoneClock& clock(const std::optional<QString>& propertyId) const;
    QDate dateIn(const QDateTime& instant, const std::optional<QString>& propertyId) const {
        return instant.toTimeZone(of(propertyId)).date();
    }
    // The first instant of the day in the place's zone.
    QDateTime startOf(const QDate& day, const std::optional<QString>& propertyId) const {
        return day.startOfDay(of(propertyId));
    }

private:
    std::vector<ZoneClock> m_clocks; // the fallback's first
    QHash<QString, std::size_t> m_places;
};

} // namespace vd
