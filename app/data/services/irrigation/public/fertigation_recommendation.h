#pragma once

#include "data/enums.h"

#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

namespace vd {

enum class FertigationUrgency { ok, soon, overdue };

// The refill plan of one fertigation setup.
struct FertigationRecommendation {
    double weeklyGallons = 0; // US gallons of irrigation water a week
    int daysPerTank = 0;
    QDateTime nextRefillAt{};
    FertigationUrgency urgency = FertigationUrgency::ok;
    std::optional<double> doseLb{};   // water-soluble product for the next refill
    std::optional<double> doseCups{}; // product for the next refill, in cups
};

// A feed-rate position on an EZ-FLO hose-bibb injector's dial.
struct EzfloSpeedSuggestion {
    QString label{}; // "Slow", "#1", "#2", "Fast"
    double ratio = 0;
    int daysPerRefill = 0;
    bool withFloDisc = false;
    std::vector<PlantUse> categories{}; // empty when the intensity was chosen by hand
};

} // namespace vd
