#pragma once

#include "data/db/raw_rows.h"
#include "data/sql_value.h"
#include "data/tables/finance_entries_table.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace vd {

class GardenDatabase;

// One row of a lean ledger query, read straight from the statement.
using FinanceRawRow = RawRow;

// The ledger's rows read without the general row layer: a report reads ten thousand of them,
// and building each through generic values, and three local-time dates per row, cost several
// times the query itself. Times come in UTC (the same instants).
class FinanceEntryRows {
public:
    // The entries matching `where` (with `binds`) in `orderBy` order.
    static std::vector<FinanceEntry> select(GardenDatabase& db, const QString& where, const SqlValues& binds,
                                            const QString& orderBy);
    // A stored category, as the rows read it (an unknown one makes the row unreadable).
    static FinanceCategory categoryOf(std::string_view name);
    // A stored domain; none for a name not known.
    static std::optional<FinanceDomain> domainOf(std::string_view name);
    // Runs `sql` and hands each row to `onRow`; the connection is held meanwhile.
    static void forEach(GardenDatabase& db, const QString& sql, const SqlValues& binds,
                        const std::function<void(const FinanceRawRow&)>& onRow);
};

} // namespace vd
