#include "data/services/weather/climate_normals_service.h"

#include "data/helpers/decimal_text.h"
#include "data/helpers/property_time_zone.h"
#include "data/services/climate/frost_date_service.h"
#include "data/services/weather/weather_json.h"
#include "data/services/weather/weather_units.h"
#include "platform/clock.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QMutex>

namespace vd {

namespace {

struct Entry {
    std::map<int, double> weeklyEt;
    QDateTime fetchedAt;
};

struct Cache {
    QMutex mutex;
    std::map<QString, Entry> entries;
};

Cache& cache() {
    static Cache c;
    return c;
}

std::optional<Entry> cached(const QString& key) {
    Cache& c = cache();
    QMutexLocker lock(&c.mutex);
    const auto it = c.entries.find(key);
    if (it == c.entries.end())
        return std::nullopt;
    return it->second;
}

} // namespace

ClimateNormalsService::ClimateNormalsService()
    : ClimateNormalsService(FrostDateService::defaultArchiveClient()) {}

ClimateNormalsService::ClimateNormalsService(HttpClient client, Now now)
    : m_client(std::move(client))
    , m_now(now ? std::move(now) : Now(&Clock::now)) {}

void ClimateNormalsService::clearCache() {
    Cache& c = cache();
    QMutexLocker lock(&c.mutex);
    c.entries.clear();
}

std::optional<std::map<int, double>> ClimateNormalsService::weeklyEtByMonth(double latitude,
                                                                            double longitude) const {
    const QString key = FrostDateService::coordinateKey(latitude, longitude);
    const QDateTime now = m_now();
    const auto entry = cached(key);
    if (entry && entry->fetchedAt.secsTo(now) / 86'400 < kFreshDays)
        return entry->weeklyEt;
    std::optional<std::map<int, double>> fresh;
    try {
        fresh = fetch(latitude, longitude, now);
    } catch (...) {
        fresh.reset();
    }
    if (!fresh)
        return entry ? std::optional<std::map<int, double>>(entry->weeklyEt) : std::nullopt;
    Cache& c = cache();
    QMutexLocker lock(&c.mutex);
    c.entries[key] = Entry{*fresh, now};
    return fresh;
}

std::optional<std::map<int, double>> ClimateNormalsService::fetch(double latitude, double longitude,
                                                                  const QDateTime& now) const {
    const int year = asPropertyTime(now).date().year();
    const HttpResponse response =
        m_client.get(QStringLiteral("/archive"),
                     {{QStringLiteral("latitude"), DecimalText::shortest(latitude)},
                      {QStringLiteral("longitude"), DecimalText::shortest(longitude)},
                      {QStringLiteral("start_date"), QString::number(year - 5) + QStringLiteral("-01-01")},
                      {QStringLiteral("end_date"), QString::number(year - 1) + QStringLiteral("-12-31")},
                      {QStringLiteral("daily"), QStringLiteral("et0_fao_evapotranspiration")},
                      {QStringLiteral("timezone"), QStringLiteral("auto")}});
    if (response.status != 200 || response.body.isEmpty())
        return std::nullopt;
    const QJsonDocument doc = decodeBody(response);
    if (!doc.isObject() || !doc.object().value(QLatin1String("daily")).isObject())
        return std::nullopt;
    const QJsonObject daily = doc.object().value(QLatin1String("daily")).toObject();
    const QJsonValue times = daily.value(QLatin1String("time"));
    const QJsonValue values = daily.value(QLatin1String("et0_fao_evapotranspiration"));
    if (!times.isArray() || !values.isArray())
        return std::nullopt;
    const QJsonArray timeList = times.toArray();
    const QJsonArray valueList = values.toArray();
    std::map<int, std::pair<double, int>> sums; // month → (mm, days)
    for (qsizetype i = 0; i < timeList.size(); ++i) {
        const QDate date = QDate::fromString(timeList.at(i).toString().left(10), Qt::ISODate);
        const auto value =
            i < valueList.size() ? numberOrNull(valueList.at(i), "et0_fao_evapotranspiration") : std::nullopt;
        if (!date.isValid() || !value)
            continue;
        auto& [sum, count] = sums[date.month()];
        sum += *value;
        ++count;
    }
    if (sums.empty())
        return std::nullopt;
    std::map<int, double> weekly;
    for (const auto& [month, total] : sums)
        weekly[month] = total.first / total.second * 7 * WeatherUnits::kInchesPerMillimetre;
    return weekly;
}

} // namespace vd
