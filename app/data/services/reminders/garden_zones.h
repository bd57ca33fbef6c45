#pragma once

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QTimeZone>
#include <optional>

namespace vd {

class GardenDatabase;

// The time zone each place keeps its calendar in, read once per run: a reminder's dates are the
// garden's dates, not the computer's. A place without a known zone takes the active place's zone,
// and without that the computer's.
class GardenZones {
public:
    explicit GardenZones(GardenDatabase& database);

    QTimeZone of(const std::optional<QString>& propertyId) const;
    QDate dateIn(const QDateTime& instant, const std::optional<QString>& propertyId) const {
        return instant.toTimeZone(of(propertyId)).date();
    }
    // The first instant of the day in the place's zone.
    QDateTime startOf(const QDate& day, const std::optional<QString>& propertyId) const {
        return day.startOfDay(of(propertyId));
    }

private:
    QHash<QString, QTimeZone> m_zones;
    QTimeZone m_fallback;
};

} // namespace vd
