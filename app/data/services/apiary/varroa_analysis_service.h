#pragma once

#include "data/services/apiary/public/varroa_analysis_data.h"

#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

namespace vd {

class GardenDatabase;

// Everything the varroa report shows for a scope (one place, or every place with none): counts,
// treatments and what followed them, pre-winter loads beside winter outcomes, overdue hives. A hive
// without a place belongs to every scope. Always the whole history; holds nothing between calls.
class VarroaAnalysisService {
public:
    explicit VarroaAnalysisService(GardenDatabase& db);

    // `latitude` (the place's) decides the hemisphere of a hive that has no position of its own.
    VarroaAnalysisData build(const std::optional<QString>& scopePropertyId,
                             std::optional<double> latitude = std::nullopt);

    // The hives in scope and those of them with counts or treatments, as build() gives them, without
    // reading the counts themselves.
    VarroaFirstPage firstPage(const std::optional<QString>& scopePropertyId);

    // The moment before which a count is a winter's pre-winter load: 00:00 local on 1 November
    // of the winter's start year in the north, on 1 May in the south.
    static QDateTime preWinterCut(int winterStartYear, std::optional<double> latitude);

private:
    std::vector<Hive> scopedHives(const std::optional<QString>& scopePropertyId);

    GardenDatabase& m_db;
};

} // namespace vd
