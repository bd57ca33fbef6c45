#pragma once

#include "data/db/raw_rows.h"
#include "data/sql_value.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace vd {

// The rows of a lean query copied off the statement as they are stored, bytes and numbers alone:
// the data thread steps through them and goes on to its next read, and the rows are made into
// values on another thread. Each value answers as RawValue does.
class CopiedRows {
public:
    class Value {
    public:
        RawValue::Type type() const { return m_type; }
        std::int64_t asInteger() const { return m_integer; }
        double asReal() const { return m_real; }
        std::string_view asText() const { return {m_bytes, m_size}; }
        // The value as the row layer holds it.
        SqlValue value() const;

    private:
        friend class CopiedRows;
        RawValue::Type m_type = RawValue::null;
        std::int64_t m_integer = 0;
        double m_real = 0;
        const char* m_bytes = nullptr;
        std::size_t m_size = 0;
    };

    // Every row `sql` gives, of its first `columns` columns; room is made for `rowsHint` rows at
    // once.
    static CopiedRows of(GardenDatabase& db, const QString& sql, const SqlValues& binds, int columns,
                         std::size_t rowsHint = 0);

    std::size_t size() const { return m_columns == 0 ? 0 : m_values.size() / std::size_t(m_columns); }
    bool empty() const { return m_values.empty(); }
    const Value& at(std::size_t row, int column) const {
        return m_values[row * std::size_t(m_columns) + std::size_t(column)];
    }

private:
    // The bytes of the texts, in blocks that stay where they are when the rows are moved.
    const char* keep(std::string_view bytes);

    int m_columns = 0;
    std::vector<Value> m_values;
    std::vector<std::unique_ptr<char[]>> m_blocks;
    std::size_t m_room = 0;
    char* m_free = nullptr;
};

} // namespace vd
