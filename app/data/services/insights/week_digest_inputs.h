#pragma once

#include "data/services/drought/public/drought_level.h"
#include "data/services/irrigation/public/irrigation_config.h"
#include "data/services/weather/public/ambient_daily_aggregate.h"

#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

namespace vd {

class GardenDatabase;

// What the week's irrigation advice is made from: the active place's set-up, its last seven
// days of weather and its drought level. None without coordinates or an irrigation type.
struct WeekIrrigationInputs {
    IrrigationConfig config;
    std::vector<AmbientDailyAggregate> days;
    DroughtLevel drought = DroughtLevel::none;
    std::optional<QString> zone;
    double latitude = 0;
    double longitude = 0;

    // The active place (not the household's first place row) decides.
    static std::optional<WeekIrrigationInputs> read(GardenDatabase& db, const QDateTime& now);
};

} // namespace vd
