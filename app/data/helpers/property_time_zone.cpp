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

QDateTime noonOf(const QDate& date) {
    return propertyDateTime(date, QTime(12, 0));
}

QDateTime firstInstantAfterGap(const QDate& date, const QTime& time, const QTimeZone& zone) {
    // Wall-clock readings compared as if they were UTC times.
    const QDateTime wall(date, time, Qt::UTC);
    const QDateTime until = wall.addSecs(2 * 86400);
    for (auto change = zone.nextTransition(wall.addSecs(-2 * 86400));
         change.atUtc.isValid() && change.atUtc < until; change = zone.nextTransition(change.atUtc)) {
        const QDateTime gapStart = change.atUtc.addSecs(zone.offsetFromUtc(change.atUtc.addSecs(-1)));
        const QDateTime gapEnd = change.atUtc.addSecs(change.offsetFromUtc);
        if (wall >= gapStart && wall < gapEnd)
            return change.atUtc.toTimeZone(zone);
    }
    return {};
}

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
    QDateTime at = zone ? QDateTime(date, time, *zone) : QDateTime(date, time);
    if (at.isValid() || !date.isValid() || !time.isValid())
        return at;
    // A wall-clock time that a clock change skips (midnight in Santiago or Cairo, 02:30 in Berlin)
    // is the first instant after it: the change itself.
    const QTimeZone where = zone ? *zone : QTimeZone::systemTimeZone();
    at = firstInstantAfterGap(date, time, where);
    return zone || !at.isValid() ? at : at.toLocalTime();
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
