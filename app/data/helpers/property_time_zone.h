#pragma once

#include <QDateTime>
#include <QString>
#include <QTimeZone>
#include <optional>

namespace vd {

// The time zone of the active property, process-wide. A property can lie in another zone than
// the computer; without a known zone every operation below uses the device's local time.
class PropertyTimeZone {
public:
    // Sets the zone from an IANA name ("Europe/Paris"). Nothing, an empty name or a name the
    // time-zone database does not know clears it. Never fails. Call it whenever the active
    // property changes, so the new property's dates apply at once.
    static void set(const std::optional<QString>& zoneName);
    static void clear() { set(std::nullopt); }

    static std::optional<QTimeZone> zone();
};

// Now, in the property zone (or local time without one). Reads the application clock.
QDateTime propertyNow();

// The calendar date of `time`, read from its own fields (a zoned time gives the zone's date, a
// local time the device's), as 12:00 of that date in the property zone (or local noon).
QDateTime dateOnly(const QDateTime& time);
QDateTime dateOnly(const QDate& date);

// A wall-clock time on a date of the property's calendar (local time without a property zone); a
// time a clock change skips is the first instant after it.
QDateTime propertyDateTime(const QDate& date, const QTime& time);

// The same instant in the property zone; unchanged without one.
QDateTime asPropertyTime(const QDateTime& time);

// Whether the date lies after the device's own calendar date of today.
bool isFutureDate(const QDateTime& date);

} // namespace vd
