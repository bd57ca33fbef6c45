#pragma once

#include "data/helpers/cache_store.h"
#include "data/services/apiary/weather/foraging_days.h"
#include "platform/http_client.h"

#include <QDate>
#include <QDateTime>
#include <QJsonObject>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

namespace vd {

// Monthly flyable-day and precipitation normals of a point.
struct ClimateNormals {
    std::map<int, int> flyable{};   // month to days
    std::map<int, double> precip{}; // month to inches
    int years = 0;                  // calendar years with at least 350 days of data
    nlohmann::ordered_json toJson() const;
    static std::optional<ClimateNormals> tryFromJson(const nlohmann::ordered_json& json);
    friend bool operator==(const ClimateNormals&, const ClimateNormals&) = default;
};

// Recent rain (inches) and the top 28 cm soil moisture (volume fraction) of a point.
struct MoistureSnapshot {
    std::optional<double> rain14{};
    std::optional<double> rain30{};
    std::optional<double> forecastRain7{};
    std::optional<double> soilMoisture{};
    nlohmann::ordered_json toJson() const;
    static std::optional<MoistureSnapshot> tryFromJson(const nlohmann::ordered_json& json);
    friend bool operator==(const MoistureSnapshot&, const MoistureSnapshot&) = default;
};

// The weather of one day at a point, with the pressure change of the three hours up to one hour.
struct DayWeather {
    std::optional<double> tempF{};
    std::optional<double> windMph{};
    std::optional<double> pTrend{}; // hPa, negative falling
    bool overcast = false;
    nlohmann::ordered_json toJson() const;
    static std::optional<DayWeather> tryFromJson(const nlohmann::ordered_json& json);
    friend bool operator==(const DayWeather&, const DayWeather&) = default;
};

// Where the service keeps its figures: the key-value cache, read and written per key.
struct ClimateCache {
    std::function<std::optional<CacheEntry>(const QString&)> read;
    std::function<void(const QString&, const nlohmann::ordered_json&)> write;
    // Straight over a database on this thread.
    static ClimateCache over(GardenDatabase& db);
};

// The apiary's climate figures of a point from the Open-Meteo archive and forecast, each cached
// under a key of the coordinates rounded to 0.01°, used without a request while young, and served
// at any age when a request fails. Blocking: run it off the UI thread. Never throws for a failed
// request or a reply of the wrong shape; the figure is then the cached one or none.
class ApiaryClimateService {
public:
    static constexpr qint64 kMaxArchiveBytes = 3 * 1024 * 1024;
    static constexpr qint64 kMaxForecastBytes = 1024 * 1024;

    ApiaryClimateService(ClimateCache cache, HttpClient archive, HttpClient forecast);
    explicit ApiaryClimateService(ClimateCache cache);

    static HttpClient defaultArchiveClient();
    static HttpClient defaultForecastClient();

    std::optional<ClimateNormals> normals(double latitude, double longitude) const;
    // The kept normals of the point, however old; never asks the server.
    std::optional<ClimateNormals> keptNormals(double latitude, double longitude) const;
    std::optional<MoistureSnapshot> moisture(double latitude, double longitude) const;
    // 1 January of the as-of year to the as-of date (today by default).
    std::optional<std::vector<ForagingDay>> seasonToDate(double latitude, double longitude,
                                                         std::optional<QDate> asOf = std::nullopt) const;
    // Inches from `start`'s date to `end`'s date, both included.
    std::optional<double> precipInWindow(const QDateTime& start, const QDateTime& end, double latitude,
                                         double longitude) const;
    // The day of `time` on the property's calendar, the pressure trend at its hour.
    std::optional<DayWeather> dayWeather(const QDateTime& time, double latitude, double longitude) const;
    // Year to flyable days for the last fifteen complete years; the cached map after a failure.
    std::vector<std::pair<int, int>> yearlyFlyableDays(double latitude, double longitude) const;

    // Pure readers of the replies.
    static ClimateNormals normalsFromDays(const std::vector<ForagingDay>& days);
    static std::optional<MoistureSnapshot> parseMoisture(const std::optional<QJsonObject>& archive,
                                                         const std::optional<QJsonObject>& forecast);
    // `hourKey` is "YYYY-MM-DDTHH:00"; no hour of that text gives no trend.
    static std::optional<DayWeather> parseDayWeather(const QJsonObject& reply, const QDate& date,
                                                     const QString& hourKey);

private:
    // A reply object; none for a status other than 200 or a JSON value that is not an object.
    // Throws for a transport failure or a body that is not JSON.
    std::optional<QJsonObject> fetch(const HttpClient& client, const QString& path, double latitude,
                                     double longitude, const HttpQuery& parameters) const;
    std::optional<QJsonObject> fetchFifteenYears(double latitude, double longitude) const;
    std::optional<CacheEntry> readCache(const QString& key) const;

    ClimateCache m_cache;
    HttpClient m_archive;
    HttpClient m_forecast;
};

} // namespace vd
