#include "data/services/animals/public/egg_days.h"

#include "data/helpers/property_time_zone.h"

namespace vd {

QDate EggDays::dayOf(const QDateTime& stored) {
    return asPropertyTime(stored).date();
}

QDateTime EggDays::startOf(const QDate& day) {
    return propertyDateTime(day, QTime(0, 0));
}

QDate EggDays::today() {
    return propertyNow().date();
}

} // namespace vd
