#pragma once

#include <QString>
#include <optional>

namespace vd {

class GardenDatabase;

// What a hive-tag link names: the hive of that id, if this garden keeps it.
class HiveLinkLookup {
public:
    explicit HiveLinkLookup(GardenDatabase& database)
        : m_db(database) {}

    // The hive's name; none when no hive has that id.
    std::optional<QString> hiveName(const QString& hiveId) const;

private:
    GardenDatabase& m_db;
};

} // namespace vd
