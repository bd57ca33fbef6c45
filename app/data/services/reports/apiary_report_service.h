#pragma once

#include "data/services/apiary/hive_queries.h"
#include "data/services/apiary/weather/apiary_climate_service.h"
#include "data/services/reports/public/apiary_report_data.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace vd {

class GardenDatabase;

// The weekly drought levels between two days at a point, oldest first; empty on any failure.
using DroughtSeries = std::function<std::vector<DroughtWeek>(const QDate& start, const QDate& end,
                                                             double latitude, double longitude)>;

// The apiary's place and its weather card, worked out before the report is built.
struct ApiaryReportWeather {
    std::optional<double> latitude{};
    std::optional<double> longitude{};
    std::optional<ForagingReadout> foraging{};
    std::optional<MoistureReadout> moisture{};
};

// The detailed apiary report in one pass over every hive, harvest, queen and treatment, whatever
// place they belong to. The inspections and events, the largest tables, are read at most once and
// only when the yard comparison or a readiness section needs them; they, the treatments and the
// harvests are read for the columns the rules use only. Blocking (the climate service
// and the drought series may call out): run it off the UI thread.
class ApiaryReportService {
public:
    ApiaryReportService(GardenDatabase& db, const ApiaryClimateService& climate, DroughtSeries drought);

    ApiaryReportData build(const ApiaryReportWeather& weather, const QDateTime& now);

    // Where the report's weather is taken: the first active hive by name (of any place), else the
    // profile's home coordinates.
    static ResolvedHiveLocation apiaryPlace(GardenDatabase& db, const QDateTime& now);
    // The name of its yard when not blank, else its own free-text yard, else "Home"; trimmed.
    static QString yardLabel(const Hive& hive, const QHash<QString, QString>& yardNames);
    // The active hives whose latest mite count (an inspection's, else an event's at the same
    // instant) is at or over the threshold.
    static QSet<QString> hivesOverMite(const std::vector<Hive>& active,
                                       const std::vector<InspectionCounts>& inspections,
                                       const std::vector<HiveEvent>& events, int threshold);

private:
    GardenDatabase& m_db;
    const ApiaryClimateService& m_climate;
    DroughtSeries m_drought;
};

} // namespace vd
