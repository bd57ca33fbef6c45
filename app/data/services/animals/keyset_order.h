#pragma once

#include "data/sql_value.h"
#include "data/table/result_row.h"

#include <QString>
#include <vector>

namespace vd {

// One column of a list's order. SQLite puts NULL below every value: first going up, last going
// down.
struct KeysetColumn {
    QString sql;
    bool descending = false;
    bool nullable = false;
};

// A list's order as keyset conditions: the rows after a row's key, without counting the rows
// before it. The last column tells rows apart (rowid).
class KeysetOrder {
public:
    explicit KeysetOrder(std::vector<KeysetColumn> columns)
        : m_columns(std::move(columns)) {}

    QString orderBy() const;
    // The key's columns for a select list, named as keyOf() reads them.
    QString keyColumns() const;
    SqlValues keyOf(const ResultRow& row) const;
    // A condition true for the rows after `key` in this order; its values go onto `binds`.
    QString after(const SqlValues& key, SqlValues& binds) const;

private:
    std::vector<KeysetColumn> m_columns;
};

} // namespace vd
