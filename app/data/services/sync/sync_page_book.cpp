#include "data/services/sync/sync_page_book.h"

#include "data/db/garden_database.h"

namespace vd {

namespace {

QString pageDirectionName(SyncPageBook::Direction direction) {
    return direction == SyncPageBook::Direction::outgoing ? QStringLiteral("outgoing")
                                                          : QStringLiteral("incoming");
}

} // namespace

void SyncPageBook::ensureTable() {
    m_db.execute(QStringLiteral("CREATE TABLE IF NOT EXISTS sync_pages (device_id TEXT NOT NULL, "
                                "direction TEXT NOT NULL, position TEXT NOT NULL, "
                                "PRIMARY KEY (device_id, direction)) WITHOUT ROWID"));
}

std::optional<SyncPagePosition> SyncPageBook::read(const QString& deviceId, Direction direction) {
    ensureTable();
    const auto row = m_db.selectFirst(
        QStringLiteral("SELECT position FROM sync_pages WHERE device_id = ? AND direction = ?"),
        {deviceId, pageDirectionName(direction)});
    if (!row)
        return std::nullopt;
    const std::string text = row->text(QStringLiteral("position")).toStdString();
    const auto json = nlohmann::ordered_json::parse(text, nullptr, false);
    return json.is_discarded() ? std::nullopt : SyncPagePosition::fromJson(json);
}

void SyncPageBook::write(const QString& deviceId, Direction direction, const SyncPagePosition& position) {
    ensureTable();
    m_db.execute(
        QStringLiteral("INSERT INTO sync_pages (device_id, direction, position) VALUES (?, ?, ?) "
                       "ON CONFLICT (device_id, direction) DO UPDATE SET position = excluded.position"),
        {deviceId, pageDirectionName(direction), QString::fromStdString(position.toJson().dump())});
}

void SyncPageBook::forget(const QString& deviceId, Direction direction) {
    ensureTable();
    m_db.execute(QStringLiteral("DELETE FROM sync_pages WHERE device_id = ? AND direction = ?"),
                 {deviceId, pageDirectionName(direction)});
}

void SyncPageBook::forget(const QString& deviceId) {
    ensureTable();
    m_db.execute(QStringLiteral("DELETE FROM sync_pages WHERE device_id = ?"), {deviceId});
}

} // namespace vd
