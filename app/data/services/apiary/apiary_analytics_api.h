#pragma once

#include "data/api/result.h"
#include "data/db/query_stream.h"
#include "data/enums.h"
#include "data/services/apiary/hive_genetics_service.h"
#include "data/services/apiary/hive_inspection_trends_service.h"
#include "data/services/apiary/honey_yield_report_service.h"
#include "data/services/apiary/varroa_analysis_service.h"

#include <QFuture>
#include <QString>
#include <memory>
#include <optional>

namespace vd {

class GardenDatabase;

// The apiary's figures: a hive's trends and yearly roll-up, the varroa and honey reports' data and
// a queen's genetics. Scoped calls take the scope's place id (none for every place) and, where the
// season decides, its latitude. The watch calls follow the tables they read.
class ApiaryAnalyticsApi {
public:
    explicit ApiaryAnalyticsApi(std::shared_ptr<GardenDatabase> db);

    QFuture<Result<HiveTrends>> hiveTrends(QString hiveId, int limit) const;
    // Follows the hive's inspections and the profile's thresholds.
    std::shared_ptr<QueryStream<HiveTrends>> watchHiveTrends(QString hiveId, int limit) const;
    std::shared_ptr<QueryStream<HiveYearlyRollup>> watchHiveYearlyRollup(QString hiveId) const;

    QFuture<Result<VarroaAnalysisData>> varroaAnalysis(std::optional<QString> scopePropertyId,
                                                       std::optional<double> latitude) const;
    QFuture<Result<HoneyYieldReportData>> honeyYield(int year, std::optional<Units> units,
                                                     std::optional<QString> scopePropertyId) const;
    // Follows the harvest tables, so the report follows a harvest saved from its form.
    std::shared_ptr<QueryStream<HoneyYieldReportData>>
    watchHoneyYield(int year, std::optional<Units> units, std::optional<QString> scopePropertyId) const;

    QFuture<Result<std::optional<HiveGenetics>>> currentGenetics(QString hiveId) const;
    QFuture<Result<HiveGenetics>> queenGenetics(Queen queen) const;

private:
    std::shared_ptr<GardenDatabase> m_db;
};

} // namespace vd
