#pragma once

#include "data/tables/plantings_table.h"
#include "data/tables/weather_samples_table.h"

#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

namespace vd {

class GardenDatabase;

// The few columns the water cards need of the rows they scan by the thousand. Building whole
// typed rows of every planting and every five-minute sample cost several times the reads.
class WaterCardReads {
public:
    // The active plantings of the property and those of no property, in the order made, with only
    // what ties them to a watering unit and dates their roots: id, variety, plot, irrigation zone,
    // irrigation type, growing medium, hydroponic system, start, transplant and location text.
    static std::vector<Planting> activePlantings(GardenDatabase& db,
                                                 const std::optional<QString>& propertyId);
    // The property's station samples (and those of no property) since `since`, newest first, with
    // their time, source, temperature and day's rain.
    static std::vector<WeatherSample>
    recentSamples(GardenDatabase& db, const std::optional<QString>& propertyId, const QDateTime& since);
};

} // namespace vd
