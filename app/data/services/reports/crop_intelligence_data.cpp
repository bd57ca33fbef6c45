#include "data/services/reports/public/crop_intelligence_data.h"

#include <algorithm>

namespace vd {

namespace {

constexpr std::size_t kPerformerCount = 5;

std::vector<PlantingWithContext> rated(const std::vector<PlantingWithContext>& rows, bool bestFirst) {
    std::vector<const PlantingWithContext*> scored;
    for (const auto& row : rows)
        if (row.perfScore())
            scored.push_back(&row);
    std::stable_sort(scored.begin(), scored.end(), [bestFirst](const auto* a, const auto* b) {
        return bestFirst ? *a->perfScore() > *b->perfScore() : *a->perfScore() < *b->perfScore();
    });
    std::vector<PlantingWithContext> out;
    for (std::size_t i = 0; i < scored.size() && i < kPerformerCount; ++i)
        out.push_back(*scored[i]);
    return out;
}

} // namespace

std::vector<PlantingWithContext> CropIntelligenceData::topPerformers() const {
    return rated(plantings, true);
}

std::vector<PlantingWithContext> CropIntelligenceData::bottomPerformers() const {
    return rated(plantings, false);
}

std::optional<double> CropIntelligenceData::avgPerformanceScore() const {
    int sum = 0;
    int count = 0;
    for (const auto& row : plantings)
        if (const auto score = row.perfScore()) {
            sum += *score;
            ++count;
        }
    if (count == 0)
        return std::nullopt;
    return double(sum) / count;
}

int CropIntelligenceData::archived() const {
    return int(std::count_if(plantings.begin(), plantings.end(), [](const auto& row) {
        return row.planting.status == PlantingStatus::archived;
    }));
}

int CropIntelligenceData::stillActive() const {
    return int(plantings.size()) - archived();
}

bool CropIntelligenceData::hasFertData() const {
    return std::any_of(fertilizerByMonth.begin(), fertilizerByMonth.end(),
                       [](const auto& month) { return month.applications > 0; });
}

bool CropIntelligenceData::hasWeather() const {
    return std::any_of(weatherByMonth.begin(), weatherByMonth.end(),
                       [](const auto& month) { return month.sampleCount > 0; });
}

} // namespace vd
