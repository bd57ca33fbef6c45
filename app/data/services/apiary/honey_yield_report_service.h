#pragma once

#include "data/services/apiary/public/honey_yield_report_data.h"

#include <QDateTime>
#include <QString>
#include <optional>
#include <utility>
#include <vector>

namespace vd {

class GardenDatabase;

// One calendar year of honey for a scope (one place, or every place with none): totals against the
// year before and the lifetime, yield by hive with apiary pulls shared out by their allocations,
// the quality series, grades, floral buckets, a five-year varietal mix and the harvest log. Reads
// the hives, harvests and allocations once; holds nothing between calls.
class HoneyYieldReportService {
public:
    explicit HoneyYieldReportService(GardenDatabase& db);

    HoneyYieldReportData build(int year, std::optional<Units> units,
                               const std::optional<QString>& scopePropertyId);
    // The figures atop the report alone, for its first page: the totals against the year before
    // and the lifetime and the yield by hive, read by those few columns of every harvest (each
    // oldest first). The same as the whole answer's where every row reads.
    HoneyYieldReportData firstPage(int year, std::optional<Units> units,
                                   const std::optional<QString>& scopePropertyId);

    // What the report reads, for a floor that reads the same, each oldest first: of the harvests
    // before the year (bound to its first local moment) and after it (bound to the next year's) the
    // columns the years, totals and series use; the year's harvests whole, every column in the
    // row's order (bound to both); then the allocations' shares. A time stored as text sorts after
    // every number, so among the last.
    static const char* const kHarvestsBeforeSql;
    static const char* const kHarvestsAfterSql;
    static const char* yearHarvestsSql();
    static const char* const kAllocationsSql;
    // The first page's read of every harvest: off an index, ties of time by hive; and in stored
    // order, for a file with a time stored as another type than a whole number.
    static const char* const kFirstPageHarvestsSql;
    // The same from a moment on, for the harvests after those whose lifetime figures are kept.
    static const char* const kFirstPageHarvestsSinceSql;
    static const char* const kFirstPageStoredOrderSql;
    // The seconds of 00:00 local on 1 January of `year` and of the year after.
    static std::pair<qint64, qint64> yearBounds(int year);

private:
    GardenDatabase& m_db;
};

} // namespace vd
