#pragma once

#include "data/services/sync/sync_page_position.h"

#include <QString>
#include <optional>

namespace vd {

class GardenDatabase;

// Per paired device, where a delta sent over several exchanges stands, in this device's own
// bookkeeping table (never synced): `outgoing`, the next page this side sends; `incoming`, the
// position the peer's last page ended at, asked from at the next exchange. An exchange that
// stops halfway resumes from here.
class SyncPageBook {
public:
    enum class Direction { outgoing, incoming };

    explicit SyncPageBook(GardenDatabase& db)
        : m_db(db) {}

    std::optional<SyncPagePosition> read(const QString& deviceId, Direction direction);
    void write(const QString& deviceId, Direction direction, const SyncPagePosition& position);
    void forget(const QString& deviceId, Direction direction);
    // Both directions: the next exchange starts over.
    void forget(const QString& deviceId);

private:
    void ensureTable();

    GardenDatabase& m_db;
};

} // namespace vd
