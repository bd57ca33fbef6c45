#pragma once

#include "data/services/climate/public/season_window.h"
#include "data/services/reports/public/crop_intelligence_data.h"
#include "data/services/reports/public/crop_report_rows.h"

#include <QString>
#include <optional>
#include <utility>

namespace vd {

class FrostDateService;
class GardenDatabase;

// Gathers one calendar year of the crop intelligence report: the figures of the plantings in the
// ground that year, tallied from one walk of them, with the plots, soil tests, fertiliser, weather and
// frost dates of the chosen place (every place when none is chosen); and the report's lists of
// plantings a window at a time, in the order asked. Only reads; no statement binds more than a
// window's ids. Days and months are the property's calendar.
class CropIntelligenceService {
public:
    // `frost` answers the growing window; a default one is made when it is not given.
    explicit CropIntelligenceService(GardenDatabase& db, const FrostDateService* frost = nullptr)
        : m_db(db)
        , m_frost(frost) {}

    // Throws the database's error; nothing partial comes back. The current month of the status
    // chart is measured up to `now`.
    CropIntelligenceData build(int year, const std::optional<QString>& propertyId, const QDateTime& now);
    // What the Season tab shows (build() without the details).
    CropIntelligenceData summary(int year, const std::optional<QString>& propertyId, const QDateTime& now);
    // The plots, soil tests, fertiliser, weather and frost dates of the year and place.
    CropReportDetails details(int year, const std::optional<QString>& propertyId);

    // The rows of `query` after `after` (none: from the first), at most `limit`.
    std::vector<CropReportRow> rows(const CropRowsQuery& query, const std::optional<CropRowKey>& after,
                                    int limit);

    // The months the report shows: a month before the window opens to a month after it closes,
    // the whole year without one.
    static std::pair<int, int> seasonMonths(const std::optional<SeasonDates>& window);

private:
    // The year's counts, months and best and worst rated plantings.
    void readYear(CropIntelligenceData& data);
    std::array<FertilizerMonthly, 12> readFertilizer(int year, const std::optional<QString>& propertyId);

    GardenDatabase& m_db;
    const FrostDateService* m_frost;
};

} // namespace vd
