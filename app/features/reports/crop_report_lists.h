#pragma once

#include "data/services/reports/public/crop_intelligence_data.h"

#include <QDateTime>
#include <optional>
#include <vector>

namespace vd {

enum class CropSort { name, startDate, duration, rating };

// The Crops tab's rows: those of the status (every status without one; planned ones only then),
// sorted by name (code units), oldest start, longest in the ground (to `now` while growing) or
// best rating (unrated last).
std::vector<PlantingWithContext> cropListRows(const std::vector<PlantingWithContext>& plantings,
                                              std::optional<PlantingStatus> status, CropSort sort,
                                              const QDateTime& now);

// The months a season chart shows, in calendar order: from the first to the last month, or, for a
// season across the new year (south of the equator), its months of both ends.
std::vector<int> cropSeasonMonths(int startMonth, int endMonth);

// A warning is due below 900 samples in the year.
bool cropWeatherIsLimited(const CropIntelligenceData& data);
int cropWeatherSamples(const CropIntelligenceData& data);

} // namespace vd
