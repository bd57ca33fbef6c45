/*
 * Compares dates only, so 23:50 today to 00:10 tomorrow counts as one day.
 */
#include "data/services/dashboard/public/fertigation_refill.h"

#include "data/helpers/property_time_zone.h"

namespace vd {

qint64 FertigationRefill::daysFromToday(const QDateTime& at) {
    return propertyNow().date().daysTo(asPropertyTime(at).date());
}

} // namespace vd
