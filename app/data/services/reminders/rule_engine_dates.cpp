// The date texts, day and week keys and times of day the evaluators share.
#include "data/services/reminders/rule_engine.h"

#include "data/helpers/property_time_zone.h"

namespace vd {

namespace {
int wholeNumberOr(const QString& part, int fallback) {
    bool ok = false;
    const int value = part.toInt(&ok);
    return ok ? value : fallback;
}
} // namespace

QDateTime RuleEngine::_setTimeOnDate(const QDate& date, const QString& time) {
    const QStringList parts = time.split(u':');
    const int hour = wholeNumberOr(parts.value(0), 8);
    const int minute = parts.size() > 1 ? wholeNumberOr(parts.value(1), 0) : 0;
    // Out-of-range fields roll over as calendar arithmetic does: hour 25 is 01:00 the next day.
    const qint64 minutes = qint64(hour) * 60 + minute;
    const qint64 days = minutes >= 0 ? minutes / 1440 : -((-minutes + 1439) / 1440);
    const qint64 rest = minutes - days * 1440;
    return propertyDateTime(date.addDays(days), QTime(int(rest / 60), int(rest % 60)));
}

QDateTime RuleEngine::_atTimeToday(const QString& time) {
    return _setTimeOnDate(propertyNow().date(), time);
}

QString RuleEngine::_formatDate(const QDate& date) {
    return QStringLiteral("%1-%2-%3")
        .arg(date.year())
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.day(), 2, 10, QLatin1Char('0'));
}

QString RuleEngine::_todayKey() {
    return _formatDate(propertyNow().date());
}

QString RuleEngine::_isoWeekKey(const QDateTime& now) {
    // Calendar days rather than elapsed hours, so a daylight-saving change never moves a week's
    // first hour into the week before.
    const QDate today = now.date();
    const qint64 days = QDate(today.year(), 1, 1).daysTo(today);
    return QStringLiteral("%1-W%2").arg(today.year()).arg((days + 6) / 7);
}

QString RuleEngine::_isoWeekKey() {
    return _isoWeekKey(propertyNow());
}

int RuleEngine::_doyOf(const QDate& date) {
    return int(QDate(date.year(), 1, 1).daysTo(date)) + 1;
}

} // namespace vd
