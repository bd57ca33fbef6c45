#include "shared/property_time_zone.h"

#include "platform/clock.h"

#include <QReadWriteLock>

namespace vd {

namespace {

QReadWriteLock& zoneLock() {
    static QReadWriteLock lock;
    return lock;
}
std::optional<QTimeZone>& currentZone() {
    static std::optional<QTimeZone> zone;
    return zone;
}

QDateTime noonOf(const QDate& date) { return propertyDateTime(date, QTime(12, 0)); }

} // namespace

void PropertyTimeZone::set(const std::optional<QString>& zoneName) {
    std::optional<QTimeZone> resolved;
    if (zoneName && !zoneName->trimmed().isEmpty()) {
        const QByteArray id = zoneName->trimmed().toUtf8();
        if (QTimeZone::isTimeZoneIdAvailable(id)) {
            QTimeZone zone(id);
            if (zone.isValid())
                resolved = zone;
        }
    }
    QWriteLocker lock(&zoneLock());
    currentZone() = resolved;
}

std::optional<QTimeZone> PropertyTimeZone::zone() {
    QReadLocker lock(&zoneLock());
    return currentZone();
}

QDateTime propertyNow() {
    const QDateTime now = Clock::now();
    return PropertyTimeZone::zone() ? asPropertyTime(now) : now.toLocalTime();
}

QDateTime dateOnly(const QDateTime& time) {
    return noonOf(time.date());
}

QDateTime dateOnly(const QDate& date) {
    return noonOf(date);
}

QDateTime propertyDateTime(const QDate& date, const QTime& time) {
    const auto zone = PropertyTimeZone::zone();
    return zone ? QDateTime(date, time, *zone) : QDateTime(date, time);
}

QDateTime asPropertyTime(const QDateTime& time) {
    const auto zone = PropertyTimeZone::zone();
    if (!zone || !time.isValid())
        return time;
    return QDateTime::fromMSecsSinceEpoch(time.toMSecsSinceEpoch(), *zone);
}

bool isFutureDate(const QDateTime& date) {
    return dateOnly(date) > dateOnly(Clock::now().toLocalTime());
}

} // namespace vd
