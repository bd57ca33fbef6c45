#pragma once

#include "data/sql_value.h"
#include "data/tables/finance_entries_table.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

struct sqlite3_stmt;

namespace vd {

class GardenDatabase;

// One row of a lean ledger query, read straight from the statement: no text is copied unless the
// caller asks for it.
class FinanceRawRow {
public:
    explicit FinanceRawRow(sqlite3_stmt* stmt)
        : m_stmt(stmt) {}
    bool isNull(int column) const;
    std::int64_t integer(int column) const;
    // A REAL (or an INTEGER) as a double; -1 for anything else.
    double real(int column) const;
    // The UTF-8 bytes of a text; empty for NULL. Valid until the next row.
    std::string_view text(int column) const;

private:
    sqlite3_stmt* m_stmt;
};

// The ledger's rows read without the general row layer: a report reads ten thousand of them,
// and building each through generic values, and three local-time dates per row, cost several
// times the query itself. Times come in UTC (the same instants).
class FinanceEntryRows {
public:
    // The entries matching `where` (with `binds`) in `orderBy` order.
    static std::vector<FinanceEntry> select(GardenDatabase& db, const QString& where, const SqlValues& binds,
                                            const QString& orderBy);
    // Runs `sql` and hands each row to `onRow`; the connection is held meanwhile.
    static void forEach(GardenDatabase& db, const QString& sql, const SqlValues& binds,
                        const std::function<void(const FinanceRawRow&)>& onRow);
};

} // namespace vd
