#pragma once

#include "data/api/result.h"
#include "data/enums.h"
#include "data/services/apiary/public/hive_trends.h"
#include "data/services/apiary/public/honey_yield_report_data.h"
#include "data/services/apiary/public/varroa_analysis_data.h"
#include "data/stream/query_stream.h"

#include <QFuture>
#include <QString>
#include <memory>
#include <optional>

namespace vd {

class GardenDatabase;

// The apiary's figures: a hive's trends and yearly roll-up and the varroa and honey reports' data.
// Scoped figures take the scope's place id (none for every place) and, where the season decides, its
// latitude. The watch calls follow the tables they read; every other call answers once.
class ApiaryAnalyticsApi {
public:
    explicit ApiaryAnalyticsApi(std::shared_ptr<GardenDatabase> db);

    // Follows the hive's inspections and the profile's thresholds.
    std::shared_ptr<QueryStream<HiveTrends>> watchHiveTrends(QString hiveId, int limit) const;
    std::shared_ptr<QueryStream<HiveYearlyRollup>> watchHiveYearlyRollup(QString hiveId) const;
    QFuture<Result<VarroaAnalysisData>> varroaAnalysis(std::optional<QString> scopePropertyId,
                                                       std::optional<double> latitude) const;
    // The hives and their chips only, for the varroa report's first page (see VarroaFirstPage).
    QFuture<Result<VarroaFirstPage>> varroaFirstPage(std::optional<QString> scopePropertyId) const;
    // Follows the harvest tables, so the report follows a harvest saved from its form. Handed on
    // shared, as a year of harvests is too large to copy on the way to the screen.
    std::shared_ptr<QueryStream<std::shared_ptr<const HoneyYieldReportData>>>
    watchHoneyYield(int year, std::optional<Units> units, std::optional<QString> scopePropertyId) const;
    // The figures atop the honey report alone, for its first page (HoneyYieldReportService::firstPage).
    QFuture<Result<std::shared_ptr<const HoneyYieldReportData>>>
    honeyYieldFirstPage(int year, std::optional<Units> units, std::optional<QString> scopePropertyId) const;

private:
    std::shared_ptr<GardenDatabase> m_db;
};

} // namespace vd
