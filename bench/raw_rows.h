#pragma once

// The benchmarks' floors: a raw prepared statement stepped through, every column read.
#include <QByteArray>
#include <cstdint>
#include <sqlite3.h>

namespace vd::bench {

// The bytes of every column of every row `sql` returns; `bind`, when given, is its one parameter.
inline std::int64_t stepRawRows(sqlite3* handle, const char* sql, const QByteArray& bind = {}) {
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(handle, sql, -1, &stmt, nullptr);
    if (!bind.isEmpty())
        sqlite3_bind_text(stmt, 1, bind.constData(), int(bind.size()), SQLITE_TRANSIENT);
    std::int64_t bytes = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW)
        for (int i = 0; i < sqlite3_column_count(stmt); ++i)
            bytes += sqlite3_column_bytes(stmt, i);
    sqlite3_finalize(stmt);
    return bytes;
}

} // namespace vd::bench
