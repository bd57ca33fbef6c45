#pragma once

#include "data/services/irrigation/public/fertigation_setups_row.h"

#include <QString>
#include <optional>
#include <vector>

namespace vd {

// What logging a refill did. The refill itself either was stored or threw.
struct RefillReport {
    QString eventId;
    // The reminder due three days before the tank runs empty; none when the set-up has no plan.
    std::optional<QString> reminderId;
    // Re-planning the reminder failed after the refill was stored (the refill stays).
    std::optional<QString> replanError;
};

// The last measured refills against the planner's cups per refill.
struct CalibrationAdvice {
    int count = 0;
    double averageCups = 0;
    double recommendedCups = 0;
};

// Whether the measured refills call for a new dose rate.
struct FertigationCalibration {
    // The hint's numbers when the last three to five measured refills average at least 20 % off
    // the recommended cups; none otherwise.
    static std::optional<CalibrationAdvice> calibrationAdvice(const FertigationSetup& setup,
                                                              std::optional<double> recommendedCups,
                                                              const std::vector<double>& recentCups);
};

} // namespace vd
