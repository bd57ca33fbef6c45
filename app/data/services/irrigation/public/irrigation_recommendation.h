#pragma once

// What the irrigation advisor recommends for one unit for the coming week. The weekly digest
// reads the heat tier, the rain-coming and restructure flags and the texts; the dashboard and
// the reminders the rest. The recommended minutes a week, days and runs a day show only in the texts.

#include "data/services/drought/public/drought_level.h"

#include <QString>
#include <optional>

namespace vd {

enum class HeatTier { mild, warm, hot, extreme };

struct IrrigationRecommendation {
    std::optional<QString> leachingNote{}; // the salinity note
    double deficitIn = 0;
    int recommendedMinutesPerRun = 0; // 5 to 240
    bool rainComing = false;          // 0.25 in or more in the next 48 hours
    HeatTier heatTier = HeatTier::warm;
    std::optional<QString> heatNote;
    DroughtLevel droughtLevel = DroughtLevel::none;
    bool restructure = false; // the schedule should change
    QString headline;
    QString detail;
    QString cadenceNote;             // why this spacing of runs
    std::optional<QString> mulchTip; // what missing mulch costs
};

} // namespace vd
