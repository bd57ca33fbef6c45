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
    // What the report's first page shows: the readiness sections and the yards compared, the same
    // as build gives them, read for the harvests and swarms of their seasons and this year only.
    // The honey, the weather and the years are left to the whole answer (`complete` is false);
    // `weather` needs the place alone.
    ApiaryReportData firstPage(const ApiaryReportWeather& weather, const QDateTime& now);

    // Whether fewer than `count` harvests are stored (by their highest row number).
    static bool harvestsBelow(GardenDatabase& db, int count);
    // apiaryPlace unless harvestsBelow, both in one visit to the data thread.
    static std::optional<ResolvedHiveLocation> placeUnlessHarvestsBelow(GardenDatabase& db,
                                                                        const QDateTime& now, int count);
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
    // The same from evidence already gathered, the threshold taken without a latitude.
    static QSet<QString> hivesOverMite(const std::vector<Hive>& active, const HiveMiteEvidence& evidence,
                                       int threshold);

private:
    // What the readiness rules and the yards take besides the hives and their records: the
    // harvests and queens (every one, or at least those from rulesReadFrom and this year on), the
    // unit of the yards' honey and the mite threshold. Unless given, `readTerms` and `readRows`
    // give them on the data thread: the first ahead of the hives, the second behind their
    // records, so that it runs while those are worked on.
    struct FirstPageRows {
        std::vector<HoneyHarvest> harvests;
        std::vector<Queen> queens;
        HoneyUnit yardUnit = HoneyUnit::lb;
        int miteThreshold = 0;
        std::function<void(FirstPageRows&)> readTerms;
        std::function<void(FirstPageRows&)> readRows;
    };
    // The readiness sections and the yards compared. With `askClimate` false the place's normals
    // are the kept ones only.
    void addFirstPage(ApiaryReportData& out, const ApiaryReportWeather& weather, const QDateTime& now,
                      FirstPageRows& rows, bool askClimate);
    QDateTime rulesReadFrom(const ApiaryReportWeather& weather, const QDateTime& now);
    std::optional<QDateTime> dearthStartOf(const QDateTime& now);
    static QDateTime readinessFrom(const QDateTime& now, std::optional<double> latitude,
                                   const std::optional<QDateTime>& dearthStart);

    GardenDatabase& m_db;
    const ApiaryClimateService& m_climate;
    DroughtSeries m_drought;
};

} // namespace vd
