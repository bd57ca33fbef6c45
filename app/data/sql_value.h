#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

namespace vd {

// One value as SQLite stores it: NULL, INTEGER, REAL, TEXT or BLOB.
using SqlValue = std::variant<std::monostate, std::int64_t, double, QString, QByteArray>;
using SqlValues = std::vector<SqlValue>;

inline bool isNull(const SqlValue& v) {
    return std::holds_alternative<std::monostate>(v);
}

// Text form used in diagnostics and value-set text forms.
QString sqlValueText(const SqlValue& v);

// The stored-row map form: TEXT as string, INTEGER as integer, REAL as number, NULL as null,
// bytes as a list of numbers.
nlohmann::ordered_json sqlValueToJson(const SqlValue& v);
// Reverse of sqlValueToJson; a list of numbers becomes bytes, booleans become 1 / 0.
SqlValue sqlValueFromJson(const nlohmann::ordered_json& j);

} // namespace vd
