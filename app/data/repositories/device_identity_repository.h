#pragma once

#include <QString>

namespace vd {

class GardenDatabase;

// This installation's device id (sync_state "singleton"), cached per shared connection so that
// every instance on one file sees a healed id at once.
class DeviceIdentityRepository {
public:
    explicit DeviceIdentityRepository(GardenDatabase& database)
        : m_db(database) {}

    // The stored id; a file without one gets a new one.
    QString currentId();
    // A device id that also names a peer (a restored copy of another installation) is replaced and
    // the pairings that went with it are dropped. True when it was replaced.
    bool healDuplicate();

private:
    GardenDatabase& m_db;
};

} // namespace vd
