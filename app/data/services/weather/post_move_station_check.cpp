#include "data/services/weather/post_move_station_check.h"

#include "data/db/garden_database.h"
#include "data/helpers/property_time_zone.h"
#include "data/repositories/reminder_identity.h"
#include "data/repositories/user_profile_repository.h"
#include "data/repositories/weather_provider_repository.h"
#include "data/repositories/weather_sample_repository.h"
#include "data/services/notifications/notification_service.h"
#include "data/services/weather/public/station_provider.h"
#include "data/tables/kv_cache_table.h"
#include "data/tables/properties_table.h"
#include "data/tables/reminders_table.h"
#include "data/tables/weather_samples_table.h"
#include "platform/clock.h"

#include <cmath>
#include <mutex>

namespace vd {

namespace {

// Overlapping cycles in one process take turns, so a question is never asked twice.
std::recursive_mutex g_checkMutex;

const QString kCheckTitle = QStringLiteral("Check your weather station");
const QString kCheckBody = QStringLiteral("Your station's readings have been far from the local forecast "
                                          "since your move. Did it come with you, or stay "
                                          "at the old place? Update it in Settings.");
const QString kSetUpTitle = QStringLiteral("Set up your weather station");
const QString kSetUpBody = QStringLiteral("No readings have come from your station since your move. If it's "
                                          "at the new place, check its connection; if "
                                          "not, you can remove it in Settings.");
const QString kMovedTitle = QStringLiteral("Did your weather station move with you?");
const QString kMovedBody =
    QStringLiteral("Your weather still comes from the station set up at your old location. If it came with "
                   "you, you're all set. If "
                   "it stayed behind, remove it in Settings so your forecast matches where you are now.");

} // namespace

PostMoveStationCheck::PostMoveStationCheck(GardenDatabase& db)
    : PostMoveStationCheck(db, OpenMeteoEtService(), ApiKeyStorage(), NotificationService::instance()) {}

PostMoveStationCheck::PostMoveStationCheck(GardenDatabase& db, OpenMeteoEtService et, ApiKeyStorage keys,
                                           NotificationService& notifications)
    : m_db(db)
    , m_et(std::move(et))
    , m_keys(std::move(keys))
    , m_notifications(notifications) {}

QString PostMoveStationCheck::driftCheckedKey(const QString& propertyId) {
    return QStringLiteral("location.driftChecked.") + propertyId;
}
QString PostMoveStationCheck::movePromptedKey(const QString& propertyId) {
    return QStringLiteral("location.movePrompted.") + propertyId;
}
QString PostMoveStationCheck::reminderKey(const QString& propertyId) {
    return QStringLiteral("[post-move-station-") + propertyId + QLatin1Char(']');
}

void PostMoveStationCheck::maybeRun() {
    const std::lock_guard lock(g_checkMutex);
    const auto property = UserProfileRepository(m_db).resolveActiveProperty();
    if (!property || !property->movedInAt || !property->latitude || !property->longitude)
        return;
    const QDateTime now = Clock::now();
    const qint64 seconds = property->movedInAt->secsTo(now);
    if (seconds < 0)
        return;
    const qint64 days = seconds / 86'400;
    if (days < kFirstDay || days > kLastDay)
        return;
    const QString markKey = driftCheckedKey(property->id);
    if (isMarked(markKey))
        return;
    const auto provider = WeatherProviderRepository(m_db).active();
    if (!provider || !_hasKeysFor(*provider)) {
        _mark(markKey);
        return;
    }

    const std::map<QDate, double> station = stationHighs(property->id, now);
    std::map<QDate, double> forecast;
    for (const EtPrecipDay& day :
         m_et.dailySeries(*property->latitude, *property->longitude, kCompareDays, 0))
        if (day.maxTempF)
            forecast[day.date.date()] = *day.maxTempF;
    if (forecast.empty())
        return; // the service did not answer: try again on the next run

    const StationDriftResult result = compare(station, forecast);
    if (result.diverged())
        _markAndRaise(markKey, property->id, kCheckTitle, kCheckBody);
    else if (result.overlapDays < 3)
        _markAndRaise(markKey, property->id, kSetUpTitle, kSetUpBody);
    else
        _mark(markKey);
}

void PostMoveStationCheck::promptOnMove(const QString& propertyId) {
    const std::lock_guard lock(g_checkMutex);
    const auto provider = WeatherProviderRepository(m_db).active();
    if (!provider || !_hasKeysFor(*provider))
        return;
    const QString markKey = movePromptedKey(propertyId);
    if (isMarked(markKey))
        return;
    _markAndRaise(markKey, propertyId, kMovedTitle, kMovedBody);
}

std::map<QDate, double> PostMoveStationCheck::stationHighs(const QString& propertyId, const QDateTime& now) {
    std::map<QDate, double> highs;
    for (const WeatherSample& sample :
         WeatherSampleRepository(m_db).forProperty(propertyId, now.addSecs(-kCompareDays * 86'400))) {
        if (sample.source == WeatherSource::openMeteo || !sample.tempF)
            continue;
        const QDate date = asPropertyTime(sample.sampledAt).date();
        const auto it = highs.find(date);
        if (it == highs.end())
            highs.emplace(date, *sample.tempF);
        else
            it->second = std::max(it->second, *sample.tempF);
    }
    return highs;
}

StationDriftResult PostMoveStationCheck::compare(const std::map<QDate, double>& station,
                                                 const std::map<QDate, double>& forecast) {
    std::vector<double> s;
    std::vector<double> f;
    for (const auto& [date, high] : station) // a map: dates come in order
        if (const auto it = forecast.find(date); it != forecast.end()) {
            s.push_back(high);
            f.push_back(it->second);
        }
    const int n = static_cast<int>(s.size());
    if (n < 3)
        return StationDriftResult{.overlapDays = n};
    double diff = 0;
    for (int i = 0; i < n; ++i)
        diff += std::abs(s[i] - f[i]);
    return StationDriftResult{.overlapDays = n, .meanAbsDiffF = diff / n, .correlation = _pearson(s, f)};
}

double PostMoveStationCheck::_pearson(const std::vector<double>& x, const std::vector<double>& y) {
    const std::size_t n = std::min(x.size(), y.size());
    if (n == 0)
        return 1.0;
    double meanX = 0;
    double meanY = 0;
    for (std::size_t i = 0; i < n; ++i) {
        meanX += x[i];
        meanY += y[i];
    }
    meanX /= static_cast<double>(n);
    meanY /= static_cast<double>(n);
    double sxy = 0;
    double sxx = 0;
    double syy = 0;
    for (std::size_t i = 0; i < n; ++i) {
        sxy += (x[i] - meanX) * (y[i] - meanY);
        sxx += (x[i] - meanX) * (x[i] - meanX);
        syy += (y[i] - meanY) * (y[i] - meanY);
    }
    const double d = std::sqrt(sxx * syy);
    return d == 0 ? 1.0 : sxy / d;
}

bool PostMoveStationCheck::_hasKeysFor(const QString& provider) {
    if (!StationProvider::find(provider))
        return false;
    return StationProvider::hasKeys(provider, m_keys.presence());
}

bool PostMoveStationCheck::isMarked(const QString& key) {
    return m_db.kvCache().selectOne(QStringLiteral("\"key\" = ?"), {key}).has_value();
}

void PostMoveStationCheck::_mark(const QString& key) {
    m_db.kvCache().insertOnConflictUpdate(
        KvCacheCompanion{.key = key, .value = QStringLiteral("1"), .updatedAt = Clock::now()});
}

void PostMoveStationCheck::_markAndRaise(const QString& markKey, const QString& propertyId,
                                         const QString& title, const QString& body) {
    m_db.transaction([&] {
        _mark(markKey);
        const QString key = reminderKey(propertyId);
        m_db.reminders().insert(RemindersCompanion{.id = ReminderIdentity::newId(m_db, key, title),
                                                   .targetType = EntityType::property,
                                                   .targetId = propertyId,
                                                   .propertyId = propertyId,
                                                   .title = title,
                                                   .body = body,
                                                   .scheduledFor = Clock::now(),
                                                   .notes = key});
    });
    try {
        m_notifications.showNow(title, body);
    } catch (...) {
        // The reminder is stored; the Tasks screen shows it even when the desktop did not.
    }
}

} // namespace vd
