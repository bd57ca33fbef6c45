#pragma once

// What the reminder-service benchmarks share: a run's time on the wall and on this thread's
// processor (the latter holds on a loaded machine), the best of several runs, and the floor's raw
// statements (reads stepped out column by column, the service's own reminders written back).
#include "data/db/connection.h"
#include "data/db/garden_database.h"

#include <QByteArray>
#include <QString>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <ctime>
#include <limits>
#include <mutex>
#include <sqlite3.h>
#include <vector>

namespace vd {

struct RunTime {
    double wallMs = 0;
    double cpuMs = 0;
};

class RunTimer {
public:
    RunTimer()
        : m_wall(std::chrono::steady_clock::now())
        , m_cpu(threadCpuMs()) {}
    RunTime elapsed() const {
        return {std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - m_wall).count(),
                threadCpuMs() - m_cpu};
    }
    static double threadCpuMs() {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
    }

private:
    std::chrono::steady_clock::time_point m_wall;
    double m_cpu;
};

// The quickest of several runs, on the wall and on the processor each.
struct BestTime {
    double wallMs = std::numeric_limits<double>::infinity();
    double cpuMs = std::numeric_limits<double>::infinity();
    void add(const RunTime& t) {
        wallMs = std::min(wallMs, t.wallMs);
        cpuMs = std::min(cpuMs, t.cpuMs);
    }
};

// A first and a second run against their floors, as the benchmark's counters report them.
inline void reportRunsAgainstFloors(benchmark::State& state, const BestTime& first, const BestTime& again,
                                    const BestTime& firstFloor, const BestTime& againFloor) {
    state.counters["first_run_ms"] = first.wallMs;
    state.counters["second_run_ms"] = again.wallMs;
    state.counters["first_floor_ms"] = firstFloor.wallMs;
    state.counters["second_floor_ms"] = againFloor.wallMs;
    state.counters["first_run_ratio"] = first.wallMs / firstFloor.wallMs;
    state.counters["second_run_ratio"] = again.wallMs / againFloor.wallMs;
    state.counters["first_run_cpu_ms"] = first.cpuMs;
    state.counters["second_run_cpu_ms"] = again.cpuMs;
    state.counters["first_floor_cpu_ms"] = firstFloor.cpuMs;
    state.counters["second_floor_cpu_ms"] = againFloor.cpuMs;
    state.counters["first_cpu_ratio"] = first.cpuMs / firstFloor.cpuMs;
    state.counters["second_cpu_ratio"] = again.cpuMs / againFloor.cpuMs;
}

// A reminder as the service wrote it, to be written again by the floor.
struct WrittenReminder {
    QByteArray id, target, property, title, body, notes;
    std::int64_t scheduledFor = 0, stamp = 0;
};

// The reminders whose notes start with one of `prefixes`, in the order they were written.
inline std::vector<WrittenReminder> writtenReminders(GardenDatabase& db, const QStringList& prefixes) {
    std::vector<WrittenReminder> written;
    for (const ResultRow& r :
         db.select(QStringLiteral("SELECT id, target_id, property_id, title, body, notes, scheduled_for, "
                                  "created_at FROM reminders ORDER BY rowid"))) {
        const QString notes = r.text(QStringLiteral("notes"));
        if (std::none_of(prefixes.begin(), prefixes.end(),
                         [&](const QString& p) { return notes.startsWith(p); }))
            continue;
        const auto text = [&](const char* c) { return r.text(QString::fromLatin1(c)).toUtf8(); };
        written.push_back({text("id"), text("target_id"), text("property_id"), text("title"), text("body"),
                           notes.toUtf8(), r.integer(QStringLiteral("scheduled_for")),
                           r.integer(QStringLiteral("created_at"))});
    }
    return written;
}

// Raw prepared statements on one connection: reads stepped to the end with every column taken,
// and the inserts of reminders already made.
class RawFloor {
public:
    explicit RawFloor(GardenDatabase& db)
        : m_connection(db.connection())
        , m_lock(m_connection->mutex())
        , m_db(m_connection->handle()) {}

    void exec(const char* sql) { sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr); }

    // One text bound to each `?`, in order.
    void read(const char* sql, const std::vector<QByteArray>& binds = {}) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(m_db, sql, -1, &stmt, nullptr);
        for (int i = 0; i < int(binds.size()); ++i)
            sqlite3_bind_text(stmt, i + 1, binds[i].constData(), int(binds[i].size()), SQLITE_STATIC);
        const int columns = sqlite3_column_count(stmt);
        while (sqlite3_step(stmt) == SQLITE_ROW)
            for (int c = 0; c < columns; ++c)
                m_sink += sqlite3_column_bytes(stmt, c);
        sqlite3_finalize(stmt);
    }

    // Each reminder inserted as the service inserted it; an id taken is told by the insert itself.
    void insert(const std::vector<WrittenReminder>& written) {
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(m_db,
                           "INSERT INTO reminders (id, target_type, target_id, property_id, title, body, "
                           "scheduled_for, notes, created_at, updated_at) VALUES (?, 'planting', ?, ?, ?, ?, "
                           "?, ?, ?, ?) ON CONFLICT (id) DO NOTHING",
                           -1, &insert, nullptr);
        for (const WrittenReminder& w : written) {
            int at = 1;
            for (const QByteArray* text : {&w.id, &w.target, &w.property, &w.title, &w.body})
                sqlite3_bind_text(insert, at++, text->constData(), int(text->size()), SQLITE_STATIC);
            sqlite3_bind_int64(insert, 6, w.scheduledFor);
            sqlite3_bind_text(insert, 7, w.notes.constData(), int(w.notes.size()), SQLITE_STATIC);
            sqlite3_bind_int64(insert, 8, w.stamp);
            sqlite3_bind_int64(insert, 9, w.stamp);
            sqlite3_step(insert);
            m_sink += sqlite3_changes(m_db);
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
    }

    std::int64_t sink() const { return m_sink; }

private:
    std::shared_ptr<Connection> m_connection;
    std::lock_guard<ConnectionLock> m_lock;
    sqlite3* m_db;
    std::int64_t m_sink = 0;
};

} // namespace vd
