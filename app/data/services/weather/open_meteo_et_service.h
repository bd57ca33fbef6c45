#pragma once

#include "data/services/weather/public/et_precip_day.h"
#include "platform/http_client.h"

#include <vector>

namespace vd {

// A daily series of reference evapotranspiration, rain and highest and lowest temperature at a
// pair of coordinates, from the Open-Meteo forecast service (the settings of
// OpenMeteoCurrentService). Blocking. Never fails: no answer, a broken one or a value of the
// wrong kind gives an empty series.
class OpenMeteoEtService {
public:
    OpenMeteoEtService();
    explicit OpenMeteoEtService(HttpClient client);

    // One day per date of the answer, in its order, from `pastDays` ago to `forecastDays` ahead.
    std::vector<EtPrecipDay> dailySeries(double latitude, double longitude, int pastDays = 7,
                                         int forecastDays = 7) const;

private:
    std::vector<EtPrecipDay> fetch(double latitude, double longitude, int pastDays, int forecastDays) const;

    HttpClient m_client;
};

} // namespace vd
