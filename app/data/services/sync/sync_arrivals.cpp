#include "data/services/sync/sync_arrivals.h"

#include "data/db/garden_database.h"

namespace vd {

void SyncArrivals::ensureTable() {
    m_db.execute(QStringLiteral("CREATE TABLE IF NOT EXISTS sync_arrivals (kind TEXT NOT NULL, "
                                "entity_table TEXT NOT NULL, row_id TEXT NOT NULL, arrived_at INTEGER "
                                "NOT NULL, PRIMARY KEY (kind, entity_table, row_id)) WITHOUT ROWID"));
}

void SyncArrivals::note(const char* kind, const QString& table, const QString& rowId,
                        std::int64_t arrivedAt) {
    m_db.execute(QStringLiteral("INSERT INTO sync_arrivals (kind, entity_table, row_id, arrived_at) "
                                "VALUES (?, ?, ?, ?) ON CONFLICT (kind, entity_table, row_id) "
                                "DO UPDATE SET arrived_at = excluded.arrived_at"),
                 {QString::fromLatin1(kind), table, rowId, arrivedAt});
}

void SyncArrivals::noteRow(const QString& table, const QString& rowKey, std::int64_t arrivedAt) {
    note("row", table, rowKey, arrivedAt);
}

void SyncArrivals::noteTombstone(const QString& table, const QString& rowId, std::int64_t arrivedAt) {
    note("tombstone", table, rowId, arrivedAt);
}

QString SyncArrivals::arrivedRowCondition(const QString& keyExpression) {
    return keyExpression + QStringLiteral(" IN (SELECT row_id FROM sync_arrivals WHERE kind = 'row' "
                                          "AND entity_table = ? AND arrived_at >= ?)");
}

QString SyncArrivals::arrivedTombstoneCondition() {
    return QStringLiteral("EXISTS (SELECT 1 FROM sync_arrivals a WHERE a.kind = 'tombstone' AND "
                          "a.entity_table = deleted_rows.entity_table AND a.row_id = deleted_rows.row_id "
                          "AND a.arrived_at >= ?)");
}

} // namespace vd
