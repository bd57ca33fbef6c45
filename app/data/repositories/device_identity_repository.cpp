#include "data/repositories/device_identity_repository.h"

#include "data/db/connection.h"
#include "data/db/garden_database.h"
#include "data/db/singleton_row_id.h"
#include "data/helpers/new_uuid.h"
#include "data/tables/sync_peers_table.h"
#include "data/tables/sync_state_table.h"

#include <memory>
#include <mutex>
#include <vector>

namespace vd {

namespace {

// The cache goes with its connection.
struct DeviceIdSlot {
    std::weak_ptr<Connection> connection;
    QString deviceId;
};

std::mutex& deviceIdMutex() {
    static std::mutex m;
    return m;
}

std::vector<DeviceIdSlot>& deviceIdSlots() {
    static std::vector<DeviceIdSlot> slots;
    return slots;
}

std::optional<QString> cachedDeviceId(const std::shared_ptr<Connection>& conn) {
    std::lock_guard lock(deviceIdMutex());
    for (const auto& slot : deviceIdSlots())
        if (slot.connection.lock() == conn)
            return slot.deviceId;
    return std::nullopt;
}

void cacheDeviceId(const std::shared_ptr<Connection>& conn, const QString& id) {
    std::lock_guard lock(deviceIdMutex());
    auto& slots = deviceIdSlots();
    std::erase_if(slots, [](const DeviceIdSlot& s) { return s.connection.expired(); });
    for (auto& slot : slots)
        if (slot.connection.lock() == conn) {
            slot.deviceId = id;
            return;
        }
    slots.push_back(DeviceIdSlot{conn, id});
}

} // namespace

QString DeviceIdentityRepository::currentId() {
    auto conn = m_db.connection();
    if (auto cached = cachedDeviceId(conn))
        return *cached;
    // The read and the insert under one lock: on a façade's worker, on the data thread.
    if (DataThread::awaitedFromHere())
        return DataThread::call([this] { return currentId(); });
    // Held across the read and the insert so two threads on this file settle on one id.
    std::lock_guard lock(conn->mutex());
    const QString singleton = QString::fromLatin1(kSingletonRowId);
    auto row = m_db.syncState().findById(singleton);
    if (!row) {
        m_db.syncState().insert(SyncStateCompanion{.id = singleton, .deviceId = newUuid()},
                                InsertMode::insertOrIgnore);
        row = m_db.syncState().findById(singleton);
    }
    if (!row)
        throw SqliteError(0, QStringLiteral("The device identity row could not be stored."));
    cacheDeviceId(conn, row->deviceId);
    return row->deviceId;
}

bool DeviceIdentityRepository::healDuplicate() {
    const QString current = currentId();
    if (!m_db.syncPeers().selectOne(QStringLiteral("\"device_id\" = ?"), {current}))
        return false;
    const QString fresh = newUuid();
    m_db.transaction([&] {
        m_db.syncState().update(SyncStateCompanion{.deviceId = fresh}, QStringLiteral("\"id\" = ?"),
                                {QString::fromLatin1(kSingletonRowId)});
        m_db.syncPeers().deleteWhere(QString());
    });
    cacheDeviceId(m_db.connection(), fresh);
    return true;
}

} // namespace vd
