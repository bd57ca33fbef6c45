#pragma once

#include "data/api/result.h"
#include "data/services/alerts/public/weather_alerts_row.h"
#include "data/services/weather/public/manual_weather_syncs_report.h"
#include "data/stream/query_stream.h"

#include <QFuture>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace vd {

class GardenDatabase;

// The weather kept for the places: the alerts stored for them.
class WeatherApi {
public:
    using AlertShape = std::function<std::vector<WeatherAlert>(std::vector<WeatherAlert> byExpiry)>;
    // The refresh's syncs, blocking. They hold off the periodic cycle, which reads the weather and
    // so sits above it: the composition root hands them in.
    using ManualSyncs = std::function<ManualWeatherSyncsReport(GardenDatabase& db)>;

    WeatherApi(std::shared_ptr<GardenDatabase> db, ManualSyncs manualSyncs);

    // The place's alerts, soonest to expire first, passed through `shape` at each read (the
    // caller's sort and cut-off), following the file.
    std::shared_ptr<QueryStream<std::vector<WeatherAlert>>> watchAlerts(std::optional<QString> propertyId,
                                                                        AlertShape shape = {}) const;

    // A refresh's forced drought and alert syncs, on a worker of their own: they wait for a
    // running cycle and for the network, which the data thread must not.
    QFuture<Result<ManualWeatherSyncsReport>> runManualSyncs() const;

private:
    std::shared_ptr<GardenDatabase> m_db;
    ManualSyncs m_manualSyncs;
};

} // namespace vd
