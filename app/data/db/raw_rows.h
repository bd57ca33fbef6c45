#pragma once

#include "data/sql_value.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

struct sqlite3_stmt;
struct sqlite3_value;

namespace vd {

class GardenDatabase;

// A column's value as it is stored, fetched once (each fetch is a library call, the value's own
// are light); valid until the next row.
class RawValue {
public:
    enum Type { integer = 1, real = 2, text = 3, blob = 4, null = 5 };
    explicit RawValue(sqlite3_value* v)
        : m_v(v) {}
    Type type() const;
    // Each for a value stored as that type.
    std::int64_t asInteger() const;
    double asReal() const;
    std::string_view asText() const;
    // The value as the row layer holds it.
    SqlValue value() const;

private:
    sqlite3_value* m_v;
};

// One row of a lean query, read straight from the statement: no text is copied unless the caller
// asks for it. For reports that read tens of thousands of rows, where building each through the
// general row layer (generic values, every column, local-time dates) costs several times the query.
class RawRow {
public:
    explicit RawRow(sqlite3_stmt* stmt)
        : m_stmt(stmt) {}
    bool isNull(int column) const;
    std::int64_t integer(int column) const;
    // A REAL (or an INTEGER) as a double; -1 for anything else.
    double real(int column) const;
    // The UTF-8 bytes of a text; empty for NULL. Valid until the next row.
    std::string_view text(int column) const;
    // The stored value as the row layer holds it.
    SqlValue value(int column) const;
    // The value read as the typed layer reads a column of that kind (a number stored as text is
    // converted, an unreadable one throws InvalidDataException naming `name`).
    std::int64_t integerOf(int column, const char* name) const;
    double realOf(int column, const char* name) const;
    // The same, none for NULL, in one fetch (a NULL check and then a read are two).
    std::optional<std::int64_t> integerOrNull(int column, const char* name) const;
    std::optional<double> realOrNull(int column, const char* name) const;
    std::optional<std::string_view> textOrNull(int column) const;
    RawValue stored(int column) const;

private:
    sqlite3_stmt* m_stmt;
};

// Runs one statement and hands each row to `onRow`; the connection is held meanwhile.
void forEachRawRow(GardenDatabase& db, const QString& sql, const SqlValues& binds,
                   const std::function<void(const RawRow&)>& onRow);

} // namespace vd
