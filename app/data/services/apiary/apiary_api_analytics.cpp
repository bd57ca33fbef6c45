/*
 * Gives a hive's trends, yearly figures and queen genetics and the varroa and honey reports. Each
 * call builds its service on the database for that one run. Calls through onData answer once; the
 * watch calls pair a query with the tables it depends on and run it again when those change. The
 * lambdas share ownership of the database, so a running query does not depend on this object's
 * lifetime.
 */
#include "data/services/apiary/public/apiary_api.h"

#include "data/api/on_data.h"
#include "data/db/garden_database.h"
#include "data/services/apiary/hive_genetics_service.h"
#include "data/services/apiary/hive_inspection_trends_service.h"
#include "data/services/apiary/honey_yield_report_service.h"
#include "data/services/apiary/varroa_analysis_service.h"

namespace vd {

namespace {

// Collects table names for a watch into a set, in which a repeated name has no effect.
QSet<QString> analyticsTables(std::initializer_list<const char*> names) {
    QSet<QString> tables;
    for (const char* n : names)
        tables.insert(QString::fromLatin1(n));
    return tables;
}

} // namespace

QFuture<Result<HiveTrends>> ApiaryApi::hiveTrends(QString hiveId, int limit) const {
    // Runs the same calculation as watchHiveTrends with the same arguments, for callers that need
    // the figures once.
    return onData(
        [db = m_db, hiveId, limit] { return HiveInspectionTrendsService(*db).forHive(hiveId, limit); });
}

std::shared_ptr<QueryStream<HiveTrends>> ApiaryApi::watchHiveTrends(QString hiveId, int limit) const {
    // The first set is for the profile, whose thresholds apply to every hive; the second is tied
    // to hiveId. Leaving the profile out would keep old thresholds in an open stream.
    return m_db->watch<HiveTrends>(
        TableWatch(analyticsTables({"user_profile"}), hiveId, analyticsTables({"hive_inspections"})),
        std::function<HiveTrends()>(
            [db = m_db, hiveId, limit] { return HiveInspectionTrendsService(*db).forHive(hiveId, limit); }));
}

std::shared_ptr<QueryStream<HiveYearlyRollup>> ApiaryApi::watchHiveYearlyRollup(QString hiveId) const {
    // Both the inspections and the harvests of the hive are followed, since a change in either has
    // to renew the yearly figures.
    return m_db->watch<HiveYearlyRollup>(TableWatch(analyticsTables({"user_profile"}), hiveId,
                                                    analyticsTables({"hive_inspections", "honey_harvests"})),
                                         std::function<HiveYearlyRollup()>([db = m_db, hiveId] {
                                             return HiveInspectionTrendsService(*db).yearlyFor(hiveId);
                                         }));
}

QFuture<Result<VarroaAnalysisData>> ApiaryApi::varroaAnalysis(std::optional<QString> scopePropertyId,
                                                              std::optional<double> latitude) const {
    // The optional arguments go to the service as they are, so it alone decides what a missing
    // scope or latitude means.
    return onData([db = m_db, scopePropertyId, latitude] {
        return VarroaAnalysisService(*db).build(scopePropertyId, latitude);
    });
}

QFuture<Result<HoneyYieldReportData>> ApiaryApi::honeyYield(int year, std::optional<Units> units,
                                                            std::optional<QString> scopePropertyId) const {
    return onData([db = m_db, year, units, scopePropertyId] {
        return HoneyYieldReportService(*db).build(year, units, scopePropertyId);
    });
}

std::shared_ptr<QueryStream<HoneyYieldReportData>>
ApiaryApi::watchHoneyYield(int year, std::optional<Units> units,
                           std::optional<QString> scopePropertyId) const {
    // The hives table is followed along with the harvests and their allocations, so the report
    // also renews when only a hive changes. The year is fixed when the stream is made: showing
    // another year takes a new stream.
    return m_db->watch<HoneyYieldReportData>(
        analyticsTables({"hives", "honey_harvests", "honey_harvest_allocations"}),
        std::function<HoneyYieldReportData()>([db = m_db, year, units, scopePropertyId] {
            return HoneyYieldReportService(*db).build(year, units, scopePropertyId);
        }));
}

QFuture<Result<std::optional<HiveGenetics>>> ApiaryApi::currentGenetics(QString hiveId) const {
    // Two kinds of absence stay apart: a failed read is a failed Result, while an empty optional
    // is a successful answer without genetics.
    return onData([db = m_db, hiveId] { return HiveGeneticsService(*db).currentGeneticsFor(hiveId); });
}

QFuture<Result<HiveGenetics>> ApiaryApi::queenGenetics(Queen queen) const {
    // Works from the queen handed in and names no hive, so she need not be a hive's current queen.
    return onData([db = m_db, queen] { return HiveGeneticsService(*db).geneticsForQueen(queen); });
}

} // namespace vd
