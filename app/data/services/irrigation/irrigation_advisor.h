#pragma once

#include "data/enums.h"
#include "data/helpers/units.h"
#include "data/services/irrigation/public/deficit_state.h"
#include "data/services/irrigation/public/irrigation_config.h"
#include "data/services/irrigation/public/irrigation_recommendation.h"
#include "data/services/weather/climate_normals_service.h"
#include "data/services/weather/open_meteo_et_service.h"
#include "data/services/weather/public/ambient_daily_aggregate.h"
#include "data/services/weather/public/et_precip_day.h"

#include <QDate>
#include <QDateTime>
#include <QFuture>
#include <QString>
#include <QTimeZone>
#include <map>
#include <optional>
#include <vector>

namespace vd {

class GardenDatabase;

// The irrigation advisor: a unit's seven-day water balance from the ET and rain series, the
// property's station readings and the recorded waterings, and the coming week's schedule from it.
//
// One instance per evaluation run: it fetches the series and the monthly normals once per pair
// of coordinates and reads the profile's units once (and, with a database, keeps the series six
// hours in the key-value cache, falling back on an older copy when the service cannot be reached). Days are
// counted on the property's calendar. Blocking; run it off the UI thread. Database errors propagate.
class IrrigationAdvisor {
public:
    static constexpr qint64 kSeriesFreshSeconds = 21'600;

    explicit IrrigationAdvisor(GardenDatabase* db = nullptr, OpenMeteoEtService etService = {},
                               ClimateNormalsService normals = {});
    // Waits for the normals still being asked.
    ~IrrigationAdvisor();

    // Starts asking the place's monthly normals on a worker, if its series can be had (the
    // balances ask them only then), so the caller's own work hides the wait; the first balance
    // there takes the answer. Asked once all the same.
    void askNormalsAhead(double latitude, double longitude);

    // None when no series could be had.
    std::optional<DeficitState>
    computeRainfedDeficit(const std::vector<AmbientDailyAggregate>& aggregates,
                          const std::optional<QString>& zone, double kc, double latitude, double longitude,
                          const std::vector<RecordedWatering>& wateringEvents = {});

    // None for an unconfigured unit or without a balance.
    std::optional<IrrigationRecommendation> compute(const std::vector<AmbientDailyAggregate>& aggregates,
                                                    const IrrigationConfig& config, DroughtLevel drought,
                                                    const std::optional<QString>& zone, double latitude,
                                                    double longitude, double cropKc = 1.0,
                                                    std::optional<double> rootDepthFt = std::nullopt);

    // What a drought level multiplies the weekly water by (1.0 to 1.25).
    static double droughtMultiplier(DroughtLevel level);

    // The daily ET and rain series of the place (this run's copy, the cached one or a fresh one),
    // the same the balances are made from; empty when none could be had.
    std::vector<EtPrecipDay> series(double latitude, double longitude) {
        return seriesWithCache(latitude, longitude);
    }

    // "et_series_40.12_-75.35".
    static QString seriesCacheKey(double latitude, double longitude);
    UnitSystem units() const { return m_units; }
    // The profile's units as a caller that has read the profile already knows them.
    void setUnits(Units units) {
        m_units = units;
        m_unitsRead = true;
    }

private:
    std::vector<EtPrecipDay> seriesWithCache(double latitude, double longitude);
    std::vector<EtPrecipDay> fetchSeries(double latitude, double longitude) const;
    std::optional<std::map<int, double>> normalsFor(double latitude, double longitude);
    // seriesCacheKey, spelt once per place.
    const QString& memoKey(double latitude, double longitude);

    // The week's weather at a place, the same for every unit and plant there: what a balance
    // adds its crop coefficient and waterings to.
    struct WeekWeather {
        QDate today;
        QDate windowStart;
        std::optional<QTimeZone> calendar; // the property's, which the series' days are counted in
        std::optional<QString> zone;
        double latitude = 0, longitude = 0;
        std::vector<AmbientDailyAggregate> station;
        double etSum = 0, rainSum = 0, forecastRain = 0;
        int hotDays = 0;
        HeatTier heatTier = HeatTier::mild;
        std::optional<QString> heatNote{};
        double typicalWeeklyEt = 0;
    };
    const WeekWeather* weekWeather(const std::vector<AmbientDailyAggregate>& aggregates,
                                   const std::optional<QString>& zone, double latitude, double longitude,
                                   const QDateTime& now, const QDate& windowStart);

    GardenDatabase* m_db;
    OpenMeteoEtService m_etService;
    ClimateNormalsService m_normals;
    Units m_units = Units::imperial;
    std::map<QString, std::vector<EtPrecipDay>> m_memo;
    // The normals asked once per place per instance, an answer or none alike: an archive that is
    // down is not asked again for every unit.
    std::map<QString, std::optional<std::map<int, double>>> m_normalsMemo;
    std::map<QString, QFuture<std::optional<std::map<int, double>>>> m_normalsAhead;
    bool m_unitsRead = false;
    // The last week worked out, asked again for each unit and plant of a run.
    std::optional<WeekWeather> m_lastWeek;
    QString m_seriesKey;
    double m_seriesKeyLatitude = 0, m_seriesKeyLongitude = 0;
};

} // namespace vd
