/*
 * Serves the apiary figures either once, through onData, or as a stream that m_db->watch feeds by
 * running the query again when a followed table changes. The figures come from services built on
 * the database for each run, so no result is kept here between runs. Each lambda holds its own
 * shared pointer to the database, which keeps it open for a query that outlasts this object.
 */
#include "data/services/apiary/public/apiary_analytics_api.h"

#include "data/api/on_data.h"
#include "data/db/garden_database.h"
#include "data/services/apiary/hive_inspection_trends_service.h"
#include "data/services/apiary/honey_yield_report_service.h"
#include "data/services/apiary/varroa_analysis_service.h"

namespace vd {

namespace {

// Builds the set of table names a watch follows. The names are read as Latin-1, and a repeated
// name counts once.
QSet<QString> analyticsTables(std::initializer_list<const char*> names) {
    QSet<QString> tables;
    for (const char* n : names)
        tables.insert(QString::fromLatin1(n));
    return tables;
}

} // namespace

ApiaryAnalyticsApi::ApiaryAnalyticsApi(std::shared_ptr<GardenDatabase> db)
    : m_db(std::move(db)) {}

std::shared_ptr<QueryStream<HiveTrends>> ApiaryAnalyticsApi::watchHiveTrends(QString hiveId,
                                                                             int limit) const {
    // The profile belongs to no hive, so it stands apart from the inspections, which are followed
    // for this hive. A table the query starts to read must be added here too, or its changes go
    // unnoticed.
    return m_db->watch<HiveTrends>(
        TableWatch(analyticsTables({"user_profile"}), hiveId, analyticsTables({"hive_inspections"})),
        std::function<HiveTrends()>(
            [db = m_db, hiveId, limit] { return HiveInspectionTrendsService(*db).forHive(hiveId, limit); }));
}

std::shared_ptr<QueryStream<HiveYearlyRollup>>
ApiaryAnalyticsApi::watchHiveYearlyRollup(QString hiveId) const {
    // Harvests are followed beside inspections, so saving either for this hive renews the yearly
    // figures.
    return m_db->watch<HiveYearlyRollup>(TableWatch(analyticsTables({"user_profile"}), hiveId,
                                                    analyticsTables({"hive_inspections", "honey_harvests"})),
                                         std::function<HiveYearlyRollup()>([db = m_db, hiveId] {
                                             return HiveInspectionTrendsService(*db).yearlyFor(hiveId);
                                         }));
}

QFuture<Result<VarroaAnalysisData>> ApiaryAnalyticsApi::varroaAnalysis(std::optional<QString> scopePropertyId,
                                                                       std::optional<double> latitude) const {
    // The arguments are captured by value because the work may run after this call has returned.
    return onData([db = m_db, scopePropertyId, latitude] {
        return VarroaAnalysisService(*db).build(scopePropertyId, latitude);
    });
}

// Needs no latitude, unlike varroaAnalysis, so it can be asked for before the place's latitude is
// known.
QFuture<Result<VarroaFirstPage>>
ApiaryAnalyticsApi::varroaFirstPage(std::optional<QString> scopePropertyId) const {
    return onData(
        [db = m_db, scopePropertyId] { return VarroaAnalysisService(*db).firstPage(scopePropertyId); });
}

std::shared_ptr<QueryStream<std::shared_ptr<const HoneyYieldReportData>>>
ApiaryAnalyticsApi::watchHoneyYield(int year, std::optional<Units> units,
                                    std::optional<QString> scopePropertyId) const {
    // The tables are named without a hive or place, so the watch is not narrowed to
    // scopePropertyId; only the query applies the scope.
    return m_db->watch<std::shared_ptr<const HoneyYieldReportData>>(
        analyticsTables({"hives", "honey_harvests", "honey_harvest_allocations"}),
        std::function<std::shared_ptr<const HoneyYieldReportData>()>(
            [db = m_db, year, units, scopePropertyId] {
                // The report is shared as const: handing it on copies a pointer, not the data, and
                // no receiver can change what another one sees.
                return std::make_shared<const HoneyYieldReportData>(
                    HoneyYieldReportService(*db).build(year, units, scopePropertyId));
            }));
}

QFuture<Result<std::shared_ptr<const HoneyYieldReportData>>>
ApiaryAnalyticsApi::honeyYieldFirstPage(int year, std::optional<Units> units,
                                        std::optional<QString> scopePropertyId) const {
    // Gives the same type as watchHoneyYield, so a caller can show either result with the same
    // code.
    return onData([db = m_db, year, units, scopePropertyId] {
        return std::make_shared<const HoneyYieldReportData>(
            HoneyYieldReportService(*db).firstPage(year, units, scopePropertyId));
    });
}

} // namespace vd
