#pragma once

#include "data/services/apiary/public/hive_weather_surface.h"

#include <memory>

namespace vd {

class GardenDatabase;
class ApiaryClimateService;
struct ClimateCache;

// The climate cache in the database, each read and write one call on the data thread, for the
// weather work of a worker of its own.
ClimateCache climateCacheOnDataThread(std::shared_ptr<GardenDatabase> db);
// The foraging and moisture readouts of a point, worked out on the calling worker.
HiveWeatherSurface apiaryWeatherSurfaceAt(std::shared_ptr<GardenDatabase> db,
                                          const ApiaryClimateService& climate, double latitude,
                                          double longitude);

} // namespace vd
