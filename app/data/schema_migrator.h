#pragma once

namespace vd {

class GardenDatabase;

// Brings a file to the current schema when its connection is first opened: creates a new file,
// upgrades an older one, and runs the repairs due on every open.
class SchemaMigrator {
public:
    static void onOpen(GardenDatabase& db);
    static int storedVersion(GardenDatabase& db);
    static void createAll(GardenDatabase& db);
};

} // namespace vd
