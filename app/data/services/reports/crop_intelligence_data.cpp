/*
 * Moves the separately read details into a crop report and tells from their monthly counts whether
 * any feeding or weather was recorded.
 */
#include "data/services/reports/public/crop_intelligence_data.h"

#include <algorithm>

namespace vd {

// Goes by applications, not pounds: one stored without a nitrogen amount still counts.
bool CropIntelligenceData::hasFertData() const {
    return std::any_of(fertilizerByMonth.begin(), fertilizerByMonth.end(),
                       [](const auto& month) { return month.applications > 0; });
}

void CropIntelligenceData::setDetails(CropReportDetails details) {
    plots = std::move(details.plots);
    soilTests = std::move(details.soilTests);
    fertilizerByMonth = details.fertilizerByMonth;
    weatherByMonth = details.weatherByMonth;
    frostDates = std::move(details.frostDates);
}

// The array holds twelve months even without samples, so the counts decide.
bool CropIntelligenceData::hasWeather() const {
    return std::any_of(weatherByMonth.begin(), weatherByMonth.end(),
                       [](const auto& month) { return month.sampleCount > 0; });
}

} // namespace vd
