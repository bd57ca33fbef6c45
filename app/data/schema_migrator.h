#pragma once

#include <QString>
#include <optional>

namespace vd {

class GardenDatabase;

// Brings a file to the current schema when its connection is first opened: creates a new file,
// upgrades an older one, and runs the repairs due on every open. The current version is stored
// only after all of it has run, so a failed open repeats the work next time.
class SchemaMigrator {
public:
    static void onOpen(GardenDatabase& db);
    static int storedVersion(GardenDatabase& db);

    // A new file: every table in declaration order, the device-identity row, the default feed bucket.
    static void createAll(GardenDatabase& db);
    // Every open: missing columns older files may lack, invalid finance domains, the indexes.
    static void beforeOpen(GardenDatabase& db);

    static void ensureColumn(GardenDatabase& db, const QString& table, const QString& column, const QString& alterSql);
    static void clearInvalidDomainValues(GardenDatabase& db, const QString& table, const QString& column);

    // Hive equipment JSON built from a legacy winter configuration ({"deep": 2, "medium": "1"}), or none.
    static std::optional<QString> equipmentJsonFromLegacyWinterConfig(const std::optional<QString>& config);

    static constexpr const char* kDefaultBucketId = "b00b00b0-0000-4000-8000-bucket0000seed";
};

} // namespace vd
