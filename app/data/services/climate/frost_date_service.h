#pragma once

#include "data/services/climate/public/frost_dates.h"
#include "data/services/climate/public/season_window.h"
#include "platform/http_client.h"

#include <QDate>
#include <QString>
#include <optional>

namespace vd {

// Climate facts of a point from ten past years of the Open-Meteo archive: frost dates, the mean
// annual extreme minimum and its hardiness zone, the season window, climate statistics, and the
// point's time-zone name from the forecast service.
//
// Blocking (run it off the UI thread) and never failing: a network, status, body or shape problem
// gives none. Answers are kept in process-wide caches shared by every instance (coordinates
// rounded to 0.01°; frost dates for 60 days, the rest for the life of the process), guarded by
// one lock, so instances are cheap and any thread may call.
class FrostDateService {
public:
    // Settings names of the two base addresses.
    static constexpr const char* kArchiveService = "openMeteoArchive";
    static constexpr const char* kForecastService = "openMeteoForecast";

    FrostDateService();
    FrostDateService(HttpClient archive, HttpClient forecast);

    std::optional<FrostDates> forCoordinates(double latitude, double longitude) const;
    // The built-in table (lower-cased zone, not trimmed); no request.
    static std::optional<FrostDates> forZone(const std::optional<QString>& zone,
                                             bool southernHemisphere = false,
                                             std::optional<int> year = std::nullopt);
    // The zone table first, then the archive.
    std::optional<FrostDates> resolve(const std::optional<QString>& zone, std::optional<double> latitude,
                                      std::optional<double> longitude) const;
    std::optional<QString> forCoordinatesZone(double latitude, double longitude) const;
    std::optional<double> forCoordinatesMinTempC(double latitude, double longitude) const;
    std::optional<QString> resolveTimeZoneName(double latitude, double longitude) const;
    std::optional<SeasonWindow>
    forCoordinatesSeasonWindow(double latitude, double longitude,
                               std::optional<SeasonModel> override = std::nullopt) const;
    std::optional<SeasonDates> resolveGrowingWindow(std::optional<double> latitude,
                                                    std::optional<double> longitude,
                                                    std::optional<int> year = std::nullopt) const;
    std::optional<ClimateStats> computeClimateStats(double latitude, double longitude) const;

    // "40.71_-74.01"
    static QString coordinateKey(double latitude, double longitude);
    // Empties every cache (tests).
    static void clearCaches();

    static HttpClient defaultArchiveClient();
    static HttpClient defaultForecastClient();

private:
    std::optional<QByteArray> fetchArchive(double latitude, double longitude, const QString& daily,
                                           bool hourly) const;

    HttpClient m_archive;
    HttpClient m_forecast;
};

} // namespace vd
