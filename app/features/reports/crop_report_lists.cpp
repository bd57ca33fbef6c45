#include "features/reports/crop_report_lists.h"

#include <algorithm>

namespace vd {

std::vector<PlantingWithContext> cropListRows(const std::vector<PlantingWithContext>& plantings,
                                              std::optional<PlantingStatus> status, CropSort sort,
                                              const QDateTime& now) {
    // Each row's key is worked out once: comparing local date-times converts them to UTC on every
    // comparison, which made a big year's sort take a noticeable moment.
    struct Keyed {
        const PlantingWithContext* row;
        QString name;
        qint64 number = 0;
    };
    const qint64 nowSecs = now.toSecsSinceEpoch();
    std::vector<Keyed> keyed;
    for (const PlantingWithContext& p : plantings) {
        if (status && p.planting.status != *status)
            continue;
        Keyed k{&p, {}, 0};
        switch (sort) {
        case CropSort::name:
            k.name = p.displayName();
            break;
        case CropSort::startDate:
            k.number = p.planting.startedDate.toMSecsSinceEpoch();
            break;
        case CropSort::duration: {
            const qint64 end = p.planting.archivedAt ? p.planting.archivedAt->toSecsSinceEpoch() : nowSecs;
            k.number = (end - p.planting.startedDate.toSecsSinceEpoch()) / 86'400;
            break;
        }
        case CropSort::rating:
            k.number = p.perfScore().value_or(0);
            break;
        }
        keyed.push_back(std::move(k));
    }
    std::stable_sort(keyed.begin(), keyed.end(), [sort](const Keyed& a, const Keyed& b) {
        switch (sort) {
        case CropSort::name:
            return QString::compare(a.name, b.name, Qt::CaseSensitive) < 0;
        case CropSort::startDate:
            return a.number < b.number;
        case CropSort::duration:
        case CropSort::rating:
            return a.number > b.number;
        }
        return false;
    });
    std::vector<PlantingWithContext> rows;
    rows.reserve(keyed.size());
    for (const Keyed& k : keyed)
        rows.push_back(*k.row);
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
