#pragma once

#include "data/services/drought/public/drought_reading.h"
#include "data/services/drought/public/drought_week.h"
#include "platform/http_client.h"

#include <QSslConfiguration>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

namespace vd {

class GardenDatabase;
struct DroughtSyncStateData;

// The property's drought level in the US: the county from the Census geocoder, its latest weekly
// statistics from the US Drought Monitor, turned into a Drought Severity and Coverage Index and a
// level, stored in the drought state row. Blocking: run it off the UI thread.
class DroughtService {
public:
    static constexpr const char* kCensusService = "censusGeocoder";
    static constexpr const char* kUsdmService = "usdmDataServices";
    static constexpr qint64 kRefreshSeconds = 432'000;  // 5 days
    static constexpr qint64 kWindowSeconds = 1'209'600; // 14 days of weekly statistics

    struct County {
        QString fips; // five digits, never empty
        std::optional<QString> countyName{};
        std::optional<QString> stateAbbreviation{};
    };

    explicit DroughtService(GardenDatabase& database);
    DroughtService(GardenDatabase& database, HttpClient census, HttpClient usdm);

    // True when the stored level is fresh or was refreshed; false after a recent error (unless
    // forced) or when this run failed, whose reason is then the row's last_error.
    bool sync(double latitude, double longitude, bool force = false);

    // The weekly levels between two days, oldest first; empty on any failure.
    std::vector<DroughtWeek> severitySeries(const QDate& start, const QDate& end, double latitude,
                                            double longitude);

    // The date as yyyy-MM-dd with four year digits, as the monitors' query strings take it.
    static QString _isoDate(const QDate& date);

    // One weekly record: the level and index, or none with the reason when it names no D0-D4 field.
    struct RecordReading {
        DroughtLevel level = DroughtLevel::none;
        int dsci = 0;
        std::optional<QDateTime> reportDate{};
        std::optional<QString> unrecognized{}; // the failure text
    };
    static RecordReading readRecord(const nlohmann::ordered_json& record);

    static HttpClient defaultCensusClient();
    // The monitor's client trusts the system's roots plus `extraRootPem`.
    static HttpClient defaultUsdmClient(const QByteArray& extraRootPem);
    static HttpClient defaultUsdmClient();
    // The system's roots plus the given PEM; a PEM that cannot be read is logged and left out.
    static QSslConfiguration tlsWithExtraRoot(const QByteArray& pem);

private:
    friend struct DroughtServiceTestAccess; // the tests check the state table directly

    static HttpClient usdmClient(const QSslConfiguration& tls);

    // `unreachable`, when given, tells a look-up that reached no service from one that found no county.
    std::optional<County> _fipsFromLatLng(double latitude, double longitude,
                                          bool* unreachable = nullptr) const;
    static std::optional<QString> _stateAbbrFromFips(const std::optional<QString>& stateCode);
    nlohmann::ordered_json statistics(const QString& fips, const QDate& start, const QDate& end) const;

    GardenDatabase& m_db;
    HttpClient m_census;
    mutable std::optional<HttpClient> m_usdm; // the default one is made at its first request
};

// The stored drought state of the active property, else the "singleton" row, else none.
std::optional<DroughtSyncStateData> currentDroughtState(GardenDatabase& database);

// The weekly levels of a statistics answer (a list of records; anything else, null included, gives
// none), oldest first; records without a map date are left out.
std::vector<DroughtWeek> parseUsdmSeries(const nlohmann::ordered_json& body);

} // namespace vd
