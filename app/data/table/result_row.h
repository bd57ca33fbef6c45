#pragma once

#include "data/sql_value.h"

#include <QHash>
#include <QString>
#include <atomic>
#include <memory>
#include <vector>

namespace vd {

// Column names of one result set, shared by its rows.
struct ResultColumns {
    std::vector<QString> names;
    QHash<QString, int> index;
    // Whether the column at each position is the first of its name: the one a lookup by name finds.
    std::vector<bool> firstOfName;
    // The constant name last found at each position (told by its address), so that each is spelt
    // out once per result set instead of once per row. Rows of one set may be read on several
    // threads at once; a stale entry only costs a spelling.
    mutable std::vector<std::atomic<const char*>> checkedNames;
    explicit ResultColumns(std::vector<QString> n);
};

// One row of a result set: column name to stored value, in the order the database returned them.
class ResultRow {
public:
    ResultRow() = default;
    ResultRow(std::shared_ptr<const ResultColumns> columns, SqlValues values)
        : m_columns(std::move(columns))
        , m_values(std::move(values)) {}

    int size() const { return static_cast<int>(m_values.size()); }
    const QString& name(int i) const { return m_columns->names[i]; }
    const SqlValue& at(int i) const { return m_values[i]; }
    // nullptr when the row has no such column.
    const SqlValue* find(const QString& name) const;
    // The same for a constant UTF-8 name (told by its address), looked at first in `position`: the
    // rows of `SELECT *` on a table have their table's column order, read without building a key.
    const SqlValue* find(int position, const char* name) const;
    // NULL when the row has no such column.
    SqlValue value(const QString& name) const;
    bool contains(const QString& name) const { return find(name) != nullptr; }

    QString text(const QString& name) const; // empty for NULL
    std::int64_t integer(const QString& name, std::int64_t fallback = 0) const;
    double real(const QString& name, double fallback = 0) const;

    // The stored-row map: SQL names as keys in database order, stored values as values.
    nlohmann::ordered_json toStoredMap() const;

private:
    std::shared_ptr<const ResultColumns> m_columns;
    SqlValues m_values;
};

} // namespace vd
