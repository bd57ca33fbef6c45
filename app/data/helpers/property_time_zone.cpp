#include "data/helpers/property_time_zone.h"

#include "platform/clock.h"

#include <QReadWriteLock>
#include <QRegularExpression>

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

// IANA names are words joined by "/" ("America/Argentina/Buenos_Aires", "Etc/GMT+5"); nothing
// else reaches the zone files on disk.
bool looksLikeZoneId(const QByteArray& id) {
    static const QRegularExpression re(QStringLiteral("^[A-Za-z0-9_+-]+(/[A-Za-z0-9_+-]+)*$"));
    return id.size() <= 128 && re.match(QString::fromLatin1(id)).hasMatch();
}

QDateTime noonOf(const QDate& date) { return propertyDateTime(date, QTime(12, 0)); }

} // namespace

void PropertyTimeZone::set(const std::optional<QString>& zoneName) {
    std::optional<QTimeZone> resolved;
    if (zoneName && !zoneName->trimmed().isEmpty()) {
        const QByteArray id = zoneName->trimmed().toUtf8();
        // Every name the system's tz database resolves counts, links and legacy names included
        // ("Etc/UTC", "Asia/Calcutta", "US/Eastern"); isTimeZoneIdAvailable() knows only zone.tab.
        if (looksLikeZoneId(id)) {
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
