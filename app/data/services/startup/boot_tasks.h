#pragma once

#include <functional>

namespace vd {

class GardenDatabase;

// Opens the file (creating or upgrading it) and applies the active property's time zone.
// Throws when the file cannot be opened or upgraded; the zone part never throws.
void openGardenDatabase(GardenDatabase& db);

// The one-time maintenance of every start. Never throws: each step is guarded.
void runBootTasks(GardenDatabase& db);

// Waits for the file's integrity check that openGardenDatabase left running; a damaged file
// throws DamagedFileError as the open would have, and stays closed to writes.
void awaitGardenFileCheck(GardenDatabase& db);
// Taken on the data thread, called on another: waits until that check has ended, without
// holding up the reads the data thread answers meanwhile. Then awaitGardenFileCheck gives its verdict.
std::function<void()> gardenFileCheckEnd(GardenDatabase& db);

} // namespace vd
