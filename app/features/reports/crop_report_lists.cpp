#include "features/reports/crop_report_lists.h"

#include <algorithm>

namespace vd {

std::vector<PlantingWithContext> cropListRows(const std::vector<PlantingWithContext>& plantings,
                                              std::optional<PlantingStatus> status, CropSort sort,
                                              const QDateTime& now) {
    std::vector<PlantingWithContext> rows;
    for (const PlantingWithContext& p : plantings)
        if (!status || p.planting.status == *status)
            rows.push_back(p);
    const auto days = [&now](const PlantingWithContext& p) {
        return p.planting.startedDate.secsTo(p.planting.archivedAt.value_or(now)) / 86'400;
    };
    std::stable_sort(rows.begin(), rows.end(),
                     [&](const PlantingWithContext& a, const PlantingWithContext& b) {
                         switch (sort) {
                         case CropSort::name:
                             return QString::compare(a.displayName(), b.displayName(), Qt::CaseSensitive) < 0;
                         case CropSort::startDate:
                             return a.planting.startedDate < b.planting.startedDate;
                         case CropSort::duration:
                             return days(a) > days(b);
                         case CropSort::rating:
                             return a.perfScore().value_or(0) > b.perfScore().value_or(0);
                         }
                         return false;
                     });
    return rows;
}

std::vector<int> cropSeasonMonths(int startMonth, int endMonth) {
    std::vector<int> months;
    for (int m = 1; m <= 12; ++m)
        if (startMonth <= endMonth ? (m >= startMonth && m <= endMonth) : (m >= startMonth || m <= endMonth))
            months.push_back(m);
    return months;
}

int cropWeatherSamples(const CropIntelligenceData& data) {
    int n = 0;
    for (const MonthlyWeather& m : data.weatherByMonth)
        n += m.sampleCount;
    return n;
}

bool cropWeatherIsLimited(const CropIntelligenceData& data) {
    return cropWeatherSamples(data) < 900;
}

} // namespace vd
