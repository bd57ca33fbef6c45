#pragma once

// What the irrigation advisor recommends for the coming days: the weekly digest reads the heat
// tier, the rain-coming and restructure flags and the texts.

#include <QString>
#include <optional>

namespace vd {

enum class HeatTier { mild, warm, hot, extreme };

struct IrrigationRecommendation {
    int recommendedMinutesPerRun = 0; // 5 to 240
    bool rainComing = false;
    HeatTier heatTier = HeatTier::warm;
    std::optional<QString> heatNote;
    bool restructure = false; // the schedule should change
    QString headline;
    QString detail;
};

} // namespace vd
