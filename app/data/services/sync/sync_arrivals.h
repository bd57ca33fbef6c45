#pragma once

#include <QString>
#include <cstdint>

namespace vd {

class GardenDatabase;

// When each row and tombstone that sync applied arrived here, in this device's own bookkeeping
// table (never synced, never exported). A row relayed from a third device keeps that device's
// stamp, which may be older than a peer's last exchange with us; collection also sends what
// arrived since then.
class SyncArrivals {
public:
    static constexpr const char* kTable = "sync_arrivals";

    explicit SyncArrivals(GardenDatabase& db)
        : m_db(db) {}

    // Creates the table when the file has none yet.
    void ensureTable();
    void noteRow(const QString& table, const QString& rowKey, std::int64_t arrivedAt);
    void noteTombstone(const QString& table, const QString& rowId, std::int64_t arrivedAt);

    // A condition on rows of `table`, true for those that arrived at or after a time: binds the
    // table name, then the time. `keyExpression` is SQL text naming the row's key.
    static QString arrivedRowCondition(const QString& keyExpression);
    // The same for rows of deleted_rows; binds the time.
    static QString arrivedTombstoneCondition();

private:
    void note(const char* kind, const QString& table, const QString& rowId, std::int64_t arrivedAt);

    GardenDatabase& m_db;
};

} // namespace vd
