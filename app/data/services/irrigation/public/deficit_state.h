#pragma once

#include "data/services/irrigation/public/irrigation_recommendation.h"

#include <QDateTime>
#include <QString>
#include <optional>

namespace vd {

// The seven-day water balance of one unit, in inches, and the heat of the coming three days.
struct DeficitState {
    double etIn = 0;      // past ET times the crop coefficient
    double rainIn = 0;    // past rain
    double deficitIn = 0; // ET − rain − recorded watering, never below 0
    double typicalEtIn = 0;
    double forecastRainIn = 0; // the next 48 hours
    bool rainExpected = false; // at least 0.25 in in the next 48 hours
    HeatTier heatTier = HeatTier::mild;
    std::optional<QString> heatNote{};
    double kc = 1.0;
    int hotDays = 0; // past days with a high of 90 °F or more
};

// A watering the user recorded; without a depth the bed was soaked through.
struct RecordedWatering {
    QDateTime at;
    std::optional<double> depthIn{};
};

} // namespace vd
