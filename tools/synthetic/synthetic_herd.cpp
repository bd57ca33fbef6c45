/*
 * Writes animals and their events straight through SQLite, reusing one prepared statement per
 * table instead of calling db.execute for each row. The constructor hands its own database to
 * addTo, which takes the connection's mutex inside the transaction, as the raw handle is used
 * directly. Animals go in first because the events refer to their ids.
 */
#include "synthetic/synthetic_herd.h"

#include "data/db/connection.h"

#include <QDateTime>
#include <mutex>
#include <sqlite3.h>

namespace vd::synthetic {

namespace {

// One prepared statement run for many rows; the caller holds the transaction.
class HerdInsert {
public:
    HerdInsert(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr); }
    ~HerdInsert() { sqlite3_finalize(m_stmt); }
    // A copy would finalize the same statement twice.
    HerdInsert(const HerdInsert&) = delete;
    HerdInsert& operator=(const HerdInsert&) = delete;
    HerdInsert& text(int i, const QByteArray& v) {
        // SQLITE_TRANSIENT makes SQLite copy the bytes, so a temporary QByteArray may be passed.
        // Parameter numbers start at 1.
        sqlite3_bind_text(m_stmt, i, v.constData(), int(v.size()), SQLITE_TRANSIENT);
        return *this;
    }
    HerdInsert& integer(int i, std::int64_t v) {
        sqlite3_bind_int64(m_stmt, i, v);
        return *this;
    }
    HerdInsert& real(int i, double v) {
        sqlite3_bind_double(m_stmt, i, v);
        return *this;
    }
    void run() {
        sqlite3_step(m_stmt);
        // A stepped statement must be reset before it can be bound again; clearing the bindings
        // stops a value from carrying over into the next row.
        sqlite3_reset(m_stmt);
        sqlite3_clear_bindings(m_stmt);
    }

private:
    sqlite3_stmt* m_stmt = nullptr;
};

} // namespace

SyntheticHerd::SyntheticHerd(const HerdSize& size) {
    addTo(db, size);
}

void SyntheticHerd::addTo(GardenDatabase& db, const HerdSize& size) {
    static const char* kinds[] = {"goat", "sheep", "pig", "cow", "rabbit", "other"};
    static const char* types[] = {"fed",      "watered", "weighed",       "milkLogged", "sheared",
                                  "vaccinated", "dewormed", "bodyCondition", "bred",       "hoofTrim"};
    const std::int64_t first = QDateTime(QDate(size.firstYear, 1, 1), QTime(12, 0)).toSecsSinceEpoch();
    const std::int64_t span = std::int64_t{size.years} * 365 * 86'400;
    db.transaction([&] {
        auto connection = db.connection();
        std::lock_guard lock(connection->mutex());
        // Declared after the lock, so both statements are finalized before the mutex is released.
        HerdInsert animals(connection->handle(),
                           "INSERT INTO livestock (id, kind, group_size, acquired_date, status, created_at, "
                           "updated_at) VALUES (?, ?, ?, ?, ?, ?, ?)");
        for (int i = 0; i < size.animals; ++i)
            animals.text(1, animalId(i).toUtf8())
                .text(2, kinds[i % 6])
                .integer(3, i % 10 == 0 ? 8 : 1)
                .integer(4, first)
                .text(5, i % 9 == 0 ? "archived" : "active")
                .integer(6, first)
                .integer(7, first)
                .run();
        HerdInsert events(connection->handle(),
                          "INSERT INTO livestock_events (id, livestock_id, event_type, occurred_at, value, unit, "
                          "created_at, updated_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
        for (int i = 0; i < size.events; ++i) {
            // Multiplying before dividing spreads the rounding: 50,000 events over 1,825 days fall
            // about 3,153 seconds apart, and the last stays short of the end.
            const std::int64_t at = first + span * i / size.events;
            events.text(1, QByteArray("e") + QByteArray::number(i))
                .text(2, animalId((i * 7) % size.animals).toUtf8())
                .text(3, types[i % 10])
                .integer(4, at)
                .real(5, 1.0 + (i % 50))
                .text(6, i % 3 == 0 ? "kg" : "lb")
                .integer(7, at)
                .integer(8, at)
                .run();
        }
    });
}

} // namespace vd::synthetic
