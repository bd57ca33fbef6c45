#include "data/services/climate/frost_date_stamp.h"

namespace vd {

QDateTime FrostDateStamp::toStored(const QDate& date) {
    return QDateTime(date, QTime(0, 0), Qt::UTC);
}

QDate FrostDateStamp::dateOf(const QDateTime& stored) {
    if (!stored.isValid())
        return {};
    return stored.toUTC().addSecs(12 * 3600).date();
}

} // namespace vd
