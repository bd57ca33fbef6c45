#pragma once

// The floor of the seed lists' benchmarks: the joined seed rows (seed, variety, crop) stepped once
// through a raw prepared statement, every column read.
#include "data/db/connection.h"
#include "data/db/garden_database.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <mutex>
#include <sqlite3.h>

namespace vd::bench {

inline double rawSeedJoinSeconds(GardenDatabase& db) {
    auto conn = db.connection();
    std::lock_guard lock(conn->mutex());
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(conn->handle(),
                       "SELECT s.*, v.*, c.* FROM seed_inventory s JOIN varieties v ON v.id = s.variety_id "
                       "JOIN crops c ON c.id = v.crop_id",
                       -1, &stmt, nullptr);
    const auto start = std::chrono::steady_clock::now();
    std::int64_t bytes = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW)
        for (int i = 0; i < sqlite3_column_count(stmt); ++i)
            bytes += sqlite3_column_bytes(stmt, i);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    benchmark::DoNotOptimize(bytes);
    sqlite3_finalize(stmt);
    return seconds;
}

} // namespace vd::bench
